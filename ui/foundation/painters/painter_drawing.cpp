// The painters' canvas steps.
#include "ui/foundation/painters/painter_drawing.h"

#include "platform/forms/bitmap.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/image_list.h"

namespace foundation {

using namespace platform;

// Turns the painters' drawing requests into calls on a TcxCanvas, covering fills, frames, lines,
// text, images and clipping. The functions keep no state, but several change the canvas brush, pen
// or font and leave it changed, so later drawing must set what it needs. In the fill, frame,
// pixel, line, polygon and text helpers clNone means draw nothing, which lets callers pass a
// colour without testing it first. SaveClip and RestoreClip push and pop a region and so must be
// called in pairs, with ExcludeFromClip between them.
unsigned TextFlagsFor(TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis) {
    // Left and top are the fallbacks for other alignment values. Centred both ways on one line
    // without an ellipsis gives cxAlignHCenter, cxAlignVCenter and cxSingleLine.
    unsigned flags = alignHorz == taRightJustify ? cxAlignRight : alignHorz == taCenter ? cxAlignHCenter : cxAlignLeft;
    flags |= alignVert == vaBottom ? cxAlignBottom : alignVert == vaCenter ? cxAlignVCenter : cxAlignTop;
    flags |= multiLine ? cxWordBreak : cxSingleLine;
    if (endEllipsis) flags |= cxShowEndEllipsis;
    return flags;
}

void FillRectColor(TcxCanvas* canvas, const TRect& rect, TColor color) {
    if (color == clNone) return;
    canvas->SetBrushColor(color);
    canvas->FillRectOrTile(rect);
}

void FrameRect(TcxCanvas* canvas, const TRect& rect, TColor color, TcxBorders sides) {
    if (color == clNone) return;
    canvas->FrameBorders(rect, color, false, sides, 1);
}

void RingRect(TcxCanvas* canvas, const TRect& rect, TColor topLeft, TColor bottomRight, TcxBorders sides) {
    // Unlike FrameRect, this passes both colours on without testing for clNone.
    canvas->DrawFrameRings(rect, topLeft, bottomRight, sides, 1);
}

TRect ShrinkRect(const TRect& rect, int by) {
    // Nothing stops the sides from crossing: a width of 4 shrunk by 3 gives -2. A negative value
    // enlarges the rect.
    return TRect{rect.Left + by, rect.Top + by, rect.Right - by, rect.Bottom - by};
}

TRect ShrinkSides(const TRect& rect, TcxBorders sides, int by) {
    TRect result = rect;
    if (sides & bLeft) result.Left += by;
    if (sides & bTop) result.Top += by;
    if (sides & bRight) result.Right -= by;
    if (sides & bBottom) result.Bottom -= by;
    return result;
}

void PaintPixel(TcxCanvas* canvas, int x, int y, TColor color) {
    if (color != clNone) canvas->PutPixel(x, y, color);
}

void PaintPolyline(TcxCanvas* canvas, const std::vector<TPoint>& points, TColor color) {
    // A line needs two points, so shorter lists are dropped before the pen is touched.
    if (color == clNone || points.size() < 2) return;
    canvas->CurrentPen()->SetColor(color);
    canvas->DrawPolyline(points);
}

void PaintPolygon(TcxCanvas* canvas, const std::vector<TPoint>& points, TColor color) {
    if (color == clNone) return;
    // The pen takes the fill colour, so the outline does not stand out from the inside.
    canvas->CurrentPen()->SetColor(color);
    canvas->CurrentBrush()->SetStyle(bsSolid);
    canvas->CurrentBrush()->SetColor(color);
    canvas->DrawPolygon(points);
}

TRect PaintSplitterBands(TcxCanvas* canvas, const TRect& r, bool horizontal, TColor first, TColor second) {
    if (horizontal) {
        FillRectColor(canvas, TRect{r.Left, r.Top, r.Right, r.Top + 1}, first);
        FillRectColor(canvas, TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, second);
        // The remaining area loses the two bands but grows by one at each end: 0, 0, 100, 6
        // returns -1, 1, 101, 5.
        return TRect{r.Left - 1, r.Top + 1, r.Right + 1, r.Bottom - 1};
    }
    FillRectColor(canvas, TRect{r.Left, r.Top, r.Left + 1, r.Bottom}, first);
    FillRectColor(canvas, TRect{r.Right - 1, r.Top, r.Right, r.Bottom}, second);
    return TRect{r.Left + 1, r.Top - 1, r.Right - 1, r.Bottom + 1};
}

void ExcludeFromClip(TcxCanvas* canvas, const TRect& rect) { canvas->CutClipRect(rect); }

void FillFromViewParams(TcxCanvas* canvas, const TRect& rect, const TcxStyleParams& viewParams) {
    canvas->FillRectWithParams(rect, viewParams);
}

void PaintText(TcxCanvas* canvas, const std::string& text, const TRect& rect, unsigned flags, bool enabled,
               TFont* font, TColor color) {
    if (text.empty() || color == clNone) return;
    // The font is assigned before the colour, so that an explicit colour has the last word.
    // clDefault leaves the canvas font's colour as it is, and a null font keeps the current font.
    if (font) canvas->AssignFont(font);
    if (color != clDefault) canvas->SetFontColor(color);
    // A clear brush keeps the text from filling its background. Afterwards the brush is set to
    // solid, whatever style it had before.
    canvas->CurrentBrush()->SetStyle(bsClear);
    canvas->DrawTextInRect(text, rect, flags, enabled);
    canvas->CurrentBrush()->SetStyle(bsSolid);
}

int TextWidth(TcxCanvas* canvas, const std::string& text, TFont* font) {
    // The font stays assigned to the canvas after measuring.
    if (font) canvas->AssignFont(font);
    return canvas->WidthOfText(text);
}

void TileBitmap(TcxCanvas* canvas, const TRect& rect, TBitmap* bitmap) {
    if (bitmap && !bitmap->Empty()) canvas->FillRectOrTile(rect, bitmap);
}

bool BrushIsSolid(TcxCanvas* canvas) { return canvas->CurrentBrush()->Style() == bsSolid; }

void InvertArea(TcxCanvas* canvas, const TRect& rect) { canvas->InvertRect(rect); }

void SaveClip(TcxCanvas* canvas) { canvas->PushClipRegion(); }
void RestoreClip(TcxCanvas* canvas) { canvas->PopClipRegion(); }

HDC CanvasDC(TcxCanvas* canvas) { return canvas->DCHandle(); }

void DrawListImage(TcxCanvas* canvas, TCustomImageList* images, int index, int x, int y, bool enabled) {
    // The image list is used without a null test, so the caller must pass a valid one.
    images->Draw(canvas->Canvas(), x, y, index, enabled);
}

}  // namespace foundation
