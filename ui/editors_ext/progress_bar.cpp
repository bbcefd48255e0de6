// The progress bar control: its position, range checks, and painting
// through the bar's view pair.
#include "ui/editors_ext/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "ui/editors/edit_data_binding.h"
#include "ui/editors/edit_style.h"
#include "ui/editors_ext/progress_bar_view.h"
#include "ui/foundation/graphics/canvas.h"

namespace ui {

using namespace platform;

// Keeps a number as the edit value and draws it through a view info that holds the shown position.
// SetPosition stores the value; UpdateDisplay turns it into a number, limits it, lays the bar out
// and asks for a repaint only when Layout calls for one. Paint reuses that layout if nothing it
// depends on has changed. While the control is loading the value is not limited; Loaded checks it
// afterwards.
TcxCustomProgressBar::TcxCustomProgressBar(TComponent* owner, bool isInplace)
    : Derive(owner, isInplace), viewInfo_(std::make_unique<TcxCustomProgressBarViewInfo>()) {
    ReplaceProperties(std::make_unique<TcxProgressBarProperties>(this));
    SetControlStyle(ControlStyle() & ~(csCaptureMouse | csClickEvents | csDoubleClicks));
    SetParentColor(true);
    SetBounds(Left(), Top(), 121, 21);
}

// Defined here because the header only declares the view info's class, and unique_ptr needs the
// complete type to delete it.
TcxCustomProgressBar::~TcxCustomProgressBar() = default;

TcxCustomProgressBarProperties* TcxCustomProgressBar::BarProperties() const {
    return static_cast<TcxCustomProgressBarProperties*>(ActiveProperties());
}

TcxProgressBarProperties* TcxProgressBar::Properties() const {
    return static_cast<TcxProgressBarProperties*>(BarProperties());
}

// This is the position drawn, which can differ from the edit value: in a bar from 0 to 100,
// UpdateDisplay shows 150 as 100 and leaves the value itself alone.
double TcxCustomProgressBar::Position() const { return viewInfo_->Position; }

void TcxCustomProgressBar::SetPosition(double value) {
    if (!std::isfinite(value) || value == Position()) return;
    TcxCustomProgressBarProperties* p = BarProperties();
    // During loading the final range may not be known yet: a position of 500 would be cut to the
    // default Max of 100 even if a Max of 1000 is read later.
    if (!HasState(csLoading)) {
        if (p->Max() <= p->Min()) return;
        value = std::clamp(value, p->Min(), p->Max());
    }
    p->MarkPositionChanged();
    SetEditValue(Variant(value));
}

void TcxCustomProgressBar::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    Invalidate();
}

foundation::TcxContainerStyleClass TcxCustomProgressBar::StyleClass() {
    return &foundation::NewContainerStyle<editors::TcxEditStyle>;
}

bool TcxCustomProgressBar::CanFocus() { return IsEditInplace() && Derive::CanFocus(); }

bool TcxCustomProgressBar::CanFocusOnClick() { return IsEditInplace() && Derive::CanFocusOnClick(); }

void TcxCustomProgressBar::ValidatePositionRange() {
    TcxCustomProgressBarProperties* p = BarProperties();
    if (p->Max() <= p->Min()) return;
    Variant number;
    p->EditToDisplayValue(EditValue(), number, false);
    const double value = number.ToDouble();
    if (value < p->Min()) SetEditValue(Variant(p->Min()));
    else if (value > p->Max()) SetEditValue(Variant(p->Max()));
}

void TcxCustomProgressBar::CheckPositionRange() {
    // These cases keep a value outside the range; only the drawn position is limited for them.
    if (IsEditInplace() || IsLinkedToDataField() || Focused()) return;
    ValidatePositionRange();
}

void TcxCustomProgressBar::PropertiesChanged(TObject* sender) {
    layoutFresh_ = false;
    if (!HasState(csLoading)) CheckPositionRange();
    BarProperties()->ClampPosition(viewInfo_.get());
    Derive::PropertiesChanged(sender);
    Invalidate();
}

void TcxCustomProgressBar::UpdateDisplay() {
    Variant number;
    BarProperties()->EditToDisplayValue(EditValue(), number, false);
    viewInfo_->Position = number.ToDouble();
    if (!HasState(csLoading)) BarProperties()->ClampPosition(viewInfo_.get());
    const bool repaint = Layout();
    // Without a window Layout returns early, so there is no layout for Paint to reuse.
    layoutFresh_ = HandleAllocated();
    layoutRect_ = ClientRect();
    layoutEnabled_ = Enabled();
    layoutFocused_ = Focused();
    if (repaint) Invalidate();
}

void TcxCustomProgressBar::Loaded() {
    Derive::Loaded();
    CheckPositionRange();
    BarProperties()->ClampPosition(viewInfo_.get());
}

bool TcxCustomProgressBar::Layout() {
    auto* style = dynamic_cast<editors::TcxCustomEditStyle*>(ActiveStyle());
    if (!style || !HandleAllocated()) return true;
    TcxCustomProgressBarViewData data(BarProperties(), style, IsEditInplace());
    data.Edit = this;
    data.Enabled = Enabled();
    data.Focused = Focused();
    data.CalculateLayout(Canvas(), ClientRect(), {-1, -1}, false, viewInfo_.get(), false);
    viewInfo_->ContainerState = Enabled() ? foundation::csNormalState : foundation::csDisabledState;
    viewInfo_->DoubleBuffered = DoubleBuffered();
    // Visible text asks for a repaint even when the bar's shape is unchanged, as the words can
    // differ.
    return viewInfo_->BarChanged || viewInfo_->DoubleBuffered || viewInfo_->Transparent ||
           (viewInfo_->ShowText && !viewInfo_->Text.empty());
}

void TcxCustomProgressBar::Paint() {
    if (!dynamic_cast<editors::TcxCustomEditStyle*>(ActiveStyle())) {
        Derive::Paint();
        return;
    }
    const bool fresh = layoutFresh_ && layoutRect_ == ClientRect() && layoutEnabled_ == Enabled() &&
                       layoutFocused_ == Focused();
    // A layout serves one paint only; a further paint with no UpdateDisplay in between lays the
    // bar out again.
    layoutFresh_ = false;
    if (!fresh) Layout();
    // Makes DrawBar render the bar anew instead of only copying its bitmap.
    viewInfo_->BarChanged = true;
    viewInfo_->Paint(Canvas());
}

void TcxCustomProgressBar::StyleChanged(TObject* style) {
    layoutFresh_ = false;
    Derive::StyleChanged(style);
}

}  // namespace ui
