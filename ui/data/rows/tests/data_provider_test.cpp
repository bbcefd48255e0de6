// The editing protocol: saved copy and cancel, inserting and appending in
// place, posting, deleting, and the edited record's place in the rows.
#include "ui/data/rows/data_provider.h"

#include <gtest/gtest.h>

#include "test_controller.h"
#include "ui/data/rows/data_errors.h"

namespace data {
namespace {

using platform::Variant;

// The controller hosts the provider and the row engine around one storage. The provider writes
// values and records there, wraps its changes in engine locks and moves the focus through the
// engine; the engine in turn asks it where the edited record belongs among the rows. Tests focus a
// row, start an edit or an insertion, set values, and then post or cancel. A new item row number
// of 0 means there is none; otherwise it names the internal record that takes the input.
struct EditingController : testing::TestController, TcxDataProviderHost {
    TcxEditingPlace EditingPlace() override { return provider.EditingPlace(); }
    TcxDataStorage* ProviderStorage() override { return &storage; }
    TcxCustomDataControllerInfo* ProviderRows() override { return &engine; }
    void BeginProviderUpdate() override { engine.LockInfo(); }
    void EndProviderUpdate() override { engine.UnlockInfo(); }
    void FocusRecord(int record) override { engine.ChangeFocusedRow(engine.RowOfRecord(record, true), true); }
    void ProviderDataChanged(int, int, int) override { engine.DataChanged(); }
    void ProviderEvent(TcxProviderEvent event, int) override { events.push_back(event); }
    bool NewItemRowForEditing() override { return newItemRow != 0; }
    bool NewItemRowFocused() override { return newItemRow != 0; }
    int NewItemRecord() override { return newItemRow; }
    Variant Value(int record, int field = 0) { return storage.FetchValue(record, fields.FieldAt(field)->StorageDef()); }

    TcxCustomDataProvider provider{this};
    std::vector<TcxProviderEvent> events;
    int newItemRow = 0;
};

struct Provider : ::testing::Test {
    void SetUp() override {
        number = c.AddField(TcxIntegerValueType::Class());
        text = c.AddField(TcxStringValueType::Class());
        c.Load({{30, "c"}, {10, "a"}, {20, "b"}});
        c.engine.SortByField(number, TcxDataSortOrder::soAscending);  // rows: 1, 2, 0
    }
    EditingController c;
    TcxCustomDataProvider& p = c.provider;
    TcxCustomDataField* number = nullptr;
    TcxCustomDataField* text = nullptr;
};

TEST_F(Provider, CancellingAnEditRestoresEveryValueFromTheSavedCopy) {
    // Row and record numbers differ because of the sorting: row 1 shows record 2, which holds 20.
    c.engine.ChangeFocusedRow(1, false);
    p.BeginEdit();
    ASSERT_EQ(p.EditingRecord(), 2);
    // The saved copy is an internal record with a negative number, and 0 stands for no copy.
    // Cancelling writes the copy back and then gives up its buffer.
    EXPECT_LT(p.SavedCopy(), 0);
    p.SetEditValue(2, number, 0, 99);
    p.SetEditValue(2, text, 1, std::string());
    EXPECT_TRUE(c.Value(2, 1).IsNull());  // an empty text is stored as Null
    EXPECT_TRUE(p.IsModified());
    p.CancelEditing();
    EXPECT_EQ(c.Value(2, 0).ToInteger(), 20);
    EXPECT_EQ(c.Value(2, 1).ToString(), "b");
    EXPECT_FALSE(p.Editing());
    EXPECT_EQ(p.SavedCopy(), 0);
    EXPECT_FALSE(c.storage.HasBuffer(-1));
    EXPECT_THROW(p.RecordValueChecked(NoEditingRecord, number), EcxInvalidDataControllerOperation);
}

TEST_F(Provider, TheEditedLastRowStaysLastUntilPosted) {
    c.engine.ChangeFocusedRow(2, false);  // record 0, the last row
    p.BeginEdit();
    EXPECT_EQ(p.PrecedingRecord(), 2);
    p.SetEditValue(0, number, 0, 5);
    // Rebuilding in mid-edit would sort the value 5 to the top. The preceding record found at the
    // start of the edit holds the row in last place until posting, after which 5, 10, 20 gives
    // records 0, 1, 2.
    c.engine.DataChanged();
    EXPECT_EQ(c.Rows(), (std::vector<int>{1, 2, 0}));
    p.PostEditing(false);
    EXPECT_EQ(c.Rows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(c.events, (std::vector<TcxProviderEvent>{TcxProviderEvent::BeforePost, TcxProviderEvent::AfterPost}));
}

TEST_F(Provider, AnEditedRowKeepsItsPlaceBeforeTheNextRow) {
    c.engine.ChangeFocusedRow(0, false);  // record 1 (10), next row record 2 (20)
    p.BeginEdit();
    EXPECT_EQ(p.FollowingRecord(), 2);
    // 25 belongs after record 2 with its 20, yet the row stays before that record while it is
    // edited. Posting releases it, and 20, 25, 30 gives records 2, 1, 0.
    p.SetEditValue(1, number, 0, 25);
    c.engine.DataChanged();
    EXPECT_EQ(c.Rows(), (std::vector<int>{1, 2, 0}));
    p.PostEditing(false);
    EXPECT_EQ(c.Rows(), (std::vector<int>{2, 1, 0}));
}

TEST_F(Provider, AnUnmodifiedInsertionIsCancelledByPostAndAModifiedOneStays) {
    c.engine.ChangeFocusedRow(1, false);  // record 2 (20)
    // Insertion takes over the number of the focused record and shifts that record and the later
    // ones up by one, so numbers held from before may now mean other records.
    p.Insert();
    EXPECT_TRUE(p.Inserting());
    ASSERT_EQ(c.storage.RecordCount(), 4);
    EXPECT_EQ(p.EditingRecord(), 2);
    EXPECT_EQ(p.FollowingRecord(), 3);  // the old record 2, moved by one
    EXPECT_EQ(c.engine.FocusedRecord(), 2);
    EXPECT_EQ(c.Rows(), (std::vector<int>{1, 2, 3, 0}));  // just before the focused record
    // No value was set since the insertion, so posting drops the new record and the count returns
    // to 3.
    p.PostEditing(false);
    EXPECT_EQ(c.storage.RecordCount(), 3);
    EXPECT_FALSE(p.Editing());
    p.Append();
    // The value 1 would sort first, but the appended record stays last until it is posted and then
    // moves to the front.
    p.SetEditValue(p.EditingRecord(), number, 0, 1);
    c.engine.DataChanged();
    EXPECT_EQ(c.Rows().back(), 3);  // appended records sort last while edited
    p.PostEditing(false);
    EXPECT_EQ(c.storage.RecordCount(), 4);
    EXPECT_EQ(c.Rows().front(), 3);
}

TEST_F(Provider, CancellingAnInsertionRemovesTheRecord) {
    c.engine.ChangeFocusedRow(2, false);
    p.Append();
    ASSERT_EQ(c.storage.RecordCount(), 4);
    p.SetEditValue(3, number, 0, 7);
    // Unlike posting, cancelling removes the inserted record even though a value was set; the
    // focus must then land on one of the three rows left.
    p.CancelEditing();
    EXPECT_EQ(c.storage.RecordCount(), 3);
    EXPECT_EQ(c.engine.RowCount(), 3);
    EXPECT_LT(c.engine.FocusedRow(), 3);
}

TEST_F(Provider, AnInsertedRecordTakesTheGroupingValuesOfItsPlace) {
    c.engine.GroupByField(text, 0);
    c.engine.FullExpand();
    // The groups are expanded so that record 0 has a data row of its own to focus, not just the
    // row of its group.
    c.engine.ChangeFocusedRow(c.engine.RowOfRecord(0, false), false);  // group "c"
    // The new record copies the grouping value of its place; without it, the record would belong
    // to a group other than the one it is shown in.
    p.Insert();
    EXPECT_EQ(c.Value(p.EditingRecord(), 1).ToString(), "c");
}

TEST_F(Provider, DeletingSelectedGroupRowsDeletesTheirRecords) {
    // The records from SetUp are dropped first, so record numbers start at 0 again.
    c.storage.SetRecordCount(0);
    c.Load({{1, "x"}, {2, "y"}, {3, "x"}, {4, "z"}});
    c.engine.GroupByField(text, 0);  // rows: x, y, z
    // Rows 0 and 2 are the collapsed groups x and z, which hold records 0, 2 and 3. Deleting them
    // leaves the record with 2, now number 0.
    c.engine.SelectRow(0, true);
    c.engine.SelectRow(2, true);
    p.DeleteSelected();
    ASSERT_EQ(c.storage.RecordCount(), 1);
    EXPECT_EQ(c.Value(0).ToInteger(), 2);
    EXPECT_EQ(c.engine.SelectedCount(), 0);
}

TEST_F(Provider, PostingTheNewItemRowAppendsARecordWithItsValues) {
    // The internal record lies outside the record count, so the count stays at 3 during the input.
    // Posting appends an ordinary record, moves the values there and frees the internal buffer;
    // 10, 15, 20, 30 then gives records 1, 3, 2, 0.
    c.newItemRow = c.storage.TakeInternalRecord();
    p.BeginEdit();
    ASSERT_TRUE(p.Inserting());
    EXPECT_EQ(p.EditingRecord(), c.newItemRow);
    EXPECT_EQ(c.storage.RecordCount(), 3);
    p.SetEditValue(c.newItemRow, number, 0, 15);
    p.SetEditValue(c.newItemRow, text, 1, std::string("n"));
    p.PostEditing(false);
    ASSERT_EQ(c.storage.RecordCount(), 4);
    EXPECT_EQ(p.InsertedRecord(), 3);
    EXPECT_EQ(c.Value(3, 0).ToInteger(), 15);
    EXPECT_EQ(c.Value(3, 1).ToString(), "n");
    EXPECT_FALSE(c.storage.HasBuffer(c.newItemRow));
    EXPECT_EQ(c.Rows(), (std::vector<int>{1, 3, 2, 0}));
}

TEST_F(Provider, TheNearestRecordIsTheNeighbourRow) {
    // The last row has no next row, so the one before it answers; the first row takes the one
    // after it. With three rows, both are row 1, which is record 2.
    c.engine.ChangeFocusedRow(2, false);
    p.FindNearestRecord();
    EXPECT_EQ(p.NearestRecord(), 2);
    c.engine.ChangeFocusedRow(0, false);
    p.FindNearestRecord();
    EXPECT_EQ(p.NearestRecord(), 2);
    p.DeleteFocused();
    EXPECT_EQ(c.storage.RecordCount(), 2);
}

TEST_F(Provider, ABufferedProviderOffersNoNearestRecord) {
    struct BufferedProvider : TcxCustomDataProvider {
        using TcxCustomDataProvider::TcxCustomDataProvider;
        // Reporting buffered mode is enough to switch the search off, even though a neighbour row
        // exists.
        bool BufferedMode() const override { return true; }
    } buffered(&c);
    c.engine.ChangeFocusedRow(0, false);
    buffered.FindNearestRecord();
    EXPECT_EQ(buffered.NearestRecord(), -1);
}

}  // namespace
}  // namespace data
