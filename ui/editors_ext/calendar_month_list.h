// The calendar's month list: a popup under the month text with seven rows
// of months with years (scrolling while the mouse is held above or below
// it) or the twelve months of the displayed year; picking a row shows its
// month in the calendar.
#pragma once

#include <memory>

#include "ui/data/locale/calendar_table.h"
#include "ui/foundation/containers/custom_popup_window.h"

namespace foundation {
class TcxTimer;
}

namespace editors {

class TcxCustomCalendar;

class TcxMonthListBox : public platform::Derive<TcxMonthListBox, foundation::TcxCustomPopupWindow> {
public:
    explicit TcxMonthListBox(TcxCustomCalendar* calendar);
    ~TcxMonthListBox() override;

    TcxCustomCalendar* Calendar() const { return calendar_; }
    // Months with years: seven rows that scroll; otherwise the year's months.
    bool ShowsYears() const { return showsYears_; }
    int RowCount() const { return rowCount_; }
    // The first day of the month of a row.
    data::TcxDateTime RowDate(int row) const;
    int TopRow() const { return topRow_; }
    int HotRow() const { return hotRow_; }
    int RowHeight() const { return rowHeight_; }
    bool Scrolling() const;
    unsigned ScrollInterval() const;

    // Opens under the calendar's month text for its displayed month.
    void Open();
    void Close();
    // The mouse at a point of the list's client (also outside it while it
    // holds the mouse): the hot row, or scrolling towards the point.
    void TrackMouse(platform::TPoint p);
    // The hot row's month goes to the calendar and the list closes.
    void PickHotRow();
    // The scroll interval for a distance in rows beyond the list's edge.
    static unsigned ScrollIntervalFor(int rows);

protected:
    void CalculateSize() override;
    platform::TPoint CalculatePosition() override;
    void Paint() override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;

private:
    void ScrollFired(platform::TObject*);
    bool ScrollBy(int months);

    TcxCustomCalendar* calendar_;
    data::TcxDateTime firstDate_ = 0;
    bool showsYears_ = true;
    int rowCount_ = 0;
    int topRow_ = 0;
    int hotRow_ = -1;
    int rowHeight_ = 0;
    int scrollDirection_ = 0;
    std::unique_ptr<foundation::TcxTimer> scrollTimer_;
};

}  // namespace editors
