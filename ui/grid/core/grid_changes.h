// The grid's change objects (layout, size, repaint, control focus) and the
// queue that holds them while the grid is locked: equal changes merged,
// changes covered by a wider one dropped, the rest run in order.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/rtl/object.h"

namespace foundation {
class TcxRegion;
}

namespace grid {

class TcxCustomGrid;
class TcxCustomGridView;

// What a change covers, or what may cover it: a kind, a view (null for the
// whole grid) and one more value of the kind's own.
enum TcxGridChangeKeyKind : int { gckLayout, gckSize, gckSizeOfMaster, gckData };

struct TcxGridChangeKey {
    int Kind = 0;
    const void* View = nullptr;
    int Extra = 0;
    friend bool operator==(const TcxGridChangeKey&, const TcxGridChangeKey&) = default;
};

class TcxCustomGridChange : public platform::Derive<TcxCustomGridChange, platform::TObject> {
public:
    TcxCustomGrid* GridControl() const { return gridControl_; }
    void SetGridControl(TcxCustomGrid* grid) { gridControl_ = grid; }

    virtual bool CanRunLocked() { return true; }
    virtual void Execute() = 0;
    // By default: one of CoveringKeys is among the other's CoverKeys.
    virtual bool IsCoveredBy(TcxCustomGridChange* change);
    virtual bool CanMergeEqual() { return true; }
    // The same class.
    virtual bool SameAs(TcxCustomGridChange* change);
    virtual bool IsQueueable() { return true; }
    // This queued change stays and `dropped`, equal to it, goes: it may take
    // over what the later one carried.
    virtual void MergeWith(TcxCustomGridChange* dropped) { (void)dropped; }

    // What the queue indexes by, so that compaction never compares every
    // pair. SameAs may be true only for changes of equal EqualityHash;
    // IsCoveredBy only by a change whose CoverKeys meet this one's
    // CoveringKeys.
    virtual std::size_t EqualityHash();
    virtual void GetCoverKeys(std::vector<TcxGridChangeKey>& keys) { (void)keys; }
    virtual void GetCoveringKeys(std::vector<TcxGridChangeKey>& keys) { (void)keys; }
    // The view whose removal drops the change unrun; null for none.
    virtual TcxCustomGridView* AimedView() const { return nullptr; }

private:
    TcxCustomGrid* gridControl_ = nullptr;
};

class TcxCustomGridViewChange : public platform::Derive<TcxCustomGridViewChange, TcxCustomGridChange> {
public:
    explicit TcxCustomGridViewChange(TcxCustomGridView* view) : targetView_(view) {}
    TcxCustomGridView* TargetView() const { return targetView_; }
    // The same class and view.
    bool SameAs(TcxCustomGridChange* change) override;
    std::size_t EqualityHash() override;
    TcxCustomGridView* AimedView() const override { return targetView_; }

private:
    TcxCustomGridView* targetView_;
};

class TcxGridLayoutChange : public platform::Derive<TcxGridLayoutChange, TcxCustomGridViewChange> {
public:
    using Derive::Derive;
    void Execute() override;
    void GetCoverKeys(std::vector<TcxGridChangeKey>& keys) override;
    void GetCoveringKeys(std::vector<TcxGridChangeKey>& keys) override;
};

class TcxGridSizeChange : public platform::Derive<TcxGridSizeChange, TcxCustomGridViewChange> {
public:
    TcxGridSizeChange(TcxCustomGridView* view, bool masterUnchanged = false, bool viewOnly = false)
        : Derive(view), masterUnchanged_(masterUnchanged), viewOnly_(viewOnly) {}
    bool MasterUnchanged() const { return masterUnchanged_; }
    bool ViewOnly() const { return viewOnly_; }
    void Execute() override;
    bool SameAs(TcxCustomGridChange* change) override;
    std::size_t EqualityHash() override;
    void GetCoverKeys(std::vector<TcxGridChangeKey>& keys) override;
    void GetCoveringKeys(std::vector<TcxGridChangeKey>& keys) override;

private:
    bool masterUnchanged_;
    bool viewOnly_;
};

// A repaint of the whole view, a rectangle of it or a region of it.
class TcxGridViewChange : public platform::Derive<TcxGridViewChange, TcxCustomGridViewChange> {
public:
    explicit TcxGridViewChange(TcxCustomGridView* view);
    TcxGridViewChange(TcxCustomGridView* view, const platform::TRect& rect);
    // The region is copied.
    TcxGridViewChange(TcxCustomGridView* view, foundation::TcxRegion* region);
    ~TcxGridViewChange() override;
    const platform::TRect& RepaintBounds() const { return repaintBounds_; }
    foundation::TcxRegion* RepaintRegion() const { return repaintRegion_.get(); }
    void Execute() override;
    bool SameAs(TcxCustomGridChange* change) override;
    std::size_t EqualityHash() override;
    void GetCoveringKeys(std::vector<TcxGridChangeKey>& keys) override;

private:
    platform::TRect repaintBounds_{};
    std::unique_ptr<foundation::TcxRegion> repaintRegion_;
};

class TcxGridControlFocusChange : public platform::Derive<TcxGridControlFocusChange, TcxCustomGridViewChange> {
public:
    using Derive::Derive;
    void Execute() override;
};

// The grid's pending list. Compact merges equal changes and drops covered
// ones exactly as a walk over every pair would, through indexes by class,
// view and key.
class TcxGridChangeQueue {
public:
    TcxGridChangeQueue();
    ~TcxGridChangeQueue();
    TcxGridChangeQueue(const TcxGridChangeQueue&) = delete;
    TcxGridChangeQueue& operator=(const TcxGridChangeQueue&) = delete;

    void Add(std::unique_ptr<TcxCustomGridChange> change) { pending_.push_back(std::move(change)); }
    int Count() const { return static_cast<int>(pending_.size()); }
    TcxCustomGridChange* Items(int index) const;
    // Frees every change unrun.
    void Clear() { pending_.clear(); }
    // Frees the changes aimed at `view` unrun.
    void Purge(TcxCustomGridView* view);
    // Empties the list and answers what is left of it to run, in order.
    std::vector<std::unique_ptr<TcxCustomGridChange>> TakeCompacted();

private:
    std::vector<std::unique_ptr<TcxCustomGridChange>> pending_;
};

}  // namespace grid
