// The list of item links: adding and moving links, the sequences and the
// recent order, the shortened menu's cutoff, navigation, accelerators,
// shortcuts, options and the change notification.
#include "ui/bars/items/item_links.h"

#include <algorithm>
#include <utility>

#include "platform/base/intmath.h"
#include "platform/forms/actions.h"
#include "platform/rtl/textcase.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/bar_static_items.h"
#include "ui/bars/controls/item_control.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

// ---- Options ------------------------------------------------------------------------

void TdxBarItemOptions::Assign(platform::TPersistent* source) {
    auto* other = dynamic_cast<TdxBarItemOptions*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    assigned_ = other->assigned_;
    std::copy(std::begin(other->values_), std::end(other->values_), std::begin(values_));
}

int TdxBarItemOptions::Value(TdxBarItemOptionValue option) const {
    return IsAssigned(option) ? values_[option] : links_->GetOptionDefault(option);
}

void TdxBarItemOptions::SetValue(TdxBarItemOptionValue option, int value) {
    values_[option] = value;
    assigned_ |= 1u << option;
}

// ---- The list -----------------------------------------------------------------------

TdxBarItemLinks::TdxBarItemLinks(TdxBarManager* manager, IdxBarLinksOwner* owner)
    : Derive(platform::ClassOf<TdxBarItemLink>()),
      manager_(manager),
      owner_(owner),
      itemOptions_(std::make_unique<TdxBarItemOptions>(this)) {}

TdxBarItemLinks::~TdxBarItemLinks() {
    destroying_ = true;
    BeginUpdate();
    while (Count() > 0) platform::TObject::Free(LinkAt(Count() - 1));
    FreeBarControl();
    foundation::DropLinksToObject(this);
}

platform::TPersistent* TdxBarItemLinks::GetOwner() { return OwnerComponent(); }

platform::TComponent* TdxBarItemLinks::OwnerComponent() const { return owner_ ? owner_->OwnerInstance() : nullptr; }

TdxBarItemLink* TdxBarItemLinks::AddLink() { return static_cast<TdxBarItemLink*>(Add()); }

TdxBarItemLink* TdxBarItemLinks::InsertLink(int index) {
    BeginUpdate();
    TdxBarItemLink* link = nullptr;
    try {
        link = AddLink();
        link->SetIndex(index);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return link;
}

TdxBarItemLink* TdxBarItemLinks::AddItem(TdxBarItem* item) {
    BeginUpdate();
    TdxBarItemLink* link = nullptr;
    try {
        link = AddLink();
        link->SetItem(item);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return link;
}

TdxBarItemLink* TdxBarItemLinks::AddNewItem(const platform::TClassInfo& itemClass, TdxBarManager* manager) {
    platform::TComponent* owner = manager ? manager->Owner() : nullptr;
    auto* item = dynamic_cast<TdxBarItem*>(platform::CreateObject(&itemClass, owner));
    if (!item) throw foundation::EdxException("Not a bar item class: " + itemClass.name);
    try {
        return AddItem(item);
    } catch (...) {
        platform::TObject::Free(item);
        throw;
    }
}

int TdxBarItemLinks::IndexOfLink(const TdxBarItemLink* link) const {
    return link && link->Collection() == this ? link->Index() : -1;
}

int TdxBarItemLinks::IndexOfItemName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (TdxBarItem* item = LinkAt(i)->Item(); item && item->Name() == name) return i;
    return -1;
}

bool TdxBarItemLinks::HasControl(const TdxBarItemControl* control) const {
    if (!control) return false;
    for (int i = 0; i < Count(); ++i)
        if (LinkAt(i)->Control() == control) return true;
    return false;
}

void TdxBarItemLinks::MoveLink(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= Count() || to >= Count()) return;
    BeginUpdate();
    try {
        LinkAt(from)->SetIndex(to);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    if (barControl_) BarSeams().RebuildControl(barControl_);
}

// ---- Sequences ----------------------------------------------------------------------

void TdxBarItemLinks::EnsureLists() const {
    if (listsStale_) const_cast<TdxBarItemLinks*>(this)->RebuildNow();
}

// The sequences are rebuilt when next read: a run of changes outside an
// update (links added, items freed one by one) rebuilds them once. What
// the rebuild drops follows the list's state when the change was made.
void TdxBarItemLinks::RebuildLists() {
    ShortCutsChanged();
    listsStale_ = true;
    dropSeparators_ = UpdateCount() == 0;
}

namespace {

bool IsSeparatorLink(const TdxBarItemLink* link) {
    const TdxBarItem* item = link->Item();
    return item && item->IsSeparatorItem();
}

}  // namespace

namespace {

unsigned shortCutGeneration = 0;

}  // namespace

unsigned ShortCutGeneration() { return shortCutGeneration; }

void ShortCutsChanged() { ++shortCutGeneration; }

void TdxBarItemLinks::RebuildNow() {
    listsStale_ = false;
    ++rebuildCount_;
    present_.clear();
    showable_.clear();
    shown_.clear();
    separators_ = false;
    const bool designing = manager_ && manager_->IsDesigning();
    const bool customizing = manager_ && manager_->IsCustomizingOrDesigning();
    const int count = Count();
    present_.reserve(static_cast<std::size_t>(count));
    showable_.reserve(static_cast<std::size_t>(count));
    shown_.reserve(static_cast<std::size_t>(count));
    // One pass numbers the links as it files them: a rebuild runs on every
    // change, so each link and its item are visited once.
    const bool showAll = designing || shownLimit_ == -1;
    bool separators = false;
    for (int i = 0; i < count; ++i) {
        TdxBarItemLink* link = LinkAt(i);
        link->showableIndex_ = link->shownIndex_ = -1;
        TdxBarItem* item = link->pendingItemName_ ? link->Item() : link->item_;
        if (!item || !(designing || item->CanBeShownWhile(customizing))) continue;
        present_.push_back(link);
        if (!separators_ && item->IsSeparatorItem()) separators_ = true;
        if (!(designing || link->visible_)) continue;
        link->showableIndex_ = static_cast<int>(showable_.size());
        showable_.push_back(link);
        if (!showAll) continue;
        link->shownIndex_ = static_cast<int>(shown_.size());
        shown_.push_back(link);
        separators = separators || item->IsSeparatorItem();
    }
    if (!showAll && shownLimit_ > 0) {
        for (TdxBarItemLink* link : recent_) {
            if (static_cast<int>(shown_.size()) >= shownLimit_) break;
            if (link->showableIndex_ >= 0) shown_.push_back(link);
        }
        std::sort(shown_.begin(), shown_.end(),
                  [](const TdxBarItemLink* a, const TdxBarItemLink* b) { return a->showableIndex_ < b->showableIndex_; });
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            shown_[i]->shownIndex_ = static_cast<int>(i);
            separators = separators || IsSeparatorLink(shown_[i]);
        }
    }
    if (separators && !customizing && dropSeparators_) {
        bool dropped = false;
        for (std::size_t i = shown_.size(); i-- > 0;) {
            TdxBarItemLink* link = shown_[i];
            if (!IsSeparatorLink(link)) continue;
            if (i + 1 != shown_.size() && !IsSeparatorLink(shown_[i + 1])) continue;
            if (i == 0 && i + 1 != shown_.size()) continue;
            shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
            std::erase(showable_, link);
            link->showableIndex_ = link->shownIndex_ = -1;
            dropped = true;
        }
        if (dropped) {
            for (std::size_t i = 0; i < showable_.size(); ++i) showable_[i]->showableIndex_ = static_cast<int>(i);
            for (std::size_t i = 0; i < shown_.size(); ++i) shown_[i]->shownIndex_ = static_cast<int>(i);
        }
    }
    numberedShowable_ = showable_.size();
    numberedShown_ = shown_.size();
}

bool TdxBarItemLinks::FileVisibilityChange(TdxBarItemLink* link) {
    if (listsStale_ || UpdateCount() > 0 || shownLimit_ != -1 || separators_ || link->pendingItemName_ ||
        (manager_ && manager_->IsDesigning()))
        return false;
    ShortCutsChanged();
    // Only the link's own flag is filed in place: an item shown or hidden
    // changes which links are present, which the full rebuild decides.
    TdxBarItem* item = link->item_;
    if (!item || !item->CanBeShownWhile(manager_ && manager_->IsCustomizingOrDesigning())) return false;
    if (link->visible_ == (link->showableIndex_ >= 0)) return true;
    if (link->visible_ && std::find(present_.begin(), present_.end(), link) == present_.end()) return false;
    // Every shown link is showable here, and the shown sequence is the
    // showable one.
    std::size_t at = 0;
    if (link->visible_) {
        for (int i = 0, count = Count(); i < count; ++i) {
            const TdxBarItemLink* other = LinkAt(i);
            if (other == link) break;
            if (at < showable_.size() && showable_[at] == other) ++at;
        }
        showable_.insert(showable_.begin() + static_cast<std::ptrdiff_t>(at), link);
        shown_.insert(shown_.begin() + static_cast<std::ptrdiff_t>(at), link);
        link->showableIndex_ = link->shownIndex_ = static_cast<int>(at);
    } else {
        at = static_cast<std::size_t>(std::find(showable_.begin(), showable_.end(), link) - showable_.begin());
        showable_.erase(showable_.begin() + static_cast<std::ptrdiff_t>(at));
        shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(at));
        link->showableIndex_ = link->shownIndex_ = -1;
    }
    numberedShowable_ = std::min(numberedShowable_, at);
    numberedShown_ = std::min(numberedShown_, at);
    return true;
}

bool TdxBarItemLinks::CanFileInPlace() const {
    return !listsStale_ && UpdateCount() == 0 && shownLimit_ == -1 && !separators_ &&
           !(manager_ && manager_->IsDesigning());
}

bool TdxBarItemLinks::FileAddedLinks() {
    // The links the sequences hold keep their order and their state: a link
    // they do not hold is judged as the rebuild judges it.
    const bool customizing = manager_ && manager_->IsCustomizingOrDesigning();
    const std::size_t count = static_cast<std::size_t>(Count());
    // Filed in place from the end: a sequence is read from the end too, and
    // an entry is written no earlier than the last one still to be read. A
    // failure leaves the rebuild to make the sequences again.
    std::size_t held = present_.size(), heldShowable = showable_.size();
    present_.resize(count);
    showable_.resize(count);
    TdxBarItemLink** const present = present_.data();
    TdxBarItemLink** const showable = showable_.data();
    std::size_t presentAt = count, showableAt = count;
    // Where the first new showable link was put.
    std::size_t firstNew = count;
    for (std::size_t i = count; i-- > 0;) {
        TdxBarItemLink* link = LinkIn(static_cast<int>(i));
        if (held > 0 && present[held - 1] == link) {
            --held;
            present[--presentAt] = link;
            if (heldShowable > 0 && showable[heldShowable - 1] == link) {
                --heldShowable;
                showable[--showableAt] = link;
            }
            continue;
        }
        TdxBarItem* item = link->pendingItemName_ ? link->Item() : link->item_;
        if (!item || !item->CanBeShownWhile(customizing)) continue;
        if (item->IsSeparatorItem()) {
            RebuildLists();
            return false;
        }
        present[--presentAt] = link;
        link->showableIndex_ = link->shownIndex_ = -1;
        if (!link->visible_) continue;
        firstNew = --showableAt;
        showable[showableAt] = link;
        // Numbered when asked: the place it takes here is no lower than
        // the one it will have.
        link->showableIndex_ = link->shownIndex_ = static_cast<int>(showableAt);
    }
    if (held != 0 || heldShowable != 0) {
        RebuildLists();
        return false;
    }
    present_.erase(present_.begin(), present_.begin() + static_cast<std::ptrdiff_t>(presentAt));
    showable_.erase(showable_.begin(), showable_.begin() + static_cast<std::ptrdiff_t>(showableAt));
    // Every showable link is shown.
    shown_ = showable_;
    // The held links before the first new showable one keep their
    // positions; those after it are numbered again when asked, their old
    // positions being no lower than that.
    const std::size_t numbered = std::min(numberedShowable_, firstNew - showableAt);
    numberedShowable_ = numberedShown_ = std::min(numbered, numberedShown_);
    listsStale_ = false;
    return true;
}

void TdxBarItemLinks::KeepFiled(bool fileable) { keepFiled_ = fileable && !listsStale_ && UpdateCount() == 1; }

void TdxBarItemLinks::FreeTogether(const std::vector<platform::TCollectionItem*>& links, bool file) {
    if (links.empty()) return;
    // The designer forgets the link it selected once for all of them: a
    // link out of its list no longer asks.
    if (manager_)
        if (TdxBarDesignController* controller = BarDesignController())
            if (platform::TCollectionItem* selected = controller->SelectedLinkOf(manager_);
                selected && std::find(links.begin(), links.end(), selected) != links.end())
                controller->SetLastSelectedLink(nullptr, nullptr);
    file = file && !listsStale_;
    // The showable links are some of the list's in its order: as many are
    // the same.
    const bool allShowable = file && showable_.size() == static_cast<std::size_t>(Count());
    ExtractUntold(links);
    // What the extracting notice does, once for all of them: the links are
    // freed next, so they only leave what the list keeps of them.
    const auto gone = [this](const TdxBarItemLink* link) { return link->Collection() != this; };
    // Links merged together mostly lead the recent order: when all those
    // leaving do, the rest is not walked.
    std::size_t leading = 0;
    while (leading < recent_.size() && gone(recent_[leading])) ++leading;
    if (leading == links.size())
        recent_.drop_front(leading);
    else
        recent_.remove_if(gone);
    if (!distributedSet_.empty())
        for (platform::TCollectionItem* link : links) distributedSet_.erase(static_cast<TdxBarItemLink*>(link));
    if (!file) {
        RebuildLists();
    } else {
        // The links before the first that left keep their positions; those
        // after it are numbered again when asked.
        std::size_t first = 0;
        if (allShowable) {
            // Those that stay are the list itself.
            const auto count = static_cast<std::size_t>(Count());
            while (first < count && showable_[first] == LinkIn(static_cast<int>(first))) ++first;
            for (std::size_t i = first; i < count; ++i) showable_[i] = LinkIn(static_cast<int>(i));
            showable_.resize(count);
            present_ = showable_;
        } else {
            // The showable links are some of the present ones in their
            // order: as many are the same.
            const bool allPresentShowable = showable_.size() == present_.size();
            const auto left = std::find_if(showable_.begin(), showable_.end(), gone);
            first = static_cast<std::size_t>(left - showable_.begin());
            showable_.erase(std::remove_if(left, showable_.end(), gone), showable_.end());
            if (allPresentShowable)
                present_ = showable_;
            else
                std::erase_if(present_, gone);
        }
        shown_ = showable_;
        numberedShowable_ = numberedShown_ = std::min({numberedShowable_, numberedShown_, first});
        listsStale_ = false;
    }
    TdxBarItemLink::Retire(links);
}

void TdxBarItemLinks::EnsureNumbered() const {
    for (std::size_t i = numberedShowable_; i < showable_.size(); ++i)
        showable_[i]->showableIndex_ = static_cast<int>(i);
    for (std::size_t i = numberedShown_; i < shown_.size(); ++i) shown_[i]->shownIndex_ = static_cast<int>(i);
    numberedShowable_ = showable_.size();
    numberedShown_ = shown_.size();
}

int TdxBarItemLinks::PresentCount() const {
    EnsureLists();
    return static_cast<int>(present_.size());
}

TdxBarItemLink* TdxBarItemLinks::PresentLink(int index) const {
    EnsureLists();
    return present_.at(static_cast<std::size_t>(index));
}

int TdxBarItemLinks::ShowableCount() const {
    EnsureLists();
    return static_cast<int>(showable_.size());
}

TdxBarItemLink* TdxBarItemLinks::ShowableLink(int index) const {
    EnsureLists();
    return showable_.at(static_cast<std::size_t>(index));
}

int TdxBarItemLinks::ShowableIndexOf(const TdxBarItemLink* link) const {
    return link && link->Collection() == this ? link->ShowableIndex() : -1;
}

int TdxBarItemLinks::ShownCount() const {
    EnsureLists();
    return static_cast<int>(shown_.size());
}

TdxBarItemLink* TdxBarItemLinks::ShownLink(int index) const {
    EnsureLists();
    return shown_.at(static_cast<std::size_t>(index));
}

bool TdxBarItemLinks::ShowsAllLinks() const { return true; }

int TdxBarItemLinks::FittingCount() const {
    EnsureLists();
    if (ShowsAllLinks()) return static_cast<int>(shown_.size());
    const platform::RECT client = barControl_ ? BarSeams().ControlClientRect(barControl_) : platform::RECT{0, 0, 0, 0};
    int count = 0;
    for (TdxBarItemLink* link : shown_) {
        const platform::RECT& r = link->ItemRect();
        if (r.Right <= r.Left || r.Bottom <= r.Top) break;
        if (r.Left < client.Left || r.Top < client.Top || r.Right > client.Right || r.Bottom > client.Bottom) break;
        ++count;
    }
    return count;
}

// ---- The recent order ---------------------------------------------------------------

std::size_t TdxBarItemLinks::RecentSlot(const TdxBarItemLink* link) const {
    // Links mostly leave or move from either end.
    if (recent_.front() == link) return 0;
    if (recent_.back() == link) return recent_.size() - 1;
    // Links entering at either end take keys one gap apart, so a link's
    // place is mostly read off its key; moves into the middle need the search.
    const std::int64_t steps = (link->recentKey_ - recent_.front()->recentKey_) / kItemLinksRecentKeyGap;
    if (steps > 0 && static_cast<std::size_t>(steps) < recent_.size() &&
        recent_[static_cast<std::size_t>(steps)] == link)
        return static_cast<std::size_t>(steps);
    std::size_t low = 0, high = recent_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (recent_[middle]->recentKey_ < link->recentKey_)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void TdxBarItemLinks::RekeyRecent() {
    std::int64_t key = 0;
    for (TdxBarItemLink* link : recent_) {
        link->recentKey_ = key;
        key += kItemLinksRecentKeyGap;
    }
}

void TdxBarItemLinks::EraseRecentSlot(std::size_t at) {
    if (at == 0)
        recent_.pop_front();
    else if (at + 1 == recent_.size())
        recent_.pop_back();
    else
        recent_.erase(at);
}

void TdxBarItemLinks::LeaveRecent(TdxBarItemLink* link) {
    if (!link->inRecent_) return;
    const std::size_t at = RecentSlot(link);
    link->detachedRecentIndex_ = static_cast<int>(at);
    EraseRecentSlot(at);
    link->inRecent_ = false;
}

void TdxBarItemLinks::MoveInRecent(TdxBarItemLink* link, int index) {
    if (!link->inRecent_) return;
    // A link bound after entering at the end goes from there to the front.
    if (index == 0 && recent_.size() > 1 && recent_.back() == link) {
        recent_.pop_back();
        link->recentKey_ = recent_.front()->recentKey_ - kItemLinksRecentKeyGap;
        recent_.push_front(link);
        return;
    }
    const std::size_t current = RecentSlot(link);
    const auto target = static_cast<std::size_t>(index);
    if (current == target) return;
    // The order is a ring, open at both ends: a link used or added goes to the
    // front on every bind, a link hidden to the end.
    EraseRecentSlot(current);
    if (target == 0) {
        link->recentKey_ = recent_.empty() ? 0 : recent_.front()->recentKey_ - kItemLinksRecentKeyGap;
        recent_.push_front(link);
    } else if (target == recent_.size()) {
        link->recentKey_ = recent_.back()->recentKey_ + kItemLinksRecentKeyGap;
        recent_.push_back(link);
    } else {
        const std::int64_t before = recent_[target - 1]->recentKey_;
        const std::int64_t after = recent_[target]->recentKey_;
        recent_.insert(target, link);
        if (after - before >= 2)
            link->recentKey_ = before + (after - before) / 2;
        else
            RekeyRecent();
    }
}

void TdxBarItemLinks::RecentOrderChanged() {
    if (shownLimit_ > 0) RebuildLists();
}

bool TdxBarItemLinks::RecentFilterActive() const {
    const auto allows = [](const TdxBarItemLinks* links) {
        return links->manager_ && links->manager_->HasRecentItemsStyle() && links->UseRecentItems();
    };
    // Every link bound asks this: most lists have no window to climb from.
    if (!allows(this)) return false;
    if (!barControl_) return true;
    // Parent windows do not repeat; the walk still stops on a repeat (a
    // chain of windows is short, so the lists seen are kept in a vector).
    std::vector<const TdxBarItemLinks*> seen{this};
    for (const TdxBarItemLinks* links = ParentLinks(); links; links = links->ParentLinks()) {
        if (std::find(seen.begin(), seen.end(), links) != seen.end()) break;
        if (!allows(links)) return false;
        if (!links->barControl_) break;
        seen.push_back(links);
    }
    return true;
}

int TdxBarItemLinks::RecentCutoff() const {
    if (!RecentFilterActive()) return -1;
    EnsureLists();
    const int showable = static_cast<int>(showable_.size());
    if (showable == 0) return -1;
    int low = showable_.front()->useCount_, high = low;
    for (TdxBarItemLink* link : showable_) {
        low = std::min(low, link->useCount_);
        high = std::max(high, link->useCount_);
    }
    const int threshold = low + platform::MulDiv(high - low, 100 - manager_->MostRecentItemsPercents(), 100);
    int cutoff = 0;
    for (int position = std::min(showable, RecentCount()) - 1; position >= 0; --position)
        if (recent_[static_cast<std::size_t>(position)]->useCount_ >= threshold) {
            cutoff = position + 1;
            break;
        }
    return cutoff == showable ? -1 : cutoff;
}

void TdxBarItemLinks::SetShownLimit(int limit) {
    if (!RecentFilterActive()) limit = -1;
    previousShownLimit_ = shownLimit_;
    if (limit == shownLimit_) return;
    shownLimit_ = limit;
    RebuildLists();
}

void TdxBarItemLinks::RestoreShownLimit() {
    shownLimit_ = previousShownLimit_;
    RebuildLists();
}

void TdxBarItemLinks::CompactRecentOrder() {
    EnsureLists();
    std::size_t free = 0;
    while (free < recent_.size() && recent_[free]->showableIndex_ >= 0) ++free;
    std::vector<TdxBarItemLink*> showableLater, rest;
    for (std::size_t i = free; i < recent_.size(); ++i)
        (recent_[i]->showableIndex_ >= 0 ? showableLater : rest).push_back(recent_[i]);
    recent_.truncate(free);
    for (TdxBarItemLink* link : showableLater) recent_.push_back(link);
    for (TdxBarItemLink* link : rest) recent_.push_back(link);
    RekeyRecent();
    RecentOrderChanged();
}

// ---- Navigation ---------------------------------------------------------------------

namespace {

bool IsSelectable(const TdxBarItemLink* link) { return link->Control() && link->Control()->CanSelect(); }

}  // namespace

TdxBarItemLink* TdxBarItemLinks::FirstSelectable() const {
    const int fitting = FittingCount();
    for (int i = 0; i < fitting; ++i)
        if (IsSelectable(shown_[static_cast<std::size_t>(i)])) return shown_[static_cast<std::size_t>(i)];
    return nullptr;
}

TdxBarItemLink* TdxBarItemLinks::LastSelectable() const {
    for (int i = FittingCount() - 1; i >= 0; --i)
        if (IsSelectable(shown_[static_cast<std::size_t>(i)])) return shown_[static_cast<std::size_t>(i)];
    return nullptr;
}

TdxBarItemLink* TdxBarItemLinks::WalkSelectable(int start, int step, bool any, bool fromLink) const {
    const int fitting = FittingCount();
    if (fitting == 0) return nullptr;
    const int turns = fromLink ? fitting - 1 : fitting;
    for (int k = 1; k <= turns; ++k) {
        const int i = ((start + step * k) % fitting + fitting) % fitting;
        TdxBarItemLink* link = shown_[static_cast<std::size_t>(i)];
        if (any || IsSelectable(link)) return link;
    }
    return nullptr;
}

TdxBarItemLink* TdxBarItemLinks::NextSelectable(TdxBarItemLink* link, bool any) const {
    if (!link) return FirstSelectable();
    const int shown = link->Collection() == this ? link->ShownIndex() : -1;
    return shown < 0 ? FirstSelectable() : WalkSelectable(shown, 1, any, true);
}

TdxBarItemLink* TdxBarItemLinks::PrevSelectable(TdxBarItemLink* link, bool any) const {
    if (!link) return LastSelectable();
    const int shown = link->Collection() == this ? link->ShownIndex() : -1;
    return shown < 0 ? LastSelectable() : WalkSelectable(shown, -1, any, true);
}

TdxBarItemLink* TdxBarItemLinks::FindAccelLinkIgnoringAlt(std::uint16_t key, platform::TShiftState shift,
                                                          TdxBarItemLink* from) {
    return FindAccelLink(key, shift & ~platform::ssAlt, from);
}

namespace {

// The first candidate after `from` (or from the start), once around, whose
// item takes its accelerator and that matches.
TdxBarItemLink* FirstMatching(const std::vector<TdxBarItemLink*>& candidates, int startAfter, std::uint16_t key,
                              platform::TShiftState shift) {
    const int count = static_cast<int>(candidates.size());
    for (int k = 1; k <= count; ++k) {
        TdxBarItemLink* link = candidates[static_cast<std::size_t>((startAfter + k) % count)];
        TdxBarItem* item = link->Item();
        if (item && item->AcceleratorActive(link) && link->MatchesAccelerator(key, shift)) return link;
    }
    return nullptr;
}

}  // namespace

TdxBarItemLink* TdxBarControlItemLinks::FindAccelLink(std::uint16_t key, platform::TShiftState shift,
                                                      TdxBarItemLink* from) {
    if (!BarControl() || !BarSeams().IsControlVisible(BarControl())) return nullptr;
    std::vector<TdxBarItemLink*> selectable;
    int startAfter = -1;
    const int fitting = FittingCount();
    for (int i = 0; i < fitting; ++i) {
        TdxBarItemLink* link = ShownLink(i);
        if (link == from) startAfter = static_cast<int>(selectable.size()) - (IsSelectable(link) ? 0 : 1);
        if (IsSelectable(link)) selectable.push_back(link);
    }
    return selectable.empty() ? nullptr : FirstMatching(selectable, startAfter, key, shift);
}

TdxBarItemLink* TdxBarSubMenuControlItemLinks::FindAccelLink(std::uint16_t key, platform::TShiftState shift,
                                                             TdxBarItemLink* from) {
    const int showable = ShowableCount();
    if (showable == 0) return nullptr;
    std::vector<TdxBarItemLink*> candidates;
    candidates.reserve(static_cast<std::size_t>(showable));
    for (int i = 0; i < showable; ++i) candidates.push_back(ShowableLink(i));
    // Without a showable start the walk begins after the first showable
    // link: one turn, the first link last.
    const int start = from && from->Collection() == this ? from->ShowableIndex() : -1;
    return FirstMatching(candidates, start < 0 ? 0 : start, key, shift);
}

// ---- Shortcuts ----------------------------------------------------------------------

void TdxBarItemLinks::UpdateActions() {
    for (int i = 0; i < Count(); ++i)
        if (TdxBarItem* item = LinkAt(i)->Item())
            if (platform::TBasicAction* action = item->Action()) action->Update();
}

bool TdxBarItemLinks::ProcessShortCut(platform::TShortCut shortCut) {
    if (shortCut == 0) return false;
    // Items offer the shortcut to the links they own; a list that holds
    // itself through them is asked once.
    static std::vector<const TdxBarItemLinks*> asking;
    if (std::find(asking.begin(), asking.end(), this) != asking.end()) return false;
    asking.push_back(this);
    struct Leave {
        const TdxBarItemLinks* links;
        ~Leave() { std::erase(asking, links); }
    } leave{this};
    UpdateActions();
    std::vector<TdxBarItem*> items;
    for (int i = 0; i < PresentCount(); ++i) items.push_back(PresentLink(i)->Item());
    for (TdxBarItem* item : items)
        if (item->ProcessShortCut(shortCut)) return true;
    return false;
}

// ---- Options ------------------------------------------------------------------------

int TdxBarItemLinks::GetOptionDefault(TdxBarItemOptionValue option) const {
    switch (option) {
        case ioShowDescriptions: return 0;
        case ioShowShortCuts: return 1;
        default: return misNormal;
    }
}

int TdxBarItemLinks::GetOptionValue(TdxBarItemOptionValue option) const {
    // Most lists answer themselves; only a walk up the parents keeps track
    // of the lists seen, in case the parents loop.
    const TdxBarItemLinks* first = itemOptions_->IsAssigned(option) ? nullptr : ParentLinks();
    if (!first || first == this) return itemOptions_->Value(option);
    std::set<const TdxBarItemLinks*> seen{this};
    const TdxBarItemLinks* links = first;
    for (;;) {
        seen.insert(links);
        const TdxBarItemLinks* parent = links->ParentLinks();
        if (links->itemOptions_->IsAssigned(option) || !parent || seen.count(parent))
            return links->itemOptions_->Value(option);
        links = parent;
    }
}

void TdxBarItemLinks::AssignItemOptions(TdxBarItemOptions* options) { itemOptions_->Assign(options); }

bool TdxBarItemLinks::AcceptsItem(TdxBarItem* item, std::string& refusal) {
    refusal.clear();
    return !owner_ || owner_->AllowsItem(item, refusal);
}

// ---- Window -------------------------------------------------------------------------

TdxBarItemLinks* TdxBarItemLinks::ParentLinks() const {
    if (!barControl_) return nullptr;
    TdxBarSeams& seams = BarSeams();
    TCustomdxBarControl* parent = seams.ParentBarControl(barControl_);
    return parent ? seams.ControlItemLinks(parent) : nullptr;
}

TdxBarItem* TdxBarItemLinks::ParentItem() const {
    if (!parentItemFound_) {
        platform::TComponent* owner = OwnerComponent();
        parentItem_ = owner && owner->InheritsFrom(TdxBarItem::StaticClass()) ? static_cast<TdxBarItem*>(owner) : nullptr;
        parentItemFound_ = true;
    }
    return parentItem_;
}

void TdxBarItemLinks::CreateBarControl() {
    if (!barControl_ && owner_) barControl_ = owner_->MakeBarControl();
}

void TdxBarItemLinks::FreeBarControl() {
    TCustomdxBarControl* control = barControl_;
    barControl_ = nullptr;
    if (control) BarSeams().FreeLinksControl(control);
}

void TdxBarItemLinks::ClearItemRects() {
    for (int i = 0; i < Count(); ++i) LinkAt(i)->itemRect_ = {0, 0, 0, 0};
}

// ---- Change notification --------------------------------------------------------------

void TdxBarItemLinks::Notify(platform::TCollectionItem* item, platform::TCollectionNotification action) {
    Derive::Notify(item, action);
    auto* link = static_cast<TdxBarItemLink*>(item);
    if (action == platform::TCollectionNotification::cnAdded) {
        EnterRecent(link, false);
        if (link->detachedRecentIndex_ >= 0) MoveInRecent(link, std::min(link->detachedRecentIndex_, RecentCount() - 1));
        if (!link->item_) link->useCount_ = manager_ ? manager_->RecentUseCount() : 0;
        if (manager_ && !manager_->IsLoading() && manager_->OnItemLinkAdd) manager_->OnItemLinkAdd(manager_, link);
    } else if (action == platform::TCollectionNotification::cnExtracting) {
        LeaveRecent(link);
        if (!distributedSet_.empty()) distributedSet_.erase(link);
        link->showableIndex_ = link->shownIndex_ = -1;
        // The sequences still hold the link until they are rebuilt, which
        // every read of them does first.
        RebuildLists();
    }
}

void TdxBarItemLinks::Update(platform::TCollectionItem* item) {
    if (!item) {
        if (std::exchange(keepFiled_, false))
            ShortCutsChanged();
        else
            RebuildLists();
    }
    platform::TComponent* owner = OwnerComponent();
    if (destroying_ || (owner && owner->HasState(platform::csDestroying))) return;
    Derive::Update(item);
    if (!internal_ && manager_) manager_->DesignerModified();
    if (item) {
        if (manager_) manager_->DoItemLinkChange(static_cast<TdxBarItemLink*>(item));
        return;
    }
    if (barControl_ && BarSeams().IsControlEnabled(barControl_)) BarSeams().RebuildControl(barControl_);
    if (OnChange) {
        const platform::TNotifyEvent handler = OnChange;
        handler(this);
    }
}

// ---- The links of a bar -----------------------------------------------------------------

class TdxBarControlItemLinks::BarOwner : public IdxBarLinksOwner {
public:
    BarOwner(TdxBar* bar, TdxBarControlItemLinks* links) : bar_(bar), links_(links) {}
    bool AllowsItem(TdxBarItem* item, std::string& refusal) override {
        return item->CanPlaceOn(bipBar, bar_, refusal);
    }
    TCustomdxBarControl* MakeBarControl() override {
        bar_->CreateControl();
        return bar_->Control();
    }
    platform::TComponent* OwnerInstance() override { return bar_; }
    TdxBarItemLinks* OwnedLinks() override { return links_; }

private:
    TdxBar* bar_;
    TdxBarControlItemLinks* links_;
};

TdxBarControlItemLinks::TdxBarControlItemLinks(TdxBarManager* manager, TdxBar* bar)
    : Derive(manager, nullptr), bar_(bar), barOwner_(std::make_unique<BarOwner>(bar, this)) {
    SetLinksOwner(barOwner_.get());
}

bool TdxBarControlItemLinks::UseRecentItems() const { return bar_->UseRecentItems(); }

TdxBarControlItemLinks::~TdxBarControlItemLinks() {
    // The bar frees its window itself.
    SetBarControl(nullptr);
}

}  // namespace bars
