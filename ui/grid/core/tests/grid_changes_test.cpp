// The change queue: merging, covering, the run of a batch (locks around
// changes that must not run locked, a raising change, a view freed in the
// middle of a batch) and our indexed compaction against a pairwise walk
// written from the steps, on random sequences.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>

#include "ui/grid/core/grid_changes.h"
#include "ui/grid/core/tests/grid_test_support.h"

namespace grid::testing {
namespace {

using platform::Derive;
using platform::TRect;

// A change that logs its run under a name.
class TLogChange : public Derive<TLogChange, TcxCustomGridViewChange> {
public:
    TLogChange(TcxCustomGridView* view, std::string name, std::vector<std::string>* log)
        : Derive(view), name_(std::move(name)), log_(log) {}
    void Execute() override {
        log_->push_back(name_);
        if (onRun) onRun();
    }
    bool SameAs(TcxCustomGridChange* change) override {
        return TcxCustomGridViewChange::SameAs(change) && static_cast<TLogChange*>(change)->name_ == name_;
    }
    std::size_t EqualityHash() override { return std::hash<std::string>()(name_); }
    std::function<void()> onRun;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// Runs only with the grid unlocked.
class TUnlockedChange : public Derive<TUnlockedChange, TLogChange> {
public:
    using Derive::Derive;
    bool CanRunLocked() override { return false; }
};

// The data side's changes as the queue sees them: a data change covers the
// view's size and record changes; a record change is covered by the view's
// layout, size and data changes.
class TDataChange : public Derive<TDataChange, TcxCustomGridViewChange> {
public:
    using Derive::Derive;
    void Execute() override {}
    void GetCoverKeys(std::vector<TcxGridChangeKey>& keys) override { keys.push_back({gckData, TargetView(), 0}); }
};

class TRecordChange : public Derive<TRecordChange, TcxCustomGridViewChange> {
public:
    TRecordChange(TcxCustomGridView* view, int record) : Derive(view), record_(record) {}
    void Execute() override {}
    bool SameAs(TcxCustomGridChange* change) override {
        return TcxCustomGridViewChange::SameAs(change) && static_cast<TRecordChange*>(change)->record_ == record_;
    }
    std::size_t EqualityHash() override { return TcxCustomGridViewChange::EqualityHash() * 31 + record_; }
    void GetCoveringKeys(std::vector<TcxGridChangeKey>& keys) override {
        for (int kind : {gckLayout, gckSize, gckData}) keys.push_back({kind, TargetView(), 0});
    }

private:
    int record_;
};

class TUnmergeableChange : public Derive<TUnmergeableChange, TcxGridViewChange> {
public:
    using Derive::Derive;
    bool CanMergeEqual() override { return false; }
};

using GridChangesTest = GridTest;

TEST_F(GridChangesTest, TheEdgeCasesOfMergingAndCovering) {
    TcxGridLevel* top = nullptr;
    TStubView* master = NewTopView(&top);
    TStubView* pattern = NewView();
    top->Add()->SetGridView(pattern);
    TcxCustomGridView* clone = pattern->Level()->CreateLinkedView(pattern->Level()->DetailRelation(), 0);
    ASSERT_EQ(clone->MasterGridView(), master);
    TStubView* other = NewTopView();

    using Make = std::function<std::unique_ptr<TcxCustomGridChange>()>;
    auto repaint = [](TcxCustomGridView* v) -> Make { return [v] { return std::make_unique<TcxGridViewChange>(v); }; };
    auto layout = [](TcxCustomGridView* v) -> Make { return [v] { return std::make_unique<TcxGridLayoutChange>(v); }; };
    auto size = [](TcxCustomGridView* v, bool mu = false, bool vo = false) -> Make {
        return [=] { return std::make_unique<TcxGridSizeChange>(v, mu, vo); };
    };
    struct Case {
        const char* what;
        std::vector<Make> posted;
        std::vector<int> survivors;  // indexes into `posted`
    };
    const Case cases[] = {
        {"two repaints of a view merge", {repaint(master), repaint(master)}, {0}},
        {"a repaint is covered by a size change of its view", {repaint(master), size(master)}, {1}},
        {"... and by one queued before it", {size(master), repaint(master)}, {0}},
        {"repaints of two views stay", {repaint(master), repaint(other)}, {0, 1}},
        {"a detail's layout goes under its master's, after it", {layout(clone), layout(master)}, {1}},
        {"... and before it", {layout(master), layout(clone)}, {0}},
        {"... and under the whole grid's", {layout(clone), layout(nullptr)}, {1}},
        {"a grid layout goes under a grid size change", {layout(nullptr), size(nullptr)}, {1}},
        {"a view-only size change goes under its view's full one", {size(master, true, true), size(master, true)}, {1}},
        {"a size change with another master flag stays", {size(master, false, true), size(master, true)}, {0, 1}},
        {"a record change goes under its view's data change", {std::function([&] {
             return std::unique_ptr<TcxCustomGridChange>(new TRecordChange(master, 3));
         }), std::function([&] { return std::unique_ptr<TcxCustomGridChange>(new TDataChange(master)); })}, {1}},
        {"a change that never merges stays twice", {std::function([&] {
             return std::unique_ptr<TcxCustomGridChange>(new TUnmergeableChange(master));
         }), std::function([&] { return std::unique_ptr<TcxCustomGridChange>(new TUnmergeableChange(master)); })},
         {0, 1}},
    };
    for (const Case& c : cases) {
        TcxGridChangeQueue queue;
        std::map<TcxCustomGridChange*, int> index;
        for (std::size_t i = 0; i < c.posted.size(); ++i) {
            auto change = c.posted[i]();
            index[change.get()] = static_cast<int>(i);
            queue.Add(std::move(change));
        }
        std::vector<int> survivors;
        for (auto& change : queue.TakeCompacted()) survivors.push_back(index[change.get()]);
        EXPECT_EQ(survivors, c.survivors) << c.what;
        EXPECT_EQ(queue.Count(), 0) << c.what;
    }
}

TEST_F(GridChangesTest, LockedRunsAndCancels) {
    TStubView* view = NewTopView();
    Run(50);
    const int before = view->StubPainter()->invalidations;
    // Two repaints inside one lock: one repaint at the end.
    grid->BeginUpdate();
    view->ViewChanged();
    view->ViewChanged();
    EXPECT_EQ(view->StubPainter()->invalidations, before);
    grid->EndUpdate();
    EXPECT_EQ(view->StubPainter()->invalidations, before + 1);
    // A layout and a size change of the whole grid: the size change resizes
    // the active view, which lays it out once.
    const int calculations = view->StubViewInfo()->calculations;
    grid->BeginUpdate();
    grid->LayoutChanged();
    grid->SizeChanged();
    grid->EndUpdate();
    EXPECT_EQ(view->StubViewInfo()->calculations, calculations + 1);
    // A change that may not wait runs at once, even locked.
    class TNotQueued : public Derive<TNotQueued, TLogChange> {
    public:
        using Derive::Derive;
        bool IsQueueable() override { return false; }
    };
    grid->BeginUpdate();
    std::vector<std::string> runs;
    grid->AddChange(std::make_unique<TNotQueued>(view, "data", &runs));
    EXPECT_EQ(runs, (std::vector<std::string>{"data"}));
    // CancelUpdate at the last lock frees what waits, unrun.
    grid->AddChange(std::make_unique<TLogChange>(view, "cancelled", &runs));
    grid->CancelUpdate();
    EXPECT_EQ(grid->PendingChangeCount(), 0);
    EXPECT_EQ(runs, (std::vector<std::string>{"data"}));
    // EndUpdate on an unlocked grid does nothing.
    grid->EndUpdate();
    EXPECT_FALSE(grid->IsUpdateLocked());
}

TEST_F(GridChangesTest, AChangeThatMustRunUnlockedRunsAfterWhatTheBatchQueuedBeforeIt) {
    TStubView* view = NewTopView();
    log.clear();
    auto first = std::make_unique<TLogChange>(view, "first", &log);
    first->onRun = [&] { grid->AddChange(std::make_unique<TLogChange>(view, "queued by first", &log)); };
    grid->BeginUpdate();
    grid->AddChange(std::move(first));
    grid->AddChange(std::make_unique<TUnlockedChange>(view, "focused record", &log));
    grid->AddChange(std::make_unique<TLogChange>(view, "last", &log));
    grid->EndUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "queued by first", "focused record", "last"}));
    EXPECT_FALSE(grid->IsUpdateLocked());
}

// The rest of a batch after a raising change is freed unrun (the sanitizer
// build finds a leak otherwise) and the lock is released.
TEST_F(GridChangesTest, ARaisingChangeLeavesTheRestUnrunAndFreed) {
    TStubView* view = NewTopView();
    log.clear();
    auto raising = std::make_unique<TLogChange>(view, "raises", &log);
    raising->onRun = [] { throw std::runtime_error("broken"); };
    grid->BeginUpdate();
    grid->AddChange(std::make_unique<TLogChange>(view, "before", &log));
    grid->AddChange(std::move(raising));
    grid->AddChange(std::make_unique<TLogChange>(view, "after", &log));
    EXPECT_THROW(grid->EndUpdate(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "raises"}));
    EXPECT_FALSE(grid->IsUpdateLocked());
    EXPECT_EQ(grid->PendingChangeCount(), 0);
}

// A grid's layout handler that frees a view in the middle of a batch: the
// batch's later changes aimed at it are dropped, not run on freed memory.
TEST_F(GridChangesTest, AViewFreedByALayoutHandlerMidBatchLosesItsChanges) {
    TStubView* view = NewTopView();
    TStubView* doomed = NewView();
    log.clear();
    grid->OnLayoutChanged = [&](TcxCustomGrid*, TcxCustomGridView*) {
        if (doomed) platform::TObject::Free(std::exchange(doomed, nullptr));
    };
    grid->BeginUpdate();
    grid->LayoutChanged();
    grid->AddChange(std::make_unique<TLogChange>(doomed, "doomed", &log));
    grid->AddChange(std::make_unique<TLogChange>(view, "alive", &log));
    grid->EndUpdate();
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"alive"}));
}

TEST_F(GridChangesTest, AHundredThousandRepaintsInOneLockRepaintOnce) {
    TStubView* view = NewTopView();
    Run(50);
    const int before = view->StubPainter()->invalidations;
    view->LockUpdates();
    for (int i = 0; i < 100000; ++i) view->ViewChanged();
    view->UnlockUpdates();
    EXPECT_EQ(view->StubPainter()->invalidations, before + 1);
}

// The compaction as the steps say it, pair by pair.
std::vector<TcxCustomGridChange*> ReferenceCompaction(const std::vector<TcxCustomGridChange*>& pending) {
    std::vector<TcxCustomGridChange*> list;
    for (TcxCustomGridChange* c : pending) {
        bool merged = false;
        if (c->CanMergeEqual())
            for (TcxCustomGridChange* a : list)
                if (a->SameAs(c)) {
                    merged = true;
                    break;
                }
        if (!merged) list.push_back(c);
    }
    for (std::size_t i = 0; i < list.size();) {
        bool covered = false;
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (list[i]->IsCoveredBy(list[j])) {
                covered = true;
                break;
            }
        if (covered)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    for (std::size_t b = list.size(); b-- > 0;) {
        for (std::size_t k = b; k-- > 0;)
            if (list[b]->IsCoveredBy(list[k])) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(b));
                break;
            }
    }
    return list;
}

TEST_F(GridChangesTest, OurCompactionKeepsWhatThePairwiseWalkKeepsInTheSameOrder) {
    TcxGridLevel* top = nullptr;
    TStubView* master = NewTopView(&top);
    TStubView* pattern = NewView();
    top->Add()->SetGridView(pattern);
    TcxGridLevel* detailLevel = pattern->Level();
    TcxCustomGridView* clone1 = detailLevel->CreateLinkedView(detailLevel->DetailRelation(), 0);
    TcxCustomGridView* clone2 = detailLevel->CreateLinkedView(detailLevel->DetailRelation(), 1);
    TStubView* other = NewTopView();
    TcxCustomGridView* views[] = {nullptr, master, pattern, clone1, clone2, other};
    ASSERT_TRUE(clone2->IsDetailOf(master));
    ASSERT_TRUE(pattern->IsDetailOf(master));

    std::mt19937 random(46);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto make = [&]() -> std::unique_ptr<TcxCustomGridChange> {
        TcxCustomGridView* view = views[pick(6)];
        TcxCustomGridView* someView = view ? view : master;
        switch (pick(8)) {
            case 0: return std::make_unique<TcxGridLayoutChange>(view);
            case 1: return std::make_unique<TcxGridSizeChange>(view, pick(2) == 1, pick(2) == 1);
            case 2: return std::make_unique<TcxGridViewChange>(someView);
            case 3: return std::make_unique<TcxGridViewChange>(someView, TRect{0, 0, 1 + pick(3), 5});
            case 4: return std::make_unique<TRecordChange>(someView, pick(4));
            case 5: return std::make_unique<TDataChange>(someView);
            case 6: return std::make_unique<TUnmergeableChange>(someView);
            default: return std::make_unique<TcxGridControlFocusChange>(someView);
        }
    };
    for (int sequence = 0; sequence < 10000; ++sequence) {
        const int length = 1 + pick(12);
        const unsigned seed = static_cast<unsigned>(random());
        std::vector<std::unique_ptr<TcxCustomGridChange>> theirs;
        TcxGridChangeQueue ours;
        std::map<TcxCustomGridChange*, int> index;
        for (int copy = 0; copy < 2; ++copy) {
            random.seed(seed);
            for (int i = 0; i < length; ++i) {
                auto change = make();
                index[change.get()] = i;
                if (copy == 0)
                    theirs.push_back(std::move(change));
                else
                    ours.Add(std::move(change));
            }
        }
        std::vector<TcxCustomGridChange*> pending;
        for (auto& c : theirs) pending.push_back(c.get());
        std::vector<int> expected, actual;
        for (TcxCustomGridChange* c : ReferenceCompaction(pending)) expected.push_back(index[c]);
        for (auto& c : ours.TakeCompacted()) actual.push_back(index[c.get()]);
        ASSERT_EQ(actual, expected) << "sequence " << sequence;
    }
}

}  // namespace
}  // namespace grid::testing
