// The label's settings: rotation, depth effect and its direction, relief
// style, outline pen, glyph fill, accelerator and word wrap, and the
// separator line beside the text; and the label's editor style, which has
// no border and no hot tracking by default.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/geometry.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_style.h"

namespace platform {
// A forward declaration is enough for the owning pointer below, as long as the destructor stays in
// the source file, where the full type is known.
class TBitmap;
}

namespace editors {

// cxleFun paints one layer per pixel of depth, fading from the background to the shadowed colour.
// cxleExtrude paints the same layers in the plain shadowed colour, and cxleCool paints a single
// copy at full depth.
enum TcxLabelEffect { cxleNormal, cxleFun, cxleExtrude, cxleCool };
enum TcxLabelStyle { cxlsNormal, cxlsRaised, cxlsLowered, cxlsOutLine };
// Names the side of the text on which the depth layers lie: with cxoRight they stretch to the
// right of it.
enum TcxLabelOrientation {
    cxoLeft, cxoRight, cxoTop, cxoBottom, cxoLeftTop, cxoLeftBottom, cxoRightTop, cxoRightBottom
};
// Beside turned text the line is vertical, and top and bottom then mean the left and right edges.
enum TcxLabelLineAlignment { cxllaTop, cxllaCenter, cxllaBottom };

// Knows nothing of the label it belongs to; the owning properties listen through OnChanged and
// pass the news on.
class TcxLabelLineOptions : public platform::Derive<TcxLabelLineOptions, platform::TPersistent> {
public:
    TcxLabelLineOptions() = default;

    TcxLabelLineAlignment Alignment() const { return alignment_; }
    void SetAlignment(TcxLabelLineAlignment value);
    platform::TColor InnerColor() const { return innerColor_; }
    void SetInnerColor(platform::TColor value);
    platform::TColor OuterColor() const { return outerColor_; }
    void SetOuterColor(platform::TColor value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Copies the four values and notifies once.
    void Assign(platform::TPersistent* source) override;

    // Called after the new value is stored. The properties that own the options attach their
    // handler here, so replacing it cuts the label off from changes to the line.
    platform::TNotifyEvent OnChanged;

private:
    void Changed();

    TcxLabelLineAlignment alignment_ = cxllaCenter;
    // Both colours are handed to the look-and-feel painter as they are, clDefault included.
    platform::TColor innerColor_ = platform::clDefault;
    platform::TColor outerColor_ = platform::clDefault;
    bool visible_ = false;
};

// Holds settings and does no drawing. A setter stores its value and reports the change; the view
// data reads the settings when it measures or lays out the label, and copies them into the view
// info for painting.
class TcxCustomLabelProperties : public platform::Derive<TcxCustomLabelProperties, TcxCustomEditProperties> {
public:
    explicit TcxCustomLabelProperties(platform::TPersistent* owner);
    ~TcxCustomLabelProperties() override;

    // In degrees, counter-clockwise. Any integer is accepted, negative ones too; it takes effect
    // only with a TrueType font.
    int Angle() const { return angle_; }
    void SetAngle(int value);
    // In pixels. The depth shows only together with an effect other than cxleNormal, and zero
    // paints no layers.
    std::uint16_t Depth() const { return depth_; }
    void SetDepth(std::uint16_t value);
    // Created empty on first read.
    platform::TBitmap* Glyph();
    // Lets callers ask about the glyph without creating one, as Glyph() would.
    bool HasGlyph() const { return glyph_ != nullptr; }
    // Null frees the bitmap; any other bitmap is copied.
    void SetGlyph(platform::TBitmap* value);
    TcxLabelEffect LabelEffect() const { return labelEffect_; }
    void SetLabelEffect(TcxLabelEffect value);
    TcxLabelStyle LabelStyle() const { return labelStyle_; }
    void SetLabelStyle(TcxLabelStyle value);
    // The options stay owned by the properties, and SetLineOptions copies values into them, so
    // this pointer remains valid for as long as the properties live.
    TcxLabelLineOptions* LineOptions() const { return lineOptions_.get(); }
    void SetLineOptions(TcxLabelLineOptions* value) { lineOptions_->Assign(value); }
    TcxLabelOrientation Orientation() const { return orientation_; }
    void SetOrientation(TcxLabelOrientation value);
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int value);
    platform::TColor ShadowedColor() const { return shadowedColor_; }
    void SetShadowedColor(platform::TColor value);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool value);
    bool ShowEndEllipsis() const { return showEndEllipsis_; }
    void SetShowEndEllipsis(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);

    // (0, 0) without an effect; else Depth along the orientation's axes.
    virtual platform::TSize GetDepthOffset();

    bool CanCompareEditValue() override { return true; }
    bool HasDisplayValue() override { return true; }
    std::uint8_t GetDisplayFormatOptions() override { return 0; }
    bool IsDisplayFormatted(bool) override { return true; }
    // Names the same control class that CreateContainer instantiates; a descendant with its own
    // control should override both.
    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    void GetDisplayTextOfValue(const platform::Variant& value, std::u16string& text, bool editFocused) override;
    void EditToDisplayValue(const platform::Variant& displayValue, platform::Variant& editValue,
                            bool editFocused) override;
    std::uint16_t GetFeatureFlags() override { return 0x58A; }
    TcxCustomEditViewData* CreateViewData(TcxCustomEditStyle* style, bool isInplace, bool previewMode = false) override;
    TcxCustomEditViewInfo* CreateViewInfo() override;
    void Assign(platform::TPersistent* source) override;

private:
    // Shared by the line options and the glyph, whose inner changes would otherwise go unnoticed.
    void PartChanged(platform::TObject*) { cxPersistentChanged(this); }

    int angle_ = 0;
    std::uint16_t depth_ = 0;
    // Null until a glyph is read or set, so labels without a picture carry no bitmap.
    std::unique_ptr<platform::TBitmap> glyph_;
    TcxLabelEffect labelEffect_ = cxleNormal;
    TcxLabelStyle labelStyle_ = cxlsNormal;
    std::unique_ptr<TcxLabelLineOptions> lineOptions_;
    // Has no visible effect until an effect and a depth are chosen as well.
    TcxLabelOrientation orientation_ = cxoRightBottom;
    int penWidth_ = 1;
    // Set to clGrayText by the constructor, the same colour a fresh view info starts with.
    platform::TColor shadowedColor_;
    bool showAccelChar_ = true;
    bool showEndEllipsis_ = false;
    bool wordWrap_ = false;
};

class TcxLabelProperties : public platform::Derive<TcxLabelProperties, TcxCustomLabelProperties> {
public:
    using Derive::Derive;
};

// Changes only the defaults, which apply where the style has no value of its own.
class TcxLabelEditStyle : public platform::Derive<TcxLabelEditStyle, TcxCustomEditStyle> {
public:
    using Derive::Derive;

protected:
    foundation::TcxContainerBorderStyle BorderStyleDefault() override;
    bool HotTrackDefault() override { return false; }
};

// The label in the editor-kind registry ("Label|Represents a Label").
void RegisterLabelProperties();
void UnregisterLabelProperties();

}  // namespace editors
