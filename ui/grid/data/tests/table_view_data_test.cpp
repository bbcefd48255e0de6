// Records of a table-like view: made on demand, new objects after every
// data change, forgetting a freed view info, found by data record index,
// the levels a record ends, and the keys a record takes.
#include <gtest/gtest.h>

#include "platform/forms/control_types.h"
#include "platform/user/keys.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/grid/data/tests/table_view_test_support.h"

namespace grid::testing {
namespace {

using platform::Variant;

// Exercises the records that a view's data hands out for its rows. Each test fills the controller
// through Load, then reads the records through TableViewData, which makes them on request and
// drops them when the data changes. A record pointer is therefore good only until the next change
// of values or record count, and the tests ask for records after the loading is done. Sorting and
// grouping go through the columns and show up as different row positions for the same data
// records.
class TableViewDataTest : public TableViewTest {
protected:
    void SetUp() override {
        TableViewTest::SetUp();
        view = NewView();
        route = AddColumn(view, {}, "Маршрут");
        stop = AddColumn(view, {}, "Остановка");
        fare = AddColumn(view, "Integer", "Тариф");
    }
    // The record count is set first so that every SetValue addresses an existing record. Values go
    // in by field index 0, 1 and 2, which relies on SetUp adding route, stop and fare in that
    // order.
    void Load(const std::vector<std::tuple<const char*, const char*, int>>& rows) {
        TcxGridDataController* controller = view->GridDataController();
        controller->SetRecordCount(static_cast<int>(rows.size()));
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            controller->SetValue(i, 0, Variant(std::string(std::get<0>(rows[i]))));
            controller->SetValue(i, 1, Variant(std::string(std::get<1>(rows[i]))));
            controller->SetValue(i, 2, Variant(std::get<2>(rows[i])));
        }
    }
    TTestTableView* view = nullptr;
    TcxCustomGridTableItem* route = nullptr;
    TcxCustomGridTableItem* stop = nullptr;
    TcxCustomGridTableItem* fare = nullptr;
};

TEST_F(TableViewDataTest, RecordsAreMadeWhenAskedForAndAreNewAfterEveryDataChange) {
    Load({{"1", "Автовокзал", 0}, {"1", "Рынок", 12}, {"2", "Школа", 20}});
    TcxCustomGridTableViewData* viewData = view->TableViewData();
    EXPECT_EQ(viewData->RecordCount(), 3);
    // Counting the rows makes no record objects; the first one appears with the Records(1) call
    // below, and asking again returns that same object.
    EXPECT_EQ(viewData->MadeRecordCount(), 0);
    TcxCustomGridRecord* second = viewData->Records(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(viewData->Records(1), second);
    EXPECT_EQ(second->DataRecordIndex(), 1);
    EXPECT_EQ(second->GetDisplayText(1), "Рынок");
    EXPECT_EQ(viewData->MadeRecordCount(), 1);
    // With three rows the valid indices are 0 to 2, so both neighbours of that range answer null.
    EXPECT_EQ(viewData->Records(3), nullptr);
    EXPECT_EQ(viewData->Records(-1), nullptr);

    // The generation is the dependable sign of a renewal: a new record could be allocated at the
    // old one's address, so comparing pointers would prove nothing. The pointer in second is stale
    // once the value below is set.
    const std::uint64_t generation = viewData->Generation();
    view->GridDataController()->SetValue(0, 1, Variant(std::string("Вокзал")));
    EXPECT_NE(viewData->Generation(), generation);
    EXPECT_EQ(viewData->MadeRecordCount(), 0);
    EXPECT_EQ(viewData->Records(1)->GetDisplayText(1), "Рынок");
    EXPECT_TRUE(viewData->Records(1)->IsData());
}

TEST_F(TableViewDataTest, ARecordWhoseViewInfoWentQueuesNoRepaint) {
    Load({{"1", "Автовокзал", 0}, {"1", "Рынок", 12}});
    TcxCustomGridRecord* record = view->TableViewData()->Records(0);
    {
        // Constructing the link makes it the record's view info, and leaving this block destroys
        // it, after which the record must no longer refer to it.
        TcxGridRecordLink info(record);
        EXPECT_EQ(record->ViewInfo(), &info);
    }
    EXPECT_FALSE(record->HasViewInfo());
    grid->BeginUpdate();
    record->Invalidate();
    EXPECT_EQ(grid->PendingChangeCount(), 0);
    grid->EndUpdate();

    // Now the opposite order: the link outlives its record. Row 0 still exists after the count
    // drops to 1, but its old record object is gone, so the link must answer null, and the local
    // record pointer must not be used again.
    auto info = std::make_unique<TcxGridRecordLink>(record);
    view->GridDataController()->SetRecordCount(1);
    EXPECT_EQ(info->GridRecord(), nullptr);
}

TEST_F(TableViewDataTest, ARecordIsFoundByItsDataRecordIndexThroughTheRows) {
    Load({{"2", "Школа", 20}, {"1", "Автовокзал", 0}, {"1", "Рынок", 12}});
    fare->ChangeSortOrder(data::TcxDataSortOrder::soAscending);
    TcxCustomGridTableViewData* viewData = view->TableViewData();
    TcxCustomGridRecord* record = viewData->RecordOfDataRecordIndex(0);
    ASSERT_NE(record, nullptr);
    // Ascending fares are 0, 12 and 20, held by data records 1, 2 and 0, so data record 0 stands
    // at row 2.
    EXPECT_EQ(record->Index(), 2);
    EXPECT_EQ(viewData->RecordOfDataRecordIndex(3), nullptr);
    EXPECT_EQ(viewData->RecordOfDataRecordIndex(-1), nullptr);
    record->SetFocused(true);
    EXPECT_TRUE(record->Focused());
    // Focus is set on row 2 yet reported here as data record 0, which keeps row index and record
    // index apart.
    EXPECT_EQ(view->GridDataController()->FocusedRecordIndex(), 0);
    record->SetFocused(false);
    EXPECT_EQ(view->GridDataController()->FocusedRowIndex(), -1);
}

TEST_F(TableViewDataTest, TheLastRecordOfAThreeLevelGroupingEndsEveryLevel) {
    Load({{"1", "Рынок", 12}, {"1", "Рынок", 14}, {"2", "Школа", 20}});
    route->ChangeGroupIndex(0);
    stop->ChangeGroupIndex(1);
    fare->ChangeGroupIndex(2);
    TcxGridDataController* controller = view->GridDataController();
    // Expanding brings the data rows in among the records. The ten rows are route 1, its stop,
    // fare 12, data, fare 14, data, then route 2, its stop, fare 20, data.
    controller->Groups().ExpandAllGroups();
    TcxCustomGridTableViewData* viewData = view->TableViewData();
    ASSERT_GT(viewData->RecordCount(), 0);
    TcxCustomGridRecord* last = viewData->Records(viewData->RecordCount() - 1);
    EXPECT_EQ(last->Level(), 3);
    // Nothing follows the last data row, so its fare, stop and route groups all end with it,
    // giving 3.
    EXPECT_EQ(last->GetLastChildLevelCount(), 3);
    TcxCustomGridRecord* parent = last->GetParentRecord();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->Level(), 2);
    // The first data row of route 1 ends only its fare group.
    int firstData = 0;
    while (viewData->Records(firstData)->Level() != 3) ++firstData;
    // This is row 3, below fare 12. The same stop goes on with fare 14, so one level ends here.
    EXPECT_EQ(viewData->Records(firstData)->GetLastChildLevelCount(), 1);
}

TEST_F(TableViewDataTest, EnterAndF2StartEditingTheFocusedItemOfARecordWithCells) {
    Load({{"1", "Рынок", 12}});
    TcxCustomGridRecord* record = view->TableViewData()->Records(0);
    stop->Focus();
    struct Case {
        std::uint16_t key;
        platform::TShiftState shift;
        bool edits;
        std::uint16_t keyAfter;
    };
    // A key that the record uses up comes back as 0, while an unused one comes back unchanged.
    // Shift matters for F2 but not for Enter, and 229 starts editing yet is passed on intact.
    const Case cases[] = {
        {platform::VK_RETURN, {}, true, 0},
        {platform::VK_F2, {}, true, 0},
        {platform::VK_RETURN, platform::ssShift, true, 0},
        {platform::VK_F2, platform::ssShift, false, platform::VK_F2},
        {229, {}, true, 229},
        {platform::VK_RETURN, platform::ssCtrl, false, platform::VK_RETURN},
    };
    for (const Case& c : cases) {
        // Editing is ended before each case; otherwise an earlier case that started it would make
        // the ones expecting no editing fail.
        view->SetEditingItem(nullptr);
        // KeyDown writes to its key argument, so it gets a copy and the table keeps the original
        // for the messages.
        std::uint16_t key = c.key;
        record->KeyDown(key, c.shift);
        EXPECT_EQ(stop->IsEditing(), c.edits) << c.key;
        EXPECT_EQ(key, c.keyAfter) << c.key;
    }
}

}  // namespace
}  // namespace grid::testing
