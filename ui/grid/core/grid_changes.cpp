// The grid's change objects and the compaction of its pending list.
#include "ui/grid/core/grid_changes.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/rtl/exceptions.h"
#include "ui/foundation/graphics/region.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_view.h"

namespace grid {

using platform::TRect;

namespace {

std::size_t Mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

std::size_t PointerHash(const void* p) { return std::hash<const void*>()(p); }

struct KeyHash {
    std::size_t operator()(const TcxGridChangeKey& key) const {
        return Mix(Mix(std::hash<int>()(key.Kind), PointerHash(key.View)), std::hash<int>()(key.Extra));
    }
};

// A multimap without a heap node per entry: entries sit in one vector,
// chained per bucket through their indexes. Compaction fills three of these
// with about one entry per change, so a node per entry was most of its time.
template <class K, class V, class Hash>
class FlatMultiIndex {
public:
    explicit FlatMultiIndex(std::size_t expected) {
        entries_.reserve(expected);
        std::size_t buckets = 16;
        bits_ = 4;
        while (buckets < expected * 2) {
            buckets *= 2;
            ++bits_;
        }
        heads_.assign(buckets, -1);
    }

    void Add(const K& key, V value) {
        if (entries_.size() >= heads_.size()) Grow();
        int& head = heads_[Bucket(key)];
        entries_.push_back({key, value, head});
        head = static_cast<int>(entries_.size() - 1);
    }

    // Calls `visit` with each value added under `key` until it answers true;
    // answers whether one did.
    template <class Visit>
    bool AnyOf(const K& key, Visit&& visit) const {
        for (int e = heads_[Bucket(key)]; e >= 0; e = entries_[static_cast<std::size_t>(e)].Next) {
            const Entry& entry = entries_[static_cast<std::size_t>(e)];
            if (entry.Key == key && visit(entry.Value)) return true;
        }
        return false;
    }

private:
    struct Entry {
        K Key;
        V Value;
        int Next;
    };

    void Grow() {
        heads_.assign(heads_.size() * 2, -1);
        ++bits_;
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            int& head = heads_[Bucket(entries_[e].Key)];
            entries_[e].Next = head;
            head = static_cast<int>(e);
        }
    }

    // Pointers and small numbers differ in their high bits once multiplied.
    std::size_t Bucket(const K& key) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(Hash()(key)) * 0x9e3779b97f4a7c15ull) >> (64 - bits_));
    }

    std::vector<Entry> entries_;
    std::vector<int> heads_;
    int bits_ = 4;
};

struct IdentityHash {
    std::size_t operator()(std::size_t hash) const { return hash; }
};

void AddMasterKeys(TcxCustomGridView* view, int kind, std::vector<TcxGridChangeKey>& keys) {
    if (!view) return;
    for (TcxCustomGridView* master = view->MasterGridView(); master; master = master->MasterGridView())
        keys.push_back({kind, master, 0});
}

}  // namespace

// --- Base --------------------------------------------------------------------------------

bool TcxCustomGridChange::IsCoveredBy(TcxCustomGridChange* change) {
    // Asked for every pair the queue's indexes bring together: the key lists
    // reuse their storage instead of allocating each time.
    thread_local std::vector<TcxGridChangeKey> covering, covers;
    covering.clear();
    GetCoveringKeys(covering);
    if (covering.empty()) return false;
    covers.clear();
    change->GetCoverKeys(covers);
    for (const TcxGridChangeKey& key : covering)
        if (std::find(covers.begin(), covers.end(), key) != covers.end()) return true;
    return false;
}

bool TcxCustomGridChange::SameAs(TcxCustomGridChange* change) { return &change->ClassType() == &ClassType(); }

std::size_t TcxCustomGridChange::EqualityHash() { return PointerHash(&ClassType()); }

bool TcxCustomGridViewChange::SameAs(TcxCustomGridChange* change) {
    if (!TcxCustomGridChange::SameAs(change)) return false;
    return static_cast<TcxCustomGridViewChange*>(change)->targetView_ == targetView_;
}

std::size_t TcxCustomGridViewChange::EqualityHash() {
    return Mix(TcxCustomGridChange::EqualityHash(), PointerHash(targetView_));
}

// --- Layout ------------------------------------------------------------------------------

void TcxGridLayoutChange::GetCoverKeys(std::vector<TcxGridChangeKey>& keys) {
    keys.push_back({gckLayout, TargetView(), 0});
}

// Covered by a layout change of the whole grid or of a master at any depth,
// and by a size change of the whole grid, of the view or of a master.
void TcxGridLayoutChange::GetCoveringKeys(std::vector<TcxGridChangeKey>& keys) {
    keys.push_back({gckLayout, nullptr, 0});
    keys.push_back({gckSize, nullptr, 0});
    if (!TargetView()) return;
    keys.push_back({gckSize, TargetView(), 0});
    AddMasterKeys(TargetView(), gckLayout, keys);
    AddMasterKeys(TargetView(), gckSize, keys);
}

void TcxGridLayoutChange::Execute() {
    TcxCustomGridView* view = TargetView();
    if (!view) {
        if (TcxCustomGrid* grid = GridControl()) {
            grid->GridLayout()->Calculate();
            // Put off until the running layout ends; the layout run then reports.
            if (grid->GridLayout()->IsLayoutAsked()) return;
            grid->GridPainter()->Invalidate(true);
        }
    } else if (view->CanApplyChanges()) {
        TcxGridSite* site = view->Site();
        const TRect bounds = site ? site->ClientRect() : TRect{};
        if (bounds.Width() > 0 && bounds.Height() > 0) {
            view->ViewInfo()->Recalculate();
            site->Invalidate();
        }
    }
    if (GridControl()) GridControl()->DoLayoutChanged(view);
}

// --- Size --------------------------------------------------------------------------------

bool TcxGridSizeChange::SameAs(TcxCustomGridChange* change) {
    if (!TcxCustomGridViewChange::SameAs(change)) return false;
    auto* other = static_cast<TcxGridSizeChange*>(change);
    return other->masterUnchanged_ == masterUnchanged_ && other->viewOnly_ == viewOnly_;
}

std::size_t TcxGridSizeChange::EqualityHash() {
    return Mix(TcxCustomGridViewChange::EqualityHash(), (masterUnchanged_ ? 1u : 0u) | (viewOnly_ ? 2u : 0u));
}

// A top view's size change ends in a layout of the whole grid: a grid
// layout change queued beside it would lay the grid out twice.
void TcxGridSizeChange::GetCoverKeys(std::vector<TcxGridChangeKey>& keys) {
    keys.push_back({gckSize, TargetView(), 0});
    keys.push_back({gckSizeOfMaster, TargetView(), masterUnchanged_ ? 1 : 0});
    TcxCustomGridView* view = TargetView();
    if (view && !(viewOnly_ && masterUnchanged_) && !view->MasterGridView() && !view->IsPattern() &&
        view->CanApplyChanges())
        keys.push_back({gckLayout, nullptr, 0});
}

void TcxGridSizeChange::GetCoveringKeys(std::vector<TcxGridChangeKey>& keys) {
    if (viewOnly_) keys.push_back({gckSizeOfMaster, TargetView(), masterUnchanged_ ? 1 : 0});
    keys.push_back({gckData, TargetView(), 0});
}

void TcxGridSizeChange::Execute() {
    TcxCustomGridView* view = TargetView();
    if (!view) {
        TcxCustomGrid* grid = GridControl();
        if (!grid) return;
        if (TcxCustomGridView* active = grid->ActiveView())
            active->SizeChanged(false, masterUnchanged_);
        else
            grid->LayoutChanged();
        return;
    }
    if (!view->CanApplyChanges()) return;
    if (TcxCustomGridViewInfoCache* cache = view->ViewInfoCache()) cache->UnassignValues(masterUnchanged_);
    if (!(viewOnly_ && masterUnchanged_)) {
        if (TcxCustomGridView* master = view->MasterGridView()) {
            if (view->IsPattern()) return;
            if (master->PostChange(std::make_unique<TcxGridSizeChange>(master, masterUnchanged_, false))) return;
        } else if (!view->IsPattern()) {
            if (GridControl()) GridControl()->LayoutChanged();
            return;
        }
    }
    view->LayoutChanged(true);
}

// --- Repaint -----------------------------------------------------------------------------

TcxGridViewChange::TcxGridViewChange(TcxCustomGridView* view) : Derive(view) {}

TcxGridViewChange::TcxGridViewChange(TcxCustomGridView* view, const TRect& rect) : Derive(view), repaintBounds_(rect) {}

TcxGridViewChange::TcxGridViewChange(TcxCustomGridView* view, foundation::TcxRegion* region) : Derive(view) {
    if (!region) return;
    repaintRegion_ = std::make_unique<foundation::TcxRegion>();
    repaintRegion_->CombineWith(*region, foundation::roSet);
}

TcxGridViewChange::~TcxGridViewChange() = default;

bool TcxGridViewChange::SameAs(TcxCustomGridChange* change) {
    if (!TcxCustomGridViewChange::SameAs(change)) return false;
    auto* other = static_cast<TcxGridViewChange*>(change);
    if (!repaintRegion_ && !other->repaintRegion_) return repaintBounds_ == other->repaintBounds_;
    return repaintRegion_ && other->repaintRegion_ && repaintRegion_->IsEqual(other->repaintRegion_.get());
}

std::size_t TcxGridViewChange::EqualityHash() {
    std::size_t hash = TcxCustomGridViewChange::EqualityHash();
    if (repaintRegion_) return Mix(hash, 1);
    for (int v : {repaintBounds_.Left, repaintBounds_.Top, repaintBounds_.Right, repaintBounds_.Bottom})
        hash = Mix(hash, std::hash<int>()(v));
    return hash;
}

void TcxGridViewChange::GetCoveringKeys(std::vector<TcxGridChangeKey>& keys) {
    keys.push_back({gckLayout, TargetView(), 0});
    keys.push_back({gckSize, TargetView(), 0});
}

void TcxGridViewChange::Execute() {
    TcxCustomGridView* view = TargetView();
    if (!view || !view->Painter()) return;
    if (repaintBounds_.Width() > 0 && repaintBounds_.Height() > 0)
        view->Painter()->InvalidateRect(repaintBounds_);
    else if (repaintRegion_)
        view->Painter()->InvalidateRegion(repaintRegion_.get());
    else
        view->Painter()->Invalidate();
}

// --- Control focus -----------------------------------------------------------------------

void TcxGridControlFocusChange::Execute() {
    TcxCustomGridView* view = TargetView();
    if (view && view->CanApplyChanges()) view->Controller()->ControlFocusChanged();
}

// --- The queue ---------------------------------------------------------------------------

TcxGridChangeQueue::TcxGridChangeQueue() = default;
TcxGridChangeQueue::~TcxGridChangeQueue() = default;

TcxCustomGridChange* TcxGridChangeQueue::Items(int index) const {
    if (index < 0 || index >= Count())
        throw platform::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return pending_[static_cast<std::size_t>(index)].get();
}

void TcxGridChangeQueue::Purge(TcxCustomGridView* view) {
    std::erase_if(pending_, [view](const std::unique_ptr<TcxCustomGridChange>& c) { return c->AimedView() == view; });
}

// Merging walks the pending list with the kept changes indexed by their
// equality hash. A change is dropped as covered by a later one when any
// change after it covers it (none after it has gone yet when it is
// examined), and as covered by an earlier one when any survivor of that
// first pass before it does; both are answered by indexes of cover keys
// instead of walking every pair.
std::vector<std::unique_ptr<TcxCustomGridChange>> TcxGridChangeQueue::TakeCompacted() {
    std::vector<std::unique_ptr<TcxCustomGridChange>> list;
    {
        std::vector<std::unique_ptr<TcxCustomGridChange>> pending;
        pending.swap(pending_);
        // Equality hash -> place in `list`. Most of a long queue is usually
        // repeats, so both start small and grow with what is kept.
        FlatMultiIndex<std::size_t, std::size_t, IdentityHash> kept(64);
        for (std::size_t i = 0; i < pending.size(); ++i) {
            // A long queue's changes lie beyond the cache: fetch ahead, with
            // the allocator's header before each, which freeing reads.
            if (i + 16 < pending.size()) {
                const auto ahead = reinterpret_cast<std::uintptr_t>(pending[i + 16].get());
                __builtin_prefetch(reinterpret_cast<const void*>(ahead));
                __builtin_prefetch(reinterpret_cast<const void*>(ahead - sizeof(std::size_t)));
            }
            std::unique_ptr<TcxCustomGridChange>& change = pending[i];
            const std::size_t hash = change->EqualityHash();
            if (change->CanMergeEqual()) {
                std::size_t equal = list.size();
                kept.AnyOf(hash, [&](std::size_t place) {
                    if (place < equal && list[place]->SameAs(change.get())) equal = place;
                    return false;
                });
                if (equal < list.size()) {
                    list[equal]->MergeWith(change.get());
                    change.reset();
                    continue;
                }
            }
            kept.Add(hash, list.size());
            list.push_back(std::move(change));
        }
        // The grid queues about as many changes in its next update: keep
        // the room unless changes were queued meanwhile.
        pending.clear();
        if (pending_.empty()) pending_.swap(pending);
    }
    if (list.size() < 2) return list;

    using Index = FlatMultiIndex<TcxGridChangeKey, TcxCustomGridChange*, KeyHash>;
    std::vector<TcxGridChangeKey> keys;
    auto coveredByIndexed = [&keys](TcxCustomGridChange* change, const Index& index) {
        keys.clear();
        change->GetCoveringKeys(keys);
        for (const TcxGridChangeKey& key : keys)
            if (index.AnyOf(key, [change](TcxCustomGridChange* other) { return change->IsCoveredBy(other); }))
                return true;
        return false;
    };
    auto addToIndex = [&keys](TcxCustomGridChange* change, Index& index) {
        keys.clear();
        change->GetCoverKeys(keys);
        for (const TcxGridChangeKey& key : keys) index.Add(key, change);
    };

    std::vector<char> dropped(list.size(), 0);
    {
        Index later(list.size() * 2);
        for (std::size_t i = list.size(); i-- > 0;) {
            if (coveredByIndexed(list[i].get(), later)) dropped[i] = 1;
            addToIndex(list[i].get(), later);
        }
    }
    {
        Index earlier(list.size() * 2);
        std::vector<char> droppedLater(list.size(), 0);
        for (std::size_t b = 0; b < list.size(); ++b) {
            if (dropped[b]) continue;
            if (coveredByIndexed(list[b].get(), earlier)) droppedLater[b] = 1;
            addToIndex(list[b].get(), earlier);
        }
        for (std::size_t i = 0; i < list.size(); ++i) dropped[i] |= droppedLater[i];
    }
    std::vector<std::unique_ptr<TcxCustomGridChange>> result;
    result.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!dropped[i]) result.push_back(std::move(list[i]));
    return result;
}

}  // namespace grid
