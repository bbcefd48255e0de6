// The month calendar control: a header with the month and year and two or
// four arrows, the day names, a six-week grid with optional week numbers,
// the "Today", "Now", "Clear" and "OK" buttons, and for date-and-time
// picking a clock and a time edit. Clicking the month text drops the month
// list. The analog clock control lives here too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/datetime.h"
#include "ui/editors_ext/calendar_month.h"
#include "ui/editors_ext/time_edit_properties.h"
#include "ui/foundation/controls/control.h"

namespace controls {
class TcxButton;
}

namespace foundation {
class TcxTimer;
}

namespace editors {

class TcxMonthListBox;
class TcxTimeEdit;

enum TCalendarButton : std::uint8_t { btnClear, btnNow, btnToday, btnOk };
using TCalendarButtons = std::uint8_t;  // bits 1 << TCalendarButton
constexpr TCalendarButtons CalendarButtonBit(TCalendarButton b) { return static_cast<TCalendarButtons>(1u << b); }
enum TcxCalendarKind : std::uint8_t { ckDate, ckDateTime };

// The hot part of the header.
enum TcxCalendarHeaderPart : std::uint8_t { chpNone, chpMonth, chpYear };

using TcxCalendarCloseRequestEvent = platform::TEvent<void(platform::TObject* sender, int reason)>;

class TcxClock : public platform::Derive<TcxClock, foundation::TcxControl> {
public:
    explicit TcxClock(platform::TComponent* owner);
    platform::TDateTime Time() const { return time_; }
    // Keeps only the time of day.
    void SetTime(platform::TDateTime value);
    platform::TColor MinuteDotColor() const { return minuteDotColor_; }
    void SetMinuteDotColor(platform::TColor value);

protected:
    void Paint() override;

private:
    platform::TDateTime time_ = 0;
    platform::TColor minuteDotColor_;
};

class TcxCustomCalendar : public platform::Derive<TcxCustomCalendar, foundation::TcxControl> {
public:
    explicit TcxCustomCalendar(platform::TComponent* owner);
    ~TcxCustomCalendar() override;

    TcxCalendarMonth& Month() { return month_; }
    data::TcxDateTime FirstDate() const { return month_.FirstDate(); }
    // NullDate when nothing is selected.
    data::TcxDateTime SelectDate() const { return month_.SelectDate(); }

    bool ArrowsForYear() const { return arrowsForYear_; }
    void SetArrowsForYear(bool value);
    bool FlatLook() const { return flatLook_; }
    void SetFlatLook(bool value);
    TCalendarButtons Buttons() const { return buttons_; }
    void SetButtons(TCalendarButtons value);
    TcxCalendarKind Kind() const { return kind_; }
    void SetKind(TcxCalendarKind value);
    bool WeekNumbers() const { return weekNumbers_; }
    void SetWeekNumbers(bool value);
    bool YearsInMonthList() const { return yearsInMonthList_; }
    void SetYearsInMonthList(bool value) { yearsInMonthList_ = value; }
    TcxCalendarHeaderPart HotHeaderPart() const { return hotHeaderPart_; }
    void SetTimeFormat(TcxTimeEditTimeFormat value);
    void SetUse24HourFormat(bool value);

    TcxTimeEdit* TimeEdit() const { return timeEdit_; }
    TcxClock* Clock() const { return clock_; }
    TcxMonthListBox* MonthList() const { return monthList_; }
    controls::TcxButton* CalendarButton(TCalendarButton b) const { return buttonControls_[b]; }
    bool ArrowRepeating() const;

    virtual void Recalculate();
    virtual void UpdateHotHeaderPart();
    int GetHeaderOffset() const { return fontSize_ / 2; }
    data::TcxDateTime GetLastDate() const { return month_.LastDate(); }
    int GetButtonsOffset() const { return (fontSize_ * 3 + 2) / 4; }
    data::TcxDateTime GetGridFirstDate() const { return month_.GridFirstDate(); }
    data::TcxDateTime GetGridLastDate() const { return month_.GridLastDate(); }
    virtual platform::TSize GetSize();
    // Stops the arrow and list timers and closes the list.
    virtual void FinishPicking(platform::TObject* sender, int reason);
    data::TcxDateTime DateAtPos(platform::TPoint p) const;
    void SetFirstDate(data::TcxDateTime date);
    void SetSelectDate(data::TcxDateTime date);
    // The displayed month moves by months or years; the selection stays.
    bool StepMonthOrYear(int arrow);
    // A click on a bottom button, by its TCalendarButton.
    void ButtonClick(TCalendarButton button);
    void DropMonthList();

    // Layout, public for the month list and the tests.
    const platform::TRect& HeaderRect() const { return headerRect_; }
    const platform::TRect& MonthTextRect() const { return monthTextRect_; }
    const platform::TRect& YearTextRect() const { return yearTextRect_; }
    // 0 previous month, 1 next month, 2 previous year, 3 next year; empty
    // when not shown.
    const platform::TRect& ArrowRect(int arrow) const { return arrowRects_[arrow]; }
    platform::TRect CellRect(int row, int column) const;
    platform::TRect WeekNumberRect(int row) const;
    int ColumnWidth() const { return colWidth_; }
    int HeaderHeight() const { return headerHeight_; }

    platform::TNotifyEvent OnDateTimeChanged;

protected:
    void Paint() override;
    void CreateWnd() override;
    void FontChanged() override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void DblClick() override;
    bool DoMouseWheel(platform::TShiftState shift, int wheelDelta, platform::TPoint mousePos) override;
    void FireMouseLeave(platform::TControl* control) override;
    // The hand over the month and year texts, which open the list or take
    // the wheel.
    platform::TCursor CursorAtPoint(int x, int y) override;
    void DoDateTimeChanged();
    // Hot parts follow the mouse at this client point.
    void TrackHotHeaderPart(platform::TPoint p);
    TcxCalendarHeaderPart HeaderPartAt(platform::TPoint p) const;
    int ArrowAt(platform::TPoint p) const;
    bool MouseButtonHeld() const { return leftHeld_; }

private:
    void CreateChildren();
    void LayoutHeader(int width);
    void PlaceChildren(int gridWidth);
    void ArrowTimerFired(platform::TObject*);
    void ButtonClicked(platform::TObject* sender);
    void TimeChanged(platform::TObject* sender);
    void SelectWithoutShowing(data::TcxDateTime date);
    void PaintHeader(foundation::TcxCanvas* canvas);
    void PaintGrid(foundation::TcxCanvas* canvas);
    void DrawArrow(foundation::TcxCanvas* canvas, int arrow);

    TcxCalendarMonth month_;
    bool arrowsForYear_ = true;
    bool flatLook_ = true;
    TCalendarButtons buttons_ = CalendarButtonBit(btnClear) | CalendarButtonBit(btnToday);
    TcxCalendarKind kind_ = ckDate;
    bool weekNumbers_ = false;
    bool yearsInMonthList_ = true;
    TcxCalendarHeaderPart hotHeaderPart_ = chpNone;
    bool leftHeld_ = false;
    int heldArrow_ = -1;

    int fontSize_ = 8;
    int colWidth_ = 0;
    int rowHeight_ = 0;
    int sideWidth_ = 0;
    int weekNumberWidth_ = 0;
    int headerHeight_ = 0;
    int dayNameHeight_ = 0;
    int buttonHeight_ = 0;
    int buttonWidth_ = 0;
    int bottomBand_ = 0;
    int timeAreaWidth_ = 0;
    platform::TSize size_{20, 20};
    platform::TRect headerRect_{};
    platform::TRect gridRect_{};
    platform::TRect monthTextRect_{};
    platform::TRect yearTextRect_{};
    platform::TRect arrowRects_[4]{};

    controls::TcxButton* buttonControls_[4]{};
    TcxTimeEdit* timeEdit_ = nullptr;
    TcxClock* clock_ = nullptr;
    TcxMonthListBox* monthList_ = nullptr;
    std::unique_ptr<foundation::TcxTimer> arrowTimer_;
};

class TcxCalendar : public platform::Derive<TcxCalendar, TcxCustomCalendar> {
public:
    using Derive::Derive;
};

}  // namespace editors
