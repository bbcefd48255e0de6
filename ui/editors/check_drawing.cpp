// Check mark measuring and drawing.
#include "ui/editors/check_drawing.h"

#include <memory>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "ui/editors/paint_utils.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/image_list.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace editors {

using namespace platform;
using namespace foundation;

namespace {

// Used for both measuring and drawing with the button theme, so the size reserved belongs to the
// part painted.
constexpr int ButtonCheckBoxPart = 3;

// The mark as rows of black runs (x, y, length) in a cell of the standard
// check size.
struct MarkRun {
    // Positions count from the corner of the whole cell, frame included, and each run is one pixel
    // high.
    int x, y, length;
};
// Null until BuildCheckMarkMask has loaded the system bitmap, and again after FreeCheckMarkMask.
// DrawMaskMark then paints nothing.
std::unique_ptr<std::vector<MarkRun>> markRuns;

TcxButtonState PainterButtonState(TcxCheckBoxButtonState state) {
    // Indexed by the state's numeric value, so the order must follow the declaration of
    // TcxCheckBoxButtonState, and a new state needs an entry here.
    static constexpr TcxButtonState states[] = {cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled};
    return states[state];
}

// Cuts one cell out of the glyph strip and draws it through a temporary masked image list, at the
// left edge of the rectangle and centred vertically. GlyphCount must be positive, which
// cxDrawCheckBoxCheck checks before calling.
void DrawGlyph(TcxCanvas* canvas, const TRect& rect, const TcxCheckBoxCheckParams& p) {
    TBitmap* strip = p.Glyph;
    // Whole pixels only: a strip 80 wide with 6 images gives cells of 13, and the last 2 columns
    // are not used.
    const int cellWidth = strip->Width() / p.GlyphCount;
    const int index = cxCheckGlyphIndex(p.State, p.ButtonState == cbbsPressed, p.GlyphCount);
    TBitmap cell;
    cell.SetPixelFormat(pf24bit);
    cell.SetSize(cellWidth, strip->Height());
    BitBlt(cell.Canvas()->Handle(), 0, 0, cellWidth, strip->Height(), strip->Canvas()->Handle(), index * cellWidth, 0,
           SRCCOPY);
    TcxImageList images(nullptr, cellWidth, strip->Height());
    // The cell's bottom left pixel names the transparent colour, so every pixel of that colour
    // lets the background show through.
    images.AddMasked(&cell, cell.Canvas()->Pixels(0, strip->Height() - 1));
    const int y = rect.Top + (rect.Height() - strip->Height()) / 2;
    DrawListImage(canvas, &images, 0, rect.Left, y, p.ButtonState != cbbsDisabled);
}

void DrawThemed(TcxCanvas* canvas, const TRect& rect, const TcxCheckBoxCheckParams& p) {
    HTHEME theme = ThemeHandleOfPart(totButton);
    // Theme states come in groups of four button states for each check state, numbered from 1.
    // Check state 1 with button state 2 gives 1 + 4 + 2 = 7. Both enumerations must keep their
    // numeric order for this to hold.
    CallDrawThemeBackground(theme, canvas->DCHandle(), ButtonCheckBoxPart, 1 + 4 * p.State + p.ButtonState, rect);
}

// Shrinks `r` in place when it fills the gap around the border, so the caller passes a copy of its
// rectangle.
void DrawBorder(TcxCanvas* canvas, TRect& r, const TcxCheckBoxCheckParams& p, int borderOffset) {
    if (p.FillBackground && borderOffset > 0) {
        canvas->FrameBorders(r, p.BackgroundColor, false, cxBordersAll, borderOffset);
        r = InflateRectBy(r, -borderOffset, -borderOffset);
    }
    switch (p.BorderStyle) {
        case cbsNone:
            break;
        case cbsSingle:
            canvas->FrameBorders(r, p.BorderColor);
            break;
        case cbsThick:
            canvas->FrameBorders(r, p.BorderColor, false, cxBordersAll, 2);
            break;
        case cbsFlat:
            canvas->Draw3DEdge(r, true);
            canvas->FrameBorders(InflateRectBy(r, -1, -1), clBtnFace);
            break;
        case cbs3D:
            canvas->Draw3DEdge(r, true);
            canvas->DrawFrameRings(InflateRectBy(r, -1, -1), cl3DDkShadow, cl3DLight);
            break;
        case cbsUltraFlat:
        case cbsOffice11: {
            const bool office11 = p.BorderStyle == cbsOffice11;
            const bool highlighted = p.ButtonState == cbbsHot || p.ButtonState == cbbsPressed ||
                                     (p.Focused && p.ButtonState != cbbsDisabled) ||
                                     (p.ButtonState == cbbsNormal && p.HotTracking);
            TColor color = highlighted ? cxEditBorderColor(office11) : clBtnShadow;
            // Replaces the shadow colour for an idle Office 11 mark. A disabled one keeps
            // clBtnShadow, since its button state is not cbbsNormal.
            if (office11 && p.ButtonState == cbbsNormal && !p.Focused && !p.HotTracking) color = clBtnText;
            canvas->FrameBorders(r, color);
            break;
        }
    }
}

void DrawMaskMark(TcxCanvas* canvas, const TRect& area, TColor color) {
    if (!markRuns) return;
    canvas->PushClipRegion();
    canvas->NarrowClipRect(area);
    // Runs are measured from the cell corner, while `area` starts 2 pixels inside it, so the
    // origin moves back by 2. With area.Left at 12, a run at x = 3 starts at 13.
    const int x0 = area.Left - 2, y0 = area.Top - 2;
    for (const MarkRun& run : *markRuns)
        canvas->FillWithColor(TRect{x0 + run.x, y0 + run.y, x0 + run.x + run.length, y0 + run.y + 1}, color);
    canvas->PopClipRegion();
}

void DrawFlatMark(TcxCanvas* canvas, const TRect& area, const TcxCheckBoxCheckParams& p) {
    const bool office11 = p.BorderStyle == cbsOffice11;
    const bool grayed = p.State == cbsGrayed;
    TColor face = clWindow;
    // Hot and pressed are tested first, so a grayed mark in the nssInactive style still takes the
    // highlight face under the mouse.
    if (p.ButtonState == cbbsHot || p.ButtonState == cbbsPressed)
        face = cxUltraFlatButtonColor(p.ButtonState == cbbsPressed, office11);
    else if (p.ButtonState == cbbsDisabled || (grayed && p.NullStyle == nssInactive))
        face = clBtnFace;
    canvas->FillWithColor(area, face);
    // A grayed state with nssUnchecked has already become cbsUnchecked in cxDrawCheckBoxCheck. The
    // second test handles grayed styles that show a plain face without a mark.
    if (p.State == cbsUnchecked || (grayed && p.NullStyle != nssGrayedChecked)) return;
    DrawMaskMark(canvas, area, p.ButtonState == cbbsDisabled || grayed ? clBtnShadow : clBtnText);
}

// Lets the system draw a complete check box but clips it to the interior, so the border painted by
// DrawBorder stays visible.
void DrawFrameControlMark(TcxCanvas* canvas, const TRect& area, const TcxCheckBoxCheckParams& p) {
    UINT flags = DFCS_BUTTONCHECK;
    const bool grayed = p.State == cbsGrayed;
    const bool shownChecked = p.State == cbsChecked || (grayed && p.NullStyle == nssGrayedChecked);
    if (grayed) {
        flags = DFCS_BUTTON3STATE;
        if (p.NullStyle == nssInactive) flags |= DFCS_INACTIVE;
        if (p.NullStyle == nssGrayedChecked) flags |= DFCS_CHECKED;
    } else if (p.State == cbsChecked) {
        flags |= DFCS_CHECKED;
    }
    if (p.ButtonState == cbbsPressed) flags |= DFCS_PUSHED;
    // Disabled is expressed by combining flags: a box shown checked keeps its mark, and the others
    // get DFCS_INACTIVE as well as DFCS_PUSHED.
    if (p.ButtonState == cbbsDisabled) flags |= shownChecked ? DFCS_PUSHED | DFCS_CHECKED : DFCS_INACTIVE | DFCS_PUSHED;
    if (p.BorderStyle != cbs3D) flags |= DFCS_FLAT;
    canvas->PushClipRegion();
    canvas->NarrowClipRect(area);
    // Undoes the 2 pixel inset of `area`, so the system scales its box to the full mark rectangle
    // and not to the interior.
    TRect r = InflateRectBy(area, 2, 2);
    DrawFrameControl(canvas->DCHandle(), &r, DFC_BUTTON, flags);
    canvas->PopClipRegion();
}

}  // namespace

// Picks the image for a state. Images lie in groups of three, or of two when the count is even,
// not divisible by three and the state is not grayed; the pressed group follows the normal one.
// With 6 images, pressed and state value 1 give 1 + 3 = 4; with 4 images they give 1 + 2 = 3.
int cxCheckGlyphIndex(TcxCheckBoxState state, bool pressed, int glyphCount) {
    if (glyphCount <= 0) return 0;
    const int group = glyphCount % 3 == 0 || glyphCount % 2 == 1 || state == cbsGrayed ? 3 : 2;
    int index = static_cast<int>(state) + (pressed ? group : 0);
    // A strip without pressed images falls back to the normal ones: with 3 images, pressed and
    // state value 1 give 4, which becomes 4 % 3 = 1.
    if (index >= glyphCount) index %= group;
    return index;
}

// Tries glyph, painter, theme and standard size in the same order in which cxDrawCheckBoxCheck
// chooses how to draw. Keep the two in step, or the layout reserves a size that the drawing does
// not use. A 78 by 13 strip of 6 images measures 13 by 13.
TSize cxGetCheckSize(TcxCanvas* canvas, bool native, TBitmap* glyph, int glyphCount,
                     const TcxCustomLookAndFeelPainter* painter) {
    if (cxIsGlyphAssigned(glyph) && glyphCount > 0) return TSize{glyph->Width() / glyphCount, glyph->Height()};
    if (painter) return painter->CheckSize();
    if (native && canvas)
        if (HTHEME theme = ThemeHandleOfPart(totButton)) {
            SIZE size{};
            // Zero is the success code. If the call fails, or no theme or canvas is available, the
            // standard size is used.
            if (CallGetThemePartSize(theme, canvas->DCHandle(), ButtonCheckBoxPart, 1, TS_TRUE, &size) == 0)
                return TSize{size.cx, size.cy};
        }
    return CheckBoxSize();
}

int cxCheckBorderOffset(TcxContainerBorderStyle borderStyle, bool native, bool hasGlyph,
                        const TcxCustomLookAndFeelPainter* painter) {
    if (native || hasGlyph || painter) return 0;
    // Gap and border together fill the 2 pixel frame that the interior is inset by: a border 1
    // wide leaves a gap of 1, and one 2 wide leaves none. Glyph, theme and painter cover the whole
    // rectangle themselves, hence the 0 above.
    return 2 - ContainerBorderWidth(borderStyle);
}

// Gives the same gap when the look is known by its kind and not by a border style.
int cxCheckBorderOffsetOfKind(TcxLookAndFeelKind kind, bool native, bool hasGlyph,
                              const TcxCustomLookAndFeelPainter* painter) {
    if (native || hasGlyph || painter) return 0;
    return 2 - LookAndFeelBorderWidth(kind);
}

TcxContainerBorderStyle cxCheckBorderStyleOfKind(TcxLookAndFeelKind kind) {
    switch (kind) {
        case lfFlat: return cbsFlat;
        case lfStandard: return cbs3D;
        case lfUltraFlat: return cbsUltraFlat;
        case lfOffice11: return cbsOffice11;
    }
    return cbs3D;
}

void cxDrawCheckBoxCheck(TcxCanvas* canvas, const TRect& rect, const TcxCheckBoxCheckParams& params) {
    // Works on a copy, so the adjustments below do not reach the caller's parameters.
    TcxCheckBoxCheckParams p = params;
    if (!p.FillBackground) p.BackgroundColor = clNone;
    // Has to come before the branches, so that glyph, painter, theme and classic drawing all see
    // the state as unchecked.
    if (p.State == cbsGrayed && p.NullStyle == nssUnchecked) p.State = cbsUnchecked;
    if (p.Glyph && p.GlyphCount > 0 && cxIsGlyphAssigned(p.Glyph)) {
        DrawGlyph(canvas, rect, p);
        return;
    }
    if (p.Painter) {
        if (p.FillBackground) canvas->FillWithColor(rect, p.BackgroundColor);
        p.Painter->PaintCheckBox(canvas, rect, PainterButtonState(p.ButtonState), p.State);
        return;
    }
    // Without a theme handle, a native check box falls through to the classic drawing below.
    if (p.Native && ThemeHandleOfPart(totButton)) {
        DrawThemed(canvas, rect, p);
        return;
    }
    TRect r = rect;
    DrawBorder(canvas, r, p, cxCheckBorderOffset(p.BorderStyle, false, false, nullptr));
    // Taken from `rect` and not from `r`, which DrawBorder may have shrunk, so the interior is 2
    // pixels inside whatever the border style.
    const TRect area = InflateRectBy(rect, -2, -2);
    if (p.BorderStyle == cbsUltraFlat || p.BorderStyle == cbsOffice11)
        DrawFlatMark(canvas, area, p);
    else
        DrawFrameControlMark(canvas, area, p);
}

// Finds the shape of the mark by comparing the first two cells of the system's check box bitmap,
// unchecked and checked: pixels that differ belong to the mark. Each row's differing pixels are
// stored as runs, which DrawMaskMark can paint in any colour.
void BuildCheckMarkMask() {
    HBITMAP boxes = LoadSystemBitmap(OBM_CHECKBOXES);
    if (!boxes) return;
    const TSize size = CheckBoxSize();
    TBitmap strip;
    strip.SetHandle(boxes);
    markRuns = std::make_unique<std::vector<MarkRun>>();
    TCanvas* c = strip.Canvas();
    for (int y = 0; y < size.cy; ++y) {
        int start = -1;
        // Goes one step past the last column, where `differs` is false without reading a pixel, to
        // close a run that touches the right edge. In a cell 13 wide, a run from 10 ends at x = 13
        // with length 3.
        for (int x = 0; x <= size.cx; ++x) {
            const bool differs = x < size.cx && c->Pixels(x, y) != c->Pixels(size.cx + x, y);
            if (differs && start < 0) start = x;
            if (!differs && start >= 0) {
                markRuns->push_back(MarkRun{start, y, x - start});
                start = -1;
            }
        }
    }
}

// Flat marks painted after this have no check mark until BuildCheckMarkMask runs again.
void FreeCheckMarkMask() { markRuns.reset(); }

}  // namespace editors
