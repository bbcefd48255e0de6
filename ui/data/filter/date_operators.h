// The date operators: each matches the days from RangeStart up to but
// excluding RangeEnd (0 leaves that side open), a range computed from
// today when the criteria apply a change.
#pragma once

#include "platform/base/datetime.h"
#include "ui/data/filter/filter_operators.h"

namespace data {

// Base of the date operators. RefreshRange hands today and the week start to ComputeRange, which
// stores its result through SetRange; Matches and ExpandedText then work from the stored range and
// ignore the condition value. A new operator is open on both sides until its first refresh, so it
// must be refreshed before records are matched.
class TcxFilterDateOperator : public platform::Derive<TcxFilterDateOperator, TcxFilterOperator> {
public:
    using Derive::Derive;
    // The two range days as dates.
    std::string ExpandedText(const platform::Variant& conditionValue) override;
    // The condition value plays no part in the match, so its caption is blanked; the condition's
    // stored caption stays, as ValueCaptionText passes a copy.
    void AdjustCaptionValue(std::string& text) override { text.clear(); }
    bool Matches(const platform::Variant& recordValue, const platform::Variant& conditionValue) override;
    // The symbol is the caption itself, so a concrete operator supplies both through CaptionText.
    std::string SymbolText() override { return CaptionText(); }
    bool UsesExpandedText() override { return true; }
    // Sets the range from today (the clock's date) and the week's first day.
    void RefreshRange() override;

    platform::TDateTime RangeStart() const { return rangeStart_; }
    platform::TDateTime RangeEnd() const { return rangeEnd_; }

protected:
    // The range for today's date and the first day of its week; the other
    // operators fill it.
    virtual void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) = 0;
    // Stores both ends together, so an override that means to leave a side open must pass 0 for
    // it.
    void SetRange(platform::TDateTime start, platform::TDateTime end) {
        rangeStart_ = start;
        rangeEnd_ = end;
    }

private:
    // 0 marks an open side, not a date: as start or end it sets no limit.
    platform::TDateTime rangeStart_ = 0;
    platform::TDateTime rangeEnd_ = 0;
};

// The ranges of N days that end after today (or at it) and that start today
// (or after it), by IncludeTodayInDayRanges.
class TcxFilterLastNDaysOperator : public platform::Derive<TcxFilterLastNDaysOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    // Number of whole days in the range, today included or not; must be positive, since 0 or less
    // gives a range that no value fits.
    virtual int DayCount() = 0;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

// Ranges of DayCount() days forward: with 14 days and today counted they hold today and the 13
// days after it, without today the 14 days from tomorrow on.
class TcxFilterNextNDaysOperator : public platform::Derive<TcxFilterNextNDaysOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    virtual int DayCount() = 0;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

class TcxFilterYesterdayOperator : public platform::Derive<TcxFilterYesterdayOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

class TcxFilterTodayOperator : public platform::Derive<TcxFilterTodayOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

class TcxFilterTomorrowOperator : public platform::Derive<TcxFilterTomorrowOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

// A window that slides with today, unlike the last-week operator's calendar week: with today the
// 17th and not counted, it holds the 10th through the 16th.
class TcxFilterLast7DaysOperator : public platform::Derive<TcxFilterLast7DaysOperator, TcxFilterLastNDaysOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;
    int DayCount() override { return 7; }
};

// A calendar week: with today Wednesday the 17th and weeks starting on Monday, here the 15th, it
// holds the 8th through the 14th.
class TcxFilterLastWeekOperator : public platform::Derive<TcxFilterLastWeekOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

class TcxFilterLast14DaysOperator : public platform::Derive<TcxFilterLast14DaysOperator, TcxFilterLastNDaysOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;
    int DayCount() override { return 14; }
};

// Covers the two calendar weeks before the current one, weekStart - 14 up to weekStart; days of
// the current week before today do not count.
class TcxFilterLastTwoWeeksOperator : public platform::Derive<TcxFilterLastTwoWeeksOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

// Takes 30 days whatever the month: not counting today, on 31 March it runs from 1 March through
// 30 March, where the last-month operator holds February.
class TcxFilterLast30DaysOperator : public platform::Derive<TcxFilterLast30DaysOperator, TcxFilterLastNDaysOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;
    int DayCount() override { return 30; }
};

class TcxFilterLastMonthOperator : public platform::Derive<TcxFilterLastMonthOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

class TcxFilterLastYearOperator : public platform::Derive<TcxFilterLastYearOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

class TcxFilterInPastOperator : public platform::Derive<TcxFilterInPastOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

// The whole current week, days still to come included, so on its first day it reaches six days
// ahead.
class TcxFilterThisWeekOperator : public platform::Derive<TcxFilterThisWeekOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

class TcxFilterThisMonthOperator : public platform::Derive<TcxFilterThisMonthOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

class TcxFilterThisYearOperator : public platform::Derive<TcxFilterThisYearOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

// Slides with today: with today the 17th and not counted, it holds the 18th through the 24th,
// across any week boundary.
class TcxFilterNext7DaysOperator : public platform::Derive<TcxFilterNext7DaysOperator, TcxFilterNextNDaysOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;
    int DayCount() override { return 7; }
};

class TcxFilterNextWeekOperator : public platform::Derive<TcxFilterNextWeekOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

class TcxFilterNext14DaysOperator : public platform::Derive<TcxFilterNext14DaysOperator, TcxFilterNextNDaysOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;
    int DayCount() override { return 14; }
};

// Skips the rest of the current week: with a week starting on the 1st, it holds the 8th through
// the 21st.
class TcxFilterNextTwoWeeksOperator : public platform::Derive<TcxFilterNextTwoWeeksOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

class TcxFilterNext30DaysOperator : public platform::Derive<TcxFilterNext30DaysOperator, TcxFilterNextNDaysOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;
    int DayCount() override { return 30; }
};

// On 31 January it holds all of February, since the range is taken from month starts rather than
// by adding a month to today.
class TcxFilterNextMonthOperator : public platform::Derive<TcxFilterNextMonthOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

class TcxFilterNextYearOperator : public platform::Derive<TcxFilterNextYearOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

// Open at the end; its first day is tomorrow, so a later time today does not match.
class TcxFilterInFutureOperator : public platform::Derive<TcxFilterInFutureOperator, TcxFilterDateOperator> {
public:
    using Derive::Derive;
    std::string CaptionText() override;

protected:
    void ComputeRange(platform::TDateTime today, platform::TDateTime weekStart) override;
};

}  // namespace data
