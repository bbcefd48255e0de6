// The gallery of the skinned look-and-feel painter: the common controls,
// editor buttons, group boxes, progress and track bars, headers, footer
// cells, indicator, scroll bars, splitters and the clock, drawn through the
// "UserSkin" painter beside the flat painter, written as one PNG for a
// person to look at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/canvas.h"
#include "platform/gdi/codecs.h"
#include "ui/foundation/graphics/style_params.h"
#include "ui/foundation/painters/flat_painter.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "skin_painter_support.h"

namespace skins::testing {
namespace {

using namespace foundation;
using platform::TRect;

using Drawing = std::function<void(const TcxCustomLookAndFeelPainter&, TcxCanvas*, int x, int y)>;

// Draws one contact sheet that puts two look-and-feel painters side by side. Each drawing function
// takes a painter, a canvas and a top-left corner and lays its samples out at fixed offsets from
// that corner, so the same code fills either column. The test at the end lists these functions as
// rows with a label and a reserved height, sizes the bitmap from the heights and runs every row
// once per painter. Nothing clips a row, so a drawing that grows past its height or the column
// width runs into its neighbour. The outcome is judged by eye: the one check is that the PNG gets
// written.
struct Row {
    const char* label;
    int height;
    Drawing draw;
};

// The loop index serves as both caption index and button state, so the captions must stay in the
// order of TcxButtonState. Buttons are 70 wide at a step of 74, so the fifth ends at x + 366,
// inside the 420-pixel column.
void Buttons(const TcxCustomLookAndFeelPainter& p, TcxCanvas* c, int x, int y) {
    const char* captions[] = {"По умолч.", "Обычная", "Наведена", "Нажата", "Недоступна"};
    for (int s = 0; s < 5; ++s)
        p.PaintButton(c, TRect{x + s * 74, y, x + s * 74 + 70, y + 24}, captions[s], static_cast<TcxButtonState>(s));
}

// Runs through button kinds 0 to 7, one small edit box each. The box is filled and framed first
// because the button is painted over its right end.
void EditorsWithButtons(const TcxCustomLookAndFeelPainter& p, TcxCanvas* c, int x, int y) {
    for (int kind = 0; kind < 8; ++kind) {
        const TRect edit{x + kind * 46, y, x + kind * 46 + 42, y + 21};
        FillRectColor(c, edit, p.EditorBackgroundOrContentColor());
        FrameRect(c, edit, platform::clBtnShadow);
        // Kind 1 is shown hot and kind 4 pressed, so the states appear without a separate row for
        // them.
        const TcxButtonState state = kind == 1 ? cxbsHot : kind == 4 ? cxbsPressed : cxbsNormal;
        // The button stays one pixel inside the edit on the top, right and bottom so that the
        // frame drawn above remains visible. In a 42-wide edit it covers offsets 24 to 41.
        p.PaintEditButton(c, TRect{edit.Right - 18, edit.Top + 1, edit.Right - 1, edit.Bottom - 1}, kind, state, 1);
    }
}

// Check boxes fill the left part, four button states for each of three check states, then radio
// buttons follow, unchecked before checked. Button states start at 1, leaving out state 0.
void ChecksAndRadios(const TcxCustomLookAndFeelPainter& p, TcxCanvas* c, int x, int y) {
    const platform::TSize check = p.CheckSize();
    for (int s = 0; s < 3; ++s)
        for (int st = 1; st < 5; ++st) {
            // One running index places all twelve boxes on a 20-pixel step: check state 2 with
            // button state 4 gives (2 * 4 + 4 - 1) * 20 = 220, which leaves room before the radio
            // buttons at 250.
            const int left = x + (s * 4 + st - 1) * 20;
            p.PaintCheckBox(c, TRect{left, y, left + check.cx, y + check.cy}, static_cast<TcxButtonState>(st),
                            static_cast<TcxCheckBoxState>(s));
        }
    for (int checked = 0; checked < 2; ++checked)
        for (int st = 1; st < 5; ++st)
            p.PaintRadioButton(c, x + 250 + (checked * 4 + st - 1) * 20, y, static_cast<TcxButtonState>(st),
                               checked != 0, false, clcxDefault);
}

// Draws one group box for each caption position: 0 top, 1 bottom, 2 left, 3 right. The frame goes
// first, since the caption strip lies on top of its edge.
void GroupBoxes(const TcxCustomLookAndFeelPainter& p, TcxCanvas* c, int x, int y) {
    for (int position = 0; position < 4; ++position) {
        const TRect r{x + position * 95, y, x + position * 95 + 88, y + 60};
        p.PaintGroupBoxFrame(c, r, cxBordersAll, position, true);
        // The caption is a strip 16 pixels thick along the edge that the position names; it must
        // agree with the position passed to both the frame and the caption painter.
        const TRect caption = position == 0   ? TRect{r.Left, r.Top, r.Right, r.Top + 16}
                              : position == 1 ? TRect{r.Left, r.Bottom - 16, r.Right, r.Bottom}
                              : position == 2 ? TRect{r.Left, r.Top, r.Left + 16, r.Bottom}
                                              : TRect{r.Right - 16, r.Top, r.Right, r.Bottom};
        p.PaintGroupBoxCaption(c, caption, position);
        // Only the top and bottom strips get text; the side strips are 16 pixels wide, too narrow
        // for this horizontal caption.
        if (position < 2)
            PaintText(c, "Маршрут", caption, TextFlagsFor(platform::taCenter, vaCenter, false, false), true, nullptr,
                      p.GroupBoxCaptionTextColor(true, position));
    }
    // The fourth box ends at x + 373, so the two expand buttons stand clear of it, the second 20
    // pixels below the first.
    const TRect expand{x + 380, y + 2, x + 395, y + 17};
    p.PaintGroupBoxExpandButton(c, expand, cxbsNormal, true, apDown);
    p.PaintGroupBoxExpandButton(c, TRect{expand.Left, expand.Top + 20, expand.Right, expand.Bottom + 20}, cxbsHot,
                                false, apLeft);
}

void ProgressAndTrackBars(const TcxCustomLookAndFeelPainter& p, TcxCanvas* c, int x, int y) {
    TcxStyleParams params;
    params.Color = p.ContentColor();
    const TRect bar{x, y, x + 180, y + 18};
    const TRect inner = ShrinkSides(bar, cxBordersAll, 2);
    // The filled part is 110 pixels long inside a bar 180 wide, so both the filled and the empty
    // stretch can be seen.
    p.PaintProgressStrip(c, bar, TRect{inner.Left, inner.Top, inner.Left + 110, inner.Bottom}, params, false);
    const TRect track{x + 200, y + 6, x + 380, y + 10};
    p.PaintTrackBarTrack(c, track, 1, 1, 1, 0, p.ContentColor(), TRect{x + 220, y + 6, x + 265, y + 10});
    const platform::TSize thumb = p.TrackBarThumbExtent(true);
    // The painter's own thumb size is used, but never less than 11 by 20, so a painter that
    // reports a smaller extent still gets a visible thumb. It starts at x + 260, over the end of
    // the marked range at x + 265.
    p.PaintTrackBarThumb(c, TRect{x + 260, y, x + 260 + std::max(thumb.cx, 11), y + std::max(thumb.cy, 20)},
                         cxbsHot, true, 1, p.ContentColor());
}

// Draws a header row that begins with an indicator cell of kind 0, then the indicator kinds 1 to 3
// stacked below that cell.
void Headers(const TcxCustomLookAndFeelPainter& p, TcxCanvas* c, int x, int y) {
    const char* captions[] = {"№", "Остановка", "Расстояние", "Тариф"};
    int left = x + 18;
    p.PaintIndicatorCell(c, TRect{x, y, x + 18, y + 22}, 0, p.HeaderColor());
    for (int i = 0; i < 4; ++i) {
        const int width = i == 0 ? 30 : 90;
        const TRect r{left, y, left + width, y + 22};
        const TcxBorders sides = p.HeaderSidesFor(bLeft);
        p.PaintHeader(c, r, ShrinkRect(r, 3), bLeft, sides, i == 2 ? cxbsHot : cxbsNormal, platform::taLeftJustify,
                      vaCenter, false, true, captions[i], nullptr, p.HeaderTextColor(), p.HeaderColor());
        // Widths differ, so the left edge is carried along: the headers start at 18, 48, 138 and
        // 228 from x, and the last ends at 318.
        left += width;
    }
    // Kind 1 starts at y + 24, two pixels under the header row, and kind 3 ends at y + 84, which
    // is why this row reserves a height of 90.
    for (int kind = 1; kind < 4; ++kind)
        p.PaintIndicatorCell(c, TRect{x, y + 4 + kind * 20, x + 18, y + 24 + kind * 20}, kind, p.HeaderColor());
}

void Footer(const TcxCustomLookAndFeelPainter& p, TcxCanvas* c, int x, int y) {
    TcxStyleParams params;
    params.Color = p.HeaderColor();
    const TRect panel{x, y, x + 330, y + 32};
    p.PaintFooterBackground(c, panel, params);
    p.PaintFooterFrame(c, panel, cxBordersAll);
    const char* sums[] = {"12", "148,5 км", "1 250,00р."};
    // Cells are 98 wide with gaps of 8, so the footer panel shows between them; the last ends at x
    // + 318 in a panel of 330.
    for (int i = 0; i < 3; ++i)
        p.PaintFooterCell(c, TRect{x + 8 + i * 106, y + 4, x + 106 + i * 106, y + 28}, platform::taRightJustify,
                          vaCenter, false, sums[i], nullptr, p.HeaderTextColor(), p.ContentColor());
}

void ScrollBarsAndSplitters(const TcxCustomLookAndFeelPainter& p, TcxCanvas* c, int x, int y) {
    const int h = 17;
    // The background spans the whole bar and must come first, as the parts are painted over it. No
    // part covers offsets 17 to 40, so the bare background shows there.
    p.PaintScrollBarBackground(c, TRect{x, y, x + 200, y + h}, true);
    p.PaintScrollBarPart(c, true, TRect{x, y, x + h, y + h}, sppLineUp, cxbsNormal);
    p.PaintScrollBarPart(c, true, TRect{x + 40, y, x + 100, y + h}, sppThumb, cxbsHot);
    p.PaintScrollBarPart(c, true, TRect{x + 100, y, x + 183, y + h}, sppPageDown, cxbsPressed);
    p.PaintScrollBarPart(c, true, TRect{x + 183, y, x + 200, y + h}, sppLineDown, cxbsNormal);
    p.PaintSizeGrip(c, TRect{x + 200, y, x + 217, y + h}, p.ContentColor());
    p.PaintSplitter(c, TRect{x + 230, y + 6, x + 330, y + 12}, false, false, true);
    p.PaintSplitter(c, TRect{x + 340, y, x + 346, y + 40}, false, true, false);
    p.PaintLabelLine(c, TRect{x + 230, y + 28, x + 330, y + 30}, clcxDefault, clcxDefault, false);
    p.PaintExpandBox(c, TRect{x + 360, y, x + 371, y + 11}, false, clcxDefault);
    p.PaintExpandBox(c, TRect{x + 376, y, x + 387, y + 11}, true, clcxDefault);
}

void ClockAndNavigator(const TcxCustomLookAndFeelPainter& p, TcxCanvas* c, int x, int y) {
    platform::TDateTime time = 0;
    platform::TryEncodeTime(10, 8, 36, 0, time);
    p.PaintClock(c, TRect{x, y, x + 64, y + 64}, time, p.ContentColor());
    const platform::TSize glyph = p.NavigatorGlyphExtent();
    for (int i = 0; i < 16; ++i) {
        const TRect r{x + 80 + i * 20, y, x + 98 + i * 20, y + 18};
        p.PaintGroupedButton(c, r, i == 3 ? cxbsHot : cxbsNormal, 16, i, clcxDefault);
        // Centres the glyph in its 18 by 18 button using the size the painter reports: a glyph 10
        // wide would start (18 - 10) / 2 = 4 pixels in.
        const TRect g{r.Left + (18 - glyph.cx) / 2, r.Top + (18 - glyph.cy) / 2, r.Left + (18 - glyph.cx) / 2 + glyph.cx,
                      r.Top + (18 - glyph.cy) / 2 + glyph.cy};
        // Drawn after the button so that the button face does not cover it. Glyph 5 alone is
        // passed false where the others get true, to show the other variant.
        p.PaintNavigatorGlyph(c, nullptr, i, g, i != 5, false);
    }
}

class SkinGalleryTest : public SkinPainterTest {};

TEST_F(SkinGalleryTest, EveryPartThroughUserSkinBesideTheFlatLook) {
    const std::vector<Row> rows = {
        {"Кнопки", 30, Buttons},           {"Редакторы с кнопками", 28, EditorsWithButtons},
        {"Флажки и переключатели", 24, ChecksAndRadios}, {"Группы", 70, GroupBoxes},
        {"Прогресс и ползунок", 28, ProgressAndTrackBars}, {"Заголовки и индикатор", 90, Headers},
        {"Итоги", 40, Footer}, {"Полосы прокрутки, разделители", 46, ScrollBarsAndSplitters},
        {"Часы и навигатор", 70, ClockAndNavigator},
    };
    constexpr int Label = 200, Column = 420;
    // Starts with an 8-pixel margin and adds 8 after each row. The nine heights sum to 426, so
    // this gives 506, and the sheet adds 24 for the column titles. A new row only has to be added
    // to the list.
    int height = 8;
    for (const Row& row : rows) height += row.height + 8;
    Picture sheet(Label + 2 * Column + 16, height + 24);
    const TcxCustomLookAndFeelPainter* painters[] = {&Skinned(), TcxFlatLookAndFeelPainter::Class()};
    PaintText(sheet.canvas(), "UserSkin", TRect{Label, 2, Label + Column, 20}, 0, true, nullptr, 0);
    PaintText(sheet.canvas(), "Flat", TRect{Label + Column + 8, 2, Label + 2 * Column, 20}, 0, true, nullptr, 0);
    int y = 24;
    for (const Row& row : rows) {
        PaintText(sheet.canvas(), row.label, TRect{6, y, Label - 4, y + row.height}, 0, true, nullptr, 0);
        for (int i = 0; i < 2; ++i) {
            const int x = Label + i * (Column + 8);
            // Each cell is first filled with its own painter's content colour, so parts that leave
            // pixels untouched appear on the background they belong to. Reaching 4 pixels above
            // and below, the fills of successive rows meet without a gap, as rows are 8 apart.
            sheet.canvas()->FillWithColor(TRect{x - 4, y - 4, x + Column - 4, y + row.height + 4},
                                          painters[i]->ContentColor());
            row.draw(*painters[i], sheet.canvas(), x, y);
        }
        y += row.height + 8;
    }
    EXPECT_TRUE(platform::SaveBitmapPNG(sheet.bitmap.Handle(), OutputPath("skinned_painter_gallery.png")));
}

}  // namespace
}  // namespace skins::testing
