// The soft shadow below and to the right of a bar window: up to five thin
// top-level strips, each a per-pixel alpha picture pushed to a layered
// window. A submenu that opens from a button can share one outline with it.
#pragma once

#include <memory>

#include "platform/forms/custom_control.h"

namespace foundation {
class TcxBitmap32;
}

namespace bars {

class TdxBarShadow;

// The faded ends of a strip.
enum : unsigned { scLeftEnd = 1, scRightEnd = 2, scTopEnd = 4 };
// Strip kinds: under a bottom edge, beside a right edge.
enum : int { skHorizontal = 0, skVertical = 1 };

class TdxBarShadowPart : public platform::Derive<TdxBarShadowPart, platform::TCustomControl> {
public:
    TdxBarShadowPart(TdxBarShadow* shadow, unsigned corners, int kind);
    ~TdxBarShadowPart() override;
    static void DeclareMessages(platform::TMessageMap<TdxBarShadowPart>& map);

    // Places the strip, builds its picture and shows it while the shadow is
    // visible.
    void SetBoundsAndImage(const platform::TRect& rect);
    bool CanDraw();
    void ShowPart();
    void HidePart();

    unsigned Corners() const { return corners_; }
    int Kind() const { return kind_; }
    foundation::TcxBitmap32* Image() const { return image_.get(); }
    // The alpha of each pixel, rows top-down, as built for the picture.
    const std::vector<std::uint8_t>& Alphas() const { return alphas_; }

protected:
    void CreateParams(platform::TCreateParams& params) override;

private:
    void BuildImage();
    void FillPlain(platform::HDC dc);
    void WMNCHitTest(platform::TMessage& m);
    void WMEraseBkgnd(platform::TMessage& m);
    void WMPaint(platform::TMessage& m);

    TdxBarShadow* shadow_;
    unsigned corners_;
    int kind_;
    std::unique_ptr<foundation::TcxBitmap32> image_;
    std::vector<std::uint8_t> alphas_;
    // Width, height and shadow size the picture was built for; whether the
    // window holds it.
    int builtWidth_ = -1, builtHeight_ = -1, builtShadowSize_ = -1;
    bool pushed_ = false;
};

class TdxBarShadow {
public:
    // `owner` is the bar window: the parts are owned by its window and
    // stay just below it.
    explicit TdxBarShadow(platform::TWinControl* owner);
    ~TdxBarShadow();
    TdxBarShadow(const TdxBarShadow&) = delete;
    TdxBarShadow& operator=(const TdxBarShadow&) = delete;

    // Both in screen coordinates; `ownerRect` may be empty.
    void SetRects(const platform::TRect& ownerRect, const platform::TRect& windowRect);
    void SetVisible(bool value);
    void Refresh();

    bool Visible() const { return visible_; }
    bool Horizontal() const { return horizontal_; }
    // After normalisation: the upper or left rectangle, and the other.
    const platform::TRect& OwnerRect() const { return ownerRect_; }
    const platform::TRect& WindowRect() const { return windowRect_; }
    platform::TWinControl* Owner() const { return owner_; }
    int PartCount() const;
    TdxBarShadowPart* Parts(int slot) const { return parts_[slot].get(); }

    // Layered windows exist and the screen has more than 256 colours.
    static bool IsTransparent();
    // 4 pixels when transparent, else 2.
    static int ShadowSize();

private:
    void BuildParts();
    void AddPart(int kind, unsigned corners, const platform::TRect& rect);

    platform::TWinControl* owner_;
    std::unique_ptr<TdxBarShadowPart> parts_[5];
    // The parts before a refresh, while it builds the new ones.
    std::unique_ptr<TdxBarShadowPart> previous_[5];
    platform::TRect ownerRect_;
    platform::TRect windowRect_;
    bool horizontal_ = true;
    bool visible_ = false;
};

}  // namespace bars
