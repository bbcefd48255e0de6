// An item's filter drop-down and conditions: recent values, periods around
// today, month and year entries, blanks, the indexes a condition selects
// and applying several; grouping and sorting dates by their ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/clock.h"
#include "platform/rtl/datetext.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/filter/filter_operator_codes.h"
#include "ui/grid/data/date_ranges.h"
#include "ui/grid/data/filter_mru_values.h"
#include "ui/grid/data/grid_filter_value_list.h"
#include "ui/grid/table/view_filtering.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/tests/table_view_test_support.h"

namespace grid::testing {
namespace {

using data::TcxFilterCriteriaItem;
using data::TcxFilterCriteriaItemList;
using data::TcxFilterGroupOperator;
using data::TcxFilterValueEntryKind;
using platform::EncodeDate;
using platform::TDateTime;
using platform::Variant;

// Wednesday 14 March 2007.
const TDateTime kToday = EncodeDate(2007, 3, 14);

class GridFilterValuesTest : public TableViewTest {
protected:
    // The order of the two columns matters: the name becomes item 0 and the date item 1, and the
    // tests use these numbers directly when they set values or ask for texts.
    void SetUp() override {
        TableViewTest::SetUp();
        view = NewView();
        name = AddColumn(view, {}, "Название");
        date = AddColumn(view, "DateTime", "Дата");
    }
    // Makes one record per date, in the given order, and fills item 1 only; the name column stays
    // without values.
    void SetDates(std::initializer_list<TDateTime> dates) {
        TcxGridDataController* controller = view->GridDataController();
        controller->SetRecordCount(static_cast<int>(dates.size()));
        int i = 0;
        for (TDateTime d : dates) controller->SetValue(i++, 1, Variant::FromDate(d));
    }
    // Each call builds a new list. A list does not follow later changes, so tests load again after
    // applying a filter to see recent values or to look up the active entries.
    std::unique_ptr<TcxGridFilterValueList> Load(TcxCustomGridTableItem* item) {
        auto list = view->TableViewData()->CreateFilterValueList();
        item->DataBinding()->LoadFilterValueList(*list, false, false, false);
        return list;
    }
    // The first entry with the caption wins, which matters where a recent value repeats one
    // further down; -1 when there is none.
    int Entry(const TcxGridFilterValueList& list, const std::string& caption) {
        for (int i = 0; i < list.EntryTotal(); ++i)
            if (list.ValueEntry(i).Caption == caption) return i;
        return -1;
    }
    int CountKind(const TcxGridFilterValueList& list, TcxFilterValueEntryKind kind) {
        int count = 0;
        // The comparison adds 1 for each entry of the kind and 0 for the others.
        for (int i = 0; i < list.EntryTotal(); ++i) count += list.ValueEntry(i).Kind == kind;
        return count;
    }
    data::TcxDataFilterCriteria& Filter() { return view->GridDataController()->Filter(); }

    // The clock stands at noon of kToday and, as a member, exists before SetUp makes the view.
    platform::TFixedClock clock{kToday + 0.5};
    TTestTableView* view = nullptr;
    TcxCustomGridTableItem* name = nullptr;
    TcxCustomGridTableItem* date = nullptr;
};

TEST_F(GridFilterValuesTest, RecentValuesStandNewestFirstAboveOneSeparator) {
    // Recent values are offered where values are picked one at a time.
    view->Filtering()->ItemPopup()->SetMultiSelect(false);
    TcxGridDataController* controller = view->GridDataController();
    controller->SetRecordCount(3);
    const char* names[] = {"Автовокзал", "Рынок", "Школа"};
    for (int i = 0; i < 3; ++i) controller->SetValue(i, 0, Variant(std::string(names[i])));
    // Each pick works on a freshly loaded list, because the first pick adds a recent value and
    // shifts the entries below it.
    for (const char* picked : {"Рынок", "Школа"}) {
        auto list = Load(name);
        list->ApplyFilterValue(*name, Entry(*list, picked), nullptr, true, true);
    }
    auto list = Load(name);
    ASSERT_GE(list->EntryTotal(), 3);
    EXPECT_EQ(list->ValueEntry(0).Caption, "Школа");
    EXPECT_EQ(list->ValueEntry(1).Caption, "Рынок");
    EXPECT_EQ(list->ValueEntry(2).Kind, TcxFilterValueEntryKind::fviMRUSeparator);
    EXPECT_EQ(CountKind(*list, TcxFilterValueEntryKind::fviMRUSeparator), 1);
    ASSERT_NE(name->DataBinding()->FilterCriteriaItem(), nullptr);
    // The second pick replaced the item's condition instead of adding to it, so only "Школа" is
    // left.
    EXPECT_EQ(name->DataBinding()->FilterCriteriaItem()->ConditionValue().ToString(), "Школа");
    const int separator = 2;
    // The separator is an entry with an index like the others, but applying it changes nothing:
    // the condition from the last pick stays.
    list->ApplyFilterValue(*name, separator, nullptr, true, true);
    EXPECT_EQ(name->DataBinding()->FilterCriteriaItem()->ConditionValue().ToString(), "Школа");
}

TEST_F(GridFilterValuesTest, PeriodsAroundTodayAreOfferedPickedAndFoundAgain) {
    view->ItemSettings().DateTimeFilters = DateTimeFilterBit(dtfRelativeDays) | DateTimeFilterBit(dtfPastFuture);
    // The second date is 2 February. No record lies on 13 March, yet "Yesterday" is expected
    // below: these periods are offered whatever the data holds.
    SetDates({kToday, kToday - 40});
    auto list = Load(date);
    const int today = Entry(*list, "Today");
    ASSERT_GE(today, 0);
    EXPECT_EQ(list->ValueEntry(today).Kind, TcxFilterValueEntryKind::fviSpecial);
    // Such an entry carries an operator code as its value instead of a date, and applying it makes
    // a condition with that operator.
    EXPECT_EQ(list->ValueEntry(today).Value.ToInteger(), data::foToday);
    EXPECT_EQ(Entry(*list, "Yesterday"), today - 1);
    // Two more entries stand between "Today" and "Future", and the separator follows "Future"
    // directly.
    EXPECT_EQ(Entry(*list, "Future"), today + 3);
    EXPECT_EQ(list->ValueEntry(today + 4).Kind, TcxFilterValueEntryKind::fviMRUSeparator);

    list->ApplyFilterValue(*date, today, nullptr, true, false);
    TcxFilterCriteriaItem* condition = date->DataBinding()->FilterCriteriaItem();
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->OperatorCode(), data::foToday);
    EXPECT_TRUE(Filter().Active());
    EXPECT_EQ(view->GridDataController()->RowTotal(), 1);
    std::vector<int> indexes;
    // The condition is matched against a new list. It is found at the same index, so the pick has
    // put no recent value above the periods.
    date->DataBinding()->FindActiveFilterValueIndexes(*Load(date), indexes);
    EXPECT_EQ(indexes, std::vector<int>{today});
}

TEST_F(GridFilterValuesTest, AMonthWithValuesAddsOneEntryForItsYearAndOneForItself) {
    view->ItemSettings().DateTimeFilters = DateTimeFilterBit(dtfMonths) | DateTimeFilterBit(dtfYears);
    SetDates({EncodeDate(2007, 3, 3), EncodeDate(2007, 3, 28), EncodeDate(2006, 11, 5)});
    auto list = Load(date);
    // Three dates give four entries: the years 2006 and 2007, November 2006 and March 2007. The
    // two March dates share theirs.
    EXPECT_EQ(CountKind(*list, TcxFilterValueEntryKind::fviSpecial), 4);
    const int year = Entry(*list, "2007");
    ASSERT_GE(year, 0);
    const Variant bounds = list->ValueEntry(year).Value;
    ASSERT_TRUE(bounds.IsArray());
    EXPECT_EQ(bounds.Element(bounds.ArrayLowBound()).ToDate(), EncodeDate(2007, 1, 1));
    // The upper bound is the last moment of 31 December, a hair before midnight of the next day,
    // so the comparison allows for a small difference.
    EXPECT_NEAR(bounds.Element(bounds.ArrayHighBound()).ToDate(), EncodeDate(2007, 12, 31) + 1, 1e-6);

    list->ApplyFilterValue(*date, year, nullptr, true, false);
    TcxFilterCriteriaItem* condition = date->DataBinding()->FilterCriteriaItem();
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->OperatorCode(), data::foBetween);
    // The bounds take both March records of 2007 and leave out the one of 2006.
    EXPECT_EQ(view->GridDataController()->RowTotal(), 2);
    std::vector<int> indexes;
    auto again = Load(date);
    date->DataBinding()->FindActiveFilterValueIndexes(*again, indexes);
    EXPECT_EQ(indexes, std::vector<int>{Entry(*again, "2007")});
}

// Years and months from the item's settings, then from the item's own
// handler the months again, today and every day: each period or date
// stands once, in the order of its first value, and nothing is offered twice
// by a later range.
TEST_F(GridFilterValuesTest, EachPeriodOfSeveralRangesStandsOnceBeforeTheValues) {
    view->ItemSettings().DateTimeFilters = DateTimeFilterBit(dtfMonths) | DateTimeFilterBit(dtfYears);
    // The handler gets the list with the ranges of the settings already in it and adds its own
    // behind them. The second month range finds each of its periods already offered.
    date->OnInitFilteringDateRanges = [](TcxCustomGridTableItem*, TcxGridDateRanges* ranges) {
        ranges->AddClass<TcxGridMonthRange>();
        ranges->AddClass<TcxGridTodayRange>();
        ranges->AddClass<TcxGridDayRange>();
    };
    // The dates are unsorted, and 14 and 3 March come twice, so the expected order and the single
    // entries must come from the loading itself.
    SetDates({EncodeDate(2007, 3, 28), EncodeDate(2006, 11, 5), kToday, EncodeDate(2005, 1, 20),
              EncodeDate(2007, 3, 3), EncodeDate(2006, 11, 20), kToday, EncodeDate(2007, 3, 3)});
    auto list = Load(date);
    // Each entry as its kind, caption and value: a period's two bounds, a
    // date's day, a value's day.
    std::vector<std::string> entries;
    // Only the day is printed, so an upper bound late on 31 December reads as 31.12.
    const auto day = [](const Variant& value) { return platform::FormatDateTime("dd.mm.yyyy", value.ToDate()); };
    for (int i = 0; i < list->EntryTotal(); ++i) {
        const data::TcxFilterValueItem& entry = list->ValueEntry(i);
        const Variant& value = entry.Value;
        std::string text = std::to_string(static_cast<int>(entry.Kind)) + " " + entry.Caption;
        // An array is a period with its lower and upper bound. Entries with a null value, such as
        // "(All)", add nothing after the caption.
        if (value.IsArray())
            text += " " + day(value.Element(value.ArrayLowBound())) + "-" + day(value.Element(value.ArrayHighBound()));
        else if (!value.IsNull())
            text += " " + day(value);
        entries.push_back(text);
    }
    // After the two fixed entries come three years, three months, "Today", five days and six
    // values. The days are one fewer than the values because 14 March is already taken by "Today",
    // whose range stands before the day range. Its value is the day itself here, not an operator
    // code.
    EXPECT_EQ(entries, (std::vector<std::string>{
                           "0 (All)",
                           "1 (Custom...)",
                           "8 2005 01.01.2005-31.12.2005",
                           "8 2006 01.01.2006-31.12.2006",
                           "8 2007 01.01.2007-31.12.2007",
                           "8 Январь 2005 01.01.2005-31.01.2005",
                           "8 Ноябрь 2006 01.11.2006-30.11.2006",
                           "8 Март 2007 01.03.2007-31.03.2007",
                           "8 Today 14.03.2007",
                           "8 20 января 2005 г. 20.01.2005",
                           "8 5 ноября 2006 г. 05.11.2006",
                           "8 20 ноября 2006 г. 20.11.2006",
                           "8 3 марта 2007 г. 03.03.2007",
                           "8 28 марта 2007 г. 28.03.2007",
                           "5 20.01.2005 20.01.2005",
                           "5 05.11.2006 05.11.2006",
                           "5 20.11.2006 20.11.2006",
                           "5 03.03.2007 03.03.2007",
                           "5 14.03.2007 14.03.2007",
                           "5 28.03.2007 28.03.2007",
                       }));
}

TEST_F(GridFilterValuesTest, BlanksAndNonBlanksBothReadBlank) {
    SetDates({kToday});
    for (TcxFilterValueEntryKind kind : {TcxFilterValueEntryKind::fviBlanks, TcxFilterValueEntryKind::fviNonBlanks}) {
        auto list = Load(name);
        // The entry is added by hand, so the test does not depend on whether loading offers this
        // kind for a column without values.
        list->Add(kind, Variant::Null(), false, "x");
        list->ApplyFilterValue(*name, list->FindKind(kind), nullptr, true, false);
        TcxFilterCriteriaItem* condition = name->DataBinding()->FilterCriteriaItem();
        ASSERT_NE(condition, nullptr);
        // Both kinds carry the same caption, and only the operator tells them apart: equal for
        // blanks, not equal for non-blanks. On the second pass the new condition takes the place
        // of the first.
        EXPECT_EQ(condition->ValueCaption(), "blank");
        EXPECT_EQ(condition->OperatorCode(),
                  kind == TcxFilterValueEntryKind::fviBlanks ? data::foEqual : data::foNotEqual);
    }
}

TEST_F(GridFilterValuesTest, DatesAtTheEndsOfTheCalendarNeverRaise) {
    view->ItemSettings().DateTimeFilters = 0xFF;
    date->SetDateTimeGrouping(TcxGridDateTimeGrouping::dtgRelativeToToday);
    // These are the day numbers of 1 January of year 1 and 31 December 9999, counted from 30
    // December 1899; the fraction puts the last one within the final second of its day.
    const TDateTime first = -693593.0;
    const TDateTime last = 2958465.0 + 0.99999;
    SetDates({first, first + 3, last, kToday, std::numeric_limits<double>::quiet_NaN()});
    std::unique_ptr<TcxGridFilterValueList> list;
    EXPECT_NO_THROW(list = Load(date));
    // An ordinary date among the extremes still gets its year entry, so the loading has not simply
    // given up on the column.
    EXPECT_GE(Entry(*list, "2007"), 0);
    // Grouping compares the records with each other, so the extreme dates and the NaN also pass
    // through the comparison by ranges.
    EXPECT_NO_THROW(date->ChangeGroupIndex(0));
    std::string text;
    for (int record = 0; record < 5; ++record)
        EXPECT_NO_THROW(view->TableViewData()->GetGroupingDisplayText(record, 1, druGrouping, text));
}

TEST_F(GridFilterValuesTest, UnfilteringRemovesTheItemsConditionsInOrGroupsToo) {
    SetDates({kToday, kToday + 1, kToday + 2});
    TcxFilterCriteriaItemList* root = Filter().TopGroup();
    TcxFilterCriteriaItemList* group = root->AddGroup(TcxFilterGroupOperator::Or);
    int changes = 0;
    Filter().OnChanged = [&changes](platform::TObject*) { ++changes; };
    // With no condition on the item there is nothing to remove, and the filter must not report a
    // change.
    name->DataBinding()->SetFiltered(false);
    EXPECT_EQ(changes, 0);
    Filter().AddCondition(group, date, "", Variant::FromDate(kToday), data::foEqual);
    Filter().AddCondition(group, date, "", Variant::FromDate(kToday + 1), data::foEqual);
    Filter().AddCondition(root, name, "", Variant(std::string("Рынок")), data::foNotEqual);
    EXPECT_TRUE(date->DataBinding()->Filtered());
    // Both conditions of the date sit one level down in the Or group, so the removal has to go
    // through nested groups; the name's condition in the root must survive it.
    date->DataBinding()->SetFiltered(false);
    EXPECT_FALSE(date->DataBinding()->Filtered());
    EXPECT_TRUE(name->DataBinding()->Filtered());
}

TEST_F(GridFilterValuesTest, OneIndexGoesIntoTheRootAndSeveralIntoANewOrGroup) {
    SetDates({kToday, kToday + 1, kToday + 2});
    auto list = Load(date);
    // The entries before this index, such as "(All)" and the periods, are not plain values, so the
    // picks count from here.
    const int firstValue = list->FirstValueEntryIndex();
    ASSERT_GE(firstValue, 0);
    date->DataBinding()->ApplyFilterValueIndexes(*list, {firstValue});
    TcxFilterCriteriaItemList* root = Filter().TopGroup();
    ASSERT_EQ(root->ItemTotal(), 1);
    EXPECT_FALSE(root->ItemAt(0)->IsGroup());

    // The new indexes replace the earlier condition: the root again holds one item, now a group
    // with the first and the third date.
    date->DataBinding()->ApplyFilterValueIndexes(*list, {firstValue, firstValue + 2});
    ASSERT_EQ(root->ItemTotal(), 1);
    ASSERT_TRUE(root->ItemAt(0)->IsGroup());
    // The cast is valid because the check just above has established that the item is a group.
    auto* group = static_cast<TcxFilterCriteriaItemList*>(root->ItemAt(0));
    EXPECT_EQ(group->GroupOperator(), TcxFilterGroupOperator::Or);
    EXPECT_EQ(group->ItemTotal(), 2);
    EXPECT_EQ(view->GridDataController()->RowTotal(), 2);
    std::vector<int> indexes;
    // The lookup also goes into the Or group and returns both indexes in list order.
    date->DataBinding()->FindActiveFilterValueIndexes(*Load(date), indexes);
    EXPECT_EQ(indexes, (std::vector<int>{firstValue, firstValue + 2}));

    // No indexes at all means no filter: the group goes and the item counts as unfiltered.
    date->DataBinding()->ApplyFilterValueIndexes(*list, {});
    EXPECT_FALSE(date->DataBinding()->Filtered());
}

TEST_F(GridFilterValuesTest, DatesGroupedByMonthShareAGroupAndSortByDayOnlyWhereNeeded) {
    SetDates({EncodeDate(2007, 3, 28), EncodeDate(2007, 4, 2), EncodeDate(2007, 3, 3)});
    date->SetDateTimeGrouping(TcxGridDateTimeGrouping::dtgByMonth);
    TcxGridDataController* controller = view->GridDataController();
    data::TcxCustomDataField* field = controller->FieldOfItem(1);
    date->ChangeGroupIndex(0);
    // Both shortcuts would order the stored dates themselves, and 3 and 28 March would then
    // differ, although grouping by month needs them equal.
    EXPECT_FALSE(controller->HasIntegerOrder(field));
    EXPECT_FALSE(controller->HasByteOrder(field));
    EXPECT_EQ(controller->CompareRecordsOnField(0, 2, field, true), 0);
    EXPECT_EQ(controller->GroupingValue(0, field).ToDate(), EncodeDate(2007, 3, 1));
    // Dates in plain order already stand month by month, so sorting needs no comparison by ranges
    // here; only grouping does.
    EXPECT_FALSE(view->TableViewData()->NeedsDateRangeComparison(field, druSorting));
    ASSERT_EQ(controller->Groups().GroupingItemTotal(), 1);
    // Two groups: March (2 records) before April.
    int groups = 0;
    // With one grouping item, level 0 holds the group rows and the data rows lie deeper, so this
    // counts groups whether or not they are expanded.
    for (int row = 0; row < controller->RowTotal(); ++row) groups += controller->RowDescription(row).Level == 0;
    EXPECT_EQ(groups, 2);
    std::string text;
    view->TableViewData()->GetGroupingDisplayText(0, 1, druGrouping, text);
    // Only the year is checked, which leaves the wording of the month free.
    EXPECT_NE(text.find("2007"), std::string::npos);
}

}  // namespace
}  // namespace grid::testing
