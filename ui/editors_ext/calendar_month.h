// The dates a month calendar shows and how its arrows and keys move them:
// the displayed month, the selected date, the six-week grid that starts on
// the locale's first day of the week, the week number of each grid row, and
// steps that stop, with a beep, at the ends of the calendar table's range.
#pragma once

#include "ui/data/locale/calendar_table.h"

namespace editors {

class TcxCalendarMonth {
public:
    // Days in the grid: six weeks.
    static constexpr int kGridDays = 42;

    // Shows the month of `today`, with `today` selected.
    TcxCalendarMonth(const data::TcxCustomCalendarTable* table, int firstWeekDay, data::TcxDateTime today);

    const data::TcxCustomCalendarTable* Table() const { return table_; }
    // 0 Sunday .. 6 Saturday.
    int FirstWeekDay() const { return firstWeekDay_; }
    void SetFirstWeekDay(int value) { firstWeekDay_ = value; }
    // The first day of the displayed month.
    data::TcxDateTime FirstDate() const { return firstDate_; }
    // The first day of the month of `date`; a date the table rejects is ignored.
    void SetFirstDate(data::TcxDateTime date);
    data::TcxDateTime LastDate() const;
    // NullDate when none.
    data::TcxDateTime SelectDate() const { return selectDate_; }
    // Selects the date and shows its month; NullDate only clears the selection.
    void SetSelectDate(data::TcxDateTime date);

    // The grid starts with at least one day of the previous month.
    data::TcxDateTime GridFirstDate() const;
    data::TcxDateTime GridLastDate() const { return GridFirstDate() + kGridDays - 1; }
    // The day of a cell (row 0..5, column 0..6), or NullDate where the table
    // rejects it.
    data::TcxDateTime CellDate(int row, int column) const;
    // The week number of a grid row by the rule (1 first day of the year, 2
    // first full week, 3 first week of four days).
    int RowWeekNumber(int row, data::TcxFirstWeekRule rule) const;

    // The displayed month moves by `months`; the selection stays. False, with
    // a beep, when that month lies outside the table's range.
    bool StepMonths(int months);
    // The selection moves by days or by months and its month is shown. False,
    // with a beep, beyond the table's range.
    bool MoveSelectionDays(int days);
    bool MoveSelectionMonths(int months);
    // To the first or last day of the selection's week or month.
    bool MoveSelectionToWeekEdge(bool end);
    bool MoveSelectionToMonthEdge(bool end);

private:
    bool InRange(data::TcxDateTime date) const;
    bool Refuse() const;
    bool SelectWithin(data::TcxDateTime date);
    data::TcxDateTime MonthStartOf(data::TcxDateTime date) const;

    const data::TcxCustomCalendarTable* table_;
    int firstWeekDay_;
    data::TcxDateTime firstDate_;
    data::TcxDateTime selectDate_;
};

}  // namespace editors
