// The progress bar and its range.
#include "ui/editors_ext/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/color_names.h"

namespace ui {

using namespace platform;

void TcxProgressBarProperties::SetMin(double value)
{
    min_ = value;
    max_ = std::max(max_, value);
    Changed();
}

void TcxProgressBarProperties::SetMax(double value)
{
    max_ = value;
    min_ = std::min(min_, value);
    Changed();
}

void TcxProgressBarProperties::Changed()
{
    if (bar_)
        bar_->Invalidate();
}

TcxProgressBar::TcxProgressBar(TComponent* owner) : Derive(owner), properties_(this)
{
    SetBounds(0, 0, 121, 21);
}

void TcxProgressBar::SetPosition(double value)
{
    if (value == position_)
        return;
    if (HasState(csLoading)) {
        position_ = value;
        return;
    }
    const double min = properties_.Min();
    const double max = properties_.Max();
    if (max <= min)
        return;
    position_ = std::clamp(value, min, max);
    Invalidate();
}

void TcxProgressBar::Paint()
{
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    // The sunken edge: shadow above and left, highlight below and right.
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->MoveTo(r.Left, r.Bottom - 1);
    canvas->LineTo(r.Left, r.Top);
    canvas->LineTo(r.Right, r.Top);
    canvas->Pen()->SetColor(clBtnHighlight);
    canvas->MoveTo(r.Right - 1, r.Top + 1);
    canvas->LineTo(r.Right - 1, r.Bottom - 1);
    canvas->LineTo(r.Left, r.Bottom - 1);

    const TRect inside{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    const double min = properties_.Min();
    const double max = properties_.Max();
    // The position is limited at drawing time too: the range may have
    // narrowed under it since it was set.
    const double done = max > min ? (std::clamp(position_, min, max) - min) / (max - min) : 0;
    const int filled = static_cast<int>(std::lround(done * (inside.Right - inside.Left)));
    canvas->Brush()->SetColor(clHighlight);
    canvas->FillRect(TRect{inside.Left, inside.Top, inside.Left + filled, inside.Bottom});
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(TRect{inside.Left + filled, inside.Top, inside.Right, inside.Bottom});
}

} // namespace ui
