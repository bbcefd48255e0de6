// The progress bar of the extended editors: a range (Properties.Min/Max), a
// position limited to it, and a filled bar in the classic look.
#pragma once

#include "platform/forms/custom_control.h"
#include "platform/rtl/persistent.h"

namespace ui {

class TcxProgressBar;

// The bar's settings.
class TcxProgressBarProperties : public platform::Derive<TcxProgressBarProperties, platform::TPersistent> {
public:
    explicit TcxProgressBarProperties(TcxProgressBar* bar = nullptr) : bar_(bar) {}

    double Min() const { return min_; }
    double Max() const { return max_; }
    // A maximum below the new minimum is raised to it; the bar is refreshed.
    void SetMin(double value);
    // A minimum above the new maximum is lowered to it; the bar is refreshed.
    void SetMax(double value);

private:
    void Changed();

    TcxProgressBar* bar_;
    double min_ = 0;
    double max_ = 100;
};

class TcxProgressBar : public platform::Derive<TcxProgressBar, platform::TCustomControl> {
public:
    explicit TcxProgressBar(platform::TComponent* owner);

    TcxProgressBarProperties* Properties() { return &properties_; }
    double Position() const { return position_; }
    // Ignored when equal to the current position. While the control is being
    // loaded the value is kept as it is; otherwise it is limited to the range
    // and shown, provided the range is not empty.
    void SetPosition(double value);

protected:
    void Paint() override;

private:
    TcxProgressBarProperties properties_;
    double position_ = 0;
};

} // namespace ui
