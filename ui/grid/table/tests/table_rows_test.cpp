// Table rows: the class each data-controller row gets, the keys that
// expand and collapse, and the filter row's conditions and life.
#include <gtest/gtest.h>

#include "platform/user/keys.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/rows/data_relations.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/rows/data_options.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/tests/table_view_test_support.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/table/view_filtering.h"

namespace grid::testing {
namespace {

using platform::Variant;

class TableRowsTest : public TableViewTest {
protected:
    void SetUp() override {
        TableViewTest::SetUp();
        view = new TcxGridTableView(form);
        view->AfterConstruction();
        view->SetControl(grid);
        level = grid->AddLevel();
        level->SetGridView(view);
        route = AddColumn("String", "Маршрут");
        stop = AddColumn("String", "Остановка");
        fare = AddColumn("Integer", "Тариф");
        const struct {
            const char* route;
            const char* stop;
            int fare;
        } rows[] = {{"1", "Рынок", 12}, {"1", "Школа", 14}, {"2", "Вокзал", 20}, {"2", "Рынок", 22}};
        TcxGridDataController* controller = view->GridDataController();
        controller->SetRecordCount(4);
        for (int i = 0; i < 4; ++i) {
            controller->SetValue(i, 0, Variant(std::string(rows[i].route)));
            controller->SetValue(i, 1, Variant(std::string(rows[i].stop)));
            controller->SetValue(i, 2, Variant(rows[i].fare));
        }
    }
    TcxGridColumn* AddColumn(const std::string& valueType, const std::string& caption) {
        TcxGridColumn* column = view->AddColumn();
        column->DataBinding()->SetValueType(valueType);
        column->SetCaption(caption);
        return column;
    }
    TcxGridViewData* ViewData() { return static_cast<TcxGridViewData*>(view->TableViewData()); }

    TcxGridTableView* view = nullptr;
    TcxGridLevel* level = nullptr;
    TcxGridColumn* route = nullptr;
    TcxGridColumn* stop = nullptr;
    TcxGridColumn* fare = nullptr;
};

TEST_F(TableRowsTest, EachRowGetsTheClassOfItsLevelAndDetails) {
    EXPECT_EQ(&ViewData()->Records(0)->ClassType(), &TcxGridDataRow::StaticClass());
    route->ChangeGroupIndex(0);
    ASSERT_EQ(ViewData()->RecordCount(), 2);
    auto* group = dynamic_cast<TcxGridGroupRow*>(ViewData()->Records(0));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetCaption(), "Маршрут : 1");
    EXPECT_FALSE(group->RepresentsDataRecord());
    group->ExpandRow(false);
    EXPECT_EQ(&ViewData()->Records(1)->ClassType(), &TcxGridDataRow::StaticClass());
    route->ChangeGroupIndex(-1);
    level->Add();
    ViewData()->RecordCountChanged(view->GridDataController()->RowTotal());
    EXPECT_EQ(&ViewData()->Records(0)->ClassType(), &TcxGridMasterDataRow::StaticClass());
    // Without detail data a master row opens only with buttons for empty
    // details.
    view->OptionsView()->SetExpandButtonsForEmptyDetails(false);
    EXPECT_FALSE(ViewData()->Records(0)->CanExpand());
    view->OptionsView()->SetExpandButtonsForEmptyDetails(true);
    EXPECT_TRUE(ViewData()->Records(0)->CanExpand());
}

// Right opens a closed row, Left closes an open one, * opens every level
// below; a key a row cannot use stays for the controller.
TEST_F(TableRowsTest, LeftRightAndStarExpandAndCollapseRows) {
    route->ChangeGroupIndex(0);
    stop->ChangeGroupIndex(1);
    struct Case {
        std::uint16_t key;
        bool expandedBefore;
        bool expandedAfter;
        bool keyUsed;
    };
    for (const Case& c : {Case{platform::VK_RIGHT, false, true, true}, Case{platform::VK_RIGHT, true, true, false},
                          Case{platform::VK_LEFT, true, false, true}, Case{platform::VK_LEFT, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.key) + (c.expandedBefore ? " open" : " closed"));
        TcxCustomGridRecord* row = ViewData()->Records(0);
        row->SetExpandedState(c.expandedBefore);
        row = ViewData()->Records(0);
        std::uint16_t key = c.key;
        row->KeyDown(key, 0);
        EXPECT_EQ(ViewData()->Records(0)->ExpandedState(), c.expandedAfter);
        EXPECT_EQ(key == 0, c.keyUsed);
    }
    ViewData()->Records(0)->SetExpandedState(false);
    std::uint16_t key = platform::VK_MULTIPLY;
    ViewData()->Records(0)->KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    // Route 1 open with both its stops' groups open: 1 + 2 + 2 rows, then
    // route 2.
    EXPECT_EQ(ViewData()->RecordCount(), 6);
    EXPECT_TRUE(ViewData()->Records(1)->ExpandedState());
    view->GridDataController()->SetOptions(view->GridDataController()->GetOptions() | data::dcoGroupsAlwaysExpanded);
    EXPECT_FALSE(ViewData()->Records(0)->CanExpand());
}

// A text ending in the wildcard filters with LIKE, a plain one with
// equality, an empty one drops the column's condition; a condition the row
// cannot show leaves its cell empty.
TEST_F(TableRowsTest, TheFilterRowTurnsValuesIntoConditions) {
    EXPECT_EQ(ViewData()->FilterRow(), nullptr);
    view->FilterRow()->SetVisible(true);
    TcxGridFilterRow* row = ViewData()->FilterRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(ViewData()->KindOfRecord(row), rkFilter);
    EXPECT_EQ(ViewData()->RecordOfKind(rkFilter, -1), row);
    struct Case {
        TcxGridColumn* column;
        Variant value;
        bool condition;
        data::TcxFilterOperatorCode op;
    };
    const Case cases[] = {
        {stop, Variant(std::string("Ры%")), true, data::foLike},
        {stop, Variant(std::string("Рынок")), true, data::foEqual},
        {fare, Variant(14), true, data::foEqual},
        {stop, Variant(std::string()), false, data::foEqual},
        {fare, Variant::Null(), false, data::foEqual},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.IsNull() ? std::string("null") : c.value.ToString());
        row->SetValue(c.column->Index(), c.value);
        data::TcxFilterCriteriaItem* condition = c.column->DataBinding()->FilterCriteriaItem();
        ASSERT_EQ(condition != nullptr, c.condition);
        if (!condition) {
            EXPECT_TRUE(row->GetValue(c.column->Index()).IsNull());
            continue;
        }
        EXPECT_EQ(condition->OperatorCode(), c.op);
        EXPECT_TRUE(view->GridDataController()->Filter().Active());
        EXPECT_EQ(row->GetValue(c.column->Index()).ToString(), c.value.ToString());
    }
    stop->DataBinding()->AddFilterCondition(nullptr, data::foNotEqual, Variant(std::string("Школа")), "Школа", true);
    EXPECT_TRUE(row->GetValue(stop->Index()).IsNull());
    EXPECT_EQ(row->GetDisplayText(stop->Index()), "");
    view->FilterRow()->SetVisible(false);
    EXPECT_EQ(ViewData()->FilterRow(), nullptr);
}

// A condition's caption is the text of the first record holding the value
// exactly, else the column's own text for it: the stop column shows its
// texts in capitals, the records keep them as typed; shown as typed, both
// are the value's text.
TEST_F(TableRowsTest, AFilterRowValueHeldByARecordTakesThatRecordsText) {
    stop->SetPropertiesClassName("TcxTextEditProperties");
    auto* properties = static_cast<editors::TcxTextEditProperties*>(stop->Properties());
    view->GridDataController()->SetValue(1, 1, Variant::Null());
    view->FilterRow()->SetVisible(true);
    TcxGridFilterRow* row = ViewData()->FilterRow();
    ASSERT_NE(row, nullptr);
    const struct {
        TcxGridColumn* column;
        platform::TEditCharCase charCase;
        Variant value;
        const char* caption;
    } cases[] = {
        {stop, platform::ecUpperCase, Variant(std::string("Рынок")), "Рынок"},
        {stop, platform::ecUpperCase, Variant(std::string("Вокзал")), "Вокзал"},
        {stop, platform::ecUpperCase, Variant(std::string("рынок")), "РЫНОК"},
        {stop, platform::ecUpperCase, Variant(std::string("Рыно")), "РЫНО"},
        {stop, platform::ecUpperCase, Variant(std::string("Рынок ")), "РЫНОК "},
        {stop, platform::ecUpperCase, Variant(std::string("Ры%")), "РЫ%"},
        {stop, platform::ecUpperCase, Variant(std::string("Школа")), "ШКОЛА"},
        {stop, platform::ecNormal, Variant(std::string("Вокзал")), "Вокзал"},
        {stop, platform::ecNormal, Variant(std::string("рынок")), "рынок"},
        {stop, platform::ecNormal, Variant(std::string("Ры%")), "Ры%"},
        {fare, platform::ecUpperCase, Variant(22), "22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        properties->SetCharCase(c.charCase);
        row->SetValue(c.column->Index(), c.value);
        data::TcxFilterCriteriaItem* condition = c.column->DataBinding()->FilterCriteriaItem();
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(condition->ValueCaption(), c.caption);
        EXPECT_EQ(row->GetDisplayText(c.column->Index()), c.caption);
    }
}

// A day typed into a date column's filter row finds the departures of that
// day at any hour while the view ignores the time, and only one at
// midnight while it does not.
TEST_F(TableRowsTest, ADayInTheFilterRowMatchesEveryHourOfItWhileTimesAreIgnored) {
    TcxGridColumn* departure = AddColumn("DateTime", "Отправление");
    const double day = 46000;
    const Variant times[] = {Variant::FromDate(day + 0.34), Variant::FromDate(day + 0.74),
                             Variant::FromDate(day + 1.34), Variant::FromDate(day)};
    TcxGridDataController* controller = view->GridDataController();
    for (int i = 0; i < 4; ++i) controller->SetValue(i, departure->Index(), times[i]);
    view->FilterRow()->SetVisible(true);
    TcxGridFilterRow* row = ViewData()->FilterRow();
    ASSERT_NE(row, nullptr);
    for (const bool ignored : {true, false}) {
        SCOPED_TRACE(ignored);
        view->DateTimeHandling()->SetIgnoreTimeForFiltering(ignored);
        row->SetValue(departure->Index(), Variant::FromDate(day));
        EXPECT_EQ(controller->RowTotal(), ignored ? 3 : 1);
    }
}

TEST_F(TableRowsTest, EscapeLeavesTheFilterRowAndAViewGoesWithItsRowSelected) {
    view->FilterRow()->SetVisible(true);
    TcxGridFilterRow* row = ViewData()->FilterRow();
    row->SetSelected(true);
    EXPECT_TRUE(row->GetSelected());
    std::uint16_t key = platform::VK_ESCAPE;
    row->KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(row->GetSelected());
    row->SetSelected(true);
    platform::TObject::Free(view);
    view = nullptr;
}

}  // namespace
}  // namespace grid::testing

namespace grid::testing {
namespace {

// Expanding may make the view data remake its rows, the expanding row among
// them: the expansion still ends with the record open and touches nothing
// that went.
TEST_F(TableRowsTest, AMasterRowRemadeByItsOwnExpansionEndsExpanded) {
    level->Add();
    TcxGridDataController* controller = view->GridDataController();
    // A detail controller makes details possible; the rows need no more.
    data::TcxDataController detail;
    data::TcxCustomDataRelation* relation = controller->Relations().AddRelation(level->Items(0));
    relation->SetDetailController(&detail);
    ViewData()->RecordCountChanged(controller->RowTotal());
    int remade = 0;
    controller->OnDetailExpanded = [&](data::TcxCustomDataController*, int) {
        ++remade;
        ViewData()->RecordCountChanged(controller->RowTotal());
    };
    auto* row = dynamic_cast<TcxGridMasterDataRow*>(ViewData()->Records(1));
    ASSERT_NE(row, nullptr);
    row->ExpandRow(false);
    EXPECT_EQ(remade, 1);
    EXPECT_TRUE(controller->IsDetailExpanded(1));
    EXPECT_TRUE(ViewData()->Records(1)->ExpandedState());
    ViewData()->Records(1)->CollapseRow(false);
    EXPECT_FALSE(controller->IsDetailExpanded(1));
    controller->OnDetailExpanded = nullptr;
    controller->Relations().RemoveRelation(relation);
}

}  // namespace
}  // namespace grid::testing
