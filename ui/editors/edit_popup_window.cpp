// The editor popup window: its size and position against the editor, the
// grip corner, the posted show, the close paths and the painting.
#include "ui/editors/edit_popup_window.h"

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/editors/drop_down_edit.h"
#include "ui/editors/popup_size_frame.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/theme/theme_binding.h"

namespace editors {

using namespace platform;

namespace {
// Takes an editor's popup from the posted request to its close. PostShow leaves a pending flag and
// a message, CMDropDownShow opens the window, and CalculateSize and CalculatePosition fit it to
// the editor and choose the grip corner. The view info is shared by layout, painting and hit
// tests, so it has to be recalculated for the real bounds after each trial measurement. Closing by
// key, owner click or modal result goes through the editor's CloseUp, and DoPopupClosed reports
// back to the editor.
constexpr int kShadowSize = 3;
}

TcxCustomEditPopupWindow::TcxCustomEditPopupWindow(TcxCustomDropDownEdit* edit)
    : Derive(edit), edit_(edit), editViewInfo_(std::make_unique<TcxCustomEditPopupWindowViewInfo>()) {
    // The show is posted, so the editor's own key or click has finished: no
    // loop of the popup's own is needed.
    SetModalLoop(false);
}

TcxCustomEditPopupWindow::~TcxCustomEditPopupWindow() = default;

void TcxCustomEditPopupWindow::DeclareMessages(TMessageMap<TcxCustomEditPopupWindow>& map) {
    map.On<&TcxCustomEditPopupWindow::CMDropDownShow>(CM_DROPDOWNSHOW);
    map.On<&TcxCustomEditPopupWindow::CMPopupChar>(CM_POPUPCHAR);
}

// The flag decides, not the message: after CancelShow a message still in the queue does nothing.
// Two calls before the first message arrives open the popup once, with the later control. That
// control is kept as a plain pointer, so it must live until the message is handled.
void TcxCustomEditPopupWindow::PostShow(TWinControl* focusedControl) {
    showFocusedControl_ = focusedControl;
    showPending_ = true;
    PostMessage(Handle(), CM_DROPDOWNSHOW, 0, 0);
}

void TcxCustomEditPopupWindow::CMDropDownShow(TMessage&) {
    if (!showPending_) return;
    // Cleared before opening, so that a PostShow made while the popup opens is not wiped out.
    showPending_ = false;
    OpenPopup(showFocusedControl_);
}

void TcxCustomEditPopupWindow::CMPopupChar(TMessage& m) {
    if (IsOpen()) SendCharToFocused(static_cast<char16_t>(m.WParam));
}

void TcxCustomEditPopupWindow::SendCharToFocused(char16_t ch) {
    if (HWND focus = GetFocus()) SendMessage(focus, WM_CHAR, ch, 0);
}

void TcxCustomEditPopupWindow::OpenPopup(TWinControl* focusControl) {
    // The editor can be hidden or lose its window between the post and the message; the popup then
    // stays closed and the editor finalizes it.
    if (!edit_->HandleAllocated() || !IsWindowVisible(edit_->Handle())) {
        edit_->DoFinalizePopup();
        return;
    }
    Derive::OpenPopup(focusControl);
}

// --- size and position ---------------------------------------------------------------------

void TcxCustomEditPopupWindow::CalculateViewInfoIn(const TRect& bounds) {
    // Copies the public settings at each calculation, so a changed field shows only after the next
    // one. GripCorner is not among them: CalculatePosition sets it.
    TcxCustomEditPopupWindowViewInfo& vi = *editViewInfo_;
    vi.Bounds = bounds;
    vi.BorderStyle = BorderStyle;
    vi.ClientEdge = ClientEdge;
    vi.NativeStyle = NativeStyle;
    vi.Painter = Style()->GetLookAndFeel()->SkinPainter();
    vi.Shadow = Shadow;
    vi.Sizeable = Sizeable;
    vi.SysPanel = SysPanelStyle;
    vi.CloseButton = SysPanelStyle && ShowCloseButton;
    vi.Calculate();
}

void TcxCustomEditPopupWindow::CalculateViewInfo() {
    CalculateViewInfoIn({0, 0, Width(), Height()});
    // The children are laid out in the client rectangle just calculated, through AdjustClientRect.
    Realign();
}

TSize TcxCustomEditPopupWindow::FrameSize() {
    // A roomy trial rectangle keeps the insets independent of the current size. The button widths
    // must be read before the second calculation overwrites them. With insets of 2 on each side
    // and a close button and grip of 16 each, a sizeable panel popup gets a width of 4 + 32 + 10 =
    // 46.
    CalculateViewInfoIn({0, 0, 1000, 1000});
    const TRect insets = editViewInfo_->FrameInsets();
    const TcxCustomEditPopupWindowViewInfo& vi = *editViewInfo_;
    const int buttons = (vi.CloseButtonRect.Right - vi.CloseButtonRect.Left) + (vi.GripRect.Right - vi.GripRect.Left);
    CalculateViewInfoIn({0, 0, Width(), Height()});
    TSize size{insets.Left + insets.Right, insets.Top + insets.Bottom};
    if (SysPanelStyle && Sizeable) size.cx += buttons + 10;
    return size;
}

void TcxCustomEditPopupWindow::GetMinSize(TSize& size) { size = FrameSize(); }

void TcxCustomEditPopupWindow::CalculateSize() {
    TSize minimal;
    GetMinSize(minimal);
    // The base GetMinSize leaves the view info laid out for the current bounds, so the trial
    // rectangle is set up again before the insets are read.
    CalculateViewInfoIn({0, 0, 1000, 1000});
    const TRect insets = editViewInfo_->FrameInsets();
    const TSize frame{insets.Left + insets.Right, insets.Top + insets.Bottom};
    TSize content;
    edit_->GetPopupContentSize(content);
    int width, height;
    if (PopupAutoSize)
        width = content.cx + frame.cx;
    else
        width = PopupWidth > 0 ? PopupWidth : edit_->Width();
    if (Sizeable) width = std::max(width, MinWidth);
    if (PopupAutoSize)
        height = content.cy + frame.cy;
    else
        height = PopupHeight > 0 ? PopupHeight : std::max(MinHeight, minimal.cy);
    if (Sizeable) height = std::max(height, MinHeight);
    SetBounds(Left(), Top(), std::max(width, minimal.cx), std::max(height, minimal.cy));
}

TRect TcxCustomEditPopupWindow::EditorOwnerBounds() {
    TRect r = edit_->BoundsRect();
    if (edit_->ViewInfo()->Shadow) r.Right += kShadowSize;
    return r;
}

TPoint TcxCustomEditPopupWindow::CalculatePosition() {
    // Parent and bounds of the owner go in first, because the inherited placement works from them.
    SetOwnerParent(edit_->Parent());
    SetOwnerBounds(EditorOwnerBounds());
    TPoint p = Derive::CalculatePosition();
    const TRect owner = GetOwnerScreenBounds();
    const TRect area = foundation::MonitorAreaAtPoint(p);
    const int w = Width(), h = Height();
    // The popup counts as lying to the left, or above, when it touches the editor's near edge, is
    // aligned to its far edge, or was stopped by the monitor's edge short of the editor's far
    // edge. The grip goes to the corner away from the editor: at y 500 and 200 high over an editor
    // whose top is 700, it goes to the top.
    const bool left = p.X + w == owner.Left ||
                      (AlignHorz() == foundation::pahRight && p.X + w == owner.Right && p.X > area.Left) ||
                      (p.X + w == area.Right && p.X < owner.Right);
    const bool up = p.Y + h == owner.Top ||
                    (AlignVert() == foundation::pavBottom && p.Y + h == owner.Bottom && p.Y > area.Top) ||
                    (p.Y + h == area.Bottom && p.Y < owner.Bottom);
    editViewInfo_->GripCorner = up ? (left ? foundation::gcTopLeft : foundation::gcTopRight)
                                   : (left ? foundation::gcBottomLeft : foundation::gcBottomRight);
    // Shifted only after the tests above, which compare exact edges: 503 + 200 would no longer
    // equal 700.
    if (Shadow && up) p.Y += kShadowSize;
    return p;
}

bool TcxCustomEditPopupWindow::LimitToWorkArea() { return edit_->ActiveProperties()->KeepsPopupOnScreen(); }

void TcxCustomEditPopupWindow::AdjustClientRect(TRect& rect) {
    // Until the first calculation the client rectangle is empty, and the inherited one serves.
    if (!IsRectEmpty(&editViewInfo_->ClientRect))
        rect = editViewInfo_->ClientRect;
    else
        Derive::AdjustClientRect(rect);
}

void TcxCustomEditPopupWindow::CreateParams(TCreateParams& params) {
    Derive::CreateParams(params);
    if (NativeStyle && foundation::CallIsThemeActive()) params.WindowClass.style |= CS_DROPSHADOW;
}

// --- open and close ------------------------------------------------------------------------

bool TcxCustomEditPopupWindow::ConsumesOwnerClick(HWND window, UINT message, const TPoint& p) {
    if ((message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) || !edit_->HandleAllocated() ||
        window != edit_->Handle())
        return false;
    // Set for a left press anywhere on the editor, though only one on the button calls CloseUp
    // here. It precedes CloseUp so that DoPopupClosed can still clear it.
    ownerPressClosed_ = true;
    const TRect button = edit_->DropDownButtonRect();
    const TPoint local = edit_->ScreenToClient(p);
    if (PtInRect(&button, local)) edit_->CloseUp(crToggled);
    return true;
}

void TcxCustomEditPopupWindow::DoPopupClosing() {
    Derive::DoPopupClosing();
    if (sizeFrame_) sizeFrame_->Hide();
}

void TcxCustomEditPopupWindow::DoPopupClosed() {
    // A popup closed in the middle of a drag must not go on sizing at the next mouse move.
    sizing_ = false;
    Derive::DoPopupClosed();
    // PopupWindowClosed may destroy this window, so its members are touched afterwards only if the
    // token still lives.
    std::weak_ptr<void> alive = LifeToken();
    edit_->PopupWindowClosed();
    // A closing press on an editor that its close-up hid is swallowed: no
    // press of the editor's is left to take the mark, and the next one must
    // open.
    if (!alive.expired() && !edit_->Visible()) ownerPressClosed_ = false;
}

void TcxCustomEditPopupWindow::DoPopupShown() {
    Derive::DoPopupShown();
    edit_->PopupWindowShown();
}

// A popup that holds the focus gets the editor's Escape: once no mouse
// capture is left to release, it cancels.
void TcxCustomEditPopupWindow::KeyDown(std::uint16_t& key, TShiftState shift) {
    // Whether the popup was open is noted before the inherited handling, which may close it; that
    // handling also clears the key when it has used the Escape itself.
    const bool escape = key == VK_ESCAPE && IsOpen();
    Derive::KeyDown(key, shift);
    if (escape && key == VK_ESCAPE) {
        edit_->CloseUp(crCancelled);
        key = 0;
    }
}

void TcxCustomEditPopupWindow::CloseOnModalResult() {
    const int result = ModalResult();
    edit_->CloseUp(result == mrOk ? crAccepted : result == mrCancel ? crCancelled : crOther);
}

void TcxCustomEditPopupWindow::Paint() { editViewInfo_->Paint(CxCanvas()); }

}  // namespace editors
