// The bar item: construction, the shared properties, change notices to the
// links and their controls, shortcuts and the stored state.
#include "ui/bars/items/bar_item.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/image_list.h"
#include "platform/rtl/class_cast.h"
#include "platform/rtl/textcase.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/items/item_action_link.h"
#include "ui/bars/items/items_being_freed.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/hints/screen_tips.h"
#include "ui/bars/customize/customization_painters.h"
#include "ui/bars/design/design_helpers.h"
#include "ui/foundation/controls/control_utils.h"
#include "platform/forms/canvas.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/lookandfeel/styles.h"

namespace bars {

using platform::TBitmap;
using platform::TComponent;

namespace {

// Tries three sources in turn: the owner itself, the manager found for that owner, and last the
// first manager in the list. The result may still be null, which the constructor allows for.
TdxBarManager* ManagerForOwner(TComponent* owner) {
    // The class chain answers sooner than a dynamic cast.
    if (auto* manager = platform::ClassCast<TdxBarManager>(owner)) return manager;
    if (TdxBarManager* manager = TdxBarManagerList::ManagerOfOwner(owner)) return manager;
    return TdxBarManagerList::Items(0);
}

// Freed items owned by their manager until the manager hears of them; a
// handler run while one is freed may free others. The list has no
// destructor: a host may free its windows from an exit handler, after the
// thread's objects with destructors are gone. It holds memory only while
// frees nest deeper than its own slots, so a thread leaves nothing behind.
class TItemsBeingFreed {
public:
    // Entries are kept in the order of freeing, and Grow runs before the write, so the new entry
    // has room.
    void Add(const TComponent* item) {
        if (count_ == capacity_) Grow();
        items_[count_++] = item;
    }

    // Removes the entry it finds and tells whether there was one. With a, b, c stored, taking b
    // leaves i at 2, copies c into slot 1 and lowers the count to 2.
    bool Take(const TComponent* item) {
        // The item freed last is the one nearly always asked about.
        std::size_t i = count_;
        while (i > 0 && items_[i - 1] != item) --i;
        if (i == 0) return false;
        std::copy(items_ + i, items_ + count_, items_ + i - 1);
        // Once the list is empty a heap block is given back and the eight inner slots serve again.
        // This is what makes up for the missing destructor.
        if (--count_ == 0 && items_ != slots_) {
            delete[] items_;
            items_ = slots_;
            capacity_ = std::size(slots_);
        }
        return true;
    }

private:
    // Doubles the room, from 8 to 16 the first time. The old array is deleted only when it came
    // from the heap, since the inner slots are part of the object.
    void Grow() {
        auto* grown = new const TComponent*[capacity_ * 2];
        std::copy(items_, items_ + count_, grown);
        if (items_ != slots_) delete[] items_;
        items_ = grown;
        capacity_ *= 2;
    }

    const TComponent* slots_[8];
    // Points into the object itself until the list outgrows its slots, so a copied list would
    // still refer to the slots of its source.
    const TComponent** items_ = slots_;
    std::size_t count_ = 0;
    std::size_t capacity_ = std::size(slots_);
};

// Stops the build when a member with a destructor is added, which would break the use after thread
// cleanup described above.
static_assert(std::is_trivially_destructible_v<TItemsBeingFreed>);

thread_local TItemsBeingFreed itemsBeingFreed;

// A change of the item may change the size of each of its controls.
void DropControlSizes(const platform::TSmallList<TdxBarItemLink*, 2>& links) {
    for (TdxBarItemLink* link : links)
        if (TdxBarItemControl* control = link->Control()) control->DropMeasuredSizes();
}

}  // namespace

// Compares without regard to case and returns the first match in the manager's order. A null
// manager or an empty name finds nothing, so unnamed items are not matched by accident.
TdxBarItem* FindItemByName(const TdxBarManager* manager, std::string_view name) {
    if (!manager || name.empty()) return nullptr;
    for (int i = 0; i < manager->ItemCount(); ++i)
        if (TdxBarItem* item = manager->Items(i); item && platform::AnsiSameText(item->Name(), name)) return item;
    return nullptr;
}

// An item for which no manager is found stays valid but is in no list. Code using BarManager()
// therefore has to expect null.
TdxBarItem::TdxBarItem(TComponent* owner) : Derive(owner) {
    if (TdxBarManager* manager = ManagerForOwner(owner)) {
        SetBarManager(manager);
        manager->ItemList()->Add(this);
    }
}

// Usually BeforeDestruction has freed the links already, and the call here catches those that
// remain.
TdxBarItem::~TdxBarItem() {
    FreeAllLinks();
    // These handlers hold a plain pointer to the item. The members are destroyed after this body
    // has run, so the handlers are detached first and no late change notice can reach a
    // half-destroyed item.
    if (stylesData_) stylesData_->OnChange = nullptr;
    if (glyph_) glyph_->OnChange = nullptr;
    if (largeGlyph_) largeGlyph_->OnChange = nullptr;
    actionLink_.reset();
    // Told apart here: by the time the manager hears of it the item is no
    // more than a component.
    if (Owner() && Owner() == BarManager()) itemsBeingFreed.Add(this);
}

// A true answer uses the entry up. Asking twice about the same freed item gives true and then
// false, so a later component at the same address is not taken for it.
bool TakeItemBeingFreed(const platform::TComponent* component) { return itemsBeingFreed.Take(component); }

// The handler runs first, while the links still exist. The links are then freed before the
// destructors start, when the object is still of its full class.
void TdxBarItem::BeforeDestruction() {
    if (OnDestroy) OnDestroy(this);
    Derive::BeforeDestruction();
    FreeLinksInOneUpdate();
}

// Toolbars showing the links are laid out again once, not per link.
void TdxBarItem::FreeLinksInOneUpdate() {
    TdxBarManager* manager = BarManager();
    // Asked before the links are freed, because afterwards there is nothing left to tell which
    // windows showed them. A manager being destroyed is not locked.
    const bool lock = manager && !manager->IsDestroying() && LinksOnUnlockedToolbar();
    if (lock) manager->BeginUpdate();
    try {
        FreeAllLinks();
    } catch (...) {
        // The lock has to be released on the failing path too, or the manager would stay in its
        // update state.
        if (lock) manager->EndUpdate();
        throw;
    }
    if (lock) manager->EndUpdate();
}

// The caller must have made sure of a manager, since BarManager() is used here without a null
// check. Only windows of kind 0 count, and a manager already locked gives false, as no further
// lock is needed.
bool TdxBarItem::LinksOnUnlockedToolbar() const {
    TdxBarSeams& seams = BarSeams();
    for (TdxBarItemLink* link : links_)
        if (TCustomdxBarControl* control = link->BarControl();
            control && seams.ControlWindowKind(control) == 0 && !BarManager()->IsUpdateLocked())
            return true;
    return false;
}

TdxBarItemLink* TdxBarItem::Links(int index) const {
    return index >= 0 && index < LinkCount() ? links_[static_cast<std::size_t>(index)] : nullptr;
}

TdxBarItemLink* TdxBarItem::ActiveLink() const {
    for (TdxBarItemLink* link : links_)
        if (link->Control() && link->Control()->Active()) return link;
    return nullptr;
}

// Counts on a freed link taking itself out of links_; otherwise the loop would not end. Reading
// the last link afresh in each round keeps it valid while the list shrinks.
void TdxBarItem::FreeAllLinks() {
    while (!links_.empty()) platform::TObject::Free(links_.back());
}

// An item with links can give up those links even where the base class would refuse to delete the
// item itself.
bool TdxBarItem::CanDeleteSelection(bool deleteItems) {
    return (!deleteItems && !links_.empty()) || Derive::CanDeleteSelection(deleteItems);
}

// Without deleteItems an item that has links loses just the links and lives on, and the reference
// is left as it was. An item without links is handled by the base class in either case.
void TdxBarItem::FreeAsSelection(IdxBarSelectableItem*& reference, bool deleteItems) {
    if (deleteItems || links_.empty()) {
        Derive::FreeAsSelection(reference, deleteItems);
        return;
    }
    FreeLinksInOneUpdate();
}

void TdxBarItem::SelectionChanged() {
    // Walks a copy, so a repaint that adds or removes links does not upset the loop.
    const auto links = links_;
    for (TdxBarItemLink* link : links)
        if (TdxBarItemControl* control = link->Control()) control->Repaint();
}

// Carries one setting from the manager's selected link over to the single link of this item. With
// no link, or with two or more, the target would be unclear and nothing happens; the same holds
// when the selected link is the target itself.
void TdxBarItem::ExecuteCustomizationAction(int command) {
    TdxBarManager* manager = BarManager();
    TdxBarItemLink* source = manager ? manager->SelectedLinkOfThisManager() : nullptr;
    TdxBarItemLink* link = LinkCount() == 1 ? FirstLink() : nullptr;
    if (!source || !link || link == source) return;
    switch (command) {
        case ccReset: link->SetUserDefine(0); break;
        // While designing the name is the item's caption.
        case ccName:
            if (manager->IsDesigning()) {
                if (TdxBarItem* item = source->Item()) SetCaption(item->Caption());
            } else if (source->UserDefine() & udCaption) {
                link->SetUserCaption(source->UserCaption());
            } else {
                // The source shows its item's caption, so the target's own caption is switched off
                // by clearing that one bit. The other user-defined settings stay.
                link->SetUserDefine(static_cast<TdxBarUserDefines>(link->UserDefine() & ~udCaption));
            }
            break;
        case ccPaintStyle: link->SetUserPaintStyle(source->UserPaintStyle()); break;
        case ccPosition: link->SetPosition(source->Position()); break;
        case ccViewLevels: link->SetViewLevels(source->ViewLevels()); break;
        case ccDistributed: link->SetDistributed(source->Distributed()); break;
        case ccBeginGroup: link->SetBeginGroup(source->StoredBeginGroup()); break;
        case ccVisible: link->SetVisible(source->Visible()); break;
        case ccMostRecentlyUsed: link->SetMostRecentlyUsed(source->MostRecentlyUsed()); break;
        default: break;
    }
}

// Prefers the selected link when it shows this very item. Otherwise the first link stands in,
// which is null for an item without links.
TdxBarItemLink* TdxBarItem::SelectionLink() const {
    TdxBarManager* manager = BarManager();
    TdxBarItemLink* selected = manager ? manager->SelectedLinkOfThisManager() : nullptr;
    return selected && selected->Item() == this ? selected : FirstLink();
}

// The parent is the component that owns the list holding the link. Without a link, a list or an
// owner the base class answers.
platform::TPersistent* TdxBarItem::GetSelectableParent() {
    TdxBarItemLink* link = SelectionLink();
    IdxBarLinksOwner* linksOwner = link && link->Owner() ? link->Owner()->LinksOwner() : nullptr;
    platform::TComponent* owner = linksOwner ? linksOwner->OwnerInstance() : nullptr;
    return owner ? owner : Derive::GetSelectableParent();
}

IdxBarSelectableItem* TdxBarItem::GetNextSelectableItem() {
    // Further links of this item stand for the item itself: the walk goes
    // on past them to the next other item of the list.
    TdxBarItemLink* start = SelectionLink();
    if (!start) return nullptr;
    // The comparison with the starting link ends the walk if it comes round in a circle.
    for (TdxBarItemLink* link = start->NextSelectable(); link && link != start; link = link->NextSelectable())
        if (TdxBarItem* item = link->Item(); item && item != this) return item;
    return nullptr;
}

// Returns a set with one bit per command. Outside designing four link commands are offered; in
// designing the set depends on whether a link is selected.
unsigned TdxBarItem::GetSupportedOperations() {
    TdxBarManager* manager = BarManager();
    if (!manager || !manager->IsDesigning())
        return CommandBit(ccReset) | CommandBit(ccDeleteLink) | CommandBit(ccName) | CommandBit(ccBeginGroup);
    // Without a link being customized only the item itself is at hand.
    if (!manager->SelectedLinkOfThisManager()) return CommandBit(ccDelete);
    return AllCustomizingCommands & ~(CommandBit(ccPaintStyle) | CommandBit(ccButtonGroup));
}

// ---- Properties ---------------------------------------------------------------

void TdxBarItem::SetAlign(TdxBarItemAlign value) {
    if (align_ == value) return;
    align_ = value;
    RebuildWindows(AllWindowKinds);
}

void TdxBarItem::SetDescription(const std::string& value) {
    description_ = value;
    Changed();
}

foundation::TcxStyle* TdxBarItem::Style() const { return stylesData_ ? stylesData_->GetStyle(0) : nullptr; }

void TdxBarItem::SetStyle(foundation::TcxStyle* value) {
    // Clearing the style of an item without styles data creates none, so plain items stay small.
    if (value || stylesData_) StylesData()->SetStyle(0, value);
}

// The item hears of its tip's freeing, so a freed repository leaves no
// item pointing at its tips.
void TdxBarItem::SetScreenTip(TdxBarScreenTip* value) {
    // Returning early for the same tip keeps the registration for its freeing from being made
    // twice. For a new tip the old registration is withdrawn before the pointer changes.
    if (screenTip_ == value) return;
    if (screenTip_) screenTip_->RemoveFreeNotification(this);
    screenTip_ = value;
    if (screenTip_) screenTip_->FreeNotification(this);
}

// The bitmap is made on first use and its changes are wired to GlyphChanged, so drawing straight
// into the returned bitmap also updates the controls.
TBitmap* TdxBarItem::GetGlyph() {
    if (!glyph_) {
        glyph_ = std::make_unique<TBitmap>();
        glyph_->OnChange = [this](platform::TObject*) { GlyphChanged(); };
    }
    return glyph_.get();
}

TBitmap* TdxBarItem::LargeGlyph() const {
    if (!largeGlyph_) {
        largeGlyph_ = std::make_unique<TBitmap>();
        // The getter is const but the change handler has to call a changing method, hence the
        // cast.
        auto* self = const_cast<TdxBarItem*>(this);
        largeGlyph_->OnChange = [self](platform::TObject*) { self->LargeGlyphChanged(); };
    }
    return largeGlyph_.get();
}

// The qualified name picks this class's own bitmap even where a derived class supplies another
// glyph.
void TdxBarItem::SetGlyph(TBitmap* value) { TdxBarItem::GetGlyph()->Assign(value); }

void TdxBarItem::SetLargeGlyph(TBitmap* value) { LargeGlyph()->Assign(value); }

TdxBarItemStylesData* TdxBarItem::StylesData() const {
    if (!stylesData_) {
        // Two slots: 0 for the item's style, 1 for the style of an edit's box.
        stylesData_ = std::make_unique<TdxBarItemStylesData>(2);
        auto* self = const_cast<TdxBarItem*>(this);
        stylesData_->OnChange = [self](TdxBarStyleChangeKind kind) { self->StyleChanged(kind); };
    }
    return stylesData_.get();
}

void TdxBarItem::SetPaintStyle(TdxBarPaintStyle value) {
    if (paintStyle_ == value) return;
    paintStyle_ = value;
    if (!IsLoading()) PaintStyleChanged();
}

void TdxBarItem::SetShortCut(platform::TShortCut value) {
    if (shortCut_ == value) return;
    shortCut_ = value;
    // Runs even while loading, unlike the item's own notice on the next line. The qualified name
    // reaches the free function of the namespace.
    bars::ShortCutsChanged();
    if (!IsLoading()) ShortCutChanged();
}

void TdxBarItem::SetShowCaption(bool value) {
    if (showCaption_ == value) return;
    showCaption_ = value;
    if (!IsLoading()) RebuildWindows(AllWindowKinds);
}

// While loading the value is taken unchecked and the item keeps its place. Later an index outside
// the manager's categories is ignored, and a valid one also moves the item behind the last member
// of that category.
void TdxBarItem::SetCategory(int value) {
    if (IsLoading()) {
        category_ = value;
        return;
    }
    TdxBarManager* manager = BarManager();
    if (!manager || value < 0 || value >= manager->Categories()->Count()) return;
    std::vector<TdxBarItem*> members;
    manager->ItemsOfCategory(value, members);
    // The item itself may already be a member, and it must not be its own landmark.
    std::erase(members, this);
    if (!members.empty()) {
        int target = members.back()->IndexInManager();
        // With the last member at 2 and this item at 5 the target is 3, right behind it. With the
        // item at 1 and the member at 4 the target stays 4, because taking the item out first lets
        // the member slide to 3.
        if (target < IndexInManager()) ++target;
        SetIndexInManager(target);
    }
    category_ = value;
    Changed(true);
}

int TdxBarItem::IndexInManager() const {
    TdxBarManager* manager = BarManager();
    return manager ? manager->ItemList()->IndexOf(this) : -1;
}

void TdxBarItem::SetIndexInManager(int position) {
    const int current = IndexInManager();
    // A negative index also covers an item without a manager, so BarManager() is not null below.
    // The list then holds at least this item, which keeps the upper clamp bound at 0 or more.
    if (current < 0 || position == current) return;
    TdxBarComponentList* list = BarManager()->ItemList();
    list->Move(current, std::clamp(position, 0, list->Count() - 1));
}

void TdxBarItem::NotifyDesigner() {
    if (BarManager()) BarManager()->DesignerModified();
}

void TdxBarItem::Changed(bool structure) {
    // Measured sizes go first, so a list that lays itself out on the notice measures the controls
    // anew.
    DropControlSizes(links_);
    NotifyContainingLists(structure);
    NotifyDesigner();
}

// The field is negative until the question is first answered, and the answer then stays. It must
// not be asked during construction, when typeid names only the class built so far and a wrong
// answer would be kept.
bool TdxBarItem::IsSeparatorItem() const {
    if (separator_ >= 0) return separator_ == 1;
    // Asked once of each new item, nearly always of the class the last one
    // was and no separator: its type answers that by identity, without the
    // class information's virtual call.
    static std::atomic<const std::type_info*> other{nullptr};
    const std::type_info* type = &typeid(*this);
    // Relaxed order is enough: the pointer refers to static type information and guards no other
    // data. A mismatch merely leads to the slower class test.
    if (type == other.load(std::memory_order_relaxed)) {
        separator_ = 0;
        return false;
    }
    separator_ = platform::IsClassOf<TdxBarSeparator>(ClassType()) ? 1 : 0;
    if (separator_ == 0) other.store(type, std::memory_order_relaxed);
    return separator_ == 1;
}

bool TdxBarItem::IsCustomizingOrDesigning() const {
    return BarManager() && BarManager()->IsCustomizingOrDesigning();
}

// ---- Caption, hint, images ------------------------------------------------------

namespace {

// "Save|Saves the file" gives "Save". Without a bar, find returns npos and the whole hint is the
// short part.
std::string ShortHintPart(const std::string& hint) { return hint.substr(0, hint.find('|')); }

// The "|" part of a hint and what follows it; empty without one.
std::string LongHintPart(const std::string& hint) {
    const auto bar = hint.find('|');
    // The bar stays in the result, so the part can be appended to a new short hint as it is:
    // "|Saves the file".
    return bar == std::string::npos ? std::string() : hint.substr(bar);
}

// A caption as menus show it: without its first "&" and its first "...".
std::string ShownCaption(std::string text) {
    // "Save &As..." becomes "Save As". Only one "&" goes, so "A && B" becomes "A & B".
    if (const auto amp = text.find('&'); amp != std::string::npos) text.erase(amp, 1);
    if (const auto dots = text.find("..."); dots != std::string::npos) text.erase(dots, 3);
    return text;
}

}  // namespace

std::string TdxBarItem::DisplayCaption() { return ShownCaption(GetCaption()); }

// The caption is left out of storage only when an action link exists, belongs to a custom action
// and supplies the caption.
bool TdxBarItem::IsCaptionStored() {
    auto* action = dynamic_cast<platform::TCustomAction*>(Action());
    return !action || !actionLink_ || !actionLink_->IsCaptionLinked();
}

const std::string& TdxBarItem::GetHint() {
    // A hint still waiting to be built from the caption is built now, so code reading hint_
    // directly could see an old text.
    if (hintFollows_) ComposeHint();
    return hint_;
}

// A submenu's hint never follows its caption.
void TdxBarItem::ComposeHint() {
    // The flag is cleared for submenus too, whose hint_ then stays untouched.
    hintFollows_ = false;
    if (!platform::IsClassOf<TCustomdxBarSubItem>(ClassType())) hint_ = ShownCaption(caption_) + LongHintPart(hint_);
}

void TdxBarItem::SetCaptionValue(const std::string& value) {
    if (value == caption_) return;
    // A waiting hint is built from the old caption before that caption is replaced. Otherwise the
    // comparison below would look at an outdated hint.
    if (hintFollows_) ComposeHint();
    // The hint follows if it is empty or its short part equals the old shown caption. With caption
    // "&Open..." and hint "Open|Opens a file", the new caption "&Load..." leads to "Load|Opens a
    // file". A hint with other wording is kept. This must be worked out before caption_ changes.
    const bool follows = !checkingDefaults_ && (hint_.empty() || ShortHintPart(hint_) == DisplayCaption());
    caption_ = value;
    if (IsLoading()) return;
    // Most captions are set once, on items whose hint nobody reads before
    // they are freed (a window list's entries): the hint that follows an
    // item's own caption is put together when first read, and only then is
    // the item's class asked.
    if (follows && &GetCaption() == &caption_)
        hintFollows_ = true;
    else if (follows && !platform::IsClassOf<TCustomdxBarSubItem>(ClassType()))
        hint_ = DisplayCaption() + LongHintPart(hint_);
    // Comes after the hint has been dealt with, so controls asking for it during the notice get
    // one that fits the new caption.
    CaptionChanged();
}

void TdxBarItem::SetImageIndexValue(int value) {
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    GlyphChanged();
}

void TdxBarItem::SetLargeImageIndexValue(int value) {
    if (largeImageIndex_ == value) return;
    largeImageIndex_ = value;
    LargeGlyphChanged();
}

void TdxBarItem::SetWidthValue(int value) {
    // Zero is a valid width here; negative values are ignored.
    if (value < 0 || value == width_) return;
    width_ = value;
    WidthChanged();
}

// A small image index is enough to count as having a large image.
bool TdxBarItem::HasLargeImage() { return GetImageIndex() >= 0 || largeImageIndex_ >= 0; }

platform::TCustomImageList* TdxBarItem::GetImages() { return BarManager() ? BarManager()->Images() : nullptr; }

bool TdxBarItem::ImageAssigned() { return ImageAssigned(GetImages(), GetImageIndex()); }

bool TdxBarItem::ImageAssigned(platform::TCustomImageList* images, int index) {
    return foundation::HasImage(images, index);
}

std::string TdxBarItem::GetNewItemCaption() { return foundation::ResolveResString(dxSBAR_NEWITEMCAPTION); }

// ---- Questions -------------------------------------------------------------------

bool TdxBarItem::CanPlaceOn(TdxBarItemPlace place, TdxBar* bar, std::string& refusal) {
    (void)place;
    (void)bar;
    refusal.clear();
    return true;
}

const platform::TClassInfo* TdxBarItem::ControlClassFor(bool rotated) {
    (void)rotated;
    TdxBarItemList* registry = BarItemList();
    if (!registry) return nullptr;
    // Goes from the item's actual class up through its parents, and the nearest registered class
    // decides. A derived class without its own record thus gets its parent's control.
    for (const platform::TClassInfo* cls = &ClassType(); cls; cls = cls->parent)
        if (const TRegItemRecord* record = registry->RecordOfClass(*cls)) return record->ControlClass;
    return nullptr;
}

bool TdxBarItem::AcceleratorActive(TdxBarItemLink* link) {
    (void)link;
    return Enabled();
}

bool TdxBarItem::CanBeShownWhile(bool customizing) {
    switch (Visible()) {
        // An item with nothing to display, such as an empty container, still appears while
        // customizing so that it can be handled.
        case ivAlways: return HasDisplayableContent() || customizing;
        case ivInCustomizing: return customizing;
        default: return false;
    }
}

void TdxBarItem::ResolveStyle(int styleIndex, TdxBarItemStyleValues& values) const {
    // Reset first, so values the style does not assign keep their defaults instead of leftovers
    // from the caller.
    values = {};
    foundation::TcxStyle* style = stylesData_ ? stylesData_->GetStyle(styleIndex) : nullptr;
    if (!style) return;
    const foundation::TcxStyleValues assigned = style->AssignedValues();
    // Each style value is a bit position: for a value of 2 the test shifts the set right by two
    // and looks at the lowest bit.
    const auto has = [assigned](foundation::TcxStyleValue value) { return (assigned >> value) & 1u; };
    if (has(foundation::svBitmap)) values.Bitmap = style->Bitmap();
    if (has(foundation::svColor)) values.Color = style->Color();
    if (has(foundation::svFont)) values.Font = style->Font();
    if (has(foundation::svTextColor)) values.TextColor = style->TextColor();
}

// Both items must agree, since a derived class may accept a partner that does not accept it.
bool TdxBarItem::MergePartners(TdxBarItem* a, TdxBarItem* b) { return a->CanMergeWith(b) && b->CanMergeWith(a); }

// ---- Enabled and visible -----------------------------------------------------------

bool TdxBarItem::GetEnabled() {
    TdxBarManager* manager = BarManager();
    // While customizing at run time an item with a category reports itself enabled whatever is
    // stored. Code that needs the stored value has to use enabled_, as SetEnabled does in its
    // comparison.
    if (manager && manager->IsCustomizing() && !manager->IsDesigning() && category_ >= 0) return true;
    return enabled_;
}

void TdxBarItem::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!IsLoading()) EnabledChanged();
}

void TdxBarItem::SetVisible(TdxBarItemVisible value) {
    if (visible_ == value) return;
    visible_ = value;
    TdxBarManager* manager = BarManager();
    if (manager && manager->IsDesigning()) return;
    // True in the phase when the manager has stopped loading but is still finishing. Items changed
    // then must send the notice even if they still count as loading themselves.
    const bool finishingLoad = manager && manager->IsLoadingOrFinishingLoad() && !manager->IsLoading();
    if (!IsLoading() || finishingLoad) VisibleChanged();
}

// The manager is locked while the links are told, so their effects are gathered into one update.
// Changed follows only after the lock is released.
void TdxBarItem::VisibleChanged() {
    TdxBarManager* manager = BarManager();
    if (manager) manager->BeginUpdate();
    try {
        const auto links = links_;
        for (TdxBarItemLink* link : links) link->VisibilityChanged();
    } catch (...) {
        // The failing path takes the same closing steps as the normal one, then passes the
        // exception on.
        if (manager) manager->EndUpdate();
        Changed();
        throw;
    }
    if (manager) manager->EndUpdate();
    Changed();
}

// ---- Change notices ------------------------------------------------------------------

void TdxBarItem::NotifyControls(void (TdxBarItemControl::*change)(), TdxBarUserDefines flag) {
    // An item not shown yet (a new menu entry given its caption) has none.
    if (links_.empty()) return;
    // Links whose own setting overrides the property, as marked by the flag, are not notified, but
    // their measured sizes are dropped as well.
    DropControlSizes(links_);
    // A notice may lead to links being added or freed, so the loop runs over a copy.
    const auto links = links_;
    for (TdxBarItemLink* link : links)
        if (TdxBarItemControl* control = link->Control(); control && !(link->UserDefine() & flag)) (control->*change)();
}


// Walks the list itself, not a copy, so DropCachedImage must not add or remove links.
void TdxBarItem::DropControlImages(bool viewLevelSizes, TdxBarUserDefines flag) {
    for (TdxBarItemLink* link : links_)
        if (TdxBarItemControl* control = link->Control(); control && !(link->UserDefine() & flag))
            control->DropCachedImage(viewLevelSizes);
}

void TdxBarItem::CaptionChanged() {
    NotifyControls(&TdxBarItemControl::CaptionChanged, udCaption);
    Changed();
}

void TdxBarItem::EnabledChanged() {
    // Cached images have to go before the controls are told, or a repaint could still use the
    // picture of the former state.
    DropControlImages(false);
    NotifyControls(&TdxBarItemControl::EnabledChanged);
}

void TdxBarItem::GlyphChanged() {
    // Controls of links with their own glyph keep their cached image, as the item's glyph does not
    // show there.
    DropControlImages(true, udGlyph);
    NotifyControls(&TdxBarItemControl::GlyphChanged, udGlyph);
    Changed();
}

void TdxBarItem::HotGlyphChanged() {
    DropControlImages(false);
    NotifyControls(&TdxBarItemControl::HotGlyphChanged);
}

void TdxBarItem::LargeGlyphChanged() {
    DropControlImages(true);
    NotifyControls(&TdxBarItemControl::LargeGlyphChanged);
    Changed();
}

// Reacts only when the item uses an image of the kind that changed, which spares the others a
// needless repaint.
void TdxBarItem::ImagesChanged(TdxBarImageKind kind) {
    switch (kind) {
    case TdxBarImageKind::Small:
        if (GetImageIndex() >= 0) GlyphChanged();
        break;
    case TdxBarImageKind::Large:
        if (HasLargeImage()) LargeGlyphChanged();
        break;
    case TdxBarImageKind::Hot:
        if (HasHotImage()) HotGlyphChanged();
        break;
    }
}

void TdxBarItem::ShortCutChanged() {
    // Only the submenu windows are rebuilt; the other kinds get the general notice from Changed.
    RebuildWindows(SubMenuWindows);
    Changed();
}

// A link with its own width is skipped, since the item's width does not affect it.
void TdxBarItem::WidthChanged() { NotifyControls(&TdxBarItemControl::WidthChanged, udWidth); }

void TdxBarItem::RefreshControls() { NotifyControls(&TdxBarItemControl::RefreshParts); }

void TdxBarItem::InvalidateControls() {
    DropControlSizes(links_);
    TdxBarSeams& seams = BarSeams();
    for (TdxBarItemLink* link : links_) {
        TdxBarItemControl* control = link->Control();
        if (!control) continue;
        // The selected control of an active window is left alone, so the one in use is not
        // repainted under the user.
        if (control->IsSelected() && link->BarControl() && seams.IsControlActive(link->BarControl())) continue;
        control->Repaint();
    }
}

void TdxBarItem::RebuildWindows(TdxBarWindowKinds kinds) {
    DropControlSizes(links_);
    TdxBarSeams& seams = BarSeams();
    // One window may show several links of this item; remembering the windows already handled
    // rebuilds it once.
    std::vector<TCustomdxBarControl*> done;
    for (TdxBarItemLink* link : links_) {
        TCustomdxBarControl* window = link->BarControl();
        // The kind number selects a bit: kind 0 is tested against 1, kind 2 against 4.
        if (!link->Control() || !window || !(kinds & (1u << seams.ControlWindowKind(window)))) continue;
        if (link->Control()->IsSelected() && seams.IsControlActive(window)) continue;
        if (std::find(done.begin(), done.end(), window) != done.end()) continue;
        done.push_back(window);
        seams.RebuildControl(window);
    }
}

void TdxBarItem::StyleChanged(TdxBarStyleChangeKind kind) {
    if (IsDestroyingItem()) return;
    // A font changes the measures, so the controls are made again and their windows rebuilt.
    // Colours need only a notice and a repaint.
    if (kind == sckFont) {
        const auto links = links_;
        for (TdxBarItemLink* link : links) link->RecreateControl();
        RebuildWindows(AllWindowKinds);
    } else if (kind == sckColors) {
        NotifyControls(&TdxBarItemControl::StyleChanged);
        InvalidateControls();
    }
}

// ---- Shortcuts --------------------------------------------------------------------------

bool TdxBarItem::ProcessShortCut(platform::TShortCut shortCut) {
    // A disabled item also closes off the shortcuts of the links nested in it.
    if (!Enabled()) return false;
    // The item's own shortcut comes before those of its nested links. Items that do not execute on
    // a key, such as window items, go straight on to the nested links.
    if (ExecutesOnKey() && shortCut == shortCut_) {
        ClickByKey();
        return true;
    }
    TdxBarItemLinks* links = GetItemLinks();
    return links && links->ProcessShortCut(shortCut);
}

// ---- Nested layouts (sub-items keep their own) --------------------------------------------

void TdxBarItem::RestoreNestedLayout(platform::TCustomIniFile& file, const std::string& section) {
    (void)file;
    (void)section;
}

void TdxBarItem::ReadNestedLinks(platform::TCustomIniFile& file, const std::string& section, bool registry) {
    (void)file;
    (void)section;
    (void)registry;
}

void TdxBarItem::ReadNestedRecentUse(platform::TCustomIniFile& file, const std::string& section) {
    (void)file;
    (void)section;
}

void TdxBarItem::WriteNestedLinks(platform::TCustomIniFile& file, const std::string& section, bool registry) {
    (void)file;
    (void)section;
    (void)registry;
}

// ---- Streaming and components -------------------------------------------------------------

void TdxBarItem::Notification(TComponent* component, platform::TOperation operation) {
    Derive::Notification(component, operation);
    if (operation != platform::TOperation::opRemove) return;
    if (component && component == Action()) SetAction(nullptr);
    // The tip is already on its way out, so the pointer is simply cleared and no registration is
    // withdrawn from it.
    if (component && component == screenTip_) screenTip_ = nullptr;
}

void TdxBarItem::PaintCustomizingEntry(platform::TCanvas* canvas, const platform::TRect& rect, bool selected) {
    if (TdxBarCustomizationFormPainterClass painter = CustomizationPainterOf(BarManager()))
        painter->DrawButtonEntry(canvas, rect, selected, foundation::RemoveAccelChars(Caption(), false), this);
}

void TdxBarItem::FillCustomizingBackground(platform::TCanvas* canvas, const platform::TRect& rect) {
    canvas->Brush()->SetColor(platform::clWindow);
    canvas->FillRect(rect);
}

void TdxBarItem::SetName(const std::string& name) {
    Derive::SetName(name);
    // Clearing the name while designing sends no change notice; other name changes do.
    if (BarManager() && BarManager()->IsDesigning() && name.empty()) return;
    Changed();
}

TComponent* TdxBarItem::GetParentComponent() const { return BarManager(); }

void TdxBarItem::SetParentComponent(TComponent* parent) {
    if (IsLoading()) return;
    TdxBarManager* manager = parent ? parent->As<TdxBarManager>() : nullptr;
    if (manager == BarManager()) return;
    // The item leaves the old list while BarManager() still names the old manager, then gets the
    // new one and joins its list. BarManagerChanged comes last, when both sides are in order. A
    // null parent leaves the item without a manager.
    if (BarManager()) BarManager()->ItemList()->Remove(this);
    SetBarManager(manager);
    if (manager) manager->ItemList()->Add(this);
    BarManagerChanged();
}

}  // namespace bars
