// The base painter's operations whose drawing belongs to bar windows,
// submenus, edit-like, static and progress items, hints and drop-down
// windows. Until those looks are drawn they measure nothing and draw
// nothing: every out value is set to an empty answer.
#include "ui/bars/painters/bar_painter.h"

#include "platform/forms/canvas.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/hints/hint_view_info.h"
#include "ui/bars/painters/item_draw_params.h"

namespace bars {

using platform::HBRUSH;
using platform::HDC;
using platform::TColor;
using platform::TRect;

// The proposed point is passed on unchanged as the answer. The hint owner, the rectangle and the
// integer have no influence, so nothing here moves the hint clear of an item or back onto the
// screen.
void TdxBarPainter::HintPosition(IdxBarHintOwner*, const TRect&, const platform::TPoint& point, int,
                                 platform::TPoint& result) {
    result = point;
}

// The view info is allocated with new and no pointer to it is kept in this function, so
// responsibility for it passes out with the return value. The component argument is not handed on
// to the new object.
TdxBarCustomHintViewInfo* TdxBarPainter::CreateHintViewInfo(TdxBarManager* manager, const std::string& hint,
                                                            const std::string& shortCut, platform::TComponent*) {
    return new TdxBarHintViewInfo(manager, hint, shortCut);
}

// Empty bodies let a caller run its whole paint sequence without asking which steps are supported.
// The DC comes back with the same objects, clipping and pixels it had before.
void TdxBarPainter::PaintSizeGrip(IdxBarPaintWindow*, HDC, const TRect&, int) {}
void TdxBarPainter::PaintMarkChevrons(IdxBarPaintWindow*, HDC, const TRect&, int) {}
void TdxBarPainter::PaintMarkGlyphs(IdxBarPaintWindow*, HDC, const TRect&) {}
// The int reference works as input and output at once: the value the caller put there remains the
// text's left edge, so it must be set before the call.
void TdxBarPainter::FloatingCaptionTextLeft(IdxBarPaintWindow*, int&, const TRect&) {}
// Whatever the caller had in result is overwritten, so an old button rectangle cannot survive the
// call and be painted or hit by mistake.
void TdxBarPainter::CalcCustomButtonRect(TdxBarEditLikeControlDrawParams*, const TRect&, TRect& result) {
    result = TRect{};
}
void TdxBarPainter::PaintEllipsisDot(TdxBarEditLikeControlDrawParams*, const TRect&) {}
void TdxBarPainter::PaintEllipsisDots(TdxBarEditLikeControlDrawParams*, const TRect&) {}
void TdxBarPainter::PaintScrollArrow(IdxBarPaintWindow*, platform::TCanvas*, const TRect&, TColor, int) {}
void TdxBarPainter::PaintSubMenuScrollButton(IdxBarPaintWindow*, platform::TCanvas*, bool) {}
void TdxBarPainter::PaintScrollButtonNeighbour(IdxBarPaintWindow*, platform::TCanvas*, bool) {}
void TdxBarPainter::PaintScrollButtonSeparator(IdxBarPaintWindow*, platform::TCanvas*, bool) {}
void TdxBarPainter::PaintExpandChevrons(IdxBarPaintWindow*, HDC, const TRect&, bool) {}
void TdxBarPainter::PaintExpandButton(IdxBarPaintWindow*, const TRect&, bool) {}
void TdxBarPainter::PaintExpandButtonFrame(IdxBarPaintWindow*, HDC, const TRect&) {}
// The rectangle is both input and answer. Leaving it alone makes the whole item rectangle the text
// area, with no border or margin taken off.
void TdxBarPainter::EditTextAreaRect(IdxBarPaintItem*, TRect&) {}
void TdxBarPainter::PaintSpinArrow(TdxBarEditLikeControlDrawParams*, const platform::TPoint&, int) {}
void TdxBarPainter::PaintCalendarButtonText(HDC, const TRect&, int, const std::string&, bool) {}
// The part calculations neither resize nor write the vector. An empty vector stays empty, so a
// caller must not index it on the strength of this call alone.
void TdxBarPainter::CalcComboPartRects(TdxBarEditLikeControlDrawParams*, std::vector<TRect>&, int) {}
void TdxBarPainter::CalcComboPartRectsInRect(TdxBarEditLikeControlDrawParams*, std::vector<TRect>&, const TRect&) {}
void TdxBarPainter::CalcEditPartRects(TdxBarEditLikeControlDrawParams*, std::vector<TRect>&, int, const TRect&) {}
void TdxBarPainter::CalcItemPartRects(TdxBarEditLikeControlDrawParams*, std::vector<TRect>&, const TRect&) {}
// Here the TRect carries four side widths rather than a position. All zero means that no space is
// taken for a border on any side, whatever the docking style.
void TdxBarPainter::BarBorderSizes(TdxBar*, TdxBarDockingStyle, bool, TRect& sizes) { sizes = TRect{}; }
void TdxBarPainter::DrawDockBackgroundUnderBar(IdxBarPaintWindow*, HDC, const TRect&, const TRect&, HBRUSH, TColor) {}
void TdxBarPainter::PaintBarBackground(IdxBarPaintWindow*, HDC, const TRect&, const TRect&, HBRUSH, TColor) {}
void TdxBarPainter::PaintBarSeparator(IdxBarPaintWindow*, HDC, const TRect&, HBRUSH, bool) {}
void TdxBarPainter::PaintCaptionButtonFace(IdxBarPaintWindow*, HDC, const TRect&, int) {}
void TdxBarPainter::PaintFloatingCaption(IdxBarPaintWindow*, HDC, const TRect&, const TRect&, HBRUSH) {}
void TdxBarPainter::PaintMark(IdxBarPaintWindow*, platform::TCanvas*, const TRect&, HBRUSH) {}
void TdxBarPainter::PaintStatusBarSizeGrip(IdxBarPaintWindow*, HDC, const TRect&, HBRUSH) {}
void TdxBarPainter::PaintStatusBarTopBorder(IdxBarPaintWindow*, HDC, const TRect&, HBRUSH) {}
// The mark is handled consistently by three operations: its rectangle is empty, PaintMark draws
// nothing and InvalidateMark requests no repaint.
void TdxBarPainter::MarkRect(IdxBarPaintWindow*, TRect& rect) { rect = TRect{}; }
void TdxBarPainter::InvalidateMark(IdxBarPaintWindow*) {}
void TdxBarPainter::PaintStatusBarBackground(IdxBarPaintWindow*, HDC, const TRect&, const TRect&, const TRect&, HBRUSH,
                                             TColor) {}
// A size of 0 by 0 reserves no room for the grip, which agrees with the empty
// PaintStatusBarSizeGrip.
void TdxBarPainter::SizeGripSize(IdxBarPaintWindow*, platform::TSize& size) { size = platform::TSize{0, 0}; }
void TdxBarPainter::PaintComboButton(TdxBarEditLikeControlDrawParams*, const TRect&) {}
void TdxBarPainter::PaintDropDownListBorder(HDC, TColor, const TRect&) {}
// Only the arrow width is written. The unnamed last int keeps the value the caller gave it.
void TdxBarPainter::CalcSubMenuMetrics(platform::TCanvas*, int, int& menuArrowWidth, int&) { menuArrowWidth = 0; }
// The answer is a zeroed rectangle, not an empty one placed at the row, so its coordinates must
// not be used as a position.
void TdxBarPainter::MenuSeparatorRect(IdxBarPaintWindow*, IdxBarPaintItem*, const TRect&, TRect& rect) {
    rect = TRect{};
}
// This operation does draw, so a submenu has a filled surface even though its borders and
// separators stay blank. The one rectangle serves for both rectangle arguments, and the canvas is
// dereferenced unchecked, so it must not be null.
void TdxBarPainter::FillSubMenuBackground(IdxBarPaintWindow*, platform::TCanvas* canvas, const TRect& rect,
                                          HBRUSH brush, TColor color) {
    FillRectOrBitmap(canvas->Handle(), rect, rect, brush, color, nullptr);
}
void TdxBarPainter::PaintSubMenuBorder(IdxBarPaintWindow*, HDC, const TRect&) {}
void TdxBarPainter::PaintSubMenuClientBorder(IdxBarPaintWindow*, HDC, const TRect&, HBRUSH) {}
void TdxBarPainter::PaintDetachCaption(IdxBarPaintWindow*, HDC, const TRect&) {}
void TdxBarPainter::PaintMenuSeparator(IdxBarPaintWindow*, IdxBarPaintItem*, platform::TCanvas*, const TRect&) {}
// The pane itself is not consulted: the result depends only on the rectangle, brush and colour
// that the caller supplies.
void TdxBarPainter::PaintExtraPaneBackground(TdxBarExtraPaneControl*, platform::TCanvas* canvas, const TRect& rect,
                                             HBRUSH brush, TColor color) {
    FillRectOrBitmap(canvas->Handle(), rect, rect, brush, color, nullptr);
}
void TdxBarPainter::PaintWindowItemText(IdxBarPaintItem*, TdxBarItem*, platform::TCanvas*, const TRect&,
                                        platform::HWND) {}
void TdxBarPainter::PaintComboItem(TdxBarItem*, platform::TCanvas*, int, const TRect&, bool) {}
void TdxBarPainter::PaintEdit(TdxBarEditLikeControlDrawParams*, const TRect&) {}
void TdxBarPainter::PaintEditParts(TdxBarEditLikeControlDrawParams*, int) {}
// The rectangle is passed by reference so that a frame can shrink it to its interior. With no
// frame drawn it keeps its full size, and content may use all of it.
void TdxBarPainter::PaintEditFrame(TdxBarEditLikeControlDrawParams*, TRect&) {}
void TdxBarPainter::PaintEditCaption(TdxBarEditLikeControlDrawParams*, const TRect&) {}
void TdxBarPainter::PaintEditGlyph(TdxBarEditLikeControlDrawParams*, const TRect&) {}
void TdxBarPainter::PaintEditContent(IdxBarPaintItem*, platform::TCanvas*, const TRect&) {}
void TdxBarPainter::EditPartIndents(TdxBarEditLikeControlDrawParams*, int, TRect& indents) { indents = TRect{}; }
// False tells the caller that the layout was not changed.
bool TdxBarPainter::CustomButtonOffset(TdxBarEditLikeControlDrawParams*, std::vector<TRect>&) { return false; }
void TdxBarPainter::PaintCustomButtonFrame(TdxBarEditLikeControlDrawParams*, const TRect&) {}
// Only the corner is reset. The window rectangle stays as passed in, even when a system panel is
// requested, so no strip is set aside for one.
void TdxBarPainter::CalcDropDownWindowRect(platform::TWinControl*, TRect&, int& corner, TdxBarItem*, bool) {
    corner = 0;
}
void TdxBarPainter::PaintDropDownSysPanel(HDC, TRect&, int) {}
void TdxBarPainter::PaintCalendarButton(TdxBarItem*, HDC, const TRect&, const std::string&, bool) {}
// The arrow starts at the button's top left corner in either direction: a button with its left at
// 10 and its top at 5 gives the point 10, 5.
void TdxBarPainter::SpinArrowPosition(TdxBarEditLikeControlDrawParams*, const TRect& rect, int,
                                      platform::TPoint& point) {
    point = platform::TPoint{rect.Left, rect.Top};
}
void TdxBarPainter::SpinTextRight(TdxBarEditLikeControlDrawParams*, std::vector<TRect>&) {}
// Arrow size, button rectangle and button width all come out as zero, so a layout built from them
// gives the whole item to the text.
void TdxBarPainter::SpinArrowSize(int, platform::TSize& size) { size = platform::TSize{0, 0}; }
void TdxBarPainter::SpinButtonRect(TdxBarEditLikeControlDrawParams*, const TRect&, int, TRect& result) {
    result = TRect{};
}
int TdxBarPainter::SpinButtonWidth(int, const TRect&) { return 0; }
void TdxBarPainter::PaintSpinButton(TdxBarEditLikeControlDrawParams*, const TRect&, int) {}
void TdxBarPainter::PaintProgressBar(TdxBarStaticLikeControlDrawParams*, const TRect&, TColor) {}
void TdxBarPainter::PaintProgressBlocks(TdxBarStaticLikeControlDrawParams*, const TRect&, HBRUSH) {}
void TdxBarPainter::PaintHeaderArrow(TdxBarItemControlDrawParams*, int, const TRect&) {}
void TdxBarPainter::PaintHeaderBackground(TdxBarItemControlDrawParams*, const TRect&) {}
void TdxBarPainter::PaintHeader(TdxBarItemControlDrawParams*, const TRect&) {}
void TdxBarPainter::PaintControlFrame(TdxBarStaticLikeControlDrawParams*, TRect&) {}
void TdxBarPainter::PaintStaticItem(TdxBarStaticLikeControlDrawParams*, const TRect&) {}
void TdxBarPainter::PaintStaticFrame(TdxBarStaticLikeControlDrawParams*, TRect&, int, int) {}
void TdxBarPainter::PaintSeparatorItem(TdxBarSeparatorControlDrawParams*, const TRect&) {}

}  // namespace bars
