// Painting of the calendar control: the header with its arrows and texts,
// the day names, the day grid with the selection and today's frame, and the
// week-number column.
#include <algorithm>
#include <cmath>

#include "platform/forms/graphics_objects.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/formatsettings.h"
#include "ui/data/locale/date_captions.h"
#include "ui/data/locale/format_controller.h"
#include "ui/editors_ext/calendar.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/text_flags.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/custom_painter.h"

namespace editors {

using namespace platform;
using data::NullDate;
using data::TcxDateTime;

// Paints the calendar from back to front: background, header, day names, day cells and, when
// enabled, the week numbers. Rectangles and column sizes are read from the control's fields and
// not worked out here, so the layout has to be up to date before painting. Dates come from month_,
// and most colours come from the active look-and-feel painter. The control's font is selected once
// at the start, and the week-number column, which switches to a smaller one, must put it back.
void TcxCustomCalendar::Paint() {
    foundation::TcxCanvas* canvas = Canvas();
    canvas->FillWithColor(ClientRect(), Color());
    canvas->AssignFont(Font());
    PaintHeader(canvas);
    PaintGrid(canvas);
}

void TcxCustomCalendar::DrawArrow(foundation::TcxCanvas* canvas, int arrow) {
    const TRect& r = arrowRects_[arrow];
    // An empty rectangle marks an arrow that is not shown.
    if (IsRectEmpty(&r)) return;
    const foundation::TcxLookAndFeelPainterClass painter = LookAndFeel()->ActivePainter();
    // Even indexes point left and odd ones right.
    const bool back = arrow == 0 || arrow == 2;
    painter->PaintArrow(canvas, r, back ? foundation::apLeft : foundation::apRight, painter->HeaderTextColor());
}

void TcxCustomCalendar::PaintHeader(foundation::TcxCanvas* canvas) {
    const foundation::TcxLookAndFeelPainterClass painter = LookAndFeel()->ActivePainter();
    canvas->FillWithColor(headerRect_, painter->HeaderColor());
    // The flat look replaces the raised edge with a single line along the bottom.
    if (!flatLook_) canvas->Draw3DEdge(headerRect_, false);
    else canvas->FrameBorders(headerRect_, painter->CalendarSeparatorColor(), false, foundation::bBottom);
    for (int a = 0; a < 4; ++a) DrawArrow(canvas, a);
    const data::TcxCustomCalendarTable* table = month_.Table();
    const unsigned flags = foundation::cxAlignHCenter | foundation::cxAlignVCenter | foundation::cxSingleLine;
    // Some painters' hot text colour is meant for a highlighted background;
    // on the header it would vanish, so the highlight colour stands for it.
    const TColor hotColor = painter->HotTextColor() == clHighlightText ? clHighlight : painter->HotTextColor();
    auto text = [&](const std::string& caption, const TRect& r, bool hot) {
        canvas->SetFontColor(hot ? hotColor : painter->HeaderTextColor());
        canvas->DrawTextInRect(caption, r, flags);
    };
    // With year arrows, month and year are separate texts that light up independently; otherwise
    // one caption fills the month rectangle and reacts as the month part.
    if (arrowsForYear_) {
        text(data::cxMonthName(table, month_.FirstDate()), monthTextRect_, hotHeaderPart_ == chpMonth);
        text(data::cxYearText(table, month_.FirstDate()), yearTextRect_, hotHeaderPart_ == chpYear);
    } else {
        text(data::cxMonthYearCaption(table, month_.FirstDate()), monthTextRect_, hotHeaderPart_ == chpMonth);
    }
}

void TcxCustomCalendar::PaintGrid(foundation::TcxCanvas* canvas) {
    const foundation::TcxLookAndFeelPainterClass painter = LookAndFeel()->ActivePainter();
    const TFormatSettings& settings = FormatSettings();
    const unsigned rightFlags = foundation::cxAlignRight | foundation::cxAlignVCenter | foundation::cxSingleLine;

    // Day names, from the first day of the week.
    canvas->SetFontColor(painter->CalendarDayTextColor());
    for (int c = 0; c < 7; ++c) {
        // Wraps round the week: with Monday (1) first, the last column is (1 + 6) % 7 = 0, Sunday.
        const int weekDay = (month_.FirstWeekDay() + c) % 7;
        // The right margin of 3 matches the one used for the day numbers, and the last pixel row
        // is left free for the separator.
        TRect r{gridRect_.Left + c * colWidth_, headerHeight_, gridRect_.Left + (c + 1) * colWidth_ - 3,
                headerHeight_ + dayNameHeight_ - 1};
        canvas->DrawTextInRect(settings.ShortDayNames[weekDay], r, rightFlags);
    }
    const int separatorY = headerHeight_ + dayNameHeight_ - 1;
    canvas->FillWithColor({gridRect_.Left, separatorY, gridRect_.Right, separatorY + 1},
                          painter->CalendarSeparatorColor());

    const TcxDateTime today = std::floor(platform::Date());
    // With nothing selected, today is highlighted as if it were the selection.
    const TcxDateTime selected = month_.SelectDate() == NullDate ? today : month_.SelectDate();
    const TcxDateTime first = month_.FirstDate(), last = month_.LastDate();
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            const TcxDateTime date = month_.CellDate(row, column);
            // Days the table rejects leave their cell as plain background.
            if (date == NullDate) continue;
            const TRect cell = CellRect(row, column);
            TColor textColor = painter->CalendarDayTextColor();
            // The order sets the priority: selection first, then days of neighbouring months, then
            // today. Today seen from a neighbouring month therefore has the inactive text colour.
            if (date == selected) {
                canvas->FillWithColor(cell, painter->CalendarSelectedDayColor());
                textColor = painter->CalendarSelectedDayTextColor();
            } else if (date < first || date > last) {
                textColor = painter->CalendarInactiveDayTextColor();
            } else if (date == today) {
                textColor = painter->CalendarTodayTextColor();
            }
            // Tested apart from the text colour, so today keeps its frame when selected or
            // inactive; drawn after the fill, which would otherwise cover it.
            if (date == today) canvas->FrameBorders(cell, painter->CalendarTodayFrameColor());
            canvas->SetFontColor(textColor);
            TRect text = cell;
            text.Right -= 3;
            canvas->DrawTextInRect(data::cxDayNumberText(date), text, rightFlags);
        }
    }
    if (!weekNumbers_) return;
    TFont small;
    small.Assign(Font());
    // Two thirds of the control's font size, rounded to nearest and never below 1: 10 gives 21 / 3
    // = 7, and 8 gives 17 / 3 = 5.
    small.SetSize(std::max(1, (Font()->Size() * 2 + 1) / 3));
    canvas->AssignFont(&small);
    canvas->SetFontColor(painter->CalendarDayTextColor());
    const data::TcxFirstWeekRule rule = static_cast<int>(data::GlobalFormatController()->FirstWeekOfYear());
    for (int row = 0; row < 6; ++row) {
        TRect r = WeekNumberRect(row);
        r.Right -= 2;
        canvas->DrawTextInRect(std::to_string(month_.RowWeekNumber(row, rule)), r, rightFlags);
    }
    // The separator sits just right of the week-number rectangles and runs the full height of the
    // grid.
    const int x = WeekNumberRect(0).Right;
    canvas->FillWithColor({x, gridRect_.Top, x + 1, gridRect_.Bottom}, painter->CalendarSeparatorColor());
    // The canvas returns to the control's font before the local small font goes out of scope.
    canvas->AssignFont(Font());
}

}  // namespace editors
