// The skin tree: images, elements, groups and the skin, with copying,
// comparison, change notification, class registration and the reading and
// writing of each part of the skin stream.
#include "ui/skins/skin_objects.h"

#include <algorithm>
#include <atomic>

#include "platform/rtl/streams.h"
#include "ui/foundation/graphics/gdiplus_binding.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/skins/skin_rendering.h"
#include "ui/skins/skin_stream.h"

namespace skins {

using namespace platform;
using foundation::TdxPNGImage;

// Numbers come from one counter for the whole process, and the atomic increment gives each caller
// its own value even across threads. The first call returns 1, so the 0 that
// TdxSkinElement::SkinChangeSerial gives outside a skin matches no number drawn here.
std::uint64_t NextSkinChangeSerial() {
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

// --- TdxSkinImage --------------------------------------------------------------------

TdxSkinImage::TdxSkinImage(TPersistent* owner)
    : owner_(dynamic_cast<TdxSkinElement*>(owner)), texture_(std::make_unique<TdxPNGImage>()), margins_(this) {
    // The texture and the margins are handed out by reference through Texture() and Margins().
    // These handlers route edits made there into Changed(), as the setters of this class do.
    texture_->OnChange = TNotifyEvent(this, &TdxSkinImage::TextureChanged);
    margins_.OnChange = TNotifyEvent(this, &TdxSkinImage::MarginsChanged);
}

// Defined here because the header only forward declares TdxPNGImage, and the unique_ptr needs the
// complete type to delete it.
TdxSkinImage::~TdxSkinImage() = default;

TPersistent* TdxSkinImage::GetOwner() { return owner_; }

// The dirty mark is set before the handler runs, so a handler that asks for frame sizes finds the
// derived values already marked for recalculation.
void TdxSkinImage::Changed() {
    dirty_ = true;
    if (OnChange) OnChange(this);
}

// Like the setters after it, this returns early on an equal value, so a repeated assignment
// neither marks the frames dirty nor tells the element.
void TdxSkinImage::SetImageLayout(TdxSkinImageLayout value) {
    if (layout_ == value) return;
    layout_ = value;
    Changed();
}
void TdxSkinImage::SetStates(TdxSkinElementStates value) {
    if (states_ == value) return;
    states_ = value;
    Changed();
}
void TdxSkinImage::SetStretch(TdxSkinStretchMode value) {
    if (stretch_ == value) return;
    stretch_ = value;
    Changed();
}
void TdxSkinImage::SetGradient(TdxSkinGradientMode value) {
    if (gradient_ == value) return;
    gradient_ = value;
    Changed();
}
void TdxSkinImage::SetGradientBeginColor(TColor value) {
    if (gradientBegin_ == value) return;
    gradientBegin_ = value;
    Changed();
}
void TdxSkinImage::SetGradientEndColor(TColor value) {
    if (gradientEnd_ == value) return;
    gradientEnd_ = value;
    Changed();
}

// A stored source name alone makes the image count as filled, even when the texture holds no
// picture.
bool TdxSkinImage::IsEmpty() const { return sourceName_.empty() && texture_->Empty(); }

// Gives the stored name when there is one; otherwise a filled image with an owner gets a name
// built from its place in the tree. The glyph of element "Close" in group "Buttons" gives
// "Buttons\Close_Glyph.png". Without a group the part before the backslash is empty, and an empty
// or ownerless image gives an empty name.
std::string TdxSkinImage::SourceName() const {
    if (!sourceName_.empty() || IsEmpty() || !owner_) return sourceName_;
    const TdxSkinControlGroup* group = owner_->Group();
    return (group ? group->Name() : std::string()) + "\\" + owner_->ImageFileName(*this);
}

void TdxSkinImage::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TdxSkinImage*>(source);
    if (!other) return TPersistent::Assign(source);
    if (other->IsEmpty()) {
        // An empty source clears both the picture and the name, because IsEmpty() looks at both.
        texture_->SetImage(nullptr);
        sourceName_.clear();
    } else {
        texture_->Assign(other->texture_.get());
        // Takes the result of SourceName(), not the raw field. A name built from the other image's
        // group and element is thereby stored here and keeps pointing to where the picture came
        // from, whatever element owns this copy.
        sourceName_ = other->SourceName();
    }
    margins_.StoreRect(other->margins_.Rect());
    layout_ = other->layout_;
    states_ = other->states_;
    stretch_ = other->stretch_;
    gradient_ = other->gradient_;
    gradientBegin_ = other->gradientBegin_;
    gradientEnd_ = other->gradientEnd_;
    Changed();
}

// The pixel comparison stands last in the chain, so it runs only when all the simpler values
// agree. Source names are not compared directly; they count only through IsEmpty(). FrameSize() is
// not const, which is why neither this method nor its parameter is.
bool TdxSkinImage::SameAs(TdxSkinImage& other) {
    return layout_ == other.layout_ && IsEmpty() == other.IsEmpty() && states_ == other.states_ &&
           gradient_ == other.gradient_ && gradientBegin_ == other.gradientBegin_ &&
           gradientEnd_ == other.gradientEnd_ && stretch_ == other.stretch_ && FrameSize() == other.FrameSize() &&
           margins_.SameAs(other.margins_) && texture_->CompareImage(other.texture_.get());
}

void TdxSkinImage::ReadImageData(SkinStreamReader& reader, double version) {
    margins_.StoreRect(reader.ReadMargins());
    layout_ = static_cast<TdxSkinImageLayout>(reader.ReadByte());
    states_ = reader.ReadWord();
    stretch_ = static_cast<TdxSkinStretchMode>(reader.ReadByte());
    // Older streams lack these ten or so bytes of gradient data, so the fields keep the values
    // they had; in a new image that is clNone for both colours, meaning no gradient.
    if (version >= 1.02) {
        gradientBegin_ = reader.ReadInt32();
        gradientEnd_ = reader.ReadInt32();
        gradient_ = static_cast<TdxSkinGradientMode>(reader.ReadByte());
    }
    const std::int64_t length = reader.ReadLength();
    if (length > 0) {
        TStream& stream = reader.Stream();
        const std::int64_t start = reader.Position();
        // The decoder gets a stream bounded to the picture's own block. With start 500 and length
        // 120 it covers 500 to 620.
        TdxSkinPartStream part(stream);
        part.Initialize(start, start + length);
        texture_->LoadFromStream(part);
        // The decoder may stop before the end of its block, so the position goes back to the start
        // and the full length is skipped. In the example above reading resumes at 620 however much
        // was decoded, which keeps the following fields aligned.
        stream.SetPosition(start);
        reader.Skip(length);
    }
    // The fields above were stored without their setters, so the mark is set here; a block without
    // a picture would otherwise leave old frame values in use.
    dirty_ = true;
}

// The order and widths must match ReadImageData. The gradient is written without a version test,
// so the result has the layout of version 1.02 or later.
void TdxSkinImage::WriteImageData(TStream& stream) const {
    WriteRect(stream, margins_.Rect());
    WriteByte(stream, layout_);
    WriteWord(stream, states_);
    WriteByte(stream, stretch_);
    WriteInt32(stream, gradientBegin_);
    WriteInt32(stream, gradientEnd_);
    WriteByte(stream, gradient_);
    // The picture is encoded into memory first because its length has to precede it in the stream.
    // An empty image writes length 0, which ReadImageData takes as no picture.
    TMemoryStream png;
    if (!IsEmpty()) texture_->SaveToStream(png);
    WriteInt32(stream, static_cast<std::int32_t>(png.Size()));
    if (png.Size() > 0) stream.WriteBuffer(png.Memory(), png.Size());
}

// --- TdxSkinElement ------------------------------------------------------------------

TdxSkinElement::TdxSkinElement(TPersistent* owner)
    : Derive(owner),
      contentOffset_(this),
      minSize_(this),
      borders_(this),
      image_(std::make_unique<TdxSkinImage>(this)),
      glyph_(std::make_unique<TdxSkinImage>(this)) {
    borders_.SetName("Borders");
    // One handler serves all five parts. Each change of a part arrives in ImageChanged and goes on
    // to SubItemChanged, so the element reports it as its own.
    const TNotifyEvent handler(this, &TdxSkinElement::ImageChanged);
    image_->OnChange = handler;
    glyph_->OnChange = handler;
    contentOffset_.OnChange = handler;
    borders_.OnChange = handler;
    minSize_.OnChange = handler;
}

TdxSkinElement::~TdxSkinElement() = default;

// Null when the owner is not a control group. The const_cast is needed only because GetOwner() is
// not const.
TdxSkinControlGroup* TdxSkinElement::Group() const {
    return dynamic_cast<TdxSkinControlGroup*>(const_cast<TdxSkinElement*>(this)->GetOwner());
}

void TdxSkinElement::SetColor(TColor value) {
    color_ = value;
    Changed();
}
void TdxSkinElement::SetAlpha(std::uint8_t value) {
    if (alpha_ == value) return;
    alpha_ = value;
    Changed();
}
void TdxSkinElement::SetImageCount(int value) {
    // The limit is applied before the comparison, so setting 0 on an element that has 1 image is
    // no change at all.
    value = std::max(value, 1);
    if (imageCount_ == value) return;
    imageCount_ = value;
    // The frames are cut from the texture by image count, so both pictures must be measured again
    // although their textures stay the same.
    image_->MarkDirty();
    glyph_->MarkDirty();
    Changed();
}
void TdxSkinElement::SetTextColor(TColor value) {
    if (textColor_ == value) return;
    textColor_ = value;
    Changed();
}

std::string TdxSkinElement::ImageFileName(const TdxSkinImage& image) const {
    return Name() + (&image == glyph_.get() ? "_Glyph.png" : "_Image.png");
}

TColor TdxSkinElement::TextColorForState(foundation::TcxButtonState state) {
    const char* name = nullptr;
    switch (state) {
        case foundation::cxbsHot: name = "TextColorHot"; break;
        case foundation::cxbsPressed: name = "TextColorPressed"; break;
        case foundation::cxbsDisabled: name = "TextColorDisabled"; break;
        default: break;
    }
    // A property counts only when it is a colour and its value is not clDefault. A hot button
    // whose "TextColorHot" is clDefault therefore falls through to the common text colour, as does
    // any state without a name above.
    if (name)
        if (auto* color = dynamic_cast<TdxSkinColor*>(FindProperty(name)))
            if (color->Value() != clDefault) return color->Value();
    return textColor_;
}

std::uint64_t TdxSkinElement::SkinChangeSerial() const {
    TdxSkinControlGroup* group = Group();
    TdxSkin* skin = group ? group->Skin() : nullptr;
    return skin ? skin->ChangeSerial() : 0;
}

void TdxSkinElement::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TdxSkinElement*>(source);
    if (!other) return TPersistent::Assign(source);
    // The whole copy runs inside one update, because the image, glyph, margins and setters below
    // each report their own change. The name is not copied; callers that need it set it
    // themselves.
    BeginUpdate();
    image_->Assign(other->image_.get());
    glyph_->Assign(other->glyph_.get());
    color_ = other->color_;
    alpha_ = other->alpha_;
    contentOffset_.StoreRect(other->contentOffset_.Rect());
    SetImageCount(other->imageCount_);
    borders_.Assign(&other->borders_);
    minSize_.SetSize(other->minSize_.AsSize());
    textColor_ = other->textColor_;
    EnableCache(other->CacheEnabled());
    Properties().AssignProperties(other->Properties());
    EndUpdate();
}

bool TdxSkinElement::SamePropertiesAs(const TdxSkinElement& other) const {
    return Properties().SameAs(other.Properties());
}

// Names are part of the comparison here, and the two pictures come last because comparing textures
// costs the most.
bool TdxSkinElement::SameAs(TdxSkinElement& other) {
    return Name() == other.Name() && color_ == other.color_ && imageCount_ == other.imageCount_ &&
           alpha_ == other.alpha_ && textColor_ == other.textColor_ && minSize_.SameAs(other.minSize_) &&
           contentOffset_.SameAs(other.contentOffset_) && borders_.SameAs(other.borders_) &&
           SamePropertiesAs(other) && image_->SameAs(*other.image_) && glyph_->SameAs(*other.glyph_);
}

// Reads the fields in the order WriteElementData writes them, with the glyph before the image.
// Fields are stored directly, without setters. The version tests matter only to direct callers,
// since ReadSkinData refuses anything below 1.0.
void TdxSkinElement::ReadElementData(SkinStreamReader& reader, double version) {
    const TColor color = reader.ReadInt32();
    alpha_ = reader.ReadByte();
    // The texture layout divides by the count.
    imageCount_ = std::max(reader.ReadInt32(), 1);
    contentOffset_.StoreRect(reader.ReadRect());
    glyph_->ReadImageData(reader, version);
    image_->ReadImageData(reader, version);
    borders_.ReadBorders(reader, version);
    color_ = color;
    if (version >= 0.93) textColor_ = reader.ReadInt32();
    if (version >= 0.94) {
        const TSize size = reader.ReadSize();
        *minSize_.SizeAddress() = size;
    }
    if (version >= 0.95) Properties().ReadProperties(reader);
}

void TdxSkinElement::WriteElementData(TStream& stream) const {
    WriteInt32(stream, color_);
    WriteByte(stream, alpha_);
    WriteInt32(stream, imageCount_);
    WriteRect(stream, contentOffset_.Rect());
    glyph_->WriteImageData(stream);
    image_->WriteImageData(stream);
    borders_.WriteValue(stream);
    WriteInt32(stream, textColor_);
    WriteSize(stream, const_cast<foundation::TcxSize&>(minSize_).AsSize());
    Properties().WriteProperties(stream);
}

// --- Elements and groups ---------------------------------------------------------------

TdxSkinElement* TdxSkinElements::AddElement(const std::string& name, ClassRef<TdxSkinElement> elementClass) {
    TdxSkinElement* element = elementClass.Create(static_cast<TObject*>(nullptr));
    // The name is set before the element joins the list, so the list never holds it unnamed.
    element->SetName(name);
    AddItem(element);
    return element;
}

// Each copy is created with the class of its source item, so a TdxSkinEmptyElement stays one and
// keeps its own painting. The source must be another list, since this one is cleared before the
// source is read.
void TdxSkinElements::AssignElements(const TdxSkinElements& source) {
    BeginUpdate();
    Clear();
    for (int i = 0; i < source.Count(); ++i) {
        TdxSkinElement* item = source.Items(i);
        AddElement(item->Name(), ClassRef<TdxSkinElement>::FromInfo(&item->ClassType()))->Assign(item);
    }
    EndUpdate();
}

// An element block takes at least 177 bytes; a name 4.
void TdxSkinElements::ReadElements(SkinStreamReader& reader, double version) {
    BeginUpdate();
    // Ends the update when the scope is left, also when a read throws halfway; otherwise the list
    // would stay locked.
    struct Unlock {
        TdxSkinElements* list;
        ~Unlock() { list->EndUpdate(); }
    } unlock{this};
    const int count = reader.ReadCount(4 + 60);
    for (int i = 0; i < count; ++i) {
        // The stream holds a name but no class for an element, so elements read here are plain
        // TdxSkinElement objects.
        TdxSkinElement* element = AddElement(reader.ReadString());
        element->ReadElementData(reader, version);
    }
}

void TdxSkinElements::WriteElements(TStream& stream) const {
    WriteInt32(stream, Count());
    for (int i = 0; i < Count(); ++i) {
        WriteString(stream, Items(i)->Name());
        Items(i)->WriteElementData(stream);
    }
}

TdxSkinControlGroup::TdxSkinControlGroup(TPersistent* owner)
    : Derive(owner), elements_(std::make_unique<TdxSkinElements>(this)) {}

TdxSkinControlGroup::~TdxSkinControlGroup() = default;

// Null while the group's owner is not a skin, for example for a group that was created on its own.
TdxSkin* TdxSkinControlGroup::Skin() const {
    return dynamic_cast<TdxSkin*>(const_cast<TdxSkinControlGroup*>(this)->GetOwner());
}

void TdxSkinControlGroup::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TdxSkinControlGroup*>(source);
    if (!other) return TPersistent::Assign(source);
    BeginUpdate();
    elements_->AssignElements(*other->elements_);
    Properties().AssignProperties(other->Properties());
    EndUpdate();
}

// Elements are compared by index, so equal elements in another order make the groups differ. The
// count test comes first and keeps the index valid in both groups.
bool TdxSkinControlGroup::SameAs(TdxSkinControlGroup& other) {
    if (Name() != other.Name() || Count() != other.Count() || !Properties().SameAs(other.Properties())) return false;
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->SameAs(*other.Items(i))) return false;
    return true;
}

void TdxSkinControlGroup::Clear() {
    BeginUpdate();
    TdxSkinPersistent::Clear();
    elements_->Clear();
    EndUpdate();
}

// The object may be an element or a property. The element list is tried first, and what it does
// not hold goes to the base class.
void TdxSkinControlGroup::DeleteObject(TdxSkinCustomPersistentObject* object) {
    if (!elements_->DeleteItem(object)) TdxSkinPersistent::DeleteObject(object);
}

void TdxSkinControlGroup::Sort() {
    TdxSkinPersistent::Sort();
    elements_->SortByName();
}

// The name is not read here: ReadGroups has already consumed it to create the group.
// WriteGroupData does write it, so the two methods are not exact mirrors.
void TdxSkinControlGroup::ReadGroupData(SkinStreamReader& reader, double version) {
    elements_->ReadElements(reader, version);
    if (version >= 0.91) Properties().ReadProperties(reader);
}

void TdxSkinControlGroup::WriteGroupData(TStream& stream) const {
    WriteString(stream, Name());
    elements_->WriteElements(stream);
    Properties().WriteProperties(stream);
}

TdxSkinControlGroup* TdxSkinControlGroups::AddGroup(const std::string& name) {
    auto* group = new TdxSkinControlGroup();
    group->SetName(name);
    AddItem(group);
    return group;
}

void TdxSkinControlGroups::AssignGroups(const TdxSkinControlGroups& source) {
    BeginUpdate();
    Clear();
    // The name is passed to AddGroup because a group's Assign copies elements and properties but
    // not the name.
    for (int i = 0; i < source.Count(); ++i) AddGroup(source.Items(i)->Name())->Assign(source.Items(i));
    EndUpdate();
}

void TdxSkinControlGroups::ReadGroups(SkinStreamReader& reader, double version) {
    BeginUpdate();
    // As in ReadElements, the lock is released on a throw as well.
    struct Unlock {
        TdxSkinControlGroups* list;
        ~Unlock() { list->EndUpdate(); }
    } unlock{this};
    const int count = reader.ReadCount(8);
    for (int i = 0; i < count; ++i) AddGroup(reader.ReadString())->ReadGroupData(reader, version);
}

void TdxSkinControlGroups::WriteGroups(TStream& stream) const {
    WriteInt32(stream, Count());
    for (int i = 0; i < Count(); ++i) Items(i)->WriteGroupData(stream);
}

// --- TdxSkin ---------------------------------------------------------------------------

TdxSkin::TdxSkin(TPersistent* owner)
    : Derive(owner),
      colors_(std::make_unique<TdxSkinColors>(this)),
      groups_(std::make_unique<TdxSkinControlGroups>(this)),
      version_(SkinStreamVersion),
      changeSerial_(NextSkinChangeSerial()) {}

// The name given here only finds the resource; a successful load replaces it with the name stored
// in the stream. Because the work is delegated to the other constructor, a throw from the load
// still runs the destructor.
TdxSkin::TdxSkin(const std::string& name, bool load) : TdxSkin() {
    SetName(name);
    if (load) ReadSkinResource();
}

TdxSkin::~TdxSkin() {
    // Set first, so that changes reported while the colours and groups are torn down make
    // NotifyListeners return at once.
    destroying_ = true;
    listeners_.clear();
    colors_.reset();
    groups_.reset();
}

const std::string& TdxSkin::DisplayName() const {
    if (auto* text = dynamic_cast<TdxSkinStringProperty*>(const_cast<TdxSkin*>(this)->FindProperty("DisplayName")))
        return text->Value();
    return Name();
}

// A listener is kept once however often it is added, so one RemoveListener call is enough. The
// skin holds bare pointers and does not own them, so a listener has to remove itself before it is
// destroyed.
void TdxSkin::AddListener(IdxSkinChangeListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void TdxSkin::RemoveListener(IdxSkinChangeListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void TdxSkin::NotifyListeners() {
    if (destroying_) return;
    BeginUpdate();
    struct Unlock {
        TdxSkin* skin;
        // Lowered without a change of its own: the listeners heard of this one.
        ~Unlock() { skin->ReleaseLock(); }
    } unlock{this};
    // Listeners may add or remove themselves or others while being told, which would invalidate
    // iterators into the live list. The loop walks a copy and looks each entry up in the live list
    // before calling it: one removed meanwhile is skipped without being touched, and one added
    // meanwhile waits for the next change.
    const std::vector<IdxSkinChangeListener*> listeners = listeners_;
    for (IdxSkinChangeListener* listener : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            listener->SkinChanged(this);
}

void TdxSkin::DoChange() {
    // The serial moves on before anyone is told, so a listener that repaints at once sees its
    // cached pictures as outdated.
    changeSerial_ = NextSkinChangeSerial();
    NotifyListeners();
    TdxSkinPersistent::DoChange();
}

// Copies colours, groups and properties. The name, version and listeners of this skin stay as they
// are.
void TdxSkin::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TdxSkin*>(source);
    if (!other) return TPersistent::Assign(source);
    BeginUpdate();
    colors_->AssignProperties(*other->colors_);
    groups_->AssignGroups(*other->groups_);
    Properties().AssignProperties(other->Properties());
    EndUpdate();
}

// Unlike the comparison of groups and elements, this one ignores the skin's own name, so a renamed
// copy is still the same. Groups are matched by index, so their order counts.
bool TdxSkin::SameAs(TdxSkin& other) {
    if (!colors_->SameAs(*other.colors_) || !Properties().SameAs(other.Properties()) ||
        GroupCount() != other.GroupCount())
        return false;
    for (int i = 0; i < GroupCount(); ++i)
        if (!Groups(i)->SameAs(*other.Groups(i))) return false;
    return true;
}

TdxSkinCustomPersistentObject* TdxSkin::Clone() {
    // Created from the runtime class, so a derived skin is cloned as its own type. The copy has no
    // owner and starts without listeners.
    auto* copy = static_cast<TdxSkin*>(CreateObject(&ClassType(), nullptr));
    copy->SetName(Name());
    copy->Assign(this);
    return copy;
}

void TdxSkin::Clear() {
    BeginUpdate();
    TdxSkinPersistent::Clear();
    groups_->Clear();
    colors_->Clear();
    EndUpdate();
}

// An object belongs to the colours, the groups or the skin's own properties. Each list reports
// whether it held the object, and the base class gets what neither did.
void TdxSkin::DeleteObject(TdxSkinCustomPersistentObject* object) {
    if (colors_->DeleteItem(object)) return;
    if (groups_->DeleteItem(object)) return;
    TdxSkinPersistent::DeleteObject(object);
}

void TdxSkin::Sort() {
    TdxSkinPersistent::Sort();
    colors_->SortByName();
    groups_->SortByName();
}

void TdxSkin::ReadSkinResource() {
    TResourceStream stream(Name(), "DXSKINS");
    ReadSkinData(stream);
}

// Exchanges content instead of copying it, so the previous colours and groups end up in the other
// skin and are freed with it. The listeners are not exchanged: they stay registered with this
// skin.
void TdxSkin::TakeContent(TdxSkin& other) {
    std::swap(colors_, other.colors_);
    std::swap(groups_, other.groups_);
    // The owners must follow the swap. Otherwise the lists now held here would still point to the
    // other skin, which in ReadSkinData is a local about to be destroyed.
    colors_->SetOwner(this);
    groups_->SetOwner(this);
    other.colors_->SetOwner(&other);
    other.groups_->SetOwner(&other);
    SwapProperties(other);
    SetName(other.Name());
    version_ = other.version_;
}

void TdxSkin::ReadSkinData(TStream& stream) {
    // Checked before the stream is touched, so its position does not move when nothing is loaded.
    if (!foundation::CheckGdiPlus()) return;
    SkinStreamReader reader(stream);
    TdxSkin content;
    content.version_ = ReadSkinStreamHeader(reader);
    content.SetName(reader.ReadString());
    // Written as a negated comparison so that a version that is not a number is refused too, since
    // every comparison with NaN is false.
    if (!(content.version_ >= 1.0))
        throw EdxSkin("The skin data's version " + std::to_string(content.version_) +
                      " is older than this program can read (1.0)");
    // The temporary skin stays locked until it is destroyed, which covers both the reading and the
    // exchange.
    content.BeginUpdate();
    content.colors_->ReadColors(reader, content.version_);
    content.Properties().ReadProperties(reader);
    content.groups_->ReadGroups(reader, content.version_);
    // Only here does this skin start to change. A throw from any read above destroys the temporary
    // and leaves this one alone, and the exchange happens within one update.
    BeginUpdate();
    TakeContent(content);
    EndUpdate();
}

// Header, name, colours, properties, groups: ReadSkinData consumes them in this order, so a change
// here needs the same change there.
void TdxSkin::WriteSkinData(TStream& stream) {
    WriteSkinStreamHeader(stream);
    WriteString(stream, Name());
    colors_->WriteProperties(stream);
    Properties().WriteProperties(stream);
    groups_->WriteGroups(stream);
}

// --- Registration ----------------------------------------------------------------------

namespace {

const TClassInfo* const* StreamedClasses() {
    // Built on the first call, so the StaticClass() functions do not run during static
    // initialization. The closing null ends the loops of both functions below, and a class added
    // before it is registered and unregistered alike.
    static const TClassInfo* const classes[] = {
        &TdxSkinControlGroup::StaticClass(),   &TdxSkinElement::StaticClass(),
        &TdxSkinImage::StaticClass(),          &TdxSkinIntegerProperty::StaticClass(),
        &TdxSkinColor::StaticClass(),          &TdxSkinRectProperty::StaticClass(),
        &TdxSkinSizeProperty::StaticClass(),   &TdxSkinBooleanProperty::StaticClass(),
        &TdxSkinStringProperty::StaticClass(), &TdxSkinWideStringProperty::StaticClass(),
        nullptr,
    };
    return classes;
}

}  // namespace

void RegisterSkinClasses() {
    for (const TClassInfo* const* info = StreamedClasses(); *info; ++info) RegisterClass(**info);
}

void UnregisterSkinClasses() {
    for (const TClassInfo* const* info = StreamedClasses(); *info; ++info) UnRegisterClass(**info);
}

}  // namespace skins
