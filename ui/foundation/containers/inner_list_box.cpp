// The inner list box of list-box containers.
#include "ui/foundation/containers/inner_list_box.h"

#include "platform/forms/control_messages.h"
#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/user/listbox.h"
#include "platform/user/scrollbar.h"
#include "platform/user/window.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace foundation {

using namespace platform;

namespace {

// KeyPress receives characters, not virtual keys, so Tab and Enter are compared here as character
// codes; KeyUp tests VK_TAB instead.
constexpr char16_t TabKey = 9, EnterKey = 13;

}  // namespace

TcxCustomInnerListBox::TcxCustomInnerListBox(TComponent* owner) : Derive(owner) {
    // Made before the bars, because each bar takes it as master in the loop below.
    lookAndFeel_ = std::make_unique<TcxLookAndFeel>(this);
    lookAndFeel_->OnChanged = [this](TcxLookAndFeel*, TcxLookAndFeelValues) { LookChanged(); };
    SetBorderStyle(bsNone);
    SetControlStyle((ControlStyle() & ~csOpaque) | csDoubleClicks);
    SetParentColor(false);
    SetParentFont(true);
    for (TScrollBarKind kind : {sbHorizontal, sbVertical}) {
        auto* bar = new TcxScrollBar(this);
        // Asks to be told when the bar is freed elsewhere, so that Notification can clear the
        // pointer kept here.
        bar->FreeNotification(this);
        bar->SetKind(kind);
        bar->SetSmallChange(1);
        // A bar stays hidden until UpdateScrollBar finds a visible native bar to lay it over.
        bar->SetVisible(false);
        bar->LookAndFeel()->ChangeMaster(lookAndFeel_.get());
        bar->OnScroll = TScrollEvent(this, &TcxCustomInnerListBox::ScrollBarScroll);
        (kind == sbHorizontal ? hScrollBar_ : vScrollBar_) = bar;
    }
}

// A bar with no parent is freed here; one on the container goes with it
// unless freed first.
TcxCustomInnerListBox::~TcxCustomInnerListBox() {
    // The braces copy both pointers, so a member cleared by Notification during a delete does not
    // disturb the loop.
    for (TcxScrollBar* bar : {hScrollBar_, vScrollBar_})
        if (bar && !bar->Parent()) delete bar;
    // Released after the loop, since the bars deleted there still have it as their master.
    lookAndFeel_.reset();
}

// Clears the pointer to a bar that is going away. The updates, Click and SizeGripRect test these
// pointers for null, so a freed bar is simply left out from then on.
void TcxCustomInnerListBox::Notification(TComponent* component, TOperation operation) {
    Derive::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == hScrollBar_) hScrollBar_ = nullptr;
    if (component == vScrollBar_) vScrollBar_ = nullptr;
}

// Does nothing while the control is being destroyed, while a bar is being given its parent,
// without scroll-bar information, while redrawing is off, or before the window exists. Turning
// redrawing on again makes up for the updates skipped meanwhile.
void TcxCustomInnerListBox::UpdateScrollBars() {
    if (HasState(csDestroying) || scrollBarLock_ > 0 || !IsScrollBarInfoAvailable() || redrawLocked_ ||
        !HandleAllocated())
        return;
    // Changing the bars can make the window recalculate its frame; the flag keeps the
    // WM_NCCALCSIZE case in WndProc from starting another update inside this one.
    calculatingScrollBars_ = true;
    if (hScrollBar_) UpdateScrollBar(hScrollBar_, false);
    if (vScrollBar_) UpdateScrollBar(vScrollBar_, true);
    calculatingScrollBars_ = false;
}

void TcxCustomInnerListBox::UpdateScrollBar(TcxScrollBar* bar, bool vertical) {
    SCROLLBARINFO info;
    // The first rgstate entry describes the bar as a whole; the later ones describe its arrows,
    // page areas and thumb.
    bool shown = Parent() && CallGetScrollBarInfo(Handle(), vertical ? OBJID_VSCROLL : OBJID_HSCROLL, info) &&
                 !(info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN));
    if (shown) {
        // The own bar is a sibling of the list box, so it needs the parent's client coordinates.
        // With the parent's client origin at screen (100, 80), a native bar at (300, 100)-(317,
        // 250) becomes (200, 20)-(217, 170).
        TPoint topLeft = Parent()->ScreenToClient({info.rcScrollBar.Left, info.rcScrollBar.Top});
        TRect r{topLeft.X, topLeft.Y, topLeft.X + info.rcScrollBar.Width(), topLeft.Y + info.rcScrollBar.Height()};
        shown = r.Left >= 0 && r.Top >= 0 && r.Width() <= Width() && r.Height() <= Height();
        if (shown) {
            // The own bar needs both an available native bar and an enabled parent, so it looks
            // disabled together with its container.
            bar->SetEnabled(!(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) && Parent()->Enabled());
            bar->SetBoundsRect(r);
            // While the lock is above zero UpdateScrollBars returns at once, so messages set off
            // by the new parent cannot start a nested update.
            ++scrollBarLock_;
            bar->SetParent(Parent());
            --scrollBarLock_;
            bar->BringToFront();
            bar->SetVisible(true);
        }
    }
    if (!shown) {
        bar->SetVisible(false);
        bar->SetBoundsRect({});
        return;
    }
    SCROLLINFO si;
    // GetScrollInfo requires the structure size to be filled in before the call.
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    if (!GetScrollInfo(Handle(), vertical ? SB_VERT : SB_HORZ, &si)) return;
    // The page is held to the native maximum: with nMax 9 and nPage 12 the bar gets a page of 9.
    SetMirroredScrollParameters(bar, si.nMin, si.nMax, si.nPos, std::min(static_cast<int>(si.nPage), si.nMax));
}

// The horizontal bar scrolls through the native one; the vertical one sets
// the top item for lines and the thumb.
void TcxCustomInnerListBox::ScrollBarScroll(TObject* sender, TScrollCode code, int& position) {
    if (!HandleAllocated()) return;
    bool vertical = sender == vScrollBar_;
    // Indexed directly by TScrollCode, so the entries must stay in the order of that enumeration.
    static constexpr int codes[] = {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBPOSITION,
                                    SB_THUMBTRACK, SB_TOP, SB_BOTTOM, SB_ENDSCROLL};
    int native = codes[code];
    // A scroll message carries the thumb position in 16 bits, so item 70000 would arrive as 4464.
    // Setting the top item directly keeps the whole number.
    if (vertical && (code == scLineUp || code == scLineDown || code == scPosition || code == scTrack)) {
        if (code == scLineUp)
            SetTopIndex(TopIndex() - 1);
        else if (code == scLineDown)
            SetTopIndex(TopIndex() + 1);
        else
            SetTopIndex(position);
    } else {
        TMessage scroll;
        scroll.Msg = vertical ? WM_VSCROLL : WM_HSCROLL;
        // The low word holds the scroll code and the high word the position: SB_THUMBPOSITION (4)
        // at position 40 gives 0x280004.
        scroll.WParam = (static_cast<std::uintptr_t>(position & 0xFFFF) << 16) | static_cast<std::uintptr_t>(native);
        // Calls the inherited handler directly, past WndProc and the container's share in
        // DefaultHandler. The WM_HSCROLL and WM_VSCROLL cases of WndProc therefore do not run, and
        // the bars are updated by hand on the next line.
        Derive::DefaultHandler(scroll);
        UpdateScrollBars();
    }
    // Hands back the position the native bar really reached, which can differ from the one asked
    // for at either end of the list.
    position = GetScrollPos(Handle(), vertical ? SB_VERT : SB_HORZ);
}

void TcxCustomInnerListBox::DeclareMessages(TMessageMap<TcxCustomInnerListBox>& map) {
    map.On<&TcxCustomInnerListBox::WMGetDlgCode>(WM_GETDLGCODE);
    map.On<&TcxCustomInnerListBox::WMSetFocus>(WM_SETFOCUS);
    map.On<&TcxCustomInnerListBox::WMKillFocus>(WM_KILLFOCUS);
    map.On<&TcxCustomInnerListBox::WMContextMenu>(WM_CONTEXTMENU);
    map.On<&TcxCustomInnerListBox::WMPrint>(WM_PRINT);
}

void TcxCustomInnerListBox::LookChanged() {
    if (HandleAllocated()) Invalidate();
}

// The own vertical bar shows the top item at once.
void TcxCustomInnerListBox::Click() {
    // The inherited call can run a user's handler that frees this list box. The token expires with
    // the object, so it is tested before members are touched again; the other handlers here use it
    // the same way.
    std::weak_ptr<void> alive = LifeToken();
    Derive::Click();
    if (alive.expired()) return;
    if (vScrollBar_)
        SetMirroredScrollParameters(vScrollBar_, vScrollBar_->Min(), vScrollBar_->Max(), TopIndex(),
                                    vScrollBar_->PageSize());
    if (container_) container_->Click();
}

void TcxCustomInnerListBox::DblClick() {
    std::weak_ptr<void> alive = LifeToken();
    Derive::DblClick();
    if (!alive.expired() && container_) container_->DblClick();
}

// The container sees the key first and can consume it by setting it to 0; the list box then does
// not handle it.
void TcxCustomInnerListBox::KeyDown(std::uint16_t& key, TShiftState shift) {
    std::weak_ptr<void> alive = LifeToken();
    if (container_) container_->KeyDown(key, shift);
    if (!alive.expired() && key != 0) Derive::KeyDown(key, shift);
}

void TcxCustomInnerListBox::KeyUp(std::uint16_t& key, TShiftState shift) {
    std::weak_ptr<void> alive = LifeToken();
    if (key == VK_TAB) key = 0;
    if (container_) container_->KeyUp(key, shift);
    if (!alive.expired() && key != 0) Derive::KeyUp(key, shift);
}

// Tab is dropped at once, while Enter is dropped after the container has seen it. A letter passes
// through the container, then OnKeyPress, then the search, and each step can end the journey by
// setting the key to 0.
void TcxCustomInnerListBox::KeyPress(char16_t& key) {
    std::weak_ptr<void> alive = LifeToken();
    if (key == TabKey) key = 0;
    if (container_ && key != 0) container_->KeyPress(key);
    if (alive.expired()) return;
    if (key == EnterKey) key = 0;
    if (key == 0) return;
    if (OnKeyPress) OnKeyPress(this, key);
    if (!alive.expired() && key != 0) IncrementalSearch(key);
}

// The typed text picks the first item that starts with it; an emptied text
// goes back to the first item, and an empty list has no item to pick.
void TcxCustomInnerListBox::IncrementalSearch(char16_t& key) {
    if (!autoComplete_) return;
    if (!search_.TakeKey(key, GetTickCount())) return;
    int target = IncrementalSearchTarget(this, search_.Text());
    if (target < 0) return;
    // The target becomes the sole selected item: with 2 and 5 selected and target 7, both are
    // cleared before 7 is set.
    if (MultiSelect()) {
        for (int i = 0; i < Count(); ++i)
            if (Selected(i)) SetSelected(i, false);
        SetSelected(target, true);
    }
    SetItemIndex(target);
    // A found item counts as a click, so the container is told and the own vertical bar follows
    // the new top item.
    Click();
}

void TcxCustomInnerListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseDown(button, shift, x, y);
    if (alive.expired() || !container_) return;
    // Marks the press as coming from the inner control for the length of the container's handler.
    // It is cleared through container_ again, as that handler may have freed the list box or
    // detached it.
    container_->innerMouseDown_ = true;
    // Adding the list box's position gives container coordinates: with the list at (2, 2), a press
    // at (5, 8) arrives as (7, 10).
    container_->MouseDown(button, shift, x + Left(), y + Top());
    if (!alive.expired() && container_) container_->innerMouseDown_ = false;
}

void TcxCustomInnerListBox::MouseMove(TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseMove(shift, x, y);
    if (!alive.expired() && container_) container_->MouseMove(shift, x + Left(), y + Top());
}

void TcxCustomInnerListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseUp(button, shift, x, y);
    if (!alive.expired() && container_) container_->MouseUp(button, shift, x + Left(), y + Top());
}

bool TcxCustomInnerListBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    std::weak_ptr<void> alive = LifeToken();
    if (container_ && container_->DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    return !alive.expired() && Derive::DoMouseWheel(shift, wheelDelta, mousePos);
}

void TcxCustomInnerListBox::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    if (container_)
        container_->DragOver(source, x + Left(), y + Top(), state, accept);
    else
        Derive::DragOver(source, x, y, state, accept);
}

void TcxCustomInnerListBox::DragDrop(TObject* source, int x, int y) {
    if (container_)
        container_->DragDrop(source, x + Left(), y + Top());
    else
        Derive::DragDrop(source, x, y);
}

void TcxCustomInnerListBox::WMGetDlgCode(TMessage& m) {
    InheritedMessage(m);
    if (!container_) return;
    m.Result |= DLGC_WANTCHARS;
    // The high bit of GetKeyState means the key is down. Tab is claimed unless Ctrl is held, so
    // Ctrl+Tab stays with the dialog's own navigation.
    if (!(GetKeyState(VK_CONTROL) & 0x8000)) m.Result |= DLGC_WANTTAB;
}

void TcxCustomInnerListBox::TellContainerFocusChanged() {
    if (container_ && !container_->HasState(csDestroying)) RefreshContainerAtMouse(container_, false);
}

void TcxCustomInnerListBox::WMSetFocus(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (alive.expired() || !container_) return;
    // WParam names the window that lost the focus. When that is the container itself, the focus
    // merely moved inward and nothing is reported.
    if (!container_->HandleAllocated() || reinterpret_cast<HWND>(m.WParam) != container_->Handle())
        TellContainerFocusChanged();
}

void TcxCustomInnerListBox::WMKillFocus(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (!alive.expired()) TellContainerFocusChanged();
}

TRect TcxCustomInnerListBox::SizeGripRect() const {
    if (!hScrollBar_ || !vScrollBar_ || !hScrollBar_->Visible() || !vScrollBar_->Visible()) return {};
    const TRect h = hScrollBar_->BoundsRect(), v = vScrollBar_->BoundsRect();
    // The vertical bar gives the width and the horizontal one the height. With the list at (2, 2),
    // a vertical bar over x 200-217 and a horizontal one over y 130-147 give (198, 128)-(215,
    // 145).
    return {v.Left - Left(), h.Top - Top(), v.Right - Left(), h.Bottom - Top()};
}

void TcxCustomInnerListBox::PaintSizeGripArea() {
    if (container_) FillSizeGripArea(container_, SizeGripRect());
}

// The list box has no menu of its own: the container's shows.
void TcxCustomInnerListBox::WMContextMenu(TMessage& m) {
    if (container_ && container_->HandleAllocated())
        m.Result = SendMessage(container_->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(container_->Handle()),
                               m.LParam);
    else
        InheritedMessage(m);
}

// The native bars lie under the own ones, so a picture of the window leaves
// them out and shows the grip square instead.
void TcxCustomInnerListBox::WMPrint(TMessage& m) {
    // Remembered before the flag is cleared, because the square is filled only for a caller that
    // asked for the non-client area.
    const bool nonClient = m.LParam & PRF_NONCLIENT;
    m.LParam &= ~static_cast<LPARAM>(PRF_NONCLIENT);
    InheritedMessage(m);
    const TRect grip = SizeGripRect();
    if (!nonClient || !container_ || grip.Left >= grip.Right) return;
    HDC dc = reinterpret_cast<HDC>(m.WParam);
    HBRUSH brush = CreateSolidBrush(
        ColorToRGB(container_->GetStyle()->GetLookAndFeel()->ActivePainter()->FormContentColor()));
    FillRect(dc, &grip, brush);
    DeleteObject(brush);
}

void TcxCustomInnerListBox::DragOnPress(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    // With the mode left automatic, the inherited handling would start a drag of the list box
    // itself; here the container is to be dragged. The mode is put back at the end if the list box
    // still exists.
    SetDragMode(dmManual);
    // The cast to short keeps the sign: a word of 0xFFFE is -2, not 65534.
    const TPoint p{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
    const bool shift = m.WParam & MK_SHIFT, ctrl = m.WParam & MK_CONTROL;
    const int item = ItemAtPos(p, true);
    // Shift alone extends a range, so it takes the other branch; a plain press, Ctrl or Ctrl+Shift
    // on a selected item starts the drag without the list box seeing the press.
    if (MultiSelect() && !(shift && !ctrl) && item >= 0 && Selected(item)) {
        container_->BeginDrag(true);
    } else {
        Derive::WndProc(m);
        if (!alive.expired() && container_ && !(MultiSelect() && (shift || ctrl))) container_->BeginDrag(false);
    }
    if (!alive.expired()) SetDragMode(dmAutomatic);
}

void TcxCustomInnerListBox::WndProc(TMessage& m) {
    if (container_ && container_->HandleInnerKeyMessage(m)) return;
    if (m.Msg == WM_PRINTCLIENT) {
        // Goes straight to the default handling, where the container is still offered the message
        // first.
        DefaultHandler(m);
        return;
    }
    if (m.Msg == WM_LBUTTONDOWN && DragMode() == dmAutomatic && container_ && !HasState(csDesigning)) {
        DragOnPress(m);
        return;
    }
    // Set before the inherited call, so an update triggered during it already sees the new state.
    if (m.Msg == WM_SETREDRAW) redrawLocked_ = m.WParam == 0;
    std::weak_ptr<void> alive = LifeToken();
    Derive::WndProc(m);
    if (alive.expired()) return;
    switch (m.Msg) {
        case WM_SETREDRAW:
            if (m.WParam) UpdateScrollBars();
            break;
        case WM_NCCALCSIZE:
            if (!calculatingScrollBars_) UpdateScrollBars();
            break;
        case WM_NCPAINT:
            PaintSizeGripArea();
            break;
        case WM_WINDOWPOSCHANGED:
            UpdateScrollBars();
            if (!alive.expired()) {
                const TRect grip = SizeGripRect();
                if (grip.Left < grip.Right && HandleAllocated()) {
                    RECT window;
                    GetWindowRect(Handle(), &window);
                    // WM_NCPAINT takes its region in screen coordinates: with the window at (300,
                    // 200), the square (198, 128)-(215, 145) becomes (498, 328)-(515, 345). The
                    // message comes back through WndProc and ends in PaintSizeGripArea.
                    HRGN region = CreateRectRgn(window.Left + grip.Left, window.Top + grip.Top,
                                                window.Left + grip.Right, window.Top + grip.Bottom);
                    SendMessage(Handle(), WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
                    // SendMessage has returned by now, so the region is no longer in use and is
                    // freed by its maker.
                    DeleteObject(region);
                }
            }
            break;
        // These can change the item count, the top item, the width or the bar metrics, so the own
        // bars are matched to the native ones again.
        case WM_HSCROLL: case WM_VSCROLL: case LB_ADDSTRING: case LB_INSERTSTRING:
        case LB_DELETESTRING: case LB_RESETCONTENT: case LB_SETCURSEL: case LB_SETHORIZONTALEXTENT:
        case LB_SETTOPINDEX: case LB_SETCARETINDEX: case WM_MOUSEWHEEL: case CM_WININICHANGE:
            UpdateScrollBars();
            break;
        case WM_DESTROY:
            // A new window starts with redrawing on; a lock left from the old one would keep
            // UpdateScrollBars from running.
            redrawLocked_ = false;
            break;
        default:
            break;
    }
}

void TcxCustomInnerListBox::DefaultHandler(TMessage& m) {
    if (container_ && ContainerHandlesInnerMessage(container_, m)) return;
    Derive::DefaultHandler(m);
}

}  // namespace foundation
