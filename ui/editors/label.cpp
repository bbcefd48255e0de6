// The label control: caption and edit value kept together, auto-sizing
// from the view data, painting through the label view info, and the
// accelerator that focuses the focus control.
#include "ui/editors/label.h"

#include <climits>

#include "platform/forms/control_drawing.h"
#include "platform/forms/control_messages.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/label_view.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/screen_canvas.h"

namespace editors {

using namespace platform;

// Keeps a label's caption and edit value in step, sizes the control to its text and paints it.
// Caption and value each set the other under captionChanging_, which stops the echo. A new value
// ends in ShowDisplayValue, which stores the text in the lasting view info, resizes and repaints.
// AdjustSize gets the size from MeasureContent through CanAutoSize and places it against
// anchorRect_, the last bounds not set by AdjustSize itself. Measuring and painting each build
// fresh view data from the current properties and style.
TcxCustomLabel::TcxCustomLabel(TComponent* owner, bool isInplace)
    : Derive(owner, isInplace), labelViewInfo_(std::make_unique<TcxCustomLabelViewInfo>()) {
    ReplaceProperties(std::make_unique<TcxLabelProperties>(this));
    SetControlStyle(ControlStyle() & ~csCaptureMouse);
    SetTabStop(false);
    SetParentColor(true);
    SetBounds(Left(), Top(), 121, 21);
    TControl::SetAutoSize(true);
}

// Goes through the setter so that a focus control that outlives the label drops its notification
// entry for it.
TcxCustomLabel::~TcxCustomLabel() { SetFocusControl(nullptr); }

void TcxCustomLabel::DeclareMessages(TMessageMap<TcxCustomLabel>& map) {
    map.On<&TcxCustomLabel::CMDialogChar>(CM_DIALOGCHAR);
    map.On<&TcxCustomLabel::CMTextChanged>(CM_TEXTCHANGED);
}

// The cast is unchecked and relies on the active properties being label properties, as those
// installed by the constructor are.
TcxCustomLabelProperties* TcxCustomLabel::LabelProperties() const {
    return static_cast<TcxCustomLabelProperties*>(ActiveProperties());
}

TcxLabelProperties* TcxLabel::Properties() const { return static_cast<TcxLabelProperties*>(LabelProperties()); }

void TcxCustomLabel::SetFocusControl(TWinControl* value) {
    if (value == focusControl_) return;
    if (focusControl_) focusControl_->RemoveFreeNotification(this);
    focusControl_ = value;
    // Asks to be told when the control is destroyed; Notification then clears the pointer, so
    // CMDialogChar does not use a dead control.
    if (focusControl_) focusControl_->FreeNotification(this);
}

void TcxCustomLabel::Notification(TComponent* component, TOperation operation) {
    Derive::Notification(component, operation);
    if (operation == TOperation::opRemove && component == focusControl_) focusControl_ = nullptr;
}

void TcxCustomLabel::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    Invalidate();
}

// With word wrap the width is given and only the height follows the text.
bool TcxCustomLabel::CanAutoHeight() { return LabelProperties()->WordWrap(); }

void TcxCustomLabel::SetAutoSize(bool value) {
    Derive::SetAutoSize(value);
    // Auto-sizing and the line exclude each other, and the later setting wins: this hides the
    // line, while PropertiesChanged turns auto-sizing off when the line is shown.
    if (AutoSize()) LabelProperties()->LineOptions()->SetVisible(false);
}

void TcxCustomLabel::PropertiesChanged(TObject* sender) {
    Derive::PropertiesChanged(sender);
    // A line needs room beside the text, which auto-sizing would take away.
    if (LabelProperties()->LineOptions()->Visible() && AutoSize()) TControl::SetAutoSize(false);
    labelViewInfo_->IsDrawBitmapDirty = true;
    AdjustSize();
    Invalidate();
}

// Only an in-place label can take the focus; a standalone one passes it to its focus control
// through the accelerator.
bool TcxCustomLabel::CanFocus() { return IsEditInplace() && Derive::CanFocus(); }

bool TcxCustomLabel::CanFocusOnClick() { return IsEditInplace() && Derive::CanFocusOnClick(); }

void TcxCustomLabel::AssignEditValue(const Variant& value) {
    Derive::AssignEditValue(value);
    // If the flag is already set, the change began in CMTextChanged and the caption holds the text
    // already.
    if (!captionChanging_) {
        captionChanging_ = true;
        SetCaption(VarToStr(value));
        captionChanging_ = false;
    }
    ShowDisplayValue(value);
}

// Changes only the text shown; edit value and caption stay as they are.
void TcxCustomLabel::ShowDisplayValue(const Variant& value) {
    labelViewInfo_->Text = VarToStr(value);
    labelViewInfo_->IsDrawBitmapDirty = true;
    AdjustSize();
    Invalidate();
}

void TcxCustomLabel::UpdateDisplay() { Invalidate(); }

void TcxCustomLabel::CMTextChanged(TMessage& message) {
    InheritedMessage(message);
    if (captionChanging_) return;
    captionChanging_ = true;
    // Runs under the flag, so that if the value comes back to AssignEditValue, the caption is not
    // set a second time.
    SetEditValue(Variant(Caption()));
    captionChanging_ = false;
}

void TcxCustomLabel::CMDialogChar(TMessage& message) {
    if (focusControl_ && Enabled() && LabelProperties()->ShowAccelChar() &&
        IsAccel(static_cast<char16_t>(message.WParam), Caption()) && focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        // Marks the character as taken. With the caption "&Name", Alt+N focuses the control and
        // ends here; other characters go on to the inherited handling.
        message.Result = 1;
        return;
    }
    InheritedMessage(message);
}

foundation::TcxContainerStyleClass TcxCustomLabel::StyleClass() {
    return &foundation::NewContainerStyle<TcxLabelEditStyle>;
}

void TcxCustomLabel::Loaded() {
    Derive::Loaded();
    if (!HandleAllocated() && Parent()) HandleNeeded();
    // AdjustSize does nothing during loading, so the sizing skipped until now is made up here.
    AdjustSize();
}

void TcxCustomLabel::MeasureContent(int& width, int& height) {
    auto* style = dynamic_cast<TcxCustomEditStyle*>(ActiveStyle());
    foundation::TcxScreenCanvas* canvas = foundation::SharedScreenCanvas();
    // Without a style or canvas, width and height go back to the caller unchanged.
    if (!style || !canvas) return;
    TcxCustomLabelViewData data(LabelProperties(), style, IsEditInplace());
    data.Edit = this;
    data.Editor = this;
    data.EditText = &labelViewInfo_->Text;
    const TRect border = data.GetBorderExtent();
    TcxEditSizeProperties sizeProperties;
    // When wrapping, the text gets the width inside the borders: 121 with borders of 2 on each
    // side leaves 117. Otherwise -1 sets no limit, and the width is taken from the measured text.
    sizeProperties.Width = CanAutoHeight() ? width - border.Left - border.Right : -1;
    const TSize size = data.GetContentSize(canvas, EditValue(), sizeProperties);
    canvas->ReleaseDC();
    if (!CanAutoHeight()) width = size.cx + border.Left + border.Right;
    height = size.cy + border.Top + border.Bottom;
}

// Returns true even when nothing is measured; the sizes passed in then simply stand.
bool TcxCustomLabel::CanAutoSize(int& newWidth, int& newHeight) {
    if (HasState(csLoading) || HasState(csDestroying) || !IsAutoSizeActive()) return true;
    MeasureContent(newWidth, newHeight);
    return true;
}

bool TcxCustomLabel::UsesAnchorX() { return LabelProperties()->Alignment()->Horz() != taLeftJustify; }

bool TcxCustomLabel::UsesAnchorY() { return LabelProperties()->Alignment()->Vert() != taTopJustify; }

void TcxCustomLabel::SetBounds(int left, int top, int width, int height) {
    Derive::SetBounds(left, top, width, height);
    // Bounds set by AdjustSize are left out, or each automatic resize would become the anchor for
    // the next one.
    if (!autoSizing_) anchorRect_ = BoundsRect();
}

void TcxCustomLabel::AdjustSize() {
    if (!AutoSize() || HasState(csLoading) || HasState(csDestroying)) return;
    int width = Width(), height = Height();
    if (!CanAutoSize(width, height)) return;
    // The anchor is kept from the bounds set from outside, so that centring
    // odd sizes again and again does not drift.
    const TRect& a = anchorRect_;
    TcxEditAlignment* alignment = LabelProperties()->Alignment();
    int left = Left(), top = Top();
    // With an anchor from 10 to 131 and a new width of 50, centring gives (10 + 131 - 50) / 2 = 45
    // and right alignment gives 131 - 50 = 81. Left-aligned text keeps the current left edge.
    if (UsesAnchorX()) left = alignment->Horz() == taCenter ? (a.Left + a.Right - width) / 2 : a.Right - width;
    if (UsesAnchorY()) top = alignment->Vert() == taVCenter ? (a.Top + a.Bottom - height) / 2 : a.Bottom - height;
    autoSizing_ = true;
    try {
        SetBounds(left, top, width, height);
    } catch (...) {
        // The flag has to fall on failure too; if it stayed set, SetBounds would stop recording
        // the anchor.
        autoSizing_ = false;
        throw;
    }
    autoSizing_ = false;
}

void TcxCustomLabel::Paint() {
    auto* style = dynamic_cast<TcxCustomEditStyle*>(ActiveStyle());
    if (!style) {
        Derive::Paint();
        return;
    }
    TcxCustomLabelViewData data(LabelProperties(), style, IsEditInplace());
    data.Edit = this;
    // The text lies inside the window's region, which leaves out the
    // style's transparent margin.
    data.Editor = this;
    data.Enabled = Enabled();
    data.CalculateLayout(Canvas(), ClientRect(), {-1, -1}, false, labelViewInfo_.get(), false);
    // The label is never hot or focused.
    labelViewInfo_->ContainerState = Enabled() ? foundation::csNormalState : foundation::csDisabledState;
    labelViewInfo_->Paint(Canvas());
}

}  // namespace editors
