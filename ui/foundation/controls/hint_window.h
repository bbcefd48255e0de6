// The library's hint window base: no border unless asked, top-most, kept
// inside the work area of its monitor, with an optional slide or fade on
// showing; and the helpers that prepare and measure hints.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/hint_window.h"

namespace foundation {

// Animation kinds: 0–3 slide (right, left, down, up), 4 centre, 5 hide,
// 6 activate, 7 blend, 8 the system's default, 9 none.
enum TcxHintAnimate {
    cxhaSlideFromLeft, cxhaSlideFromRight, cxhaSlideDownward, cxhaSlideUpward, cxhaCenter, cxhaHide,
    cxhaActivate, cxhaFadeIn, cxhaAuto, cxhaNone
};

// The animation flags of a kind (with the slide flag); the effective kind
// of cxhaAuto follows the system's tooltip fade.
unsigned HintAnimationFlags(TcxHintAnimate kind);
// The kind actually used: none when the system's tooltip animation is off.
TcxHintAnimate EffectiveHintAnimation(TcxHintAnimate kind);

inline constexpr std::string_view IID_IcxHintWindowHelper = "{BE228118-851E-4C8D-8A31-58E26AA4F88B}";

class TcxBaseHintWindow : public platform::Derive<TcxBaseHintWindow, platform::THintWindow> {
public:
    explicit TcxBaseHintWindow(platform::TComponent* owner);
    static void DeclareMessages(platform::TMessageMap<TcxBaseHintWindow>& map);

    void ActivateHint(platform::TRect rect, const std::string& text) override;

    TcxHintAnimate AnimationStyle() const { return animationStyle_; }
    void SetAnimationStyle(TcxHintAnimate value) { animationStyle_ = value; }
    int AnimationDelay() const { return animationDelay_; }
    void SetAnimationDelay(int ms) { animationDelay_ = ms; }
    bool BorderStyle() const { return hasBorder_; }
    void SetBorderStyle(bool hasBorder) { hasBorder_ = hasBorder; }
    bool NeedEraseBackground() const { return eraseBackground_; }
    void SetNeedEraseBackground(bool value) { eraseBackground_ = value; }
    bool StandardHint() const { return standardHint_; }
    void SetStandardHint(bool value) { standardHint_ = value; }
    const platform::TRect& HotArea() const { return hotArea_; }

    virtual void AdjustHintRect(platform::TRect& rect) { (void)rect; }
    virtual void RemoveWindowRegion();
    virtual void BeforeShowHint() {}
    virtual void SetHotArea(const platform::TRect& area) { hotArea_ = area; }
    virtual void ShowHint();

protected:
    void CreateParams(platform::TCreateParams& params) override;

private:
    void WMEraseBkgnd(platform::TMessage& m);
    void CMTextChanged(platform::TMessage& m);
    void Animate();

    TcxHintAnimate animationStyle_ = cxhaAuto;
    int animationDelay_ = 100;
    bool hasBorder_ = false;
    bool eraseBackground_ = false;
    bool standardHint_ = false;
    platform::TRect hotArea_;
};

// Activates the window when a monitor is found for the rectangle's top-left.
void ShowHintAtPoint(platform::THintWindow* window, const platform::TRect& rect, const std::string& text);
// Lets the application's show-hint handler adjust a hint: fills `info`;
// without a handler answers true at once. Otherwise false when the handler
// forbids the hint or empties the text; else `window` is of the wanted class
// (made anew, owned by the application, when it differs) with the control's
// reading direction, `text` is the handler's and `rect` the window's hint
// rectangle at the hint position (a right-to-left one moved left by the
// text's widest line and 5).
bool PrepareHintWindow(platform::THintInfo& info, platform::THintWindow*& window, platform::TControl* control,
                       void* hintData, platform::TRect& rect, std::string& text);
// The widest line (CR, LF or CR LF apart) of the text in the window's canvas.
int MaxLineWidth(platform::THintWindow* window, const std::string& text);

}  // namespace foundation
