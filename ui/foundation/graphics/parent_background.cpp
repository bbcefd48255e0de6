// The parent's background under a control.
#include "ui/foundation/graphics/parent_background.h"

#include "platform/forms/control.h"
#include "platform/forms/wincontrol.h"
#include "platform/gdi/gdi.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/theme/theme_binding.h"

namespace foundation {

using namespace platform;

namespace {

// Lets a control show what lies behind it by having its parent paint into the control's own
// canvas. PaintParentBackground moves the window origin so that the parent's coordinates fit,
// clips to the wanted area and sends the parent its erase and paint messages; on request it then
// paints the windowed siblings listed before the control, leaving out hidden ones and those being
// destroyed. The themed variant hands the job to the theme library when it can and otherwise falls
// back on the same routine. The remaining functions wrap a plain canvas or shift the origin first.
bool Destroying(TControl* control) { return control->HasState(csDestroying); }

}  // namespace

void PaintParentBackground(TControl* control, TcxCanvas* canvas, const TRect& rect, bool withSiblings) {
    TWinControl* parent = control ? control->Parent() : nullptr;
    if (!parent || !canvas) return;
    // The rectangle in the parent's coordinates: for a control at (10, 20), 0,0,50,30 becomes
    // 10,20,60,50. With the origin moved by the same (10, 20), it still covers the same pixels.
    const TRect area{rect.Left + control->Left(), rect.Top + control->Top(), rect.Right + control->Left(),
                     rect.Bottom + control->Top()};
    HDC dc = canvas->DCHandle();
    canvas->PushDC();
    OffsetWindowOrgEx(dc, control->Left(), control->Top(), nullptr);
    if (RectVisible(dc, &area)) {
        const int saved = SaveDC(dc);
        if (parent->HandleAllocated()) {
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            if (GetWindowRgn(parent->WindowHandle(), region) != ERROR) {
                TPoint origin;
                GetViewportOrgEx(dc, &origin);
                TPoint window;
                GetWindowOrgEx(dc, &window);
                // A clip region is in device units and ignores the window origin, so it is shifted
                // by hand: a window origin of (10, 20) moves it by (-10, -20).
                OffsetRgn(region, origin.X - window.X, origin.Y - window.Y);
                ExtSelectClipRgn(dc, region, RGN_AND);
            }
            // Selecting a clip region copies it, so this one can be freed at once.
            DeleteObject(region);
        }
        IntersectClipRect(dc, area.Left, area.Top, area.Right, area.Bottom);
        const TControlState old = parent->ControlState();
        parent->SetControlState(old | csPaintCopy);
        const auto wdc = reinterpret_cast<WPARAM>(dc);
        // Erasing comes first, or the background would cover what the parent paints.
        parent->Perform(WM_ERASEBKGND, wdc, static_cast<LPARAM>(wdc));
        parent->Perform(WM_PAINT, wdc, 0);
        parent->SetControlState(old);
        // Drops the parent's region and clip, which is why each sibling below is clipped to the
        // area again.
        RestoreDC(dc, saved);
        if (withSiblings) {
            for (int i = 0; i < parent->ControlCount(); ++i) {
                TControl* sibling = parent->Controls(i);
                if (sibling == control) break;
                auto* windowed = dynamic_cast<TWinControl*>(sibling);
                if (!windowed || !windowed->Visible() || Destroying(windowed)) continue;
                // With its edges and its own children, at its place.
                const int inner = SaveDC(dc);
                IntersectClipRect(dc, area.Left, area.Top, area.Right, area.Bottom);
                windowed->PaintTo(dc, windowed->Left(), windowed->Top());
                RestoreDC(dc, inner);
            }
        }
    }
    canvas->PopDC();
}

void PaintParentBackgroundOnCanvas(TControl* control, TCanvas* canvas, const TRect& rect, bool withSiblings) {
    TcxCanvas temporary(canvas);
    PaintParentBackground(control, &temporary, rect, withSiblings);
}

void PaintParentBackgroundAt(TControl* control, TCanvas* canvas, const TRect& rect, bool withSiblings,
                             const TPoint& offset) {
    HDC dc = canvas->Handle();
    OffsetWindowOrgEx(dc, offset.X, offset.Y, nullptr);
    PaintParentBackgroundOnCanvas(control, canvas, rect, withSiblings);
    // Offsets add to the current origin, so the opposite offset restores whatever origin the
    // caller had.
    OffsetWindowOrgEx(dc, -offset.X, -offset.Y, nullptr);
}

void DrawThemedParentBackground(TWinControl* control, TcxCanvas* canvas, const TRect& rect) {
    if (!control || !canvas) return;
    TWinControl* parent = control->Parent();
    if ((parent && parent->DoubleBuffered()) || !ThemeLibraryBound()) {
        PaintParentBackground(control, canvas, rect, false);
        return;
    }
    // The rectangle stays in the control's coordinates; the theme library maps it to the parent
    // itself.
    CallDrawThemeParentBackground(control->Handle(), canvas->DCHandle(), &rect);
}

void DrawThemedParentBackgroundOnCanvas(TWinControl* control, TCanvas* canvas, const TRect& rect) {
    TcxCanvas temporary(canvas);
    DrawThemedParentBackground(control, &temporary, rect);
}

}  // namespace foundation
