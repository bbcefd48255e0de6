// The calendar control on a settable clock: the grid under the mouse, week
// numbers against ICU, the buttons of each kind, the arrow repeat and the
// month list's scrolling on the virtual clock, navigation stopping at both
// ends of the calendar table, keys, and a picture in the four looks.
#include "ui/editors_ext/calendar.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/rtl/clock.h"
#include "platform/user/paint.h"
#include "platform/rtl/datetext.h"
#include "platform/user/keys.h"
#include "ui/controls/buttons/button.h"
#include "ui/data/locale/date_utils.h"
#include "ui/data/locale/tests/icu_oracle.h"
#include "ui/editors_ext/calendar_month_list.h"
#include "ui/editors_ext/tests/number_edit_test_support.h"
#include "ui/editors_ext/time_edit.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/custom_painter.h"

namespace editors::testing {
namespace {

using namespace platform;
using data::NullDate;

// Drives a calendar on a visible form with simulated mouse, wheel and keyboard input, then checks
// the selected date, the month shown and the buttons. The clock is fixed at 15 May 2024, so
// "today" and the grids that follow from it are known in advance. Helpers turn a rectangle of the
// control into a screen point, send the input and pump the messages, and a check has to come after
// that pump. Repeats and scrolling run on virtual time moved by Advance, so no test really waits.
// The selection and the displayed month are separate: arrows move the month alone, while keys and
// clicks move the selection and the month follows.
TDateTime MakeDay(int y, int m, int d) { return EncodeDate(y, m, d); }

class CalendarTest : public NumberEditTest {
protected:
    void SetUp() override {
        // The base fixture has to run first, as it provides the form that is sized and used as
        // parent here.
        NumberEditTest::SetUp();
        form->SetBounds(0, 0, 420, 300);
        calendar = new TcxCalendar(form);
        calendar->SetParent(form);
        calendar->SetLeft(10);
        calendar->SetTop(10);
        form->Show();
        HeadlessBackend::ProcessMessages();
    }
    // Takes a rectangle in the calendar's own coordinates and returns its middle on the screen,
    // where the simulated mouse works.
    TPoint Centre(const TRect& r) const {
        const TPoint p = calendar->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
        return p;
    }
    // Presses without releasing, so a test can let time pass or move the mouse while the button is
    // held.
    void Down(const TRect& r) {
        const TPoint p = Centre(r);
        screen->MouseDown(p.X, p.Y);
        HeadlessBackend::ProcessMessages();
    }
    // Takes a screen point and not a calendar rectangle, because a press on the calendar may end
    // over the month list.
    void Up(TPoint p) {
        screen->MouseUp(p.X, p.Y);
        HeadlessBackend::ProcessMessages();
    }
    void ClickButton(TCalendarButton b) {
        // The buttons are controls of their own, so the click point is converted from the button's
        // coordinates, not the calendar's.
        controls::TcxButton* button = calendar->CalendarButton(b);
        const TPoint p = button->ClientToScreen({button->Width() / 2, button->Height() / 2});
        screen->Click(p.X, p.Y);
        HeadlessBackend::ProcessMessages();
    }

    // Dates count in days, so 10.5 / 24 is 10:30 in the morning. As a member the clock is in place
    // before SetUp creates the calendar, which takes its first selection from it.
    TFixedClock clock{MakeDay(2024, 5, 15) + 10.5 / 24};
    TcxCalendar* calendar = nullptr;
};

TEST_F(CalendarTest, AMonthStartingOnTheFirstWeekdayShowsThePreviousWeekFirst) {
    EXPECT_EQ(calendar->SelectDate(), MakeDay(2024, 5, 15)) << "today from the clock";
    calendar->SetSelectDate(MakeDay(2024, 4, 10));
    ASSERT_EQ(calendar->FirstDate(), MakeDay(2024, 4, 1)) << "a Monday, the Russian first weekday";
    // The grid never begins with the first of the month: as 1 April is itself a Monday, a full
    // week of March goes before it. The 42 cells then run from 25 March to 5 May.
    EXPECT_EQ(calendar->GetGridFirstDate(), MakeDay(2024, 3, 25));
    EXPECT_EQ(calendar->GetGridLastDate(), MakeDay(2024, 5, 5));
    const TRect first = calendar->CellRect(0, 0);
    EXPECT_EQ(calendar->DateAtPos({first.Left + 2, first.Top + 2}), MakeDay(2024, 3, 25));
    const TRect last = calendar->CellRect(5, 6);
    EXPECT_EQ(calendar->DateAtPos({last.Right - 2, last.Bottom - 2}), MakeDay(2024, 5, 5));
    EXPECT_EQ(calendar->DateAtPos({2, 2}), NullDate) << "the header";

    // Row 2, column 3 is 2 * 7 + 3 = 17 days after 25 March, which is 11 April.
    Down(calendar->CellRect(2, 3));
    Up(Centre(calendar->CellRect(2, 3)));
    EXPECT_EQ(calendar->SelectDate(), MakeDay(2024, 4, 11));
    EXPECT_EQ(calendar->FirstDate(), MakeDay(2024, 4, 1));
}

TEST_F(CalendarTest, WeekNumbersOfEveryRowAgreeWithIcu) {
    const data::TcxCustomCalendarTable* table = data::CurrentCalendarTable();
    // Indexed by the rule, which starts at 1: the least number of days a week needs in the new
    // year to be its first week. Any day will do for rule 1, all seven are needed for rule 2 and
    // four for rule 3.
    const int minimalDays[] = {0, 1, 7, 4};
    for (int firstWeekDay : {0, 1}) {
        for (int year = 1999; year <= 2030; ++year) {
            // Mostly months around the turn of the year, where the rules disagree, with June as a
            // check in the middle.
            for (int month : {1, 2, 6, 11, 12}) {
                TcxCalendarMonth grid(table, firstWeekDay, MakeDay(year, month, 1));
                for (int rule = 1; rule <= 3; ++rule) {
                    for (int row = 0; row < 6; ++row) {
                        const TDateTime rowStart = grid.CellDate(row, 0);
                        // An assertion and not an expectation: the loops make 5760 comparisons,
                        // and one wrong rule would otherwise flood the output.
                        ASSERT_EQ(grid.RowWeekNumber(row, rule),
                                  data::testing::IcuOracle::WeekOfYear(rowStart, firstWeekDay, minimalDays[rule]))
                            << year << "-" << month << " row " << row << " rule " << rule << " first " << firstWeekDay;
                    }
                }
            }
        }
    }
}

TEST_F(CalendarTest, EachKindShowsItsButtons) {
    struct Case {
        TcxCalendarKind kind;
        // The buttons asked for, which are not always those shown: a date calendar leaves out Now
        // even when it is in the set, and a date and time calendar adds OK without being asked.
        TCalendarButtons set;
        bool today, now, clear, ok, time;
    } cases[] = {
        {ckDate, CalendarButtonBit(btnClear) | CalendarButtonBit(btnToday), true, false, true, false, false},
        {ckDate, CalendarButtonBit(btnNow) | CalendarButtonBit(btnToday), true, false, false, false, false},
        {ckDate, CalendarButtonBit(btnClear), false, false, true, false, false},
        {ckDateTime, CalendarButtonBit(btnClear) | CalendarButtonBit(btnNow), false, true, true, true, true},
        {ckDateTime, CalendarButtonBit(btnToday), true, false, false, true, true},
    };
    for (const Case& c : cases) {
        calendar->SetKind(c.kind);
        calendar->SetButtons(c.set);
        EXPECT_EQ(calendar->CalendarButton(btnToday)->Visible(), c.today);
        EXPECT_EQ(calendar->CalendarButton(btnNow)->Visible(), c.now);
        EXPECT_EQ(calendar->CalendarButton(btnClear)->Visible(), c.clear);
        EXPECT_EQ(calendar->CalendarButton(btnOk)->Visible(), c.ok);
        EXPECT_EQ(calendar->TimeEdit()->Visible(), c.time);
        EXPECT_EQ(calendar->Clock()->Visible(), c.time);
        // The control has to resize itself when its kind or buttons change, so its width is
        // compared with the size it computes for the new set.
        const TSize size = calendar->GetSize();
        EXPECT_EQ(calendar->Width(), size.cx);
        for (TCalendarButton b : {btnClear, btnNow, btnToday, btnOk}) {
            controls::TcxButton* button = calendar->CalendarButton(b);
            // The position of a hidden button does not matter; the visible ones must lie inside
            // the calendar.
            if (!button->Visible()) continue;
            EXPECT_GE(button->Left(), 0);
            EXPECT_LE(button->Left() + button->Width(), calendar->Width());
            EXPECT_LE(button->Top() + button->Height(), calendar->Height());
        }
    }
}

TEST_F(CalendarTest, ButtonsPickClearTodayWithTheClocksTimeAndNow) {
    int fired = 0;
    calendar->OnDateTimeChanged = [&](TObject*) { ++fired; };
    calendar->SetKind(ckDateTime);
    calendar->SetButtons(CalendarButtonBit(btnClear) | CalendarButtonBit(btnToday) | CalendarButtonBit(btnNow));
    // A quarter of a day is 06:00, which differs from the fixed clock's 10:30, so the checks below
    // can tell whose time was used.
    calendar->TimeEdit()->SetTime(0.25);
    HeadlessBackend::ProcessMessages();
    EXPECT_DOUBLE_EQ(calendar->Clock()->Time(), 0.25) << "the clock follows the time edit";

    ClickButton(btnClear);
    EXPECT_EQ(calendar->SelectDate(), NullDate);
    EXPECT_EQ(fired, 1);

    // The date comes from the fixed clock and the time from the calendar's own clock face.
    ClickButton(btnToday);
    EXPECT_EQ(calendar->SelectDate(), MakeDay(2024, 5, 15));
    EXPECT_DOUBLE_EQ(calendar->Clock()->Time(), 0.25) << "Today keeps the clock's time";
    EXPECT_EQ(fired, 2);

    // Moving the clock after the calendar was created shows that Now reads it at the moment of the
    // click: 1 June, 18:00.
    clock.Set(MakeDay(2024, 6, 1) + 0.75);
    ClickButton(btnNow);
    EXPECT_EQ(calendar->SelectDate(), MakeDay(2024, 6, 1));
    EXPECT_NEAR(calendar->TimeEdit()->Time(), 0.75, 1e-9);
    EXPECT_EQ(fired, 3);
}

TEST_F(CalendarTest, AHeldArrowStepsEvery200Milliseconds) {
    ASSERT_EQ(calendar->FirstDate(), MakeDay(2024, 5, 1));
    // Arrow 1 is the next month, and its first step comes with the press itself, before any
    // waiting.
    Down(calendar->ArrowRect(1));
    EXPECT_EQ(calendar->FirstDate(), MakeDay(2024, 6, 1));
    // One millisecond short of the interval must change nothing; the next one brings the step to
    // July.
    Advance(199);
    EXPECT_EQ(calendar->FirstDate(), MakeDay(2024, 6, 1));
    Advance(1);
    EXPECT_EQ(calendar->FirstDate(), MakeDay(2024, 7, 1));
    Advance(200);
    EXPECT_EQ(calendar->FirstDate(), MakeDay(2024, 8, 1));
    Up(Centre(calendar->ArrowRect(1)));
    // Long enough for five more steps, so an unchanged month proves that the release stopped the
    // repeat.
    Advance(1000);
    EXPECT_EQ(calendar->FirstDate(), MakeDay(2024, 8, 1));
    EXPECT_EQ(calendar->SelectDate(), MakeDay(2024, 5, 15)) << "the selection stays";

    Down(calendar->ArrowRect(3));
    Up(Centre(calendar->ArrowRect(3)));
    EXPECT_EQ(calendar->FirstDate(), MakeDay(2025, 8, 1)) << "the year arrow";
    calendar->SetArrowsForYear(false);
    // Switching the year arrows off empties their rectangles, leaving nothing to hit with the
    // mouse.
    EXPECT_TRUE(IsRectEmpty(&calendar->ArrowRect(3)));
}

TEST_F(CalendarTest, TheMonthListScrollsFasterTheFurtherTheMouseIsAndPicksOnRelease) {
    // The mouse button stays down from here on: the list opens on the press, follows the mouse and
    // picks on the release.
    Down(calendar->MonthTextRect());
    TcxMonthListBox* list = calendar->MonthList();
    ASSERT_TRUE(list->IsOpen());
    // Seven rows put the displayed month in the middle, at row 3, with three months on either
    // side.
    ASSERT_EQ(list->RowCount(), 7);
    EXPECT_EQ(list->RowDate(0), MakeDay(2024, 2, 1)) << "three months before the displayed one";
    EXPECT_EQ(list->RowDate(3), MakeDay(2024, 5, 1));

    const TPoint origin = list->ClientToScreen({0, 0});
    // Four row heights below the list, far enough for the shortest interval checked here, 50
    // milliseconds.
    screen->MoveMouse(origin.X + 5, origin.Y + list->Height() + 4 * list->RowHeight());
    HeadlessBackend::ProcessMessages();
    EXPECT_TRUE(list->Scrolling());
    EXPECT_EQ(list->ScrollInterval(), 50u);
    // Two intervals scroll two months, so the top row goes from February to April.
    Advance(50);
    Advance(50);
    EXPECT_EQ(list->RowDate(0), MakeDay(2024, 4, 1));
    // Right at the lower edge the list still scrolls, but ten times slower. With the checks at the
    // end of this test the steps are 500 milliseconds at the edge, 250 at one row and 100 at two.
    screen->MoveMouse(origin.X + 5, origin.Y + list->Height());
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(list->ScrollInterval(), 500u);

    const int row = 2;
    // The rows begin one pixel below the list's top, and the added half row aims at the middle of
    // row 2. Coming back inside also stops the scrolling.
    screen->MoveMouse(origin.X + 5, origin.Y + 1 + row * list->RowHeight() + list->RowHeight() / 2);
    HeadlessBackend::ProcessMessages();
    EXPECT_FALSE(list->Scrolling());
    EXPECT_EQ(list->HotRow(), row);
    // Read while the list is still open, because the release closes it.
    const TDateTime picked = list->RowDate(row);
    Up(list->ClientToScreen({5, 1 + row * list->RowHeight() + list->RowHeight() / 2}));
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(calendar->FirstDate(), picked);
    EXPECT_EQ(TcxMonthListBox::ScrollIntervalFor(1), 250u);
    EXPECT_EQ(TcxMonthListBox::ScrollIntervalFor(2), 100u);
}

TEST_F(CalendarTest, WithoutYearArrowsTheListShowsSevenMonthsWithYears) {
    calendar->SetArrowsForYear(false);
    // Without year arrows the list shows years even though this setting turns them off.
    calendar->SetYearsInMonthList(false);
    Down(calendar->MonthTextRect());
    ASSERT_TRUE(calendar->MonthList()->IsOpen());
    EXPECT_TRUE(calendar->MonthList()->ShowsYears());
    EXPECT_EQ(calendar->MonthList()->RowCount(), 7);
    // Closes the list directly, in place of a mouse release over it.
    calendar->FinishPicking(calendar, 4);
    EXPECT_FALSE(calendar->MonthList()->IsOpen());
    calendar->SetArrowsForYear(true);
    Down(calendar->MonthTextRect());
    EXPECT_FALSE(calendar->MonthList()->ShowsYears());
    // With the year arrows back, the list holds the twelve months of the displayed year from
    // January, with no years in the texts.
    EXPECT_EQ(calendar->MonthList()->RowCount(), 12);
    EXPECT_EQ(calendar->MonthList()->RowDate(0), MakeDay(2024, 1, 1));
    calendar->FinishPicking(calendar, 4);
}

// Stepping past the table's first or last month made conversions fail.
TEST_F(CalendarTest, ArrowsWheelAndMonthListStopWithABeepAtBothEnds) {
    // Uses the calendar's own table, so the ends tested are the ones its navigation has to
    // respect.
    const data::TcxCustomCalendarTable* table = calendar->Month().Table();
    calendar->SetFocus();
    for (bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "start" : "end");
        const TDateTime edge = atStart ? table->FirstSupportedDate() : table->LastSupportedDate();
        calendar->SetSelectDate(edge);
        const TDateTime first = calendar->FirstDate();
        const int beeps = screen->beeps();
        // Steps 0 and 2 go back by a month and a year, 1 and 3 go forward. At an edge both return
        // false, beep and leave the month alone.
        EXPECT_FALSE(calendar->StepMonthOrYear(atStart ? 0 : 1));
        EXPECT_FALSE(calendar->StepMonthOrYear(atStart ? 2 : 3));
        const TPoint p = Centre(calendar->MonthTextRect());
        // One notch of the wheel is 120; turning it up goes back in time, so the sign depends on
        // the end being tested.
        screen->Wheel(p.X, p.Y, atStart ? 120 : -120);
        HeadlessBackend::ProcessMessages();
        EXPECT_EQ(calendar->FirstDate(), first);
        // Two refused steps and one refused wheel notch make three beeps.
        EXPECT_EQ(screen->beeps(), beeps + 3);

        Down(calendar->MonthTextRect());
        TcxMonthListBox* list = calendar->MonthList();
        ASSERT_TRUE(list->IsOpen());
        const TPoint origin = list->ClientToScreen({0, 0});
        // Ten row heights beyond the list, above it at the start of the table and below it at the
        // end, so it tries to scroll past the edge.
        screen->MoveMouse(origin.X + 5, atStart ? origin.Y - 10 * list->RowHeight()
                                                : origin.Y + list->Height() + 10 * list->RowHeight());
        HeadlessBackend::ProcessMessages();
        Advance(50);
        Advance(50);
        Advance(50);
        Advance(50);
        for (int row = 0; row < list->RowCount(); ++row) {
            const TDateTime date = list->RowDate(row);
            // Rows without a date hold NullDate and are passed over; the others must stay within
            // the table.
            if (date != NullDate) {
                EXPECT_GE(date, table->FirstSupportedDate());
                EXPECT_LE(date, table->LastSupportedDate());
            }
        }
        EXPECT_FALSE(list->Scrolling()) << "stopped at the end";
        // Scrolling into the end beeps as well, on top of the three beeps before.
        EXPECT_GT(screen->beeps(), beeps + 3);
        // Closes the list so that the second pass starts from a calendar without an open list.
        calendar->FinishPicking(calendar, 3);
    }
}

TEST_F(CalendarTest, ADateAndTimeCalendarPicksOnDoubleClickAndFollowsTheSelection) {
    int fired = 0;
    calendar->OnDateTimeChanged = [&](TObject*) { ++fired; };
    calendar->SetKind(ckDateTime);
    // The grid for May 2024 starts on Monday 29 April, so its last cell, 41 days later, is 9 June.
    const TRect next = calendar->CellRect(5, 6);
    Down(next);
    Up(Centre(next));
    EXPECT_EQ(fired, 0) << "a click only selects";
    EXPECT_EQ(calendar->SelectDate(), MakeDay(2024, 6, 9));
    EXPECT_EQ(calendar->FirstDate(), MakeDay(2024, 6, 1)) << "the month follows the selection";
    // Asked for again because the grid now shows June and starts on 27 May: row 1, column 1 is 8
    // days later, 4 June.
    const TRect cell = calendar->CellRect(1, 1);
    const TPoint p = Centre(cell);
    screen->DoubleClick(p.X, p.Y);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(calendar->SelectDate(), MakeDay(2024, 6, 4));

    // The same calendar changes its rule with its kind: a single click now raises the event,
    // taking the count from 1 to 2.
    calendar->SetKind(ckDate);
    Down(calendar->CellRect(2, 2));
    Up(Centre(calendar->CellRect(2, 2)));
    EXPECT_EQ(fired, 2) << "a date calendar picks on release";
}

TEST_F(CalendarTest, TheHeaderTextsTurnHotUnderTheMouse) {
    const TPoint month = Centre(calendar->MonthTextRect());
    screen->MoveMouse(month.X, month.Y);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(calendar->HotHeaderPart(), chpMonth);
    EXPECT_EQ(calendar->Cursor(), crHandPoint);
    const TPoint year = Centre(calendar->YearTextRect());
    screen->MoveMouse(year.X, year.Y);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(calendar->HotHeaderPart(), chpYear);
    const TPoint grid = Centre(calendar->CellRect(2, 2));
    // Leaving the header must undo both signs of the hot text, the marked part and the hand
    // cursor.
    screen->MoveMouse(grid.X, grid.Y);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(calendar->HotHeaderPart(), chpNone);
    EXPECT_NE(calendar->Cursor(), crHandPoint);
}

// The hot month and year stand out from the header in every look: drawn
// in a text colour of their own, never one that vanishes into the header.
TEST_F(CalendarTest, AHotHeaderTextStaysReadableInEveryLook) {
    const std::pair<foundation::TcxLookAndFeelKind, const char*> looks[] = {
        {foundation::lfStandard, "standard"},
        {foundation::lfFlat, "flat"},
        {foundation::lfUltraFlat, "ultraflat"},
        {foundation::lfOffice11, "office11"},
    };
    for (const auto& [kind, name] : looks) {
        SCOPED_TRACE(name);
        calendar->LookAndFeel()->SetKind(kind);
        // Taken after the look is set, since the place of the text may change with the look.
        const TRect r = calendar->YearTextRect();
        const TPoint year = Centre(r);
        screen->MoveMouse(year.X, year.Y);
        HeadlessBackend::ProcessMessages();
        ASSERT_EQ(calendar->HotHeaderPart(), chpYear);
        // Paints at once, so the pixels read below belong to the hot state.
        calendar->Repaint();
        // Resolves the painter's colour to plain RGB, so it can be compared channel by channel
        // with the pixels on the screen.
        const COLORREF header = ColorToRGB(calendar->LookAndFeel()->ActivePainter()->HeaderColor());
        HDC dc = GetDC(calendar->Handle());
        int readable = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                // Adds up the differences of the three channels, from 0 for equal colours to 765
                // for black on white. Blue on a grey of 192 gives 192 + 192 + 63 = 447, well over
                // the 240 needed to count as readable.
                const int distance = std::abs(GetRValue(c) - GetRValue(header)) +
                                     std::abs(GetGValue(c) - GetGValue(header)) +
                                     std::abs(GetBValue(c) - GetBValue(header));
                readable += distance > 240;
            }
        ReleaseDC(calendar->Handle(), dc);
        // A few stray pixels are not enough; more than 15 must stand out from the header.
        EXPECT_GT(readable, 15);
        // Moves the mouse off the calendar, so the next look has to turn the text hot by itself.
        screen->MoveMouse(0, 0);
        HeadlessBackend::ProcessMessages();
    }
}

TEST_F(CalendarTest, KeysMoveTheSelectionAndTheMonthFollows) {
    // The simulated keys go to the focused control, so the calendar needs the focus first.
    calendar->SetFocus();
    HeadlessBackend::ProcessMessages();
    Press(VK_RIGHT);
    EXPECT_EQ(calendar->SelectDate(), MakeDay(2024, 5, 16));
    Press(VK_DOWN);
    EXPECT_EQ(calendar->SelectDate(), MakeDay(2024, 5, 23));
    // Page Down moves a whole month and keeps the day, from 23 May to 23 June.
    Press(VK_NEXT);
    EXPECT_EQ(calendar->SelectDate(), MakeDay(2024, 6, 23));
    EXPECT_EQ(calendar->FirstDate(), MakeDay(2024, 6, 1));
    // 23 June is a Sunday, the last day of a week that starts on Monday, so Home goes back six
    // days to the 17th.
    Press(VK_HOME);
    EXPECT_EQ(calendar->SelectDate(), MakeDay(2024, 6, 17)) << "Monday of its week";
}

TEST_F(CalendarTest, PictureOfCalendarsInTheFourLooks) {
    form->SetBounds(0, 0, 1080, 600);
    const foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    // The fixture's own calendar would otherwise lie over the ones in the picture.
    calendar->SetVisible(false);
    int x = 8;
    for (int l = 0; l < 4; ++l) {
        auto* date = new TcxCalendar(form);
        date->SetParent(form);
        date->LookAndFeel()->SetKind(looks[l]);
        date->SetFlatLook(looks[l] != foundation::lfStandard);
        date->SetLeft(x);
        date->SetTop(8);
        auto* dateTime = new TcxCalendar(form);
        dateTime->SetParent(form);
        dateTime->LookAndFeel()->SetKind(looks[l]);
        dateTime->SetFlatLook(looks[l] != foundation::lfStandard);
        dateTime->SetKind(ckDateTime);
        dateTime->SetWeekNumbers(true);
        dateTime->SetButtons(CalendarButtonBit(btnClear) | CalendarButtonBit(btnNow) | CalendarButtonBit(btnToday));
        dateTime->TimeEdit()->SetTime(10.5 / 24);
        // Two columns by two rows below the date calendars. The width is read only after the kind,
        // week numbers and buttons are set, as these change the size.
        dateTime->SetLeft(l < 2 ? 8 + l * (dateTime->Width() + 12) : 8 + (l - 2) * (dateTime->Width() + 12));
        dateTime->SetTop(l < 2 ? 220 : 390);
        // Date calendars stand in one row, each placed after the real width of the one before it
        // plus a gap of 12.
        x += date->Width() + 12;
    }
    // The new controls need their messages handled, painting included, before the window is
    // captured.
    HeadlessBackend::ProcessMessages();
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/calendars.png"));
}

}  // namespace
}  // namespace editors::testing
