// The progress bar's layout and the highlight's animation.
#include "ui/editors_ext/progress_bar_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/forms/bitmap.h"
#include "platform/forms/wincontrol.h"
#include "ui/editors/edit_style.h"
#include "ui/editors_ext/progress_bar.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/graphics/bitmap.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/theme/theme_manager.h"

namespace ui {

using namespace platform;
using foundation::TcxCanvas;

namespace {

// Interval of the highlight's timer. AnimationTick moves 2 * AnimationSpeed pixels each time, so
// this and the speed together set the pace.
constexpr unsigned AnimationInterval = 30;

// An empty range counts as 1, so the divisions in BarLength never divide by zero.
double RangeOf(double min, double max) { return max - min == 0 ? 1 : max - min; }

// Trunc(relative * length / range), kept on the bar: a position far out
// of the range (which an empty range does not clamp) or not a number
// would otherwise turn into a rectangle anywhere.
int BarLength(double relative, int length, double range) {
    if (length <= 0) return 0;
    const double v = relative * length / range;
    // Written as a negated test so that NaN, which fails every comparison, ends here along with
    // zero and negative lengths.
    if (!(v > 0)) return 0;
    // Has to come before the cast, since converting a double too large for an int is undefined. A
    // position of 30 in a range of 100 on 200 pixels gives 60; a position of 500 gives 200.
    if (v >= length) return length;
    return static_cast<int>(v);
}

// An edge at INT_MAX marks a call without real bounds. CalculateLayout then leaves before it
// touches the rectangles or takes the change flags, so the last real layout stays valid.
bool MeasuringOnly(const TRect& bounds) { return bounds.Right == INT_MAX || bounds.Bottom == INT_MAX; }

}  // namespace

// --- view info ---------------------------------------------------------------------

TcxCustomProgressBarViewInfo::TcxCustomProgressBarViewInfo()
    : barBitmap_(std::make_unique<foundation::TcxBitmap>(0, 0, pf32bit)) {}

TcxCustomProgressBarViewInfo::~TcxCustomProgressBarViewInfo() = default;

// Text sizes already measured, valid for one font only: the record in font says which.
struct TcxCustomProgressBarViewInfo::MeasuredTexts {
    LOGFONT font{};
    std::unordered_map<std::string, TSize> sizes;
};

// Looks the text up by content and measures it only on a miss. The canvas font is changed on a
// miss and left alone on a hit, so a caller can't count on either.
TSize TcxCustomProgressBarViewInfo::MeasureBarText(TcxCanvas* canvas, const std::string& text) {
    if (!measuredTexts_) measuredTexts_ = std::make_unique<MeasuredTexts>();
    // Zeroed first, because the whole record is compared byte by byte below. Without a Font it
    // stays all zero and matches a new cache.
    LOGFONT font{};
    if (Font) foundation::ReadFontRecord(Font->Handle(), font);
    std::unordered_map<std::string, TSize>& sizes = measuredTexts_->sizes;
    if (std::memcmp(&font, &measuredTexts_->font, sizeof font) != 0) {
        measuredTexts_->font = font;
        sizes.clear();
    }
    if (auto it = sizes.find(text); it != sizes.end()) return it->second;
    // Bounds the cache for bars whose texts keep changing: the 257th distinct text empties it and
    // starts again, with no bookkeeping of which entry is oldest.
    if (sizes.size() >= 256) sizes.clear();
    canvas->AssignFont(Font);
    const TSize size = canvas->MeasureText(text);
    sizes.emplace(text, size);
    return size;
}

// Shifts a finished layout without computing it again. A rectangle added to the view info must
// join this list or it stays behind when the bar moves. Rectangles that are empty stay empty.
void TcxCustomProgressBarViewInfo::MoveBy(int dx, int dy) {
    Derive::MoveBy(dx, dy);
    for (TRect* r : {&BarRect, &InnerRect, &ProgressRect, &OverloadRect, &PeakRect, &AnimationRect, &FocusRect,
                     &BarTextRect})
        OffsetRect(r, dx, dy);
}

std::string TcxCustomProgressBarViewInfo::BarText() const {
    return ProgressBarText(Position, Min, Max, Marquee, ShowTextStyle, FixedText);
}

// The distance from one LED to the next, two thirds of the bar's thickness plus 2: a bar 15 pixels
// thick gives 10 + 2 = 12. It reads ProgressRect, so it is right only after CalculateLayout.
int TcxCustomProgressBarViewInfo::LedStep() const {
    const bool horizontal = Orientation == cxorHorizontal;
    const int thickness = horizontal ? ProgressRect.Height() : ProgressRect.Width();
    int step = static_cast<int>(std::lround(thickness * 2.0 / 3.0)) + 2;
    // A step longer than the image would run past its end, so the image's length caps it: 12
    // becomes 8 for an image 8 pixels long.
    if (BarStyle == cxbsBitmapLEDs && Image && !Image->Empty()) {
        const int length = horizontal ? Image->Width() : Image->Height();
        if (length > 0 && length < step) step = length;
    }
    // The lower limit comes last and so also wins over a tiny image: an image 1 pixel long still
    // gives a step of 3.
    return std::max(step, 3);
}

// Only a stand-alone bar with a live control animates; in-place bars, bars at design time and bars
// with speed 0 stay still.
bool TcxCustomProgressBarViewInfo::IsAnimationActive() const {
    return (IsAnimationStyle(BarStyle) || Marquee) && AnimationSpeed != 0 && !IsInplace && Control &&
           !Control->HasState(csDesigning);
}

bool TcxCustomProgressBarViewInfo::IsAnimationTimerRunning() const { return animationTimer_ != nullptr; }

bool TcxCustomProgressBarViewInfo::IsRestartDelayRunning() const { return restartTimer_ != nullptr; }

// Puts the highlight at the start of its path and sets its direction. On a horizontal bar that
// cycles to the right with a block of 40, it starts at -20, just outside the left end, and slides
// in.
void TcxCustomProgressBarViewInfo::ResetAnimation() {
    const int block = AnimationBlockSize(), sign = AnimationStepSign();
    const bool horizontal = Orientation == cxorHorizontal;
    const int extent = horizontal ? Bounds.Width() : Bounds.Height();
    const double relative = Marquee ? Max : Position - Min;
    const int far = BarLength(relative, extent, RangeOf(Min, Max));
    const int near = horizontal ? 0 : Bounds.Height() - far;
    int position = AnimationPath == cxapCycle ? (sign > 0 ? -block / 2 : block / 2) : block / 2;
    AnimationDirection = horizontal ? sign : -sign;
    if (!horizontal) position = -position;
    position += AnimationDirection <= 0 ? far : near;
    AnimationPosition = position;
}

// Drops both timers before it looks at the settings, so it serves as start, restart and stop: when
// the animation is no longer active, nothing is created again.
void TcxCustomProgressBarViewInfo::StartAnimation() {
    animationTimer_.reset();
    restartTimer_.reset();
    if (!IsAnimationActive()) return;
    animationTimer_ = std::make_unique<foundation::TcxTimer>();
    animationTimer_->SetInterval(AnimationInterval);
    animationTimer_->SetOnTimer(TNotifyEvent(this, &TcxCustomProgressBarViewInfo::AnimationTick));
    animationTimer_->SetEnabled(true);
    ResetAnimation();
}

// A running timer is reason enough to call StartAnimation, since that is also how it gets stopped
// when the new settings need no animation.
void TcxCustomProgressBarViewInfo::AnimationSettingsChanged() {
    if (animationTimer_ || IsAnimationActive()) StartAnimation();
}

void TcxCustomProgressBarViewInfo::AnimationTick(TObject*) {
    if (!IsAnimationActive()) {
        animationTimer_.reset();
        restartTimer_.reset();
        return;
    }
    // During the pause after a turn the main timer keeps ticking, but the highlight neither moves
    // nor repaints.
    if (restartTimer_) return;
    const int block = AnimationBlockSize();
    const bool horizontal = Orientation == cxorHorizontal;
    const int extent = horizontal ? Bounds.Width() : Bounds.Height();
    const int far = BarLength(Marquee ? Max : Position - Min, extent, RangeOf(Min, Max));
    const int farEnd = far;
    const int nearEnd = horizontal ? 0 : extent - far;
    // The default speed of 10 moves the highlight 20 pixels a tick, the top speed of 20 moves it
    // 40.
    AnimationPosition += 2 * AnimationSpeed * AnimationDirection;
    bool turned = false;
    if (AnimationPath == cxapCycle) {
        // Half a block of slack lets the highlight leave the bar completely before it starts over:
        // with a horizontal bar filled to 200 and a block of 40, that is past 220.
        if (AnimationPosition > farEnd + block / 2 || AnimationPosition < nearEnd - block / 2) {
            ResetAnimation();
            turned = true;
        }
    } else if ((AnimationDirection > 0 && AnimationPosition > farEnd - block / 2) ||
               (AnimationDirection < 0 && AnimationPosition < nearEnd + block / 2)) {
        // Ping-pong turns while the block is still on the bar. With a filled length of 200 and a
        // block of 40 the limit is 180: a step to 190 reverses and goes on from 189. The new
        // direction is checked against the other end only, so the overshoot doesn't turn it twice.
        AnimationDirection = -AnimationDirection;
        AnimationPosition += AnimationDirection;
        turned = true;
    }
    // A delay of 0 goes on without a pause. Otherwise the restart timer's mere existence is the
    // pause, until RestartDelayTick drops it.
    if (turned && AnimationRestartDelay != 0) {
        restartTimer_ = std::make_unique<foundation::TcxTimer>();
        restartTimer_->SetInterval(AnimationRestartDelay);
        restartTimer_->SetOnTimer(TNotifyEvent(this, &TcxCustomProgressBarViewInfo::RestartDelayTick));
        restartTimer_->SetEnabled(true);
    }
    // The highlight moved though the position did not, so the bar has to be marked as changed
    // here.
    BarChanged = true;
    if (Control) Control->Invalidate();
}

void TcxCustomProgressBarViewInfo::RestartDelayTick(TObject*) { restartTimer_.reset(); }

int TcxCustomProgressBarViewInfo::Margin() const { return NativeStyle || IsInplace ? 0 : 2; }

// --- view data ---------------------------------------------------------------------

TcxCustomProgressBarViewData::TcxCustomProgressBarViewData(TcxCustomProgressBarProperties* properties,
                                                           editors::TcxCustomEditStyle* style, bool isInplace)
    : Derive(properties, style, isInplace) {}

// Takes a snapshot of the properties for layout and painting. Position must already be set,
// because the peak is worked out from it.
void TcxCustomProgressBarViewData::CopyPropertiesToViewInfo(TcxCustomProgressBarViewInfo* info) {
    TcxCustomProgressBarProperties* p = BarProperties();
    // Compared before the copies below overwrite the old values. Only these five settings restart
    // the highlight; a new colour or range lets it run on.
    const bool restart = info->AnimationPath != p->AnimationPath() || info->AnimationSpeed != p->AnimationSpeed() ||
                         info->Marquee != p->Marquee() || info->BarStyle != p->BarStyle() ||
                         info->Orientation != p->Orientation();
    info->AnimationPath = p->AnimationPath();
    info->AnimationRestartDelay = p->AnimationRestartDelay();
    info->AnimationSpeed = p->AnimationSpeed();
    info->BeginColor = static_cast<TColor>(ColorToRGB(p->BeginColor()));
    info->EndColor = static_cast<TColor>(ColorToRGB(p->EndColor()));
    info->BarBevelOuter = p->BarBevelOuter();
    info->Marquee = p->Marquee();
    info->Min = p->Min();
    info->Max = p->Max();
    info->Orientation = p->Orientation();
    info->ShowText = p->ShowText();
    info->ShowTextStyle = p->ShowTextStyle();
    info->FixedText = p->Text();
    info->TextOrientation = p->TextOrientation();
    info->SolidTextColor = p->SolidTextColor();
    info->BarStyle = p->BarStyle();
    info->BarBorderWidth = p->BorderWidth();
    info->OverloadValue = p->OverloadValue();
    info->OverloadBeginColor = static_cast<TColor>(ColorToRGB(p->OverloadBeginColor()));
    info->OverloadEndColor = static_cast<TColor>(ColorToRGB(p->OverloadEndColor()));
    info->ShowOverload = p->ShowOverload();
    info->PeakColor = static_cast<TColor>(ColorToRGB(p->PeakColor()));
    info->PeakSize = p->PeakSize();
    info->ShowPeak = p->ShowPeak();
    // std::clamp needs its lower bound not above the upper one, so the peak is limited only when
    // the range isn't empty or reversed.
    const double stored = info->Max > info->Min ? std::clamp(p->PeakValue(), info->Min, info->Max) : p->PeakValue();
    const double position = std::isfinite(info->Position) ? info->Position : info->Min;
    // The peak follows the position up and never down: stored 40 and position 55 give 55, and a
    // later position of 20 keeps 55.
    info->PeakValue = std::max(position, stored);
    // Written back only for a real control. Properties can be shared by many cells, and one cell's
    // peak must not reach the others. RaisePeakValue sends no notification, so a layout doesn't
    // set off another change.
    if (Edit) p->RaisePeakValue(info->PeakValue);
    info->Transparent = IsInplace ? info->Transparent : (Edit && Edit->Transparent());
    info->Control = Edit;
    // Must stay last: whether the animation runs depends on Control and the settings copied above.
    if (restart) info->AnimationSettingsChanged();
}

void TcxCustomProgressBarViewData::EditValueToDrawValue(foundation::TcxCanvas*, const Variant& value,
                                                        editors::TcxCustomEditViewInfo* viewInfo) {
    if (auto* info = dynamic_cast<TcxCustomProgressBarViewInfo*>(viewInfo)) EditValueToDrawValue(value, info);
}

// Converts the value and limits it to the range, so a text that doesn't parse becomes 0 and then
// Min if Min is higher. A preview shows 30 whatever the value.
void TcxCustomProgressBarViewData::EditValueToDrawValue(const Variant& value, TcxCustomProgressBarViewInfo* info) {
    Variant number;
    BarProperties()->EditToDisplayValue(PreviewMode ? Variant(30) : value, number, false);
    info->Position = number.ToDouble();
    BarProperties()->ClampPosition(info);
}

// Copies the settings, computes all rectangles into locals, compares them with those of the last
// layout to decide whether the bar needs redrawing, and only then stores them. The text comes last
// because it is centred in the new bar.
void TcxCustomProgressBarViewData::CalculateLayout(TcxCanvas* canvas, const TRect& bounds, TPoint p,
                                                   bool leftButtonHeld, editors::TcxCustomEditViewInfo* viewInfo,
                                                   bool isMouseEvent) {
    Derive::CalculateLayout(canvas, bounds, p, leftButtonHeld, viewInfo, isMouseEvent);
    auto* info = dynamic_cast<TcxCustomProgressBarViewInfo*>(viewInfo);
    if (!info || MeasuringOnly(bounds)) return;
    TcxCustomProgressBarProperties* props = BarProperties();
    info->Font = Style->EffectiveFont();
    CopyPropertiesToViewInfo(info);

    // The native look needs a theme handle as well as the style; without one the bar is laid out
    // as a plain one.
    const bool themed = NativeStyle && foundation::ThemeHandleOfPart(foundation::totProgress) != nullptr;
    info->NativeStyle = themed;
    const int bw = info->BarBorderWidth;
    TRect bar, inner;
    if (themed) {
        bar = bounds;
        inner = bounds;
        if (IsInplace) InflateRect(&inner, -(bw + 2), -(bw + 2));
        else if (IsAnimationStyle(info->BarStyle)) InflateRect(&inner, -(bw + 1), -(bw + 1));
        else inner = {bounds.Left + bw + 3, bounds.Top + bw + 3, bounds.Right - bw - 2, bounds.Bottom - bw - 2};
    } else {
        bar = IsInplace ? bounds : info->BorderRect;
        inner = info->BorderRect;
        InflateRect(&inner, -bw, -bw);
    }
    // A border wider than half the bar turns the rectangle inside out: 10 pixels with a border of
    // 8 give 8 to 2. It is collapsed to empty, so no length below is negative.
    if (inner.Right < inner.Left) inner.Right = inner.Left;
    if (inner.Bottom < inner.Top) inner.Bottom = inner.Top;

    const bool horizontal = info->Orientation == cxorHorizontal;
    const double range = RangeOf(info->Min, info->Max);
    const double position = std::isfinite(info->Position) ? info->Position : info->Min;
    const double relative = info->Marquee ? info->Max : position - info->Min;
    const int innerLength = horizontal ? inner.Width() : inner.Height();
    auto length = [&](double v) { return BarLength(v, innerLength, range); };

    TRect progress = inner;
    // A marquee fills the whole inner area. Otherwise a horizontal bar grows from the left and a
    // vertical one from the bottom.
    if (!info->Marquee) {
        if (horizontal) progress.Right = inner.Left + length(relative);
        else progress.Top = inner.Bottom - length(relative);
    }
    TRect overload{};
    info->OverloadVisible = !info->Marquee && info->ShowOverload && !themed && position >= info->OverloadValue;
    // Cuts the filled part in two at the overload value. On 200 pixels with range 0 to 100,
    // position 90 and overload 80, the normal part is 0 to 160 and the overload part 160 to 180.
    if (info->OverloadVisible) {
        overload = progress;
        if (horizontal) {
            overload.Left = inner.Left + length(info->OverloadValue - info->Min);
            overload.Right = std::min(overload.Right, inner.Right);
            progress.Right = overload.Left;
        } else {
            overload.Top = inner.Bottom - length(relative);
            overload.Bottom = std::max(inner.Bottom - length(info->OverloadValue - info->Min), inner.Top);
            progress.Top = overload.Bottom;
        }
    }
    TRect peak{};
    info->PeakVisible = info->ShowPeak && !info->Marquee;
    if (info->PeakVisible) {
        const int at = length(info->PeakValue - info->Min);
        peak = progress;
        if (horizontal) {
            // Held back by the marker's size so that it stays whole at the end: a peak at 100 % of
            // 200 pixels with size 2 lies at 198 to 200.
            peak.Left = std::min(inner.Left + at, inner.Right - info->PeakSize);
            peak.Right = peak.Left + info->PeakSize;
        } else {
            peak.Bottom = std::max(inner.Bottom - at, inner.Top + info->PeakSize);
            peak.Top = peak.Bottom - info->PeakSize;
        }
    }

    if (props->TakeImageChanged() || !info->Image) {
        info->Image.reset();
        // Asked first, because ForegroundImage would create an empty bitmap just by being read.
        if (props->HasForegroundImage() && !props->ForegroundImage()->Empty()) {
            TBitmap* source = props->ForegroundImage();
            info->Image = std::make_unique<TBitmap>();
            info->Image->SetPixelFormat(pf32bit);
            info->Image->SetSize(source->Width(), source->Height());
            const TRect all{0, 0, source->Width(), source->Height()};
            // The background goes in under the image, so its transparent pixels show the bar's
            // background colour.
            info->Image->Canvas()->Brush()->SetColor(info->BackgroundColor);
            info->Image->Canvas()->FillRect(all);
            source->SetTransparent(props->TransparentImage());
            info->Image->Canvas()->Draw(0, 0, source);
        }
    }

    const int block = info->AnimationBlockSize();
    // Half a block on either side of the starting edge. Subtracting the half from the block keeps
    // odd sizes exact: 41 gives 20 and 21.
    info->AnimationRect = horizontal
        ? TRect{progress.Left - block / 2, progress.Top, progress.Left + block - block / 2, progress.Bottom}
        : TRect{progress.Left, bounds.Top - block / 2, progress.Right, bounds.Top + block - block / 2};

    const bool positionChanged = props->TakePositionChanged();
    // Compares with the previous layout, so it must run before the rectangles are stored below.
    // Overload and peak count only while visible.
    const bool same = EqualRect(&progress, &info->ProgressRect) && EqualRect(&bar, &info->BarRect) &&
                      (!info->OverloadVisible || EqualRect(&overload, &info->OverloadRect)) &&
                      (!info->PeakVisible || EqualRect(&peak, &info->PeakRect));
    // Redrawing is skipped only when a position change led here and no pixel moves, as from 500 to
    // 505 of 1000 on a bar of 100 pixels. Any other cause redraws, since a new colour wouldn't
    // show in the rectangles.
    if (positionChanged && !ForceRedraw && same) {
        info->BarChanged = false;
    } else {
        info->BarSizeChanged = !EqualRect(&bar, &info->BarRect);
        info->BarChanged = true;
    }
    info->BarRect = bar;
    info->InnerRect = inner;
    info->ProgressRect = progress;
    info->OverloadRect = overload;
    info->PeakRect = peak;

    info->BarTextRect = {};
    info->Text = info->ShowText ? info->BarText() : std::string();
    if (!info->Text.empty() && info->Font) {
        TSize size = info->MeasureBarText(canvas, info->Text);
        // Vertical text takes its measured size turned by 90 degrees: 60 by 14 becomes 14 by 60.
        if (info->TextOrientation == cxorVertical) std::swap(size.cx, size.cy);
        const int left = bar.Left + (bar.Width() - size.cx) / 2, top = bar.Top + (bar.Height() - size.cy) / 2;
        info->BarTextRect = {left, top, left + size.cx, top + size.cy};
    }
    info->FocusRect = {};
    // The focus frame surrounds the text, so a bar without text shows none.
    if (!IsInplace && Focused && !info->Text.empty()) {
        info->FocusRect = info->BarTextRect;
        InflateRect(&info->FocusRect, 1, 1);
    }
}

TSize TcxCustomProgressBarViewData::GetContentSize(TcxCanvas* canvas, const Variant& value,
                                                   const editors::TcxEditSizeProperties& sizeProperties) {
    TSize size = Derive::GetContentSize(canvas, value, sizeProperties);
    // Keeps the caller's font on the canvas unchanged.
    canvas->PushState();
    canvas->AssignFont(Style->EffectiveFont());
    const TSize text = canvas->MeasureText("");
    canvas->PopState();
    // The 4 matches a Margin of 2 on both sides, which only a stand-alone bar without the native
    // style has.
    size.cx += text.cx + 3 + (!IsInplace && !NativeStyle ? 4 : 0);
    size.cy += text.cy;
    return size;
}

}  // namespace ui
