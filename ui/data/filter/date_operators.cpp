// The date operators: their ranges from today and the first day of the
// week, matching against the range and the range's filter text.
#include "ui/data/filter/date_operators.h"

#include "platform/rtl/datetext.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/data/values/data_utils.h"
#include "ui/data/values/variants.h"

namespace data {

using platform::TDateTime;
using platform::Variant;

namespace {

// The first day of the month `months` months from the month of `day`.
// Past the last valid year it is the day after 31 December 9999 (so a range
// ending there still takes in that day, and one starting there is empty),
// before the first one 1 January 1: computing a range never fails.
TDateTime MonthStart(TDateTime day, int months) {
    int year = 0, month = 0, dayOfMonth = 0;
    platform::DecodeDate(day, year, month, dayOfMonth);
    // Months are counted from year 0, so steps cross years by plain arithmetic: January 2024 with
    // months -1 gives 2024 * 12 + 0 - 1 = 24287, which splits back into year 2023 and remainder
    // 11, December.
    const int index = year * 12 + (month - 1) + months;
    TDateTime result = 0;
    if (index >= 10000 * 12) {
        platform::TryEncodeDate(9999, 12, 31, result);
        return result + 1;
    }
    // Index 12 is January of year 1; anything lower has no valid year, and below zero the division
    // and remainder would no longer give a month.
    if (index < 12) {
        platform::TryEncodeDate(1, 1, 1, result);
        return result;
    }
    platform::TryEncodeDate(index / 12, index % 12 + 1, 1, result);
    return result;
}

// 1 January of the year `years` years from the year of `day`, kept inside
// the valid years in the same way.
TDateTime YearStart(TDateTime day, int years) {
    int year = 0, month = 0, dayOfMonth = 0;
    platform::DecodeDate(day, year, month, dayOfMonth);
    // Stepping back month - 1 months lands on January: for a day in May 2024 and years -1 the step
    // is -12 - 4 = -16, from index 24292 to 24276, January 2023.
    return MonthStart(day, years * 12 - (month - 1));
}

}  // namespace

// Builds the filter text from the sides that are set: both give "(F >= a) AND (F < b)", one gives
// its own comparison without AND, and none gives an empty text. The end is written with < since it
// is the first day outside the range.
std::string TcxFilterDateOperator::ExpandedText(const Variant& conditionValue) {
    (void)conditionValue;
    const std::string field = Condition()->FieldName();
    std::string text;
    if (rangeStart_ != 0) text = "(" + field + " >= " + ValueText(Variant::FromDate(rangeStart_)) + ")";
    if (rangeStart_ != 0 && rangeEnd_ != 0) text += " AND ";
    if (rangeEnd_ != 0) text += "(" + field + " < " + ValueText(Variant::FromDate(rangeEnd_)) + ")";
    return text;
}

bool TcxFilterDateOperator::Matches(const Variant& recordValue, const Variant& conditionValue) {
    (void)conditionValue;
    // Null has no date to compare, so it fails even against a range open on both sides; what
    // counts as null follows the criteria's options.
    if (Criteria()->CountsAsNull(recordValue)) return false;
    if (rangeStart_ != 0 && cxVarCompare(recordValue, Variant::FromDate(rangeStart_)) < 0) return false;
    // The end is excluded, so a value at 18:00 today falls into today's range, which ends at
    // midnight, while midnight itself belongs to the next day.
    return rangeEnd_ == 0 || cxVarCompare(recordValue, Variant::FromDate(rangeEnd_)) < 0;
}

void TcxFilterDateOperator::RefreshRange() {
    // The clock is read once, so both ends and the week start come from the same day even when
    // midnight passes during the call. Matches does not look at the clock: the range stands until
    // the next refresh.
    const TDateTime today = cxDateOf(platform::Now());
    ComputeRange(today, cxStartOfWeek(today));
}

void TcxFilterLastNDaysOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)weekStart;
    // With 7 days and today counted, the range runs from today - 6 up to today + 1; without today,
    // from today - 7 up to today. Either way it holds DayCount() whole days.
    const TDateTime end = IncludeTodayInDayRanges ? today + 1 : today;
    SetRange(end - DayCount(), end);
}

void TcxFilterNextNDaysOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)weekStart;
    const TDateTime start = IncludeTodayInDayRanges ? today : today + 1;
    SetRange(start, start + DayCount());
}

std::string TcxFilterYesterdayOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorYesterday); }

void TcxFilterYesterdayOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)weekStart;
    SetRange(today - 1, today);
}

std::string TcxFilterTodayOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorToday); }

void TcxFilterTodayOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)weekStart;
    SetRange(today, today + 1);
}

std::string TcxFilterTomorrowOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorTomorrow); }

void TcxFilterTomorrowOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)weekStart;
    SetRange(today + 1, today + 2);
}

std::string TcxFilterLast7DaysOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorLast7Days); }

std::string TcxFilterLastWeekOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorLastWeek); }

void TcxFilterLastWeekOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)today;
    SetRange(weekStart - 7, weekStart);
}

std::string TcxFilterLast14DaysOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorLast14Days); }

std::string TcxFilterLastTwoWeeksOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorLastTwoWeeks); }

void TcxFilterLastTwoWeeksOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)today;
    SetRange(weekStart - 14, weekStart);
}

std::string TcxFilterLast30DaysOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorLast30Days); }

std::string TcxFilterLastMonthOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorLastMonth); }

void TcxFilterLastMonthOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)weekStart;
    // Both ends are first days of months, so differing month lengths need no care: on 31 March the
    // range is 1 February up to 1 March.
    SetRange(MonthStart(today, -1), MonthStart(today, 0));
}

std::string TcxFilterLastYearOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorLastYear); }

void TcxFilterLastYearOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)weekStart;
    SetRange(YearStart(today, -1), YearStart(today, 0));
}

std::string TcxFilterInPastOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorPast); }

void TcxFilterInPastOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)weekStart;
    // Start 0 leaves the past open; today is the excluded end, so a time earlier today does not
    // match.
    SetRange(0, today);
}

std::string TcxFilterThisWeekOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorThisWeek); }

void TcxFilterThisWeekOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)today;
    SetRange(weekStart, weekStart + 7);
}

std::string TcxFilterThisMonthOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorThisMonth); }

void TcxFilterThisMonthOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)weekStart;
    SetRange(MonthStart(today, 0), MonthStart(today, 1));
}

std::string TcxFilterThisYearOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorThisYear); }

void TcxFilterThisYearOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)weekStart;
    SetRange(YearStart(today, 0), YearStart(today, 1));
}

std::string TcxFilterNext7DaysOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorNext7Days); }

std::string TcxFilterNextWeekOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorNextWeek); }

void TcxFilterNextWeekOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)today;
    SetRange(weekStart + 7, weekStart + 14);
}

std::string TcxFilterNext14DaysOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorNext14Days); }

std::string TcxFilterNextTwoWeeksOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorNextTwoWeeks); }

void TcxFilterNextTwoWeeksOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)today;
    // Two whole weeks after the current one: the first begins at weekStart + 7 and the second ends
    // before weekStart + 21. The rest of the current week is left out.
    SetRange(weekStart + 7, weekStart + 21);
}

std::string TcxFilterNext30DaysOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorNext30Days); }

std::string TcxFilterNextMonthOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorNextMonth); }

void TcxFilterNextMonthOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)weekStart;
    // In December the month index carries into the next year: from December 2024 the range is 1
    // January up to 1 February 2025.
    SetRange(MonthStart(today, 1), MonthStart(today, 2));
}

std::string TcxFilterNextYearOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorNextYear); }

void TcxFilterNextYearOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)weekStart;
    SetRange(YearStart(today, 1), YearStart(today, 2));
}

std::string TcxFilterInFutureOperator::CaptionText() { return cxGetResourceString(cxSFilterOperatorFuture); }

void TcxFilterInFutureOperator::ComputeRange(TDateTime today, TDateTime weekStart) {
    (void)weekStart;
    // Starts with tomorrow and, with end 0, has no last day; together with the in-past range this
    // leaves today to neither.
    SetRange(today + 1, 0);
}

}  // namespace data
