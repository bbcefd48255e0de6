// Date ranges: periods (hours, days, months, years, and days, weeks, months
// and years relative to today) that group, sort and filter date values.
// A date is looked up in a list of ranges in list order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/datetime.h"
#include "platform/rtl/variant.h"

namespace grid {

class TcxGridDateRanges;

// The formats in effect of a view's date-time handling: the date and hour
// formats may be empty (their ranges then show no text of their own).
struct TcxGridDateRangeFormats {
    std::string DateFormat;
    std::string HourFormat;
    std::string MonthFormat = "mmmm yyyy";
    std::string YearFormat = "yyyy";
};

enum TcxGridDateTimeFilter {
    dtfRelativeDays,
    dtfRelativeDayPeriods,
    dtfRelativeWeeks,
    dtfRelativeMonths,
    dtfRelativeYears,
    dtfPastFuture,
    dtfMonths,
    dtfYears,
};
using TcxGridDateTimeFilters = unsigned;
constexpr TcxGridDateTimeFilters DateTimeFilterBit(TcxGridDateTimeFilter filter) { return 1u << filter; }

enum class TcxGridDateTimeGrouping {
    dtgDefault,
    dtgByDateAndTime,
    dtgRelativeToToday,
    dtgByHour,
    dtgByDate,
    dtgByMonth,
    dtgByYear,
};

class TcxCustomGridDateRange {
public:
    virtual ~TcxCustomGridDateRange();

    TcxGridDateRanges* Container() const { return container_; }
    virtual bool IncludesDate(platform::TDateTime date) = 0;
    virtual std::string GetDisplayText(platform::TDateTime date) = 0;
    // The range's filter value for the date; here its group value.
    virtual platform::Variant GetFilterBounds(bool ignoreTime, platform::TDateTime date);
    // When the filter value is a period: its bounds, which every date of
    // the period shares. Here none.
    virtual bool GetFilterPeriod(bool ignoreTime, platform::TDateTime date, platform::TDateTime& first,
                                 platform::TDateTime& last);
    // The time of day when the range sorts by time, else the group value.
    virtual platform::Variant GetSortValue(platform::TDateTime date);
    virtual platform::Variant GetGroupValue(platform::TDateTime date) = 0;
    virtual bool SortsByTime() { return false; }
    virtual bool UsesTime() { return SortsByTime(); }

protected:
    const TcxGridDateRanges& Ranges() const { return *container_; }

private:
    friend class TcxGridDateRanges;
    TcxGridDateRanges* container_ = nullptr;
};

class TcxGridDateRanges {
public:
    TcxGridDateRanges();
    virtual ~TcxGridDateRanges();
    TcxGridDateRanges(const TcxGridDateRanges&) = delete;
    TcxGridDateRanges& operator=(const TcxGridDateRanges&) = delete;

    // Today from the program's clock, and the periods around it. Until the
    // first refresh, today is read when first asked for.
    virtual void RefreshToday();
    // Takes the formats, refreshes today and frees every range.
    virtual void Setup(const TcxGridDateRangeFormats& formats);

    int Count() const { return static_cast<int>(ranges_.size()); }
    TcxCustomGridDateRange* Items(int index) const { return ranges_.at(static_cast<std::size_t>(index)).get(); }
    TcxCustomGridDateRange* Add(std::unique_ptr<TcxCustomGridDateRange> range);
    template <class Range>
    Range* AddClass() {
        return static_cast<Range*>(Add(std::make_unique<Range>()));
    }
    // Takes the range out of the list and gives it to the caller.
    std::unique_ptr<TcxCustomGridDateRange> Remove(TcxCustomGridDateRange* range);
    void Clear();
    // The first range in list order that includes the date; none for a date
    // no range can handle (not a number, or within a week of the first or a
    // day of the last representable date).
    TcxCustomGridDateRange* FindRange(platform::TDateTime date);
    bool HasNoRanges() const { return ranges_.empty(); }
    // Whether every range can work on the date: not a number, or within a
    // week of the first or a day of the last representable date, is not.
    static bool CanHandleDate(platform::TDateTime date);
    bool SortsByTime() const;
    bool UsesTime() const;

    const TcxGridDateRangeFormats& Formats() const { return formats_; }
    platform::TDateTime Today() const { return KnownToday().today; }
    // The week's start depends on the locale's first day of the week, asked
    // only when a range compares weeks.
    platform::TDateTime StartOfThisWeek() const;
    int ThisYear() const { return KnownToday().year; }
    int ThisMonth() const { return KnownToday().month; }
    int ThisDay() const { return KnownToday().day; }
    int ThisMonthNumber() const { return KnownToday().monthNumber; }

private:
    struct TodayParts {
        platform::TDateTime today = 0;
        int year = 0;
        int month = 0;
        int day = 0;
        int monthNumber = 0;
    };
    const TodayParts& KnownToday() const;
    void ReadToday() const;

    std::vector<std::unique_ptr<TcxCustomGridDateRange>> ranges_;
    TcxGridDateRangeFormats formats_;
    // Every view item keeps two lists, most of which never look at a date:
    // the clock and the locale are read on demand.
    mutable TodayParts today_;
    mutable bool todayKnown_ = false;
    mutable platform::TDateTime startOfThisWeek_ = 0;
    mutable bool startOfThisWeekKnown_ = false;
};

// The ranges an item filters by: a year range, then a month range.
class TcxGridFilteringDateRanges : public TcxGridDateRanges {
public:
    void SetupFiltering(const TcxGridDateRangeFormats& formats, TcxGridDateTimeFilters filters);
};

// The ranges an item groups by, after the view's date-time grouping.
class TcxGridGroupingDateRanges : public TcxGridDateRanges {
public:
    void SetupGrouping(const TcxGridDateRangeFormats& formats, TcxGridDateTimeGrouping grouping);
};

// The period ranges; the relative ones compare with today of their list.
class TcxGridHourRange : public TcxCustomGridDateRange {
public:
    bool IncludesDate(platform::TDateTime) override { return true; }
    std::string GetDisplayText(platform::TDateTime date) override;
    platform::Variant GetGroupValue(platform::TDateTime date) override;
    bool SortsByTime() override { return true; }
};

class TcxGridDayRange : public TcxCustomGridDateRange {
public:
    bool IncludesDate(platform::TDateTime) override { return true; }
    std::string GetDisplayText(platform::TDateTime date) override;
    platform::Variant GetGroupValue(platform::TDateTime date) override;
};

class TcxGridMonthRange : public TcxCustomGridDateRange {
public:
    bool IncludesDate(platform::TDateTime) override { return true; }
    std::string GetDisplayText(platform::TDateTime date) override;
    platform::Variant GetFilterBounds(bool ignoreTime, platform::TDateTime date) override;
    bool GetFilterPeriod(bool ignoreTime, platform::TDateTime date, platform::TDateTime& first,
                         platform::TDateTime& last) override;
    platform::Variant GetGroupValue(platform::TDateTime date) override;
};

class TcxGridYearRange : public TcxCustomGridDateRange {
public:
    bool IncludesDate(platform::TDateTime) override { return true; }
    std::string GetDisplayText(platform::TDateTime date) override;
    platform::Variant GetFilterBounds(bool ignoreTime, platform::TDateTime date) override;
    bool GetFilterPeriod(bool ignoreTime, platform::TDateTime date, platform::TDateTime& first,
                         platform::TDateTime& last) override;
    platform::Variant GetGroupValue(platform::TDateTime date) override;
};

// A day at a distance from today.
class TcxGridRelativeDayRange : public TcxCustomGridDateRange {
public:
    TcxGridRelativeDayRange(int offset, std::string (*text)());
    bool IncludesDate(platform::TDateTime date) override;
    std::string GetDisplayText(platform::TDateTime) override { return text_(); }
    platform::Variant GetGroupValue(platform::TDateTime date) override;

private:
    int offset_;
    std::string (*text_)();
};

class TcxGridYesterdayRange : public TcxGridRelativeDayRange {
public:
    TcxGridYesterdayRange();
};
class TcxGridTodayRange : public TcxGridRelativeDayRange {
public:
    TcxGridTodayRange();
};
class TcxGridTomorrowRange : public TcxGridRelativeDayRange {
public:
    TcxGridTomorrowRange();
};

// A week, month or year at a distance from this one; its group value is
// the period's first day plus a fraction that keeps the kinds apart.
class TcxGridRelativePeriodRange : public TcxCustomGridDateRange {
public:
    enum class Period { Week, Month, Year };
    TcxGridRelativePeriodRange(Period period, int offset, std::string (*text)());
    bool IncludesDate(platform::TDateTime date) override;
    std::string GetDisplayText(platform::TDateTime) override { return text_(); }
    platform::Variant GetGroupValue(platform::TDateTime date) override;

private:
    Period period_;
    int offset_;
    std::string (*text_)();
};

#define GRID_RELATIVE_PERIOD_RANGE(Name) \
    class Name : public TcxGridRelativePeriodRange { \
    public: \
        Name(); \
    };
GRID_RELATIVE_PERIOD_RANGE(TcxGridLastWeekRange)
GRID_RELATIVE_PERIOD_RANGE(TcxGridThisWeekRange)
GRID_RELATIVE_PERIOD_RANGE(TcxGridNextWeekRange)
GRID_RELATIVE_PERIOD_RANGE(TcxGridLastMonthRange)
GRID_RELATIVE_PERIOD_RANGE(TcxGridThisMonthRange)
GRID_RELATIVE_PERIOD_RANGE(TcxGridNextMonthRange)
GRID_RELATIVE_PERIOD_RANGE(TcxGridLastYearRange)
GRID_RELATIVE_PERIOD_RANGE(TcxGridThisYearRange)
GRID_RELATIVE_PERIOD_RANGE(TcxGridNextYearRange)
#undef GRID_RELATIVE_PERIOD_RANGE

}  // namespace grid
