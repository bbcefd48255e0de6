// The progress bar control: an editor whose value is a number shown as a
// bar between Properties.Min and Properties.Max; it never takes the focus
// unless it edits in place.
#pragma once

#include <memory>

#include "ui/editors/edit_control.h"
#include "ui/editors_ext/progress_bar_properties.h"

namespace ui {

class TcxCustomProgressBarViewInfo;

class TcxCustomProgressBar : public platform::Derive<TcxCustomProgressBar, editors::TcxCustomEdit> {
public:
    explicit TcxCustomProgressBar(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomProgressBar() override;

    TcxCustomProgressBarProperties* BarProperties() const;
    double Position() const;
    // Ignored when equal to the current position or not a number. While
    // the control is being loaded the value is kept as it is; otherwise it
    // is limited to the range and shown, provided the range is not empty.
    void SetPosition(double value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TcxCustomProgressBarViewInfo* ViewInfo() const { return viewInfo_.get(); }

    bool CanFocus() override;
    bool CanFocusOnClick() override;
    bool DefaultParentColor() override { return true; }

protected:
    // Outside the range, the value is set to the nearer bound (a bar bound
    // to data, in place or active keeps it).
    virtual void ValidatePositionRange();
    virtual void CheckPositionRange();
    void PropertiesChanged(platform::TObject* sender) override;
    void UpdateDisplay() override;
    void Loaded() override;
    void Paint() override;
    // The bar draws its frame itself, over its whole bounds.
    platform::HRGN CreateWindowRegion() override { return nullptr; }
    void StyleChanged(platform::TObject* style) override;
    foundation::TcxContainerStyleClass StyleClass() override;

private:
    // Lays the bar out in the client area; true when it must be painted
    // again.
    bool Layout();

    std::unique_ptr<TcxCustomProgressBarViewInfo> viewInfo_;
    bool transparent_ = false;
    // A new position lays the bar out to decide whether it repaints; the
    // paint that follows uses that layout while the client area, the
    // enabled and focused states, the settings and the style are the same.
    bool layoutFresh_ = false;
    platform::TRect layoutRect_{};
    bool layoutEnabled_ = true;
    bool layoutFocused_ = false;
};

class TcxProgressBar : public platform::Derive<TcxProgressBar, TcxCustomProgressBar> {
public:
    using Derive::Derive;
    TcxProgressBarProperties* Properties() const;
};

}  // namespace ui
