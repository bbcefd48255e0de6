// MDI frames and children: the frame's client window and the default frame
// procedure, children made through the client (WM_MDICREATE) and handled by
// the default child procedure, child activation carrying each child's
// active control, and the list and arrangement of the children; the form's
// own window procedure, which also moves the focus on a dialog message.
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/dialog_messages.h"
#include "platform/user/input.h"
#include "platform/user/mdi_client.h"
#include "platform/user/message_loop.h"

namespace platform {

namespace {

// The menu identifiers the client gives its children start here.
constexpr UINT kFirstChildId = 0xFF00;

}  // namespace

void TCustomForm::ChangeMDIStyle(TFormStyle style) {
    if (style == fsMDIChild && position_ == poDesigned) position_ = poDefault;
    DestroyHandle();
    formStyle_ = style;
    UpdateControlState();
    // A child lives inside its frame from the start.
    if (style == fsMDIChild) SetVisible(true);
}

void TCustomForm::CreateClientWindow() {
    CLIENTCREATESTRUCT ccs;
    ccs.idFirstChild = kFirstChildId;
    const TRect area = ClientRect();
    clientHandle_ = CreateWindowEx(WS_EX_CLIENTEDGE, "MDICLIENT", "",
                                   WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_HSCROLL |
                                       WS_VSCROLL | MDIS_ALLCHILDSTYLES,
                                   0, 0, area.Width(), area.Height(), WindowHandle(), 0, nullptr, &ccs);
    if (!clientHandle_) throw EOutOfResources("Cannot create the MDI client window");
    // Below the frame's own controls, which the alignment lays around it.
    SetWindowPos(clientHandle_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Realign();
}

void TCustomForm::DestroyHandle() {
    childrenToRecreate_.clear();
    if (HandleAllocated() && clientHandle_) {
        const std::vector<TCustomForm*> children = MDIChildList();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            TCustomForm* child = *it;
            childrenToRecreate_.emplace_back(child, child->LifeToken());
            child->DestroyHandle();
        }
    }
    TCustomControl::DestroyHandle();
}

void TCustomForm::RecreateMDIChildren() {
    std::vector<std::pair<TCustomForm*, std::weak_ptr<void>>> children;
    children.swap(childrenToRecreate_);
    if (!clientHandle_) return;
    // The back child first: the one in front ends in front, and active.
    for (const auto& [child, alive] : children)
        if (!alive.expired() && child->formStyle_ == fsMDIChild && !child->HandleAllocated())
            child->UpdateControlState();
}

void TCustomForm::CreateWindowHandle(const TCreateParams& params) {
    if (formStyle_ != fsMDIChild || HasState(csDesigning)) {
        TCustomControl::CreateWindowHandle(params);
        return;
    }
    TCustomForm* frame = Application ? Application->MainForm() : nullptr;
    if (!frame || frame == this || !frame->ClientHandle())
        throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
    MDICREATESTRUCT mcs;
    mcs.szClass = params.WinClassName.c_str();
    mcs.szTitle = params.Caption.c_str();
    mcs.x = params.X;
    mcs.y = params.Y;
    mcs.cx = params.Width;
    mcs.cy = params.Height;
    mcs.style = params.Style;
    mcs.lParam = reinterpret_cast<LPARAM>(params.Param);
    // The child's first message binds its window to this form.
    SendMessage(frame->ClientHandle(), WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs));
    formState_ |= fsCreatedMDIChild;
}

void TCustomForm::DestroyWindowHandle() {
    HWND window = WindowHandle();
    HWND client = window && (formState_ & fsCreatedMDIChild) ? GetParent(window) : nullptr;
    formState_ &= ~fsCreatedMDIChild;
    // The client activates the next child before this one goes.
    if (client) SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
    TCustomControl::DestroyWindowHandle();
    clientHandle_ = nullptr;
}

void TCustomForm::DefaultHandler(TMessage& m) {
    // The frame's own alignment sizes the client window, not DefFrameProc.
    if (clientHandle_ && WindowHandle() && m.Msg < CM_BASE && m.Msg != WM_SIZE) {
        m.Result = DefFrameProc(WindowHandle(), clientHandle_, m.Msg, m.WParam, m.LParam);
        return;
    }
    TCustomControl::DefaultHandler(m);
}

void TCustomForm::WndProc(TMessage& m) {
    if (m.Msg == WM_NEXTDLGCTL) {
        // Posted by controls that hand the focus on (a grid's last cell on
        // Enter): the form may have changed since, so everything is looked up now.
        if (m.LParam != 0) {
            TWinControl* target = FindControl(reinterpret_cast<HWND>(m.WParam));
            if (target && target->CanFocus()) target->SetFocus();
        } else {
            SelectNext(activeControl_, m.WParam == 0, true);
        }
        return;
    }
    if (m.Msg == WM_SETFOCUS && WindowHandle()) {
        if (formStyle_ == fsMDIChild && activeControl_) {
            // The child's window hands the focus on to its active control,
            // which keeps its place while other children are active.
            DefaultHandler(m);
            if (GetFocus() == WindowHandle() && activeControl_ && activeControl_->CanFocus())
                ::platform::SetFocus(activeControl_->Handle());
            return;
        }
        if (clientHandle_ && ActiveMDIChild()) {
            // Through the client to the active child: the frame itself does
            // not become the focused form on the way.
            DefaultHandler(m);
            return;
        }
    }
    TCustomControl::WndProc(m);
}

void TCustomForm::AlignControls(TControl* control, TRect& rect) {
    TCustomControl::AlignControls(control, rect);
    if (clientHandle_)
        SetWindowPos(clientHandle_, nullptr, rect.Left, rect.Top, rect.Width(), rect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCustomForm::WMMDIActivate(TMessage& m) {
    InheritedMessage(m);
    if (formStyle_ != fsMDIChild || !WindowHandle()) return;
    active_ = reinterpret_cast<HWND>(m.LParam) == WindowHandle();
    if (!active_) return;
    if (!activeControl_) activeControl_ = FindNextControl(nullptr, true, true, false);
    // Only a child of the active frame takes the focus.
    if (GetActiveWindow() == GetAncestor(WindowHandle(), GA_ROOT)) SetWindowFocus();
}

// --- The children -------------------------------------------------------------------

std::vector<TCustomForm*> TCustomForm::MDIChildList() {
    std::vector<TCustomForm*> list;
    if (!clientHandle_) return list;
    for (HWND w = GetWindow(clientHandle_, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (auto* form = dynamic_cast<TCustomForm*>(FindControl(w)); form && form->formStyle_ == fsMDIChild)
            list.push_back(form);
    return list;
}

int TCustomForm::MDIChildCount() { return static_cast<int>(MDIChildList().size()); }

TCustomForm* TCustomForm::MDIChildren(int index) {
    const std::vector<TCustomForm*> list = MDIChildList();
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return list[static_cast<std::size_t>(index)];
}

TCustomForm* TCustomForm::ActiveMDIChild() {
    if (!clientHandle_) return nullptr;
    auto active = reinterpret_cast<HWND>(SendMessage(clientHandle_, WM_MDIGETACTIVE, 0, 0));
    auto* form = dynamic_cast<TCustomForm*>(FindControl(active));
    return form && form->formStyle_ == fsMDIChild ? form : nullptr;
}

void TCustomForm::Cascade() {
    if (clientHandle_) SendMessage(clientHandle_, WM_MDICASCADE, 0, 0);
}

void TCustomForm::Tile() {
    if (clientHandle_)
        SendMessage(clientHandle_, WM_MDITILE, tileMode_ == tbHorizontal ? MDITILE_HORIZONTAL : MDITILE_VERTICAL, 0);
}

void TCustomForm::ArrangeIcons() {
    if (clientHandle_) SendMessage(clientHandle_, WM_MDIICONARRANGE, 0, 0);
}

void TCustomForm::Next() {
    if (clientHandle_) SendMessage(clientHandle_, WM_MDINEXT, 0, 0);
}

void TCustomForm::Previous() {
    if (clientHandle_) SendMessage(clientHandle_, WM_MDINEXT, 0, 1);
}

}  // namespace platform
