// The editor control's embedded buttons: laid out by the view data of the
// editor's kind at every refresh of the container, painted inside the frame
// the container draws, pressed by a left press that holds the mouse, hot
// under the mouse, clicked when the press ends over the button it took; only
// what changed against the previous layout is repainted.
#include <typeinfo>

#include "platform/forms/control_drawing.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/control_types.h"
#include "platform/forms/hint_window.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_scopes.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/edit_view.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/graphics/screen_canvas.h"

namespace editors {

using namespace platform;

std::unique_ptr<TcxCustomEditViewData> TcxCustomEdit::CreateViewData() {
    auto* style = dynamic_cast<TcxCustomEditStyle*>(ActiveStyle());
    std::unique_ptr<TcxCustomEditViewData> viewData(ActiveProperties()->CreateViewData(style, isInplace_, false));
    if (!IsInnerEditUnavailable()) viewData->Editor = this;
    InitializeViewData(*viewData);
    return viewData;
}

void TcxCustomEdit::InitializeViewData(TcxCustomEditViewData& viewData) {
    viewData.Enabled = Enabled();
    viewData.Focused = Focused();
    viewData.Designer = IsDesigning();
    viewData.InnerEdit = innerEdit_;
    viewData.HScrollBar = HScrollBarVisible() ? HScrollBar() : nullptr;
    viewData.VScrollBar = VScrollBarVisible() ? VScrollBar() : nullptr;
    viewData.WindowHandle = HandleAllocated() ? Handle() : nullptr;
    if (contentOffsets_) viewData.ContentOffsets = contentOffsets_;
}

void TcxCustomEdit::SetContentOffsets(const TRect& offsets) {
    if (contentOffsets_ && *contentOffsets_ == offsets) return;
    contentOffsets_ = offsets;
    foundation::RefreshContainerAtMouse(this, false);
}

int TcxCustomEdit::ButtonAtPoint(TPoint p) const {
    const auto& buttons = editViewInfo_->Buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (PtInRect(&buttons[i]->Bounds, p)) return static_cast<int>(i);
    return -1;
}

void TcxCustomEdit::RefreshContainer(const TPoint& p, foundation::TcxContainerMouseButton button, TShiftState shift,
                                     bool isMouseEvent) {
    refreshShift_ = shift;
    refreshIsMouseEvent_ = isMouseEvent;
    TcxContainer::RefreshContainer(p, button, shift, isMouseEvent);
}

void TcxCustomEdit::UpdateButtons() { foundation::RefreshContainerAtMouse(this, false); }

void TcxCustomEdit::CalculateViewInfo(const TPoint& p, bool hotTrackingAllowed) {
    TcxContainer::CalculateViewInfo(p, hotTrackingAllowed);
    if (isInplace_) {
        ViewInfo()->BorderStyle = foundation::cbsNone;
        ViewInfo()->BorderWidth = 0;
    }
    LayOutButtons(p);
}

TRect TcxCustomEdit::BorderExtent() { return isInplace_ ? TRect{} : TcxContainer::BorderExtent(); }

void TcxCustomEdit::LayOutButtons(TPoint p) {
    if (pressedButton_ >= 0 && !MouseCapture()) pressedButton_ = -1;
    TcxCustomEditProperties* props = ActiveProperties();
    // Kinds without buttons (check box, label, ...) lay out nothing here.
    if (props->Buttons()->Count() == 0) {
        pressedButton_ = -1;
        if (!editViewInfo_->Buttons.empty()) {
            editViewInfo_->Buttons.clear();
            if (HandleAllocated()) Invalidate();
        }
        return;
    }
    std::unique_ptr<TcxCustomEditViewInfo> fresh(props->CreateViewInfo());
    std::unique_ptr<TcxCustomEditViewInfo> old;
    if (buttonsLaidOut_ && typeid(*fresh) == typeid(*editViewInfo_)) {
        fresh->AssignFrom(editViewInfo_.get());
        old = std::move(fresh);
    } else {
        editViewInfo_ = std::move(fresh);
    }
    editViewInfo_->SaveButtonStates();
    std::unique_ptr<TcxCustomEditViewData> viewData = CreateViewData();
    viewData->CapturedButton = pressing_ ? -1 : pressedButton_;
    viewData->PressStarting = pressing_;
    viewData->CalculateLayout(foundation::SharedScreenCanvas(), {0, 0, Width(), Height()}, p,
                              (refreshShift_ & ssLeft) != 0,
                              editViewInfo_.get(), refreshIsMouseEvent_);
    TRect client = editViewInfo_->ClientRect;
    if (client.Right < client.Left) client.Right = client.Left;
    ViewInfo()->ClientRect = client;
    buttonsLaidOut_ = true;
    if (HandleAllocated()) editViewInfo_->RepaintChanges(this, old.get());
}

void TcxCustomEdit::Paint() {
    TcxContainer::Paint();
    if (!editViewInfo_->Buttons.empty()) editViewInfo_->PaintButtons(Canvas());
}

int TcxCustomEdit::ButtonUnderCursor() {
    if (!HandleAllocated()) return -1;
    TPoint screen{};
    GetCursorPos(&screen);
    return ButtonAtPoint(ScreenToClient(screen));
}

void TcxCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    const TPoint p{x, y};
    if (button == mbLeft && doubleClickTimer_->Enabled()) {
        // The second press of an in-place activation by the mouse is a
        // double click, unless it is on a button.
        doubleClickTimer_->SetEnabled(false);
        if (ButtonAtPoint(p) < 0) {
            TcxContainer::MouseDown(button, shift, x, y);
            if (!alive.expired()) DblClick();
            return;
        }
    }
    {
        TcxFlagScope pressing(pressing_, button == mbLeft);
        TcxContainer::MouseDown(button, shift, x, y);
    }
    if (alive.expired() || button != mbLeft) return;
    const int v = editViewInfo_->GetPartIndexAt(p);
    if (v < 0 || editViewInfo_->Buttons[v]->State == ebsDisabled) return;
    if (!CreateViewData()->CanPressButton(editViewInfo_.get(), editViewInfo_->Buttons[v]->Index)) return;
    pressedButton_ = v;
    if (!MouseCapture()) SetMouseCapture(true);
    ButtonDown(editViewInfo_->Buttons[v]->Index);
}

void TcxCustomEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    const int v = button == mbLeft ? pressedButton_ : -1;
    int index = -1;
    bool clicked = false;
    if (v >= 0 && v < static_cast<int>(editViewInfo_->Buttons.size())) {
        const TcxEditButtonViewInfo& b = *editViewInfo_->Buttons[v];
        index = b.Index;
        const TPoint p{x, y};
        clicked = b.State != ebsDisabled && editViewInfo_->GetPartIndexAt(p) == v;
    }
    if (button == mbLeft) pressedButton_ = -1;
    if (MouseCapture() && v >= 0) SetMouseCapture(false);
    TcxContainer::MouseUp(button, shift, x, y);
    if (alive.expired() || index < 0) return;
    ButtonUp(index);
    if (!alive.expired() && clicked) DoButtonClick(index);
}

// A button's own hint over the button; the control's hint elsewhere inside
// the frame; none outside it. The hint is asked for again once the mouse
// leaves the part it was given for.
void TcxCustomEdit::CMHintShow(TMessage& m) {
    InheritedMessage(m);
    auto* info = reinterpret_cast<THintInfo*>(m.LParam);
    if (!info || editViewInfo_->Buttons.empty()) return;
    const int part = editViewInfo_->GetPartIndexAt(info->CursorPos);
    if (part == -2) {
        m.Result = 1;
        return;
    }
    info->CursorRect = editViewInfo_->GetPartRect(part);
    if (part < 0) return;
    const std::string hint = foundation::RemoveAccelChars(editViewInfo_->Buttons[part]->Hint);
    if (!hint.empty()) info->HintStr = hint;
}

// An accelerator clicks the first enabled button whose caption has it.
void TcxCustomEdit::CMDialogChar(TMessage& m) {
    TcxEditButtons* buttons = ActiveProperties()->Buttons();
    if (Enabled())
        for (int i = 0; i < buttons->Count(); ++i) {
            TcxEditButton* button = buttons->ButtonAt(i);
            if (!button->Enabled() || !IsAccel(static_cast<char16_t>(m.WParam), button->Caption())) continue;
            m.Result = 1;
            DoButtonClick(i);
            return;
        }
    InheritedMessage(m);
}

void TcxCustomEdit::DblClick() {
    // A double click on a button presses it once more (the press that
    // follows) instead of being a double click.
    if (ButtonUnderCursor() >= 0) return;
    TcxContainer::DblClick();
}

}  // namespace editors
