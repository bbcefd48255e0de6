// The group tree: building, row numbering with collapsed and expanded
// groups, finding the group of a row and describing rows.
#include "ui/data/rows/data_groups.h"

#include <gtest/gtest.h>

namespace data {
namespace {

// A (A1: positions 0-1, A2: 2), B (B1: 3, B2: 4-6).
struct TwoLevelTree : ::testing::Test {
    // The calls imitate one pass over seven sorted positions with two grouping levels. Opening at
    // a level starts a group there and on the deeper levels; closing at a level ends the open
    // groups from the deepest up to it, with the given last position. So opening at (0, 0) starts
    // A and A1, and closing at (0, 2) ends A2 and A. Renumber comes last because it assigns the
    // rows.
    void SetUp() override {
        groups.AddField(nullptr);
        groups.AddField(nullptr);
        groups.OpenGroups(0, 0);
        groups.CloseGroups(1, 1);
        groups.OpenGroups(1, 2);
        groups.CloseGroups(0, 2);
        groups.OpenGroups(0, 3);
        groups.CloseGroups(1, 3);
        groups.OpenGroups(1, 4);
        groups.CloseGroups(0, 6);
        groups.Renumber();
    }
    std::vector<int> RowsOfGroups() const {
        std::vector<int> rows;
        for (int g = 0; g < groups.Count(); ++g) rows.push_back(groups.Group(g).GroupRow);
        return rows;
    }
    static constexpr int A = 0, A1 = 1, A2 = 2, B = 3, B1 = 4, B2 = 5;
    TcxDataGroups groups;
};

TEST_F(TwoLevelTree, BuildingGivesPreOrderWithChildRangesAndRecordRanges) {
    ASSERT_EQ(groups.Count(), 6);
    // The columns are level, first index, last index and parent. The indexes mean child groups for
    // an outer group (A holds groups 1 to 2) and record positions for a deepest one (B2 holds 4 to
    // 6).
    const int expected[6][4] = {{0, 1, 2, -1}, {1, 0, 1, A}, {1, 2, 2, A}, {0, 4, 5, -1}, {1, 3, 3, B}, {1, 4, 6, B}};
    for (int g = 0; g < 6; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(groups.Group(g).GroupLevel, g == A || g == B ? 0 : 1);
        EXPECT_EQ(groups.Group(g).FirstIndex, expected[g][1]);
        EXPECT_EQ(groups.Group(g).LastIndex, expected[g][2]);
        EXPECT_EQ(groups.Group(g).Parent, expected[g][3]);
    }
    EXPECT_EQ(groups.TopLevelCount(), 2);
    EXPECT_EQ(groups.ChildCount(A), 2);
    EXPECT_EQ(groups.ChildCount(B2), 3);
    EXPECT_EQ(groups.ChildGroup(B, 1), B2);
    EXPECT_EQ(groups.ChildGroup(B, 2), -1);
    // Child 2 of B2 is position 4 + 2 = 6, its last; child 3 lies past the range and gives -1.
    EXPECT_EQ(groups.RecordPosition(B2, 2), 6);
    EXPECT_EQ(groups.RecordPosition(B2, 3), -1);
}

TEST_F(TwoLevelTree, AllCollapsedShowsTopLevelRowsAndInnerGroupsCarryTheirRow) {
    // A group hidden in a collapsed one carries the row of that ancestor, so A1 and A2 share row 0
    // with A.
    EXPECT_EQ(RowsOfGroups(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(groups.TotalRows(), 2);
    EXPECT_EQ(groups.GroupIndexOfRow(1), B);
    EXPECT_FALSE(groups.IsGroupVisible(A1));
    EXPECT_TRUE(groups.IsGroupVisible(B));
}

TEST_F(TwoLevelTree, ExpandingNumbersGroupAndDataRows) {
    // Writing the flags directly does not move any rows, so Renumber has to follow. A takes row 0,
    // A1 row 1 and its records 2 and 3, A2 row 4 and its record 5, which puts B at 6.
    groups.Group(A).IsExpanded = groups.Group(A1).IsExpanded = groups.Group(A2).IsExpanded = true;
    groups.Renumber();
    EXPECT_EQ(RowsOfGroups(), (std::vector<int>{0, 1, 4, 6, 6, 6}));
    EXPECT_EQ(groups.TotalRows(), 7);
    // Row -> (group or -1, data group, level, record position).
    const int table[7][4] = {{A, -1, 0, 0}, {A1, -1, 1, 0}, {-1, A1, 2, 0}, {-1, A1, 2, 1},
                             {A2, -1, 1, 2}, {-1, A2, 2, 2}, {B, -1, 0, 3}};
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        // The table never holds -2, so a lookup that left the output unwritten would fail the
        // comparison.
        int dataGroup = -2;
        EXPECT_EQ(groups.GroupIndexOfRow(row, &dataGroup), table[row][0]);
        EXPECT_EQ(dataGroup, table[row][1]);
        const TcxGroupRowDescription d = groups.DescribeRow(row);
        EXPECT_EQ(d.Level, table[row][2]);
        EXPECT_EQ(d.RecordPosition, table[row][3]);
    }
}

TEST_F(TwoLevelTree, RecursiveExpandStopsAtTheNextGroupOfTheSameLevel) {
    groups.SetExpanded(0, true, true);
    EXPECT_TRUE(groups.Group(A2).IsExpanded);
    EXPECT_FALSE(groups.Group(B).IsExpanded);
    EXPECT_EQ(groups.TotalRows(), 7);
    groups.SetExpanded(2, false, false);  // a data row: nothing
    EXPECT_EQ(groups.TotalRows(), 7);
}

TEST_F(TwoLevelTree, ExpandPathOpensAncestorsAndReportsChange) {
    // With false, just the ancestors open: B shows B1 and B2 at rows 2 and 3, four rows in total.
    // A repeat changes nothing and returns false; with true B2 opens as well and its three records
    // make seven.
    EXPECT_TRUE(groups.ExpandPath(B2, false));
    EXPECT_TRUE(groups.Group(B).IsExpanded);
    EXPECT_FALSE(groups.Group(B2).IsExpanded);
    EXPECT_EQ(RowsOfGroups(), (std::vector<int>{0, 0, 0, 1, 2, 3}));
    EXPECT_FALSE(groups.ExpandPath(B2, false));
    EXPECT_TRUE(groups.ExpandPath(B2, true));
    EXPECT_EQ(groups.TotalRows(), 7);
}

TEST_F(TwoLevelTree, GroupLookupsByPositionAndRow) {
    EXPECT_EQ(groups.DeepestGroupOf(5), B2);
    EXPECT_EQ(groups.GroupAtLevel(5, 0), B);
    EXPECT_EQ(groups.GroupAtLevel(2, 1), A2);
    EXPECT_EQ(groups.DeepestGroupOf(7), -1);
    // Row 3 is the second record of A1, so level 0 is found by going up to A. Row 6 is B itself,
    // and level 1 lies below it, so its first child is taken.
    groups.SetAllExpanded(true);
    EXPECT_EQ(groups.GroupOfRowAtLevel(3, 0), A);   // a data row of A1
    EXPECT_EQ(groups.GroupOfRowAtLevel(6, 1), B1);  // B's row, searching down
    EXPECT_EQ(groups.LevelOf(99), -1);
}

TEST(DataGroups, NoGroupsGiveNoRows) {
    TcxDataGroups groups;
    EXPECT_EQ(groups.TotalRows(), 0);
    EXPECT_EQ(groups.GroupIndexOfRow(0), -1);
    EXPECT_EQ(groups.TopLevelCount(), 0);
}

}  // namespace
}  // namespace data
