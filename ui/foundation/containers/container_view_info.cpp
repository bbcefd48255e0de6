// The container view info and its painting.
#include "ui/foundation/containers/container_view_info.h"

#include <string>

#include "platform/gdi/gdi.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/region.h"
#include "ui/foundation/theme/composition.h"
#include "ui/foundation/theme/theme_binding.h"

namespace foundation {

using namespace platform;

namespace {

// Theme colour properties.
constexpr int ThemeBorderColorProperty = 3801;

}  // namespace

// Holds a container's rectangles and visual state and paints its frame and background from them.
// PaintBody skips bounds outside the clip, then either hands over to the native theme path or
// paints shadow, border and background in that order. The rectangles and the style fields must be
// set before drawing, as painting reads them without computing them.
void TcxContainerViewInfo::AssignFrom(TObject* source) {
    if (auto* other = dynamic_cast<TcxContainerViewInfo*>(source)) ClientRect = other->ClientRect;
}

std::unique_ptr<TcxRegion> TcxContainerViewInfo::ChangedRegion(TcxContainerViewInfo*) {
    return std::make_unique<TcxRegion>();
}

void TcxContainerViewInfo::MoveBy(int dx, int dy) {
    // The three rectangles move together, which keeps border and client area in place within the
    // bounds.
    for (TRect* r : {&Bounds, &BorderRect, &ClientRect}) *r = {r->Left + dx, r->Top + dy, r->Right + dx, r->Bottom + dy};
}

void TcxContainerViewInfo::PaintBody(TcxCanvas* canvas) {
    if (!canvas->IsRectVisible(Bounds)) return;
    if (NativeStyle) {
        PaintNative(canvas);
        return;
    }
    // Left and top always grow; right and bottom grow before the shadow only if they are in Edges.
    // With BorderRect (2, 2, 98, 18), width 2 and no bRight, the shadow follows (0, 0, 98, 20) and
    // the border gets (0, 0, 100, 20).
    TRect r = GrowRectOnEdges(BorderRect, BorderWidth, Edges | bLeft | bTop);
    if (Shadow) PaintContainerDropShadow(canvas, r);
    if (!(Edges & bRight)) r.Right += BorderWidth;
    if (!(Edges & bBottom)) r.Bottom += BorderWidth;
    DrawBorder(canvas, r);
    canvas->FillWithColor(BorderRect, BackgroundColor);
}

void TcxContainerViewInfo::DrawBorder(TcxCanvas* canvas, const TRect& rect) {
    TcxContainerBorderStyle style = BorderStyleOf();
    // This frame ignores Edges and draws all four sides. Without a painter, styles not handled
    // here or below draw nothing.
    if (Painter || style == cbsSingle || style == cbsThick) {
        canvas->FrameBorders(rect, BorderColor, false, cxBordersAll, BorderWidth);
        return;
    }
    TRect inner{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    if (style == cbsFlat) {
        canvas->Draw3DEdge(rect, true, Edges);
        canvas->FrameBorders(inner, clBtnFace);
    } else if (style == cbs3D) {
        canvas->Draw3DEdge(rect, true, Edges);
        canvas->DrawFrameRings(inner, cl3DDkShadow, cl3DLight, Edges);
    }
}

void TcxContainerViewInfo::PaintNative(TcxCanvas* canvas) {
    if (BorderStyle == cbsNone) {
        canvas->FillWithColor(Bounds, BackgroundColor);
        return;
    }
    // Starts as the full bounds: if the theme call leaves it unchanged, the background fills
    // everything and the ring below draws nothing.
    TRect content = Bounds;
    CallGetThemeBackgroundContentRect(ThemeHandleOfPart(ThemedObjectType), canvas->DCHandle(), 1, NativeState,
                                      Bounds, &content);
    canvas->FillWithColor(content, BackgroundColor);
    bool composed = cxIsCompositionEnabled();
    COLORREF border = 0;
    // A non-zero result means the theme gave no colour, so the system's window frame colour is
    // used.
    if (CallGetThemeColor(ThemeHandleOfPart(composed ? totListBox : totComboBox), composed ? 3 : 1, 1,
                          ThemeBorderColorProperty, &border) != 0)
        border = ColorToRGB(clWindowFrame);
    FillRectRing(canvas, Bounds, content, static_cast<TColor>(border));
}

}  // namespace foundation
