// The toolbar window as dock sites and the move loop see it: its position
// written back into the bar, re-docking, the two handles while it moves,
// floating sizing, keeping a floating bar on screen, the caption buttons'
// loop and the caption double click.
#include <algorithm>
#include <vector>

#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/caption_buttons.h"
#include "ui/foundation/core/object_links.h"
#include "ui/bars/windows/dock_rows.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars {

using platform::TPoint;
using platform::TRect;
using platform::TSize;

namespace {

// Bars to hide once the message loop runs again, each held by a weak link.
// The list outlives the program's static objects: the links it may still
// hold at exit belong to a controller that is gone by then.
struct PendingHides {
    // Each entry owns its link: HideBarAfterwards acquires it, and it is released either there,
    // once the bar is gone, or by RunPendingHides.
    std::vector<foundation::TcxObjectLink*> links;
    // Zero while no timer is set, so several hides queued together share one timer.
    std::uintptr_t timer = 0;
};

PendingHides& Hides() {
    static PendingHides* hides = new PendingHides;
    return *hides;
}

// A user timer repeats until it is killed, so the callback kills it first and works as a one-shot.
void RunPendingHides(platform::HWND, platform::UINT, std::uintptr_t, platform::DWORD) {
    PendingHides& hides = Hides();
    if (hides.timer) platform::KillTimer(nullptr, hides.timer);
    hides.timer = 0;
    // The list is emptied into a local before any bar is hidden. Hiding a bar can run other code,
    // and a HideBarAfterwards call from there then fills a fresh list and sets a new timer instead
    // of changing the vector being walked.
    const std::vector<foundation::TcxObjectLink*> links = std::move(hides.links);
    hides.links.clear();
    for (foundation::TcxObjectLink* link : links) {
        // A bar whose window came back meanwhile (its dock site's window was
        // made again and showed the waiting bars) stays shown.
        if (auto* bar = static_cast<TdxBar*>(link->Ref))
            if (!IsLiveBarControl(bar->Control()) || !bar->Control()->HandleAllocated()) bar->SetVisible(false);
        foundation::ReleaseObjectLink(link);
    }
}

}  // namespace

// Defers the hide to RunPendingHides for callers that cannot hide the bar on the spot. A null bar
// is ignored; a bar queued twice gets two entries, and each goes through the same check.
void HideBarAfterwards(TdxBar* bar) {
    if (!bar) return;
    PendingHides& hides = Hides();
    // Links whose bar has been freed are given back here, so dead entries do not pile up while the
    // timer waits.
    std::erase_if(hides.links, [](foundation::TcxObjectLink* link) {
        if (link->Ref) return false;
        foundation::ReleaseObjectLink(link);
        return true;
    });
    hides.links.push_back(foundation::AcquireObjectLink(bar));
    // With no window given, the timer message reaches the callback through the thread's message
    // loop. If SetTimer fails it returns 0, and the next call tries again.
    if (!hides.timer) hides.timer = platform::SetTimer(nullptr, 0, 0, &RunPendingHides);
}

// ---- Position ---------------------------------------------------------------------------------

void TdxBarControl::WindowPosChanged(platform::TMessage& message) {
    TCustomdxBarControl::WindowPosChanged(message);
    // Redock raises internalLock_ while it swaps site, style and window, so positions passed
    // through on the way are not written into the bar.
    if (!bar_ || internalLock_ > 0) return;
    bar_->SetDockingStyleAndControl(DockingStyle(), DockControl());
    SaveBarPosition();
}

// Copies the window's place into the bar, docked and floating values separately, so that each
// survives while the other is in use. Nothing is saved during a move; SetMoving saves once when
// the move ends.
void TdxBarControl::SaveBarPosition() {
    TdxBarManager* manager = BarManager();
    if (!bar_ || !bar_->Visible() || moving_ || !manager || manager->IsDestroying()) return;
    // The designer lock and savingPosition_ are undone both at the end and in the catch block, so
    // a setter that throws leaves neither of them set.
    manager->LockDesignerModified(true);
    savingPosition_ = true;
    try {
        if (DockingStyle() != dsNone) {
            if (!manager->IsRestoringBars()) {
                bar_->SetDockedDockingStyle(DockingStyle());
                TdxDockControl* site = DockControl();
                // An automatic site is stored as null. ToggleDocking reads null as a request to
                // look up the automatic site for the style.
                bar_->SetDockedDockControl(site && !BarSeams().IsAutomaticDockSite(site) ? site : nullptr);
                // Without a column the window has no place in a row, and the last docked position
                // is kept.
                if (TdxDockCol* column = DockColumn()) {
                    bar_->SetOneOnRow(column->Row()->ColumnCount() == 1);
                    bar_->SetDockedLeft(Left());
                    bar_->SetDockedTop(Top());
                }
            }
        } else if (TWinControl::HandleAllocated()) {
            // The corner comes from the window but the size from the client area, because
            // BarSizeFor adds the floating frame to the saved client width itself.
            const TRect window = WindowRect();
            bar_->SetFloatLeft(window.Left);
            bar_->SetFloatTop(window.Top);
            bar_->SetFloatClientWidth(ClientWidth());
            bar_->SetFloatClientHeight(ClientHeight());
        }
    } catch (...) {
        savingPosition_ = false;
        manager->LockDesignerModified(false);
        throw;
    }
    savingPosition_ = false;
    manager->LockDesignerModified(false);
}

// ---- Rows and columns ----------------------------------------------------------------------

TdxDockCol* TdxBarControl::DockColumn() {
    // Searches the site's rows for the column holding this window. Null means floating, no bar,
    // manager or site, or not placed in a row yet, so callers must check it.
    TdxDockControl* site = DockControl();
    if (DockingStyle() == dsNone || !bar_ || !bar_->BarManager() || !site) return nullptr;
    TdxBarSeams& seams = BarSeams();
    for (int r = 0; r < seams.RowCount(site); ++r)
        if (TdxDockRow* row = seams.RowAt(site, r))
            if (TdxDockCol* column = row->ColumnOfWindow(this)) return column;
    return nullptr;
}

int TdxBarControl::RowIndex() {
    TdxDockCol* column = DockColumn();
    // Zero stands both for the first row and for a bar without a column; a negative index from the
    // lookup is raised to zero too.
    return column ? std::max(BarSeams().RowIndex(DockControl(), column->Row()), 0) : 0;
}

int TdxBarControl::ColumnIndex() {
    TdxDockCol* column = DockColumn();
    return column ? column->Row()->IndexOfColumn(column) : 0;
}

// ---- Re-docking and moving -------------------------------------------------------------------

void TdxBarControl::Redock(TdxBarDockingStyle style, TdxDockControl* site) {
    if (HasState(bcsInDestruction | bcsDestroyed)) return;
    // A move keeps the window while it goes from site to site; between a
    // site and floating it needs the other kind of window: a child of the
    // site or a popup owned by the form.
    const bool child = TWinControl::HandleAllocated() &&
                       (platform::GetWindowLongPtr(WindowHandle(), platform::GWL_STYLE) & platform::WS_CHILD);
    // Held until the new site, style and window agree, and lowered again on both the normal and
    // the throwing path.
    ++internalLock_;
    try {
        if (moving_ && child && style != dsNone) {
            // Site and style are set before DockSiteWindow is asked, so that the window is handed
            // to its new parent and not to the old one.
            SetDockControl(site);
            SetDockingStyle(style);
            if (platform::TWinControl* siteWindow = DockSiteWindow())
                platform::SetParent(WindowHandle(), siteWindow->Handle());
            Rebuild();
        } else {
            // The old window goes before the properties change, and HandleNeeded then makes one
            // that suits the new style.
            if (TWinControl::HandleAllocated()) DestroyHandle();
            SetDockControl(site);
            SetDockingStyle(style);
            HandleNeeded();
            RefreshFrame();
        }
    } catch (...) {
        --internalLock_;
        throw;
    }
    --internalLock_;
}

// Calling it with the current state does nothing. The flag is changed before SaveBarPosition runs,
// since that method returns at once while moving_ is set.
void TdxBarControl::SetMoving(bool moving) {
    if (moving == moving_) return;
    movingChanging_ = true;
    moving_ = moving;
    if (bar_ && bar_->BarManager() && bar_->BarManager()->Bars())
        bar_->BarManager()->Bars()->SetMovingBar(moving ? bar_ : nullptr);
    movingChanging_ = false;
    SetCursor(moving ? platform::crSizeAll : platform::crDefault);
    if (!moving) SaveBarPosition();
    if (TWinControl::HandleAllocated()) Perform(platform::WM_SIZE);
    Rebuild();
}

// Keeps the grab point together with the bar's size at that moment, so that GrabOffsetFor can
// scale it to another shape.
void TdxBarControl::SetGrabRatios(TPoint offset, TSize size) {
    grabOffset_ = offset;
    grabSize_ = size;
}

// Keeps the cursor at the same relative spot when the bar changes size. Grabbed at 50 of a width
// of 200, a bar that becomes 120 wide is held at 120 * 50 / 200 = 30. The product is taken in long
// long so that it cannot overflow an int.
TPoint TdxBarControl::GrabOffsetFor(TdxBarDockingStyle style) {
    const TSize size = BarSizeFor(style);
    // A bar grabbed while it had no extent is held by its middle.
    const int x = grabSize_.cx > 0 ? static_cast<int>(static_cast<long long>(size.cx) * grabOffset_.X / grabSize_.cx)
                                   : size.cx / 2;
    const int y = grabSize_.cy > 0 ? static_cast<int>(static_cast<long long>(size.cy) * grabOffset_.Y / grabSize_.cy)
                                   : size.cy / 2;
    return {x, y};
}

void TdxBarControl::ToggleDocking() {
    TdxBarManager* manager = BarManager();
    if (!bar_ || !manager) return;
    TdxBarDockingStyle style = dsNone;
    TdxDockControl* site = nullptr;
    // A floating bar goes back to its saved docking, or to the top if it has none. A docked bar
    // keeps the initial values, dsNone and no site, and so floats.
    if (DockingStyle() == dsNone) {
        style = bar_->DockedDockingStyle();
        site = bar_->DockedDockControl();
        if (style == dsNone) style = dsTop;
        if (!site) site = manager->Bars()->AutomaticDockSite(style);
    }
    if (!manager->BarCanDock(bar_, style, site)) return;
    TdxBar* bar = bar_;
    // Hiding the bar may free it and this window with it. From here on only the local bar and its
    // link are used, and no member is touched.
    foundation::TcxObjectLink* link = foundation::AcquireObjectLink(bar);
    bar->SetVisible(false);
    if (link->Ref) {
        if (style != dsNone && site) bar->SetDockControl(site);
        bar->SetDockingStyle(style);
        bar->SetVisible(true);
    }
    foundation::ReleaseObjectLink(link);
}

// ---- Floating frame --------------------------------------------------------------------------

void TdxBarControl::WMSizing(platform::TMessage& m) {
    m.Result = 1;
    if (DockingStyle() != dsNone) return;
    // The edges as WM_SIZING passes them in WParam. A dragged corner matches none of these and
    // falls to the default case, which puts the present rectangle back.
    enum { Left = 1, Right = 2, Top = 3, Bottom = 6 };
    auto* rect = reinterpret_cast<TRect*>(m.LParam);
    const TRect window = WindowRect();
    const TRect client = ClientRect();
    const int borderWidth = window.Width() - client.Width();
    const int borderHeight = window.Height() - client.Height();
    switch (static_cast<int>(m.WParam)) {
    case Left:
    case Right: {
        // The frame snaps to sizes the line breaking can fill. With 8 pixels of border and a
        // dragged width of 208, a width of 200 is asked for; if the layout answers 180, the frame
        // becomes 188 wide. The edge opposite the dragged one stays put.
        const TSize size = SizeForWidth(dsNone, rect->Width() - borderWidth);
        if (m.WParam == Left) rect->Left = rect->Right - size.cx - borderWidth;
        else rect->Right = rect->Left + size.cx + borderWidth;
        rect->Bottom = rect->Top + size.cy + borderHeight;
        break;
    }
    case Top:
    case Bottom: {
        const TSize size = SizeForHeight(dsNone, rect->Height() - borderHeight);
        rect->Right = rect->Left + size.cx + borderWidth;
        if (m.WParam == Top) rect->Top = rect->Bottom - size.cy - borderHeight;
        else rect->Bottom = rect->Top + size.cy + borderHeight;
        break;
    }
    default:
        *rect = window;
        break;
    }
    // Keeps the top edge at -15 or lower on the screen: a top of -40 is moved down by 25.
    if (rect->Top < -15) platform::OffsetRect(rect, 0, -15 - rect->Top);
}

void TdxBarControl::WMWindowPosChanging(platform::TMessage& m) {
    InheritedMessage(m);
    auto* pos = reinterpret_cast<platform::WINDOWPOS*>(m.LParam);
    if (DockingStyle() != dsNone || !pos) return;
    if ((pos->flags & platform::SWP_NOMOVE) && (pos->flags & platform::SWP_NOSIZE)) return;
    const TRect current = WindowRect();
    TRect wanted = current;
    // A flag that leaves out the move or the size means that part of the structure is not valid,
    // so the present value is used for it.
    if (!(pos->flags & platform::SWP_NOMOVE)) wanted = platform::Bounds(pos->x, pos->y, current.Width(), current.Height());
    if (!(pos->flags & platform::SWP_NOSIZE)) {
        wanted.Right = wanted.Left + pos->cx;
        wanted.Bottom = wanted.Top + pos->cy;
    }
    // A bar that touches a monitor anywhere is left where it was asked to go; only one wholly off
    // screen is brought back.
    if (platform::MonitorFromRect(wanted, platform::MONITOR_DEFAULTTONULL)) return;
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    const TRect work = WorkAreaAtPoint(cursor);
    int x = wanted.Left, y = wanted.Top;
    // Only the axis that misses the work area is corrected. With a work area ending at 1920, a bar
    // 300 wide wanted at 2000 goes to 1620.
    if (wanted.Right <= work.Left) x = work.Left;
    if (wanted.Bottom <= work.Top) y = work.Top;
    if (wanted.Left >= work.Right) x = work.Right - wanted.Width();
    if (wanted.Top >= work.Bottom) y = work.Bottom - wanted.Height();
    pos->x = x;
    pos->y = y;
    if (pos->flags & platform::SWP_NOSIZE) {
        pos->cx = wanted.Width();
        pos->cy = wanted.Height();
    }
    // With the flag still set, the system would ignore the corrected position.
    pos->flags &= ~platform::SWP_NOMOVE;
}

// ---- Caption buttons --------------------------------------------------------------------------

void TdxBarControl::WMNCLButtonDown(platform::TMessage& m) {
    // The token expires when this window is freed. It is checked after each step that may run
    // foreign code, before a member is used again.
    std::weak_ptr<void> alive = LifeToken();
    if (IsOutsideDropDown() && ActiveBarWindow() == this) Close();
    if (alive.expired()) return;
    platform::POINT cursor{};
    platform::GetCursorPos(&cursor);
    const TRect window = WindowRect();
    const TPoint point{cursor.X - window.Left, cursor.Y - window.Top};
    const TRect close = CloseButtonRect();
    // -2 is the close button, -1 no button, and zero or more the index of a caption button.
    int button = platform::PtInRect(&close, point) ? -2 : -1;
    if (button == -1 && HasCaptionButtons()) {
        // The buttons are laid out just before the hit test, so that ButtonAt compares the point
        // with current rectangles.
        LayOutCaptionButtons(this);
        button = bar_->CaptionButtons()->ButtonAt(point);
    }
    if (button == -1) {
        InheritedMessage(m);
        return;
    }
    TdxBarManager* manager = BarManager();
    if (manager && !manager->HideFloatingBarsWhenInactive())
        if (platform::TCustomForm* form = manager->AnyForm(); form && form->HandleAllocated())
            platform::SetActiveWindow(form->WindowHandle());
    if (alive.expired()) return;
    const bool clicked = RunCaptionButtonLoop(button) == 1;
    if (alive.expired() || !clicked) return;
    if (button >= 0) {
        ClickCaptionButton(button);
        return;
    }
    // The close button hides the bar, which may free it. The manager is told of the close only if
    // the link shows that the bar survived.
    TdxBar* bar = bar_;
    foundation::TcxObjectLink* link = foundation::AcquireObjectLink(bar);
    bar->SetVisible(false);
    if (link->Ref && manager) {
        manager->DesignerModified();
        manager->DoBarClose(bar);
    }
    foundation::ReleaseObjectLink(link);
}

// 1 when the button was clicked, 0 when not, -1 when the window went.
int TdxBarControl::RunCaptionButtonLoop(int button) {
    std::weak_ptr<void> alive = LifeToken();
    const platform::HWND handle = WindowHandle();
    TdxBarCaptionButtons* captionButtons = button >= 0 ? bar_->CaptionButtons() : nullptr;
    // The close button's state, or the caption button's through the
    // collection's states.
    const auto show = [&](bool over) {
        if (captionButtons) {
            // The count is checked each time, since a message dispatched by the loop can remove
            // buttons.
            if (button < captionButtons->Count())
                captionButtons->Items(button)->SetState(over ? cbsPressed : cbsNormal);
        } else {
            // 2 while the pressed button is under the cursor, 1 while the cursor has left it; the
            // end of the loop sets 0.
            closeButtonState_ = over ? 2 : 1;
        }
        RefreshFrame();
    };
    show(true);
    // Capture brings mouse messages here even from outside the window. Losing it ends the loop
    // below, and the button then does not count as clicked.
    platform::SetCapture(handle);
    bool clicked = false;
    bool shownOver = true;
    const auto overButton = [&] {
        platform::POINT cursor{};
        platform::GetCursorPos(&cursor);
        // Read anew each time, because the window can move while the loop runs.
        const TRect window = WindowRect();
        const TPoint point{cursor.X - window.Left, cursor.Y - window.Top};
        if (captionButtons) return captionButtons->ButtonAt(point) == button;
        const TRect close = CloseButtonRect();
        return button == -2 && platform::PtInRect(&close, point);
    };
    // The loop dispatches every message: one of them may free this window,
    // its bar or the manager; the loop then ends and touches nothing.
    while (!alive.expired() && platform::GetCapture() == handle) {
        platform::MSG msg;
        const int got = platform::GetMessage(&msg, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0 || msg.message == platform::WM_QUIT) {
            // The quit message has been taken off the queue here, so it is posted again for the
            // outer loop to see.
            platform::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == platform::WM_MOUSEMOVE && msg.hwnd == handle) {
            if (const bool over = overButton(); over != shownOver) {
                shownOver = over;
                show(over);
            }
            continue;
        }
        if (msg.message == platform::WM_LBUTTONUP) {
            // The cursor's place at release decides: letting go outside the button cancels the
            // click.
            clicked = overButton();
            break;
        }
        platform::TranslateMessage(&msg);
        platform::DispatchMessage(&msg);
    }
    if (alive.expired()) return -1;
    // If another window has taken the capture meanwhile, it must keep it.
    if (platform::GetCapture() == handle) platform::ReleaseCapture();
    closeButtonState_ = 0;
    if (captionButtons && button < captionButtons->Count()) captionButtons->Items(button)->SetState(cbsNormal);
    RefreshFrame();
    return clicked ? 1 : 0;
}

}  // namespace bars
