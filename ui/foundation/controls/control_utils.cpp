// The shared control helpers.
#include "ui/foundation/controls/control_utils.h"

#include <algorithm>
#include <memory>

#include "platform/base/intmath.h"
#include "platform/forms/application.h"
#include "platform/forms/control_canvas.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/menus.h"
#include "platform/forms/message_dialog.h"
#include "platform/forms/screen.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace foundation {

using namespace platform;

namespace {

// Gathers the small services that controls share: tests and conversions on windows, points, keys
// and text, a modal loop that decides whether a press becomes a drag, and helpers for popup menus,
// scaling and repainting. Nearly all of it works straight from its arguments and the state of the
// system. The exceptions are the file-level variables behind the current drag object and the
// hourglass, which have no locking. Calls to BeginHourglass and EndHourglass must pair up, and the
// cursor table below reaches the screen only through RegisterControlCursors, once Screen exists.
const struct {
    TCursor id;
    const char* name;
} kCursorResources[] = {
    {crcxDragCopy, "CX_DRAGCOPYCURSOR"},       {crcxFullScroll, "CX_FULLSCROLLCURSOR"},
    {crcxHorScroll, "CX_HORSCROLLCURSOR"},     {crcxVerScroll, "CX_VERSCROLLCURSOR"},
    {crcxUpScroll, "CX_UPSCROLLCURSOR"},       {crcxRightScroll, "CX_RIGHTSCROLLCURSOR"},
    {crcxDownScroll, "CX_DOWNSCROLLCURSOR"},   {crcxLeftScroll, "CX_LEFTSCROLLCURSOR"},
    {crcxRemove, "CX_REMOVECURSOR"},           {crcxVertSize, "CX_VERTSIZECURSOR"},
    {crcxHorzSize, "CX_HORZSIZECURSOR"},       {crcxMultiDrag, "CX_MULTIDRAGCURSOR"},
    {crcxNoDrop, "CX_NODROPCURSOR"},           {crcxDrag, "CX_DRAGCURSOR"},
    {crcxColorPicker, "CX_COLORPICKERCURSOR"}, {crcxMultiDragCopy, "CX_MULTIDRAGCOPYCURSOR"},
};

// Stored and handed back as is; nothing here frees it, so whoever sets it must also reset it
// before the object goes away.
TDragObject* currentDragObject = nullptr;
// Depth of nested BeginHourglass calls; it never drops below zero.
int hourglassCount = 0;
// Taken when the depth goes from 0 to 1 and put back when it returns to 0.
TCursor hourglassSaved = crDefault;

}  // namespace

// Without a screen this does nothing and remembers nothing, so a call made too early has to be
// repeated.
void RegisterControlCursors() {
    if (!Screen) return;
    for (const auto& r : kCursorResources) Screen->SetCursors(r.id, LoadCursor(nullptr, r.name));
    Screen->SetCursors(crdxHandPoint, LoadCursor(nullptr, IDC_HAND));
}

// Blocks the caller in a nested message loop. Other messages are dispatched as usual meanwhile, so
// any handler may run, and state read before the call may have changed after it.
int DetectDragStart(HWND window) {
    const int threshold = Mouse ? Mouse->DragThreshold() : GetSystemMetrics(SM_CXDRAG);
    const TPoint at = CursorScreenPos();
    // In screen coordinates. With a threshold of 4 and the cursor at (100, 50) the square is
    // 96..104 by 46..54. PtInRect leaves out the right and bottom edges, so x = 104 is already a
    // drag while x = 96 is not.
    const TRect square = Rect(at.X - threshold, at.Y - threshold, at.X + threshold, at.Y + threshold);
    // Also the answer when the loop ends without a verdict, through lost capture or a quit
    // message.
    int result = dsrCancelled;
    SetCapture(window);
    bool done = false;
    // A dispatched message can move the capture to another window, which ends the wait.
    while (!done && GetCapture() == window) {
        MSG msg;
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // GetMessage has taken WM_QUIT off the queue. Posting it again lets the outer message
            // loop see it and end as well.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
            case WM_KEYDOWN:
            case WM_KEYUP:
                if (msg.wParam == VK_ESCAPE) {
                    result = dsrCancelled;
                    done = true;
                }
                break;
            case WM_MOUSEMOVE:
                if (msg.hwnd == window) {
                    // The coordinates are signed 16-bit values: with the capture held, the mouse
                    // can be left of or above the client area, where 0xFFFF means -1. Without the
                    // casts it would read as 65535.
                    POINT p = {static_cast<short>(msg.lParam & 0xFFFF), static_cast<short>((msg.lParam >> 16) & 0xFFFF)};
                    ClientToScreen(window, &p);
                    if (!PtInRect(&square, TPoint{p.X, p.Y})) {
                        result = dsrDrag;
                        done = true;
                    }
                }
                break;
            case WM_LBUTTONUP:
            case WM_RBUTTONUP:
            case WM_MBUTTONUP:
                result = dsrReleased;
                done = true;
                break;
            default:
                break;
        }
        // The message that settles the result is dispatched too, so the window still gets its
        // button release or mouse move.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The capture may belong to another window by now, and that one must keep it.
    if (GetCapture() == window) ReleaseCapture();
    return result;
}

// The comparison is strict: with a threshold of 4, an offset of 3 is within and an offset of 4, in
// either direction, is not.
bool IsWithinDragThreshold(TPoint downPoint, int x, int y) {
    const int threshold = Mouse ? Mouse->DragThreshold() : GetSystemMetrics(SM_CXDRAG);
    return std::abs(downPoint.X - x) < threshold && std::abs(downPoint.Y - y) < threshold;
}

TPoint CursorScreenPos() {
    POINT p;
    if (!GetCursorPos(&p)) return {-1, -1};
    return {p.X, p.Y};
}

// The work area leaves out the taskbar. A point off every monitor gets the nearest one.
TRect MonitorAreaAtPoint(TPoint p) {
    MONITORINFO info{};
    if (GetMonitorInfo(MonitorFromPoint(POINT{p.X, p.Y}, MONITOR_DEFAULTTONEAREST), &info))
        return Rect(info.rcWork.Left, info.rcWork.Top, info.rcWork.Right, info.rcWork.Bottom);
    // Fallback when the monitor cannot be queried: the work area of the primary monitor.
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    return Rect(work.Left, work.Top, work.Right, work.Bottom);
}

TRect FitRectToMonitor(const TRect& r, TPoint p) {
    const TRect area = MonitorAreaAtPoint(p);
    TRect result = r;
    auto shift = [&](int dx, int dy) { OffsetRect(&result, dx, dy); };
    // Right and bottom go first so that left and top win when the rectangle is larger than the
    // area; the size never changes. For an area of 0..1000, a rectangle at 200..1300 moves to
    // -100..1000 and then to 0..1100, so its left edge stays reachable.
    if (result.Right > area.Right) shift(area.Right - result.Right, 0);
    if (result.Bottom > area.Bottom) shift(0, area.Bottom - result.Bottom);
    if (result.Left < area.Left) shift(area.Left - result.Left, 0);
    if (result.Top < area.Top) shift(0, area.Top - result.Top);
    return result;
}

bool HasMonitorAt(TPoint p) {
    if (MonitorFromPoint(POINT{p.X, p.Y}, MONITOR_DEFAULTTONEAREST)) return true;
    if (HWND w = WindowFromPoint(POINT{p.X, p.Y}); w && MonitorFromWindow(w, MONITOR_DEFAULTTONULL)) return true;
    if (Application && Application->MainForm() && Application->MainForm()->HandleAllocated())
        return MonitorFromWindow(Application->MainForm()->WindowHandle(), MONITOR_DEFAULTTONULL) != nullptr;
    return false;
}

// Tells whether a handle exists or could be made, without making one. An existing window counts
// even during destruction; otherwise a control being destroyed is refused, and the question passes
// up the parents.
bool CanGetHandle(TWinControl* control) {
    if (!control) return false;
    if (control->HandleAllocated()) return true;
    if (control->HasState(csDestroying)) return false;
    if (control->ParentWindow()) return true;
    if (control->Parent()) return CanGetHandle(control->Parent());
    // At the top of the chain only a form can stand without a parent, and it needs the
    // application's window.
    return dynamic_cast<TCustomForm*>(control) && Application && Application->Handle();
}

// Uses the thread's current keyboard state, so Shift and the other modifiers count. Yields 0
// unless the key gives exactly one character, which rules out dead keys and keys that give none or
// several.
char16_t VirtualKeyToChar(unsigned key) {
    unsigned char state[256];
    if (!GetKeyboardState(state)) return 0;
    char16_t out[4];
    const int n = ToUnicode(key, MapVirtualKey(key, 0), state, out, 4);
    return n == 1 ? out[0] : 0;
}

unsigned DoubleClickTime() { return GetDoubleClickTime(); }

int NearestSideOfRect(const TRect& r, TPoint p, bool horizontal, bool vertical) {
    if (!horizontal && !vertical) return 0;
    // Twice the centre keeps odd sizes exact.
    const long long cx2 = static_cast<long long>(r.Left) + r.Right;
    const long long cy2 = static_cast<long long>(r.Top) + r.Bottom;
    // A tie goes to the right or bottom. For a rectangle 0..5 the doubled centre is 5: x = 2 gives
    // 4 and the left side, x = 3 gives 6 and the right side.
    if (!vertical) return 2LL * p.X < cx2 ? 1 : 2;
    if (!horizontal) return 2LL * p.Y < cy2 ? 3 : 4;
    // Sides of the point against the diagonal bottom-left → top-right and
    // top-left → bottom-right.
    const long long w = static_cast<long long>(r.Right) - r.Left;
    const long long h = static_cast<long long>(r.Bottom) - r.Top;
    const long long px = static_cast<long long>(p.X) - r.Left;
    const long long py = static_cast<long long>(p.Y) - r.Top;
    // The two signs pick one of four triangles. In a 100 by 50 rectangle the point (10, 25) gives
    // rising = -2000 and falling = 2000, hence left. The products are 64-bit so that large
    // coordinates do not overflow.
    const long long rising = w * (py - h) + h * px;  // > 0: below the rising diagonal
    const long long falling = w * py - h * px;       // > 0: below the falling diagonal
    // The exact centre gives zero twice and counts as top.
    if (rising <= 0 && falling <= 0) return 3;
    if (rising > 0 && falling > 0) return 4;
    return falling > 0 ? 1 : 2;
}

// ssDouble is not in the mask, so a state holding only that flag still counts as empty.
bool IsShiftStateEmpty(TShiftState shift) {
    return (shift & (ssShift | ssAlt | ssCtrl | ssLeft | ssRight | ssMiddle)) == 0;
}

// The state must equal ssLeft exactly, so a modifier key or a second button fails the test.
bool IsPlainLeftClick(TShiftState shift, bool allowDouble) {
    const TShiftState rest = shift & ~(allowDouble ? TShiftState{ssDouble} : TShiftState{0});
    return rest == ssLeft;
}

bool HasChildStyle(HWND window) {
    return window && (static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)) & WS_CHILD) != 0;
}

// GetParent returns the owner for an owned popup, so the walk also crosses from a popup to its
// owner window.
bool IsSameOrChildWindow(HWND parent, HWND window) {
    if (!parent) return false;
    for (HWND w = window; w; w = GetParent(w))
        if (w == parent) return true;
    return false;
}

// Starts one step above the window, so unlike IsSameOrChildWindow it is false when both handles
// are the same.
bool IsParentWindow(HWND owner, HWND window) {
    if (!owner) return false;
    for (HWND w = window ? GetParent(window) : nullptr; w; w = GetParent(w))
        if (w == owner) return true;
    return false;
}

// Forms open in the designer do not count, whatever their style; a null control gives false.
bool IsMDIChildForm(TControl* control) {
    auto* form = dynamic_cast<TCustomForm*>(control);
    return form && form->FormStyle() == fsMDIChild && !form->HasState(csDesigning);
}

bool IsMDIParentForm(TControl* control) {
    auto* form = dynamic_cast<TCustomForm*>(control);
    return form && form->FormStyle() == fsMDIForm && !form->HasState(csDesigning);
}

// GetKeyState sets the high bit for a held key, which makes the value negative. It reflects the
// messages processed so far, not the hardware at this instant.
bool IsCtrlPressed() { return GetKeyState(VK_CONTROL) < 0; }

// The three tests nest: IsTextChar adds code 8 to what IsNotControlChar accepts, and IsEditChar
// adds 22 and 24 to that.
bool IsEditChar(char16_t ch) { return ch >= 32 || ch == 8 || ch == 22 || ch == 24; }
bool IsTextChar(char16_t ch) { return ch >= 32 || ch == 8; }
bool IsNotControlChar(char16_t ch) { return ch >= 32; }

// Judges one character without its position, so each character of "1--2" passes; the finished text
// still needs parsing.
bool IsNumberInputChar(char16_t ch, int kind, char16_t decimalSeparator) {
    if (ch == u'+' || ch == u'-' || (ch >= u'0' && ch <= u'9')) return true;
    if (kind >= 1 && ch == decimalSeparator) return true;
    return kind == 2 && (ch == u'e' || ch == u'E');
}

// Digits (48 to 57), letters (65 to 90) and the space bar (32) fall between the ranges and give
// false, while the numeric keypad and the function keys fall inside 91 to 145.
bool IsSystemKey(unsigned key) {
    if (key > 255) return false;
    return key == 3 || key == 8 || key == 9 || key == 12 || key == 13 || (key >= 16 && key <= 20) ||
           key == 27 || (key >= 33 && key <= 47) || (key >= 91 && key <= 145) ||
           (key >= 160 && key <= 165) || key == 229 || (key >= 246 && key <= 254);
}

bool IsWindowReallyEnabled(HWND window) {
    if (!window || !IsWindow(window)) return false;
    // A disabled parent blocks input to its children, so each one is checked. The walk stops at
    // the first window without the child style, so a popup's owner has no say.
    for (HWND w = window; w; w = HasChildStyle(w) ? GetParent(w) : nullptr)
        if (!IsWindowEnabled(w)) return false;
    return true;
}

bool IsWindowShown(TWinControl* control) {
    return control && control->HandleAllocated() && IsWindowVisible(control->WindowHandle());
}

// A null handle on either side stands for the screen, as MapWindowPoints defines it.
TPoint MapPointBetweenWindows(TPoint p, HWND from, HWND to) {
    POINT pt{p.X, p.Y};
    MapWindowPoints(from, to, &pt, 1);
    return {pt.X, pt.Y};
}

TRect MapRectBetweenWindows(const TRect& r, HWND from, HWND to) {
    const TPoint a = MapPointBetweenWindows({r.Left, r.Top}, from, to);
    const TPoint b = MapPointBetweenWindows({r.Right, r.Bottom}, from, to);
    return Rect(a.X, a.Y, b.X, b.Y);
}

TRect SafeClientRect(HWND window) {
    RECT r{};
    if (!window || !GetClientRect(window, &r)) return {};
    return Rect(r.Left, r.Top, r.Right, r.Bottom);
}

TRect SafeWindowRect(HWND window) {
    RECT r{};
    if (!window || !GetWindowRect(window, &r)) return {};
    return Rect(r.Left, r.Top, r.Right, r.Bottom);
}

TRect ControlWindowRect(TWinControl* control) {
    return control && control->HandleAllocated() ? SafeWindowRect(control->WindowHandle()) : TRect{};
}

// WindowFromPoint passes over disabled windows; the descent below skips only invisible ones, so a
// disabled child can be the result.
HWND WindowAtPoint(TPoint screen) {
    HWND w = WindowFromPoint(POINT{screen.X, screen.Y});
    while (w) {
        // The child lookup wants coordinates of the window searched, so they are made afresh from
        // the screen point at each level.
        POINT client{screen.X, screen.Y};
        ScreenToClient(w, &client);
        HWND child = ChildWindowFromPointEx(w, client, CWP_SKIPINVISIBLE);
        // Null means the point is outside the client area, and the window itself means no child is
        // there; either ends the descent.
        if (!child || child == w) break;
        w = child;
    }
    return w;
}

namespace {

// Drops single ampersands and halves double ones: "&File" becomes "File" and "Save && Exit"
// becomes "Save & Exit". A lone ampersand at the end, as in "A&", gives "A_" with markTrailing and
// "A" without.
template <typename Str, typename View>
Str StripAccelerators(View text, bool markTrailing, typename Str::value_type underscore) {
    Str out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        // This test must come before the next one, which reads the character after the ampersand.
        if (i + 1 == text.size()) {
            if (markTrailing) out += underscore;
        } else if (text[i + 1] == '&') {
            out += text[i];
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string RemoveAccelChars(std::string_view text, bool markTrailing) {
    return StripAccelerators<std::string>(text, markTrailing, '_');
}

std::u16string RemoveAccelChars(std::u16string_view text, bool markTrailing) {
    return StripAccelerators<std::u16string>(text, markTrailing, u'_');
}

// Follows owners, not visual parents, and puts each name in front, so the outermost owner comes
// first. A null component gives an empty path.
std::string GetComponentPath(TComponent* component) {
    std::string path;
    for (TComponent* c = component; c; c = c->Owner())
        path = path.empty() ? c->Name() : c->Name() + "." + path;
    return path;
}

// ssAlt and ssDouble have no counterpart among these flags and are dropped.
unsigned ShiftStateToKeyFlags(TShiftState shift) {
    unsigned flags = 0;
    if (shift & ssShift) flags |= MK_SHIFT;
    if (shift & ssCtrl) flags |= MK_CONTROL;
    if (shift & ssLeft) flags |= MK_LBUTTON;
    if (shift & ssRight) flags |= MK_RBUTTON;
    if (shift & ssMiddle) flags |= MK_MBUTTON;
    return flags;
}

TDragObject* CurrentDragObject() { return currentDragObject; }
void SetCurrentDragObject(TDragObject* object) { currentDragObject = object; }

void BeginHourglass() {
    // Only the outermost call saves; a nested one would save the hourglass itself and the old
    // cursor would be lost.
    if (hourglassCount++ == 0 && Screen) {
        hourglassSaved = Screen->Cursor();
        Screen->SetCursor(crHourGlass);
    }
}

void EndHourglass() {
    // A surplus call is ignored, so it cannot upset the next pair.
    if (hourglassCount == 0) return;
    if (--hourglassCount == 0 && Screen) Screen->SetCursor(hourglassSaved);
}

// A cross-cast: the component's class has to derive from IcxPopupMenu as well as TComponent.
IcxPopupMenu* LibraryPopupMenuOf(TComponent* menu) { return dynamic_cast<IcxPopupMenu*>(menu); }

bool PopupMenuShortCut(TComponent* menu, TMessage& keyMessage) {
    if (IcxPopupMenu* library = LibraryPopupMenuOf(menu)) return library->IsShortCutMessage(keyMessage);
    auto* popup = dynamic_cast<TPopupMenu*>(menu);
    return popup && popup->WindowHandle() && popup->IsShortCut(keyMessage);
}

// Adds up item heights column by column and returns the tallest column plus 4. Needs a menu and an
// existing Screen.
int PopupMenuHeight(TPopupMenu* menu) {
    TScreenCanvas canvas;
    canvas.SetFont(Screen->MenuFont());
    const int defaultHeight = canvas.TextHeight("Qg") + 4;
    int column = 0, tallest = 0;
    TMenuItem* items = menu->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TMenuItem* item = items->Items(i);
        // A hidden item is skipped before its break is looked at, so it starts no column.
        if (!item->Visible()) continue;
        int width = 0, height = defaultHeight;
        // Plain items keep the default height; those with their own drawing or an image are
        // measured.
        if (menu->OwnerDraw() || item->GetImageList() || item->HasBitmap()) item->MeasureItem(&canvas, width, height);
        // With items of height 20 and a break on the third of three, the columns reach 40 and 20,
        // and the result is 44.
        if (item->Break() != mbNone) column = 0;
        column += height;
        tallest = std::max(tallest, column);
    }
    return tallest + 4;
}

// Returns whether a menu was shown. AutoPopup is asked only of platform menus; a library menu is
// shown regardless and does not receive the control.
bool PopupMenuAtPoint(TControl* control, TComponent* menu, int x, int y) {
    if (IcxPopupMenu* library = LibraryPopupMenuOf(menu)) {
        library->Popup(x, y);
        return true;
    }
    auto* popup = dynamic_cast<TPopupMenu*>(menu);
    if (!popup || !popup->AutoPopup()) return false;
    // Set before the menu opens so that its handlers can ask which control it was opened for.
    popup->SetPopupComponent(control);
    popup->Popup(x, y);
    return true;
}

namespace {

// Scales everything below the parent but not the parent itself, whose size ScaleFormToFont sets
// separately.
void ScaleControls(TWinControl* parent, int multiplier, int divider) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        control->ScaleBy(multiplier, divider);
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) ScaleControls(windowed, multiplier, divider);
    }
}

}  // namespace

void ScaleFormToFont(TCustomForm* form, TFont* font) {
    TScreenCanvas canvas;
    canvas.Font()->Assign(form->Font());
    // Has to be measured before SetFont replaces the form's font.
    const int oldHeight = canvas.TextHeight("Qq");
    form->SetFont(font);
    canvas.Font()->Assign(font);
    const int newHeight = canvas.TextHeight("Qq");
    // Nothing to measure the old text by: the layout stays.
    if (oldHeight == 0 || newHeight == oldHeight) return;
    const int clientWidth = form->ClientWidth();
    const int clientHeight = form->ClientHeight();
    // Keeps alignment from moving controls while only some of them are scaled.
    form->DisableAlign();
    ScaleControls(form, newHeight, oldHeight);
    form->EnableAlign();
    // Works from the size saved before scaling, and MulDiv rounds to the nearest: going from
    // height 13 to 16, a client area of 300 by 200 becomes 369 by 246.
    form->SetClientSize(MulDiv(clientWidth, newHeight, oldHeight), MulDiv(clientHeight, newHeight, oldHeight));
}

// RDW_UPDATENOW makes the painting happen before the call returns instead of waiting for the
// message loop.
void UpdateWindowWithChildren(TWinControl* control) {
    if (control && control->HandleAllocated())
        RedrawWindow(control->WindowHandle(), nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void InvalidateControlAndChildren(TWinControl* control, bool invalidate, bool withChildren) {
    if (!control->HandleAllocated() || control->HasState(csDestroying)) return;
    if (TWinControl* parent = control->Parent()) parent->Perform(CM_INVALIDATE, 1, 0);
    if (!invalidate) return;
    InvalidateRect(control->WindowHandle(), nullptr, !(control->ControlStyle() & csOpaque));
    if (!withChildren) return;
    for (int i = 0; i < control->ControlCount(); ++i) {
        // Children without a window are drawn on the control's own surface, so invalidating that
        // has covered them already.
        auto* child = dynamic_cast<TWinControl*>(control->Controls(i));
        if (child && (!(child->ControlStyle() & csOpaque) || child->ParentBackground())) child->Invalidate();
    }
}

int ShowCenteredMessageDialog(const std::string& text, const std::string& caption, TMsgDlgType type,
                              TMsgDlgButtons buttons, int helpContext) {
    // The pointer owns the dialog and frees it after ShowModal returns or throws.
    std::unique_ptr<TMessageForm> dialog(CreateMessageDialog(text, type, buttons));
    if (!caption.empty()) dialog->SetCaption(caption);
    dialog->SetHelpContext(helpContext);
    dialog->SetPosition(poScreenCenter);
    return dialog->ShowModal();
}

}  // namespace foundation
