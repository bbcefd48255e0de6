// Styles, styles objects, style sheets and the style repository.
#include "ui/foundation/lookandfeel/styles.h"

#include <algorithm>
#include <typeinfo>

#include "platform/base/intmath.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/graphics_objects.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/textcase.h"
#include "ui/foundation/graphics/graphics_helpers.h"

namespace foundation {

using namespace platform;

// TcxCustomStyle.

TcxCustomStyle::TcxCustomStyle(TComponent* owner) : Derive(owner) {}

// Listeners are released before the style leaves its repository. Leaving also takes it off the
// list that the repository's destructor is emptying.
TcxCustomStyle::~TcxCustomStyle() {
    // Each listener is meant to detach in StyleRemoving; one that does not
    // is dropped here so that the loop ends.
    while (!listeners_.empty()) {
        IcxStyleListener* last = listeners_.back();
        const std::size_t before = listeners_.size();
        last->StyleRemoving(this);
        if (listeners_.size() == before && !listeners_.empty() && listeners_.back() == last) listeners_.pop_back();
    }
    ChangeRepository(nullptr);
}

void TcxCustomStyle::ChangeRepository(TcxStyleRepository* repository) {
    if (repository == repository_) return;
    if (repository_) repository_->RemoveStyle(this);
    repository_ = repository;
    if (repository_) repository_->AddStyle(this);
}

TComponent* TcxCustomStyle::GetParentComponent() const { return repository_; }

void TcxCustomStyle::SetParentComponent(TComponent* parent) {
    if (HasState(csLoading) && !HasState(csReading)) return;
    if (auto* repository = dynamic_cast<TcxStyleRepository*>(parent)) ChangeRepository(repository);
}

// Tells the newest listener first, from a copy, because StyleModified may attach or detach
// listeners. One that left during the round is skipped, and one that joined is first told at the
// next change.
void TcxCustomStyle::NotifyListeners() {
    const std::vector<IcxStyleListener*> snapshot = listeners_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if (std::find(listeners_.begin(), listeners_.end(), *it) != listeners_.end()) (*it)->StyleModified(this);
}

// A listener is kept once however often it attaches: a styles object using this style at indexes 2
// and 5 gets one StyleModified and finds both indexes itself.
void TcxCustomStyle::AttachListener(IcxStyleListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void TcxCustomStyle::DetachListener(IcxStyleListener* listener) {
    auto at = std::find(listeners_.begin(), listeners_.end(), listener);
    if (at != listeners_.end()) listeners_.erase(at);
}

// TcxStyle.

TcxStyle::TcxStyle(TComponent* owner)
    : Derive(owner), bitmap_(std::make_unique<TBitmap>()), font_(std::make_unique<TFont>()) {
    // Edits made directly on Bitmap() or Font() arrive through these handlers, so they set the
    // assigned bit and reach the listeners as the setters do.
    bitmap_->OnChange = [this](TObject*) { BitmapChanged(); };
    font_->OnChange = [this](TObject*) { FontChanged(); };
}

// The handlers capture this object, so they are unhooked before its members are destroyed.
TcxStyle::~TcxStyle() {
    bitmap_->OnChange = nullptr;
    font_->OnChange = nullptr;
}

void TcxStyle::SetAssignedValues(TcxStyleValues values) {
    if (values == assignedValues_) return;
    assignedValues_ = values;
    NotifyListeners();
}

// Keeps the svColor bit (2) in step with the colour. With bits 4 set, a new colour gives 6, and
// clStyleNone then brings back 4.
void TcxStyle::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    if (color == clStyleNone)
        assignedValues_ &= static_cast<TcxStyleValues>(~StyleValueBit(svColor));
    else
        assignedValues_ |= StyleValueBit(svColor);
    NotifyListeners();
}

void TcxStyle::SetTextColor(TColor color) {
    if (color == textColor_) return;
    textColor_ = color;
    if (color == clStyleNone)
        assignedValues_ &= static_cast<TcxStyleValues>(~StyleValueBit(svTextColor));
    else
        assignedValues_ |= StyleValueBit(svTextColor);
    NotifyListeners();
}

// Told once per assignment, also when the value assigned is the same.
void TcxStyle::SetBitmap(TBitmap* bitmap) {
    // Mutes BitmapChanged while Assign or SetSize fires OnChange; the explicit call below then
    // updates the bit and tells the listeners once.
    assigning_ = true;
    if (bitmap)
        bitmap_->Assign(bitmap);
    else
        bitmap_->SetSize(0, 0);
    assigning_ = false;
    BitmapChanged();
}

void TcxStyle::SetFont(TFont* font) {
    assigning_ = true;
    if (font) font_->Assign(font);
    assigning_ = false;
    FontChanged();
}

void TcxStyle::BitmapChanged() {
    if (assigning_) return;
    if (bitmap_->Empty())
        assignedValues_ &= static_cast<TcxStyleValues>(~StyleValueBit(svBitmap));
    else
        assignedValues_ |= StyleValueBit(svBitmap);
    NotifyListeners();
}

void TcxStyle::FontChanged() {
    if (assigning_) return;
    assignedValues_ |= StyleValueBit(svFont);
    NotifyListeners();
}

void TcxStyle::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxStyle*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    SetBitmap(other->Bitmap());
    SetColor(other->Color());
    SetFont(other->Font());
    SetTextColor(other->TextColor());
    // Comes last because the setters turn bits on themselves: for a source with just svColor (2),
    // SetFont adds 4 and makes 6 here, and this line brings it back to 2.
    SetAssignedValues(other->AssignedValues());
}

// The font object is left as it is, since with its bit clear it no longer counts. assigning_
// silences the resize, so listeners hear of the reset once.
void TcxStyle::ResetValues() {
    assignedValues_ = 0;
    assigning_ = true;
    bitmap_->SetSize(0, 0);
    assigning_ = false;
    color_ = clStyleNone;
    textColor_ = clStyleNone;
    NotifyListeners();
}

void TcxStyle::Loaded() {
    Derive::Loaded();
    if (Repository()) font_->SetHeight(Repository()->ScaleValue(font_->Height()));
}

// Null counts as a style with nothing set, so a failed lookup can be passed straight in. For
// svFont (2) the mask is 1 << 2 = 4.
bool TcxStyle::HasValue(const TcxStyle* style, TcxStyleValue value) {
    return style && (style->AssignedValues() & StyleValueBit(value)) != 0;
}

// TcxCustomStyles.

TcxCustomStyles::TcxCustomStyles(TPersistent* owner) : Derive(owner) {}

TcxCustomStyles::~TcxCustomStyles() {
    // Set first, so that the slots and the sheet are let go without running StyleChangedHook or
    // telling the owning sheet.
    destroying_ = true;
    while (!slots_.empty()) DeleteSlot(SlotCount() - 1);
    SetStyleSheet(nullptr);
}

// Binary search, so slots_ must stay sorted with no index twice. With indexes 1, 4 and 9, a search
// for 5 ends at position 2, where an insertion keeps the order.
bool TcxCustomStyles::FindSlot(int index, int& position) const {
    int low = 0, high = SlotCount() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int at = slots_[static_cast<std::size_t>(middle)].index;
        if (at == index) {
            position = middle;
            return true;
        }
        if (at < index)
            low = middle + 1;
        else
            high = middle - 1;
    }
    position = low;
    return false;
}

// An own slot wins; otherwise the lookup recurses through the followed sheets until one has the
// index or the chain ends. It relies on CanUseStyleSheet refusing loops.
TcxCustomStyle* TcxCustomStyles::StyleByIndex(int index) const {
    int position;
    if (FindSlot(index, position)) return slots_[static_cast<std::size_t>(position)].style;
    if (!styleSheet_) return nullptr;
    // Values of the sheet are never written as this object's own.
    auto* owner = dynamic_cast<TComponent*>(const_cast<TcxCustomStyles*>(this)->Owner());
    if (owner && owner->HasState(csWriting)) return nullptr;
    return styleSheet_->StylesObject()->StyleByIndex(index);
}

void TcxCustomStyles::SetStyleByIndex(int index, TcxCustomStyle* style) {
    // A style of an ancestor form is replaced by the inherited form's
    // component of the same name.
    if (style && !style->Name().empty()) {
        // Climbs to the outermost owner. The swap below is made when that object's class descends
        // from, and differs from, the class of the style's owner. If it has no style of that name,
        // style becomes null and counts as a request to clear the index.
        TPersistent* top = Owner();
        while (top && top->GetOwner()) top = top->GetOwner();
        auto* topComponent = dynamic_cast<TComponent*>(top);
        TComponent* styleOwner = style->Owner();
        if (topComponent && styleOwner && topComponent != styleOwner &&
            &topComponent->ClassType() != &styleOwner->ClassType() &&
            topComponent->InheritsFrom(styleOwner->ClassType()))
            style = dynamic_cast<TcxCustomStyle*>(topComponent->FindComponent(style->Name()));
    }
    // Compares with the effective style, so giving an index the style its sheet already shows
    // makes no slot.
    if (style == StyleByIndex(index)) return;
    int position;
    if (FindSlot(index, position)) {
        TcxCustomStylesItem& slot = slots_[static_cast<std::size_t>(position)];
        slot.style->DetachListener(this);
        if (style) {
            slot.style = style;
            style->AttachListener(this);
        } else {
            slots_.erase(slots_.begin() + position);
        }
        NotifyStyleChanged(index);
    } else if (style) {
        // FindSlot left the insertion position, so slots_ stays sorted. Null for an index without
        // a slot changes nothing, so a sheet's style cannot be masked by null.
        slots_.insert(slots_.begin() + position, TcxCustomStylesItem{index, style});
        style->AttachListener(this);
        NotifyStyleChanged(index);
    }
}

void TcxCustomStyles::DeleteSlot(int position) {
    const TcxCustomStylesItem slot = slots_[static_cast<std::size_t>(position)];
    slot.style->DetachListener(this);
    slots_.erase(slots_.begin() + position);
    NotifyStyleChanged(slot.index);
}

void TcxCustomStyles::ClearSlots() {
    while (!slots_.empty()) DeleteSlot(SlotCount() - 1);
}

// Null is accepted, since it ends the following. Otherwise the class must match exactly; a
// descendant is refused too. The chain is walked just for a styles object that belongs to a sheet,
// because no other can be part of a loop.
bool TcxCustomStyles::CanUseStyleSheet(TcxCustomStyleSheet* sheet) const {
    if (!sheet) return true;
    if (sheet == owningSheet_) return false;
    if (typeid(*sheet->StylesObject()) != typeid(*this)) return false;
    if (owningSheet_) {
        // Bounded by the number of distinct sheets: a chain that loops
        // without passing this sheet is refused too.
        std::vector<const TcxCustomStyleSheet*> seen;
        // If sheet A follows B and B is now offered A, the walk meets A, then B, its own sheet,
        // and refuses.
        for (const TcxCustomStyleSheet* s = sheet; s; s = s->StylesObject()->StyleSheet()) {
            if (s == owningSheet_ || std::find(seen.begin(), seen.end(), s) != seen.end()) return false;
            seen.push_back(s);
        }
    }
    return true;
}

// Adds the indexes set along the chain, each once, and keeps what the vector already holds, so
// SetStyleSheet can merge the old and the new chain.
void TcxCustomStyles::CollectIndexes(TcxCustomStyleSheet* sheet, std::vector<int>& indexes) const {
    std::vector<const TcxCustomStyleSheet*> seen;
    for (; sheet && std::find(seen.begin(), seen.end(), sheet) == seen.end();
         sheet = sheet->StylesObject()->StyleSheet()) {
        seen.push_back(sheet);
        const TcxCustomStyles* styles = sheet->StylesObject();
        for (int i = 0; i < styles->SlotCount(); ++i)
            if (std::find(indexes.begin(), indexes.end(), styles->Slots(i).index) == indexes.end())
                indexes.push_back(styles->Slots(i).index);
    }
}

void TcxCustomStyles::SetStyleSheet(TcxCustomStyleSheet* sheet) {
    if (sheet == styleSheet_ || !CanUseStyleSheet(sheet)) return;
    std::vector<int> indexes;
    if (styleSheet_) {
        styleSheet_->RemoveUser(this);
        // An index set by the old chain alone loses its style and must be told too: with 1 and 2
        // in the old sheet and 2 and 3 in the new one, the notices are 1, 2 and 3. They go out
        // after the switch, so hooks see the new styles.
        if (!destroying_) CollectIndexes(styleSheet_, indexes);
    }
    styleSheet_ = sheet;
    if (styleSheet_) {
        styleSheet_->AddUser(this);
        CollectIndexes(styleSheet_, indexes);
    }
    for (int index : indexes) NotifyStyleChanged(index);
}

void TcxCustomStyles::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxCustomStyles*>(source)) SetStyleSheet(other->StyleSheet());
}

void TcxCustomStyles::StyleModified(TcxCustomStyle* sender) {
    // Gathered first, because the notices run a hook that may alter slots_.
    std::vector<int> indexes;
    for (const TcxCustomStylesItem& slot : slots_)
        if (slot.style == sender) indexes.push_back(slot.index);
    for (int index : indexes) NotifyStyleChanged(index);
}

// Runs downward so that an erase does not shift the entries still to be visited. The bound is
// tested again because DeleteSlot notifies, and a hook may have removed more.
void TcxCustomStyles::StyleRemoving(TcxCustomStyle* sender) {
    for (int i = SlotCount() - 1; i >= 0; --i)
        if (i < SlotCount() && slots_[static_cast<std::size_t>(i)].style == sender) DeleteSlot(i);
}

// A change in a sheet's own styles object travels through StylesValueChanged to the sheet's users,
// and from a user that itself belongs to a sheet on to that sheet's users.
void TcxCustomStyles::NotifyStyleChanged(int index) {
    if (destroying_) return;
    StyleChangedHook(index);
    if (owningSheet_) owningSheet_->StylesValueChanged(index);
}

// TcxStyles.

TcxStyle* TcxStyles::StyleAt(int index) const { return dynamic_cast<TcxStyle*>(StyleByIndex(index)); }

// Picks each value separately. If extra sets just svColor and the indexed style sets svColor and
// svFont, the colour comes from extra, the font from the style and the text colour from the hook.
void TcxStyles::ResolveViewParams(int index, TObject* data, TcxStyle* extra, TcxStyleParams& params) {
    TcxStyle* style = StyleAt(index);
    auto from = [&](TcxStyleValue value) -> TcxStyle* {
        if (TcxStyle::HasValue(extra, value)) return extra;
        if (TcxStyle::HasValue(style, value)) return style;
        return nullptr;
    };
    TcxStyle* s = usesBitmaps_ ? from(svBitmap) : nullptr;
    params.Bitmap = s ? s->Bitmap() : nullptr;
    params.Color = (s = from(svColor)) ? s->Color() : clStyleNone;
    params.Font = (s = from(svFont)) ? s->Font() : nullptr;
    params.TextColor = (s = from(svTextColor)) ? s->TextColor() : clStyleNone;
    // The hook is asked once, and just when something is missing; a bitmap counts as missing when
    // usesBitmaps_ is on. Values already found are kept.
    if ((usesBitmaps_ && !params.Bitmap) || params.Color == clStyleNone || !params.Font ||
        params.TextColor == clStyleNone) {
        TcxStyleParams defaults;
        DefaultViewParamsHook(index, data, defaults);
        if (!params.Bitmap) params.Bitmap = defaults.Bitmap;
        if (params.Color == clStyleNone) params.Color = defaults.Color;
        if (!params.Font) params.Font = defaults.Font;
        if (params.TextColor == clStyleNone) params.TextColor = defaults.TextColor;
    }
}

TBitmap* TcxStyles::StyleBitmap(int index) const {
    TcxStyle* style = StyleAt(index);
    return TcxStyle::HasValue(style, svBitmap) && !style->Bitmap()->Empty() ? style->Bitmap() : nullptr;
}

void TcxStyles::DefaultViewParamsHook(int index, TObject*, TcxStyleParams& params) {
    params.Bitmap = nullptr;
    // DefaultFontModified looks no further than this mark, so an override that does not call this
    // method leaves higher indexes untold when the default font changes.
    maxRequestedIndex_ = std::max(maxRequestedIndex_, index);
}

bool TcxStyles::UsesDefaultFont(int index) const { return !TcxStyle::HasValue(StyleAt(index), svFont); }

// Asks the hook again for each index without a font of its own and notifies where the default is
// this very font object, compared by pointer.
void TcxStyles::DefaultFontModified(TObject*, TFont* font) {
    for (int index = 0; index <= maxRequestedIndex_; ++index) {
        if (!UsesDefaultFont(index)) continue;
        TcxStyleParams params;
        DefaultViewParamsHook(index, nullptr, params);
        if (params.Font == font) NotifyStyleChanged(index);
    }
}

// TcxCustomStyleSheet.

TcxCustomStyleSheet::TcxCustomStyleSheet(TComponent* owner) : Derive(owner) {
    builtIn_ = HasState(csDesigning);
    RecreateStylesObject();
}

TcxCustomStyleSheet::~TcxCustomStyleSheet() {
    Destroying();
    while (!users_.empty()) users_.back()->SetStyleSheet(nullptr);
    ChangeRepository(nullptr);
    // The styles object has to outlast the users' departure, because SetStyleSheet reads this
    // sheet's indexes through StylesObject().
    styles_.reset();
}

std::unique_ptr<TcxCustomStyles> TcxCustomStyleSheet::CreateStylesObject() {
    return std::make_unique<TcxCustomStyles>(this);
}

void TcxCustomStyleSheet::RecreateStylesObject() {
    styles_ = CreateStylesObject();
    styles_->SetOwningSheet(this);
}

std::string TcxCustomStyleSheet::Caption() const { return caption_.empty() ? Name() : caption_; }

void TcxCustomStyleSheet::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    // For a sheet named Sheet1, "SHEET1" is stored as empty, and Caption() then follows the name.
    caption_ = SameText(caption, Name()) ? std::string() : caption;
}

void TcxCustomStyleSheet::AssignStyles(TcxCustomStyles* styles) { styles_->Assign(styles); }

void TcxCustomStyleSheet::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomStyleSheet*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    SetCaption(other->Caption());
    AssignStyles(other->StylesObject());
}

void TcxCustomStyleSheet::DefineProperties(TFiler* filer) {
    Derive::DefineProperties(filer);
    filer->DefineProperty(
        "BuiltIn", [this](TReader& reader) { builtIn_ = reader.ReadBoolean(); },
        [this](TWriter& writer) { writer.WriteBoolean(builtIn_); }, true);
}

void TcxCustomStyleSheet::ChangeRepository(TcxStyleRepository* repository) {
    if (repository == repository_) return;
    if (repository_) repository_->RemoveSheet(this);
    repository_ = repository;
    if (repository_) repository_->AddSheet(this);
}

TComponent* TcxCustomStyleSheet::GetParentComponent() const { return repository_; }

void TcxCustomStyleSheet::SetParentComponent(TComponent* parent) {
    if (HasState(csLoading) && !HasState(csReading)) return;
    if (auto* repository = dynamic_cast<TcxStyleRepository*>(parent)) ChangeRepository(repository);
}

void TcxCustomStyleSheet::AddUser(TcxCustomStyles* styles) {
    if (std::find(users_.begin(), users_.end(), styles) == users_.end()) users_.push_back(styles);
}

void TcxCustomStyleSheet::RemoveUser(TcxCustomStyles* styles) { std::erase(users_, styles); }

// Works on a copy, as a user's hook may change which sheet it follows; a user that left is
// skipped. Users are told even when their own slot hides the sheet's style.
void TcxCustomStyleSheet::StylesValueChanged(int index) {
    const std::vector<TcxCustomStyles*> snapshot = users_;
    for (TcxCustomStyles* user : snapshot)
        if (std::find(users_.begin(), users_.end(), user) != users_.end()) user->NotifyStyleChanged(index);
    RefreshFakeLinks();
}

// TcxStyleRepository.

TcxStyleRepository::TcxStyleRepository(TComponent* owner) : Derive(owner) {}

// Each deleted object leaves through ChangeRepository(nullptr), which shortens the list and so
// ends the loops. Styles deleted first also drop out of the sheets' slots by StyleRemoving.
TcxStyleRepository::~TcxStyleRepository() {
    while (!styles_.empty()) delete styles_.back();
    while (!sheets_.empty()) delete sheets_.back();
}

TcxStyle* TcxStyleRepository::CreateStyle(TComponent* owner) {
    auto* style = new TcxStyle(owner ? owner : Owner());
    style->ChangeRepository(this);
    return style;
}

TcxCustomStyleSheet* TcxStyleRepository::CreateStyleSheet(TComponent* owner) {
    auto* sheet = new TcxCustomStyleSheet(owner ? owner : Owner());
    sheet->ChangeRepository(this);
    return sheet;
}

void TcxStyleRepository::AddStyle(TcxCustomStyle* style) {
    if (std::find(styles_.begin(), styles_.end(), style) == styles_.end()) styles_.push_back(style);
}
void TcxStyleRepository::RemoveStyle(TcxCustomStyle* style) { std::erase(styles_, style); }
void TcxStyleRepository::AddSheet(TcxCustomStyleSheet* sheet) {
    if (std::find(sheets_.begin(), sheets_.end(), sheet) == sheets_.end()) sheets_.push_back(sheet);
}
void TcxStyleRepository::RemoveSheet(TcxCustomStyleSheet* sheet) { std::erase(sheets_, sheet); }

// Stored at 96 and shown at 120, a height of -16 becomes -16 * 120 / 96 = -20. A stored value of 0
// would divide by zero, so n is returned unchanged.
int TcxStyleRepository::ScaleValue(int n) const {
    const int screen = ScreenPixelsPerInch().Y;
    if (!scalable_ || pixelsPerInch_ == 0 || pixelsPerInch_ == screen) return n;
    return MulDiv(n, screen, pixelsPerInch_);
}

void TcxStyleRepository::DefineProperties(TFiler* filer) {
    Derive::DefineProperties(filer);
    // Writes this screen's resolution and not the one read, to match heights that Loaded has
    // scaled. Nothing is written when the filer has an ancestor.
    filer->DefineProperty(
        "PixelsPerInch", [this](TReader& reader) { pixelsPerInch_ = static_cast<int>(reader.ReadInteger()); },
        [](TWriter& writer) { writer.WriteInteger(ScreenPixelsPerInch().Y); }, filer->Ancestor() == nullptr);
}

// Passes on just the children that root owns; a style owned by another component stays in the list
// but is not reported here.
void TcxStyleRepository::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    for (TcxCustomStyle* style : styles_)
        if (style->Owner() == root) proc(style);
    for (TcxCustomStyleSheet* sheet : sheets_)
        if (sheet->Owner() == root) proc(sheet);
}

}  // namespace foundation
