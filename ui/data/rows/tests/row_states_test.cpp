// The selection entries and the remembered group states.
#include <gtest/gtest.h>

#include "ui/data/rows/data_errors.h"
#include "ui/data/rows/data_expanding.h"
#include "ui/data/rows/data_selection.h"

namespace data {
namespace {

// Exercises the sorted entries, anchor and change callback of a row selection, and the group
// states remembered per grouping field. The selection tests add entries at chosen positions and
// read them back through the helper here, which lists the row indexes in entry order, so one
// vector comparison checks both content and order. Each test builds its own object, so no state
// passes between them.
std::vector<int> SelectedRows(const TcxDataSelection& selection) {
    std::vector<int> rows;
    for (int i = 0; i < selection.Count(); ++i) rows.push_back(selection.Entry(i).RowIndex);
    return rows;
}

TEST(DataSelection, FindRowKeepsRowOrderAndGivesInsertionPositions) {
    TcxDataSelection selection;
    int position = -1;
    EXPECT_FALSE(selection.FindRow(3, position));
    EXPECT_EQ(position, 0);
    int changes = 0;
    selection.SelectionCallback = [&] { ++changes; };
    // Each add uses the position FindRow just gave: 5 goes to 0, 2 to 0 in front of it, 9 to 2 at
    // the end.
    for (int row : {5, 2, 9}) {
        ASSERT_FALSE(selection.FindRow(row, position));
        selection.Add(position, row, 0, row * 10);
    }
    EXPECT_EQ(SelectedRows(selection), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(selection.FindRow(9, position));
    EXPECT_EQ(position, 2);
    // Row 6 belongs between 5 and 9, so its insertion position is 2, the same number that finding
    // row 9 gave; only the return value tells the cases apart.
    EXPECT_FALSE(selection.FindRow(6, position));
    EXPECT_EQ(position, 2);
    EXPECT_EQ(selection.FindRecordEntry(50), 1);
    // The number 50 sits in a record entry, so the search among group entries must not match it.
    EXPECT_EQ(selection.FindGroupEntry(50), -1);
}

TEST(DataSelection, DeletingTheAnchorRowsEntryClearsTheAnchor) {
    TcxDataSelection selection;
    selection.Add(-1, 1, 0, 1);
    selection.Add(-1, 4, 0, 4);
    selection.SetAnchorRow(4);
    selection.Delete(0);
    EXPECT_EQ(selection.AnchorRow(), 4);
    // Row 4's entry moved to index 0 when row 1 was deleted, so this second call removes the
    // anchor's row.
    selection.Delete(0);
    EXPECT_EQ(selection.AnchorRow(), -1);
}

TEST(DataSelection, DropMissingRecordsAndSetEntryCount) {
    TcxDataSelection selection;
    selection.Add(-1, 0, 0, 7);
    selection.Add(-1, 1, -1, 7);  // a group entry is never dropped here
    selection.Add(-1, 2, 0, 8);
    selection.Add(-1, 3, 0, 7);
    selection.Add(-1, 4, 0, 9);
    selection.SetAnchorRow(2);
    // The predicate answers whether a record still exists; here only row 4's entry, holding record
    // 9, goes.
    selection.DropMissingRecords([](int record) { return record != 9; });
    EXPECT_EQ(selection.AnchorRow(), 2);
    // Record 7 goes at rows 0 and 3, while row 1 keeps its entry because its 7 is a group.
    selection.DropMissingRecords([](int record) { return record != 7; });
    EXPECT_EQ(SelectedRows(selection), (std::vector<int>{1, 2}));
    EXPECT_EQ(selection.AnchorRow(), 2);
    selection.DropMissingRecords([](int record) { return record != 8; });
    EXPECT_EQ(selection.AnchorRow(), -1);
    EXPECT_EQ(SelectedRows(selection), (std::vector<int>{1}));
    // Growing from one entry to four fills the new ones with their own index, hence 3 in the last.
    selection.SetEntryCount(4);
    EXPECT_EQ(selection.Entry(3).RecordOrGroup, 3);
    selection.SetEntryCount(1);
    EXPECT_EQ(selection.Count(), 1);
}

TEST(DataExpandingInfos, AddingAFieldTwiceRaisesAndForgettingClearsEverything) {
    TcxDataExpandingInfos infos;
    // No object lies behind this address; the pointer serves only as an identity to compare.
    auto* field = reinterpret_cast<TcxCustomDataField*>(16);
    infos.AddField(field);
    try {
        infos.AddField(field);
        FAIL();
    } catch (const EcxInvalidDataControllerOperation& e) {
        EXPECT_STREQ(e.what(), "Item already exists");
    }
    infos.AddState(0, platform::Variant(3), cxExpandedState);
    infos.SetRecordedStates(cxExpandedState);
    // A field that was never added must leave the recorded states alone.
    infos.ForgetField(reinterpret_cast<TcxCustomDataField*>(32));
    EXPECT_EQ(infos.StateCount(), 1);
    infos.ForgetField(field);
    EXPECT_EQ(infos.StateCount(), 0);
    EXPECT_EQ(infos.FieldCount(), 0);
    EXPECT_EQ(infos.RecordedStates(), 0);
}

}  // namespace
}  // namespace data
