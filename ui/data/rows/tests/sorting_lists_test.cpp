// Sorting and grouping field lists: placing, changing and syncing entries,
// with the change callback.
#include "ui/data/rows/sorting_lists.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/rtl/exceptions.h"

namespace data {
namespace {

TcxCustomDataField* F(int n) { return reinterpret_cast<TcxCustomDataField*>(static_cast<std::uintptr_t>(n * 16)); }

std::vector<int> Fields(const TcxSortingFieldList& list) {
    std::vector<int> result;
    for (int i = 0; i < list.EntryCount(); ++i) result.push_back(static_cast<int>(reinterpret_cast<std::uintptr_t>(list.FieldAt(i)) / 16));
    return result;
}

TEST(SortingFieldList, PlaceFieldInsertsMovesAndRemoves) {
    TcxSortingFieldList list;
    int changes = 0;
    list.OnListChanged = [&] { ++changes; };
    list.PlaceField(F(1), 5);  // past the end: appended
    list.PlaceField(F(2), 0);
    // The list goes from 1 to 2, 1 and then to 2, 3, 1, as index 1 pushes field 1 back.
    list.PlaceField(F(3), 1);
    EXPECT_EQ(Fields(list), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(list.OrderOfField(F(2)), TcxDataSortOrder::soAscending);
    list.PlaceField(F(2), 100);  // a present field to a large index goes last
    EXPECT_EQ(Fields(list), (std::vector<int>{3, 1, 2}));
    // A negative index removes the field.
    list.PlaceField(F(1), -1);
    EXPECT_EQ(Fields(list), (std::vector<int>{3, 2}));
    // Three inserts, one move and one removal make five notices.
    EXPECT_EQ(changes, 5);
    // Removing an absent field and moving an entry onto itself change nothing, so the count must
    // stay at five.
    list.PlaceField(F(9), -1);
    list.MoveEntry(1, 1);
    EXPECT_EQ(changes, 5);
}

TEST(SortingFieldList, ChangeSortingSetsAppendsAndDeletes) {
    TcxSortingFieldList list;
    // With no entry to delete, soNone must not create one either.
    list.ChangeSorting(F(1), TcxDataSortOrder::soNone);
    EXPECT_EQ(list.EntryCount(), 0);
    list.ChangeSorting(F(1), TcxDataSortOrder::soDescending);
    list.ChangeSorting(F(2), TcxDataSortOrder::soAscending);
    // A present field changes its order in place, so field 1 stays ahead of field 2 instead of
    // being appended again.
    list.ChangeSorting(F(1), TcxDataSortOrder::soAscending);
    EXPECT_EQ(Fields(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(list.OrderOfField(F(1)), TcxDataSortOrder::soAscending);
    list.ChangeSorting(F(1), TcxDataSortOrder::soNone);
    EXPECT_EQ(Fields(list), (std::vector<int>{2}));
    EXPECT_EQ(list.OrderOfField(F(1)), TcxDataSortOrder::soNone);
    EXPECT_EQ(list.IndexOfField(F(1)), -1);
}

TEST(SortingFieldList, ClearEntriesFiresOncePerEntryAndBadPositionsRaise) {
    TcxSortingFieldList list;
    list.AddEntry(F(1), TcxDataSortOrder::soAscending);
    list.AddEntry(F(2), TcxDataSortOrder::soAscending);
    int changes = 0;
    list.OnListChanged = [&] { ++changes; };
    // Setting the order an entry already has is no change and stays silent.
    list.SetEntryOrder(0, TcxDataSortOrder::soAscending);
    EXPECT_EQ(changes, 0);
    list.ClearEntries();
    EXPECT_EQ(changes, 2);
    // The list is empty by now, so even index 0 is out of range.
    EXPECT_THROW(list.DeleteEntry(0), platform::EListError);
}

TEST(GroupingFieldList, NoneMeansAscendingAndOrdersFollowTheSorting) {
    TcxGroupingFieldList grouping;
    // A grouping list keeps the field and turns soNone into ascending, where a sorting list would
    // have no entry for it.
    grouping.ChangeSorting(F(1), TcxDataSortOrder::soNone);
    grouping.ChangeSorting(F(2), TcxDataSortOrder::soDescending);
    EXPECT_EQ(grouping.OrderOfField(F(1)), TcxDataSortOrder::soAscending);
    TcxSortingFieldList sorting;
    sorting.AddEntry(F(1), TcxDataSortOrder::soDescending);
    // Field 1 takes descending from the sorting; field 2 is not sorted there and falls back from
    // descending to ascending.
    grouping.SyncOrders(sorting);
    EXPECT_EQ(grouping.OrderOfField(F(1)), TcxDataSortOrder::soDescending);
    EXPECT_EQ(grouping.OrderOfField(F(2)), TcxDataSortOrder::soAscending);
    TcxSortingFieldList total;
    total.AppendMissing(grouping);
    // Field 1 already came in with the grouping, so this second append adds nothing and the
    // grouping's order of fields stands.
    total.AppendMissing(sorting);
    EXPECT_EQ(Fields(total), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace data
