// Date ranges and their lists.
#include "ui/grid/data/date_ranges.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/clock.h"
#include "platform/rtl/datetext.h"
#include "ui/data/locale/date_utils.h"
#include "ui/data/values/data_utils.h"
#include "ui/foundation/core/resource_strings.h"
#include "ui/grid/core/grid_strings.h"

namespace grid {

using platform::TDateTime;
using platform::Variant;

namespace {

// 01.01.0001 and 31.12.9999.
constexpr TDateTime kFirstDate = -693593.0;
// Compared with "<", so the last day itself is refused whatever its time, and the day before it is
// the last one accepted.
constexpr TDateTime kLastDate = 2958465.0;

// Whether every range can work on the date: the start of its week, the day
// after it and its day's last millisecond are dates too.
bool IsRangeDate(TDateTime date) { return std::isfinite(date) && date >= kFirstDate + 7 && date < kLastDate; }

int YearOf(TDateTime date) {
    int year, month, day;
    platform::DecodeDate(date, year, month, day);
    return year;
}

std::string FormattedOrEmpty(const std::string& format, TDateTime value) {
    return format.empty() ? std::string() : platform::FormatDateTime(format, value);
}

// The arguments of Array are the lowest and highest index, not a size: element 0 holds the first
// date and element 1 the last.
Variant PeriodBounds(TDateTime first, TDateTime last) {
    Variant bounds = Variant::Array(0, 1);
    bounds.SetElement(0, Variant(first));
    bounds.SetElement(1, Variant(last));
    return bounds;
}

}  // namespace

TcxCustomGridDateRange::~TcxCustomGridDateRange() = default;

Variant TcxCustomGridDateRange::GetFilterBounds(bool, TDateTime date) { return GetGroupValue(date); }

// On false, both bounds are left as they were, so a caller must not read them.
bool TcxCustomGridDateRange::GetFilterPeriod(bool, TDateTime, TDateTime&, TDateTime&) { return false; }

// For 14:35 the hour range sorts by the full time of day, while its group value is 14:00; this
// keeps the minutes in order within one hour.
Variant TcxCustomGridDateRange::GetSortValue(TDateTime date) {
    return SortsByTime() ? Variant(data::cxTimeOnly(date)) : GetGroupValue(date);
}

TcxGridDateRanges::TcxGridDateRanges() = default;

TcxGridDateRanges::~TcxGridDateRanges() { Clear(); }

void TcxGridDateRanges::RefreshToday() { ReadToday(); }

void TcxGridDateRanges::ReadToday() const {
    // Drops the time of day, since the relative day ranges compare today with whole dates.
    today_.today = std::floor(platform::CurrentClock().Now());
    platform::DecodeDate(today_.today, today_.year, today_.month, today_.day);
    today_.monthNumber = data::cxMonthNumber(today_.today);
    todayKnown_ = true;
    // The week's start derives from today. If it stayed marked as known, the week ranges would go
    // on comparing with the old week after a refresh on a later day.
    startOfThisWeekKnown_ = false;
}

const TcxGridDateRanges::TodayParts& TcxGridDateRanges::KnownToday() const {
    // Once read, today stays fixed until RefreshToday, even when the program runs past midnight.
    if (!todayKnown_) ReadToday();
    return today_;
}

platform::TDateTime TcxGridDateRanges::StartOfThisWeek() const {
    if (!startOfThisWeekKnown_) {
        // KnownToday may run ReadToday, which clears the flag, so the flag is set after this call.
        startOfThisWeek_ = data::cxStartOfWeek(KnownToday().today);
        startOfThisWeekKnown_ = true;
    }
    return startOfThisWeek_;
}

// Has to run before ranges are added, because it frees those in the list; SetupFiltering and
// SetupGrouping both start with it.
void TcxGridDateRanges::Setup(const TcxGridDateRangeFormats& formats) {
    formats_ = formats;
    RefreshToday();
    Clear();
}

// Takes ownership of a range that must not be null. Ranges read the formats and today through
// their container, without a null test, so a range has to be in a list before it is asked for
// anything that needs them.
TcxCustomGridDateRange* TcxGridDateRanges::Add(std::unique_ptr<TcxCustomGridDateRange> range) {
    range->container_ = this;
    ranges_.push_back(std::move(range));
    return ranges_.back().get();
}

std::unique_ptr<TcxCustomGridDateRange> TcxGridDateRanges::Remove(TcxCustomGridDateRange* range) {
    auto found = std::find_if(ranges_.begin(), ranges_.end(), [range](const auto& r) { return r.get() == range; });
    // A range that is not in this list gives null and leaves the list unchanged.
    if (found == ranges_.end()) return nullptr;
    std::unique_ptr<TcxCustomGridDateRange> result = std::move(*found);
    ranges_.erase(found);
    // Until it is added to a list again, the range must not be asked for anything that reads
    // formats or today.
    result->container_ = nullptr;
    return result;
}

// Frees the ranges from the last to the first; pointers got earlier from Add, Items or FindRange
// are invalid afterwards.
void TcxGridDateRanges::Clear() {
    while (!ranges_.empty()) ranges_.pop_back();
}

bool TcxGridDateRanges::CanHandleDate(TDateTime date) { return IsRangeDate(date); }

TcxCustomGridDateRange* TcxGridDateRanges::FindRange(TDateTime date) {
    if (!IsRangeDate(date)) return nullptr;
    for (const auto& range : ranges_)
        if (range->IncludesDate(date)) return range.get();
    return nullptr;
}

// One range that sorts by time is enough for the whole list to answer true.
bool TcxGridDateRanges::SortsByTime() const {
    return std::any_of(ranges_.begin(), ranges_.end(), [](const auto& r) { return r->SortsByTime(); });
}

bool TcxGridDateRanges::UsesTime() const {
    return std::any_of(ranges_.begin(), ranges_.end(), [](const auto& r) { return r->UsesTime(); });
}

void TcxGridFilteringDateRanges::SetupFiltering(const TcxGridDateRangeFormats& formats,
                                                TcxGridDateTimeFilters filters) {
    Setup(formats);
    // The year range accepts every date, so with both bits set FindRange returns it, and the month
    // range is reached through Items. The other filter bits add no range.
    if (filters & DateTimeFilterBit(dtfYears)) AddClass<TcxGridYearRange>();
    if (filters & DateTimeFilterBit(dtfMonths)) AddClass<TcxGridMonthRange>();
}

void TcxGridGroupingDateRanges::SetupGrouping(const TcxGridDateRangeFormats& formats,
                                              TcxGridDateTimeGrouping grouping) {
    Setup(formats);
    switch (grouping) {
        case TcxGridDateTimeGrouping::dtgRelativeToToday:
            // The order runs from narrow to wide because FindRange takes the first match. If today
            // is Wednesday the 12th, the 13th falls under tomorrow, Friday the 14th under this
            // week and the 25th under this month; with the year ranges first, they would take all
            // three.
            AddClass<TcxGridYesterdayRange>();
            AddClass<TcxGridTodayRange>();
            AddClass<TcxGridTomorrowRange>();
            AddClass<TcxGridLastWeekRange>();
            AddClass<TcxGridThisWeekRange>();
            AddClass<TcxGridNextWeekRange>();
            AddClass<TcxGridLastMonthRange>();
            AddClass<TcxGridThisMonthRange>();
            AddClass<TcxGridNextMonthRange>();
            AddClass<TcxGridLastYearRange>();
            AddClass<TcxGridThisYearRange>();
            AddClass<TcxGridNextYearRange>();
            break;
        case TcxGridDateTimeGrouping::dtgByHour: AddClass<TcxGridHourRange>(); break;
        case TcxGridDateTimeGrouping::dtgByDate: AddClass<TcxGridDayRange>(); break;
        case TcxGridDateTimeGrouping::dtgByMonth: AddClass<TcxGridMonthRange>(); break;
        case TcxGridDateTimeGrouping::dtgByYear: AddClass<TcxGridYearRange>(); break;
        // Both leave the list empty, so HasNoRanges is true and FindRange finds nothing.
        case TcxGridDateTimeGrouping::dtgDefault:
        case TcxGridDateTimeGrouping::dtgByDateAndTime: break;
    }
}

// Hour, day, month and year.

Variant TcxGridHourRange::GetGroupValue(TDateTime date) {
    int hour, minute, second, msec;
    platform::DecodeTime(date, hour, minute, second, msec);
    // 14:35 gives 14 / 24 = 0.5833. The date part is dropped, so the same hour of different days
    // shares one group.
    return Variant(static_cast<TDateTime>(hour) / 24.0);
}

std::string TcxGridHourRange::GetDisplayText(TDateTime date) {
    // Formats the group value, not the date, so a format with minutes shows 14:00 for 14:35.
    return FormattedOrEmpty(Ranges().Formats().HourFormat, GetGroupValue(date).ToDouble());
}

Variant TcxGridDayRange::GetGroupValue(TDateTime date) { return Variant(data::cxDateOnly(date)); }

std::string TcxGridDayRange::GetDisplayText(TDateTime date) {
    return FormattedOrEmpty(Ranges().Formats().DateFormat, data::cxDateOnly(date));
}

Variant TcxGridMonthRange::GetGroupValue(TDateTime date) { return Variant(data::cxStartOfMonth(date)); }

std::string TcxGridMonthRange::GetDisplayText(TDateTime date) {
    // Formats the date itself, so a format that shows the day would give different texts within
    // one month group.
    return FormattedOrEmpty(Ranges().Formats().MonthFormat, date);
}

Variant TcxGridMonthRange::GetFilterBounds(bool ignoreTime, TDateTime date) {
    TDateTime first, last;
    // The result can be ignored, as this class's period method sets both bounds and returns true.
    GetFilterPeriod(ignoreTime, date, first, last);
    return PeriodBounds(first, last);
}

bool TcxGridMonthRange::GetFilterPeriod(bool ignoreTime, TDateTime date, TDateTime& first, TDateTime& last) {
    first = data::cxStartOfMonth(date);
    // ignoreTime affects the end bound alone; the start is the same either way.
    last = data::cxEndOfMonth(date, ignoreTime);
    return true;
}

Variant TcxGridYearRange::GetGroupValue(TDateTime date) { return Variant(data::cxStartOfYear(date)); }

std::string TcxGridYearRange::GetDisplayText(TDateTime date) {
    return FormattedOrEmpty(Ranges().Formats().YearFormat, date);
}

Variant TcxGridYearRange::GetFilterBounds(bool ignoreTime, TDateTime date) {
    TDateTime first, last;
    GetFilterPeriod(ignoreTime, date, first, last);
    return PeriodBounds(first, last);
}

bool TcxGridYearRange::GetFilterPeriod(bool ignoreTime, TDateTime date, TDateTime& first, TDateTime& last) {
    first = data::cxStartOfYear(date);
    // As with months, ignoreTime reaches just the end bound.
    last = data::cxEndOfYear(date, ignoreTime);
    return true;
}

// Days, weeks, months and years relative to today.

TcxGridRelativeDayRange::TcxGridRelativeDayRange(int offset, std::string (*text)()) : offset_(offset), text_(text) {}

bool TcxGridRelativeDayRange::IncludesDate(TDateTime date) {
    // Both sides are whole day numbers, so comparing them exactly works: with today 45000 and
    // offset -1, any time on day 44999 matches.
    return data::cxDateOnly(date) == Ranges().Today() + offset_;
}

Variant TcxGridRelativeDayRange::GetGroupValue(TDateTime date) { return Variant(data::cxDateOnly(date)); }

// Passes a function and not a text, so the string is looked up at each GetDisplayText and a
// resource changed later still shows.
TcxGridYesterdayRange::TcxGridYesterdayRange()
    : TcxGridRelativeDayRange(-1, [] { return foundation::ResolveResString(scxGridYesterday); }) {}
TcxGridTodayRange::TcxGridTodayRange()
    : TcxGridRelativeDayRange(0, [] { return foundation::ResolveResString(scxGridToday); }) {}
TcxGridTomorrowRange::TcxGridTomorrowRange()
    : TcxGridRelativeDayRange(1, [] { return foundation::ResolveResString(scxGridTomorrow); }) {}

TcxGridRelativePeriodRange::TcxGridRelativePeriodRange(Period period, int offset, std::string (*text)())
    : period_(period), offset_(offset), text_(text) {}

bool TcxGridRelativePeriodRange::IncludesDate(TDateTime date) {
    switch (period_) {
        // With this week starting on day 45000, offset -1 looks for a week that starts on 44993.
        case Period::Week: return data::cxStartOfWeek(date) == Ranges().StartOfThisWeek() + 7 * offset_;
        // Relies on month numbers that run on across years, so that December is one less than the
        // January after it.
        case Period::Month: return data::cxMonthNumber(date) == Ranges().ThisMonthNumber() + offset_;
        case Period::Year: return YearOf(date) == Ranges().ThisYear() + offset_;
    }
    return false;
}

Variant TcxGridRelativePeriodRange::GetGroupValue(TDateTime date) {
    switch (period_) {
        // When a week, a month and a year all start on day 45000, their values are 45000.1,
        // 45000.2 and 45000.3, and a single day's is 45000. Without the fractions these groups
        // would share one value.
        case Period::Week: return Variant(data::cxStartOfWeek(date) + 0.1);
        case Period::Month: return Variant(data::cxStartOfMonth(date) + 0.2);
        case Period::Year: return Variant(data::cxStartOfYear(date) + 0.3);
    }
    return Variant::Null();
}

// The header's macro of the same name declares the classes, and this one defines their
// constructors, so a new period needs a line in both. Text is pasted into the lambda because one
// with captures would not convert to the function pointer.
#define GRID_RELATIVE_PERIOD_RANGE(Name, PeriodKind, Offset, Text) \
    Name::Name()                                                    \
        : TcxGridRelativePeriodRange(Period::PeriodKind, Offset, [] { return foundation::ResolveResString(Text); }) {}
GRID_RELATIVE_PERIOD_RANGE(TcxGridLastWeekRange, Week, -1, scxGridLastWeek)
GRID_RELATIVE_PERIOD_RANGE(TcxGridThisWeekRange, Week, 0, scxGridThisWeek)
GRID_RELATIVE_PERIOD_RANGE(TcxGridNextWeekRange, Week, 1, scxGridNextWeek)
GRID_RELATIVE_PERIOD_RANGE(TcxGridLastMonthRange, Month, -1, scxGridLastMonth)
GRID_RELATIVE_PERIOD_RANGE(TcxGridThisMonthRange, Month, 0, scxGridThisMonth)
GRID_RELATIVE_PERIOD_RANGE(TcxGridNextMonthRange, Month, 1, scxGridNextMonth)
GRID_RELATIVE_PERIOD_RANGE(TcxGridLastYearRange, Year, -1, scxGridLastYear)
GRID_RELATIVE_PERIOD_RANGE(TcxGridThisYearRange, Year, 0, scxGridThisYear)
GRID_RELATIVE_PERIOD_RANGE(TcxGridNextYearRange, Year, 1, scxGridNextYear)
#undef GRID_RELATIVE_PERIOD_RANGE

}  // namespace grid
