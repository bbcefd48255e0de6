// The calendar's month list: rows, hot tracking, scrolling by the held
// mouse, picking and painting.
#include "ui/editors_ext/calendar_month_list.h"

#include <algorithm>

#include "platform/user/input.h"
#include "platform/user/window.h"
#include "ui/data/locale/date_captions.h"
#include "ui/editors_ext/calendar.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/text_flags.h"

namespace editors {

using namespace platform;
using data::TcxDateTime;

// Shows a popup of months, either seven month-and-year rows that scroll or the months of one year.
// Rows are not stored: RowDate shifts firstDate_ by topRow_ plus the row number, so scrolling only
// changes topRow_. Open must set these fields before the popup is sized and painted. The mouse
// handlers feed TrackMouse, which sets the hot row or else a scroll direction and the timer that
// calls ScrollBy. Releasing the left button leads to PickHotRow, which closes the list and passes
// the month to the calendar.
TcxMonthListBox::TcxMonthListBox(TcxCustomCalendar* calendar) : Derive(calendar), calendar_(calendar) {
    SetCaptureFocus(false);
    SetModalLoop(false);
    scrollTimer_ = std::make_unique<foundation::TcxTimer>();
    scrollTimer_->SetEnabled(false);
    scrollTimer_->SetInterval(200);
    scrollTimer_->SetOnTimer(TNotifyEvent(this, &TcxMonthListBox::ScrollFired));
}

// Defined here because the header only forward-declares TcxTimer, and deleting it needs the full
// type.
TcxMonthListBox::~TcxMonthListBox() { scrollTimer_.reset(); }

bool TcxMonthListBox::Scrolling() const { return scrollTimer_->Enabled(); }

unsigned TcxMonthListBox::ScrollInterval() const { return scrollTimer_->Interval(); }

unsigned TcxMonthListBox::ScrollIntervalFor(int rows) {
    static const unsigned intervals[] = {500, 250, 100, 50};
    // Less than one row beyond the edge gives 500, and three rows or more give 50, so scrolling
    // speeds up with distance.
    return intervals[std::clamp(rows, 0, 3)];
}

TcxDateTime TcxMonthListBox::RowDate(int row) const {
    const data::TcxCustomCalendarTable* table = calendar_->Month().Table();
    const TcxDateTime date = table->ShiftMonthsOf(firstDate_, topRow_ + row);
    // Rows outside the table's range have no date; they are painted blank and cannot become hot.
    if (date < table->FirstSupportedDate() || date > table->LastSupportedDate()) return data::NullDate;
    return date;
}

void TcxMonthListBox::Open() {
    const data::TcxCustomCalendarTable* table = calendar_->Month().Table();
    // Without year arrows the list shows years whatever the YearsInMonthList option says.
    showsYears_ = calendar_->YearsInMonthList() || !calendar_->ArrowsForYear();
    const TcxDateTime first = calendar_->FirstDate();
    topRow_ = 0;
    hotRow_ = -1;
    if (showsYears_) {
        rowCount_ = 7;
        firstDate_ = first;
        // Starting three months back puts the displayed month in the middle, at row 3, where the
        // shift is -3 + 3 = 0.
        topRow_ = -3;
    } else {
        data::TcxCalendarDate day = table->SplitDateTime(first).Date();
        // The count comes from the table because a year may have 13 months.
        rowCount_ = table->MonthCountInEra(day.Era, day.Year);
        day.Month = 1;
        day.Day = 1;
        firstDate_ = table->JoinDate(day);
    }
    // At least 1, since TrackMouse divides by the row height.
    rowHeight_ = std::max(1, calendar_->HeaderHeight() - 2);
    OpenPopup();
    // Capture keeps mouse moves coming from outside the list, which scrolling depends on; the
    // handle is there to use only once the popup is open.
    if (showsYears_ && HandleAllocated()) SetCapture(Handle());
}

void TcxMonthListBox::Close() {
    scrollTimer_->SetEnabled(false);
    scrollDirection_ = 0;
    if (IsOpen()) ClosePopup();
}

void TcxMonthListBox::CalculateSize() {
    // The extra 2 leaves a one-pixel border on each side.
    SetBounds(Left(), Top(), 6 * calendar_->ColumnWidth() + 2, rowCount_ * rowHeight_ + 2);
}

TPoint TcxMonthListBox::CalculatePosition() {
    const TRect& text = calendar_->MonthTextRect();
    const TPoint centre =
        calendar_->ClientToScreen({(text.Left + text.Right) / 2, (text.Top + text.Bottom) / 2});
    return {centre.X - Width() / 2, centre.Y - Height() / 2};
}

void TcxMonthListBox::TrackMouse(TPoint p) {
    const int top = 1, bottom = Height() - 1;
    int direction = 0, distance = 0;
    if (showsYears_ && p.Y < top) {
        direction = -1;
        // Whole rows beyond the edge: with 20-pixel rows, a point at Y = -44 gives (1 + 44) / 20 =
        // 2, so the interval is 100.
        distance = (top - p.Y) / rowHeight_;
    } else if (showsYears_ && p.Y >= bottom) {
        direction = 1;
        distance = (p.Y - bottom) / rowHeight_;
    }
    int hot = -1;
    if (direction == 0 && p.X >= 0 && p.X < Width() && p.Y >= top && p.Y < bottom) {
        hot = (p.Y - top) / rowHeight_;
        if (hot >= rowCount_ || RowDate(hot) == data::NullDate) hot = -1;
    }
    if (direction != 0) hot = -1;
    if (hot != hotRow_) {
        hotRow_ = hot;
        Invalidate();
    }
    scrollDirection_ = direction;
    if (direction == 0) {
        scrollTimer_->SetEnabled(false);
        return;
    }
    const unsigned interval = ScrollIntervalFor(distance);
    // The timer is touched only when something differs, so repeated moves at the same distance
    // leave a running countdown alone.
    if (scrollTimer_->Interval() != interval) scrollTimer_->SetInterval(interval);
    if (!scrollTimer_->Enabled()) scrollTimer_->SetEnabled(true);
}

bool TcxMonthListBox::ScrollBy(int months) {
    const data::TcxCustomCalendarTable* table = calendar_->Month().Table();
    // The month about to come into view: the new top row when scrolling up, the new bottom row
    // when scrolling down. With topRow_ at -3 and seven rows, one step down tests shift -3 + 1 + 6
    // = 4 against the present bottom row at 3.
    const TcxDateTime edge = table->ShiftMonthsOf(firstDate_, topRow_ + months + (months > 0 ? rowCount_ - 1 : 0));
    const TcxDateTime from = table->ShiftMonthsOf(firstDate_, topRow_ + (months > 0 ? rowCount_ - 1 : 0));
    // Past the table's first or last month the conversions fail: stop there.
    if (edge == from || edge < table->FirstSupportedDate() || edge > table->LastSupportedDate()) {
        scrollTimer_->SetEnabled(false);
        MessageBeep(0);
        return false;
    }
    topRow_ += months;
    Invalidate();
    return true;
}

void TcxMonthListBox::ScrollFired(TObject*) {
    if (scrollDirection_ != 0) ScrollBy(scrollDirection_);
}

void TcxMonthListBox::PickHotRow() {
    const int row = hotRow_;
    // The date is read before the list closes, and the calendar is changed only afterwards.
    const TcxDateTime date = row >= 0 ? RowDate(row) : data::NullDate;
    Close();
    if (date != data::NullDate) calendar_->SetFirstDate(date);
}

void TcxMonthListBox::MouseMove(TShiftState shift, int x, int y) {
    Derive::MouseMove(shift, x, y);
    TrackMouse({x, y});
}

void TcxMonthListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    Derive::MouseDown(button, shift, x, y);
    TrackMouse({x, y});
}

void TcxMonthListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    Derive::MouseUp(button, shift, x, y);
    if (button != mbLeft) return;
    // The hot row is brought up to date for the point of release before it is picked.
    TrackMouse({x, y});
    // With years shown, a release off the rows still closes the list but picks nothing; with plain
    // months the list stays open.
    if (showsYears_ || hotRow_ >= 0) PickHotRow();
}

void TcxMonthListBox::Paint() {
    foundation::TcxCanvas* canvas = CxCanvas();
    if (!canvas) return;
    const TColor back = calendar_->Color();
    const TRect client = ClientRect();
    canvas->FillWithColor(client, back);
    canvas->FrameBorders(client, clWindowText);
    canvas->AssignFont(calendar_->Font());
    const data::TcxCustomCalendarTable* table = calendar_->Month().Table();
    const unsigned flags = foundation::cxAlignHCenter | foundation::cxAlignVCenter | foundation::cxSingleLine;
    for (int row = 0; row < rowCount_; ++row) {
        const TcxDateTime date = RowDate(row);
        const TRect r{1, 1 + row * rowHeight_, client.Right - 1, 1 + (row + 1) * rowHeight_};
        if (row == hotRow_) canvas->FillWithColor(r, clWindowText);
        canvas->SetFontColor(row == hotRow_ ? back : clWindowText);
        if (date == data::NullDate) continue;
        const std::string text = showsYears_ ? data::cxMonthYearCaption(table, date) : data::cxMonthName(table, date);
        canvas->DrawTextInRect(text, r, flags);
    }
}

}  // namespace editors
