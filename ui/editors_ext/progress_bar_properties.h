// The progress bar's settings: range, bar style, colours, text, overload
// zone, peak marker and animation, shared by the bar control, grid columns
// and repository items; and the bar text of a value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/colors.h"
#include "ui/editors/edit_properties.h"

namespace platform {
class TBitmap;
}

namespace ui {

class TcxCustomProgressBarViewInfo;

enum TcxProgressBarAnimationPath : std::uint8_t { cxapCycle, cxapPingPong };
enum TcxProgressBarBevelOuter : std::uint8_t { cxbvNone, cxbvLowered, cxbvRaised };
enum TcxProgressBarOrientation : std::uint8_t { cxorHorizontal, cxorVertical };
enum TcxProgressBarTextStyle : std::uint8_t { cxtsPercent, cxtsPosition, cxtsText };
// The odd styles draw LEDs; 4 and 5 tile the foreground image; 6 and 7
// animate.
enum TcxProgressBarBarStyle : std::uint8_t {
    cxbsSolid, cxbsLEDs, cxbsGradient, cxbsGradientLEDs, cxbsBitmap, cxbsBitmapLEDs, cxbsAnimation, cxbsAnimationLEDs
};

inline bool IsLEDsStyle(TcxProgressBarBarStyle s) { return (s & 1) != 0; }
inline bool IsBitmapStyle(TcxProgressBarBarStyle s) { return s == cxbsBitmap || s == cxbsBitmapLEDs; }
inline bool IsAnimationStyle(TcxProgressBarBarStyle s) { return s == cxbsAnimation || s == cxbsAnimationLEDs; }

inline constexpr platform::TColor cxProgressAnimationColor = 0x00D328;

class TcxCustomProgressBarProperties
    : public platform::Derive<TcxCustomProgressBarProperties, editors::TcxCustomEditProperties> {
public:
    explicit TcxCustomProgressBarProperties(platform::TPersistent* owner);
    ~TcxCustomProgressBarProperties() override;

    TcxProgressBarAnimationPath AnimationPath() const { return animationPath_; }
    void SetAnimationPath(TcxProgressBarAnimationPath value);
    unsigned AnimationRestartDelay() const { return animationRestartDelay_; }
    void SetAnimationRestartDelay(unsigned value);
    // 0 (still) to 20; more is taken as 20.
    int AnimationSpeed() const { return animationSpeed_; }
    void SetAnimationSpeed(int value);
    platform::TColor BeginColor() const { return beginColor_; }
    void SetBeginColor(platform::TColor value);
    TcxProgressBarBevelOuter BarBevelOuter() const { return barBevelOuter_; }
    void SetBarBevelOuter(TcxProgressBarBevelOuter value);
    platform::TColor EndColor() const { return endColor_; }
    void SetEndColor(platform::TColor value);
    // Created empty on first read.
    platform::TBitmap* ForegroundImage();
    bool HasForegroundImage() const { return foregroundImage_ != nullptr; }
    // Null frees the image; any other image is copied.
    void SetForegroundImage(platform::TBitmap* value);
    bool Marquee() const { return marquee_; }
    // On also makes the text style cxtsText.
    void SetMarquee(bool value);
    TcxProgressBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TcxProgressBarOrientation value);
    bool ShowText() const { return showText_; }
    void SetShowText(bool value);
    TcxProgressBarTextStyle ShowTextStyle() const { return showTextStyle_; }
    // Refused while Marquee is on, unless the value is cxtsText.
    void SetShowTextStyle(TcxProgressBarTextStyle value);
    const std::string& Text() const { return text_; }
    // A text makes the text style cxtsText.
    void SetText(const std::string& value);
    TcxProgressBarOrientation TextOrientation() const { return textOrientation_; }
    void SetTextOrientation(TcxProgressBarOrientation value);
    bool SolidTextColor() const { return solidTextColor_; }
    void SetSolidTextColor(bool value);
    TcxProgressBarBarStyle BarStyle() const { return barStyle_; }
    // An animation style also turns BeginColor green.
    void SetBarStyle(TcxProgressBarBarStyle value);
    bool TransparentImage() const { return transparentImage_; }
    void SetTransparentImage(bool value);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);
    double OverloadValue() const { return overloadValue_; }
    // Kept within [Min, Max].
    void SetOverloadValue(double value);
    bool ShowOverload() const { return showOverload_; }
    void SetShowOverload(bool value);
    platform::TColor OverloadBeginColor() const { return overloadBeginColor_; }
    void SetOverloadBeginColor(platform::TColor value);
    platform::TColor OverloadEndColor() const { return overloadEndColor_; }
    void SetOverloadEndColor(platform::TColor value);
    double PeakValue() const { return peakValue_; }
    void SetPeakValue(double value);
    bool ShowPeak() const { return showPeak_; }
    void SetShowPeak(bool value);
    platform::TColor PeakColor() const { return peakColor_; }
    void SetPeakColor(platform::TColor value);
    int PeakSize() const { return peakSize_; }
    void SetPeakSize(int value);

    // The assigned MinValue, else 0; the assigned MaxValue, else 100.
    double Min() { return MinValue(); }
    double Max() { return MaxValue(); }
    // A maximum below the new minimum is raised to it, and so are the
    // overload and peak values.
    void SetMin(double value);
    // A minimum above the new maximum is lowered to it, and so are the
    // overload and peak values.
    void SetMax(double value);

    // The bar control raises the peak as the position climbs, without a
    // notification.
    void RaisePeakValue(double value) { peakValue_ = value; }
    bool TakePositionChanged();
    void MarkPositionChanged() { positionChanged_ = true; }
    bool TakeImageChanged();

    // Limits the view info's position to [Min, Max] when Max > Min.
    virtual void ClampPosition(TcxCustomProgressBarViewInfo* viewInfo);

    double ResolveMaxValue() override;
    double ResolveMinValue() override;
    bool HasDisplayValue() override { return true; }
    bool CanCompareEditValue() override { return true; }
    std::uint16_t GetFeatureFlags() override { return 0x109; }
    // Numbers and dates as they are; texts through the locale-independent
    // parse (0 when they do not parse); anything else 0.
    void EditToDisplayValue(const platform::Variant& displayValue, platform::Variant& editValue,
                            bool editFocused) override;
    void GetDisplayTextOfValue(const platform::Variant& value, std::u16string& text, bool editFocused) override;
    const platform::TClassInfo& GetContainerClass() override;
    editors::TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    editors::TcxCustomEditViewData* CreateViewData(editors::TcxCustomEditStyle* style, bool isInplace,
                                                   bool previewMode = false) override;
    editors::TcxCustomEditViewInfo* CreateViewInfo() override;
    void Assign(platform::TPersistent* source) override;

private:
    template <typename T>
    void Store(T& field, T value);
    void ImageChanged(platform::TObject*);

    TcxProgressBarAnimationPath animationPath_ = cxapCycle;
    unsigned animationRestartDelay_ = 0;
    int animationSpeed_ = 10;
    platform::TColor beginColor_ = 0x800000;
    TcxProgressBarBevelOuter barBevelOuter_ = cxbvNone;
    bool imageChanged_ = false;
    bool positionChanged_ = false;
    platform::TColor endColor_ = 0xFFFFFF;
    std::unique_ptr<platform::TBitmap> foregroundImage_;
    bool marquee_ = false;
    TcxProgressBarOrientation orientation_ = cxorHorizontal;
    bool showText_ = true;
    TcxProgressBarTextStyle showTextStyle_ = cxtsPercent;
    std::string text_;
    TcxProgressBarOrientation textOrientation_ = cxorHorizontal;
    bool solidTextColor_ = false;
    TcxProgressBarBarStyle barStyle_ = cxbsSolid;
    bool transparentImage_ = true;
    int borderWidth_ = 0;
    double overloadValue_ = 80;
    bool showOverload_ = false;
    platform::TColor overloadBeginColor_ = 0x8080FF;
    platform::TColor overloadEndColor_ = 0xFF00FF;
    double peakValue_ = 0;
    bool showPeak_ = false;
    platform::TColor peakColor_ = 0x0000FF;
    int peakSize_ = 2;
};

class TcxProgressBarProperties : public platform::Derive<TcxProgressBarProperties, TcxCustomProgressBarProperties> {
public:
    explicit TcxProgressBarProperties(platform::TPersistent* owner = nullptr) : Derive(owner) {}
};

// The text a bar shows for a position: "<percent> %", the position, or
// the fixed text (always the fixed text in marquee mode). The percentage
// stays within 0..100 whatever the position.
std::string ProgressBarText(double position, double min, double max, bool marquee, TcxProgressBarTextStyle style,
                            const std::string& text);

// The progress bar in the editor-kind registry ("ProgressBar|Represents a
// ProgressBar"), as a unit after the editor units.
void RegisterProgressBarProperties();
void UnregisterProgressBarProperties();
void AddProgressBarUnit();

}  // namespace ui
