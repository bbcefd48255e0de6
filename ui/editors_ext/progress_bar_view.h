// The progress bar's view pair: the view data copies the settings and
// places the bar, the filled part, the overload zone, the peak marker and
// the moving highlight; the view info keeps them, draws the bar (through an
// off-screen bitmap when it is transparent or double-buffered) and runs the
// highlight's animation.
#pragma once

#include <climits>
#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "ui/editors/text_edit_view.h"
#include "ui/editors_ext/progress_bar_properties.h"

namespace platform {
class TBitmap;
class TWinControl;
}  // namespace platform

namespace foundation {
class TcxBitmap;
class TcxTimer;
}  // namespace foundation

namespace ui {

class TcxCustomProgressBarViewInfo : public platform::Derive<TcxCustomProgressBarViewInfo, editors::TcxCustomTextEditViewInfo> {
public:
    // Its body draws more than the plain background.
    bool PaintsPlainBackground() override { return false; }
    TcxCustomProgressBarViewInfo();
    ~TcxCustomProgressBarViewInfo() override;

    void MoveBy(int dx, int dy) override;
    // The layout draws the bar's image on the background colour.
    bool FollowsStyleColorsAlone() const override { return false; }

    // The text for the position and the copied settings.
    std::string BarText() const;
    // Round(thickness * 2 / 3) + 2, or the image's length for tiled LEDs
    // with a smaller image.
    int LedStep() const;
    virtual int AnimationBlockSize() const { return 50; }
    virtual int AnimationStepSign() const { return 1; }
    virtual void DrawBar(foundation::TcxCanvas* canvas);

    // An animation style or the marquee, a speed, and a stand-alone bar
    // outside the designer.
    bool IsAnimationActive() const;
    bool IsAnimationTimerRunning() const;
    bool IsRestartDelayRunning() const;
    void StartAnimation();
    // One 30 ms step of the highlight (also the timer's handler).
    void AnimationTick(platform::TObject* sender = nullptr);
    // A setting the highlight depends on changed: it starts over.
    void AnimationSettingsChanged();

    // The settings, as the last layout copied them (colours as RGB).
    TcxProgressBarAnimationPath AnimationPath = cxapCycle;
    unsigned AnimationRestartDelay = 0;
    int AnimationSpeed = 10;
    platform::TColor BeginColor = 0;
    platform::TColor EndColor = 0;
    TcxProgressBarBevelOuter BarBevelOuter = cxbvNone;
    bool Marquee = false;
    double Min = 0;
    double Max = 100;
    TcxProgressBarOrientation Orientation = cxorHorizontal;
    bool ShowText = true;
    TcxProgressBarTextStyle ShowTextStyle = cxtsPercent;
    std::string FixedText;
    TcxProgressBarOrientation TextOrientation = cxorHorizontal;
    bool SolidTextColor = false;
    TcxProgressBarBarStyle BarStyle = cxbsSolid;
    int BarBorderWidth = 0;
    double OverloadValue = 80;
    platform::TColor OverloadBeginColor = 0;
    platform::TColor OverloadEndColor = 0;
    bool ShowOverload = false;
    double PeakValue = 0;
    platform::TColor PeakColor = 0;
    int PeakSize = 2;
    bool ShowPeak = false;

    // The value shown.
    double Position = 0;
    // The stand-alone control painted for; null in a cell.
    platform::TWinControl* Control = nullptr;
    bool DoubleBuffered = false;
    int AnimationPosition = 0;
    int AnimationDirection = 0;
    bool OverloadVisible = false;
    bool PeakVisible = false;
    bool BarChanged = true;
    bool BarSizeChanged = true;
    platform::TRect BarRect{};
    platform::TRect InnerRect{};
    platform::TRect ProgressRect{};
    platform::TRect OverloadRect{};
    platform::TRect PeakRect{};
    platform::TRect AnimationRect{};
    platform::TRect FocusRect{};
    // Where the text goes, centred in the bar.
    platform::TRect BarTextRect{};
    // The foreground image as drawn (made opaque over the background when
    // the image is transparent); empty without one.
    std::unique_ptr<platform::TBitmap> Image;

    // The size of a bar text in the view info's font, remembered per text
    // while the font stays the same (a bar shows few texts, at every
    // position).
    platform::TSize MeasureBarText(foundation::TcxCanvas* canvas, const std::string& text);

protected:
    void PaintBody(foundation::TcxCanvas* canvas) override;
    virtual void DrawBarText(foundation::TcxCanvas* canvas, const platform::TPoint& offset);

private:
    int Margin() const;
    bool DrawsDirect() const;
    void ResetAnimation();
    void RestartDelayTick(platform::TObject*);
    void DrawAnimationHighlight(foundation::TcxCanvas* canvas, const platform::TRect& rect,
                                const platform::TRect& filled);

    struct MeasuredTexts;
    std::unique_ptr<MeasuredTexts> measuredTexts_;
    std::unique_ptr<foundation::TcxBitmap> barBitmap_;
    std::unique_ptr<foundation::TcxTimer> animationTimer_;
    std::unique_ptr<foundation::TcxTimer> restartTimer_;
};

class TcxCustomProgressBar;

class TcxCustomProgressBarViewData : public platform::Derive<TcxCustomProgressBarViewData, editors::TcxCustomEditViewData> {
public:
    TcxCustomProgressBarViewData(TcxCustomProgressBarProperties* properties, editors::TcxCustomEditStyle* style,
                                 bool isInplace);

    TcxCustomProgressBarProperties* BarProperties() const {
        return static_cast<TcxCustomProgressBarProperties*>(Properties);
    }
    // Copies the settings; the peak shown is the higher of the position
    // and the stored peak. Only a control raises the stored peak: a grid
    // column's properties serve every cell, which must not move each
    // other's marker.
    virtual void CopyPropertiesToViewInfo(TcxCustomProgressBarViewInfo* viewInfo);
    void CalculateLayout(foundation::TcxCanvas* canvas, const platform::TRect& bounds, platform::TPoint p,
                         bool leftButtonHeld, editors::TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) override;
    // The number of the value (30 in preview mode), clamped.
    void EditValueToDrawValue(const platform::Variant& value, TcxCustomProgressBarViewInfo* viewInfo);
    void EditValueToDrawValue(foundation::TcxCanvas* canvas, const platform::Variant& value,
                              editors::TcxCustomEditViewInfo* viewInfo) override;
    platform::TSize GetContentSize(foundation::TcxCanvas* canvas, const platform::Variant& value,
                                   const editors::TcxEditSizeProperties& sizeProperties) override;

    // The stand-alone bar being painted; null in a cell.
    TcxCustomProgressBar* Edit = nullptr;
    // Every rectangle is taken as changed.
    bool ForceRedraw = false;
};

}  // namespace ui
