// One item link: binding its item, the per-place overrides and the values
// they give, the computed group start, visibility, recent use, its control
// and its accelerator.
#include <algorithm>
#include <span>
#include <typeinfo>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/rtl/filer.h"
#include "platform/user/input.h"
#include "ui/bars/core/bar_keys.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/customize/bar_designer.h"
#include "ui/bars/items/bar_edit_items.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/design/design_helpers.h"
#include "ui/bars/menus/weak_link.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

using platform::TBitmap;

// Keeps one item's place in a bar or menu list: it binds the item, lays per-place overrides over
// the item's own values, and decides whether and through which control the place is shown. Most
// setters store a value, then have the control's measured sizes dropped and the window or list
// told. The numbering and recent order are shared with the owning list, which brings its numbers
// up to date on demand. A link may also stand outside a list. Emptied links and freed blocks are
// kept per thread for the next merge.
TdxBarItemLink::TdxBarItemLink(platform::TCollection* collection)
    : Derive(collection) {}

// The item is told while item_ still points to it; a second call finds null and does nothing.
inline void TdxBarItemLink::UnbindItem() {
    if (!item_) return;
    item_->LinkRemoved(this);
    item_ = nullptr;
}

namespace {

// More freed link blocks than the allocator keeps at hand for one size. A
// sanitized build gives every link a block of its own, so that a link used
// after it was freed is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kKeptLinkBlocks = 0;
#else
constexpr std::size_t kKeptLinkBlocks = 128;
#endif

// Freed link blocks, and links an unmerge retired, emptied, for the next
// merge to make again; a sanitized build keeps neither.
struct KeptLinks {
    // One slot more than the limit gives the arrays a valid length even when the limit is 0.
    void* blocks[kKeptLinkBlocks + 1];
    std::size_t count;
    TdxBarItemLink* retired[kKeptLinkBlocks + 1];
    std::size_t retiredCount;
    bool closed;
};

// Each thread has its own store, so it needs no lock, and a block freed on one thread is reused on
// that thread.
thread_local KeptLinks keptLinks{};

// Gives the kept links and blocks back when the thread ends; links freed
// later go straight back to the allocator.
struct KeptLinkRelease {
    // The value is never read. Writing it is what brings keptLinkRelease into being on a thread,
    // and so makes its destructor run when the thread ends.
    bool armed = false;
    ~KeptLinkRelease() {
        // Set first, so that the blocks of the retired links freed next go to the allocator and
        // not back into the store.
        keptLinks.closed = true;
        while (keptLinks.retiredCount > 0) platform::TObject::Free(keptLinks.retired[--keptLinks.retiredCount]);
        while (keptLinks.count > 0) ::operator delete(keptLinks.blocks[--keptLinks.count]);
    }
};

thread_local KeptLinkRelease keptLinkRelease;

}  // namespace

// A retired link comes back already emptied and in no list, just as a new one would, so callers
// need not tell them apart.
TdxBarItemLink* TdxBarItemLink::Make() {
    if (keptLinks.retiredCount > 0) return keptLinks.retired[--keptLinks.retiredCount];
    return new TdxBarItemLink(nullptr);
}

// Takes links from the end of the store and may give fewer than asked. With 5 retired and 3
// wanted, the count drops to 2 and slots 2 to 4 are copied out.
std::size_t TdxBarItemLink::TakeRetired(TdxBarItemLink** links, std::size_t count) {
    const std::size_t taken = std::min(count, keptLinks.retiredCount);
    keptLinks.retiredCount -= taken;
    std::copy_n(keptLinks.retired + keptLinks.retiredCount, taken, links);
    return taken;
}

void TdxBarItemLink::Retire(TdxBarItemLink* link) {
    platform::TCollectionItem* const one[] = {link};
    Retire(one);
}

// Brings a link back to its starting values, because Make hands it out again without running the
// constructor. A field added to the class has to be reset here too, or the next merge would see
// the value of the last one.
[[gnu::always_inline]] inline void TdxBarItemLink::Empty(bool weaklyHeld) {
    UnbindItem();
    if (userGlyph_) {
        // Cleared before the bitmap goes, so that no change notice can reach the link while it is
        // being emptied.
        userGlyph_->OnChange = nullptr;
        userGlyph_.reset();
    }
    if (weaklyHeld) foundation::DropLinksToObject(this);
    // A text that outgrew its own room gives the room back.
    const auto release = [](std::string& text) {
        // An empty string's capacity is the room inside the string object itself; a larger one
        // means a heap block, which the swap frees.
        if (text.capacity() > std::string().capacity())
            std::string().swap(text);
        else
            text.clear();
    };
    beginGroup_ = false;
    buttonGroup_ = bgpNone;
    distributed_ = true;
    mostRecentlyUsed_ = true;
    position_ = ipBeginsNewRow;
    release(userCaption_);
    userDefine_ = 0;
    userPaintStyle_ = psStandard;
    userWidth_ = 0;
    viewLevels_ = AllItemViewLevels;
    visible_ = true;
    itemRect_ = {0, 0, 0, 0};
    pendingItemName_.reset();
    loadedUseCount_ = 0;
    loadedRecentIndex_ = -1;
    loadedVisible_ = true;
    useCount_ = 0;
    detachedRecentIndex_ = -1;
    originalLink_ = nullptr;
    mergedWith_ = nullptr;
    release(precedingItemName_);
    data_ = nullptr;
    showableIndex_ = -1;
    shownIndex_ = -1;
    recentKey_ = 0;
    inRecent_ = false;
}

// Takes over each link and either keeps it emptied or frees it; the caller must not use the links
// afterwards, except by getting them again from the store.
void TdxBarItemLink::Retire(std::span<platform::TCollectionItem* const> links) {
    // Weak links to them are looked for only while some are held at all:
    // retiring touches no weak link, so one look serves the whole run.
    const bool weaklyHeld = foundation::ObjectLinkCount() > 0;
    // Emptying a link frees nothing and retires none: the room is counted
    // once for the run.
    std::size_t retired = keptLinks.retiredCount;
    // Once the thread is ending, the room equals the present count, so every link of the run is
    // freed.
    const std::size_t room = keptLinks.closed ? retired : kKeptLinkBlocks;
    for (platform::TCollectionItem* item : links) {
        auto* link = static_cast<TdxBarItemLink*>(item);
        // Kept are plain links that stand in no list and have no control. A derived link is freed,
        // since Make must hand out exactly this class and Empty knows no further fields.
        if (retired >= room || link->Collection() || link->control_ || typeid(*link) != typeid(TdxBarItemLink)) {
            // The count is written back before the link is freed and read again after it, because
            // the destructor can run event handlers that may themselves take or retire links.
            keptLinks.retiredCount = retired;
            platform::TObject::Free(link);
            retired = keptLinks.retiredCount;
            continue;
        }
        link->Empty(weaklyHeld);
        keptLinks.retired[retired++] = link;
    }
    keptLinks.retiredCount = retired;
    if (retired > 0) keptLinkRelease.armed = true;
}

// The size test leaves larger derived links to the global allocator; operator delete makes the
// same test, so each kept block fits a plain link.
void* TdxBarItemLink::operator new(std::size_t size) {
    if (size == sizeof(TdxBarItemLink) && keptLinks.count > 0) return keptLinks.blocks[--keptLinks.count];
    return ::operator new(size);
}

void TdxBarItemLink::operator delete(void* block, std::size_t size) noexcept {
    // With 128 blocks already kept, the next one goes back to the allocator; with a limit of 0
    // none is kept.
    if (size == sizeof(TdxBarItemLink) && !keptLinks.closed && keptLinks.count < kKeptLinkBlocks) {
        keptLinkRelease.armed = true;
        keptLinks.blocks[keptLinks.count++] = block;
        return;
    }
    ::operator delete(block);
}

// Made on first request, so a link that never needs its own picture has none. The handler holds a
// plain pointer to this link, which is why Empty and the destructor clear OnChange first.
TBitmap* TdxBarItemLink::UserGlyph() const {
    if (!userGlyph_) {
        userGlyph_ = std::make_unique<TBitmap>();
        auto* self = const_cast<TdxBarItemLink*>(this);
        userGlyph_->OnChange = [self](platform::TObject*) { self->UserGlyphChanged(); };
    }
    return userGlyph_.get();
}

// The order matters: the manager's handler and the window hear of the deletion while the link
// still has its control, item and list, and these are then let go in that order.
TdxBarItemLink::~TdxBarItemLink() {
    TdxBarItemLinks* links = Links();
    TdxBarManager* manager = links ? links->BarManager() : nullptr;
    if (manager && !manager->IsDestroying() && manager->OnItemLinkDelete) manager->OnItemLinkDelete(manager, this);
    if (links && links->barControl_ && !BarSeams().IsControlDestroying(links->barControl_))
        BarSeams().ForgetLink(links->barControl_, this);
    FreeControl();
    // The design controller must not go on naming a link that is about to disappear as its
    // selection.
    if (manager)
        if (TdxBarDesignController* controller = BarDesignController();
            controller && controller->SelectedLinkOf(manager) == this)
            controller->SetLastSelectedLink(nullptr, nullptr);
    UnbindItem();
    if (userGlyph_) userGlyph_->OnChange = nullptr;
    // Leave the list while this is still a link: the list forgets it in
    // its recent order and sequences.
    if (Collection()) SetCollection(nullptr);
    foundation::DropLinksToObject(this);
}

// The cast relies on links being placed in no other kind of collection; a link outside a list
// gives null.
TdxBarItemLinks* TdxBarItemLink::Links() const { return static_cast<TdxBarItemLinks*>(Collection()); }

TdxBarItemLinks* TdxBarItemLink::Owner() const { return Links(); }

TdxBarManager* TdxBarItemLink::BarManager() const { return Links() ? Links()->BarManager() : nullptr; }

TCustomdxBarControl* TdxBarItemLink::BarControl() const { return Links() ? Links()->BarControl() : nullptr; }

// ---- The item ---------------------------------------------------------------------

bool TdxBarItemLink::IsLoadingAsInherited() const {
    platform::TComponent* owner = Links() ? Links()->OwnerComponent() : nullptr;
    return owner && owner->HasState(platform::csLoading) && owner->HasState(platform::csAncestor) &&
           !owner->HasState(platform::csReading);
}

TdxBarItem* TdxBarItemLink::Item() const {
    // In this phase of loading the noted name is looked up afresh at each call, and item_ is
    // passed over even if it is set.
    if (pendingItemName_ && IsLoadingAsInherited()) return FindItemByName(BarManager(), *pendingItemName_);
    return item_;
}

// Binding null to a bound link frees the link, so callers must not touch it after such a call. For
// a link that is already unbound, null is no change and returns at once.
void TdxBarItemLink::SetItem(TdxBarItem* value) {
    if (value == item_) return;
    TdxBarItemLinks* links = Links();
    // Outside a list there is nobody to refuse the item, nothing to rebuild and no recent order to
    // join.
    if (!links) {
        FreeControl();
        UnbindItem();
        if (!value) {
            platform::TObject::Free(this);
            return;
        }
        item_ = value;
        value->LinkAdded(this);
        return;
    }
    // The list is held in a local variable, since the link may be freed below and EndUpdate must
    // still be reached.
    links->BeginUpdate();
    try {
        FreeControl();
        UnbindItem();
        if (!value) {
            platform::TObject::Free(this);
        } else {
            std::string refusal;
            // The former item has already been let go here, so a refused link is left with nothing
            // and is freed before the exception leaves.
            if (!links->AcceptsItem(value, refusal)) {
                platform::TObject::Free(this);
                throw foundation::EdxException(refusal);
            }
            item_ = value;
            value->LinkAdded(this);
            links->RebuildLists();
            platform::TComponent* owner = links->OwnerComponent();
            // While the owner is loading, the use count and the recent order are left as they
            // stand.
            if (!owner || !owner->HasState(platform::csLoading)) ApplyMostRecentlyUsed();
            // A count of 1 means that the update opened above is the only one; inside a larger
            // update no change is announced from here.
            if (links->UpdateCount() == 1 && links->BarManager()) links->BarManager()->DoItemLinkChange(this);
        }
    } catch (...) {
        links->EndUpdate();
        throw;
    }
    links->EndUpdate();
}

void TdxBarItemLink::DefineProperties(platform::TFiler* filer) {
    Derive::DefineProperties(filer);
    auto* ancestor = dynamic_cast<TdxBarItemLink*>(filer->Ancestor());
    // Without an ancestor the name is stored for every bound link. With one it is stored if just
    // one side has an item or the names differ: "Open" against an inherited "Save" is written,
    // "Save" against "Save" is not.
    bool store = item_ != nullptr;
    if (ancestor) {
        TdxBarItem* other = ancestor->Item();
        store = (item_ == nullptr) != (other == nullptr) || (item_ && other && item_->Name() != other->Name());
    }
    // Reading only notes the name and binds nothing; writing an unbound link gives an empty
    // string.
    filer->DefineProperty(
        "ItemName", [this](platform::TReader& reader) { pendingItemName_ = reader.ReadString(); },
        [this](platform::TWriter& writer) { writer.WriteString(item_ ? item_->Name() : std::string()); }, store);
}

// ---- Published values ---------------------------------------------------------------

void TdxBarItemLink::ReportChange(bool layout) {
    // Dropped before the rebuild, or the new layout would work with the old widths.
    if (control_) control_->DropMeasuredSizes();
    if (layout && BarControl()) BarSeams().RebuildControl(BarControl());
    Changed(false);
}

// The call goes through a pointer to a virtual member, so the override of the control's own kind
// runs, and it finds the measured sizes already dropped.
void TdxBarItemLink::NotifyControl(void (TdxBarItemControl::*change)()) {
    if (!control_) return;
    control_->DropMeasuredSizes();
    (control_->*change)();
}

void TdxBarItemLink::SetBeginGroup(bool value) {
    if (beginGroup_ == value) return;
    beginGroup_ = value;
    NotifyControl(&TdxBarItemControl::BeginGroupChanged);
    // No layout is asked for here, because the control's own notice has the window rebuilt by
    // default.
    ReportChange(false);
}

void TdxBarItemLink::SetButtonGroup(TdxBarButtonGroupPosition value) {
    if (buttonGroup_ == value) return;
    buttonGroup_ = value;
    ReportChange(true);
}

void TdxBarItemLink::SetPosition(TdxBarItemPosition value) {
    if (position_ == value) return;
    position_ = value;
    ReportChange(true);
}

void TdxBarItemLink::SetViewLevels(TdxBarItemViewLevels value) {
    if (viewLevels_ == value) return;
    viewLevels_ = value;
    ReportChange(true);
}

void TdxBarItemLink::SetDistributed(bool value) {
    if (distributed_ == value) return;
    distributed_ = value;
    // Remembers that the value came through the property and not from the layout;
    // SetDistributedByLayout takes the mark away again.
    if (Links()) Links()->distributedSet_.insert(this);
    ReportChange(true);
}

// There is no early return for an equal value, as the mark has to go in that case too. No rebuild
// is started either, since the call comes out of the layout itself.
void TdxBarItemLink::SetDistributedByLayout(bool value) {
    distributed_ = value;
    if (TdxBarItemLinks* links = Links()) {
        links->distributedSet_.erase(this);
        if (!links->internal_ && links->BarManager()) links->BarManager()->DesignerModified();
    }
}

void TdxBarItemLink::SetUserCaption(const std::string& value) {
    if (userCaption_ == value) return;
    // Stored before the override bit is set, so that the control already finds the new text when
    // SetUserDefine notifies it.
    userCaption_ = value;
    SetUserDefine(userDefine_ | udCaption);
}

void TdxBarItemLink::SetUserGlyph(TBitmap* value) {
    // Assigning the picture to itself is skipped. Null goes on and still sets the override bit, so
    // the place no longer shows the item's glyph.
    if (value && value == userGlyph_.get()) return;
    UserGlyph()->Assign(value);
    SetUserDefine(userDefine_ | udGlyph);
}

void TdxBarItemLink::SetUserPaintStyle(TdxBarPaintStyle value) {
    if (value == EffectivePaintStyle()) return;
    userPaintStyle_ = value;
    SetUserDefine(userDefine_ | udPaintStyle);
}

void TdxBarItemLink::SetUserWidth(int value) {
    // Compared with the width in force, not with the stored one: for an edit 100 wide, setting 100
    // creates no override, while 120 stores the value and sets the bit.
    if (value == EffectiveWidth()) return;
    userWidth_ = value;
    SetUserDefine(userDefine_ | udWidth);
}

void TdxBarItemLink::SetUserDefine(TdxBarUserDefines value) {
    struct Flag {
        TdxBarUserDefine bit;
        void (TdxBarItemControl::*changed)();
    };
    static constexpr Flag flags[] = {{udCaption, &TdxBarItemControl::CaptionChanged},
                                     {udGlyph, &TdxBarItemControl::GlyphChanged},
                                     {udPaintStyle, &TdxBarItemControl::PaintStyleChanged},
                                     {udWidth, &TdxBarItemControl::WidthChanged}};
    // Only bits that differ cause work. Going from caption and glyph to caption and width empties
    // the picture, sets the width bit and sends two notices.
    for (const Flag& flag : flags) {
        const bool was = userDefine_ & flag.bit, now = value & flag.bit;
        if (was == now) continue;
        if (was) {
            switch (flag.bit) {
                case udCaption: userCaption_.clear(); break;
                case udGlyph:
                    if (userGlyph_) {
                        // The handler is taken off while the picture is emptied: udGlyph is still
                        // set at this point, so the control would be told once too early and again
                        // below.
                        auto saved = std::move(userGlyph_->OnChange);
                        userGlyph_->OnChange = nullptr;
                        userGlyph_->Assign(nullptr);
                        userGlyph_->OnChange = std::move(saved);
                    }
                    break;
                case udPaintStyle: userPaintStyle_ = psStandard; break;
                default: userWidth_ = 0; break;
            }
            userDefine_ &= static_cast<TdxBarUserDefines>(~flag.bit);
        } else {
            userDefine_ |= flag.bit;
        }
        // The bit is already updated here, so a control that reads the effective values gets the
        // new ones.
        NotifyControl(flag.changed);
    }
    ReportChange(false);
}

void TdxBarItemLink::UserGlyphChanged() {
    // Edits of the own picture concern the control only while that picture overrides the item's
    // glyph.
    if (userDefine_ & udGlyph) NotifyControl(&TdxBarItemControl::GlyphChanged);
}

void TdxBarItemLink::SetMostRecentlyUsed(bool value) {
    if (mostRecentlyUsed_ == value) return;
    mostRecentlyUsed_ = value;
    ApplyMostRecentlyUsed();
    if (BarControl()) BarSeams().RebuildControl(BarControl());
    ReportChange(false);
}

void TdxBarItemLink::SetVisible(bool value) {
    TdxBarItemLinks* links = Links();
    TdxBarManager* manager = BarManager();
    // During loading or while the list is being assigned the value is only noted; visible_ and the
    // controls stay untouched.
    if ((manager && manager->IsLoading()) || (links && links->assigning_)) {
        loadedVisible_ = value;
        return;
    }
    if (visible_ == value) return;
    visible_ = value;
    // At design time the flag changes without the lists or the control following it.
    if (!manager || !manager->IsDesigning()) VisibilityChanged();
    ReportChange(false);
}

// ---- Per-place values -------------------------------------------------------------------

std::string TdxBarItemLink::EffectiveCaption() const {
    TdxBarItem* item = Item();
    // A link without an item answers with its own text even if the override bit is clear.
    return (userDefine_ & udCaption) || !item ? userCaption_ : item->Caption();
}

TBitmap* TdxBarItemLink::EffectiveGlyph() const {
    TdxBarItem* item = Item();
    // UserGlyph makes the bitmap if needed, so this branch never gives null.
    return (userDefine_ & udGlyph) || !item ? UserGlyph() : item->Glyph();
}

TdxBarPaintStyle TdxBarItemLink::EffectivePaintStyle() const {
    TdxBarItem* item = Item();
    return (userDefine_ & udPaintStyle) || !item ? userPaintStyle_ : item->PaintStyle();
}

int TdxBarItemLink::EffectiveWidth() const {
    if (userDefine_ & udWidth) return userWidth_;
    // Of the items, only edits have a width to offer; for other kinds 0 stands for no width of
    // their own.
    if (auto* edit = dynamic_cast<TdxCustomBarEdit*>(Item())) return edit->Width();
    return 0;
}

// ---- Group start ----------------------------------------------------------------------------

bool TdxBarItemLink::BeginGroup() {
    TdxBarItemLinks* links = Links();
    if (!links) return beginGroup_;
    // With every link shown no link lies between two shown ones to hand a
    // start on: an unmarked link begins no group.
    if (!beginGroup_ && links->ShownCount() == links->Count()) return false;
    const int shown = ShownIndex();
    // The first shown link never begins a group, marked or not. A marked link that is not shown
    // answers true, which lets the next shown link take over its start.
    if (beginGroup_ && shown != 0) {
        if (shown < 0) return true;
        // A separator before the link already divides the groups, so the mark adds nothing there.
        TdxBarItem* previous = links->ShownLink(shown - 1)->Item();
        return !previous || !previous->IsSeparatorItem();
    }
    return shown > 0 && InheritsGroupStart(shown);
}

bool TdxBarItemLink::InheritsGroupStart(int shownIndex) {
    TdxBarItemLinks* links = Links();
    TCustomdxBarControl* window = links->BarControl();
    if (window && control_ && BarSeams().AlignsItemControl(window, control_)) return false;
    // With every link shown no link lies between two shown ones.
    if (links->ShownCount() == links->Count()) return false;
    // Looks at the links between the previous shown one and this one. With A shown, B hidden but
    // marked, and C shown, C begins a group in place of B. The links passed over are not shown and
    // answer from their own mark, so the calls do not nest further.
    const int from = links->ShownLink(shownIndex - 1)->Index() + 1;
    const int to = Index();
    for (int i = from; i < to; ++i)
        if (links->LinkAt(i)->BeginGroup()) return true;
    return false;
}

// Passes the group start on to the next showable link when this one gives up its place. If this
// one was first, the next becomes first and loses its start instead.
void TdxBarItemLink::HandOverBeginGroup() {
    TdxBarItemLinks* links = Links();
    if (!item_ || !links) return;
    const int showable = ShowableIndex();
    if (showable < 0 || showable + 1 >= links->ShowableCount()) return;
    TdxBarItemLink* next = links->ShowableLink(showable + 1);
    if (showable == 0) {
        if (next->BeginGroup()) next->SetBeginGroup(false);
    } else if (BeginGroup() && !next->BeginGroup()) {
        next->SetBeginGroup(true);
    }
}

// ---- Place in the list -------------------------------------------------------------------------

int TdxBarItemLink::ShowableIndex() const {
    TdxBarItemLinks* links = Links();
    if (!links) return -1;
    links->EnsureLists();
    // Positions below numberedShowable_ are up to date; one at or beyond it may be old, so the
    // list is numbered again before the answer.
    if (showableIndex_ >= 0 && static_cast<std::size_t>(showableIndex_) >= links->numberedShowable_)
        links->EnsureNumbered();
    return showableIndex_;
}

int TdxBarItemLink::ShownIndex() const {
    TdxBarItemLinks* links = Links();
    if (!links) return -1;
    links->EnsureLists();
    if (shownIndex_ >= 0 && static_cast<std::size_t>(shownIndex_) >= links->numberedShown_) links->EnsureNumbered();
    return shownIndex_;
}

int TdxBarItemLink::RecentIndex() const {
    TdxBarItemLinks* links = Links();
    if (!links) return detachedRecentIndex_;
    return inRecent_ ? static_cast<int>(links->RecentSlot(this)) : -1;
}

void TdxBarItemLink::SetRecentIndex(int index) {
    TdxBarItemLinks* links = Links();
    if (!links) {
        detachedRecentIndex_ = index;
        return;
    }
    // Out-of-range places move to the nearest end: with 5 links, 9 becomes 4 and -1 becomes 0.
    index = std::clamp(index, 0, links->RecentCount() - 1);
    if (links->RecentLink(index) == this) return;
    links->MoveInRecent(this, index);
    links->RecentOrderChanged();
}

bool TdxBarItemLink::CanBeShown() const {
    TdxBarItem* item = Item();
    return item && item->CanBeShownNow() && visible_;
}

TdxBarItemLink* TdxBarItemLink::OriginalLink() { return originalLink_ ? originalLink_ : this; }

TdxBarItemLink* TdxBarItemLink::NextSelectable() {
    TdxBarItemLinks* links = Links();
    const int shown = ShownIndex();
    if (!links || shown < 0) return nullptr;
    // Wraps round at the end: the last of three shown links, at 2, leads to 0. A link that is
    // alone would find itself and gives null instead.
    TdxBarItemLink* next = links->ShownLink((shown + 1) % links->ShownCount());
    return next == this ? nullptr : next;
}

// ---- Design-time selection --------------------------------------------------------------------------

bool TdxBarItemLink::CanDeleteSelection(bool deleteItems) {
    TdxBarItem* item = Item();
    return !deleteItems || !item || item->CanDeleteSelection(true);
}

void TdxBarItemLink::FreeAsSelection(IdxBarSelectableItem*& reference, bool deleteItems) {
    if (!CanDeleteSelection(deleteItems)) return;
    // Cleared before anything is freed, so the caller's reference does not outlive the link.
    reference = nullptr;
    if (TdxBarItem* item = Item(); deleteItems && item) {
        // The item frees its links, this one among them.
        IdxBarSelectableItem* itemReference = item;
        item->FreeAsSelection(itemReference, true);
        return;
    }
    delete this;
}

void TdxBarItemLink::AddMasterObjects(TdxObjectList& list) { list.AddUnique(Item()); }

platform::TPersistent* TdxBarItemLink::GetSelectableParent() { return Links() ? Links()->OwnerComponent() : nullptr; }

int TdxBarItemLink::GetSelectionState() {
    TdxBarManager* manager = BarManager();
    return manager && manager->SelectedLinkOfThisManager() == this ? 1 : 0;
}

unsigned TdxBarItemLink::GetSupportedOperations() {
    TdxBarItem* item = Item();
    return item ? item->GetSupportedOperations() : CommandBit(ccDelete);
}

unsigned CustomizingOperationsOf(TdxBarItemLink* link) {
    unsigned operations = link->GetSupportedOperations();
    TdxBarManager* manager = link->BarManager();
    IdxBarDesigner* designer = manager && manager->IsDesigning() ? BarDesigner(manager) : nullptr;
    if (!designer) return operations;
    TdxComponentVector selection;
    designer->FillSelection(selection);
    // Keeps only the operations that the link and every selectable component of the selection
    // support.
    for (platform::TComponent* component : selection)
        if (auto* selectable = dynamic_cast<IdxBarSelectableItem*>(component))
            operations &= selectable->GetSupportedOperations();
    return operations;
}

void TdxBarItemLink::SelectionChanged() {
    if (control_) control_->Repaint();
}

void TdxBarItemLink::ApplySelectionOperation(int operation) {
    TdxBarManager* manager = BarManager();
    if (!manager) return;
    // Selecting in the designer may free this link, so it is watched weakly and no member is used
    // once it is gone.
    const TdxWeakLink alive(this);
    if (TdxBarItem* item = Item()) manager->DesignerSelect(item, operation);
    if (!alive.Alive() || operation == 2) return;
    if (TdxBarDesignController* controller = BarDesignController()) controller->SetLastSelectedLink(this, manager);
}

// ---- Recent use -------------------------------------------------------------------------------------

void TdxBarItemLink::MoveToRecentFront(bool countUse) {
    TdxBarItemLinks* links = Links();
    if (!links || !links->RecentFilterActive()) return;
    // Counted before the next test, so a link that is already in front still gains a use.
    if (countUse) ++useCount_;
    if (links->RecentLink(0) == this) return;
    links->MoveInRecent(this, 0);
    links->RecentOrderChanged();
}

void TdxBarItemLink::MoveToRecentEnd() {
    TdxBarItemLinks* links = Links();
    if (!links) return;
    // Read before the move, because the new order may drop the link from the shown ones.
    const bool wasShown = links->BarControl() && ShownIndex() >= 0;
    if (links->RecentLink(links->RecentCount() - 1) != this) {
        links->MoveInRecent(this, links->RecentCount() - 1);
        links->RecentOrderChanged();
    }
    if (wasShown) BarSeams().DeferRebuild(links->BarControl());
}

void TdxBarItemLink::MarkUsed(bool countUse) {
    // The chain climbs from a link to the active link of the item that owns
    // its list; a menu that (through a bad layout) holds itself would come
    // back to a link already marked. Most links have no chain to climb: the
    // marks are kept only once it starts.
    std::vector<TdxBarItemLink*> marked;
    for (TdxBarItemLink* link = this;;) {
        TdxBarItemLinks* links = link->Links();
        // The climb ends at the first link that is in no list or cannot be shown.
        if (!links || !link->CanBeShown()) return;
        const bool wasShown = links->BarControl() && link->ShownIndex() >= 0;
        link->MoveToRecentFront(countUse);
        // A link that was not shown before may appear now, so its window is rebuilt later; one
        // already shown needs no rebuild.
        if (!wasShown && links->BarControl()) BarSeams().DeferRebuild(links->BarControl());
        TdxBarItem* parent = links->ParentItem();
        TdxBarItemLink* active = parent ? parent->ActiveLink() : nullptr;
        TdxBarItemLink* next = active ? active->OriginalLink() : nullptr;
        if (!next) return;
        marked.push_back(link);
        // If A leads to B and B back to A, then A and B are marked when A turns up again, and the
        // climb stops.
        if (std::find(marked.begin(), marked.end(), next) != marked.end()) return;
        link = next;
    }
}

void TdxBarItemLink::ApplyMostRecentlyUsed() {
    if (mostRecentlyUsed_) {
        TdxBarManager* manager = BarManager();
        // Starts from the manager's own use count and moves to the front without counting a
        // further use.
        useCount_ = manager ? manager->RecentUseCount() : 0;
        MarkUsed(false);
    } else {
        useCount_ = 0;
        MoveToRecentEnd();
    }
}

void TdxBarItemLink::CopyRecentState(TdxBarItemLink* other) {
    useCount_ = other->useCount_;
    // The place is fitted to this list, which may hold fewer links than the other's.
    SetRecentIndex(other->RecentIndex());
}

void TdxBarItemLink::SetLoadedState(int useCount, int recentIndex, bool visible) {
    // Only noted: the live use count, place and visibility do not change here.
    loadedUseCount_ = useCount;
    loadedRecentIndex_ = recentIndex;
    loadedVisible_ = visible;
}

// ---- Visibility and controls ---------------------------------------------------------------------------

void TdxBarItemLink::VisibilityChanged() {
    TdxBarItemLinks* links = Links();
    if (!links) return;
    // When the list cannot file this single change, all its lists are rebuilt; either way they are
    // current before the steps below ask for positions.
    if (!links->FileVisibilityChange(this)) links->RebuildLists();
    if (CanBeShown()) {
        MarkUsed(false);
        if (links->BarControl()) {
            CreateControl();
            if (control_) control_->ItemLayoutChanged();
        }
    } else {
        MoveToRecentEnd();
        if (control_) {
            // Told before the control is freed, since the notice reaches the window through the
            // control.
            control_->ItemLayoutChanged();
            FreeControl();
        }
    }
}

void TdxBarItemLink::CreateControl() {
    TCustomdxBarControl* window = BarControl();
    TdxBarItem* item = Item();
    // A link has at most one control, and none is made for a window that is being destroyed.
    if (control_ || !item || !window || BarSeams().IsControlDestroying(window)) return;
    // The item picks the class, which may differ for windows that turn their text; without a class
    // the link stays without a control.
    const auto controlClass =
        platform::ClassRef<TdxBarItemControl>::FromInfo(item->ControlClassFor(BarSeams().RotatesText(window)));
    if (!controlClass) return;
    control_ = controlClass.Create(this);
}

void TdxBarItemLink::FreeControl() {
    TdxBarItemControl* control = control_;
    // Cleared before the deletion, so that code run by the control's destructor finds no control
    // here and cannot free it twice.
    control_ = nullptr;
    delete control;
}

void TdxBarItemLink::RecreateControl() {
    TdxBarManager* manager = BarManager();
    // While the manager is locked the present control stays in place.
    if (manager && manager->IsUpdateLocked()) return;
    FreeControl();
    CreateControl();
}

void TdxBarItemLink::SetItemRect(const platform::RECT& rect) {
    itemRect_ = rect;
    if (control_) control_->RefreshParts();
}

platform::POINT TdxBarItemLink::ScreenToItem(platform::POINT point) const {
    TCustomdxBarControl* window = BarControl();
    platform::POINT client = window ? BarSeams().ControlScreenToClient(window, point) : point;
    // A client point of (50, 12) in an item rectangle starting at (40, 10) gives (10, 2). Without
    // a window the screen point is used as it is.
    return {client.X - itemRect_.Left, client.Y - itemRect_.Top};
}

// ---- Accelerators and ownership ---------------------------------------------------------------------

namespace {

// The first character of UTF-8 text, 0 when the text is empty or does not
// start with a well-formed character of the basic plane.
char16_t FirstCharacter(const std::string& text) {
    if (text.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return b0;
    // The bytes C3 A9 give (3 << 6) | 0x29, which is 0xE9.
    if ((b0 & 0xE0) == 0xC0 && text.size() >= 2) return static_cast<char16_t>(((b0 & 0x1F) << 6) | (text[1] & 0x3F));
    if ((b0 & 0xF0) == 0xE0 && text.size() >= 3)
        return static_cast<char16_t>(((b0 & 0x0F) << 12) | ((text[1] & 0x3F) << 6) | (text[2] & 0x3F));
    return 0;
}

}  // namespace

bool TdxBarItemLink::MatchesAccelerator(std::uint16_t key, platform::TShiftState shift) {
    if (shift & platform::ssCtrl) return false;
    const char16_t accelerator = FirstCharacter(AcceleratorChar(EffectiveCaption()));
    if (!accelerator) return false;
    // The key codes of the digit row equal the digit characters, so they are compared directly,
    // and no shift key may be held.
    if (accelerator >= u'0' && accelerator <= u'9') return key == accelerator && shift == 0;
    // A character no key of the layout gives matches no key.
    const short scan = platform::VkKeyScan(accelerator);
    // The low byte is the key and the high byte the shift state it needs. Masking the latter off
    // makes "S" and "s" match the same key.
    return scan != -1 && key == (scan & 0xFF);
}

// Follows the item into its own list and on through the links there, to learn whether a list would
// end up containing its owner.
bool TdxBarItemLink::ReachesOwner(IdxBarLinksOwner* owner) {
    TdxBarItem* item = Item();
    if (!item) return false;
    if (owner && item == owner->OwnerInstance()) return true;
    TdxBarItemLinks* links = item->GetItemLinks();
    return links && links->ReachesOwner(owner);
}

void TdxBarItemLink::Assign(platform::TPersistent* source) {
    // Every merged link is assigned: the class check is the cheap one.
    auto* other = source && source->InheritsFrom(TdxBarItemLink::StaticClass()) ? static_cast<TdxBarItemLink*>(source)
                                                                                 : nullptr;
    if (!other) {
        Derive::Assign(source);
        return;
    }
    TdxBarItem* sourceItem = other->Item();
    // Taking the source's emptiness would unbind this link, and unbinding
    // frees it: a bound link refuses an empty source.
    if (!sourceItem && item_)
        throw foundation::EdxException("An item link cannot take the place of an empty one");
    data_ = other->data_;
    // Written to the fields and not through the setters, which would each set an override bit; the
    // source's bits are taken over as a whole further down.
    userCaption_ = other->userCaption_;
    // A bitmap is made only if one side has one; a source without a picture empties the one held
    // here.
    if (other->userGlyph_ || userGlyph_) UserGlyph()->Assign(other->userGlyph_.get());
    userPaintStyle_ = other->userPaintStyle_;
    userWidth_ = other->userWidth_;
    if (sourceItem) {
        TdxBarItem* target = sourceItem;
        TdxBarManager* manager = BarManager();
        platform::TComponent* owner = Links() ? Links()->OwnerComponent() : nullptr;
        const bool updating = (manager && manager->HasState(platform::csUpdating)) ||
                              (owner && owner->HasState(platform::csUpdating));
        // While the manager or the owner is updating, an item of the same name in this link's
        // manager is preferred to the source's item.
        if (updating)
            if (TdxBarItem* named = FindItemByName(manager, sourceItem->Name())) target = named;
        // The list may refuse the item, which frees this link and throws, so nothing after this
        // call runs in that case.
        SetItem(target);
    }
    userDefine_ = other->userDefine_;
    // Takes the computed start, so one that the source inherited from a hidden neighbour becomes a
    // mark of this link's own.
    SetBeginGroup(other->BeginGroup());
    buttonGroup_ = other->buttonGroup_;
    distributed_ = other->distributed_;
    position_ = other->position_;
    viewLevels_ = other->viewLevels_;
    // If the list is being assigned, this only notes the value for later, as SetVisible does while
    // loading.
    SetVisible(other->visible_);
    mergedWith_ = TdxBarItemLinks::MergingBar();
}

}  // namespace bars
