// The hit tests of records and the filter bar: their codes, which of them
// focus a record, and what assigning one from another copies.
#include <gtest/gtest.h>

#include "ui/grid/data/record_hit_tests.h"
#include "ui/grid/data/tests/table_view_test_support.h"

namespace grid::testing {
namespace {

// Checks what hit test objects answer and what they pass on to one another. The tests obtain them
// by class value or by type for a given position, then query or fill them by hand, with no mouse
// input or painting involved. The fixture adds nothing to TableViewTest, whose grid, view and
// column helpers the assignment test uses.
class RecordHitTestsTest : public TableViewTest {};

TEST_F(RecordHitTestsTest, EachClassAnswersItsCodeAndOnlyTheExpandButtonLeavesFocusAlone) {
    struct Case {
        TcxCustomGridHitTestClass cls;
        int code;
    };
    const Case cases[] = {
        {&TcxGridFilterHitTest::StaticClass(), 101},
        {&TcxGridFilterActivateButtonHitTest::StaticClass(), 102},
        {&TcxGridFilterCloseButtonHitTest::StaticClass(), 103},
        {&TcxGridFilterDropDownButtonHitTest::StaticClass(), 104},
        {&TcxGridFilterCustomizeButtonHitTest::StaticClass(), 105},
        {&TcxGridRecordHitTest::StaticClass(), 106},
        {&TcxGridRecordCellHitTest::StaticClass(), 107},
        {&TcxGridExpandButtonHitTest::StaticClass(), 108},
    };
    // The expected code goes into the failure message because every case fails on this same line
    // and would otherwise be hard to tell apart.
    for (const Case& c : cases) EXPECT_EQ(GetHitTest(c.cls, {1, 2})->HitTestCode(), c.code) << c.code;
    EXPECT_TRUE(GetHitTest<TcxGridRecordHitTest>({0, 0})->CanFocusRecord());
    EXPECT_TRUE(GetHitTest<TcxGridRecordCellHitTest>({0, 0})->CanFocusRecord());
    EXPECT_FALSE(GetHitTest<TcxGridExpandButtonHitTest>({0, 0})->CanFocusRecord());
}

TEST_F(RecordHitTestsTest, AssigningCopiesTheRecordFromRecordHitTestsAndTheItemBetweenCells) {
    TTestTableView* view = NewView();
    TcxCustomGridTableItem* name = AddColumn(view, {}, "Название");
    view->GridDataController()->SetRecordCount(4);
    auto* cell = GetHitTest<TcxGridRecordCellHitTest>({5, 6});
    cell->SetHitView(view);
    cell->SetGridRecord(view->TableViewData()->Records(2));
    cell->Item = name;

    auto* expand = GetHitTest<TcxGridExpandButtonHitTest>({0, 0});
    expand->Assign(cell);
    EXPECT_EQ(expand->RecordIndex, 2);
    EXPECT_EQ(expand->GridRecord(), view->TableViewData()->Records(2));
    EXPECT_EQ(expand->HitView(), view);

    TcxGridRecordCellHitTest other;
    // Item is null before the assignment, so the null read afterwards shows that an expand button
    // source brings its record index but no column.
    other.Item = nullptr;
    other.Assign(expand);
    EXPECT_EQ(other.RecordIndex, 2);
    EXPECT_EQ(other.Item, nullptr);
    other.Assign(cell);
    EXPECT_EQ(other.Item, name);

    // A hit test read after the rows changed names the record by index.
    view->GridDataController()->SetRecordCount(2);
    // Index 2 was valid among four rows; with two left only 0 and 1 are, so the look-up gives null
    // instead of an outdated record.
    EXPECT_EQ(other.GridRecord(), nullptr);
}

}  // namespace
}  // namespace grid::testing
