// The routines containers, popups and inner list boxes share.
#include "ui/foundation/containers/container_utils.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/wincontrol.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/lists.h"
#include "platform/rtl/textcase.h"
#include "platform/rtl/units.h"
#include "platform/user/caret.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/scrollbar.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/containers/custom_popup_window.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/scroll_bar.h"
#include "ui/foundation/theme/theme_binding.h"

namespace foundation {

using namespace platform;

// Supplies free functions that bordered controls and popups build on: rectangle arithmetic, frame
// painting and invalidation, shadow regions, window ownership tests, message-queue helpers and
// buffered painting. Most keep no state and work straight on the handles and rectangles passed in.
// The scroll-bar call is the exception: it fails until the binding routine, registered at the end
// through AddUnit, has run. Ownership tests recurse through child controls and the list of open
// popups, so a popup counts as part of the control that opened it. Shadow regions are built first,
// then compared with the window's current region before being set.
TShiftState ContainerLastMouseShift = 0;
bool ContainerUnitSwitch = false;

namespace {

// Guards CallGetScrollBarInfo: while this is false the system function is not called and callers
// get false.
bool scrollBarInfoBound = false;

// The pieces of `outer` around a non-empty `inner`: the left and right
// strips full height, the top and bottom strips between them.
template <class Piece>
void ForEachRingPiece(const TRect& outer, const TRect& inner, Piece piece) {
    // The side strips own the corners, so the pieces never overlap. For outer (0, 0, 100, 50) and
    // inner (2, 2, 98, 48) they are (0, 0, 2, 50), (2, 0, 98, 2), (2, 48, 98, 50) and (98, 0, 100,
    // 50).
    piece(TRect{outer.Left, outer.Top, inner.Left, outer.Bottom});
    piece(TRect{inner.Left, outer.Top, inner.Right, inner.Top});
    piece(TRect{inner.Left, inner.Bottom, inner.Right, outer.Bottom});
    piece(TRect{inner.Right, outer.Top, outer.Right, outer.Bottom});
}

bool IsEmptyRect(const TRect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }

}  // namespace

int ContainerBorderWidth(TcxContainerBorderStyle style) {
    // Indexed by the enum's order, from cbsNone at 0 to cbsOffice11 at 1, with no range check. A
    // new or moved style needs its entry here at the same position.
    static constexpr int widths[] = {0, 1, 2, 2, 2, 1, 1};
    return widths[style];
}

int LookAndFeelBorderWidth(TcxLookAndFeelKind kind) { return kind == lfFlat || kind == lfStandard ? 2 : 1; }

TcxContainerMouseButton ContainerMouseButton(TMouseButton button) {
    switch (button) {
        case mbLeft: return 1;
        case mbRight: return 2;
        case mbMiddle: return 3;
    }
    return 0;
}

TRect GrowRectOnEdges(const TRect& rect, int width, TcxBorders edges) {
    TRect r = rect;
    if (edges & bLeft) r.Left -= width;
    if (edges & bTop) r.Top -= width;
    if (edges & bRight) r.Right += width;
    if (edges & bBottom) r.Bottom += width;
    return r;
}

// The complement of GrowRectOnEdges: a side absent from the set gives up its width. With width 2
// and edges bLeft and bTop, (0, 0, 100, 20) becomes (0, 0, 98, 18).
TRect ShrinkRectOffEdges(const TRect& rect, int width, TcxBorders edges) {
    TRect r = rect;
    if (!(edges & bLeft)) r.Left += width;
    if (!(edges & bTop)) r.Top += width;
    if (!(edges & bRight)) r.Right -= width;
    if (!(edges & bBottom)) r.Bottom -= width;
    return r;
}

TRect ControlLocalBounds(TControl* control) { return {0, 0, control->Width(), control->Height()}; }

void FillRectRing(TcxCanvas* canvas, const TRect& outer, const TRect& inner, TColor color) {
    if (IsEmptyRect(outer) || outer == inner) return;
    canvas->SetBrushColor(color);
    HDC dc = canvas->DCHandle();
    HBRUSH brush = canvas->CurrentBrush()->Handle();
    // The ring pieces assume a non-empty inner rectangle, so an empty one has to be handled before
    // them.
    if (IsEmptyRect(inner)) {
        FillRect(dc, &outer, brush);
        return;
    }
    ForEachRingPiece(outer, inner, [&](const TRect& piece) { FillRect(dc, &piece, brush); });
}

void InvalidateFrameArea(HWND window, const TRect& outer, const TRect& inner, bool erase) {
    if (IsEmptyRect(inner)) {
        InvalidateRect(window, &outer, erase);
        return;
    }
    ForEachRingPiece(outer, inner, [&](const TRect& piece) { InvalidateRect(window, &piece, erase); });
}

void InvalidateControlRect(TWinControl* control, const TRect& rect, bool erase) {
    if (control->HandleAllocated()) InvalidateRect(control->Handle(), &rect, erase);
}

// The right band takes the shared corner, so the two do not overlap: (0, 0, 100, 20) gives (3, 20,
// 100, 23) below and (100, 3, 103, 23) at the right. Each band must be filled before it is cut,
// and cutting keeps later painting on this canvas off the shadow.
void PaintContainerDropShadow(TcxCanvas* canvas, const TRect& rect) {
    TRect below{rect.Left + 3, rect.Bottom, rect.Right, rect.Bottom + 3};
    TRect right{rect.Right, rect.Top + 3, rect.Right + 3, rect.Bottom + 3};
    canvas->FillWithColor(below, clBtnShadow);
    canvas->CutClipRect(below);
    canvas->FillWithColor(right, clBtnShadow);
    canvas->CutClipRect(right);
}

HRGN ShadowWindowRegion(HWND, const TRect& rect, const TRect& insets, const TRect& excluded, bool shadow,
                        bool nativeBorder) {
    if (!shadow || nativeBorder) return nullptr;
    HRGN region = CreateRectRgnIndirect(&rect);
    // With zero insets (0, 0, 100, 20) moves to (3, 3, 103, 23), and the union leaves out the top
    // right and bottom left corners that the shadow does not reach.
    TRect moved{rect.Left + 3 + insets.Left, rect.Top + 3 + insets.Top, rect.Right + 3 - insets.Right,
                rect.Bottom + 3 - insets.Bottom};
    HRGN shadowPart = CreateRectRgnIndirect(&moved);
    CombineRgn(region, region, shadowPart, RGN_OR);
    // CombineRgn copies the result into the first region, so the helper regions stay owned here
    // and are freed at once.
    DeleteObject(shadowPart);
    if (!IsEmptyRect(excluded)) {
        HRGN cut = CreateRectRgnIndirect(&excluded);
        CombineRgn(region, region, cut, RGN_DIFF);
        DeleteObject(cut);
    }
    return region;
}

void SetWindowRegionIfChanged(HWND window, HRGN region) {
    // GetWindowRgn copies into an existing region, so an empty one is created to receive it. ERROR
    // means the window has no region, which matches a null argument.
    HRGN current = CreateRectRgn(0, 0, 0, 0);
    bool hasCurrent = GetWindowRgn(window, current) != ERROR;
    bool same = hasCurrent ? region && EqualRgn(current, region) : !region;
    DeleteObject(current);
    if (same) {
        if (region) DeleteObject(region);
        return;
    }
    // From here the system owns the region, so it must not be used or deleted afterwards. A null
    // region removes the one the window had.
    SetWindowRgn(window, region, true);
}

void ApplyShadowWindowRegion(HWND window, const TRect& rect, const TRect& insets, const TRect& excluded,
                             bool shadow, bool nativeBorder) {
    SetWindowRegionIfChanged(window, ShadowWindowRegion(window, rect, insets, excluded, shadow, nativeBorder));
}

HWND TopLevelWindowOf(HWND window) {
    while (window && HasChildStyle(window)) window = GetParent(window);
    return window;
}

// An MDI child form's window has the child style itself, so the form test comes before the style
// test; otherwise the walk would climb on to the frame. A null window gives null.
HWND NearestMDIChildOrTopWindow(HWND window) {
    HWND last = window;
    while (window) {
        last = window;
        if (auto* form = dynamic_cast<TCustomForm*>(FindControl(window)); form && form->FormStyle() == fsMDIChild)
            return window;
        if (!HasChildStyle(window)) break;
        window = GetParent(window);
    }
    return last;
}

// The control's own window counts in both modes. It is compared here because IsWindowOfControl
// answers false for it.
bool HasNativeHandle(TWinControl* control, HWND window, bool withDescendants) {
    if (!control->HandleAllocated()) return false;
    if (window == control->Handle()) return true;
    return withDescendants && IsWindowOfControl(control, window);
}

bool HasOwnHandle(TWinControl* control, HWND window) { return HasNativeHandle(control, window, false); }

namespace {

bool IsWindowOfPopupTree(TWinControl* popup, HWND window) {
    return popup->HandleAllocated() && (popup->Handle() == window || IsWindowOfControl(popup, window));
}

}  // namespace

// Child windows and windowed child controls first; then, for a popup, the
// popups opened from it (through their owner's form), and the popups whose
// owner control is the control.
bool IsWindowOfControl(TWinControl* control, HWND window) {
    if (!control || !window || !control->HandleAllocated() || window == control->Handle()) return false;
    if (IsChild(control->Handle(), window)) return true;
    // IsChild has already covered nested windows; this recursion is what finds popups opened from
    // a child control at a deeper level.
    for (int i = 0; i < control->ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(control->Controls(i));
        if (!child || !child->HandleAllocated()) continue;
        if (child->Handle() == window || IsWindowOfControl(child, window)) return true;
    }
    const std::vector<TcxCustomPopupWindow*> open = OpenPopupList();
    // A popup acts as the parent form of the controls on it, so a second popup opened from one of
    // those controls belongs to the first. IsWindowOfPopupTree calls back into this function,
    // which follows such chains to further levels.
    if (control->Is<TcxCustomPopupWindow>())
        for (TcxCustomPopupWindow* popup : open)
            if (popup != control && popup->OwnerControl() && GetParentForm(popup->OwnerControl()) == control &&
                IsWindowOfPopupTree(popup, window))
                return true;
    for (TcxCustomPopupWindow* popup : open)
        if (popup->OwnerControl() == control && IsWindowOfPopupTree(popup, window)) return true;
    return false;
}

bool IsControlWindowVisible(TWinControl* control) {
    return control->HandleAllocated() && IsWindowVisible(control->Handle());
}

bool IsActiveWindowHandle(HWND window) { return window && GetActiveWindow() == window; }

bool IsFormActive(TCustomForm* form) {
    if (!form->HandleAllocated()) return false;
    if (IsActiveWindowHandle(form->Handle())) return true;
    TCustomForm* mainForm = Application ? Application->MainForm() : nullptr;
    // The active window is the frame, not the MDI child, so the child counts as active when it is
    // the main form's current child and the main form's window is active.
    if (form->FormStyle() == fsMDIChild)
        return mainForm && mainForm->ActiveMDIChild() == form && mainForm->HandleAllocated() &&
               IsActiveWindowHandle(mainForm->Handle());
    // Covers a form embedded in another window: it is active when the top-level window around it
    // is.
    return IsActiveWindowHandle(TopLevelWindowOf(form->Handle()));
}

bool IsControlUnderMouseInActiveForm(TWinControl* control) {
    if (!Application || !Application->Active() || !IsControlWindowVisible(control)) return false;
    TPoint p;
    GetCursorPos(&p);
    // The match is exact: with the cursor over a child window of the control, the answer is false.
    if (WindowFromPoint(p) != control->Handle()) return false;
    HWND top = NearestMDIChildOrTopWindow(control->Handle());
    auto* form = dynamic_cast<TCustomForm*>(FindControl(top));
    if (!form) return false;
    if (IsFormActive(form) || form->FormStyle() == fsMDIForm) return true;
    // An open popup can hold the activation while its owner's form has lost it; that form still
    // counts as active for mouse tracking.
    const std::vector<TcxCustomPopupWindow*>& open = OpenPopupList();
    return !open.empty() && open.front()->OwnerControl() && GetParentForm(open.front()->OwnerControl()) == form;
}

bool IsComponentDestroying(TComponent* component) { return component->HasState(csDestroying); }

bool CompareTextFlag(const std::string& a, const std::string& b, bool caseSensitive) {
    if (caseSensitive) return AnsiCompareStr(a, b) == 0;
    return AnsiUpperCase(a) == AnsiUpperCase(b);
}

void CursorScreenPosEx(TPoint& point) {
    GetCursorPos(&point);
}

TShiftState KeyboardShiftState() { return KeyboardStateToShiftState(); }

bool HasPendingMessage(HWND window, UINT message) {
    MSG msg;
    // The same value serves as both ends of the filter. PeekMessage treats zero for both as no
    // filter, so message 0 would match whatever is waiting.
    return PeekMessage(&msg, window, message, message, PM_NOREMOVE);
}

bool PumpPendingMessages(HWND window, UINT first, UINT last, bool all) {
    bool removed = false;
    MSG msg;
    while (PeekMessage(&msg, window, first, last, PM_REMOVE)) {
        removed = true;
        // PeekMessage returns WM_QUIT whatever the filter is, so it is posted again for the outer
        // message loop. The break is essential: the loop would otherwise keep fetching the message
        // it has just posted.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!all) break;
    }
    return removed;
}

void DisableWindowRemembered(TList* list, HWND window) {
    // A window that is already disabled is not listed, so ReenableRememberedWindows leaves it
    // disabled. This also keeps a second call from adding the same window twice.
    if (!IsWindowEnabled(window)) return;
    EnableWindow(window, false);
    list->Add(window);
}

void ReenableRememberedWindows(TList* list) {
    if (!list) return;
    for (int i = 0; i < list->Count(); ++i) {
        HWND window = static_cast<HWND>(list->Get(i));
        // A listed window may have been destroyed in the meantime. The list itself is not emptied
        // here.
        if (IsWindow(window)) EnableWindow(window, true);
    }
}

void CopyFont(TFont* destination, TFont* source) { destination->Assign(source); }

void RecreateControlWindow(TWinControl* control) { control->RecreateWnd(); }

bool ThemeUsableForPart(bool native, TdxThemedObjectType part) {
    return native && ThemeHandleOfPart(part) != nullptr;
}

void BindGetScrollBarInfo() { scrollBarInfoBound = IsOptionalFunctionPresent("GetScrollBarInfo"); }
void UnbindGetScrollBarInfo() { scrollBarInfoBound = false; }
bool IsScrollBarInfoAvailable() { return scrollBarInfoBound; }

void SetMirroredScrollParameters(TcxScrollBar* bar, int min, int max, int position, int pageSize) {
    // Read before the parameters are set, since setting them can change it.
    const bool enabled = bar->Enabled();
    bar->SetScrollParameters(min, max, position, pageSize);
    bar->SetEnabled(enabled);
}

bool CallGetScrollBarInfo(HWND window, int objectId, SCROLLBARINFO& info) {
    // The system call requires the record size to be filled in beforehand.
    info.cbSize = sizeof(SCROLLBARINFO);
    return scrollBarInfoBound && GetScrollBarInfo(window, objectId, &info);
}

void BufferedPrintClient(HDC dc, const TRect& rect, HWND window) {
    HDC paintDC = nullptr;
    HPAINTBUFFER buffer = CallBeginBufferedPaint(dc, rect, 0, &paintDC);
    if (!buffer) return;
    SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paintDC), 0);
    SendMessage(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(paintDC), PRF_CLIENT);
    // GDI drawing does not maintain the alpha channel, so without this the pixels could show as
    // transparent under desktop composition.
    CallBufferedPaintSetAlpha(buffer, &rect, 255);
    // Ending the buffered paint copies the buffer to the target, which would draw over a visible
    // caret and spoil it. Hiding is cumulative, so each HideCaret needs its matching ShowCaret.
    HideCaret(window);
    CallEndBufferedPaint(buffer, true);
    ShowCaret(window);
}

// Repaints the whole client area at once, outside WM_PAINT, and so takes its own device context
// and releases it.
void BufferedRepaintClient(HWND window) {
    HDC dc = GetDC(window);
    TRect client;
    GetClientRect(window, &client);
    BufferedPrintClient(dc, client, window);
    ReleaseDC(window, dc);
}

void BufferedPaintWindow(HWND window) {
    PAINTSTRUCT ps;
    // BeginPaint validates the update region and supplies the rectangle to repaint; EndPaint must
    // follow it in every case.
    HDC dc = BeginPaint(window, &ps);
    BufferedPrintClient(dc, ps.rcPaint, window);
    EndPaint(window, &ps);
}

void AddContainerUtilityUnits() {
    AddUnit("cxContainerUtils", [] { BindGetScrollBarInfo(); }, [] { UnbindGetScrollBarInfo(); });
}

}  // namespace foundation
