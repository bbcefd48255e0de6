// The displayed month of a calendar, its grid and its moves.
#include "ui/editors_ext/calendar_month.h"

#include <cmath>

#include "platform/user/input.h"

namespace editors {

using data::NullDate;
using data::TcxDateTime;

// Holds a month calendar's state as two day values, the first day of the displayed month and a
// selected day that may be NullDate, and works out its dates through the calendar table. Grid and
// week numbers are derived from the displayed month on each call, so no cache has to be refreshed.
// The setters ignore a date the table rejects, whereas the moves end in Refuse, which beeps and
// returns false. Selection moves compute a target day and hand it to SelectWithin, which stores it
// and shows its month; StepMonths changes the displayed month alone.
TcxCalendarMonth::TcxCalendarMonth(const data::TcxCustomCalendarTable* table, int firstWeekDay, TcxDateTime today)
    : table_(table), firstWeekDay_(firstWeekDay), firstDate_(0), selectDate_(NullDate) {
    SetSelectDate(std::floor(today));
}

bool TcxCalendarMonth::InRange(TcxDateTime date) const {
    return date >= table_->FirstSupportedDate() && date <= table_->LastSupportedDate() &&
           table_->DateTimeExists(date);
}

bool TcxCalendarMonth::Refuse() const {
    platform::MessageBeep(0);
    return false;
}

TcxDateTime TcxCalendarMonth::MonthStartOf(TcxDateTime date) const {
    data::TcxCalendarDate day = table_->SplitDateTime(date).Date();
    day.Day = 1;
    return table_->JoinDate(day);
}

void TcxCalendarMonth::SetFirstDate(TcxDateTime date) {
    if (!InRange(date)) return;
    firstDate_ = MonthStartOf(date);
}

TcxDateTime TcxCalendarMonth::LastDate() const {
    const data::TcxCalendarDate day = table_->SplitDateTime(firstDate_).Date();
    return firstDate_ + table_->MonthLengthInEra(day.Era, day.Year, day.Month) - 1;
}

void TcxCalendarMonth::SetSelectDate(TcxDateTime date) {
    if (date == NullDate) {
        selectDate_ = NullDate;
        return;
    }
    if (!InRange(date)) return;
    // The time of day is dropped because cells hold whole days and are compared with the selection
    // for equality.
    selectDate_ = std::floor(date);
    SetFirstDate(selectDate_);
}

TcxDateTime TcxCalendarMonth::GridFirstDate() const {
    // Days from the start of the week to the first of the month; adding 7 keeps the remainder from
    // going negative. With weeks starting on Monday (1), a month that begins on Sunday (0) gives
    // (0 - 1 + 7) % 7 = 6.
    const int index = (data::TcxCustomCalendarTable::WeekDayOf(firstDate_) - firstWeekDay_ + 7) % 7;
    // A month that begins exactly on the first weekday is pushed down a whole row, so the previous
    // month still shows.
    return firstDate_ - (index == 0 ? 7 : index);
}

TcxDateTime TcxCalendarMonth::CellDate(int row, int column) const {
    const TcxDateTime date = GridFirstDate() + row * 7 + column;
    return InRange(date) ? date : NullDate;
}

int TcxCalendarMonth::RowWeekNumber(int row, data::TcxFirstWeekRule rule) const {
    // The first day of the row the table accepts names the row's week.
    for (int column = 0; column < 7; ++column) {
        const TcxDateTime date = CellDate(row, column);
        if (date != NullDate) return table_->WeekNumberOf(date, rule, firstWeekDay_);
    }
    return 0;
}

bool TcxCalendarMonth::StepMonths(int months) {
    data::TcxCalendarDate day = table_->SplitDateTime(firstDate_).Date();
    // The month is counted from zero here: January less 2 is -2, and adding the 12 months of the
    // previous year gives 10, which is November.
    int month = day.Month - 1 + months;
    int year = day.Year;
    // Months are counted through the table: years may have 12 or 13 of them.
    while (month < 0) {
        --year;
        if (!table_->YearExistsInEra(day.Era, year)) return Refuse();
        month += table_->MonthCountInEra(day.Era, year);
    }
    while (month >= table_->MonthCountInEra(day.Era, year)) {
        month -= table_->MonthCountInEra(day.Era, year);
        ++year;
        if (!table_->YearExistsInEra(day.Era, year)) return Refuse();
    }
    const data::TcxCalendarDate target{day.Era, year, month + 1, 1};
    if (!table_->IsValidDate(target)) return Refuse();
    const TcxDateTime first = table_->JoinDate(target);
    // The month counts when any of its days is shown.
    const int length = table_->MonthLengthInEra(target.Era, target.Year, target.Month);
    // A month that is only partly in range is accepted, so firstDate_ itself may lie outside the
    // range; CellDate then gives NullDate for those days.
    if (!InRange(first) && !InRange(first + length - 1)) return Refuse();
    firstDate_ = first;
    return true;
}

bool TcxCalendarMonth::SelectWithin(TcxDateTime date) {
    if (!InRange(date)) return Refuse();
    // Stored without rounding, so callers must pass whole days.
    selectDate_ = date;
    SetFirstDate(date);
    return true;
}

bool TcxCalendarMonth::MoveSelectionDays(int days) {
    // Without a selection the move starts from the first displayed day.
    const TcxDateTime from = selectDate_ == NullDate ? firstDate_ : selectDate_;
    return SelectWithin(from + days);
}

bool TcxCalendarMonth::MoveSelectionMonths(int months) {
    const TcxDateTime from = selectDate_ == NullDate ? firstDate_ : selectDate_;
    // The table clamps a shift to its range: a shift that did not move the
    // day was refused.
    const TcxDateTime target = std::floor(table_->ShiftMonthsOf(from, months));
    if ((months > 0 && target <= from) || (months < 0 && target >= from)) return Refuse();
    return SelectWithin(target);
}

bool TcxCalendarMonth::MoveSelectionToWeekEdge(bool end) {
    const TcxDateTime from = selectDate_ == NullDate ? firstDate_ : selectDate_;
    // Days since the start of the week: a Wednesday in a Monday week gives 2, so the edges are
    // from - 2 and from + 4.
    const int index = (data::TcxCustomCalendarTable::WeekDayOf(from) - firstWeekDay_ + 7) % 7;
    return SelectWithin(end ? from + 6 - index : from - index);
}

bool TcxCalendarMonth::MoveSelectionToMonthEdge(bool end) {
    const TcxDateTime from = selectDate_ == NullDate ? firstDate_ : selectDate_;
    const TcxDateTime first = MonthStartOf(from);
    if (!end) return SelectWithin(first);
    const data::TcxCalendarDate day = table_->SplitDateTime(first).Date();
    return SelectWithin(first + table_->MonthLengthInEra(day.Era, day.Year, day.Month) - 1);
}

}  // namespace editors
