// Editing through the controller: the order of record events, posting,
// cancelling and deleting, and the record focused after a deletion.
#include <functional>
#include <memory>
#include <stdexcept>

#include "ui/data/controller/controller_groups.h"
#include "ui/data/values/value_types.h"

#include "controller_fixture.h"

namespace data::testing {
namespace {

using platform::Variant;
using Lines = std::vector<std::string>;

// Six records are loaded so that row index, record index and value run in step: record 0 holds "a"
// and 1, record 5 holds "f" and 6. The tests can therefore pass a row index and check a record
// index. The handlers are attached after the load, so events starts empty in each test.
struct Editing : ::testing::Test {
    Editing() {
        c.AddColumn(TcxStringValueType::Class());
        c.AddColumn(TcxIntegerValueType::Class());
        c.Load({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}});
        // Makes a handler that logs one fixed name. It keeps the bare pointer, which is fine for
        // the string literals passed below because they live as long as the program.
        auto note = [this](const char* name) { return [this, name](TcxCustomDataController*) { events.push_back(name); }; };
        c.OnBeforeInsert = note("BeforeInsert");
        c.OnAfterInsert = note("AfterInsert");
        c.OnBeforePost = note("BeforePost");
        c.OnAfterPost = note("AfterPost");
        c.OnBeforeCancel = note("BeforeCancel");
        c.OnAfterCancel = note("AfterCancel");
        c.OnAfterDelete = note("AfterDelete");
        // This handler and the next also log the record index, so a test can check which record an
        // event was about, as in "NewRecord 6".
        c.OnNewRecord = [this](TcxCustomDataController*, int record) { events.push_back("NewRecord " + std::to_string(record)); };
        c.OnBeforeDelete = [this](TcxCustomDataController*, int record) {
            events.push_back("BeforeDelete " + std::to_string(record));
        };
    }
    TestController c;
    Lines events;
};

TEST_F(Editing, AppendingTwiceAddsOneRecordAndAnUnchangedInsertPostedIsCancelled) {
    c.Append();
    // The first insertion is still unmodified, so this call adds nothing: 6 loaded records plus
    // one make 7, and the new record has index 6.
    c.Append();
    EXPECT_EQ(c.RecordCount(), 7);
    EXPECT_EQ(c.EditState(), dceInsert);
    EXPECT_EQ(c.FocusedRecordIndex(), 6);
    // Replaces the fixture's handler to log the record count at the moment of the call. A count of
    // 6 instead of 7 proves the removal comes before AfterCancel.
    c.OnAfterCancel = [this](TcxCustomDataController*) {
        events.push_back("AfterCancel with " + std::to_string(c.RecordCount()) + " records");
    };
    // The state is dceInsert without dceModified, which is what turns this post into a cancel.
    c.Post();
    EXPECT_EQ(c.RecordCount(), 6);
    EXPECT_EQ(c.EditState(), 0);
    // Cancelled, not posted: the record is gone when the cancel is told.
    EXPECT_EQ(events, (Lines{"BeforeInsert", "NewRecord 6", "AfterInsert", "BeforeCancel", "AfterCancel with 6 records"}));
    // A forced post keeps even an unchanged insertion.
    events.clear();
    // The cancelled record is gone, so the new one gets index 6 again.
    c.Append();
    c.Post(true);
    EXPECT_EQ(c.RecordCount(), 7);
    EXPECT_EQ(events, (Lines{"BeforeInsert", "NewRecord 6", "AfterInsert", "BeforePost", "AfterPost"}));
}

TEST_F(Editing, AModifiedInsertIsPostedWithItsEventsInOrder) {
    c.ChangeFocusedRowIndex(2);
    // The new record goes in before the focused one and takes its index 2, which moves "c" to
    // index 3.
    c.Insert();
    EXPECT_EQ(c.FocusedRecordIndex(), 2);
    // Setting a value adds dceModified to the state, and with it the post below keeps the record
    // instead of cancelling the insertion.
    EXPECT_TRUE(c.SetEditValue(0, Variant("new")));
    EXPECT_EQ(c.EditState(), dceInsert | dceModified);
    c.Post();
    EXPECT_EQ(c.RecordCount(), 7);
    EXPECT_EQ(c.GetValue(2, 0).ToString(), "new");
    EXPECT_EQ(c.GetValue(3, 0).ToString(), "c");
    EXPECT_EQ(events, (Lines{"BeforeInsert", "NewRecord 2", "AfterInsert", "BeforePost", "AfterPost"}));
}

TEST_F(Editing, CancelRestoresEveryEditedValue) {
    c.ChangeFocusedRowIndex(1);
    // Edit alone gives dceEdit without dceModified; the values set next are what the cancel has to
    // undo.
    c.Edit();
    EXPECT_EQ(c.EditState(), dceEdit);
    c.SetEditValue(0, Variant("changed"));
    c.SetEditValue(1, Variant(99));
    // During the edit GetEditValue already gives the new value. After the cancel GetValue must
    // give the loaded 2 again.
    EXPECT_EQ(c.GetEditValue(1).ToInteger(), 99);
    c.Cancel();
    EXPECT_EQ(c.GetValue(1, 0).ToString(), "b");
    EXPECT_EQ(c.GetValue(1, 1).ToInteger(), 2);
    EXPECT_EQ(c.EditState(), 0);
    EXPECT_EQ(events, (Lines{"BeforeCancel", "AfterCancel"}));
}

// Records inserted into the table before the record being edited: the
// edit goes on in its own record, and a cancel restores that record.
TEST_F(Editing, AnEditKeepsToItsRecordWhenRecordsAreInsertedBeforeIt) {
    // The same steps run on a fresh controller for both endings, so one expected value per column
    // tells a post from a cancel.
    for (const bool post : {true, false}) {
        TestController t;
        t.AddColumn(TcxStringValueType::Class());
        t.AddColumn(TcxIntegerValueType::Class());
        t.Load({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
        t.ChangeFocusedRowIndex(2);
        t.SetEditValue(0, Variant("changed"));
        // Inserting at 0 moves the edited record from index 2 to 3. Inserting at 4 puts a record
        // behind it and leaves it at 3. The order is then blank, "a", "b", "c", blank, "d", which
        // makes 6 records.
        t.InsertRecordAt(0);
        t.InsertRecordAt(4);
        // The second value is set after the move, so it must reach the record now at index 3 and
        // not the one that has taken index 2.
        t.SetEditValue(1, Variant(99));
        EXPECT_EQ(t.GetEditValue(0).ToString(), "changed");
        if (post)
            t.Post();
        else
            t.Cancel();
        EXPECT_EQ(t.RecordCount(), 6);
        EXPECT_EQ(t.GetValue(3, 0).ToString(), post ? "changed" : "c") << post;
        EXPECT_EQ(t.GetValue(3, 1).ToInteger(), post ? 99 : 3) << post;
        // The blank record at index 0 still has no value and "b" at index 2 still has its 2, so
        // the 99 went to neither of them.
        EXPECT_TRUE(t.GetValue(0, 1).IsNull()) << post;
        EXPECT_EQ(t.GetValue(2, 1).ToInteger(), 2) << post;
        EXPECT_EQ(t.EditState(), 0) << post;
    }
}

TEST_F(Editing, ImmediatePostWritesAtOnce) {
    c.SetOptions(c.GetOptions() | dcoImmediatePost);
    c.ChangeFocusedRowIndex(0);
    // With dcoImmediatePost set, this one call starts the edit, writes the value and ends the
    // edit. That is why the state is 0 without a call to Post, and why both post events are
    // logged.
    c.SetEditValue(1, Variant(11));
    EXPECT_EQ(c.EditState(), 0);
    EXPECT_EQ(c.GetValue(0, 1).ToInteger(), 11);
    EXPECT_EQ(events, (Lines{"BeforePost", "AfterPost"}));
}

TEST_F(Editing, FocusingAnotherRecordPostsTheEdit) {
    c.ChangeFocusedRowIndex(0);
    c.SetEditValue(0, Variant("z"));
    // Moving the focus ends the edit of record 0 by posting it, so "z" must be in the table
    // although Post is not called here.
    c.ChangeFocusedRowIndex(3);
    EXPECT_EQ(c.EditState(), 0);
    EXPECT_EQ(c.GetValue(0, 0).ToString(), "z");
}

TEST_F(Editing, DeletingTheFocusedRecordFocusesItsNeighbour) {
    c.ChangeFocusedRowIndex(2);
    // Record 2 is "c". Once it is gone "d" has index 2 and gets the focus.
    c.DeleteFocused();
    EXPECT_EQ(c.RecordCount(), 5);
    EXPECT_EQ(c.GetValue(c.FocusedRecordIndex(), 0).ToString(), "d");
    EXPECT_EQ(events, (Lines{"BeforeDelete 2", "AfterDelete"}));
    // The records are now "a", "b", "d", "e", "f". Nothing follows the last one, so deleting "f"
    // moves the focus back to "e".
    c.GotoLast();
    c.DeleteFocused();
    EXPECT_EQ(c.GetValue(c.FocusedRecordIndex(), 0).ToString(), "e");
}

// A removed focused record leaves the focus to the record that takes its
// index, or to none when it was the last record; an insertion cancelled
// (or posted unchanged) thus gives the focus back to the record it was
// inserted before, and an appended one to the last record.
TEST_F(Editing, TheFocusOfARemovedRecordGoesToTheRecordTakingItsIndex) {
    // One scenario for a fresh controller: act changes the records, and focused is the text
    // expected in the record that has the focus afterwards.
    struct Case {
        const char* what;
        std::function<void(TestController&)> act;
        const char* focused;
    };
    const Case cases[] = {
        {"remove the focused record",
         [](TestController& t) {
             // RemoveRecord is called directly here, not through DeleteFocused. "d" moves from
             // index 3 to 2 and so inherits the focus.
             t.FocusRecordAt(2);
             t.RemoveRecord(2);
         },
         "d"},
        {"remove the focused last record",
         [](TestController& t) {
             // Five records remain after this, with indexes 0 to 4, so no record takes index 5 and
             // none is focused. DeleteFocused differs: it goes to the record before.
             t.FocusRecordAt(5);
             t.RemoveRecord(5);
         },
         ""},
        {"cancel an insertion",
         [](TestController& t) {
             // The insertion takes index 2 and pushes "c" to 3. Removing it brings "c" back to 2,
             // under the focus.
             t.FocusRecordAt(2);
             t.Insert();
             t.Cancel();
         },
         "c"},
        {"post an unchanged insertion",
         [](TestController& t) {
             t.FocusRecordAt(2);
             t.Insert();
             t.Post();
         },
         "c"},
        {"cancel an appended record",
         [](TestController& t) {
             // The appended record has index 6 and nothing follows it. The focus goes to "f" at
             // index 5, not back to "c", where it was before the append.
             t.FocusRecordAt(2);
             t.Append();
             t.Cancel();
         },
         "f"},
        {"post an unchanged appended record",
         [](TestController& t) {
             t.FocusRecordAt(2);
             t.Append();
             t.Post();
         },
         "f"},
    };
    for (const Case& test : cases) {
        TestController t;
        t.AddColumn(TcxStringValueType::Class());
        t.Load({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}});
        test.act(t);
        const int record = t.FocusedRecordIndex();
        // A negative index means that no record is focused. It is compared as an empty text, and
        // GetValue is called just for a real index.
        EXPECT_EQ(record < 0 ? "" : t.GetValue(record, 0).ToString(), test.focused) << test.what;
        // The expected count depends on the label: cases whose text starts with "remove" lose one
        // of the six records, the others end with six. A new case must keep to this wording.
        EXPECT_EQ(t.RecordCount(), 5 + (std::string(test.what).starts_with("remove") ? 0 : 1)) << test.what;
    }
}

TEST_F(Editing, DeletingASelectionDeletesEachRecordOnce) {
    c.SetMultiSelect(true);
    // The rows are selected as 5, then 2. Deleting from the highest index down keeps the lower
    // ones valid: with record 5 gone, index 2 still means "c".
    c.ChangeRowSelection(5, true);
    c.ChangeRowSelection(2, true);
    c.DeleteSelection();
    EXPECT_EQ(c.RecordCount(), 4);
    // Each record in turn, from the last.
    EXPECT_EQ(events, (Lines{"BeforeDelete 5", "AfterDelete", "BeforeDelete 2", "AfterDelete"}));
    Lines values;
    for (int r = 0; r < c.RecordCount(); ++r) values.push_back(c.GetValue(r, 0).ToString());
    EXPECT_EQ(values, (Lines{"a", "b", "d", "e"}));
    EXPECT_EQ(c.SelectedRowCount(), 0);
}

TEST_F(Editing, ARecordRefusedInTheMiddleOfAListDeleteLeavesTheTableConsistent) {
    c.SetMultiSelect(true);
    c.ChangeFocusedRowIndex(5);
    for (int row : {1, 3, 5}) c.ChangeRowSelection(row, true);
    // Refuses the second of three deletions. The order is 5, 3, 1, so one record is already gone,
    // one is refused before its removal and one is not reached.
    c.OnBeforeDelete = [this](TcxCustomDataController*, int record) {
        events.push_back("BeforeDelete " + std::to_string(record));
        if (record == 3) throw std::runtime_error("refused");
    };
    EXPECT_THROW(c.DeleteSelection(), std::runtime_error);
    EXPECT_EQ(events, (Lines{"BeforeDelete 5", "AfterDelete", "BeforeDelete 3"}));
    // The record already deleted stays deleted, the others stay.
    Lines values;
    for (int r = 0; r < c.RecordCount(); ++r) values.push_back(c.GetValue(r, 0).ToString());
    EXPECT_EQ(values, (Lines{"a", "b", "c", "d", "e"}));
    // The rows must have been rebuilt for the five remaining records; a row still pointing to
    // record 5 would show up here.
    EXPECT_EQ(RowRecords(c), (std::vector<int>{0, 1, 2, 3, 4}));
    // The focus was on row 5, which was deleted. These are upper bounds: they accept any remaining
    // row or record, and also a negative index for none.
    EXPECT_LT(c.FocusedRowIndex(), c.RowTotal());
    EXPECT_LT(c.FocusedRecordIndex(), c.RecordCount());
    for (int i = 0; i < c.SelectedRowCount(); ++i) EXPECT_LT(c.SelectedRowIndex(i), c.RowTotal());
    // Nothing is left half done: the next delete runs normally.
    events.clear();
    c.OnBeforeDelete = nullptr;
    // Deleting record 0 leaves 4 of the 5 records, and "b" takes index 0 and the focus.
    c.ChangeFocusedRowIndex(0);
    c.DeleteFocused();
    EXPECT_EQ(c.RecordCount(), 4);
    EXPECT_EQ(c.GetValue(c.FocusedRecordIndex(), 0).ToString(), "b");
}

TEST_F(Editing, ACancelAskedForByACancelHandlerIsNotRunAgain) {
    int asked = 0;
    // The handler calls Cancel from inside a running cancel. If the inner call raised the event
    // again, the two would call each other without end; a count of 1 shows that it does not.
    c.OnBeforeCancel = [&](TcxCustomDataController* controller) {
        ++asked;
        controller->Cancel();
    };
    c.ChangeFocusedRowIndex(1);
    c.SetEditValue(0, Variant("z"));
    c.Cancel();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(c.GetValue(1, 0).ToString(), "b");
    EXPECT_EQ(c.EditState(), 0);
}

// The record a post through the new-item row appended is known to the post's
// handlers and forgotten when the post ends.
TEST_F(Editing, APostThroughTheNewItemRowForgetsTheRecordItAppended) {
    // The mode is switched on before the new-item row gets the focus. Setting a value then starts
    // the insertion by itself, without Insert or Append.
    c.SetUseNewItemRowForEditing(true);
    c.SetNewItemRowFocused(true);
    ASSERT_TRUE(c.SetEditValue(0, Variant("new")));
    EXPECT_EQ(c.EditState(), dceInsert | dceModified);
    // Starts at -2 because -1 is what InsertedRecord gives when there is none, so a handler that
    // did not run can be told from one that saw no record.
    int seen = -2;
    c.OnAfterPost = [&](TcxCustomDataController*) { seen = c.Provider().InsertedRecord(); };
    c.Post();
    EXPECT_EQ(seen, 6);
    EXPECT_EQ(c.Provider().InsertedRecord(), -1);
    EXPECT_EQ(c.GetValue(6, 0).ToString(), "new");
}

TEST_F(Editing, APostedRecordTheFilterNoLongerTakesGivesTheFocusToTheFirstRow) {
    // Accepts each record whose text is not "x". None of the loaded ones is refused, so the
    // refresh below keeps six rows.
    c.OnFilterRecord = [](TcxCustomDataController* controller, int record, bool& accept) {
        accept = controller->GetValue(record, 0).ToString() != "x";
    };
    c.Refresh();
    c.ChangeFocusedRowIndex(3);
    c.SetEditValue(0, Variant("x"));
    // The record being edited stays until it is posted.
    EXPECT_EQ(c.RowTotal(), 6);
    // The post lets the filter drop the edited record, leaving 5 rows. The focus goes to row 0,
    // not to the row that moved up to index 3.
    c.Post();
    EXPECT_EQ(c.RowTotal(), 5);
    EXPECT_EQ(c.FocusedRowIndex(), 0);
}

// Grouping by the first column gives "x" with records 0 and 2, "y" with 1 and 3, and "z" with 4.
// Three rows for five records means that just the group rows are visible.
TEST(EditingGroups, DeletingAFocusedGroupRowDeletesEveryRecordOfItsGroup) {
    TestController c;
    c.AddColumn(TcxStringValueType::Class());
    c.AddColumn(TcxIntegerValueType::Class());
    c.Load({{"x", 1}, {"y", 2}, {"x", 3}, {"y", 4}, {"z", 5}});
    Lines events;
    c.OnBeforeDelete = [&](TcxCustomDataController*, int record) { events.push_back("BeforeDelete " + std::to_string(record)); };
    c.OnAfterDelete = [&](TcxCustomDataController*) { events.push_back("AfterDelete"); };
    c.Groups().SetItemGroupIndex(0, 0);
    ASSERT_EQ(c.RowTotal(), 3);
    c.SetMultiSelect(true);
    c.ChangeFocusedRowIndex(1);
    c.ChangeRowSelection(1, true);
    // The "x" group is selected as well, to show that DeleteFocused goes by the focus: its two
    // records must survive.
    c.ChangeRowSelection(0, true);
    // Makes sure that row 1 stands for the "y" group before anything is deleted.
    ASSERT_EQ(c.ResolveRowItem(1, 1), "y");
    c.DeleteFocused();
    EXPECT_EQ(events, (Lines{"BeforeDelete 3", "AfterDelete", "BeforeDelete 1", "AfterDelete"}));
    Lines values;
    for (int r = 0; r < c.RecordCount(); ++r) values.push_back(c.GetValue(r, 0).ToString());
    EXPECT_EQ(values, (Lines{"x", "x", "z"}));
    // The next group's record takes the focus; the selection is gone.
    EXPECT_EQ(c.GetValue(c.FocusedRecordIndex(), 0).ToString(), "z");
    EXPECT_EQ(c.SelectedRowCount(), 0);
}

TEST_F(Editing, DeletingASelectionFocusesTheRecordThatTakesTheFocusedRowsPlace) {
    // The numbers are row indexes, equal to the record indexes in a fresh ungrouped controller;
    // focusedAfter is the text of the record expected to have the focus.
    struct Case {
        int focused;
        std::vector<int> selected;
        std::string focusedAfter;
    };
    // In the second case "c" and "d" go and "a", "b", "e", "f" remain. "e" now has index 2, yet
    // "b" is expected, because the row next to the focused one was deleted too.
    const Case cases[] = {
        // The next row takes the place of the focused one.
        {2, {2, 4}, "d"},
        // ... also when it goes too: the record before it then.
        {2, {2, 3}, "b"},
        // The last row's place goes to the row before it.
        {5, {3, 5}, "e"},
        // A focused row that is not selected keeps the focus.
        {0, {2, 4}, "a"},
        {3, {1, 5}, "d"},
    };
    for (const Case& test : cases) {
        TestController t;
        t.AddColumn(TcxStringValueType::Class());
        t.Load({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}});
        t.SetMultiSelect(true);
        t.ChangeFocusedRowIndex(test.focused);
        // Drops any selection left by the focus move, so that just the rows listed in the case are
        // deleted.
        t.ClearSelection();
        for (int row : test.selected) t.ChangeRowSelection(row, true);
        t.DeleteSelection();
        // Each case selects two of the six rows, so four records must remain whatever the focus
        // was.
        ASSERT_EQ(t.RecordCount(), 4);
        EXPECT_EQ(t.GetValue(t.FocusedRecordIndex(), 0).ToString(), test.focusedAfter) << test.focused;
        EXPECT_EQ(t.SelectedRowCount(), 0);
        EXPECT_EQ(t.NearestRecordIndex(), -1);
    }
}

TEST_F(Editing, DeletingARecordBeingInsertedDeletesOnlyThatRecord) {
    // Runs both ways of deleting, by focus and by selection, against a record whose insertion has
    // not been posted.
    for (bool selection : {false, true}) {
        TestController t;
        t.AddColumn(TcxStringValueType::Class());
        t.Load({{"a"}, {"b"}, {"c"}, {"d"}});
        t.SetMultiSelect(selection);
        t.ChangeFocusedRowIndex(2);
        // The records are now "a", "b", the new one, "c", "d". Deleting must take out the one at
        // index 2 once: if ending the insertion removed it and the delete then went on by index,
        // "c" would be lost too.
        t.Insert();
        t.SetEditValue(0, Variant("new"));
        ASSERT_EQ(t.RecordCount(), 5);
        if (selection) {
            t.ChangeRowSelection(t.FocusedRowIndex(), true);
            t.DeleteSelection();
        } else {
            t.DeleteFocused();
        }
        Lines values;
        for (int r = 0; r < t.RecordCount(); ++r) values.push_back(t.GetValue(r, 0).ToString());
        EXPECT_EQ(values, (Lines{"a", "b", "c", "d"})) << selection;
        EXPECT_EQ(t.EditState(), 0);
    }
}

// A handler that destroys its controller: nothing is touched afterwards (the
// sanitizer build finds any use of the freed controller).
TEST(EditingHandlers, MayDestroyTheController) {
    using Owner = std::unique_ptr<TestController>;
    using Kill = std::function<void()>;
    // arm installs a handler that calls kill, and act makes the controller raise that event.
    struct Case {
        const char* what;
        std::function<void(TestController&, Kill)> arm;
        std::function<void(TestController&)> act;
    };
    // Leaves a modified edit behind, so that a following Post or Append really posts and a Cancel
    // has something to undo.
    auto editFirst = [](TestController& t) {
        t.ChangeFocusedRowIndex(0);
        t.SetEditValue(0, Variant("z"));
    };
    // The handlers copy kill, because the parameter is gone once arm has returned. editFirst is
    // captured by reference, which works because it lives until the end of the test.
    const Case cases[] = {
        {"before post", [](TestController& t, Kill kill) { t.OnBeforePost = [kill](auto*) { kill(); }; },
         [&](TestController& t) { editFirst(t); t.Post(); }},
        {"after post", [](TestController& t, Kill kill) { t.OnAfterPost = [kill](auto*) { kill(); }; },
         [&](TestController& t) { editFirst(t); t.Post(); }},
        {"before post, immediate", [](TestController& t, Kill kill) { t.OnBeforePost = [kill](auto*) { kill(); }; },
         [&](TestController& t) { t.SetOptions(t.Options() | dcoImmediatePost); editFirst(t); }},
        {"before insert", [](TestController& t, Kill kill) { t.OnBeforeInsert = [kill](auto*) { kill(); }; },
         [](TestController& t) { t.Append(); }},
        {"new record", [](TestController& t, Kill kill) { t.OnNewRecord = [kill](auto*, int) { kill(); }; },
         [](TestController& t) { t.ChangeFocusedRowIndex(1); t.Insert(); }},
        {"after insert", [](TestController& t, Kill kill) { t.OnAfterInsert = [kill](auto*) { kill(); }; },
         [](TestController& t) { t.Append(); }},
        {"post before insert", [](TestController& t, Kill kill) { t.OnBeforePost = [kill](auto*) { kill(); }; },
         [&](TestController& t) { editFirst(t); t.Append(); }},
        {"before cancel", [](TestController& t, Kill kill) { t.OnBeforeCancel = [kill](auto*) { kill(); }; },
         [&](TestController& t) { editFirst(t); t.Cancel(); }},
        {"before delete", [](TestController& t, Kill kill) { t.OnBeforeDelete = [kill](auto*, int) { kill(); }; },
         [](TestController& t) { t.ChangeFocusedRowIndex(1); t.DeleteFocused(); }},
        {"after delete", [](TestController& t, Kill kill) { t.OnAfterDelete = [kill](auto*) { kill(); }; },
         [](TestController& t) { t.ChangeFocusedRowIndex(1); t.DeleteFocused(); }},
        {"delete of a selection", [](TestController& t, Kill kill) { t.OnBeforeDelete = [kill](auto*, int) { kill(); }; },
         [](TestController& t) {
             // Two records are selected and the controller is destroyed at the first, so the
             // deletion must stop with one still to do.
             t.SetMultiSelect(true);
             t.ChangeRowSelection(0, true);
             t.ChangeRowSelection(2, true);
             t.DeleteSelection();
         }},
    };
    for (const Case& test : cases) {
        Owner owner = std::make_unique<TestController>();
        TestController& t = *owner;
        t.AddColumn(TcxStringValueType::Class());
        t.Load({{"a"}, {"b"}, {"c"}});
        // The handler resets the local owner through this pointer, so the controller is destroyed
        // inside its own event. From then on t is dangling, and after act just owner may be looked
        // at.
        Owner* holder = &owner;
        test.arm(t, [holder] { holder->reset(); });
        test.act(t);
        // A null owner proves that the handler ran; without this check a case whose event is not
        // raised would pass unnoticed.
        EXPECT_EQ(owner, nullptr) << test.what;
    }
}

}  // namespace
}  // namespace data::testing
