// The table view's hit tests: code, cursor and drag object per class, the
// data copied between them, and the level indent that does not focus.
#include <gtest/gtest.h>

#include <memory>

#include "ui/data/controller/data_summary.h"
#include "ui/grid/table/tests/records_test_support.h"

namespace grid::testing {
namespace {

using HitTestsTest = RecordsTest;

// The three stubs exist for their addresses: the tests below compare the class a hit test answers
// with these pointers and never call them. Each needs an address of its own, so that an answer
// shows which entry of the table it came from.
std::unique_ptr<foundation::TcxDragAndDropObject> NoObject(foundation::TcxControl*) { return nullptr; }
std::unique_ptr<foundation::TcxDragAndDropObject> OtherObject(foundation::TcxControl*) { return nullptr; }
std::unique_ptr<foundation::TcxDragAndDropObject> ThirdObject(foundation::TcxControl*) { return nullptr; }

// Every hit test class is asked in turn for its code, cursor and drag class, with distinct stubs
// in the shared table. The sizing edge of a header must answer the second stub and that of a row
// the third; no case expects the first.
TEST_F(HitTestsTest, EachClassAnswersItsCodeCursorAndDragObject) {
    TcxGridTableDragObjectClasses& classes = GridTableDragObjectClasses();
    // A copy by value, taken before the table is overwritten, since the reference reaches the
    // table other tests use too. The checks up to the restore are EXPECTs, which carry on after a
    // failure; a failing ASSERT would return early and leave the stubs in place.
    const TcxGridTableDragObjectClasses saved = classes;
    classes = {&NoObject, &OtherObject, &ThirdObject};
    struct Case {
        TcxCustomGridHitTestClass cls;
        int code;
        platform::TCursor cursor;
        foundation::TcxDragAndDropObjectClass drag;
        // Read only for classes that cast to TcxGridRecordHitTest; for the others the false is
        // just a filler.
        bool focuses;
    };
    const Case cases[] = {
        {&TcxGridGroupByBoxHitTest::StaticClass(), 201, 0, nullptr, false},
        {&TcxGridColumnHeaderHitTest::StaticClass(), 202, 0, nullptr, false},
        {&TcxGridColumnHeaderHorzSizingEdgeHitTest::StaticClass(), 203, 2110, &OtherObject, false},
        {&TcxGridColumnHeaderFilterButtonHitTest::StaticClass(), 204, 0, nullptr, false},
        {&TcxGridFooterHitTest::StaticClass(), 205, 0, nullptr, false},
        {&TcxGridFooterCellHitTest::StaticClass(), 206, 0, nullptr, false},
        {&TcxGridGroupFooterHitTest::StaticClass(), 207, 0, nullptr, false},
        {&TcxGridGroupFooterCellHitTest::StaticClass(), 208, 0, nullptr, false},
        {&TcxGridRowIndicatorHitTest::StaticClass(), 209, 0, nullptr, true},
        {&TcxGridRowSizingEdgeHitTest::StaticClass(), 210, 2109, &ThirdObject, true},
        {&TcxGridIndicatorHitTest::StaticClass(), 211, 0, nullptr, false},
        {&TcxGridIndicatorHeaderHitTest::StaticClass(), 212, 0, nullptr, false},
        {&TcxGridRowLevelIndentHitTest::StaticClass(), 213, 0, nullptr, false},
        {&TcxGridHeaderHitTest::StaticClass(), 214, 0, nullptr, false},
        {&TcxGridGroupSummaryHitTest::StaticClass(), 215, 0, nullptr, true},
        {&TcxGridPreviewHitTest::StaticClass(), 231, 0, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls->name);
        TcxCustomGridHitTest* hitTest = GetHitTest(c.cls, {0, 0});
        EXPECT_EQ(hitTest->HitTestCode(), c.code);
        EXPECT_EQ(hitTest->Cursor(), c.cursor);
        EXPECT_EQ(hitTest->DragAndDropObjectClass(), c.drag);
        // The cast picks out the hit tests that belong to a record, the only ones asked whether
        // they focus it.
        if (auto* record = dynamic_cast<TcxGridRecordHitTest*>(hitTest)) {
            EXPECT_EQ(record->CanFocusRecord(), c.focuses);
        }
    }
    // The row indicator selects rows with its own cursor under multi-select.
    auto* indicator = GetHitTest<TcxGridRowIndicatorHitTest>({0, 0});
    indicator->MultiSelect = true;
    EXPECT_EQ(indicator->Cursor(), 4007);
    // Cleared again so that an instance handed out later does not keep the 4007 cursor; the table
    // above expects 0 with the flag off.
    indicator->MultiSelect = false;
    classes = saved;
}

// A header drags its column only when the column may be moved.
TEST_F(HitTestsTest, AHeaderOfAColumnThatCannotMoveStartsNoDrag) {
    TRecordsTableView* view = NewRecordsView();
    TcxCustomGridTableItem* column = AddItem(view, "String", "Остановка");
    TcxGridTableDragObjectClasses& classes = GridTableDragObjectClasses();
    const TcxGridTableDragObjectClasses saved = classes;
    // With a class in the table, a nullptr answer below can only come from the column, not from an
    // empty entry.
    classes.ColumnMoving = &OtherObject;
    auto* header = GetHitTest<TcxGridColumnHeaderHitTest>({0, 0});
    header->Column = column;
    header->ColumnContainerKind = ckHeader;
    EXPECT_EQ(header->DragAndDropObjectClass(), &OtherObject);
    // The same hit test is asked again without being set up anew: the answer follows the column's
    // options at the time of the call.
    column->Options()->SetMoving(false);
    EXPECT_EQ(header->DragAndDropObjectClass(), nullptr);
    // A header hit test without a column answers no class either, and it no longer points at this
    // test's column.
    header->Column = nullptr;
    EXPECT_EQ(header->DragAndDropObjectClass(), nullptr);
    classes = saved;
}

// The cache's copy carries each family's own data and leaves the rest.
TEST_F(HitTestsTest, AssigningCopiesTheDataOfTheSameFamily) {
    TRecordsTableView* view = NewRecordsView();
    TcxCustomGridTableItem* column = AddItem(view, "String", "Остановка");
    // Declared before the hit tests that point at it, so it is destroyed after them.
    data::TcxDataSummaryItem summaryItem(nullptr);
    data::TcxDataSummaryItem* summary = &summaryItem;

    TcxGridFooterCellHitTest footer;
    footer.Column = column;
    footer.ColumnContainerKind = ckFooter;
    footer.SummaryItem = summary;
    footer.HitPoint = {5, 6};
    TcxGridGroupFooterCellHitTest groupFooter;
    // The source is of another class, yet column, container kind, summary item and point all come
    // across. The point's 5 and 6 differ, so swapped coordinates would show.
    groupFooter.Assign(&footer);
    EXPECT_EQ(groupFooter.Column, column);
    EXPECT_EQ(groupFooter.ColumnContainerKind, ckFooter);
    EXPECT_EQ(groupFooter.SummaryItem, summary);
    EXPECT_EQ(groupFooter.HitPoint, (platform::TPoint{5, 6}));

    TcxGridColumnHeaderHitTest header;
    // From a footer cell to a header only what both hold can pass, here the column.
    header.Assign(&footer);
    EXPECT_EQ(header.Column, column);
    TcxGridFooterCellHitTest fromHeader;
    // Set before the copy so that its survival can be seen: the header has no summary item to
    // give, and Assign must not clear the one already there.
    fromHeader.SummaryItem = summary;
    fromHeader.Assign(&header);
    EXPECT_EQ(fromHeader.SummaryItem, summary);

    TcxGridRowIndicatorHitTest indicator;
    indicator.MultiSelect = true;
    indicator.RecordIndex = 3;
    TcxGridRowIndicatorHitTest copy;
    // The indicator's own flag and the record index it shares with other record hit tests must
    // both arrive in one Assign.
    copy.Assign(&indicator);
    EXPECT_TRUE(copy.MultiSelect);
    EXPECT_EQ(copy.RecordIndex, 3);

    TcxGridGroupSummaryHitTest groupSummary;
    groupSummary.SummaryItem = summary;
    groupSummary.RecordIndex = 2;
    TcxGridGroupSummaryHitTest summaryCopy;
    summaryCopy.Assign(&groupSummary);
    EXPECT_EQ(summaryCopy.SummaryItem, summary);
    EXPECT_EQ(summaryCopy.RecordIndex, 2);
}

}  // namespace
}  // namespace grid::testing
