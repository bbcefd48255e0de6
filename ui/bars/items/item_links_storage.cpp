// The list of item links against other lists and stores: assignment,
// merging and unmerging, the recursion guard of submenus, binding names
// read with a form, and the links' part of a stored layout.
#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/textcase.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/items/bar_item.h"
#include "ui/foundation/core/object_links.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/layout/bar_layout_file.h"
#include "ui/foundation/core/exception.h"

namespace bars {

namespace {

// Marks a list as being walked by a recursive operation for one scope;
// `entered` is false when the walk already passes through it.
class WalkGuard {
public:
    WalkGuard(std::vector<const void*>& walking, const void* list) : walking_(walking), list_(list) {
        entered = std::find(walking.begin(), walking.end(), list) == walking.end();
        if (entered) walking.push_back(list);
    }
    ~WalkGuard() {
        if (entered) std::erase(walking_, list_);
    }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;
    bool entered;

private:
    std::vector<const void*>& walking_;
    const void* list_;
};

// A vector a merge or an unmerge of a list takes from the one before it,
// and gives back emptied with its room: a run of them allocates nothing.
// One nested in another of the same list finds none and makes its own.
template <class T>
class Reused {
public:
    explicit Reused(std::vector<T>& kept) : kept_(kept) { value.swap(kept_); }
    ~Reused() {
        value.clear();
        value.swap(kept_);
    }
    Reused(const Reused&) = delete;
    Reused& operator=(const Reused&) = delete;
    std::vector<T> value;

private:
    std::vector<T>& kept_;
};

}  // namespace

// ---- Assignment and merging -------------------------------------------------------

void TdxBarItemLinks::Assign(platform::TPersistent* source) {
    // A maximised child's system-menu item leads a menu bar whatever the
    // bar is given; it is one of the manager's internal items.
    TdxBarItem* leading = Count() > 0 ? LinkAt(0)->Item() : nullptr;
    platform::TComponentList* internal = manager_ ? manager_->InternalItems() : nullptr;
    if (leading && (!internal || internal->IndexOf(leading) < 0)) leading = nullptr;
    foundation::TcxObjectLink* leadingAlive = leading ? foundation::AcquireObjectLink(leading) : nullptr;
    const auto restoreLeading = [&] {
        const bool alive = leadingAlive && leadingAlive->Ref;
        if (leadingAlive) foundation::ReleaseObjectLink(leadingAlive);
        leadingAlive = nullptr;
        if (!alive || (Count() > 0 && LinkAt(0)->Item() == leading)) return;
        AddItem(leading)->SetIndex(0);
    };
    assigning_ = true;
    try {
        Derive::Assign(source);
    } catch (...) {
        assigning_ = false;
        restoreLeading();
        throw;
    }
    assigning_ = false;
    restoreLeading();
    // The copies took their visibility as loaded visibility: it applies now.
    for (int i = 0; i < Count(); ++i) LinkAt(i)->visible_ = LinkAt(i)->loadedVisible_;
    RebuildLists();
}

namespace {

TdxBar* mergingBar = nullptr;

}  // namespace

TdxBar* TdxBarItemLinks::MergingBar() { return mergingBar; }

inline void TdxBarItemLink::BindFirstItem(TdxBarItem* item) {
    item_ = item;
    item->LinkAdded(this);
}

struct TdxBarItemLinks::MergeContext {
    MergeContext(TdxBarItemLinks* links, TdxBarItemLinks* source) {
        TdxBarManager* manager = links->manager_;
        platform::TComponent* owner = links->OwnerComponent();
        parent = links->ParentItem();
        updating = (manager && manager->HasState(platform::csUpdating)) ||
                   (owner && owner->HasState(platform::csUpdating));
        loading = owner && owner->HasState(platform::csLoading);
        recentUseCount = manager ? manager->RecentUseCount() : 0;
        filterActive = links->RecentFilterActive();
        watched = manager && (manager->OnItemLinkAdd || manager->OnMergeItemLink);
        sourceAllShown = source != links && source->ShownCount() == source->Count();
        customizing = manager && manager->IsCustomizingOrDesigning();
        plainUse = !loading && !links->barControl_ && !(parent && parent->ActiveLink());
    }
    TdxBarItem* parent;
    // Items are looked up by name while the manager or the owner updates.
    bool updating;
    // A loading owner leaves the recent order as the links come.
    bool loading;
    int recentUseCount;
    bool filterActive;
    // A handler may change any of this between two links, and a handler
    // of added links sees each one where a new link stands.
    bool watched;
    // No source link stands hidden between two shown ones, so none that
    // is not marked begins a group.
    bool sourceAllShown;
    // What the list's sequences judge items by.
    bool customizing;
    // The use of a link added climbs no chain of parents: the list has no
    // window and its parent item no active link.
    bool plainUse;
    // The owner's text for a refused item, written by each link asked.
    mutable std::string refusal;
};

// The links a merge took from those retired, the next to make last; those
// it did not make go back.
struct TdxBarItemLinks::MergeRetired {
    MergeRetired() = default;
    MergeRetired(const MergeRetired&) = delete;
    MergeRetired& operator=(const MergeRetired&) = delete;
    ~MergeRetired() {
        while (count > 0) TdxBarItemLink::Retire(links[--count]);
    }
    TdxBarItemLink* Make() { return count > 0 ? links[--count] : TdxBarItemLink::Make(); }
    TdxBarItemLink* links[64];
    std::size_t count = 0;
};

void TdxBarItemLinks::MergeWith(TdxBarItemLinks* source) {
    if (!source) return;
    TdxBar* const previousBar = mergingBar;
    if (auto* sourceBar = dynamic_cast<TdxBarControlItemLinks*>(source)) mergingBar = sourceBar->Bar();
    struct Restore {
        TdxBarItemLinks* links;
        TdxBar* bar;
        ~Restore() {
            mergingBar = bar;
            links->EndUpdate();
        }
    } restore{this, previousBar};
    const bool fileable = CanFileInPlace() && source != this;
    BeginUpdate();
    // The merge order of each link's item (-1 without item), kept beside
    // the links as they are inserted: every added link searches them. A
    // menu is mostly ordered by merge order already; while it is, the
    // search halves the range instead of walking it, and a source in merge
    // order walks on from the place the link before it took.
    Reused<int> reusedOrders(keptOrders_);
    std::vector<int>& orders = reusedOrders.value;
    bool ordered = true;
    int lastPosition = -1;
    // While the list is ordered and the source's links come in merge order
    // too, each added link goes after those added before it: its place is
    // where the orders read last (`cut`) leave it, past the `pending` links
    // added since, which the orders take in only when that run ends.
    std::size_t cut = 0;
    int pending = 0;
    int pendingOrder = 0;
    const auto readOrders = [this, source, &orders, &ordered, &lastPosition, &pending] {
        pending = 0;
        const int count = Count();
        orders.reserve(static_cast<std::size_t>(count + source->Count()));
        orders.resize(static_cast<std::size_t>(count));
        ordered = true;
        lastPosition = -1;
        int previous = 0;
        for (int i = 0; i < count; ++i) {
            const TdxBarItemLink* link = LinkIn(i);
            TdxBarItem* item = link->pendingItemName_ ? link->Item() : link->item_;
            const int order = item ? item->MergeOrder() : -1;
            orders[static_cast<std::size_t>(i)] = order;
            ordered = ordered && order >= previous;
            previous = order;
        }
    };
    readOrders();
    const MergeContext context(this, source);
    // Unless a handler watches the list or the list is its own source, the
    // added links move to their places together: they are made last, and
    // placed before anything reads the list by position.
    Reused<int> reusedPositions(keptPositions_);
    struct Placing {
        TdxBarItemLinks* links;
        bool deferred;
        std::vector<int>& positions;
        std::vector<int>* Pending() { return deferred ? &positions : nullptr; }
        void Flush() {
            if (positions.empty()) return;
            // Taken out first: placing that fails leaves nothing to place.
            std::vector<int> placed;
            placed.swap(positions);
            links->PlaceLastItems(placed);
            placed.clear();
            positions.swap(placed);
        }
        ~Placing() { Flush(); }
    } placing{this, !context.watched && source != this, reusedPositions.value};
    if (placing.deferred) placing.positions.reserve(static_cast<std::size_t>(source->Count()));
    // Unwatched, the retired links the merge will make again are taken at
    // once.
    MergeRetired retired;
    if (placing.deferred)
        retired.count = TdxBarItemLink::TakeRetired(
            retired.links, std::min(std::size(retired.links), static_cast<std::size_t>(source->Count())));
    // The orders in step with the list again, the links added so far placed.
    const auto takeInPending = [&placing, &readOrders, &pending] {
        if (pending == 0) return;
        placing.Flush();
        readOrders();
    };
    // Every link of the list stands in every sequence, and so does every
    // link added so far: the sequences will be the list once the links are
    // placed. Each link added the plain way (AddMergedLink) keeps it so or
    // clears it; anything else clears it.
    const int countBefore = Count();
    int added = 0;
    int firstAdded = countBefore;
    bool everyLinkShown = fileable && placing.deferred && present_.size() == static_cast<std::size_t>(countBefore) &&
                          showable_.size() == present_.size();
    // Watched, each link is added with the context as it then stands.
    std::optional<MergeContext> asked;
    for (int s = 0; s < source->Count(); ++s) {
        TdxBarItemLink* sourceLink = source->LinkIn(s);
        TdxBarItem* sourceItem = sourceLink->pendingItemName_ ? sourceLink->Item() : sourceLink->item_;
        TdxBarItemMergeKind kind = sourceItem ? sourceItem->MergeKind() : mkNone;
        int position = -1;
        if (kind == mkMergeByCaption) {
            placing.Flush();
            const std::string caption = sourceLink->EffectiveCaption();
            for (int i = Count() - 1; i >= 0; --i) {
                TdxBarItem* item = LinkAt(i)->Item();
                if (item && item->MergeKind() == mkMergeByCaption && LinkAt(i)->EffectiveCaption() == caption &&
                    TdxBarItem::MergePartners(item, sourceItem)) {
                    position = i;
                    break;
                }
            }
            if (position < 0) kind = mkAdd;
        }
        if (kind == mkAdd) {
            // The last link of the greatest order not above the source's:
            // from the end, the first of each greater order found wins.
            const int order = sourceItem->MergeOrder();
            if (pending > 0 && order < pendingOrder) takeInPending();
            if (pending > 0) {
                while (cut < orders.size() && orders[cut] <= order) ++cut;
                position = static_cast<int>(cut) + pending;
            } else if (ordered && lastPosition >= 0 && orders[static_cast<std::size_t>(lastPosition)] <= order) {
                position = lastPosition + 1;
                while (position < static_cast<int>(orders.size()) && orders[static_cast<std::size_t>(position)] <= order)
                    ++position;
            } else if (ordered) {
                position = static_cast<int>(std::upper_bound(orders.begin(), orders.end(), order) - orders.begin());
            } else {
                int best = -1;
                for (int i = static_cast<int>(orders.size()) - 1; i >= 0; --i) {
                    const int o = orders[static_cast<std::size_t>(i)];
                    if (o < 0 || o > order || (best >= 0 && o <= orders[static_cast<std::size_t>(best)])) continue;
                    best = i;
                    if (o == order) break;
                }
                position = best + 1;
            }
        }
        if (context.watched && manager_->OnMergeItemLink) {
            manager_->DoMergeItemLink(this, source, sourceLink, kind, position);
            // The handler may have changed the list.
            readOrders();
        }
        if (position < 0) kind = mkNone;
        if (kind == mkMergeByCaption) {
            TdxBarItem* target = position < Count() ? LinkAt(position)->Item() : nullptr;
            if (!target || !sourceItem || !TdxBarItem::MergePartners(target, sourceItem)) kind = mkNone;
        }
        if (kind == mkAdd && position > Count()) kind = mkNone;
        if (kind == mkMergeByCaption) {
            everyLinkShown = false;
            TdxBarItemLinks* targetLinks = LinkAt(position)->Item()->GetItemLinks();
            if (targetLinks && targetLinks != this) {
                targetLinks->MergeWith(sourceItem->GetItemLinks());
                // A submenu that holds this list's owner merged into it too.
                if (static_cast<std::size_t>(Count()) != orders.size() + static_cast<std::size_t>(pending)) readOrders();
            }
        } else if (kind == mkAdd) {
            // Unwatched, the context of the whole merge serves every link.
            const TdxBarItemLink* link =
                AddMergedLink(position, sourceLink, context.watched ? sourceLink->Item() : sourceItem,
                              context.watched ? asked.emplace(this, source) : context, placing.Pending(),
                              everyLinkShown ? &everyLinkShown : nullptr, retired);
            ++added;
            firstAdded = std::min(firstAdded, position);
            TdxBarItem* item = link->pendingItemName_ ? link->Item() : link->item_;
            const int order = item ? item->MergeOrder() : -1;
            if (ordered && placing.deferred && order == sourceItem->MergeOrder()) {
                // Placed by its source's order in an ordered list: after the
                // links added before it, before the list's links of greater
                // orders. The run goes on from here.
                if (pending == 0) cut = static_cast<std::size_t>(position);
                ++pending;
                pendingOrder = order;
            } else if (pending > 0) {
                takeInPending();
            } else {
                const auto at = static_cast<std::size_t>(position);
                ordered = ordered && order >= 0 && (at == 0 || orders[at - 1] <= order) &&
                          (at == orders.size() || order <= orders[at]);
                orders.insert(orders.begin() + position, order);
                lastPosition = position;
            }
        }
    }
    placing.Flush();
    if (everyLinkShown && Count() == countBefore + added) {
        // The sequences are the list itself. The links before the first
        // added one keep their positions; those after it are numbered again
        // when asked, their old positions being no lower than that.
        const auto count = static_cast<std::size_t>(Count());
        present_.resize(count);
        for (std::size_t i = 0; i < count; ++i) present_[i] = LinkIn(static_cast<int>(i));
        showable_ = present_;
        shown_ = present_;
        numberedShowable_ = numberedShown_ =
            std::min({numberedShowable_, numberedShown_, static_cast<std::size_t>(firstAdded)});
        listsStale_ = false;
        KeepFiled(true);
        return;
    }
    KeepFiled(fileable && !context.watched && FileAddedLinks());
}

// Taken into the merge, its one caller: a call per added link weighs on
// merges of long menus.
[[gnu::always_inline]] inline TdxBarItemLink* TdxBarItemLinks::AddMergedLink(int position, TdxBarItemLink* source,
                                                                             TdxBarItem* item,
                                                                             const MergeContext& context,
                                                                             std::vector<int>* placing,
                                                                             bool* shownAtOnce, MergeRetired& retired) {
    // The general way for a link that stays empty, whose item is looked up
    // by name, or that the owner refuses (it is made, refused and freed).
    if (!item || context.updating || !AcceptsItem(item, context.refusal)) {
        if (shownAtOnce) *shownAtOnce = false;
        if (placing) PlaceLastItems(std::exchange(*placing, {}));
        TdxBarItemLink* link = InsertLink(position);
        link->Assign(source);
        return link;
    }
    // What InsertLink and Assign do, less the steps a new link in an
    // update skips: it has no control, no stored group start and no item
    // to leave, and the change reports wait for the update's end.
    const bool plainUse = context.plainUse;
    // Whether the link will stand in every sequence, asked of its item once
    // for the recent order too when the item has the list's manager.
    const bool present = shownAtOnce && item->CanBeShownWhile(context.customizing);
    const bool usedAtOnce =
        plainUse && context.filterActive &&
        (shownAtOnce && item->BarManager() == manager_ ? present : item->CanBeShownNow());
    TdxBarItemLink* link = retired.Make();
    try {
        if (context.watched) {
            link->SetCollection(this);
        } else {
            // What the added notice does for a link no handler watches that
            // is bound right after.
            AppendUntold(link);
            EnterRecent(link, usedAtOnce);
            link->useCount_ = context.recentUseCount;
        }
    } catch (...) {
        platform::TObject::Free(link);
        throw;
    }
    if (placing)
        placing->push_back(position);
    else
        link->SetIndex(position);
    link->data_ = source->data_;
    if (!source->userCaption_.empty()) link->userCaption_ = source->userCaption_;
    if (source->userGlyph_) link->UserGlyph()->Assign(source->userGlyph_.get());
    link->userPaintStyle_ = source->userPaintStyle_;
    link->userWidth_ = source->userWidth_;
    link->BindFirstItem(item);
    // Unwatched, nothing reads the sequences or the shortcuts between two
    // links but through a rebuild, and the update's end reports them once:
    // a rebuild already asked for as this one would be is not asked again.
    if (context.watched || !listsStale_ || dropSeparators_) RebuildLists();
    if (!plainUse) {
        if (!context.loading) link->ApplyMostRecentlyUsed();
    } else {
        link->useCount_ = context.recentUseCount;
        if (usedAtOnce && recent_.front() != link) {
            MoveInRecent(link, 0);
            RecentOrderChanged();
        }
    }
    link->userDefine_ = source->userDefine_;
    link->beginGroup_ = (source->beginGroup_ || !context.sourceAllShown) && source->BeginGroup();
    if (shownAtOnce) {
        *shownAtOnce = present && source->visible_ && !item->IsSeparatorItem();
        // Numbered when asked: the place it takes here is no lower than the
        // first one added.
        link->showableIndex_ = link->shownIndex_ = position;
    }
    link->buttonGroup_ = source->buttonGroup_;
    link->distributed_ = source->distributed_;
    link->position_ = source->position_;
    link->viewLevels_ = source->viewLevels_;
    if (!source->visible_) link->SetVisible(false);
    link->mergedWith_ = mergingBar;
    return link;
}

void TdxBarItemLinks::UnmergeFrom(TdxBar* bar) {
    static std::vector<const void*> walking;
    WalkGuard guard(walking, this);
    if (!guard.entered) return;
    // Without a window or a handler of freed links nothing sees a link
    // leave on its own: the merged links leave the list together, in runs
    // between the submenus unmerged on the way.
    const bool together = !barControl_ && !(manager_ && manager_->OnItemLinkDelete);
    const bool fileable = together && CanFileInPlace();
    Reused<platform::TCollectionItem*> reusedLeaving(keptLeaving_);
    std::vector<platform::TCollectionItem*>& leaving = reusedLeaving.value;
    if (together) leaving.reserve(static_cast<std::size_t>(Count()));
    const auto freeLeaving = [this, &leaving, fileable] {
        if (leaving.empty()) return;
        std::vector<platform::TCollectionItem*> links;
        links.swap(leaving);
        FreeTogether(links, fileable);
        links.clear();
        leaving.swap(links);
    };
    BeginUpdate();
    try {
        // Freeing a link or unmerging a submenu may change the list: its
        // length is read again after either.
        int count = Count();
        for (int i = count - 1; i >= 0; --i) {
            if (i >= count) continue;
            TdxBarItemLink* link = LinkIn(i);
            if (TdxBar* merged = link->mergedWith_; merged && (!bar || merged == bar)) {
                if (together && !link->control_) {
                    leaving.push_back(link);
                } else {
                    freeLeaving();
                    platform::TObject::Free(link);
                    count = Count();
                }
            } else if (TdxBarItem* item = link->pendingItemName_ ? link->Item() : link->item_) {
                if (TdxBarItemLinks* nested = item->GetItemLinks()) {
                    freeLeaving();
                    nested->UnmergeFrom(bar);
                    count = Count();
                }
            }
        }
        freeLeaving();
    } catch (...) {
        EndUpdate();
        throw;
    }
    KeepFiled(fileable);
    EndUpdate();
}

bool TdxBarItemLinks::ReachesOwner(IdxBarLinksOwner* owner) {
    std::set<const TdxBarItemLinks*> visited;
    return ReachesOwnerGuarded(owner, visited);
}

bool TdxBarItemLinks::ReachesOwnerGuarded(IdxBarLinksOwner* owner, std::set<const TdxBarItemLinks*>& visited) {
    if (!owner) return false;
    if (owner_ == owner) return true;
    if (!visited.insert(this).second) return false;
    platform::TComponent* ownerInstance = owner->OwnerInstance();
    for (int i = 0; i < Count(); ++i) {
        TdxBarItem* item = LinkAt(i)->Item();
        if (!item) continue;
        if (ownerInstance && item == ownerInstance) return true;
        TdxBarItemLinks* nested = item->GetItemLinks();
        if (nested && nested->ReachesOwnerGuarded(owner, visited)) return true;
    }
    return false;
}

// ---- Loading ------------------------------------------------------------------------

void TdxBarItemLinks::ResolveLoadedItems() {
    BeginUpdate();
    try {
        for (int i = Count() - 1; i >= 0; --i) {
            if (i >= Count()) continue;
            TdxBarItemLink* link = LinkAt(i);
            if (!link->PendingItemName()) continue;
            const std::string name = *link->PendingItemName();
            link->ForgetPendingItemName();
            TdxBarItem* item = FindItemByName(manager_, name);
            if (!item) continue;
            try {
                link->SetItem(item);
            } catch (const foundation::EdxException&) {
                // The refused link is gone; the others still bind.
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    ApplyRestoredState(true);
}

void TdxBarItemLinks::ApplyRestoredState(bool withVisibility) {
    BeginUpdate();
    try {
        for (int i = 0; i < Count(); ++i)
            if (LinkAt(i)->Item()) LinkAt(i)->ApplyMostRecentlyUsed();
        if (withVisibility)
            for (int i = 0; i < Count(); ++i) {
                TdxBarItemLink* link = LinkAt(i);
                if (link->visible_ != link->loadedVisible_) link->visible_ = link->loadedVisible_;
            }
        // By loaded position, and in list order within one.
        const auto hasLoadedPosition = [count = RecentCount()](const TdxBarItemLink* link) {
            return link->LoadedRecentIndex() >= 0 && link->LoadedRecentIndex() < count;
        };
        std::vector<std::pair<int, TdxBarItemLink*>> loaded;
        for (int i = 0; i < Count(); ++i)
            if (hasLoadedPosition(LinkAt(i))) loaded.emplace_back(LinkAt(i)->LoadedRecentIndex(), LinkAt(i));
        std::stable_sort(loaded.begin(), loaded.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Moved one by one to positions 0, 1, 2… the loaded links lead the
        // order as loaded and the others follow as they stood: a stored
        // layout read back is put in place in one pass.
        bool leading = true;
        for (std::size_t i = 0; i < loaded.size() && leading; ++i) leading = loaded[i].first == static_cast<int>(i);
        if (leading && !loaded.empty()) {
            std::vector<TdxBarItemLink*> order;
            order.reserve(recent_.size());
            for (const auto& [position, link] : loaded) order.push_back(link);
            for (TdxBarItemLink* link : recent_)
                if (!hasLoadedPosition(link)) order.push_back(link);
            recent_.assign(order);
            RekeyRecent();
        }
        for (const auto& [position, link] : loaded) {
            link->useCount_ = link->LoadedUseCount();
            if (!leading) MoveInRecent(link, position);
            link->ForgetLoadedRecentIndex();
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    if (barControl_) BarSeams().CreateItemControls(barControl_);
    RebuildLists();
}

// ---- Stored layouts -----------------------------------------------------------------

std::vector<TdxBarLayoutLink> TdxBarItemLinks::StoredLinks() const {
    std::vector<TdxBarLayoutLink> stored;
    for (int i = 0; i < Count(); ++i) {
        TdxBarItemLink* link = LinkAt(i);
        TdxBarItem* item = link->Item();
        if (!item || item->Name().empty() || link->MergedWith()) continue;
        TdxBarLayoutLink record;
        record.ItemName = item->Name();
        record.BeginGroup = link->beginGroup_;
        record.UserDefine = link->userDefine_;
        record.UserCaption = link->userCaption_;
        record.UserPaintStyle = link->userPaintStyle_;
        record.UserWidth = link->userWidth_;
        if ((link->userDefine_ & udGlyph) && link->userGlyph_ && !link->userGlyph_->Empty()) {
            platform::TMemoryStream stream;
            link->userGlyph_->SaveToStream(stream);
            const auto* bytes = static_cast<const std::uint8_t*>(stream.Memory());
            record.UserGlyph = std::vector<std::uint8_t>(bytes, bytes + stream.Size());
        }
        record.ButtonGroup = link->buttonGroup_;
        record.Position = link->position_;
        record.ViewLevels = link->viewLevels_;
        record.Visible = link->visible_;
        record.HasUsage = true;
        record.UseCount = link->useCount_;
        record.RecentIndex = link->RecentIndex();
        record.MostRecentlyUsed = link->mostRecentlyUsed_;
        stored.push_back(std::move(record));
    }
    return stored;
}

std::vector<TdxBarExistingLink> TdxBarItemLinks::ExistingLinks(const std::vector<TdxBarComponent*>& newItems) const {
    std::vector<TdxBarExistingLink> existing;
    for (int i = 0; i < Count(); ++i) {
        TdxBarItem* item = LinkAt(i)->Item();
        const bool isNew = item && std::find(newItems.begin(), newItems.end(), item) != newItems.end();
        existing.push_back({item ? item->Name() : std::string(), isNew});
    }
    return existing;
}

namespace {

// The stored values of one link; false when its item is gone or refuses
// the place (the link is then freed).
bool ApplyStoredLink(TdxBarItemLink* link, const TdxBarLayoutLink& stored, TdxBarItem* item, bool onBar) {
    if (!item) {
        platform::TObject::Free(link);
        return false;
    }
    try {
        link->SetItem(item);
    } catch (const foundation::EdxException&) {
        return false;
    }
    link->SetBeginGroup(stored.BeginGroup);
    TdxBarUserDefines userDefine = stored.UserDefine;
    if (!stored.UserGlyph) userDefine &= static_cast<TdxBarUserDefines>(~udGlyph);
    if (userDefine & udCaption) link->SetUserCaption(stored.UserCaption);
    if (userDefine & udPaintStyle) link->SetUserPaintStyle(static_cast<TdxBarPaintStyle>(stored.UserPaintStyle));
    if (userDefine & udWidth) link->SetUserWidth(stored.UserWidth);
    if (userDefine & udGlyph) {
        platform::TBitmap glyph;
        platform::TMemoryStream stream;
        stream.WriteBuffer(stored.UserGlyph->data(), static_cast<std::int64_t>(stored.UserGlyph->size()));
        stream.SetPosition(0);
        try {
            glyph.LoadFromStream(stream);
            link->SetUserGlyph(&glyph);
        } catch (const platform::Exception&) {
            userDefine &= static_cast<TdxBarUserDefines>(~udGlyph);
        }
    }
    link->SetUserDefine(userDefine);
    if (onBar) {
        link->SetButtonGroup(static_cast<TdxBarButtonGroupPosition>(stored.ButtonGroup));
        link->SetPosition(static_cast<TdxBarItemPosition>(stored.Position));
        if (stored.ViewLevels) link->SetViewLevels(*stored.ViewLevels & AllItemViewLevels);
    }
    link->SetLoadedState(stored.HasUsage ? stored.UseCount : 0, stored.HasUsage ? stored.RecentIndex : -1,
                         onBar ? stored.Visible : true);
    return true;
}

}  // namespace

void TdxBarItemLinks::ApplyReadLinks(const std::vector<TdxBarLayoutLink>& read,
                                     const std::vector<TdxBarLinkOrigin>& order) {
    // The manager's items by folded name, the first of a name as
    // FindItemByName finds it: thousands of links read in linear time.
    std::unordered_map<std::string, TdxBarItem*> itemsByName;
    for (int i = 0; manager_ && i < manager_->ItemCount(); ++i)
        if (TdxBarItem* item = manager_->Items(i); item && !item->Name().empty())
            itemsByName.emplace(platform::AnsiFoldCase(item->Name()), item);
    const auto itemNamed = [&itemsByName](const std::string& name) {
        const auto found = itemsByName.find(platform::AnsiFoldCase(name));
        return found == itemsByName.end() ? nullptr : found->second;
    };
    BeginUpdate();
    try {
        std::vector<TdxBarItemLink*> before;
        for (int i = 0; i < Count(); ++i) before.push_back(LinkAt(i));
        std::unordered_set<TdxBarItemLink*> kept;
        for (const TdxBarLinkOrigin& origin : order)
            if (!origin.Read) kept.insert(before.at(static_cast<std::size_t>(origin.Index)));
        // The links not kept go first, from the last to the first: each
        // leaves the end of the list.
        for (auto link = before.rbegin(); link != before.rend(); ++link)
            if (!kept.count(*link)) platform::TObject::Free(*link);
        std::vector<TdxBarItemLink*> placed;
        for (const TdxBarLinkOrigin& origin : order) {
            if (!origin.Read) {
                TdxBarItemLink* link = before.at(static_cast<std::size_t>(origin.Index));
                link->SetMergedWith(nullptr);
                placed.push_back(link);
                continue;
            }
            TdxBarItemLink* link = AddLink();
            const TdxBarLayoutLink& stored = read.at(static_cast<std::size_t>(origin.Index));
            if (ApplyStoredLink(link, stored, itemNamed(stored.ItemName), IsBarLinks())) placed.push_back(link);
        }
        // A refused link has freed itself, so the placed links are all the
        // links: one step puts them in order, however kept and read ones
        // interleave.
        SetOrder(std::vector<platform::TCollectionItem*>(placed.begin(), placed.end()));
    } catch (...) {
        EndUpdate();
        ApplyRestoredState(true);
        throw;
    }
    EndUpdate();
    ApplyRestoredState(true);
}

void TdxBarItemLinks::ApplyUsageFlags(const std::vector<bool>& mostRecentlyUsed) {
    std::vector<TdxBarItemLink*> stored;
    for (int i = 0; i < Count(); ++i)
        if (LinkAt(i)->Item() && !LinkAt(i)->Item()->Name().empty() && !LinkAt(i)->MergedWith())
            stored.push_back(LinkAt(i));
    for (std::size_t i = 0; i < stored.size() && i < mostRecentlyUsed.size(); ++i)
        stored[i]->mostRecentlyUsed_ = mostRecentlyUsed[i];
    ApplyRestoredState(false);
    CompactRecentOrder();
}

TdxBarLinkKeys TdxBarItemLinks::LayoutKeys() const {
    const bool usage = manager_ && manager_->HasRecentItemsStyle() && UseRecentItems();
    return {IsBarLinks(), usage, manager_ && manager_->IsCapturingSavedLayout()};
}

void TdxBarItemLinks::ReadLayout(platform::TCustomIniFile& file, const std::string& section, bool registry) {
    TdxBarLayoutReader reader(file, registry);
    const TdxBarLayoutPlace place{std::string(), registry};
    TdxBarManager* manager = manager_;
    const std::vector<TdxBarLayoutLink> read =
        ReadLinkSections(reader, place, section, LayoutKeys(),
                         [manager](const std::string& name) { return FindItemByName(manager, name) != nullptr; });
    std::vector<std::string> names;
    for (const TdxBarLayoutLink& link : read) names.push_back(link.ItemName);
    ApplyReadLinks(read, MergeReadLinks(ExistingLinks({}), names, false));
}

void TdxBarItemLinks::ReadRecentUseFlags(platform::TCustomIniFile& file, const std::string& section) {
    TdxBarLayoutReader reader(file, false);
    const TdxBarLayoutPlace place{std::string(), false};
    const int count = reader.Integer(section, "ItemLinkCount", 0, 0, INT_MAX);
    std::vector<bool> flags;
    for (int m = 0; m < count && m < Count(); ++m)
        flags.push_back(reader.Boolean(place.LinkSection(section, m), "MostRecentlyUsed", true));
    ApplyUsageFlags(flags);
}

void TdxBarItemLinks::WriteLayout(platform::TCustomIniFile& file, const std::string& section, bool registry) {
    WriteLinkSections(file, TdxBarLayoutPlace{std::string(), registry}, section, StoredLinks(), LayoutKeys());
}

void TdxBarItemLinks::RestoreSubItemLayouts(platform::TCustomIniFile& file, const std::string& section) {
    // A sub-item restores its links and then asks its own links again: a
    // submenu that holds itself is restored once.
    static std::vector<const void*> walking;
    WalkGuard guard(walking, this);
    if (!guard.entered) return;
    std::vector<TdxBarItem*> items;
    for (int i = 0; i < Count(); ++i)
        if (TdxBarItem* item = LinkAt(i)->Item()) items.push_back(item);
    for (TdxBarItem* item : items) item->RestoreNestedLayout(file, section);
}

}  // namespace bars
