// The calendar control: construction and options, metrics and layout from
// the font, mouse, wheel and keys, the arrow repeat, and the buttons.
#include "ui/editors_ext/calendar.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/graphics_objects.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetext.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/controls/buttons/button.h"
#include "ui/data/locale/date_captions.h"
#include "ui/data/locale/format_controller.h"
#include "ui/data/locale/date_utils.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors_ext/calendar_month_list.h"
#include "ui/editors_ext/time_edit.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/core/resource_strings.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/office11_painter.h"

namespace editors {

using namespace platform;
using data::NullDate;
using data::TcxDateTime;

namespace {

// Interval of the arrow timer. MouseDown makes the first step itself, so this paces only the
// repeats while the button stays down.
constexpr unsigned kArrowRepeat = 200;

// a * b / c rounded to the nearest.
int Fraction(int a, int b, int c) { return (a * b + c / 2) / c; }

// Floored to a whole day, so a time of day can be added to it or left out by the caller.
TcxDateTime Today() { return std::floor(platform::Date()); }

// A time of day is added away from zero: day -2 at time 0.25 is -2.25, not -1.75. Zero counts as
// positive, so day 0 keeps its time.
double SignOf(double value) { return value < 0 ? -1.0 : 1.0; }

}  // namespace

// --- clock --------------------------------------------------------------------------------

TcxClock::TcxClock(TComponent* owner) : Derive(owner), minuteDotColor_(clWindow) {
    SetBounds(0, 0, 60, 60);
    SetTabStop(false);
}

// The absolute fraction works for dates on both sides of zero: 45000.75 gives 0.75 and -2.25 gives
// 0.25. An unchanged time causes no repaint.
void TcxClock::SetTime(TDateTime value) {
    const TDateTime time = std::fabs(value - std::trunc(value));
    if (time == time_) return;
    time_ = time;
    Invalidate();
}

void TcxClock::SetMinuteDotColor(TColor value) {
    if (value == minuteDotColor_) return;
    minuteDotColor_ = value;
    Invalidate();
}

void TcxClock::Paint() {
    LookAndFeel()->ActivePainter()->PaintClock(Canvas(), ClientRect(), time_, Color());
}

// --- calendar: construction and options ---------------------------------------------------

TcxCustomCalendar::TcxCustomCalendar(TComponent* owner)
    : Derive(owner),
      month_(data::CurrentCalendarTable(), data::GlobalFormatController()->FirstWeekDay(), Today()) {
    // A placeholder size. Recalculate sets the real one once there is a window handle to measure
    // with.
    SetBounds(0, 0, 20, 20);
    SetColor(clWindow);
    SetKeys(foundation::kAll | foundation::kArrows | foundation::kChars | foundation::kTab);
    arrowTimer_ = std::make_unique<foundation::TcxTimer>();
    arrowTimer_->SetInterval(kArrowRepeat);
    // Off until MouseDown hits an arrow. MouseUp, FinishPicking and DropMonthList turn it off
    // again.
    arrowTimer_->SetEnabled(false);
    arrowTimer_->SetOnTimer(TNotifyEvent(this, &TcxCustomCalendar::ArrowTimerFired));
    monthList_ = new TcxMonthListBox(this);
    CreateChildren();
}

// The timer goes first, so it cannot fire into a calendar that is being torn down. The list
// pointer is cleared because FinishPicking tests it.
TcxCustomCalendar::~TcxCustomCalendar() {
    arrowTimer_.reset();
    delete monthList_;
    monthList_ = nullptr;
}

// Both tables are indexed by the TCalendarButton value, so they must follow the order of that
// enum. Together with the time edit at 0, the tab order runs time edit, Today, Now, Clear, OK,
// which is also the left-to-right order of the buttons in the date-and-time layout.
void TcxCustomCalendar::CreateChildren() {
    static const foundation::TResString* captions[] = {&cxSDatePopupClear, &cxSDatePopupNow, &cxSDatePopupToday,
                                                       &cxSDatePopupOK};
    static const int tabOrders[] = {3, 2, 1, 4};
    for (int b = btnClear; b <= btnOk; ++b) {
        auto* button = new controls::TcxButton(this);
        button->SetParent(this);
        button->SetCaption(foundation::ResolveResString(*captions[b]));
        // The tag carries the enum value back to ButtonClicked, which serves all four buttons.
        button->SetTag(b);
        button->SetTabOrder(tabOrders[b]);
        // The children stay hidden until PlaceChildren decides which ones the current kind and
        // button set call for.
        button->SetVisible(false);
        button->OnClick = TNotifyEvent(this, &TcxCustomCalendar::ButtonClicked);
        button->LookAndFeel()->ChangeMaster(LookAndFeel());
        if (b == btnOk) button->SetDefault(true);
        buttonControls_[b] = button;
    }
    timeEdit_ = new TcxTimeEdit(this);
    timeEdit_->SetParent(this);
    timeEdit_->SetVisible(false);
    timeEdit_->SetTabOrder(0);
    timeEdit_->Properties()->SetCircular(true);
    // Edits travel from the time edit to the clock through TimeChanged, and ButtonClick later
    // reads the time from the clock.
    timeEdit_->Properties()->OnChange = TNotifyEvent(this, &TcxCustomCalendar::TimeChanged);
    clock_ = new TcxClock(this);
    clock_->SetParent(this);
    clock_->SetVisible(false);
    clock_->LookAndFeel()->ChangeMaster(LookAndFeel());
}

// Needs a full layout, because LayoutHeader places either four arrows with separate month and year
// texts or two arrows around one text.
void TcxCustomCalendar::SetArrowsForYear(bool value) {
    if (value == arrowsForYear_) return;
    arrowsForYear_ = value;
    Recalculate();
}

void TcxCustomCalendar::SetFlatLook(bool value) {
    if (value == flatLook_) return;
    flatLook_ = value;
    Recalculate();
}

void TcxCustomCalendar::SetWeekNumbers(bool value) {
    if (value == weekNumbers_) return;
    weekNumbers_ = value;
    Recalculate();
}

void TcxCustomCalendar::SetKind(TcxCalendarKind value) {
    if (value == kind_) return;
    kind_ = value;
    Recalculate();
}

void TcxCustomCalendar::SetButtons(TCalendarButtons value) {
    buttons_ = value;
    Recalculate();
}

// The format is kept in the edit's properties, not here. The layout follows it because the edit's
// width is measured from formatted text.
void TcxCustomCalendar::SetTimeFormat(TcxTimeEditTimeFormat value) {
    if (timeEdit_->Properties()->TimeFormat() == value) return;
    timeEdit_->Properties()->SetTimeFormat(value);
    Recalculate();
}

void TcxCustomCalendar::SetUse24HourFormat(bool value) {
    if (timeEdit_->Properties()->Use24HourFormat() == value) return;
    timeEdit_->Properties()->SetUse24HourFormat(value);
    Recalculate();
}

// The timer is tested for null because the destructor releases it before the rest of the control
// goes.
bool TcxCustomCalendar::ArrowRepeating() const { return arrowTimer_ && arrowTimer_->Enabled(); }

void TcxCustomCalendar::SetFirstDate(TcxDateTime date) {
    const TcxDateTime old = month_.FirstDate();
    month_.SetFirstDate(date);
    // Compares what the month reports after the call, not the argument, so a call that leaves the
    // shown month alone costs no repaint.
    if (month_.FirstDate() != old) Invalidate();
}

void TcxCustomCalendar::SetSelectDate(TcxDateTime date) {
    month_.SetSelectDate(date);
    Invalidate();
}

// Selects a day but keeps the shown month. The first date is read before the selection changes and
// put back afterwards, so the grid does not move under the mouse when a day of a neighbouring
// month is clicked or dragged over.
void TcxCustomCalendar::SelectWithoutShowing(TcxDateTime date) {
    const TcxDateTime first = month_.FirstDate();
    if (date == month_.SelectDate()) return;
    month_.SetSelectDate(date);
    month_.SetFirstDate(first);
    Invalidate();
}

// --- metrics and layout -------------------------------------------------------------------

void TcxCustomCalendar::CreateWnd() {
    Derive::CreateWnd();
    Recalculate();
}

void TcxCustomCalendar::FontChanged() {
    Derive::FontChanged();
    Recalculate();
}

void TcxCustomCalendar::Recalculate() {
    // Measuring text needs the window, so setters called earlier only store their values.
    // CreateWnd runs the layout when the handle exists.
    if (!HandleAllocated()) return;
    foundation::TcxCanvas* canvas = DrawingCanvas();
    canvas->AssignFont(Font());
    // Kept at 1 or more, since the offsets and bands below are all fractions of it.
    fontSize_ = std::max(1, Font()->Size());
    const TSize zero = canvas->MeasureText("0");
    const int wgHeight = canvas->HeightOfText("Wg");
    {
        TFont small;
        small.Assign(Font());
        // Week numbers are measured at two thirds of the font size: size 8 gives (16 + 1) / 3 = 5.
        small.SetSize(std::max(1, Fraction(fontSize_, 2, 3)));
        canvas->AssignFont(&small);
        weekNumberWidth_ = canvas->WidthOfText("99") + 4;
        // The full-size font must be back before the captions are measured below, and before the
        // small font goes out of scope.
        canvas->AssignFont(Font());
    }
    // The grid scales with the digit "0": at 6 pixels wide a column is 18 and each side margin 12.
    colWidth_ = 3 * zero.cx;
    sideWidth_ = 2 * zero.cx;
    rowHeight_ = zero.cy + 2;
    headerHeight_ = zero.cy + 5;
    if (kind_ == ckDate && LookAndFeel()->ActivePainter() == foundation::TcxOffice11LookAndFeelPainter::Class())
        --headerHeight_;
    dayNameHeight_ = rowHeight_ + 1;
    buttonHeight_ = Fraction(wgHeight, 20, 13) + 1;
    // Five quarters of the font size, shared as margin above and below the buttons: size 8 gives
    // (40 + 2) / 4 = 10, and a band of 10 + 1 + buttonHeight_. An odd result adds one more pixel.
    // PlaceChildren takes half of the same value as the bottom margin.
    const int fiveQuarters = Fraction(fontSize_, 5, 4);
    if (kind_ == ckDateTime)
        bottomBand_ = fiveQuarters + 1 + (fiveQuarters % 2 == 1 ? 1 : 0) + buttonHeight_;
    else
        bottomBand_ = Fraction(fontSize_, 3, 4) + Fraction(wgHeight, 20, 13) + fontSize_ / 2;
    // One width for all four buttons, taken from the widest caption. Hidden buttons count too, so
    // showing or hiding one does not change the width of the others.
    buttonWidth_ = 0;
    for (controls::TcxButton* b : buttonControls_)
        buttonWidth_ = std::max(buttonWidth_, canvas->WidthOfText(b->Caption()) + 2 * zero.cx + 6);

    const int gridWidth = (weekNumbers_ ? weekNumberWidth_ : 0) + 2 * sideWidth_ + 7 * colWidth_;
    timeAreaWidth_ = 0;
    if (kind_ == ckDateTime) {
        // Measured from a fixed sample that the edit formats itself, so its time format settings
        // count. PlaceChildren repeats this formula, and the two must stay in step.
        const int editWidth = canvas->WidthOfText(timeEdit_->ValueToText(43200)) + zero.cx + 26;
        // The area holds the wider of the edit and the square clock, whose side is the day name
        // row plus four grid rows, and then one side margin.
        timeAreaWidth_ = std::max(editWidth, dayNameHeight_ + 4 * rowHeight_) + sideWidth_;
    }
    int width = gridWidth + timeAreaWidth_;
    int visibleButtons = 0;
    for (int b = btnClear; b <= btnOk; ++b) {
        // The date kind can show only Clear and Today, each by its bit. The date-and-time kind
        // shows OK whatever the bits say. PlaceChildren applies the same rule, so change both
        // together.
        const bool shown = kind_ == ckDate ? (b == btnClear || b == btnToday) && (buttons_ & CalendarButtonBit(TCalendarButton(b)))
                                           : b == btnOk || (buttons_ & CalendarButtonBit(TCalendarButton(b)));
        if (shown) ++visibleButtons;
    }
    // Widens the control when the buttons need more than the grid: two buttons of 60 with an
    // offset of 6 take 2 * 66 + 6 = 138.
    width = std::max(width, visibleButtons * (buttonWidth_ + GetButtonsOffset()) + GetButtonsOffset());
    int height = headerHeight_ + dayNameHeight_ + 6 * rowHeight_ + 1;
    if (visibleButtons > 0 || kind_ == ckDateTime) height += bottomBand_;
    size_ = {width, height};

    LayoutHeader(width);
    // When the buttons force extra width, the grid and time area are centred in it: width 200 with
    // a 150 wide grid and no time area starts at 25.
    const int contentLeft = (width - gridWidth - timeAreaWidth_) / 2;
    gridRect_ = {contentLeft + (weekNumbers_ ? weekNumberWidth_ : 0) + sideWidth_, headerHeight_ + dayNameHeight_,
                 contentLeft + (weekNumbers_ ? weekNumberWidth_ : 0) + sideWidth_ + 7 * colWidth_,
                 headerHeight_ + dayNameHeight_ + 6 * rowHeight_};
    // Left and top are kept, so the control grows or shrinks at its right and bottom edges.
    if (Width() != width || Height() != height) SetBounds(Left(), Top(), width, height);
    // Must follow the assignments to size_ and gridRect_, which PlaceChildren reads.
    PlaceChildren(gridWidth);
    Invalidate();
}

void TcxCustomCalendar::LayoutHeader(int width) {
    const int arrow = headerHeight_;
    headerRect_ = {0, 0, width, headerHeight_};
    // Arrows not used in the current mode stay empty, so ArrowAt can test all four without hitting
    // one that is not shown.
    for (TRect& r : arrowRects_) r = {};
    arrowRects_[0] = {0, 0, arrow, headerHeight_};
    arrowRects_[1] = {width - arrow, 0, width, headerHeight_};
    // With two arrows the single text between them counts as the month part, and the empty year
    // rectangle is never hit.
    if (!arrowsForYear_) {
        monthTextRect_ = {arrow, 0, width - arrow, headerHeight_};
        yearTextRect_ = {};
        return;
    }
    foundation::TcxCanvas* canvas = DrawingCanvas();
    // Starting at 1 keeps the divisor below above zero.
    int monthWidth = 1, yearWidth = 1;
    // Uses the widest month name, so the arrows stay in place while the user steps through the
    // months.
    for (int m = 1; m <= 12; ++m)
        monthWidth = std::max(monthWidth, canvas->WidthOfText(FormatSettings().LongMonthNames[m - 1]));
    yearWidth = canvas->WidthOfText("0000");
    const int space = width - 4 * arrow;
    // The room left by four arrows is shared in proportion to the text widths. With width 200,
    // arrows of 18, a month text of 54 and a year text of 24, the space is 128 and the month gets
    // 128 * 54 / 78 = 88. The year takes the remaining 40.
    const int monthPart = space * monthWidth / (monthWidth + yearWidth);
    monthTextRect_ = {arrow, 0, arrow + monthPart, headerHeight_};
    // From left to right the header reads arrow 0, month, arrow 1, arrow 2, year, arrow 3. Each
    // rectangle starts where the one before it ends, so the order of these assignments matters.
    arrowRects_[1] = {monthTextRect_.Right, 0, monthTextRect_.Right + arrow, headerHeight_};
    arrowRects_[2] = {arrowRects_[1].Right, 0, arrowRects_[1].Right + arrow, headerHeight_};
    arrowRects_[3] = {width - arrow, 0, width, headerHeight_};
    yearTextRect_ = {arrowRects_[2].Right, 0, arrowRects_[3].Left, headerHeight_};
}

void TcxCustomCalendar::PlaceChildren(int gridWidth) {
    const int width = size_.cx;
    const int offset = GetButtonsOffset();
    const int gridBottom = gridRect_.Bottom + 1;
    bool shown[4]{};
    for (int b = btnClear; b <= btnOk; ++b) {
        const TCalendarButtons bit = CalendarButtonBit(TCalendarButton(b));
        shown[b] = kind_ == ckDate ? (b == btnClear || b == btnToday) && (buttons_ & bit) : b == btnOk || (buttons_ & bit);
    }
    // The date kind hangs its buttons below the grid, while the date-and-time kind measures up
    // from the bottom edge.
    const int top = kind_ == ckDate ? gridBottom + Fraction(fontSize_, 3, 4) / 2 + 1
                                    : size_.cy - buttonHeight_ - Fraction(fontSize_, 5, 4) / 2;
    if (kind_ == ckDate) {
        const int count = (shown[btnToday] ? 1 : 0) + (shown[btnClear] ? 1 : 0);
        // Two buttons get three equal gaps and a single one is centred. At width 200 with buttons
        // of 60, two start at 26 and 112, and one starts at 70.
        const int gap = count == 2 ? (width - 2 * buttonWidth_) / 3 : (width - buttonWidth_) / 2;
        int x = gap;
        for (TCalendarButton b : {btnToday, btnClear}) {
            if (!shown[b]) continue;
            buttonControls_[b]->SetBounds(x, top, buttonWidth_, buttonHeight_);
            x += buttonWidth_ + gap;
        }
    } else {
        const TCalendarButton order[] = {btnToday, btnNow, btnClear, btnOk};
        // The last shown button, which is OK because this kind always shows it, goes to the right
        // edge. The others are packed from the left.
        int last = -1;
        for (int i = 0; i < 4; ++i)
            if (shown[order[i]]) last = i;
        int x = offset;
        for (int i = 0; i < 4; ++i) {
            if (!shown[order[i]]) continue;
            const int left = i == last ? width - offset - buttonWidth_ : x;
            buttonControls_[order[i]]->SetBounds(left, top, buttonWidth_, buttonHeight_);
            x += buttonWidth_ + offset;
        }
    }
    for (int b = btnClear; b <= btnOk; ++b) buttonControls_[b]->SetVisible(shown[b]);
    const bool timeShown = kind_ == ckDateTime;
    if (timeShown) {
        // The right edge of the centred grid, from the same centring sum as contentLeft in
        // Recalculate.
        const int areaLeft = (width - gridWidth - timeAreaWidth_) / 2 + gridWidth;
        const int clockSize = dayNameHeight_ + 4 * rowHeight_;
        const int areaWidth = timeAreaWidth_ - sideWidth_;
        clock_->SetBounds(areaLeft + (areaWidth - clockSize) / 2, headerHeight_ + offset, clockSize, clockSize);
        const int editWidth = std::min(areaWidth, DrawingCanvas()->WidthOfText(timeEdit_->ValueToText(43200)) +
                                                      DrawingCanvas()->WidthOfText("0") + 26);
        timeEdit_->SetBounds(areaLeft + (areaWidth - editWidth) / 2, clock_->Top() + clockSize + offset, editWidth,
                             rowHeight_ + 6);
    }
    clock_->SetVisible(timeShown);
    timeEdit_->SetVisible(timeShown);
}

// Lays out first so the size matches the current font and options. Without a window handle the
// last known size comes back, 20 by 20 at the start.
TSize TcxCustomCalendar::GetSize() {
    Recalculate();
    return size_;
}

TRect TcxCustomCalendar::CellRect(int row, int column) const {
    const int left = gridRect_.Left + column * colWidth_;
    const int top = gridRect_.Top + row * rowHeight_;
    return {left, top, left + colWidth_, top + rowHeight_};
}

// The number column sits outside gridRect_, left of the side margin, so a click on a week number
// is not a click on a date.
TRect TcxCustomCalendar::WeekNumberRect(int row) const {
    const int top = gridRect_.Top + row * rowHeight_;
    return {gridRect_.Left - sideWidth_ - weekNumberWidth_, top, gridRect_.Left - sideWidth_, top + rowHeight_};
}

TcxDateTime TcxCustomCalendar::DateAtPos(TPoint p) const {
    // Before the first layout the cell sizes are 0, and this test also keeps the divisions below
    // from dividing by zero.
    if (!PtInRect(&gridRect_, p) || colWidth_ <= 0 || rowHeight_ <= 0) return NullDate;
    const int column = (p.X - gridRect_.Left) / colWidth_;
    const int row = (p.Y - gridRect_.Top) / rowHeight_;
    if (column > 6 || row > 5) return NullDate;
    return month_.CellDate(row, column);
}

int TcxCustomCalendar::ArrowAt(TPoint p) const {
    for (int a = 0; a < 4; ++a)
        if (PtInRect(&arrowRects_[a], p)) return a;
    return -1;
}

TcxCalendarHeaderPart TcxCustomCalendar::HeaderPartAt(TPoint p) const {
    if (PtInRect(&monthTextRect_, p)) return chpMonth;
    if (PtInRect(&yearTextRect_, p)) return chpYear;
    return chpNone;
}

// --- stepping -----------------------------------------------------------------------------

bool TcxCustomCalendar::StepMonthOrYear(int arrow) {
    // Months to move, by arrow index.
    static const int months[] = {-1, 1, -12, 12};
    if (arrow < 0 || arrow > 3) return false;
    // With two arrows the index is folded onto the month steps, so 2 acts as 0 and 3 as 1.
    const int step = arrowsForYear_ ? months[arrow] : months[arrow % 2];
    // When the month refuses the step, nothing is repainted and the caller gets false.
    if (!month_.StepMonths(step)) return false;
    Invalidate();
    return true;
}

void TcxCustomCalendar::ArrowTimerFired(TObject*) {
    if (heldArrow_ < 0) {
        arrowTimer_->SetEnabled(false);
        return;
    }
    TPoint p{};
    GetCursorPos(&p);
    // Steps only while the mouse is over the arrow that was pressed. Moving off it pauses the
    // repeat without ending it, and moving back resumes it.
    if (ArrowAt(ScreenToClient(p)) == heldArrow_) StepMonthOrYear(heldArrow_);
}

// This version ignores both arguments. It ends an arrow hold and closes the month list, and it
// does not touch the selection.
void TcxCustomCalendar::FinishPicking(TObject*, int) {
    arrowTimer_->SetEnabled(false);
    heldArrow_ = -1;
    if (monthList_) monthList_->Close();
}

void TcxCustomCalendar::DoDateTimeChanged() {
    if (OnDateTimeChanged) OnDateTimeChanged(this);
}

void TcxCustomCalendar::DropMonthList() {
    // Stopped first, so the shown month does not move on while the list is open.
    arrowTimer_->SetEnabled(false);
    monthList_->Open();
}

// --- buttons and time ---------------------------------------------------------------------

void TcxCustomCalendar::ButtonClicked(TObject* sender) {
    if (auto* button = dynamic_cast<controls::TcxButton*>(sender))
        ButtonClick(static_cast<TCalendarButton>(button->Tag()));
}

// Works out one date-and-time value for the button, spreads it over the clock, the time edit and
// the selection, then reports it and finishes. Clear leaves NullDate, which empties the selection
// but keeps the time on show.
void TcxCustomCalendar::ButtonClick(TCalendarButton button) {
    TDateTime picked = NullDate;
    // Read before the clock is changed below, since Today and OK combine this time with their
    // date.
    const TDateTime shownTime = clock_->Time();
    switch (button) {
        case btnClear: break;
        case btnNow: picked = platform::Now(); break;
        case btnToday: picked = Today() + SignOf(Today()) * (kind_ == ckDateTime ? shownTime : 0); break;
        case btnOk: {
            // OK with nothing selected picks today.
            const TcxDateTime selected = month_.SelectDate() == NullDate ? Today() : month_.SelectDate();
            // Joins the day and the time away from zero: 45000 with 0.75 gives 45000.75, and -2
            // with 0.25 gives -2.25. The split below undoes exactly this.
            picked = selected + SignOf(selected) * shownTime;
            break;
        }
    }
    if (picked != NullDate) {
        const TDateTime time = std::fabs(picked - std::trunc(picked));
        clock_->SetTime(time);
        timeEdit_->SetTime(time);
        month_.SetSelectDate(std::trunc(picked));
    } else {
        month_.SetSelectDate(NullDate);
    }
    Invalidate();
    // The selection is already updated here, so a handler reads the new date. Finishing comes
    // after the report.
    DoDateTimeChanged();
    FinishPicking(this, 4);
}

void TcxCustomCalendar::TimeChanged(TObject*) {
    clock_->SetTime(timeEdit_->Time());
    InvalidateArea(headerRect_, false);
}

// --- mouse, wheel and keys ----------------------------------------------------------------

void TcxCustomCalendar::UpdateHotHeaderPart() {
    TPoint p{};
    GetCursorPos(&p);
    // Without a handle the screen point cannot be converted. The point -1, -1 lies outside the
    // header, so the hot part is cleared.
    TrackHotHeaderPart(HandleAllocated() ? ScreenToClient(p) : TPoint{-1, -1});
}

void TcxCustomCalendar::TrackHotHeaderPart(TPoint p) {
    TcxCalendarHeaderPart part = HeaderPartAt(p);
    if (part == chpYear && !arrowsForYear_) part = chpNone;
    // Called on each mouse move, so the header is repainted only when the hot part changes.
    if (part == hotHeaderPart_) return;
    hotHeaderPart_ = part;
    InvalidateArea(headerRect_, false);
}

TCursor TcxCustomCalendar::CursorAtPoint(int x, int y) {
    const TcxCalendarHeaderPart part = HeaderPartAt({x, y});
    if (part == chpMonth || (part == chpYear && arrowsForYear_)) return crHandPoint;
    return Derive::CursorAtPoint(x, y);
}

void TcxCustomCalendar::FireMouseLeave(TControl* control) {
    Derive::FireMouseLeave(control);
    TrackHotHeaderPart({-1, -1});
}

// Tries the grid first, then the arrows, then the month text. A press on a date only selects it,
// and the change is reported on release at the earliest.
void TcxCustomCalendar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    Derive::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    leftHeld_ = true;
    const TPoint p{x, y};
    const TcxDateTime date = DateAtPos(p);
    if (date != NullDate) {
        SelectWithoutShowing(date);
        return;
    }
    const int arrow = ArrowAt(p);
    if (arrow >= 0) {
        heldArrow_ = arrow;
        // The first step comes at once and the timer adds the repeats.
        StepMonthOrYear(arrow);
        arrowTimer_->SetEnabled(true);
        return;
    }
    if (HeaderPartAt(p) == chpMonth) {
        // The press now belongs to the list. Clearing the flag keeps MouseMove and MouseUp from
        // treating the rest of it as a drag or a pick.
        leftHeld_ = false;
        DropMonthList();
    }
}

void TcxCustomCalendar::MouseMove(TShiftState shift, int x, int y) {
    Derive::MouseMove(shift, x, y);
    TrackHotHeaderPart({x, y});
    // Drag selection needs a press that began in this control and a button that is still down.
    // During an arrow hold, passing over the grid selects nothing.
    if (!leftHeld_ || !(shift & ssLeft) || ArrowRepeating()) return;
    const TcxDateTime date = DateAtPos({x, y});
    if (date != NullDate) SelectWithoutShowing(date);
}

void TcxCustomCalendar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    Derive::MouseUp(button, shift, x, y);
    if (button != mbLeft || !leftHeld_) return;
    leftHeld_ = false;
    // Ends an arrow hold wherever the mouse is released, and returns so that a release over the
    // grid is not taken as a pick.
    if (ArrowRepeating() || heldArrow_ >= 0) {
        arrowTimer_->SetEnabled(false);
        heldArrow_ = -1;
        return;
    }
    const TPoint p{x, y};
    const TRect client = ClientRect();
    if (kind_ == ckDate) {
        if (!PtInRect(&client, p) || HeaderPartAt(p) != chpNone) return;
        // A release off the dates reports nothing, though the day last dragged over stays
        // selected.
        if (DateAtPos(p) == NullDate) return;
        DoDateTimeChanged();
        FinishPicking(this, 4);
    } else if (month_.SelectDate() != NullDate) {
        // Now that the drag is over, the shown month may catch up with the selection, which
        // SelectWithoutShowing held back.
        SetFirstDate(month_.SelectDate());
    }
}

void TcxCustomCalendar::DblClick() {
    Derive::DblClick();
    // In the date kind a single click already picks. Here a click only selects, so the double
    // click is what confirms.
    if (kind_ != ckDateTime) return;
    TPoint p{};
    // The event brings no coordinates, so the point comes from the cursor.
    GetCursorPos(&p);
    const TcxDateTime date = DateAtPos(ScreenToClient(p));
    if (date == NullDate) return;
    SetSelectDate(date);
    DoDateTimeChanged();
    FinishPicking(this, 4);
}

bool TcxCustomCalendar::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    const TcxCalendarHeaderPart part = HeaderPartAt(ScreenToClient(mousePos));
    if (part == chpNone) return Derive::DoMouseWheel(shift, wheelDelta, mousePos);
    // Only the sign of the delta counts: each message moves one step, and a positive delta goes
    // back in time.
    const bool back = wheelDelta > 0;
    // Over the month the wheel acts as arrows 0 and 1, over the year as 2 and 3. With two arrows
    // the whole text steps by months.
    if (part == chpMonth || !arrowsForYear_)
        StepMonthOrYear(back ? 0 : 1);
    else
        StepMonthOrYear(back ? 2 : 3);
    // Counts as handled even when the month refuses the step.
    return true;
}

// The inherited handler runs first and gets the key by reference, so a key it changes is seen here
// in its new form. Keys move the selection without raising OnDateTimeChanged.
void TcxCustomCalendar::KeyDown(std::uint16_t& key, TShiftState shift) {
    Derive::KeyDown(key, shift);
    bool moved = true;
    switch (key) {
        case VK_LEFT: month_.MoveSelectionDays(-1); break;
        case VK_RIGHT: month_.MoveSelectionDays(1); break;
        case VK_UP:
            // Alt with Up or Down is left alone and does not move the selection.
            if (shift & ssAlt) moved = false;
            else month_.MoveSelectionDays(-7);
            break;
        case VK_DOWN:
            if (shift & ssAlt) moved = false;
            else month_.MoveSelectionDays(7);
            break;
        case VK_PRIOR: month_.MoveSelectionMonths(-1); break;
        case VK_NEXT: month_.MoveSelectionMonths(1); break;
        case VK_HOME:
            // Home and End go to the edge of the week, or with Ctrl to the edge of the month.
            if (shift & ssCtrl) month_.MoveSelectionToMonthEdge(false);
            else month_.MoveSelectionToWeekEdge(false);
            break;
        case VK_END:
            if (shift & ssCtrl) month_.MoveSelectionToMonthEdge(true);
            else month_.MoveSelectionToWeekEdge(true);
            break;
        default: moved = false; break;
    }
    if (moved) Invalidate();
}

}  // namespace editors
