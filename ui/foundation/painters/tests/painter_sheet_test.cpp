// A sheet of every painter's drawings in every state, written as a PNG into
// the build tree for review; it also checks that each drawing stays inside
// its cell.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/color_names.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/flat_painter.h"
#include "ui/foundation/painters/office11_painter.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/painters/tests/painter_test_support.h"
#include "ui/foundation/painters/ultraflat_painter.h"

namespace foundation::testing {
namespace {

using namespace platform;

// Runs a table of drawing functions against one painter, five columns to a row. A drawing is first
// made alone on a small surface, where the margin around its cell is checked for stray pixels, and
// is then copied with that margin into the sheet. The finished sheet is doubled in size and saved.
// The column number reaches the drawing function, which uses it to pick a button state, a variant
// or a different drawing altogether, so the order of the state array matters to many rows.
constexpr int CellWidth = 64, CellHeight = 30, Columns = 5, Margin = 3;
// Both the fill of the surfaces and the value the margins are compared with, so the two must stay
// the same colour.
constexpr COLORREF Paper = RGB(236, 236, 228);

// Indexed by column. Rows that test the column number directly rely on this order: 2 is the hot
// state and 4 the disabled one.
const TcxButtonState States[Columns] = {cxbsDefault, cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled};

using Row = std::function<void(TcxLookAndFeelPainterClass, TcxCanvas*, const TRect&, int column)>;

// Builds the table in sheet order. The functions draw relative to the rectangle they are given, so
// the same entry works at any position.
std::vector<std::pair<std::string, Row>> Rows() {
    using P = TcxLookAndFeelPainterClass;
    return {
        {"button", [](P p, TcxCanvas* c, const TRect& r, int i) { p->PaintButton(c, r, "OK", States[i]); }},
        {"arrow button", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // Four directions are spread over five columns, so the last column wraps round: 4 % 4
             // is 0, the direction of the first.
             p->PaintArrowButton(c, r, States[i], static_cast<TcxArrowPointing>(i % 4), true);
         }},
        {"scroll arrow", [](P p, TcxCanvas* c, const TRect& r, int i) {
             p->PaintScrollArrow(c, r, States[i], static_cast<TcxArrowPointing>(i % 4));
         }},
        {"scroll line", [](P p, TcxCanvas* c, const TRect& r, int i) {
             p->PaintScrollBarPart(c, false, CenterRect(r, 17, 17), sppLineUp, States[i]);
             // Moved 20 pixels right of a 17-pixel button, which leaves 3 pixels between the two
             // and still ends inside the 64-pixel cell.
             p->PaintScrollBarPart(c, true, OffsetRectBy(CenterRect(r, 17, 17), 20, 0), sppLineDown, States[i]);
         }},
        {"scroll thumb", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // The thumb takes the left 30 pixels and the page area starts exactly where it ends,
             // so the join between the two parts can be seen.
             p->PaintScrollBarPart(c, true, TRect{r.Left, r.Top + 6, r.Left + 30, r.Top + 23}, sppThumb, States[i]);
             p->PaintScrollBarPart(c, true, TRect{r.Left + 30, r.Top + 6, r.Right, r.Top + 23}, sppPageDown, States[i]);
         }},
        {"check box", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // Three 13-pixel boxes, one for each check state, start at 2, 22 and 42; the last
             // ends at 55, inside the cell.
             for (int k = 0; k < 3; ++k)
                 p->PaintCheckBox(c, TRect{r.Left + 2 + 20 * k, r.Top + 8, r.Left + 15 + 20 * k, r.Top + 21}, States[i],
                                  static_cast<TcxCheckBoxState>(k));
         }},
        {"radio", [](P p, TcxCanvas* c, const TRect& r, int i) {
             p->PaintRadioButton(c, r.Left + 4, r.Top + 8, States[i], false, false, clcxDefault);
             p->PaintRadioButton(c, r.Left + 24, r.Top + 8, States[i], true, false, clcxDefault);
             // The third radio differs from the second in its last flag and in having an explicit
             // white background instead of the default colour.
             p->PaintRadioButton(c, r.Left + 44, r.Top + 8, States[i], true, true, clWhite);
         }},
        {"expand boxes", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // The clip region is saved around the expand box, so clipping changed by that call
             // does not cut off the two boxes drawn after it.
             c->PushClipRegion();
             // A look may report no extent of its own, zero or less; 11 pixels then stand in, so
             // that the rectangle is not empty.
             const int e = p->ExpandBoxExtent() > 0 ? p->ExpandBoxExtent() : 11;
             p->PaintExpandBox(c, TRect{r.Left + 2, r.Top + 4, r.Left + 2 + e, r.Top + 4 + e}, i % 2 == 0, clcxDefault);
             c->PopClipRegion();
             // Uses the opposite parity to its two neighbours, so a single column shows both
             // values of the flag.
             p->PaintSmallExpandBox(c, TRect{r.Left + 20, r.Top + 4, r.Left + 29, r.Top + 13}, i % 2 != 0, clBtnShadow,
                                    clWindow);
             p->PaintGroupExpandButton(c, TRect{r.Left + 34, r.Top + 4, r.Left + 49, r.Top + 19}, i % 2 == 0, States[i]);
         }},
        {"chevron", [](P p, TcxCanvas* c, const TRect& r, int i) {
             p->PaintExpandChevronButton(c, TRect{r.Left + 2, r.Top + 4, r.Left + 24, r.Top + 24}, States[i], true,
                                         static_cast<TcxArrowPointing>(i % 4));
             p->PaintExpandChevronButton(c, TRect{r.Left + 30, r.Top + 4, r.Left + 52, r.Top + 24}, States[i], false,
                                         apUp);
         }},
        {"header", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // The left border is passed in the first border set only for the disabled column; the
             // other columns pass an empty set there.
             p->PaintHeader(c, r, ShrinkRect(r, 3), i == 4 ? TcxBorders{bLeft} : TcxBorders{0}, cxBordersAll, States[i], taCenter, vaCenter, false,
                            true, "Name", nullptr, clBtnText, p->HeaderColor());
             // Drawn after the header, so that it lies on top of the header's background in a
             // 12-pixel strip near the right side.
             p->PaintSortMark(c, TRect{r.Right - 14, r.Top, r.Right - 2, r.Bottom}, i % 2 == 0);
         }},
        {"header section", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // The text bounds are asked from the painter for the same state as the drawing, since
             // they may depend on it.
             p->PaintHeaderSection(c, r, p->HeaderSectionTextBounds(ShrinkRect(r, 2), States[i]), States[i], cxBordersAll,
                                   0, taLeftJustify, vaCenter, false, false, "Col", nullptr, clBtnText, clBtnFace);
         }},
        {"footer", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // The frame goes first; the cell, 4 pixels further in, is then painted over its
             // interior.
             p->PaintFooterFrame(c, r, cxBordersAll);
             p->PaintFooterCell(c, ShrinkRect(r, 4), i % 2 ? taRightJustify : taLeftJustify, vaCenter, false, "12,5",
                                nullptr, clBtnText, clWindow);
         }},
        {"filter boxes", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // Only the close box takes its size from the painter. The other two have fixed
             // rectangles, 15 by 16 and 13 by 13.
             const TPoint close = p->FilterCloseBoxSize();
             p->PaintFilterCloseBox(c, TRect{r.Left + 2, r.Top + 6, r.Left + 2 + close.X, r.Top + 6 + close.Y},
                                    States[i]);
             p->PaintFilterDropDownBox(c, TRect{r.Left + 22, r.Top + 6, r.Left + 37, r.Top + 22}, States[i], i == 2);
             p->PaintFilterActivateBox(c, TRect{r.Left + 42, r.Top + 7, r.Left + 55, r.Top + 20}, States[i], i % 2);
         }},
        {"indicator", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // Kinds count from 1 here, so the columns show 1 to 5. The extended call adds 7 in
             // the first four columns and 6 in the last, which brings in the remaining two.
             p->PaintIndicatorCell(c, TRect{r.Left, r.Top, r.Left + 14, r.Bottom}, i + 1, clBtnFace);
             p->PaintIndicatorCellEx(c, TRect{r.Left + 16, r.Top, r.Left + 30, r.Bottom}, i == 4 ? 6 : 7, clBtnFace);
             p->PaintIndicatorCustomizeMark(c, TRect{r.Left + 34, r.Top, r.Left + 50, r.Bottom}, clBtnText);
         }},
        {"frames", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // In this row the column chooses the kind of drawing, not a state, so each of the
             // five frames appears once.
             if (i == 0) p->PaintFrame(c, ShrinkRect(r, 2));
             if (i == 1) p->PaintSeparator(c, r, true);
             if (i == 2) p->PaintLabelLine(c, TRect{r.Left, r.Top + 12, r.Right, r.Top + 14}, clcxDefault, clcxDefault, false);
             if (i == 3) p->PaintGroupBoxFrame(c, ShrinkRect(r, 2), cxBordersAll, 0, true);
             if (i == 4) p->PaintNavigatorBackground(c, ShrinkRect(r, 2));
         }},
        {"splitters", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // A thick splitter's second line and the standard splitter frame's
             // inner bands reach past the rectangle (one and two pixels).
             TcxStyleParams params;
             params.Color = clBtnFace;
             // The right side stops one pixel short of the cell, and the bottom does so for the
             // upright splitter below, to leave room for the overreach.
             if (i < 2) p->PaintSplitter(c, TRect{r.Left, r.Top + 10, r.Right - 1, r.Top + 13}, i == 1, false, true);
             if (i == 2) p->PaintSplitter(c, TRect{r.Left + 30, r.Top, r.Left + 33, r.Bottom - 1}, true, false, false);
             // The frames are held 2 pixels inside the cell at their ends, matching the deeper
             // reach of their inner bands.
             if (i == 3) p->PaintSplitterFrame(c, TRect{r.Left + 2, r.Top + 8, r.Right - 2, r.Top + 16}, params, true);
             if (i == 4) p->PaintSplitterFrame(c, TRect{r.Left + 28, r.Top + 2, r.Left + 36, r.Bottom - 2}, params, false);
         }},
        {"track bar", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // The track comes first because the thumb has to cover the middle of it.
             p->PaintTrackBarTrack(c, TRect{r.Left, r.Top + 12, r.Right, r.Top + 16}, 0, 0, 0, 0, clWindow);
             // Columns 0 to 2 show an upright thumb, 11 by 24, in variants 0 to 2. Columns 3 and 4
             // show a lying one, 24 by 11, and subtract 3 to begin again at variant 0.
             if (i < 3) p->PaintTrackBarThumb(c, TRect{r.Left + 20, r.Top + 2, r.Left + 31, r.Top + 26}, States[i], true,
                                              i, clBtnFace);
             else p->PaintTrackBarThumb(c, TRect{r.Left + 20, r.Top + 3, r.Left + 44, r.Top + 14}, States[i], false,
                                        i - 3, clBtnFace);
         }},
        {"size grip, close", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // The grip has one drawing for each of the values 0 to 3, so the last column leaves
             // its place empty.
             if (i < 4) p->PaintSizeGrip(c, TRect{r.Left + 2, r.Top + 6, r.Left + 18, r.Top + 22}, clBtnFace, i);
             // At most one of the three flags is set: none in columns 0 and 1, then one after the
             // other.
             p->PaintCloseBox(c, TRect{r.Left + 30, r.Top + 6, r.Left + 46, r.Top + 22}, i == 2, i == 3, i == 4,
                              clBtnShadow);
         }},
        {"step buttons", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // The two buttons differ in the flag before the state. Each gets its own 7 by 7
             // rectangle, placed within that button's bounds.
             p->PaintStepButton(c, TRect{r.Left, r.Top, r.Left + 30, r.Bottom}, false, States[i], "", TRect{},
                                TRect{r.Left + 10, r.Top + 11, r.Left + 17, r.Top + 18});
             p->PaintStepButton(c, TRect{r.Left + 32, r.Top, r.Right, r.Bottom}, true, States[i], "", TRect{},
                                TRect{r.Left + 44, r.Top + 11, r.Left + 51, r.Top + 18});
         }},
        {"grouped", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // Three touching buttons, 20 pixels wide, form one group of 3. Only the middle one
             // takes the column's state, so its borders can be judged against normal neighbours.
             for (int k = 0; k < 3; ++k)
                 p->PaintGroupedButton(c, TRect{r.Left + 20 * k, r.Top + 4, r.Left + 20 * k + 20, r.Top + 26},
                                       k == 1 ? States[i] : cxbsNormal, 3, k, clBtnShadow);
         }},
        {"clock, progress", [](P p, TcxCanvas* c, const TRect& r, int i) {
             TcxStyleParams params;
             params.Color = clWindow;
             // Here too the column selects the drawing, and the style parameters above serve those
             // that need them.
             if (i == 0) p->PaintClock(c, TRect{r.Left + 16, r.Top, r.Left + 46, r.Bottom}, 0.4375, clWindow);
             if (i == 1) p->PaintProgressStrip(c, ShrinkRect(r, 4), TRect{r.Left + 5, r.Top + 5, r.Left + 30, r.Bottom - 5},
                                               params, false);
             if (i == 2) {
                 c->FillWithColor(ShrinkRect(r, 4), clWindow);
                 // The bar ends at 34 while the text rectangle runs from 20 to 44, so the text
                 // crosses the edge and both of its colourings are visible.
                 c->FillWithColor(TRect{r.Left + 4, r.Top + 4, r.Left + 34, r.Bottom - 4}, clNavy);
                 p->PaintProgressText(c, false, false, "50%", TRect{r.Left + 20, r.Top + 8, r.Left + 44, r.Top + 22},
                                      ShrinkRect(r, 4), TRect{r.Left + 4, r.Top + 4, r.Left + 34, r.Bottom - 4},
                                      clcxDefault);
             }
             if (i == 3) p->PaintPrintPage(c, ShrinkRect(r, 2), ShrinkRect(r, 8), 0, true);
             if (i == 4) p->PaintMonthCaption(c, r, "May", bLeft | bRight, params, 3, cxBordersAll);
         }},
        {"tabs", [](P p, TcxCanvas* c, const TRect& r, int i) {
             // The last two columns repeat the tab with the vertical flag set; the rectangles stay
             // the same.
             const bool vertical = i >= 3;
             p->PaintTabsBase(c, TRect{r.Left, r.Bottom - 4, r.Right, r.Bottom}, bTop, vertical);
             // The tab ends 4 pixels above the cell's bottom, exactly where the base strip begins.
             const TRect tab{r.Left + 8, r.Top + 4, r.Left + 40, r.Bottom - 4};
             // The frame is made from three one-pixel strips, left, top and right. Each call names
             // its own side together with the full set, and the top strip overlaps the other two
             // at the corners.
             p->PaintTabFrame(c, TRect{tab.Left, tab.Top, tab.Left + 1, tab.Bottom}, bLeft, bLeft | bTop | bRight, vertical);
             p->PaintTabFrame(c, TRect{tab.Left, tab.Top, tab.Right, tab.Top + 1}, bTop, bLeft | bTop | bRight, vertical);
             p->PaintTabFrame(c, TRect{tab.Right - 1, tab.Top, tab.Right, tab.Bottom}, bRight, bLeft | bTop | bRight,
                              vertical);
         }},
    };
}

}  // namespace

// Checks and saves the sheet for one painter. It stands outside the unnamed namespaces because the
// support header declares it for other test files. The overhang must be smaller than the margin:
// at 3 the strips to check would be empty and the test would pass whatever was drawn.
void PaintSheet(TcxLookAndFeelPainterClass painter, const std::string& file, int overhang) {
    const std::vector<std::pair<std::string, Row>> rows = Rows();
    // A cell with its margins is 70 by 36 pixels, so the 22 rows give a sheet of 350 by 792.
    const int pitchX = CellWidth + 2 * Margin, pitchY = CellHeight + 2 * Margin;
    CanvasSurface sheet(Columns * pitchX, static_cast<int>(rows.size()) * pitchY);
    sheet.Fill(Paper);
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (int column = 0; column < Columns; ++column) {
            const TRect cell{column * pitchX + Margin, static_cast<int>(row) * pitchY + Margin,
                             column * pitchX + Margin + CellWidth, static_cast<int>(row) * pitchY + Margin + CellHeight};
            // A surface of its own for each drawing keeps an overrun visible to the check; on the
            // shared sheet a later neighbour could cover it.
            CanvasSurface alone(pitchX, pitchY);
            alone.Fill(Paper);
            rows[row].second(painter, alone.canvas(), TRect{Margin, Margin, Margin + CellWidth, Margin + CellHeight},
                             column);
            // Nothing is drawn outside the cell and the overhang the look
            // allows.
            const int m = Margin - overhang;
            // Four strips along the edges must still be plain paper: 3 pixels wide with no
            // overhang, 2 with an overhang of 1. A failure names painter, row and column, and the
            // loop goes on to the remaining cells.
            EXPECT_TRUE(alone.AllOf(TRect{0, 0, pitchX, m}, Paper) &&
                        alone.AllOf(TRect{0, pitchY - m, pitchX, pitchY}, Paper) &&
                        alone.AllOf(TRect{0, 0, m, pitchY}, Paper) &&
                        alone.AllOf(TRect{pitchX - m, 0, pitchX, pitchY}, Paper))
                << painter->ClassName() << ": " << rows[row].first << ", column " << column;
            // The margins are copied too, so anything drawn in the overhang also appears on the
            // sheet.
            BitBlt(sheet.dc(), cell.Left - Margin, cell.Top - Margin, pitchX, pitchY, alone.dc(), 0, 0, SRCCOPY);
        }
    // Twice the size, for the eye.
    CanvasSurface zoomed(sheet.width * 2, sheet.height * 2);
    StretchBlt(zoomed.dc(), 0, 0, zoomed.width, zoomed.height, sheet.dc(), 0, 0, sheet.width, sheet.height, SRCCOPY);
    EXPECT_TRUE(zoomed.Save(file));
}

namespace {

using PainterSheetTest = PainterTest;

// Each painter saves under its own file name, since all the sheets go to the same folder.
TEST_F(PainterSheetTest, TheBasePainter) { PaintSheet(TcxCustomLookAndFeelPainter::Class(), "painter_sheet_base.png"); }
TEST_F(PainterSheetTest, TheStandardPainter) {
    PaintSheet(TcxStandardLookAndFeelPainter::Class(), "painter_sheet_standard.png");
}
TEST_F(PainterSheetTest, TheFlatPainter) { PaintSheet(TcxFlatLookAndFeelPainter::Class(), "painter_sheet_flat.png"); }
TEST_F(PainterSheetTest, TheUltraFlatPainter) {
    PaintSheet(TcxUltraFlatLookAndFeelPainter::Class(), "painter_sheet_ultraflat.png");
}
// A hot header's underline reaches one pixel past the header's left side.
TEST_F(PainterSheetTest, TheOffice11Painter) {
    // With an overhang of 1, the outer 2 pixels of the margin are still checked.
    PaintSheet(TcxOffice11LookAndFeelPainter::Class(), "painter_sheet_office11.png", 1);
}

}  // namespace
}  // namespace foundation::testing
