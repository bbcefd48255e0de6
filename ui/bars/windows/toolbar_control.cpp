// The toolbar window: creation, its frame, painting, the mark, the MDI
// buttons, keyboard mode and the docking operations dock sites and the
// move loop use.
#include "ui/bars/windows/toolbar_control.h"

#include <algorithm>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/canvas.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/menu.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/access/bar_control_helpers.h"
#include "ui/bars/access/caption_button_helpers.h"
#include "ui/bars/access/mark_helper.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/design/quick_customization.h"
#include "ui/bars/design/toolbars_popup.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/caption_buttons.h"
#include "ui/bars/windows/dock_rows.h"
#include "ui/foundation/fading/fader.h"
#include "ui/foundation/graphics/alpha_bitmap.h"
#include "ui/foundation/core/resource_strings.h"

namespace bars {

using platform::TPoint;
using platform::TRect;
using platform::TSize;

// One state serves all the toolbar windows, as there is a single mouse. Its Window field names the
// bar that the hot or pressed button belongs to, and code that acts on the state compares that
// field with itself first. A window clears the state when it is destroyed, so the pointer does not
// outlive it.
TdxBarMDIButtonsState& MDIButtonsState() {
    static TdxBarMDIButtonsState state;
    return state;
}

namespace {

// A part leaving its hot look fades out, one taking it fades in; the fader
// asks the helper whether it can.
void FadeBetween(foundation::TdxFadingObjectHelper* helper, bool fadeOut, bool fadeIn) {
    foundation::TdxFader* fader = foundation::dxFader();
    if (!helper || !fader) return;
    // Fading out wins when both flags are set, and with neither set nothing starts. A null helper
    // is accepted, which lets callers pass the result of MDIButtonFadingHelper for an index of -1.
    if (fadeOut) fader->StartFadeOut(helper);
    else if (fadeIn) fader->StartFadeIn(helper);
}

}  // namespace

// The view info and the faders are made before the links and the metrics are set, since both of
// those steps can already ask for them. The bar may be null: the window then has no manager and no
// links, and keeps its own font.
TdxBarControl::TdxBarControl(platform::TComponent* owner, TdxBar* bar)
    : Derive(owner, bar ? bar->BarManager() : nullptr), bar_(bar), backgroundCache_(std::make_unique<platform::TBitmap>()) {
    viewInfo_.reset(CreateViewInfo());
    markFader_ = std::make_unique<TdxBarControlMarkFadingHelper>(this);
    for (int index = mdibMinimize; index <= mdibClose; ++index)
        mdiButtonFaders_[index] = std::make_unique<TdxBarControlMDIButtonFadingHelper>(this, index);
    mdiButtonWidth_ = platform::GetSystemMetrics(platform::SM_CXMENUSIZE) - 2;
    mdiButtonHeight_ = platform::GetSystemMetrics(platform::SM_CYMENUSIZE) - 4;
    if (bar_) {
        SetItemLinks(bar_->ItemLinks());
        ApplyFont();
    }
    // Sizes are asked for before the window has a handle.
    CalcMetrics();
}

// Faders and accessibility helpers hold a pointer to this window, so they go first. After that,
// each place that could still name the window is cleared: the shared MDI button state, the
// manager's focused bar, the timer and the dock row.
TdxBarControl::~TdxBarControl() {
    markFader_.reset();
    for (auto& fader : mdiButtonFaders_) fader.reset();
    markHelper_.Drop();
    captionButtonsHelper_.Drop();
    captionButtonHelpers_.clear();
    std::weak_ptr<void> alive = LifeToken();
    // The state outlives the window, and a pointer left in it would be compared and used by the
    // next bar under the mouse.
    if (MDIButtonsState().Window == this) MDIButtonsState() = {};
    if (active_) {
        if (BarManager() && BarManager()->FocusedBarControl() == this) BarManager()->SetFocusedBarControl(nullptr);
    }
    if (markTimer_ && TWinControl::HandleAllocated()) KillTimerAndClear(WindowHandle(), markTimer_);
    // A docked window that goes leaves its site's row: hidden while the
    // manager is locked, the site would lay it out and repaint it at the
    // unlock, freed.
    if (TdxDockCol* column = DockColumn()) column->Row()->DeleteColumn(column->Row()->IndexOfColumn(column));
}

// The manager becomes the owner of the window. The docking style is set before a handle exists,
// because CreateParams chooses between a child and a popup window by it.
TdxBarControl* TdxBarControl::CreateForBar(TdxBar* bar) {
    if (!bar) return nullptr;
    TdxBarManager* manager = bar->BarManager();
    auto* window = new TdxBarControl(manager, bar);
    window->SetDockingStyle(bar->DockingStyle());
    return window;
}

// WndProc sees a message before these handlers do and can swallow it, as it does with a double
// click on the caption.
void TdxBarControl::DeclareMessages(platform::TMessageMap<TdxBarControl>& map) {
    map.On<&TdxBarControl::WMDestroy>(platform::WM_DESTROY);
    map.On<&TdxBarControl::WMGetDlgCode>(platform::WM_GETDLGCODE);
    map.On<&TdxBarControl::WMGetMinMaxInfo>(platform::WM_GETMINMAXINFO);
    map.On<&TdxBarControl::WMLButtonDblClk>(platform::WM_LBUTTONDBLCLK);
    map.On<&TdxBarControl::WMLButtonUp>(platform::WM_LBUTTONUP);
    map.On<&TdxBarControl::WMMouseActivate>(platform::WM_MOUSEACTIVATE);
    map.On<&TdxBarControl::WMNCCalcSize>(platform::WM_NCCALCSIZE);
    map.On<&TdxBarControl::WMNCHitTest>(platform::WM_NCHITTEST);
    map.On<&TdxBarControl::WMNCLButtonDown>(platform::WM_NCLBUTTONDOWN);
    map.On<&TdxBarControl::WMNCPaint>(platform::WM_NCPAINT);
    map.On<&TdxBarControl::WMSetCursor>(platform::WM_SETCURSOR);
    map.On<&TdxBarControl::WMSize>(platform::WM_SIZE);
    map.On<&TdxBarControl::WMSizing>(0x0214);
    map.On<&TdxBarControl::WMTimer>(platform::WM_TIMER);
    map.On<&TdxBarControl::WMWindowPosChanging>(platform::WM_WINDOWPOSCHANGING);
    map.On<&TdxBarControl::CMFontChanged>(platform::CM_FONTCHANGED);
}

// ---- Window creation ---------------------------------------------------------------------

platform::TWinControl* TdxBarControl::DockSiteWindow() {
    // Null for a floating bar, and also for a site whose component is not a window. Callers have
    // to be ready for both.
    TdxDockControl* site = DockControl();
    return site ? dynamic_cast<platform::TWinControl*>(BarSeams().DockSiteComponent(site)) : nullptr;
}

void TdxBarControl::CreateParams(platform::TCreateParams& params) {
    Derive::CreateParams(params);
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, which docks and undocks the bar
    // from its caption. The redraw styles repaint the whole bar on a new size, as its items move.
    params.WindowClass.style |= platform::CS_VREDRAW | platform::CS_HREDRAW | platform::CS_DBLCLKS;
    // No extended style is kept, so the system adds no edge of its own. The borders come from
    // WMNCCalcSize and the painter.
    params.ExStyle = 0;
    if (DockingStyle() != dsNone) {
        params.Style = platform::WS_CHILD | platform::WS_CLIPSIBLINGS | platform::WS_CLIPCHILDREN;
        // Asking the site for its Handle creates it when needed, since a child window cannot exist
        // without its parent. Parent() serves when the site has no window.
        if (platform::TWinControl* site = DockSiteWindow()) params.WndParent = site->Handle();
        else if (Parent()) params.WndParent = Parent()->Handle();
    } else {
        // As a popup owned by the form's window, a floating bar stays above the form and is hidden
        // with it when the form is minimized. The form is not made to create its handle for this:
        // without one the popup has no owner.
        params.Style = platform::WS_POPUP | platform::WS_CLIPSIBLINGS | platform::WS_CLIPCHILDREN;
        platform::TCustomForm* form = BarManager() ? BarManager()->AnyForm() : nullptr;
        params.WndParent = form && form->HandleAllocated() ? form->WindowHandle() : nullptr;
    }
}

void TdxBarControl::CreateWnd() {
    Derive::CreateWnd();
    if (!TWinControl::HandleAllocated()) return;
    platform::SetWindowText(WindowHandle(), GetCaption());
    // The frame is told that it is active, although no activation has taken place.
    platform::SendMessage(WindowHandle(), platform::WM_NCACTIVATE, 1, 0);
}

// ---- Questions -------------------------------------------------------------------------

bool TdxBarControl::CanBeMoved() {
    return bar_ && bar_->CanDockSomewhere() && !(BarManager() && BarManager()->IsDesigning() && false);
}

// IsWindowVisible looks at the parents too, so a docked bar on a hidden form does not count as
// shown.
bool TdxBarControl::IsShown() { return TWinControl::HandleAllocated() && platform::IsWindowVisible(WindowHandle()); }

void TdxBarControl::ClickCaptionButton(int index) {
    TdxBarCaptionButtons* buttons = bar_ ? bar_->CaptionButtons() : nullptr;
    if (!buttons || index < 0 || index >= buttons->Count()) return;
    buttons->Items(index)->Click();
}

bool TdxBarControl::HasCaptionButtons() {
    return bar_ && bar_->CaptionButtons() && bar_->CaptionButtons()->Count() > 0;
}

// Places the buttons from right to left, beginning beside the close button, or beside the
// customize button if that is further left. With a caption {4, 4, 104, 20} and buttons 14 by 14,
// the close button starts at 90, the last button takes 75 to 89 and the one before it 61 to 75,
// all from y 5. The rectangles are in window coordinates.
void LayOutCaptionButtons(TdxBarControl* window) {
    TdxBarCaptionButtons* buttons = window->Bar() ? window->Bar()->CaptionButtons() : nullptr;
    if (!buttons) return;
    TdxBarPainter* painter = window->ActivePainter();
    const bool shown = painter && window->DockingStyle() == dsNone && window->HasFloatingBorder();
    TRect caption{};
    TSize size{};
    if (shown) {
        painter->FloatingCaptionRect(window->NonClientRect(), caption);
        painter->CloseButtonSize(size);
    }
    int right = caption.Right;
    if (const TRect close = window->CloseButtonRect(); !platform::IsRectEmpty(&close)) right = close.Left - 1;
    // The customize button limits the row just when it lies in the right half of the caption. On
    // the left side it is not in the way.
    if (const TRect customize = window->CustomizeButtonRect(); !platform::IsRectEmpty(&customize) &&
                                                                customize.Left > caption.Left + caption.Width() / 2)
        right = std::min(right, customize.Left - 1);
    const int top = caption.Top + (caption.Height() - size.cy) / 2;
    for (int i = buttons->Count() - 1; i >= 0; --i) {
        TRect rect{};
        // A button that does not fit, or any button of a bar without a floating frame, gets an
        // empty rectangle. That keeps it from being painted, and since right stays where it is,
        // the buttons before it do not fit either.
        if (shown && right - size.cx >= caption.Left) {
            rect = platform::Bounds(right - size.cx, top, size.cx, size.cy);
            right = rect.Left;
        }
        buttons->Items(i)->SetRect(rect);
    }
}

// The point is in window coordinates, and the bar must have caption buttons, as they are used here
// without a check. The buttons are laid out first so that the test runs against the present
// caption.
void HotCaptionButtonsAt(TdxBarControl* window, TPoint point) {
    TdxBarCaptionButtons* buttons = window->Bar()->CaptionButtons();
    LayOutCaptionButtons(window);
    std::vector<int> before;
    for (int i = 0; i < buttons->Count(); ++i) before.push_back(buttons->Items(i)->State());
    buttons->UpdateStates(point, false);
    for (int i = 0; i < buttons->Count(); ++i)
        if (buttons->Items(i)->State() != before[static_cast<std::size_t>(i)]) {
            // The frame is repainted when a state has really changed. This runs on every mouse
            // move, and a refresh each time would make the caption flicker.
            window->RefreshFrame();
            return;
        }
}

// The box around the buttons as they were last laid out. Buttons without room have an empty
// rectangle and are left out, so the result is empty when none is placed.
platform::TRect TdxBarControl::CaptionButtonsRect() {
    TRect span{};
    if (!HasCaptionButtons()) return span;
    TdxBarCaptionButtons* buttons = bar_->CaptionButtons();
    for (int i = 0; i < buttons->Count(); ++i) {
        const TRect rect = buttons->Items(i)->Rect();
        if (!platform::IsRectEmpty(&rect)) platform::UnionRect(&span, &span, &rect);
    }
    return span;
}

namespace {

// The painter's states of a caption face: normal, hot, pressed.
int FaceState(int buttonState) { return buttonState == cbsPressed ? 2 : buttonState == cbsHot ? 1 : 0; }

void PaintCaptionButtons(TdxBarControl* window, TdxBarPainter* painter, platform::HDC dc) {
    TdxBarCaptionButtons* buttons = window->Bar() ? window->Bar()->CaptionButtons() : nullptr;
    for (int i = 0; buttons && i < buttons->Count(); ++i) {
        TdxBarCaptionButton* button = buttons->Items(i);
        const TRect rect = button->Rect();
        if (platform::IsRectEmpty(&rect)) continue;
        painter->PaintCaptionButtonFace(window, dc, rect, FaceState(button->State()));
        platform::TBitmap* glyph = button->Glyph();
        if (!glyph || glyph->Empty()) continue;
        // The glyph is centred and cut, not scaled. One of 16 by 16 in a rectangle of 14 by 14
        // loses two pixels at the right and two at the bottom.
        const int w = std::min(glyph->Width(), rect.Width()), h = std::min(glyph->Height(), rect.Height());
        const platform::HDC source = glyph->Canvas()->Handle();
        // The pixel at the glyph's bottom left corner gives the transparent colour, so a glyph
        // must not have part of its drawing there.
        platform::TransparentBlt(dc, rect.Left + (rect.Width() - w) / 2, rect.Top + (rect.Height() - h) / 2, w, h,
                                 source, 0, 0, w, h, platform::GetPixel(source, 0, glyph->Height() - 1));
    }
}

}  // namespace

std::string TdxBarControl::MarkHint() { return foundation::ResolveResString(dxSBAR_MOREBUTTONS); }

// A floating bar wraps whatever its MultiLine says, since its width is free.
bool TdxBarControl::IsMultiLine() { return DockingStyle() == dsNone || (bar_ && bar_->MultiLine()); }

bool TdxBarControl::AllowsQuickCustomizing() { return bar_ && bar_->AllowQuickCustomizing(); }

bool TdxBarControl::HasCloseButton() { return DockingStyle() == dsNone && bar_ && bar_->CanClose(); }

// The main menu carries the buttons of a maximized MDI child. The child needs a handle and a
// system menu, because MDIButtonEnabled reads the menu and a click is sent to the child's window
// as a system command.
bool TdxBarControl::ShowsMDIButtons() {
    if (!IsMainMenu() || !BarManager()) return false;
    platform::TCustomForm* form = BarManager()->MainForm();
    if (!form || form->FormStyle() != platform::fsMDIForm) return false;
    platform::TCustomForm* child = form->ActiveMDIChild();
    return child && child->WindowState() == platform::wsMaximized && child->HandleAllocated() &&
           platform::GetSystemMenu(child->WindowHandle(), false) != nullptr;
}

bool TdxBarControl::HasMDIOrCloseButtons() {
    return ShowsMDIButtons() || (IsMainMenu() && BarManager() && BarManager()->ShowCloseButton());
}

// Three buttons and a gap of 2 before the close button: with buttons 17 wide that makes 53. The
// lone close button of the manager takes 17.
int TdxBarControl::MDIButtonsWidth() {
    if (!HasMDIOrCloseButtons()) return 0;
    return ShowsMDIButtons() ? 3 * mdiButtonWidth_ + 2 : mdiButtonWidth_;
}

int TdxBarControl::MDIButtonsHeight() {
    if (!HasMDIOrCloseButtons()) return 0;
    return ShowsMDIButtons() ? 3 * mdiButtonHeight_ + 2 : mdiButtonHeight_;
}

TRect TdxBarControl::MDIButtonRect(int index) {
    const bool all = ShowsMDIButtons();
    // When just the manager's close button is shown, the other two have no rectangle.
    if (!all && index != mdibClose) return {};
    const bool vertical = HasVerticalOrientation();
    const TRect client = ClientRect();
    const int along = vertical ? mdiButtonHeight_ : mdiButtonWidth_;
    const int across = vertical ? mdiButtonWidth_ : mdiButtonHeight_;
    int length = vertical ? client.Height() : client.Width();
    // On a docked bar the mark sits at the end of the client area, so the buttons stop before it.
    // The mark of a floating bar is part of the caption and takes no room here.
    if (DockingStyle() != dsNone) length -= MarkExtent();
    // On a horizontal bar 400 wide with a mark of 11 and buttons of 17, length is 389. Minimize
    // starts at 389 - 53 = 336, restore at 353 and close, with its gap of 2, at 372, so it ends at
    // 389. A lone close button also starts at 372.
    int start = all ? length - (vertical ? MDIButtonsHeight() : MDIButtonsWidth()) + index * along : length - along;
    if (all && index == mdibClose) start += 2;
    const int thickness = vertical ? client.Width() : client.Height();
    int offset = (thickness - across) / 2;
    if (IsMultiLine()) {
        // In the band one button thick at the far side when no link of the
        // last row reaches into it, else centred on the last row.
        TdxBarItemLinks* links = ItemLinks();
        const int count = links ? links->ShownCount() : 0;
        int last = -1;
        // Links without room have an empty rectangle, so the last one that is really laid out has
        // to be searched for from the end.
        for (int i = count - 1; i >= 0; --i)
            if (!platform::IsRectEmpty(&links->ShownLink(i)->ItemRect())) {
                last = i;
                break;
            }
        if (last >= 0) {
            bool reaches = false;
            for (int i = last; i >= 0; --i) {
                TdxBarItemLink* link = links->ShownLink(i);
                const TRect& r = link->ItemRect();
                // A link other than the starting one that closes its row belongs to the row above,
                // so the walk ends there.
                if (i != last && link->Control() && link->Control()->LastInRow()) break;
                if (platform::IsRectEmpty(&r)) continue;
                if (vertical ? r.Left < across : r.Bottom > thickness - across) reaches = true;
            }
            if (!reaches) {
                offset = thickness - across;
            } else {
                const int row = RowHeightOf(links->ShownLink(last));
                // On a horizontal bar 46 high with buttons of 14 and a last row of 22, the offset
                // is 46 - 14 - 4 = 28. The button takes 28 to 42, the middle of the row from 24 to
                // 46.
                offset = thickness - across - (row - across) / 2;
            }
            if (vertical) offset = thickness - across - offset;
        }
    }
    if (vertical) {
        const int left = client.Width() - offset - across;
        return platform::Bounds(left, start, across, along);
    }
    return platform::Bounds(start, offset, along, across);
}

// Restore is enabled without a question, since the buttons show for a maximized child. For the
// other two the child's system menu decides. Without the MDI set just the close button counts, and
// it belongs to the manager.
bool TdxBarControl::MDIButtonEnabled(int index, bool forPress) {
    if (index == mdibRestore) return true;
    if (!ShowsMDIButtons()) return index == mdibClose;
    platform::TCustomForm* child = BarManager()->MainForm()->ActiveMDIChild();
    if (!child || !child->HandleAllocated()) return false;
    platform::HMENU menu = platform::GetSystemMenu(child->WindowHandle(), false);
    const platform::UINT command = index == mdibMinimize ? platform::SC_MINIMIZE : platform::SC_CLOSE;
    const platform::UINT state = platform::GetMenuState(menu, command, platform::MF_BYCOMMAND);
    // GetMenuState answers -1 when the menu has no such command. The button is then treated as
    // enabled.
    if (state == static_cast<platform::UINT>(-1)) return true;
    // An item that is disabled but not grayed is drawn as usual and still refuses the press. That
    // is why painting and hot tracking pass false and the mouse button passes true.
    const platform::UINT refused = forPress ? (platform::MF_GRAYED | platform::MF_DISABLED) : platform::MF_GRAYED;
    return (state & refused) == 0;
}

// In window coordinates, at the right end of the caption and centred in its height. Compare it
// with points measured from the window's corner, as the hit test does.
TRect TdxBarControl::CloseButtonRect() {
    if (!HasCloseButton()) return {};
    TdxBarPainter* painter = ActivePainter();
    TSize size{};
    if (painter) painter->CloseButtonSize(size);
    const TRect window = NonClientRect();
    TRect caption{};
    if (painter) painter->FloatingCaptionRect(window, caption);
    const int top = caption.Top + (caption.Height() - size.cy) / 2;
    return platform::Bounds(caption.Right - size.cx, top, size.cx, size.cy);
}

// In client coordinates, in the bottom right corner. hasSizeGrip_ comes from WMNCCalcSize, so the
// answer is as old as the last frame calculation.
TRect TdxBarControl::SizeGripRect() {
    if (!hasSizeGrip_) return {};
    TdxBarPainter* painter = ActivePainter();
    TSize size{};
    if (painter) painter->SizeGripSize(this, size);
    const TRect client = ClientRect();
    return {client.Right - size.cx, client.Bottom - size.cy, client.Right, client.Bottom};
}

// The grip is part of the frame, so in client coordinates it lies at negative x on a horizontal
// bar and at negative y on a vertical one. The hundreds are just a generous reach: x -1 is in the
// zone of a top bar, x 0 is not. A bar without a border has no grip.
TRect TdxBarControl::GripZone() {
    if (DockingStyle() == dsNone || !bar_ || bar_->BorderStyle() == bbsNone) return {};
    if (DockingStyle() == dsTop || DockingStyle() == dsBottom) return {-100, -100, 0, 100};
    return {-100, -100, 100, 0};
}

// The last of all links counts here, not the last shown one. When that link is hidden, no shown
// link takes the rest.
bool TdxBarControl::FillsRestOfRow(TdxBarItemLink* link) {
    TdxBarItemLinks* links = ItemLinks();
    return bar_ && bar_->UseRestSpace() && links && links->Count() > 0 && links->LinkAt(links->Count() - 1) == link;
}

bool TdxBarControl::DrawsFloatingFlat() {
    return !(DockingStyle() == dsNone && BarManager() && BarManager()->Style() == bmsFlat);
}

bool TdxBarControl::AllowsCustomizing() {
    return (BarManager() && BarManager()->IsDesigning()) || (bar_ && bar_->AllowCustomizing());
}

bool TdxBarControl::IsUpdateLocked() {
    const bool locked = TCustomdxBarControl::IsUpdateLocked();
    // Asking has a side effect: a repaint refused now is noted as owed. Do not call this just to
    // look at the lock.
    if (locked) repaintDeferred_ = true;
    return locked;
}

int TdxBarControl::SeparatorSize() {
    TdxBarPainter* painter = ActivePainter();
    return painter ? painter->BarSeparatorSize() : 6;
}

platform::TFont* TdxBarControl::EditFont() {
    return bar_ && bar_->UseOwnFont() ? bar_->EditFont() : TCustomdxBarControl::EditFont();
}

// Stretches an item to the full thickness of its row, around its own centre. An item from y 4 to
// 20 in a row of 22 has its centre at 12 and gets 1 to 23. Without a known row height it keeps its
// bounds.
TRect TdxBarControl::ControlBounds(TdxBarItemControl* control) {
    if (!control) return {};
    TRect rect = control->ItemBounds();
    const int row = RowHeightOf(control->ItemLink());
    if (row <= 0) return rect;
    if (HasVerticalOrientation()) {
        const int centre = (rect.Left + rect.Right) / 2;
        rect.Left = centre - row / 2;
        rect.Right = rect.Left + row;
    } else {
        const int centre = (rect.Top + rect.Bottom) / 2;
        rect.Top = centre - row / 2;
        rect.Bottom = rect.Top + row;
    }
    return rect;
}

platform::HRGN TdxBarControl::ControlRegion(TdxBarItemControl* control) { return TCustomdxBarControl::ControlRegion(control); }

bool TdxBarControl::CanFade() {
    TdxBarPainter* painter = ActivePainter();
    return painter && painter->SupportsFading() && Fader();
}

bool TdxBarControl::IsMainMenu() { return bar_ && bar_->IsMainMenu(); }

// There is no flag for a status bar. A borderless bar that fills the whole row at the bottom is
// taken for one.
bool TdxBarControl::IsStatusBar() {
    return bar_ && bar_->BorderStyle() == bbsNone && DockingStyle() == dsBottom && bar_->WholeRow();
}

platform::HBRUSH TdxBarControl::BackgroundBrushOfWindow() {
    TdxBarPainter* painter = ActivePainter();
    return painter ? painter->BarBrushOf(this, 0) : nullptr;
}

// Without a main form the bar counts as active, so that it is not drawn as inactive for good.
bool TdxBarControl::IsMainFormActive() {
    platform::TCustomForm* form = BarManager() ? BarManager()->MainForm() : nullptr;
    return form == nullptr || form->Active();
}

bool TdxBarControl::ShowsManagerCloseButton() {
    return IsMainMenu() && !ShowsMDIButtons() && BarManager() && BarManager()->ShowCloseButton();
}

void TdxBarControl::PaintCloseButton(platform::HDC dc) {
    if (TdxBarPainter* painter = ActivePainter()) painter->PaintCloseButton(this, dc, CloseButtonRect());
}

bool TdxBarControl::ShowsCustomizeButton() { return DockingStyle() == dsNone && MarkVisible(); }

TRect TdxBarControl::CustomizeButtonRect() { return ShowsCustomizeButton() ? MarkRect() : TRect{}; }

void TdxBarControl::PaintCustomizeButton(platform::HDC dc) {
    TdxBarPainter* painter = ActivePainter();
    if (painter && ShowsCustomizeButton()) painter->PaintCaptionCustomizeButton(this, dc, CustomizeButtonRect());
}

// In screen coordinates. A docked window can reach past its site, and the part cut off there must
// not count as under the mouse.
TRect TdxBarControl::TrackingBounds() {
    TRect bounds = WindowRect();
    if (platform::TWinControl* site = DockSiteWindow(); site && DockingStyle() != dsNone && site->HandleAllocated()) {
        TRect client = site->ClientRect();
        const TPoint origin = site->ClientOrigin();
        platform::OffsetRect(&client, origin.X, origin.Y);
        platform::IntersectRect(&bounds, &bounds, &client);
    }
    return bounds;
}

// ShowMark can turn the mark off altogether. Otherwise a cut bar shows it whatever the painter
// says, because the mark leads to the items that have no room.
bool TdxBarControl::MarkVisible() {
    if (!bar_ || !bar_->ShowMark()) return false;
    TdxBarPainter* painter = ActivePainter();
    return truncated_ || (painter && painter->ShowsQuickCustomizeMark() && AllowsQuickCustomizing());
}

// The rectangle is given whether or not the mark is visible, so a hit test has to ask MarkVisible
// or CanDropMark as well.
TRect TdxBarControl::MarkRect() {
    TRect rect{};
    if (TdxBarPainter* painter = ActivePainter()) painter->MarkRect(this, rect);
    return rect;
}

bool TdxBarControl::MouseTrackingSuspended(bool checkMoved) {
    if (TCustomdxBarControl::MouseTrackingSuspended(checkMoved)) return true;
    if (DockingStyle() == dsNone || !BarManager()) return false;
    platform::TCustomForm* form = BarManager()->AnyForm();
    if (!form || form->Active()) return false;
    platform::HWND active = platform::GetActiveWindow();
    // The form may count as inactive while the active window is the form's own or one of its
    // children. Tracking goes on in that case and stops when the active window lies outside the
    // form.
    return !(active && form->HandleAllocated() && (active == form->WindowHandle() || platform::IsChild(form->WindowHandle(), active)));
}

bool TdxBarControl::HasVerticalOrientation() { return IsDockedVertically(); }

bool TdxBarControl::RotatesText() { return HasVerticalOrientation() && bar_ && bar_->RotateWhenVertical(); }

// Compares sizes rather than asking for styles, as the window has no frame style and its borders
// come from WMNCCalcSize. A window being destroyed answers false, which sends WMNCPaint to the
// inherited handler.
bool TdxBarControl::HasNonClientArea() {
    if (HasState(bcsInDestruction | bcsDestroyed) || !TWinControl::HandleAllocated()) return false;
    const TRect window = WindowRect();
    const TRect client = ClientRect();
    return window.Width() != client.Width() || window.Height() != client.Height();
}

bool TdxBarControl::HasCustomBackground() {
    return (bar_ && (bar_->Color() != platform::clDefault || !bar_->BackgroundBitmap()->Empty())) ||
           TCustomdxBarControl::HasCustomBackground();
}

TPoint TdxBarControl::ClientOffset() {
    // While DrawContents runs, the offset is fixed for the whole paint, so each piece of the
    // background is tiled from the same origin.
    if (paintOffset_) return *paintOffset_;
    if (!TWinControl::HandleAllocated()) return {0, 0};
    const TRect window = WindowRect();
    const TPoint origin = ClientOrigin();
    return {origin.X - window.Left, origin.Y - window.Top};
}

std::string TdxBarControl::GetCaption() { return bar_ ? bar_->Caption() : std::string(); }

platform::TFont* TdxBarControl::BarFont() { return bar_ ? bar_->Font() : Font(); }

void TdxBarControl::ApplyFont() { Font()->Assign(BarFont()); }

void TdxBarControl::ApplyBarFont() {
    ApplyFont();
    // Leads to CMFontChanged, which measures again and rebuilds the bar. ApplyFont alone just
    // copies the font, which is enough for the constructor.
    Perform(platform::CM_FONTCHANGED);
}

void TdxBarControl::CaptionChanged() {
    if (TWinControl::HandleAllocated()) platform::SetWindowText(WindowHandle(), GetCaption());
    RefreshFrame();
}

// ---- Metrics and layout ------------------------------------------------------------------

void TdxBarControl::CalcMetrics() {
    TCustomdxBarControl::CalcMetrics();
    // Read again here, although the constructor has done so, because the user can change the
    // system metrics while the window lives.
    mdiButtonWidth_ = platform::GetSystemMetrics(platform::SM_CXMENUSIZE) - 2;
    mdiButtonHeight_ = platform::GetSystemMetrics(platform::SM_CYMENUSIZE) - 4;
    TdxBarPainter* painter = ActivePainter();
    SetMarkSize(painter ? painter->MarkSize(this) : 11);
}

void TdxBarControl::CalcLayout() {
    TCustomdxBarControl::CalcLayout();
    ArrangeItems(TextOrientation(), 0);
}

void TdxBarControl::DeferRebuild() {
    // The rebuild is posted, so it runs after the message now being handled and not in the middle
    // of it. A message needs a window, hence the handle check.
    if (BarManager() && BarManager()->HasRecentItemsStyle() && DockingStyle() != dsNone && TWinControl::HandleAllocated())
        platform::PostMessage(WindowHandle(), DXM_BAR_REBUILD);
}

void TdxBarControl::UpdateLayout(bool recreate) {
    TCustomdxBarControl::UpdateLayout(recreate);
    // A docked bar does not size itself: its site gives every bar its place, and the new bounds
    // come back through WMSize. A floating one keeps its client width and takes the height that
    // its items need when wrapped to it.
    if (DockingStyle() != dsNone) {
        if (DockControl()) BarSeams().UpdateDockSiteLayout(DockControl());
    } else if (TWinControl::HandleAllocated()) {
        const TSize size = SizeForWidth(dsNone, ClientWidth());
        SetClientSize(size.cx, size.cy);
        RebuildViewInfo();
    }
    if (IsShown()) {
        Invalidate();
        RefreshFrame();
    }
}

void TdxBarControl::SetDockingStyle(TdxBarDockingStyle style) {
    // Being cut belongs to the place the bar had, so a new side starts without it. The comparison
    // has to come before the inherited call, which changes DockingStyle.
    if (style != DockingStyle()) truncated_ = false;
    TCustomdxBarControl::SetDockingStyle(style);
}

// SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE and repaint the frame. The other flags keep
// place, size, order and activation as they are.
void TdxBarControl::RefreshFrame() {
    if (!TWinControl::HandleAllocated()) return;
    platform::SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0,
                           platform::SWP_FRAMECHANGED | platform::SWP_NOMOVE | platform::SWP_NOSIZE |
                               platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
}

void TdxBarControl::RebuildWithFrame() {
    // The frame comes first: it settles the client area, and the rebuild lays the items out in
    // that.
    RefreshFrame();
    Rebuild();
}

void TdxBarControl::ApplyManagerStyle() {
    ApplyDoubleClickRule();
    CalcMetrics();
    if (DockingStyle() != dsNone) {
        RebuildWithFrame();
    } else if (bar_ && bar_->Visible()) {
        bar_->SetVisible(false);
        bar_->SetVisible(true);
    }
}

void TdxBarControl::InvalidateControl(TdxBarItemControl* control) {
    if (!control || !TWinControl::HandleAllocated()) return;
    const TRect& rect = control->ItemBounds();
    platform::InvalidateRect(WindowHandle(), &rect, false);
}

void TdxBarControl::InvalidateMark() {
    if (!TWinControl::HandleAllocated()) return;
    // The mark of a floating bar is drawn in the caption, which InvalidateRect does not reach, so
    // the frame is refreshed.
    if (DockingStyle() == dsNone) {
        RefreshFrame();
        return;
    }
    const TRect mark = MarkRect();
    platform::InvalidateRect(WindowHandle(), &mark, false);
}

void TdxBarControl::HideWindow() {
    if (TWinControl::HandleAllocated())
        platform::SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0,
                               platform::SWP_HIDEWINDOW | platform::SWP_NOMOVE | platform::SWP_NOSIZE |
                                   platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
    // The selected control is told as well, since it may show something of its own that has to go
    // with the bar.
    if (TdxBarItemControl* selected = SelectedControl()) selected->ParentShown(false);
}

// ---- Painting --------------------------------------------------------------------------------

void TdxBarControl::ApplyAlphaBlend() {
    if (!bar_ || !TWinControl::HandleAllocated()) return;
    // A bar is translucent while it floats or is being moved. Docked or on a popup bar it gets
    // 255, which is opaque.
    const bool translucent = moving_ || (DockingStyle() == dsNone && !IsOnPopupBar());
    SetLayeredAlpha(WindowHandle(), translucent ? bar_->AlphaBlendValue() : 255);
}

bool TdxBarControl::OtherManagerCustomizing() {
    TdxBarManager* customizing = TdxBarManagerList::FirstCustomizingManager();
    return customizing && customizing != BarManager();
}

namespace {

// A black and button-face hatch laid over what the DC shows in the rectangle.
void DimRect(platform::HDC dc, const TRect& rect) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    foundation::TcxAlphaBitmap bitmap(rect.Width(), rect.Height());
    platform::HDC own = bitmap.Canvas()->Handle();
    platform::BitBlt(own, 0, 0, rect.Width(), rect.Height(), dc, rect.Left, rect.Top, platform::SRCCOPY);
    bitmap.SetHatch(platform::clBlack, platform::clBtnFace, 20, 170, 2);
    platform::BitBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), own, 0, 0, platform::SRCCOPY);
}

}  // namespace

void TdxBarControl::ResetBackgroundCache() { backgroundCache_->SetSize(0, 0); }

// The origin the painter tiles from is the rectangle in window coordinates,
// so that client and frame painting line up, and a docked bar's dock site
// continues its background under the bar.
void TdxBarControl::DrawBackground(platform::HDC dc, const TRect& rect, bool windowCoordinates, platform::TColor color) {
    // The flag tells FillBackground which coordinates the rectangle is in. The former value is put
    // back because this can be called while DrawFrame has it set.
    const bool before = paintingFrame_;
    paintingFrame_ = windowCoordinates;
    FillBackground(dc, rect, nullptr, color);
    paintingFrame_ = before;
}

// While the client area is painted, the origin is moved by the client offset: with a frame of 3 at
// the left and 20 at the top, the client's corner has the origin {3, 20}. Frame painting is in
// window coordinates already. A null brush stands for the bar's own.
void TdxBarControl::FillBackground(platform::HDC dc, const TRect& rect, platform::HBRUSH brush, platform::TColor color) {
    TdxBarPainter* painter = ActivePainter();
    if (!painter || rect.Width() <= 0 || rect.Height() <= 0) return;
    TRect origin = rect;
    if (!paintingFrame_) {
        const TPoint offset = ClientOffset();
        platform::OffsetRect(&origin, offset.X, offset.Y);
    }
    painter->PaintBarBackground(this, dc, rect, origin, brush ? brush : BackgroundBrushOfWindow(), color);
}

void TdxBarControl::FillDockSiteBackground(platform::HDC dc, const TRect& rect, const TRect& origin,
                                           platform::HBRUSH brush, platform::TColor color) {
    if (DockControl()) BarSeams().FillDockSiteBackground(DockControl(), dc, rect, color, brush, origin);
}

// The painters draw an item's frame, glyph and text over the bar's
// background; the background drawn last leaves the items out.
void TdxBarControl::DrawControl(TdxBarItemControl* control, platform::TCanvas* canvas, const TRect& rect) {
    if (!canvas) {
        TCustomdxBarControl::DrawControl(control, canvas, rect);
        return;
    }
    FillBackground(canvas->Handle(), rect, nullptr, platform::clNone);
    // The painter can ask HasFreshBackground whether the ground under a rectangle has just been
    // filled and need not fill it again. DC and rectangle are noted after the fill, for the length
    // of this one call.
    freshDC_ = canvas->Handle();
    freshRect_ = rect;
    try {
        TCustomdxBarControl::DrawControl(control, canvas, rect);
    } catch (...) {
        // The note must not survive the call. The system hands out DC handles again, and an old
        // one would pass for freshly filled in a later paint.
        freshDC_ = nullptr;
        throw;
    }
    freshDC_ = nullptr;
}

// The whole rectangle has to lie inside the filled one. One that reaches past it by a pixel counts
// as not filled.
bool TdxBarControl::HasFreshBackground(platform::HDC dc, const TRect& rect) {
    return dc && dc == freshDC_ && rect.Left >= freshRect_.Left && rect.Top >= freshRect_.Top &&
           rect.Right <= freshRect_.Right && rect.Bottom <= freshRect_.Bottom;
}

void TdxBarControl::DrawBarBackground(const TRect& rect) {
    DrawBackground(ActiveCanvas()->Handle(), rect, false, platform::clNone);
}

void TdxBarControl::DrawSeparator(const TRect& rect, bool vertical) {
    if (TdxBarPainter* painter = ActivePainter())
        painter->PaintBarSeparator(this, ActiveCanvas()->Handle(), rect, BackgroundBrushOfWindow(), !vertical);
}

void TdxBarControl::DrawSeparators() {
    platform::HDC dc = ActiveCanvas()->Handle();
    for (const TdxBarSeparatorInfo& separator : ViewInfo()->Separators()) {
        // The etched line need not cover its rectangle: the background goes
        // under it, so no pixel of the bar is left as the screen held it.
        FillBackground(dc, separator.Bounds, nullptr, platform::clNone);
        // The parameter says vertical, while the stored info and the painter say horizontal, so
        // the value is turned round here and again in DrawSeparator.
        DrawSeparator(separator.Bounds, !separator.Horizontal);
        // What is finished is taken out of the clip region, so the background drawn at the end
        // does not cover it. The mark and the MDI buttons do the same.
        platform::ExcludeClipRect(dc, separator.Bounds.Left, separator.Bounds.Top, separator.Bounds.Right,
                                  separator.Bounds.Bottom);
    }
}

void TdxBarControl::DrawMark() {
    TdxBarPainter* painter = ActivePainter();
    if (!painter) return;
    const TRect mark = MarkRect();
    painter->PaintMark(this, ActiveCanvas(), mark, BackgroundBrushOfWindow());
    platform::ExcludeClipRect(ActiveCanvas()->Handle(), mark.Left, mark.Top, mark.Right, mark.Bottom);
}

void TdxBarControl::DrawMDIButtons(platform::HDC dc) {
    TdxBarPainter* painter = ActivePainter();
    if (!painter || !HasMDIOrCloseButtons()) return;
    const TdxBarMDIButtonsState& state = MDIButtonsState();
    // With the MDI set the loop covers all three buttons, otherwise it starts and ends at the
    // close button.
    for (int index = ShowsMDIButtons() ? 0 : mdibClose; index <= mdibClose; ++index) {
        const TRect rect = MDIButtonRect(index);
        // The looks for the painter: 0 normal, 1 disabled, 2 hot, 3 pressed with the cursor moved
        // off, 4 pressed with the cursor on it. Disabled wins over the rest. The state counts just
        // when its Window is this bar.
        int look = 0;
        if (!MDIButtonEnabled(index, false)) look = 1;
        else if (state.Window == this && state.Pressed && state.PressedIndex == index) look = state.CursorOver ? 4 : 3;
        else if (state.Window == this && state.HotIndex == index) look = 2;
        TdxBarControlMDIButtonFadingHelper* fader = mdiButtonFaders_[index].get();
        // While a fade runs, its frame takes the place of the painter's face. Drawing both would
        // show the final look too early.
        if (fader && !fader->NotFading()) fader->PaintFadeFrame(dc, rect);
        else painter->PaintMDIButton(this, index, look, dc, rect);
        platform::ExcludeClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
    }
}

bool TdxBarControl::IsOutsideDropDown() { return PopupHostOfControl(this, false) == nullptr; }

TdxBarControlMDIButtonFadingHelper* TdxBarControl::MDIButtonFadingHelper(int index) {
    // Answers null for an index out of range, such as the -1 that stands for no hot button.
    return index >= mdibMinimize && index <= mdibClose ? mdiButtonFaders_[index].get() : nullptr;
}

bool TdxBarControl::PaintMarkFadeFrame(platform::TCanvas* canvas, const TRect& rect) {
    // False tells the caller that no fade is running and that it has to draw the mark itself.
    if (!markFader_ || markFader_->NotFading()) return false;
    markFader_->PaintFadeFrame(canvas->Handle(), rect);
    return true;
}

void TdxBarControl::DrawContents() {
    if (HasState(bcsDestroyed | bcsInDestruction)) return;
    platform::TCanvas* canvas = ActiveCanvas();
    platform::HDC dc = canvas->Handle();
    // The saved state holds the clip region, which the steps below cut down piece by piece.
    const int saved = platform::SaveDC(dc);
    paintOffset_ = ClientOffset();
    try {
        TdxBarPainter* painter = ActivePainter();
        const bool ownsFrame = painter && painter->OwnsBarNonClient();
        // A painter that owns the frame gets the background first and the items over it. With
        // other painters it comes last and fills what the items, separators, buttons and mark have
        // left in the clip region, which avoids flicker.
        if (ownsFrame) DrawBarBackground(ClientRect());
        PaintItems();
        DrawSeparators();
        DrawMDIButtons(dc);
        if (DockingStyle() != dsNone && MarkVisible()) DrawMark();
        if (!ownsFrame) DrawBarBackground(ClientRect());
    } catch (...) {
        // The fixed offset and the DC state are undone on an exception too. A left-over offset
        // would be used by ClientOffset for every later question.
        paintOffset_.reset();
        platform::RestoreDC(dc, saved);
        throw;
    }
    paintOffset_.reset();
    platform::RestoreDC(dc, saved);
    // The dimming runs after RestoreDC, as the parts clipped out before would otherwise stay
    // bright.
    if (OtherManagerCustomizing()) DimRect(dc, ClientRect());
}

TRect TdxBarControl::BorderWidths() {
    TRect widths{};
    if (TdxBarPainter* painter = ActivePainter()) painter->BarBorderSizes(bar_, DockingStyle(), hasSizeGrip_, widths);
    return widths;
}

void TdxBarControl::DrawFrame(platform::HDC dc) {
    TdxBarPainter* painter = ActivePainter();
    if (!painter || !bar_) return;
    const bool before = paintingFrame_;
    // Everything under DrawFrame works in window coordinates. The former value returns even on an
    // exception, since later client painting would otherwise tile from the wrong origin.
    paintingFrame_ = true;
    try {
        DrawFrameParts(painter, dc);
    } catch (...) {
        paintingFrame_ = before;
        throw;
    }
    paintingFrame_ = before;
}

void TdxBarControl::DrawFrameParts(TdxBarPainter* painter, platform::HDC dc) {
    if (painter->OwnsBarNonClient()) {
        painter->PaintBarNonClient(this, dc);
        return;
    }
    const TRect window = NonClientRect();
    const TRect client = ClientRectInWindow();
    if (DockingStyle() == dsNone || bar_->BorderStyle() == bbsSingle) {
        const int saved = platform::SaveDC(dc);
        // The frame is filled as a whole rectangle, so the client area is clipped out first.
        // Otherwise the items would be painted over whenever the frame is refreshed.
        platform::ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
        FillBackground(dc, window, nullptr, platform::clNone);
        if (DockingStyle() != dsNone) {
            painter->PaintDockedBarBorder(this, dc, window, BackgroundBrushOfWindow());
        } else if (HasFloatingBorder()) {
            painter->PaintFloatingBorder(this, dc, window, client, true);
            TRect caption{};
            painter->FloatingCaptionRect(window, caption);
            // The buttons are placed just before the caption is painted, as its size may have
            // changed since the last layout. Their faces go on top of the caption.
            if (HasCaptionButtons()) LayOutCaptionButtons(this);
            painter->PaintFloatingCaption(this, dc, caption, window, BackgroundBrushOfWindow());
            if (HasCaptionButtons()) PaintCaptionButtons(this, painter, dc);
        }
        platform::RestoreDC(dc, saved);
    } else if (IsStatusBar()) {
        painter->PaintStatusBarTopBorder(this, dc, window, BackgroundBrushOfWindow());
        if (hasSizeGrip_) painter->PaintStatusBarSizeGrip(this, dc, SizeGripRect(), BackgroundBrushOfWindow());
    }
}

void TdxBarControl::PaintNonClient(platform::HDC dc) {
    DrawFrame(dc);
    if (OtherManagerCustomizing()) {
        const TRect window = NonClientRect();
        const TRect client = ClientRectInWindow();
        // Just the frame is dimmed here. DrawContents dims the client area, and doing it twice
        // would darken it twice.
        const int saved = platform::SaveDC(dc);
        platform::ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
        DimRect(dc, window);
        platform::RestoreDC(dc, saved);
    }
}

void TdxBarControl::WMNCPaint(platform::TMessage& m) {
    if (!HasNonClientArea()) {
        InheritedMessage(m);
        return;
    }
    // The window DC starts at the window's corner and not at the client's. It has to be released
    // after each paint, also when painting throws.
    platform::HDC dc = platform::GetWindowDC(WindowHandle());
    try {
        PaintNonClient(dc);
    } catch (...) {
        platform::ReleaseDC(WindowHandle(), dc);
        throw;
    }
    platform::ReleaseDC(WindowHandle(), dc);
}

void TdxBarControl::WMNCCalcSize(platform::TMessage& m) {
    // The size grip is settled here, because the borders asked for in the next step depend on it.
    // During a move it keeps its value.
    if (!movingChanging_ && bar_) hasSizeGrip_ = bar_->SizeGripVisible();
    const TRect widths = BorderWidths();
    auto* params = reinterpret_cast<platform::NCCALCSIZE_PARAMS*>(m.LParam);
    // The first rectangle comes in as the window and goes out as the client area. It is at the
    // same place in both forms of this message, so WParam need not be looked at.
    TRect& rect = params->rgrc[0];
    rect.Left += widths.Left;
    rect.Top += widths.Top;
    rect.Right -= widths.Right;
    rect.Bottom -= widths.Bottom;
    // Borders wider than the window would turn the rectangle inside out: a width of 10 with 6 at
    // each side gives left 6 and right 4. Right is then set to 6 and the client area is empty.
    if (rect.Right < rect.Left) rect.Right = rect.Left;
    if (rect.Bottom < rect.Top) rect.Bottom = rect.Top;
    m.Result = 0;
}

void TdxBarControl::CMFontChanged(platform::TMessage& m) {
    ApplyCanvasFont();
    if (TWinControl::HandleAllocated()) {
        CalcMetrics();
        // Under the internal lock just the metrics are renewed. The hot control is let go before
        // the rebuild, which lays the items out anew.
        if (internalLock_ == 0) {
            ClearHotControl();
            Rebuild();
        }
    }
    InheritedMessage(m);
}

// The layout depends on the client size, so it is made again after the inherited handler has taken
// in the new one. A destroyed window has nothing left to lay out.
void TdxBarControl::WMSize(platform::TMessage& m) {
    if (HasState(bcsDestroyed)) return;
    InheritedMessage(m);
    RebuildViewInfo();
    if (HasCaptionButtons()) SizeChanged(0);
}

void TdxBarControl::WMGetDlgCode(platform::TMessage& m) { m.Result = 7; }

void TdxBarControl::WMGetMinMaxInfo(platform::TMessage& m) {
    auto* info = reinterpret_cast<platform::MINMAXINFO*>(m.LParam);
    // The system's own limits are replaced, so a small floating bar can go down to 10 by 10 and a
    // long one is not held to the size of the screen.
    info->ptMinTrackSize = {10, 10};
    info->ptMaxTrackSize = {30000, 30000};
    info->ptMaxSize = {30000, 30000};
    info->ptMaxPosition = {30000, 30000};
}

void TdxBarControl::WMMouseActivate(platform::TMessage& m) {
    InheritedMessage(m);
    // A floating bar that is clicked comes to the front but does not take the activation from the
    // form.
    if (DockingStyle() == dsNone && !Active() && TWinControl::HandleAllocated())
        platform::SetWindowPos(WindowHandle(), platform::HWND_TOP, 0, 0, 0, 0,
                               platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOACTIVATE);
}

void TdxBarControl::WMSetCursor(platform::TMessage& m) {
    if (!moving_ && CanBeMoved() && TWinControl::HandleAllocated()) {
        platform::POINT cursor{};
        platform::GetCursorPos(&cursor);
        const TPoint client = ScreenToClient(cursor);
        const TRect grip = GripZone();
        // The cursor is chosen before the inherited handler, which is the one to apply it. Outside
        // the grip it goes back to the default, otherwise the move cursor would stay over the
        // items.
        SetCursor(platform::PtInRect(&grip, client) ? platform::crSizeAll : platform::crDefault);
    }
    InheritedMessage(m);
}

// ---- The window going: its bar hides after the handler ------------------------------------

void TdxBarControl::WMDestroy(platform::TMessage& m) {
    // The timer belongs to the window handle, so it has to be stopped while the handle is still
    // valid.
    if (markTimer_) KillTimerAndClear(WindowHandle(), markTimer_);
    InheritedMessage(m);
    // The rest is for a window destroyed from outside while its bar should be visible. Popups,
    // hidden bars and a destroy under internalLock_ end here, and a manager being destroyed ends
    // it below.
    if (internalLock_ > 0 || IsPopup() || !bar_ || !bar_->Visible()) return;
    TdxBarManager* manager = BarManager();
    if (!manager || manager->IsDestroying()) return;
    // The manager notes the bar so that it can be shown again, which has to happen while the bar
    // still counts as visible.
    manager->AddToRestoreList(bar_);
    // Hiding the bar frees this window: not inside its own handler, but once
    // the message has been handled.
    HideBarAfterwards(bar_);
}

// ---- Keyboard mode -------------------------------------------------------------------------

bool TdxBarControl::HandleKey(std::uint16_t& key, platform::TShiftState shift) {
    if (key == platform::VK_ESCAPE) {
        // Zero marks the key as used, so nobody after this handles the Escape again.
        key = 0;
        CloseByEscape();
        return true;
    }
    return TCustomdxBarControl::HandleKey(key, shift);
}

void TdxBarControl::ActivateWithControl(TdxBarItemControl* control) {
    // The cancel message, the activation and the focus change run foreign code that can free this
    // window. The token tells, and after each such step no member may be touched once it has
    // expired.
    std::weak_ptr<void> alive = LifeToken();
    if (platform::Screen && platform::Screen->ActiveCustomForm())
        platform::Screen->ActiveCustomForm()->Perform(platform::WM_CANCELMODE);
    if (alive.expired()) return;
    // The focus is noted before the inherited call can move it. Deactivate gives it back.
    focusBefore_ = platform::GetFocus();
    // Without a given control the first shown one that is enabled and can be selected is taken. If
    // there is none, the bar is activated with no control.
    if (!control && ItemLinks()) {
        for (int i = 0; i < ItemLinks()->ShownCount(); ++i) {
            TdxBarItemLink* link = ItemLinks()->ShownLink(i);
            TdxBarItemControl* candidate = link->Control();
            if (candidate && candidate->CanSelect() && candidate->GetEnabled()) {
                control = candidate;
                break;
            }
        }
    }
    TCustomdxBarControl::ActivateWithControl(control);
    if (alive.expired() || !BarManager()) return;
    // The bar that was focused before is kept, so that bars activated one from another hand the
    // focus back in reverse order. The check keeps a bar from becoming its own predecessor.
    if (BarManager()->FocusedBarControl() != this) {
        TCustomdxBarControl* previous = BarManager()->FocusedBarControl();
        previousFocused_ = previous;
        BarManager()->SetFocusedBarControl(this);
    }
}

void TdxBarControl::Deactivate() {
    std::weak_ptr<void> alive = LifeToken();
    TdxBarManager* manager = BarManager();
    // The earlier bar may have been freed in the meantime, so its pointer is tested against the
    // live ones before it is used.
    if (manager && manager->FocusedBarControl() == this)
        manager->SetFocusedBarControl(IsLiveBarControl(previousFocused_) ? previousFocused_ : nullptr);
    previousFocused_ = nullptr;
    TCustomdxBarControl::Deactivate();
    if (alive.expired()) return;
    platform::HWND before = focusBefore_;
    // The field is cleared before SetFocus, whose messages can come back into this window or free
    // it. From here on just the local copy is used.
    focusBefore_ = nullptr;
    // The focus goes back to a window that still exists and can be seen, and just while the
    // application is active, so that it is not pulled away from another program.
    if (before && platform::IsWindow(before) && platform::IsWindowVisible(before) && platform::IsApplicationActive())
        platform::SetFocus(before);
}

void TdxBarControl::ApplyActiveState(bool active) {
    std::weak_ptr<void> alive = LifeToken();
    if (!active) {
        if (IsCustomizing()) ClearHotControl();
        TdxBarItemControl* selected = SelectedControl();
        // An open drop-down is closed while the bar still counts as active. The steps after it
        // work on a bar with nothing open.
        if (Active() && selected && selected->HasDropDown() && selected->IsDroppedDown()) selected->ControlInactivate(true);
        if (alive.expired()) return;
        SetDowned(false);
        if (!IsCustomizing() && BarManager() && BarManager()->FocusedBarControl() == this) Deactivate();
        if (alive.expired()) return;
    }
    TCustomdxBarControl::ApplyActiveState(active);
    if (alive.expired()) return;
    // While customizing, the first call to Deactivate above is skipped, so the bar gives up its
    // place as focused bar here, after the inherited change. In the usual case it has done so
    // already and the test fails.
    if (!active && BarManager() && BarManager()->FocusedBarControl() == this) Deactivate();
}

void TdxBarControl::FocusControl(TdxBarItemControl* control) {
    std::weak_ptr<void> alive = LifeToken();
    TdxBarItemControl* before = SelectedControl();
    TCustomdxBarControl::FocusControl(control);
    // The control is activated just when the selection has really moved to it. Selecting the same
    // control again, or a base class that refuses the change, ends here.
    if (alive.expired() || !control || SelectedControl() == before || SelectedControl() != control) return;
    if (control->Active() || IsCustomizing()) return;
    if (control->OpensSubMenu()) control->ControlActivate(true, false);
    else control->ControlActivate(false, false);
}

void TdxBarControl::PressControl(TdxBarItemControl* control) {
    if (!control || !control->GetEnabled() || !control->WantsMouse()) return;
    std::weak_ptr<void> alive = LifeToken();
    bool handled = false;
    const bool focusedBar = BarManager() && BarManager()->FocusedBarControl() == this;
    // On an active bar the press goes to the control, which learns whether it was the selected one
    // already. Otherwise the press activates the bar with that control. With
    // boPressNeedsFocusedBar an active bar also has to be the focused one.
    if (Active() && (!(BehaviorOptions() & boPressNeedsFocusedBar) || focusedBar))
        control->ParentMouseDown(control == SelectedControl(), handled);
    else
        ActivateWithControl(control);
    // A control that has dealt with the press itself ends it here, without the pressed look or the
    // mouse capture.
    if (alive.expired() || handled) return;
    if (Active() && !control->IsWindowed()) SetDowned(true);
    TdxBarItemControl* selected = SelectedControl();
    if (selected && selected->NeedsMouseCapture()) {
        // With the capture the button's release arrives here even outside the window, and
        // clickedControl_ says whom it is for. If the press has left nothing selected, the bar has
        // no reason to stay active.
        clickedControl_ = selected;
        platform::SetCapture(WindowHandle());
        InvalidateControl(selected);
    } else if (!selected) {
        SetActive(false);
    }
    if (alive.expired()) return;
    TCustomdxBarControl::PressControl(control);
}

void TdxBarControl::DoClose() {
    std::weak_ptr<void> alive = LifeToken();
    // The focus is given back before the window closes. Deactivate can free the window, hence the
    // check after it.
    if (BarManager() && BarManager()->FocusedBarControl() == this) Deactivate();
    if (alive.expired()) return;
    TCustomdxBarControl::DoClose();
}

void TdxBarControl::ShowBarPopup() {
    // While customizing or designing, the base class shows its own menu. At other times the user
    // gets the list of toolbars.
    if (IsCustomizing() || (BarManager() && BarManager()->IsDesigning())) TCustomdxBarControl::ShowBarPopup();
    else ShowToolbarsPopup(BarManager(), ActivePainter());
}

// ---- The mark --------------------------------------------------------------------------------

bool TdxBarControl::CanDropMark() {
    TdxBarPainter* painter = ActivePainter();
    return painter && painter->ShowsQuickCustomizeMark() && MarkVisible();
}

void TdxBarControl::ToggleMarkAt(TPoint point) {
    const TRect mark = MarkRect();
    // Presses beside the mark are ignored here, so callers may pass any client point.
    if (!platform::PtInRect(&mark, point) || !CanDropMark()) return;
    // State 0 is the mark at rest, 1 hot, 2 with its popup open. A press on an open mark leads to
    // 1 and not to 0, because the mouse is still over it.
    SetMarkState(MarkStateValue() == 2 ? 1 : 2);
}

// Each change of the mark goes through here, which keeps timer, fade, popup and hint in step with
// the state. Setting the state it already has does nothing, so ProcessMouseMove can call this on
// every move.
void TdxBarControl::SetMarkState(int state) {
    if (IsCustomizing() || state == MarkStateValue()) return;
    std::weak_ptr<void> alive = LifeToken();
    if (markTimer_ && TWinControl::HandleAllocated()) KillTimerAndClear(WindowHandle(), markTimer_);
    const int before = MarkStateValue();
    // The new state is stored before the fade and the popup begin, so code called from them
    // already sees it.
    SetMarkStateField(state);
    // The old state picks the fade: from hot it fades out, from rest it fades in. Coming from an
    // open popup it does neither.
    FadeBetween(markFader_.get(), before == 1, before == 0);
    if (state == 2) {
        const TRect mark = MarkRect();
        const TPoint topLeft = ClientToScreen(TPoint{mark.Left, mark.Top});
        ShowQuickCustomizationPopup(this, {topLeft.X, topLeft.Y, topLeft.X + mark.Width(), topLeft.Y + mark.Height()});
        if (alive.expired()) return;
    } else if (TdxBarQuickControl* popup = QuickCustomizationPopup(); popup && popup->Toolbar() == this) {
        FreeQuickCustomizationPopup();
        if (alive.expired()) return;
    }
    if (state == 1) {
        // On a floating bar the mark is in the caption, where the client mouse messages do not
        // tell that the cursor has left. A timer of 50 milliseconds looks instead.
        if (DockingStyle() == dsNone && TWinControl::HandleAllocated())
            markTimer_ = platform::SetTimer(WindowHandle(), 1, 50);
        if (BarManager()) BarManager()->ActivateHint(true, MarkHint(), nullptr);
    } else if (state == 0 && !SelectedControl() && BarManager()) {
        BarManager()->HideHint();
    }
    if (!alive.expired()) InvalidateMark();
}

void TdxBarControl::WMTimer(platform::TMessage& m) {
    // Timers with another id, and a late message of a timer already stopped, go to the inherited
    // handler.
    if (m.WParam != 1 || markTimer_ == 0) {
        InheritedMessage(m);
        return;
    }
    // The mark stays hot as long as the cursor is on it, and the timer keeps running. Once it has
    // left or the bar is hidden, the timer stops and the mark goes to rest.
    if (IsShown() && CursorOverMark()) return;
    KillTimerAndClear(WindowHandle(), markTimer_);
    SetMarkState(0);
}

void TdxBarControl::FillMarkPopup(TdxBarItemLinks* links) {
    TdxBarItemLinks* own = ItemLinks();
    if (!links || !own) return;
    for (int i = 0; i < own->Count(); ++i) {
        TdxBarItemLink* link = own->LinkAt(i);
        if (!link->Item() || !link->CanBeShown()) continue;
        TdxBarItemControl* control = link->Control();
        // A link counts as cut when it is not visible, has no control or has been given empty
        // bounds by the layout. Links that have no shown index are left out all the same.
        const bool cut = !link->Visible() || !control || platform::IsRectEmpty(&control->ItemBounds());
        if (!cut || link->ShownIndex() < 0) continue;
        // The popup gets copies, so the bar's own links stay as they are. Each copy knows its
        // original, and that is set after Assign, which could overwrite it.
        TdxBarItemLink* copy = links->AddItem(link->Item());
        copy->Assign(link);
        copy->SetOriginalLink(link);
    }
    if (AllowsQuickCustomizing()) AddQuickCustomizeEntry(links);
}

void TdxBarControl::AddQuickCustomizeEntry(TdxBarItemLinks* links) { AddQuickAccessEntry(this, links); }

// A press on the bar itself, outside its links, leaves the menu mode first.
void TdxBarControl::DesignSelect(TdxBarItemControl* control, int kind, platform::TShiftState shift) {
    std::weak_ptr<void> alive = LifeToken();
    // Leaving the menu mode can free this window, so the inherited call depends on the token.
    if (!control) EndKeyboardMenuMode();
    if (!alive.expired()) TCustomdxBarControl::DesignSelect(control, kind, shift);
}

// ---- Mouse on the frame, the MDI buttons and the mark -------------------------------------

void TdxBarControl::ProcessMouseDown(platform::TMouseButton button, platform::TShiftState shift, bool inClient,
                                     TdxBarItemControl* control, TPoint point) {
    std::weak_ptr<void> alive = LifeToken();
    // A press on a floating bar brings the form's top window to activation, since the bar does not
    // take it itself. Where floating bars hide with an inactive application this is left out.
    if (button == platform::mbLeft && DockingStyle() == dsNone && !IsPopup() && BarManager() &&
        !BarManager()->HideFloatingBarsWhenInactive()) {
        if (platform::TCustomForm* form = BarManager()->AnyForm(); form && form->HandleAllocated())
            platform::SetActiveWindow(platform::GetAncestor(form->WindowHandle(), platform::GA_ROOT));
    }
    if (button == platform::mbRight) platform::ReleaseCapture();
    if (alive.expired()) return;
    // A left press on an empty part of the caption or the bar starts a move further down. The base
    // class does not get to see it.
    if (!(button == platform::mbLeft && lastHitTest_ == platform::HTCAPTION && !control))
        TCustomdxBarControl::ProcessMouseDown(button, shift, inClient, control, point);
    if (alive.expired() || !IsLive() || button != platform::mbLeft) return;
    if (HasMDIOrCloseButtons() && !IsCustomizing()) {
        for (int index = ShowsMDIButtons() ? 0 : mdibClose; index <= mdibClose; ++index) {
            const TRect rect = MDIButtonRect(index);
            if (!platform::PtInRect(&rect, point) || !MDIButtonEnabled(index, true)) continue;
            TdxBarMDIButtonsState& state = MDIButtonsState();
            // The shared state now belongs to this window, with the button both hot and pressed.
            // The capture makes sure that WMLButtonUp comes here, wherever the button is released.
            state = {true, true, index, index, this};
            platform::SetCapture(WindowHandle());
            Invalidate();
            return;
        }
    }
    // WMNCHitTest reports HTCLIENT for the caption and keeps the real answer in lastHitTest_,
    // which is read here. Nothing may follow the move, since docking can change or free the
    // window.
    if (lastHitTest_ == platform::HTCAPTION) {
        MoveBar(this);
        return;
    }
    const TRect mark = MarkRect();
    // A press on another part of the frame has come in as a client message because of that answer.
    // It is sent on as the frame message it stands for, with the kept code.
    if (platform::PtInRect(&mark, point)) ToggleMarkAt(point);
    else if (!inClient && !IsCustomizing() && TWinControl::HandleAllocated())
        platform::SendMessage(WindowHandle(), platform::WM_NCLBUTTONDOWN, static_cast<platform::WPARAM>(lastHitTest_), 0);
}

void TdxBarControl::ProcessMouseMove(platform::TShiftState shift, TPoint point, TdxBarItemControl* control) {
    std::weak_ptr<void> alive = LifeToken();
    if (HasCaptionButtons()) {
        // The point is in client coordinates and the buttons are in window ones, so the place of
        // the client area in the window is added.
        const TRect client = ClientRectInWindow();
        HotCaptionButtonsAt(this, {point.X + client.Left, point.Y + client.Top});
    }
    TdxBarMDIButtonsState& state = MDIButtonsState();
    if (HasMDIOrCloseButtons()) {
        int over = -1;
        for (int index = ShowsMDIButtons() ? 0 : mdibClose; index <= mdibClose; ++index) {
            const TRect rect = MDIButtonRect(index);
            if (platform::PtInRect(&rect, point) && MDIButtonEnabled(index, false)) over = index;
        }
        // While a button is held, just the question whether the cursor is on it matters. No other
        // button or item becomes hot until the release.
        if (state.Pressed && state.Window == this) {
            const bool cursorOver = over == state.PressedIndex;
            if (cursorOver != state.CursorOver) {
                state.CursorOver = cursorOver;
                Invalidate();
            }
            return;
        }
        if (over != state.HotIndex || (over >= 0 && state.Window != this)) {
            // The old index belongs to this window's faders just when the state does. It has to
            // fade out before HotIndex is overwritten: from minimize to restore, index 0 fades out
            // and 1 fades in.
            if (state.Window == this) FadeBetween(MDIButtonFadingHelper(state.HotIndex), true, false);
            state.HotIndex = over;
            state.Window = over >= 0 ? this : nullptr;
            FadeBetween(MDIButtonFadingHelper(over), false, true);
            Invalidate();
        }
    }
    // An open popup keeps its mark in state 2, and while some bar is active the mark does not
    // react to the mouse.
    if (!ActiveBarWindow() && MarkVisible() && MarkStateValue() != 2) {
        const TRect mark = MarkRect();
        SetMarkState(platform::PtInRect(&mark, point) ? 1 : 0);
    }
    if (alive.expired()) return;
    TCustomdxBarControl::ProcessMouseMove(shift, point, control);
}

void TdxBarControl::MouseLeft() {
    // The point {-1, -1} lies in none of the buttons, so all of them lose their hot look.
    if (HasCaptionButtons()) HotCaptionButtonsAt(this, {-1, -1});
    TdxBarMDIButtonsState& state = MDIButtonsState();
    // A pressed button keeps the state, as the capture goes on and the release is still to come.
    if (state.Window == this && !state.Pressed && state.HotIndex >= 0) {
        FadeBetween(MDIButtonFadingHelper(state.HotIndex), true, false);
        state.HotIndex = -1;
        state.Window = nullptr;
        Invalidate();
    }
    TCustomdxBarControl::MouseLeft();
}

void TdxBarControl::ReleaseMDIButtons() {
    TdxBarMDIButtonsState& state = MDIButtonsState();
    // This is also called for WM_CANCELMODE without any press, so a state that belongs to another
    // bar has to be left alone.
    if (state.Window != this) return;
    if (platform::GetCapture() == WindowHandle()) platform::ReleaseCapture();
    state = {};
    Invalidate();
}

void TdxBarControl::WMLButtonUp(platform::TMessage& m) {
    // One release is swallowed after a step that has already dealt with its click, and the flag is
    // used up by it.
    if (ignoreNextClick_) {
        ignoreNextClick_ = false;
        return;
    }
    std::weak_ptr<void> alive = LifeToken();
    TdxBarMDIButtonsState& state = MDIButtonsState();
    if (state.Window == this && state.Pressed) {
        // The index is copied because ReleaseMDIButtons empties the state that this reference
        // points to.
        const int index = state.PressedIndex;
        // Under the capture the cursor can be left of or above the window. The cast to short keeps
        // the sign: 0xFFFB becomes -5 and not 65531.
        const TPoint point{static_cast<short>(m.LParamLo()), static_cast<short>(m.LParamHi())};
        const TRect rect = MDIButtonRect(index);
        const bool over = platform::PtInRect(&rect, point);
        ReleaseMDIButtons();
        if (over && ShowsMDIButtons()) {
            platform::TCustomForm* child = BarManager()->MainForm()->ActiveMDIChild();
            // The table is indexed by the button index: minimize, restore, close. The child gets
            // the same command as from its own system menu, so it can refuse to close.
            static constexpr platform::WPARAM commands[3] = {platform::SC_MINIMIZE, platform::SC_RESTORE,
                                                             platform::SC_CLOSE};
            if (child && child->HandleAllocated())
                platform::SendMessage(child->WindowHandle(), platform::WM_SYSCOMMAND, commands[index], 0);
        } else if (over && index == mdibClose) {
            BarManager()->DoCloseButtonClick();
        }
        // The command or the click handler can close the form and this window with it.
        if (alive.expired()) return;
    }
    MouseUpHandling(m);
}

void TdxBarControl::WMLButtonDblClk(platform::TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    // The second press of two quick ones arrives as a double click and not as a button press.
    // Without this the mark would miss every second click.
    ToggleMarkAt({static_cast<short>(m.LParamLo()), static_cast<short>(m.LParamHi())});
    if (!alive.expired()) InheritedMessage(m);
}

void TdxBarControl::WndProc(platform::TMessage& message) {
    switch (message.Msg) {
    case platform::WM_SETFOCUS:
        // The message ends here, so the inherited focus handling does not run for a bar.
        return;
    case platform::WM_CANCELMODE:
        ReleaseMDIButtons();
        break;
    case platform::WM_NCMOUSEMOVE:
        // Over the caption's buttons where the frame answers for itself.
        if (HasCaptionButtons() && AcceptsMouseInput()) {
            // Frame messages carry screen coordinates, and the buttons are kept relative to the
            // window's corner.
            const TRect window = WindowRect();
            HotCaptionButtonsAt(this, {static_cast<short>(message.LParamLo()) - window.Left,
                                       static_cast<short>(message.LParamHi()) - window.Top});
        }
        break;
    case platform::WM_LBUTTONDBLCLK:
        // The hit test before the click has noted the caption, which includes empty space on the
        // bar. The message ends here, so the mark and the items do not react as well. In design
        // mode the double click is left to the designer.
        if (lastHitTest_ == platform::HTCAPTION && !(BarManager() && BarManager()->IsDesigning())) {
            ToggleDocking();
            return;
        }
        break;
    default:
        break;
    }
    TCustomdxBarControl::WndProc(message);
}

// ---- Hit test ----------------------------------------------------------------------------------

void TdxBarControl::WMNCHitTest(platform::TMessage& m) {
    // Gives two answers. m.Result goes to the system, mostly HTCLIENT so that the mouse messages
    // come to this window as client messages. lastHitTest_ keeps what is really under the cursor,
    // and the mouse and double click handlers go by it.
    InheritedMessage(m);
    // The window has no frame style: the platform calls any point of the
    // non-client area it does not draw itself a border, but there the bar's
    // painter draws the grip, the caption and the edges, found below.
    int platformResult = static_cast<int>(m.Result);
    if (platformResult == platform::HTBORDER) platformResult = platform::HTNOWHERE;
    if (BehaviorOptions() & boSizesAsFloating) {
        lastHitTest_ = platformResult;
        return;
    }
    const TPoint screen{static_cast<short>(m.LParamLo()), static_cast<short>(m.LParamHi())};
    const TPoint point = ScreenToClient(screen);
    lastHitTest_ = 0;
    TdxBarItemControl* control = ControlAtPoint(point);
    // An item that does not want the mouse counts as empty space, so the bar can be dragged by it.
    // While customizing every item counts.
    const bool overControl = control && (IsCustomizing() || control->WantsMouse());
    bool overButtons = false;
    if (HasMDIOrCloseButtons())
        for (int index = ShowsMDIButtons() ? 0 : mdibClose; index <= mdibClose; ++index) {
            const TRect rect = MDIButtonRect(index);
            if (platform::PtInRect(&rect, point)) overButtons = true;
        }
    const TRect mark = MarkRect();
    const bool overMark = MarkVisible() && platform::PtInRect(&mark, point);
    if (DockingStyle() != dsNone) {
        if ((platformResult == platform::HTCLIENT && !overControl) || platformResult == platform::HTNOWHERE) {
            // The grip lies before the client area, at negative x on a horizontal bar and negative
            // y on a vertical one. A point there drags the bar even if it also falls on an item,
            // button or mark.
            const bool inGrip = HasVerticalOrientation() ? point.Y < 0 : point.X < 0;
            if (!inGrip && (control || overButtons || overMark)) {
                m.Result = platform::HTCLIENT;
                return;
            }
            const TRect grip = SizeGripRect();
            // The size grip answers HTBOTTOMRIGHT to the system as well, which then does the
            // sizing by itself.
            if (hasSizeGrip_ && platform::PtInRect(&grip, point)) {
                lastHitTest_ = platform::HTBOTTOMRIGHT;
                m.Result = platform::HTBOTTOMRIGHT;
                return;
            }
            lastHitTest_ = platform::HTCAPTION;
        } else {
            lastHitTest_ = platformResult;
        }
        m.Result = platform::HTCLIENT;
        return;
    }
    if (platformResult == platform::HTNOWHERE) {
        TdxBarPainter* painter = ActivePainter();
        TRect floating{};
        if (painter) painter->BarBorderSizes(bar_, dsNone, hasSizeGrip_, floating);
        const TRect window = NonClientRect();
        const TRect windowScreen = WindowRect();
        // The borders and caption parts are measured from the window's corner, so the screen point
        // is converted to that.
        const TPoint p{screen.X - windowScreen.Left, screen.Y - windowScreen.Top};
        const int frame = painter ? painter->FrameWidthX() : 3;
        // The edges go to the system unchanged, so that it resizes the bar. The order decides at
        // the corners: with a frame of 3 in a window 200 by 100, {1, 1} is the top, {199, 50} the
        // right and {1, 50} the left edge.
        if (p.Y < frame) m.Result = platform::HTTOP;
        else if (p.X >= window.Right - frame) m.Result = platform::HTRIGHT;
        else if (p.Y >= window.Bottom - frame) m.Result = platform::HTBOTTOM;
        else if (p.X < frame) m.Result = platform::HTLEFT;
        else {
            const TRect close = CloseButtonRect();
            if (HasCaptionButtons()) LayOutCaptionButtons(this);
            if (!IsCustomizing() && overMark) m.Result = platform::HTCLIENT;
            else if (HasCaptionButtons() && bar_->CaptionButtons()->ButtonAt(p) >= 0) {
                // A caption button is noted as HTBORDER and not as HTCAPTION, so pressing it does
                // not start a move. ProcessMouseDown passes the press on as a frame message.
                lastHitTest_ = platform::HTBORDER;
                m.Result = platform::HTCLIENT;
            } else if (platform::PtInRect(&close, p)) {
                lastHitTest_ = platform::HTCLOSE;
                m.Result = platform::HTCLIENT;
            } else {
                lastHitTest_ = platform::HTCAPTION;
                m.Result = platform::HTCLIENT;
            }
        }
        return;
    }
    if (platformResult == platform::HTCLIENT) {
        // Empty space inside a floating bar works like its caption: the bar can be dragged by it
        // or docked with a double click.
        if (!(overControl || overButtons)) lastHitTest_ = platform::HTCAPTION;
        m.Result = platform::HTCLIENT;
        return;
    }
    lastHitTest_ = platformResult;
}

// ---- Accessibility ------------------------------------------------------------------------

TdxBarAccessibilityHelper* TdxBarControl::CreateAccessibilityHelper() {
    return new TdxBarControlAccessibilityHelper(this);
}

TdxBarAccessibilityHelper* TdxBarControl::MarkAccessibilityHelper() {
    // The helper is made when first asked for and then kept, so later calls get the same object.
    // Once the window is destroyed no new one is made, as it would point to a window that has
    // gone.
    if (!markHelper_.Get() && !IsDestroyedWindow()) markHelper_.Hold(new TdxBarControlMarkAccessibilityHelper(this));
    return markHelper_.Get();
}

TdxBarAccessibilityHelper* TdxBarControl::CaptionButtonsAccessibilityHelper() {
    if (!captionButtonsHelper_.Get() && !IsDestroyedWindow())
        captionButtonsHelper_.Hold(new TdxBarCaptionButtonsAccessibilityHelper(this));
    return captionButtonsHelper_.Get();
}

TdxBarAccessibilityHelper* TdxBarControl::CaptionButtonAccessibilityHelper(int index) {
    if (index < 0 || IsDestroyedWindow()) return nullptr;
    // The list of holders grows up to the index asked for, but just that one gets a helper. Asking
    // for index 2 first leaves 0 and 1 as empty holders. The index is not checked against the
    // number of buttons.
    const auto at = static_cast<std::size_t>(index);
    while (captionButtonHelpers_.size() <= at) captionButtonHelpers_.push_back(std::make_unique<TdxBarHeldHelper>());
    TdxBarHeldHelper& held = *captionButtonHelpers_[at];
    if (!held.Get()) held.Hold(new TdxBarCaptionButtonAccessibilityHelper(this, index));
    return held.Get();
}

}  // namespace bars
