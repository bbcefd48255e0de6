// Master-detail links: expansion with its events, and the master record
// index of a clone following its record when records come and go before it.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ui/data/values/value_types.h"

#include "controller_fixture.h"

namespace data::testing {
namespace {

// A master whose link objects are the detail clones themselves. Each
// clone's hook before a detail change calls the master's `detailHook`
// with the clone's master record.
class MasterController : public TestController {
public:
    std::unique_ptr<platform::TObject> CreateDetailLinkObject(TcxCustomDataRelation* relation, int record) override {
        auto clone = std::make_unique<Clone>(detailHook);
        // Bound before it is returned, so the clone already knows its master and record when the
        // master receives it.
        clone->SetMasterRelation(relation, record);
        return clone;
    }
    TcxCustomDataController* DetailControllerOf(platform::TObject* link) override {
        return dynamic_cast<TcxCustomDataController*>(link);
    }
    // All clones share this one function object, so a test can set or replace the hook after the
    // clones have been made.
    std::shared_ptr<std::function<void(int record)>> detailHook = std::make_shared<std::function<void(int)>>();

private:
    struct Clone : TestController {
        explicit Clone(std::shared_ptr<std::function<void(int)>> hook) : hook(std::move(hook)) {}
        // The hook may destroy this clone or its master: it runs on copies.
        void BeforeDetailChange() override {
            // Copying the shared pointer keeps the function alive while it runs, even if it
            // destroys both this clone and the master that hold the other references.
            const auto run = hook;
            // An empty function means that no hook is set. The record index is read before the
            // call, while the clone surely still exists.
            if (*run) (*run)(MasterRecordIndex());
        }
        std::shared_ptr<std::function<void(int)>> hook;
    };
};

struct Details : ::testing::Test {
    Details() {
        master.AddColumn(TcxIntegerValueType::Class());
        // Each record's value equals its first index, so after insertions and removals the value
        // still tells which record it was.
        master.Load({{0}, {1}, {2}, {3}, {4}, {5}});
        relation = master.Relations().AddRelation(&relationOwner);
        // Record -1 binds the pattern to the relation as a whole and not to one master record.
        pattern.SetMasterRelation(relation, -1);
    }
    // Declared before the master and so destroyed after it; the pattern, declared later, goes
    // before the master.
    platform::TObject relationOwner;
    MasterController master;
    TestController pattern;
    TcxCustomDataRelation* relation = nullptr;
};

TEST_F(Details, ClonesFollowTheirRecords) {
    EXPECT_EQ(pattern.MasterController(), &master);
    TcxCustomDataController* clone = master.DetailController(4, 0);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->MasterRecordIndex(), 4);
    EXPECT_TRUE(clone->IsDetail());
    // A record inserted at 2 lies before the clone's record and moves it from 4 to 5; removing
    // record 0 brings it back to 4.
    master.InsertRecordAt(2);
    EXPECT_EQ(clone->MasterRecordIndex(), 5);
    // Asking at the new index must return the same clone, not make a second one.
    EXPECT_EQ(master.DetailController(5, 0), clone);
    master.RemoveRecord(0);
    EXPECT_EQ(clone->MasterRecordIndex(), 4);
    master.ChangeFocusedRowIndex(1);
    // Insert puts the new record at the focused row 1, again ahead of the clone's record, so the
    // index rises from 4 to 5.
    master.Insert();
    EXPECT_EQ(clone->MasterRecordIndex(), 5);
}

TEST_F(Details, ClonesFollowTheirRecordsWhenSeveralRecordsGoAtOnce) {
    TcxCustomDataController* clone = master.DetailController(4, 0);
    ASSERT_NE(clone, nullptr);
    master.SetMultiSelect(true);
    master.ChangeRowSelection(0, true);
    master.ChangeRowSelection(2, true);
    master.ChangeRowSelection(5, true);
    // Records 0, 2 and 5 go. Two of them lie before record 4, so the clone ends at 4 - 2 = 2;
    // record 5 lies after it and does not count. The values left are 1, 3 and 4.
    master.DeleteSelection();
    EXPECT_EQ(master.RecordCount(), 3);
    EXPECT_EQ(clone->MasterRecordIndex(), 2);
    EXPECT_EQ(master.DetailController(2, 0), clone);
    EXPECT_EQ(master.GetValue(2, 0).ToString(), "4");
}

TEST_F(Details, ExpansionAsksAndTells) {
    std::vector<std::string> events;
    bool allow = true;
    // The handlers also tell whether the master says it is expanding a detail.
    auto expanding = [this] { return master.IsDetailExpanding() ? " (expanding)" : ""; };
    master.OnDetailExpanding = [&](TcxCustomDataController*, int record, bool& a) {
        events.push_back("expanding " + std::to_string(record) + expanding());
        // Hands the test's current answer back through the reference: false refuses the expansion.
        a = allow;
    };
    master.OnDetailExpanded = [&](TcxCustomDataController*, int record) {
        events.push_back("expanded " + std::to_string(record) + expanding());
    };
    master.OnDetailCollapsed = [&](TcxCustomDataController*, int record) {
        events.push_back("collapsed " + std::to_string(record) + expanding());
    };
    allow = false;
    // A refused expansion returns false, leaves the record collapsed and also ends the expanding
    // state.
    EXPECT_FALSE(master.SetDetailExpanded(1, true));
    EXPECT_FALSE(master.IsDetailExpanded(1));
    EXPECT_FALSE(master.IsDetailExpanding());
    allow = true;
    EXPECT_TRUE(master.SetDetailExpanded(1, true));
    // The detail is already open: the call still returns true, but neither handler runs again.
    EXPECT_TRUE(master.SetDetailExpanded(1, true));
    EXPECT_TRUE(master.IsDetailExpanded(1));
    EXPECT_TRUE(master.SetDetailExpanded(4, true));
    EXPECT_FALSE(master.IsDetailExpanding());
    // The first entry is the refused attempt, which has no "expanded" to follow it. The second and
    // third are the attempt that was allowed, and the repeated call left no entry.
    EXPECT_EQ(events, (std::vector<std::string>{"expanding 1 (expanding)", "expanding 1 (expanding)",
                                                "expanded 1 (expanding)", "expanding 4 (expanding)",
                                                "expanded 4 (expanding)"}));
    events.clear();
    master.CollapseAllDetails();
    EXPECT_FALSE(master.IsDetailExpanded(1));
    EXPECT_FALSE(master.IsDetailExpanding());
    // Only the two expanded records report, in record order, and the expanding state also covers
    // collapsing.
    EXPECT_EQ(events, (std::vector<std::string>{"collapsed 1 (expanding)", "collapsed 4 (expanding)"}));
}

// A controller bound to another master relation (or to none) drops the
// link objects of its own records' details.
TEST_F(Details, ANewMasterRelationDropsTheControllersOwnDetailLinks) {
    struct Counted : TestController {
        explicit Counted(int& gone) : gone(gone) {}
        // Counting in the destructor shows that the link objects are really destroyed and not
        // merely unlinked.
        ~Counted() override { ++gone; }
        int& gone;
    };
    // Plays both parts: a master with details of its own, and a detail controller that can be
    // bound to another master's relation.
    struct Middle : MasterController {
        std::unique_ptr<platform::TObject> CreateDetailLinkObject(TcxCustomDataRelation* relation, int record) override {
            auto clone = std::make_unique<Counted>(gone);
            clone->SetMasterRelation(relation, record);
            return clone;
        }
        int gone = 0;
    };
    Middle middle;
    middle.AddColumn(TcxIntegerValueType::Class());
    middle.Load({{0}, {1}, {2}});
    platform::TObject ownOwner;
    TestController ownPattern;
    // The middle controller needs a relation with a pattern of its own before it can make details
    // for its records.
    ownPattern.SetMasterRelation(middle.Relations().AddRelation(&ownOwner), -1);
    ASSERT_NE(middle.DetailController(0, 0), nullptr);
    ASSERT_NE(middle.DetailController(2, 0), nullptr);
    // Bound for the first time: there was no relation whose details to drop.
    middle.SetMasterRelation(relation, -1);
    EXPECT_TRUE(middle.HasDetail(0, 0));
    EXPECT_TRUE(middle.HasDetail(2, 0));
    EXPECT_EQ(middle.gone, 0);
    // Leaving an existing relation is what drops the details: both link objects are destroyed, so
    // the count goes from 0 to 2.
    middle.SetMasterRelation(nullptr, -1);
    EXPECT_FALSE(middle.HasDetail(0, 0));
    EXPECT_FALSE(middle.HasDetail(2, 0));
    EXPECT_EQ(middle.gone, 2);
    // The details are made again on demand.
    ASSERT_NE(middle.DetailController(2, 0), nullptr);
    EXPECT_EQ(middle.DetailController(2, 0)->MasterRecordIndex(), 2);
}

// Details finish their work before their master's focus moves, and a
// master finishes its own before a detail is expanded, collapsed or
// switched.
TEST(DetailHooks, RunBeforeDetailsChange) {
    using Log = std::vector<std::string>;
    struct Hooked : TestController {
        void BeforeDetailChange() override {
            // Notes whether the controller was in its expanding state when the hook ran, which
            // tells expanding and collapsing from a mere switch of relation.
            log->push_back(name + (IsDetailExpanding() ? " (expanding)" : ""));
        }
        Log* log = nullptr;
        std::string name;
    };
    struct Master : Hooked {
        std::unique_ptr<platform::TObject> CreateDetailLinkObject(TcxCustomDataRelation* relation, int record) override {
            auto clone = std::make_unique<Hooked>();
            clone->log = log;
            // The name keeps the record number of the moment of creation. Later log entries use it
            // even after the record has moved.
            clone->name = "clone " + std::to_string(record);
            clone->SetMasterRelation(relation, record);
            // The master knows the clone it is making.
            log->push_back(DetailBeingCreated() == clone.get() ? "being created" : "not known");
            return clone;
        }
        TcxCustomDataController* DetailControllerOf(platform::TObject* link) override {
            return dynamic_cast<TcxCustomDataController*>(link);
        }
    };
    Log log;
    platform::TObject relationOwner;
    TestController pattern;
    Master master;
    master.log = &log;
    master.name = "master";
    master.AddColumn(TcxIntegerValueType::Class());
    master.Load({{0}, {1}, {2}, {3}});
    TcxCustomDataRelation* relation = master.Relations().AddRelation(&relationOwner);
    pattern.SetMasterRelation(relation, -1);
    TcxCustomDataController* one = master.DetailController(1, 0);
    TcxCustomDataController* three = master.DetailController(3, 0);
    // Once the details are made, the master no longer names one as being created.
    EXPECT_EQ(master.DetailBeingCreated(), nullptr);
    // Taking the log with exchange also empties it, so each check sees only the entries since the
    // one before.
    EXPECT_EQ(std::exchange(log, {}), (Log{"being created", "being created"}));
    master.ChangeFocusedRowIndex(2);
    // Moving the master's focus runs the hooks of both clones, in record order, and not the
    // master's own.
    EXPECT_EQ(std::exchange(log, {}), (Log{"clone 1", "clone 3"}));
    // The row is focused already, so no hook runs.
    master.ChangeFocusedRowIndex(2);
    master.SetDetailExpanded(2, true);
    master.SetDetailExpanded(2, true);
    master.SetActiveRelation(2, 0);
    master.CollapseAllDetails();
    // Three entries for five calls: the first expansion, the switch of relation and the collapse.
    // Focusing the same row and expanding the open detail again add nothing, and the switch runs
    // outside the expanding state.
    EXPECT_EQ(std::exchange(log, {}), (Log{"master (expanding)", "master", "master (expanding)"}));
    // Dropping the relation's details leaves the clones without a master.
    master.DropDetailsOfRelation(relation);
    // The clones are still there to be asked, so dropping the relation's details unbinds them
    // without destroying them.
    EXPECT_FALSE(one->IsDetail());
    EXPECT_FALSE(three->IsDetail());
    EXPECT_EQ(one->MasterRecordIndex(), -1);
    // The details stay with their records as records come and go before
    // them, and leave with their records or their links.
    master.InsertRecordAt(0);
    // The insertion moved the details from 1 and 3 to 2 and 4; removing the record now at 1, which
    // was the first one before, moves them back to 1 and 3.
    master.RemoveRecord(1);
    master.ChangeFocusedRowIndex(0);
    EXPECT_EQ(std::exchange(log, {}), (Log{"clone 1", "clone 3"}));
    EXPECT_TRUE(master.HasDetail(1, 0));
    EXPECT_TRUE(master.HasDetail(3, 0));
    // Cutting the count from 4 to 3 removes record 3 together with its detail, so only clone 1 is
    // left to run its hook.
    master.SetRecordCount(3);
    master.ChangeFocusedRowIndex(2);
    EXPECT_EQ(std::exchange(log, {}), (Log{"clone 1"}));
    // Resetting the item's details removes the last link, and the next focus move finds no hook to
    // run.
    master.ResetDetailsOfItem(&relationOwner);
    master.ChangeFocusedRowIndex(1);
    EXPECT_TRUE(log.empty());
}

// An expansion handler or notice that destroys the master: nothing is
// touched afterwards (the sanitizer build finds any use of freed memory).
TEST(DetailHandlers, MayDestroyTheController) {
    using Kill = std::function<void()>;
    // `arm` installs the handler that will destroy the master, and `act` makes the call during
    // which it fires.
    struct Case {
        const char* what;
        std::function<void(MasterController&, Kill)> arm;
        std::function<void(MasterController&)> act;
    };
    auto expand = [](TestController& t) { t.SetDetailExpanded(1, true); };
    // Two details are made first, so that the hook runs for record 1 and then for record 3 while
    // the focus moves.
    auto moveFocus = [](TestController& t) {
        t.DetailController(1, 0);
        t.DetailController(3, 0);
        t.ChangeFocusedRowIndex(2);
    };
    // The handler for this case fires only on collapsing, so both expansions finish and the master
    // goes while a second detail is still to be collapsed.
    auto collapseAll = [](TestController& t) {
        t.SetDetailExpanded(1, true);
        t.SetDetailExpanded(3, true);
        t.CollapseAllDetails();
    };
    const Case cases[] = {
        {"expanding", [](TestController& t, Kill kill) { t.OnDetailExpanding = [kill](auto*, int, bool&) { kill(); }; }, expand},
        {"expanded", [](TestController& t, Kill kill) { t.OnDetailExpanded = [kill](auto*, int) { kill(); }; }, expand},
        {"layout notice",
         [](TestController& t, Kill kill) {
             t.UpdateControl = [kill](const TcxUpdateControlInfo& info) {
                 // Other notices pass; the master is destroyed only at the layout notice.
                 if (dynamic_cast<const TcxLayoutChangedInfo*>(&info)) kill();
             };
         },
         expand},
        {"collapsed, all", [](TestController& t, Kill kill) { t.OnDetailCollapsed = [kill](auto*, int) { kill(); }; },
         collapseAll},
        {"hook of the first detail before the master's focus moves",
         [](MasterController& t, Kill kill) { *t.detailHook = [kill](int) { kill(); }; }, moveFocus},
        {"hook of the last detail before the master's focus moves",
         [](MasterController& t, Kill kill) {
             *t.detailHook = [kill](int record) {
                 // The hook for record 1 does nothing, so the master goes in the last hook, just
                 // before the focus would move.
                 if (record == 3) kill();
             };
         },
         moveFocus},
    };
    for (const Case& test : cases) {
        // The relation's owner and the pattern are declared before the master, so they are still
        // alive when the handler destroys it.
        platform::TObject relationOwner;
        TestController pattern;
        auto owner = std::make_unique<MasterController>();
        owner->AddColumn(TcxIntegerValueType::Class());
        owner->Load({{0}, {1}, {2}, {3}});
        pattern.SetMasterRelation(owner->Relations().AddRelation(&relationOwner), -1);
        auto* holder = &owner;
        // The handler resets the unique_ptr itself through its address. This destroys the
        // controller in the middle of its own call and leaves `owner` null.
        test.arm(*owner, [holder] { holder->reset(); });
        test.act(*owner);
        // Proves that the handler really fired; otherwise a case whose handler never ran would
        // pass unnoticed.
        EXPECT_EQ(owner, nullptr) << test.what;
    }
}

// A handler or hook that removes the record whose detail is changing: the
// change stops there and nothing of the removed record is touched.
TEST(DetailHandlers, MayRemoveTheRecordWhoseDetailChanges) {
    struct Hooked : MasterController {
        void BeforeDetailChange() override {
            // The hook is taken out before it is called, so it runs once, even if removing the
            // record leads back here.
            if (hook) std::exchange(hook, nullptr)();
        }
        std::function<void()> hook;
    };
    struct Case {
        const char* what;
        std::function<void(Hooked&)> arm;
        std::function<bool(Hooked&)> act;
    };
    const Case cases[] = {
        {"expanding handler",
         [](Hooked& t) { t.OnDetailExpanding = [](TcxCustomDataController* c, int record, bool&) { c->RemoveRecord(record); }; },
         [](Hooked& t) { return t.SetDetailExpanded(2, true); }},
        {"hook before expanding", [](Hooked& t) { t.hook = [&t] { t.RemoveRecord(2); }; },
         [](Hooked& t) { return t.SetDetailExpanded(2, true); }},
        {"hook before switching the relation", [](Hooked& t) { t.hook = [&t] { t.RemoveRecord(2); }; },
         [](Hooked& t) {
             // SetActiveRelation's outcome is checked through the state afterwards, so this
             // returns false only to satisfy the shared expectation on `act`.
             t.SetActiveRelation(2, 1);
             return false;
         }},
    };
    for (const Case& test : cases) {
        Hooked t;
        t.AddColumn(TcxIntegerValueType::Class());
        t.Load({{0}, {1}, {2}, {3}});
        platform::TObject owners[2];
        TestController patterns[2];
        // Two relations are needed for the switching case, which goes from relation 0 to relation
        // 1.
        for (int i = 0; i < 2; ++i) patterns[i].SetMasterRelation(t.Relations().AddRelation(&owners[i]), -1);
        // Starting from relation 0 gives meaning to the later check that no record has been
        // switched.
        ASSERT_EQ(t.ActiveRelationIndex(2), 0) << test.what;
        test.arm(t);
        EXPECT_FALSE(test.act(t)) << test.what;
        EXPECT_EQ(t.RecordCount(), 3) << test.what;
        for (int record = 0; record < t.RecordCount(); ++record) {
            // Record 3 has moved up to index 2. Going on with the old index after the removal
            // would expand or switch this neighbour by mistake.
            EXPECT_FALSE(t.IsDetailExpanded(record)) << test.what;
            EXPECT_EQ(t.ActiveRelationIndex(record), 0) << test.what;
        }
    }
}

// Hooks of details that remove master records before the master's focus
// moves: every other detail runs its hook once, a detail gone with its
// record is not touched, and the focus then moves.
TEST_F(Details, DetailHooksMayRemoveMasterRecords) {
    // Records 3 and 5 get no detail, so the walk over details also has to pass records without
    // one.
    for (const int record : {0, 1, 2, 4}) ASSERT_NE(master.DetailController(record, 0), nullptr);
    std::vector<int> ran;
    *master.detailHook = [this, &ran](int record) {
        // Logs the record's value, not its index, because the removals shift the indexes.
        ran.push_back(master.GetValue(record, 0).ToInteger());
        // The first detail takes its own record, the second the record of
        // the next detail.
        if (ran.size() == 1) master.RemoveRecord(record);
        // The second hook runs for value 1, now at index 0, and removes index 1. That is value 2,
        // whose detail must then never run.
        if (ran.size() == 2) master.RemoveRecord(record + 1);
    };
    master.ChangeFocusedRowIndex(3);
    // Values 1, 3, 4 and 5 remain after the second hook. The third and last one runs for value 4,
    // by then at index 2.
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(master.RecordCount(), 4);
    // Row 3 is looked up after the removals: the fourth of the remaining values 1, 3, 4 and 5 is
    // 5.
    EXPECT_EQ(master.GetValue(master.FocusedRecordIndex(), 0).ToInteger(), 5);
}

TEST_F(Details, ChildrenFocusAndResetOfTheDetails) {
    // Asked before there is a clone, the answer is false.
    EXPECT_FALSE(master.HasDetailChildren(2, 0));
    // The master returns the base type; the cast is valid because this fixture's clones derive
    // from TestController.
    auto* clone = static_cast<TestController*>(master.DetailController(2, 0));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->PatternController(), &pattern);
    EXPECT_EQ(clone->RootController(), &master);
    // The three modes side by side: 2 for a clone, 1 for a pattern, 0 for a controller that is no
    // detail.
    EXPECT_EQ(clone->DetailMode(), 2);
    EXPECT_EQ(pattern.DetailMode(), 1);
    EXPECT_EQ(master.DetailMode(), 0);
    // A clone without records has no children either; they appear once it has been loaded.
    EXPECT_FALSE(master.HasDetailChildren(2, 0));
    clone->AddColumn(TcxIntegerValueType::Class());
    clone->Load({{7}, {8}});
    EXPECT_TRUE(master.HasDetailChildren(2, 0));
    EXPECT_FALSE(master.HasDetailChildren(3, 0));
    master.SetActiveRelation(2, 0);
    // Loading the clone and making its relation active leaves its focus unset at -1. FocusDetails
    // is what moves it to the first row.
    EXPECT_EQ(clone->FocusedRowIndex(), -1);
    master.FocusDetails(2);
    EXPECT_EQ(clone->FocusedRowIndex(), 0);
    NoticeLog log(master);
    master.ResetDetailsOfItem(&relationOwner);
    EXPECT_FALSE(master.HasDetail(2, 0));
    // Resetting an existing detail gives one layout notice; the second reset finds nothing to drop
    // and stays silent.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"layout"}));
    master.ResetDetailsOfItem(&relationOwner);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(Details, APatternChangeResetsTheClonesAndAReloadedCloneRefreshesThePattern) {
    pattern.AddColumn(TcxIntegerValueType::Class());
    ASSERT_NE(master.DetailController(1, 0), nullptr);
    // Loading the pattern changes what the clones are modelled on, so the clone made before is
    // dropped.
    pattern.Load({{1}});
    EXPECT_FALSE(master.HasDetail(1, 0));
    // Asked for again, since the clone made before the load is gone and a pointer to it would no
    // longer be valid.
    TcxCustomDataController* clone = master.DetailController(1, 0);
    ASSERT_NE(clone, nullptr);
    int patternRefreshes = 0;
    // Set only after the pattern has been loaded and the clone made, so the count covers just the
    // clone's reload.
    pattern.UpdateControl = [&](const TcxUpdateControlInfo&) { ++patternRefreshes; };
    clone->ReloadData();
    EXPECT_EQ(patternRefreshes, 1);
}

TEST_F(Details, SettingThePatternRebuildsTheStructure) {
    TestController detail;
    detail.AddColumn(TcxIntegerValueType::Class());
    detail.Load({{1}, {2}});
    detail.FocusRecordAt(1);
    detail.SaveBookmark();
    EXPECT_EQ(detail.DetailMode(), 0);
    detail.SetIsPattern(true);
    EXPECT_TRUE(detail.IsPattern());
    // Becoming a pattern discards the bookmark, while both records stay.
    EXPECT_FALSE(detail.HasBookmark());
    EXPECT_EQ(detail.RecordCount(), 2);
    platform::TObject owner;
    TcxCustomDataRelation* second = master.Relations().AddRelation(&owner);
    // Binding to a relation gives the controller a master, and it remains a pattern.
    detail.ApplyRelationChange(second, false);
    EXPECT_EQ(detail.MasterController(), &master);
    EXPECT_TRUE(detail.IsPattern());
}

// A master whose first attempt to make a detail fails.
class SecondTryMaster : public MasterController {
public:
    std::unique_ptr<platform::TObject> CreateDetailLinkObject(TcxCustomDataRelation* relation, int record) override {
        // Counts every call and returns no object on the first one only.
        if (attempts++ == 0) return nullptr;
        return MasterController::CreateDetailLinkObject(relation, record);
    }
    int attempts = 0;
};

TEST(DetailsRetry, AFailedLinkObjectIsTriedOnceMore) {
    SecondTryMaster master;
    master.AddColumn(TcxIntegerValueType::Class());
    master.Load({{0}});
    platform::TObject owner;
    TcxCustomDataRelation* relation = master.Relations().AddRelation(&owner);
    TestController pattern;
    pattern.SetMasterRelation(relation, -1);
    EXPECT_NE(master.DetailController(0, 0), nullptr);
    // One request for the detail made both attempts, so the caller never sees the first failure.
    EXPECT_EQ(master.attempts, 2);
}

TEST(DetailsBase, TheBaseControllerMakesNoLinkObjects) {
    TestController master;
    master.AddColumn(TcxIntegerValueType::Class());
    master.Load({{0}, {1}});
    platform::TObject owner;
    TcxCustomDataRelation* relation = master.Relations().AddRelation(&owner);
    TestController pattern;
    pattern.SetMasterRelation(relation, -1);
    for (int record = 0; record < master.RecordCount(); ++record) {
        // The relation and its pattern are in place, so the missing detail comes from the
        // controller not making link objects, and the failed request leaves nothing behind.
        EXPECT_EQ(master.DetailController(record, 0), nullptr);
        EXPECT_FALSE(master.HasDetail(record, 0));
    }
}

}  // namespace
}  // namespace data::testing
