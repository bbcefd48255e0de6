// The skin's named objects, typed properties, borders, lists and the
// persistent base.
#include "ui/skins/skin_persistent.h"

#include <algorithm>

#include "platform/rtl/textcase.h"
#include "ui/foundation/core/text_helpers.h"
#include "ui/skins/skin_stream.h"

namespace skins {

using namespace platform;

namespace {

// Program text is UTF-8: the narrow code page of the program.
constexpr unsigned SystemCodePage = 65001;

// Lowercases both sides for the search but erases from the original text, so matching ignores case
// and the rest keeps its own. Each pass starts again from the front, which also catches a match
// formed by joining the ends around an erased one. The part must not be empty: it would be found
// at 0 forever and the loop would not end.
void RemoveAll(std::string& text, const std::string& part) {
    for (;;) {
        const std::string lower = AnsiLowerCase(text);
        const std::size_t at = lower.find(AnsiLowerCase(part));
        if (at == std::string::npos) return;
        text.erase(at, part.size());
    }
}

}  // namespace

int CompareSkinNames(const std::string& a, const std::string& b) { return AnsiCompareStr(a, b); }

// --- TdxSkinCustomPersistentObject ---------------------------------------------

TdxSkinCustomPersistentObject* TdxSkinCustomPersistentObject::Clone() {
    // The copy is created from the run-time class, so a derived object clones as its own type. It
    // gets no owner, and the caller must take charge of it.
    auto* copy = static_cast<TdxSkinCustomPersistentObject*>(CreateObject(&ClassType(), nullptr));
    copy->SetName(name_);
    copy->Assign(this);
    return copy;
}

void TdxSkinCustomPersistentObject::DoChange() {
    if (OnChange) OnChange(this);
}

// --- TdxSkinProperty -------------------------------------------------------------

void TdxSkinProperty::ReadFromStream(SkinStreamReader& reader) {
    // The class name that WriteToStream puts first is not read here. The caller must have consumed
    // it already, since it is needed to choose which class to create.
    SetName(reader.ReadString());
    ReadValue(reader);
}

void TdxSkinProperty::WriteToStream(TStream& stream) const {
    WriteString(stream, ClassName());
    WriteString(stream, Name());
    WriteValue(stream);
}

// Turns the class name into a short type label: TdxSkinRectProperty loses "TdxSkin" to give
// RectProperty, then "Property" to give Rect.
std::string TdxSkinProperty::Description() const {
    std::string text = ClassName();
    RemoveAll(text, "TdxSkin");
    RemoveAll(text, "Property");
    return text;
}

bool TdxSkinProperty::SameAs(const TdxSkinProperty& other) const {
    // The class test comes first because the SameValue overrides cast the other property without
    // checking it.
    return &ClassType() == &other.ClassType() && Name() == other.Name() && SameValue(other);
}

void TdxSkinIntegerProperty::ReadValue(SkinStreamReader& reader) { value_ = reader.ReadInt32(); }
void TdxSkinIntegerProperty::WriteValue(TStream& stream) const { WriteInt32(stream, value_); }

// Any nonzero byte reads as true, while writing gives exactly 1 or 0.
void TdxSkinBooleanProperty::ReadValue(SkinStreamReader& reader) { value_ = reader.ReadByte() != 0; }
void TdxSkinBooleanProperty::WriteValue(TStream& stream) const { WriteByte(stream, value_ ? 1 : 0); }

void TdxSkinColor::ReadValue(SkinStreamReader& reader) { value_ = reader.ReadInt32(); }
void TdxSkinColor::WriteValue(TStream& stream) const { WriteInt32(stream, value_); }

TdxSkinRectProperty::TdxSkinRectProperty(TPersistent* owner) : Derive(owner), value_(this) {
    // Edits made directly to the inner rectangle object reach this property's own OnChange through
    // ValueChanged.
    value_.OnChange = TNotifyEvent(this, &TdxSkinRectProperty::ValueChanged);
}
void TdxSkinRectProperty::ValueChanged(TObject*) { DoChange(); }
void TdxSkinRectProperty::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TdxSkinRectProperty*>(source)) value_.StoreRect(other->Rect());
    else TdxSkinProperty::Assign(source);
}
void TdxSkinRectProperty::ReadValue(SkinStreamReader& reader) {
    // The handler is taken off while the rectangle is stored, so that loading from a stream is not
    // passed on as a change by the user of the property.
    const TNotifyEvent handler = value_.OnChange;
    value_.OnChange = nullptr;
    value_.StoreRect(reader.ReadRect());
    value_.OnChange = handler;
}
void TdxSkinRectProperty::WriteValue(TStream& stream) const { WriteRect(stream, value_.Rect()); }
bool TdxSkinRectProperty::SameValue(const TdxSkinProperty& other) const {
    return Rect() == static_cast<const TdxSkinRectProperty&>(other).Rect();
}

void TdxSkinSizeProperty::ReadValue(SkinStreamReader& reader) { value_ = reader.ReadSize(); }
void TdxSkinSizeProperty::WriteValue(TStream& stream) const { WriteSize(stream, value_); }

void TdxSkinStringProperty::ReadValue(SkinStreamReader& reader) { value_ = reader.ReadString(); }
void TdxSkinStringProperty::WriteValue(TStream& stream) const { WriteString(stream, value_); }
bool TdxSkinStringProperty::SameValue(const TdxSkinProperty& other) const {
    return AnsiCompareStr(value_, static_cast<const TdxSkinStringProperty&>(other).Value()) == 0;
}

// The stream holds wide characters but the value is kept as narrow text. Reading and writing must
// use the same code page, or the text would not survive a round trip.
void TdxSkinWideStringProperty::ReadValue(SkinStreamReader& reader) {
    const std::u16string wide = reader.ReadWideString();
    SetValue(foundation::WideToAnsiByCodePage(wide, SystemCodePage));
}
void TdxSkinWideStringProperty::WriteValue(TStream& stream) const {
    WriteWideString(stream, foundation::AnsiToWideByCodePage(Value(), SystemCodePage));
}

// --- Borders -----------------------------------------------------------------------

void TdxSkinBorder::SetColor(TColor value) {
    // An equal value returns early, so setting the same colour twice notifies once. Assign has no
    // such test and notifies even when nothing differs.
    if (color_ == value) return;
    color_ = value;
    DoChange();
}
void TdxSkinBorder::SetThin(int value) {
    if (thin_ == value) return;
    thin_ = value;
    DoChange();
}
void TdxSkinBorder::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TdxSkinBorder*>(source)) {
        side_ = other->side_;
        thin_ = other->thin_;
        color_ = other->color_;
        DoChange();
    } else {
        TdxSkinProperty::Assign(source);
    }
}
void TdxSkinBorder::ReadValue(SkinStreamReader& reader) {
    SetColor(reader.ReadInt32());
    thin_ = reader.ReadInt32();
}
void TdxSkinBorder::WriteValue(TStream& stream) const {
    WriteInt32(stream, color_);
    WriteInt32(stream, thin_);
}
// Replaces the inherited test: the name is left out, and the side is compared by SameValue
// instead. The dynamic_cast makes a property of another kind compare as different.
bool TdxSkinBorder::SameAs(const TdxSkinProperty& other) const {
    auto* border = dynamic_cast<const TdxSkinBorder*>(&other);
    return border && SameValue(*border);
}
bool TdxSkinBorder::SameValue(const TdxSkinProperty& other) const {
    auto& border = static_cast<const TdxSkinBorder&>(other);
    return color_ == border.color_ && thin_ == border.thin_ && side_ == border.side_;
}
// Gives the strip that this border covers inside the edge of r, thin_ units deep. With r = {0, 0,
// 100, 50} and thin_ = 3, side 2 gives {97, 0, 100, 50} and side 3 gives {0, 47, 100, 50}. Corners
// belong to both strips that meet there.
TRect TdxSkinBorder::BandRect(const TRect& r) const {
    switch (side_) {
        case 0: return {r.Left, r.Top, r.Left + thin_, r.Bottom};
        case 1: return {r.Left, r.Top, r.Right, r.Top + thin_};
        case 2: return {r.Right - thin_, r.Top, r.Right, r.Bottom};
        default: return {r.Left, r.Bottom - thin_, r.Right, r.Bottom};
    }
}

TdxSkinBorders::TdxSkinBorders(TPersistent* owner) : Derive(owner) {
    static const char* const names[4] = {"Left", "Top", "Right", "Bottom"};
    // The array index is the side number that BandRect switches on, so the order of the names must
    // stay Left, Top, Right, Bottom.
    for (int side = 0; side < 4; ++side) {
        borders_[side] = std::make_unique<TdxSkinBorder>(this);
        borders_[side]->SetName(names[side]);
        borders_[side]->SetSide(side);
        // Connected last, so naming the border and setting its side cannot call back into a
        // half-built object.
        borders_[side]->OnChange = TNotifyEvent(this, &TdxSkinBorders::BorderChanged);
    }
}
TdxSkinBorders::~TdxSkinBorders() = default;
void TdxSkinBorders::BorderChanged(TObject*) { DoChange(); }
void TdxSkinBorders::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TdxSkinBorders*>(source)) {
        // Each border's Assign notifies by itself, so one call here raises this object's change
        // four times.
        for (int side = 0; side < 4; ++side) borders_[side]->Assign(other->borders_[side].get());
    } else {
        TdxSkinProperty::Assign(source);
    }
}
void TdxSkinBorders::ReadBorders(SkinStreamReader& reader, double version) {
    for (auto& border : borders_) {
        // From version 0.92 each border is preceded by its class name, as WriteToStream writes it.
        // It is read only to move past it, because the four border objects already exist.
        if (version >= 0.92) reader.ReadString();
        border->ReadFromStream(reader);
    }
}
void TdxSkinBorders::WriteValue(TStream& stream) const {
    // No count is written: the reader relies on there being four borders in this same order.
    for (const auto& border : borders_) border->WriteToStream(stream);
}
bool TdxSkinBorders::SameValue(const TdxSkinProperty& other) const {
    auto& borders = static_cast<const TdxSkinBorders&>(other);
    for (int side = 0; side < 4; ++side)
        if (!borders_[side]->SameAs(*borders.borders_[side])) return false;
    return true;
}

// --- Lists -------------------------------------------------------------------------

TdxSkinCustomPersistentObjectList::TdxSkinCustomPersistentObjectList(TdxSkinPersistent* owner)
    : Derive(true), owner_(owner) {
    if (owner) OnChange = TNotifyEvent(owner, &TdxSkinPersistent::SubItemChanged);
}

// Moves the list to another owner. Both the list's event and the owner of each item must follow,
// or changes would still be reported to the former owner. The items' own events point at the list
// and need no update.
void TdxSkinCustomPersistentObjectList::SetOwner(TdxSkinPersistent* owner) {
    owner_ = owner;
    OnChange = owner ? TNotifyEvent(owner, &TdxSkinPersistent::SubItemChanged) : TNotifyEvent();
    for (int i = 0; i < Count(); ++i) Items(i)->SetOwner(owner);
}

void TdxSkinCustomPersistentObjectList::EndUpdate() {
    // Only the outermost call of a nested pair notifies, and it does so even if nothing changed in
    // between. A call without a matching BeginUpdate does nothing.
    if (updateCount_ > 0 && --updateCount_ == 0) ListChanged();
}

void TdxSkinCustomPersistentObjectList::ListChanged() {
    // Both flags drop even during an update, when only the event is held back. A lookup between
    // BeginUpdate and EndUpdate therefore still sorts and indexes afresh.
    sorted_ = false;
    indexed_ = false;
    if (updateCount_ == 0 && OnChange) OnChange(this);
}

void TdxSkinCustomPersistentObjectList::Notify(void* item, TListNotification action) {
    TcxObjectList::Notify(item, action);
    ListChanged();
}

void TdxSkinCustomPersistentObjectList::Clear() {
    if (Count() == 0) return;
    // The lock merges the notices for the removed items into one. An empty list has already
    // returned and raises none.
    BeginUpdate();
    TcxObjectList::Clear();
    EndUpdate();
}

void TdxSkinCustomPersistentObjectList::AddItem(TdxSkinCustomPersistentObject* item) {
    // Owner and handler are set before Add, so the item is fully connected when the list reports
    // its arrival.
    item->SetOwner(owner_);
    item->OnChange = TNotifyEvent(this, &TdxSkinCustomPersistentObjectList::ItemChanged);
    Add(item);
}

bool TdxSkinCustomPersistentObjectList::DeleteItem(TdxSkinCustomPersistentObject* item) {
    // FreeAndRemove answers with an index, so a negative result means that the item was not in
    // this list.
    return FreeAndRemove(item) >= 0;
}

void TdxSkinCustomPersistentObjectList::SortByName() {
    if (sorted_) return;
    Sort([](void* a, void* b) {
        return CompareSkinNames(static_cast<TdxSkinCustomPersistentObject*>(a)->Name(),
                                static_cast<TdxSkinCustomPersistentObject*>(b)->Name());
    });
    sorted_ = true;
}

// A lookup may reorder the list, so item positions taken before the call may no longer hold. The
// match is exact, including case, and null means no such name.
TdxSkinCustomPersistentObject* TdxSkinCustomPersistentObjectList::FindByName(const std::string& name) {
    SortByName();
    // The order breaks the collation's ties by bytes, so the name it finds
    // equal is the same string: an exact index answers as a search would.
    if (!indexed_) {
        byName_.clear();
        byName_.reserve(static_cast<std::size_t>(Count()));
        // emplace keeps an existing entry, so among items with equal names the first in sorted
        // order is the one found. The map holds plain pointers, valid only until ListChanged
        // clears indexed_.
        for (int i = 0; i < Count(); ++i) byName_.emplace(Items(i)->Name(), Items(i));
        indexed_ = true;
    }
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

TdxSkinProperty* TdxSkinProperties::AddProperty(ClassRef<TdxSkinProperty> propertyClass, const std::string& name) {
    TdxSkinProperty* property = propertyClass.Create(static_cast<TObject*>(nullptr));
    // Thrown before anything is added, so a class that cannot be created leaves the list as it
    // was.
    if (!property) throw EdxSkin("Class " + propertyClass.ClassName() + " cannot be a skin property");
    property->SetName(name);
    AddItem(property);
    return property;
}

TdxSkinColor* TdxSkinProperties::AddColor(const std::string& name, TColor value) {
    auto* color = new TdxSkinColor();
    color->SetName(name);
    color->SetValue(value);
    AddItem(color);
    return color;
}

void TdxSkinProperties::AssignProperties(const TdxSkinProperties& source) {
    BeginUpdate();
    // The source must be a different list, since its items would be gone before they could be
    // copied.
    Clear();
    for (int i = 0; i < source.Count(); ++i) {
        TdxSkinProperty* item = source.Items(i);
        // Each copy is made with the source item's run-time class, which lets the Assign below
        // find a matching type and copy the value.
        TdxSkinProperty* copy = AddProperty(ClassRef<TdxSkinProperty>::FromInfo(&item->ClassType()), item->Name());
        copy->Assign(item);
    }
    EndUpdate();
}

bool TdxSkinProperties::SameAs(const TdxSkinProperties& other) const {
    if (Count() != other.Count()) return false;
    // Items are compared by position, so the same properties in another order count as different:
    // A, B does not equal B, A. Sort both lists first if order should not matter.
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->SameAs(*other.Items(i))) return false;
    return true;
}

// A property's class name, name and value take at least 4 + 4 + 1 bytes.
void TdxSkinProperties::ReadProperties(SkinStreamReader& reader) {
    BeginUpdate();
    // Ends the update on every way out, including an exception from a short stream or an unknown
    // class. Otherwise the list would stay locked and silent.
    struct Unlock {
        TdxSkinProperties* list;
        ~Unlock() { list->EndUpdate(); }
    } unlock{this};
    const int count = reader.ReadCount(9);
    for (int i = 0; i < count; ++i) {
        const std::string className = reader.ReadString();
        const TClassInfo& info = FindClass(className);
        auto propertyClass = ClassRef<TdxSkinProperty>::FromInfo(&info);
        // The reference is empty when the registered class is not a skin property, and such a
        // class is refused before its data is read.
        if (!propertyClass) throw EClassNotFound("Class " + className + " not found");
        // Name and value must be read in this order, as WriteToStream wrote them. New items are
        // added to those already in the list, which is not cleared here.
        TdxSkinProperty* property = AddProperty(propertyClass, reader.ReadString());
        property->ReadValue(reader);
    }
}

void TdxSkinProperties::WriteProperties(TStream& stream) const {
    WriteInt32(stream, Count());
    for (int i = 0; i < Count(); ++i) Items(i)->WriteToStream(stream);
}

void TdxSkinColors::ReadColors(SkinStreamReader& reader, double version) {
    BeginUpdate();
    struct Unlock {
        TdxSkinColors* list;
        ~Unlock() { list->EndUpdate(); }
    } unlock{this};
    // The smallest size of one colour: 4 bytes of name length and 4 of value make 8, and the class
    // name stored from 0.92 on adds 4 more for its length, making 12.
    const int count = reader.ReadCount(version >= 0.92 ? 12 : 8);
    for (int i = 0; i < count; ++i) {
        if (version >= 0.92) reader.ReadString();
        const std::string name = reader.ReadString();
        AddColor(name, reader.ReadInt32());
    }
}

// --- TdxSkinPersistent ---------------------------------------------------------------

TdxSkinPersistent::TdxSkinPersistent(TPersistent* owner)
    : Derive(owner), properties_(std::make_unique<TdxSkinProperties>(this)) {}

TdxSkinPersistent::~TdxSkinPersistent() = default;

void TdxSkinPersistent::EndUpdate() {
    // Changes made under the lock are not counted. The last EndUpdate reports once in their place,
    // and a surplus call is ignored.
    if (lockCount_ > 0 && --lockCount_ == 0) Changed();
}

void TdxSkinPersistent::Changed() {
    if (lockCount_ == 0) DoChange();
}

// The lists send their OnChange here, so a change to the properties climbs from list to owner and
// then to the owner's own OnChange, unless the owner is locked.
void TdxSkinPersistent::SubItemChanged(TObject*) { Changed(); }

void TdxSkinPersistent::Clear() { properties_->Clear(); }

void TdxSkinPersistent::DeleteObject(TdxSkinCustomPersistentObject* object) { properties_->DeleteItem(object); }

void TdxSkinPersistent::Sort() { properties_->SortByName(); }

void TdxSkinPersistent::SwapProperties(TdxSkinPersistent& other) {
    std::swap(properties_, other.properties_);
    // After the swap each list still names the other object as its owner, so both must be bound
    // again. Changed is not called here for either object.
    properties_->SetOwner(this);
    other.properties_->SetOwner(&other);
}

}  // namespace skins
