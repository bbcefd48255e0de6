// The controls of button-like items: the common base of buttons and
// sub-items (drop-down arrow, drop-downs opened and closed with a delay,
// fading images), the control of buttons (checked and drop-down styles,
// pressed look, paint styles), of large buttons (large and hot glyphs,
// fixed size) and of the application menu's button.
#pragma once

#include "ui/bars/controls/item_control.h"

namespace bars {

class TdxBarButton;
class TdxBarButtonLikeControlDrawParams;

// The delay before a drop-down opens or closes while the mouse rests in a
// submenu.
inline constexpr unsigned DropDownDelayMs = 400;

class TdxBarButtonLikeControl : public platform::Derive<TdxBarButtonLikeControl, TdxBarItemControl> {
public:
    using Derive::Derive;
    // Cancels the open and close delays that wait for it.
    ~TdxBarButtonLikeControl() override;

    // ---- New virtual operations, in slot order -----------------------------------
    virtual int DropDownArrowWidth();
    virtual bool CanDropDown();
    virtual void PressDropDown(bool byMouse);
    virtual TCustomdxBarControl* GetChildBar() { return nullptr; }
    virtual bool UsesNormalTextColor();
    virtual bool UsesSelectedLook();
    virtual void CloseUp(bool hideChild);
    virtual void DropDown(bool byMouse) = 0;

    // ---- Overrides ------------------------------------------------------------------
    bool CanFade() override;
    void GetFadingImages(std::unique_ptr<foundation::TdxGPImage>& cold, std::unique_ptr<foundation::TdxGPImage>& hot,
                         int& fadeInFrames, int& fadeInDelay, int& fadeOutFrames, int& fadeOutDelay) override;
    bool IsButtonLike() override { return true; }
    void ControlActivate(bool immediately, bool byMouse) override;
    void ControlInactivate(bool immediately) override;
    void ParentMouseDown(bool isSelected, bool& handled) override;
    bool WantsKey(unsigned key) override;
    TdxBarItemControlDrawParams* CreateDrawParams() override;
    void CalcDrawParams(bool full) override;
    void DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) override;
    void KeyDown(unsigned& key, unsigned shift) override;

    bool ShowAnimation() const { return showAnimation_; }
    void SetShowAnimation(bool value) { showAnimation_ = value; }
    TdxBarButtonLikeControlDrawParams* ButtonParams();

protected:
    TdxBarAccessibilityHelper* CreateAccessibilityHelper() override;
    // Opens at once: a pending close is finished first.
    void DropDownNow(bool byMouse);
    void CancelTimers();

private:
    bool showAnimation_ = false;
};

class TdxBarButtonControl : public platform::Derive<TdxBarButtonControl, TdxBarButtonLikeControl> {
public:
    using Derive::Derive;

    // ---- New virtual operations ----------------------------------------------------
    virtual TdxBarPaintStyle GetPaintStyle();
    virtual void ResolveStandardPaintStyle(TdxBarPaintStyle& style);

    // ---- Overrides ------------------------------------------------------------------
    void PaintStyleChanged() override { Relayout(); }
    void Press(bool byMouse, bool flag) override;
    void Click(bool byMouse) override;
    void ParentMouseDown(bool isSelected, bool& handled) override;
    bool IsSelected() override;
    TdxBarViewStructure GetViewStructure() override;
    TdxBarViewStructure GetDefaultViewStructure() override;
    int GetPartCount() override;
    void CalcDrawParams(bool full) override;
    void CalcParts() override;
    TCustomdxBarControl* GetChildWindow() override { return GetChildBar(); }
    int GetHeight() override;
    int GetWidth() override;
    int CalcSmallHeight() override;
    bool ClosesMenusOnClick() override;
    bool HasDropDown() override;
    bool NeedsMouseCapture() override;
    bool IsDroppedDown() override;
    void PressDropDown(bool byMouse) override;
    TCustomdxBarControl* GetChildBar() override;
    bool UsesNormalTextColor() override;
    bool UsesSelectedLook() override;
    void CloseUp(bool hideChild) override;
    void DropDown(bool byMouse) override;

    TdxBarButton* Button() const;
    bool DroppedDown() const { return droppedDown_; }
    // Selected, the window active, the left button down inside and the main
    // part hot; or pressed while running an item that is not checked.
    bool IsPressedLook();

protected:
    TdxBarAccessibilityHelper* CreateAccessibilityHelper() override;

private:
    bool droppedDown_ = false;
};

class TdxBarLargeButtonControl : public platform::Derive<TdxBarLargeButtonControl, TdxBarButtonControl> {
public:
    using Derive::Derive;

    void HotGlyphChanged() override { LargeGlyphChanged(); }
    void LargeGlyphChanged() override;
    TdxBarItemViewLevels GetPossibleViewLevels() override;
    TdxBarViewStructure GetDefaultViewStructure() override;
    int GetViewSize() override;
    bool IsAutoGrayed() override;
    bool GetImageInfo(int viewSize, bool hot, TdxBarGlyphSource& source) override;
    int CalcHeight() override;
    int CalcWidth() override;
    bool IsVertical() override;
    int DropDownArrowWidth() override;
    void ResolveStandardPaintStyle(TdxBarPaintStyle& style) override { style = psCaption; }
};

class TdxBarApplicationMenuButtonControl
    : public platform::Derive<TdxBarApplicationMenuButtonControl, TdxBarButtonLikeControl> {
public:
    using Derive::Derive;

    void CaptionChanged() override { RepaintParent(); }
    void GlyphChanged() override { RepaintParent(); }
    void ItemLayoutChanged() override { RepaintParent(); }
    void WidthChanged() override { RepaintParent(); }
    TdxBarViewStructure GetDefaultViewStructure() override;
    int GetPaintType() override { return ptHorizontal; }
    void DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) override;
    int CalcWidth() override;
    void DropDown(bool byMouse) override { (void)byMouse; }

private:
    void RepaintParent();
};

}  // namespace bars
