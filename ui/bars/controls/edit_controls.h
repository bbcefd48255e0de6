// The controls of edit items: the caption, icon and edit box parts, their
// sizes, the frame and the value the painter draws while the item is not
// edited, dragging the edit's width while customizing, and the platform
// EDIT window that takes the keyboard while it is.
#pragma once

#include <string>

#include "ui/bars/controls/win_control.h"
#include "ui/bars/painters/item_draw_params.h"

namespace bars {

class TdxBarEdit;

class TdxBarCustomEditControl : public platform::Derive<TdxBarCustomEditControl, TdxBarWinControl>,
                                public IdxBarPaintEdit {
public:
    using Derive::Derive;
    ~TdxBarCustomEditControl() override;

    // ---- New virtual operations, in slot order ------------------------------
    virtual void AdjustWindowRect(platform::TRect& rect) { (void)rect; }
    void DrawEditFrame() override;
    void DrawEditArea() override = 0;
    // The edit box: the item less its caption and icon.
    virtual void GetEditRect(platform::TRect& rect);
    virtual int GetMinEditWidth() = 0;
    virtual bool ShowsCaption();
    virtual void RefreshDrawParams() = 0;
    // The brush the bar window gives the inner window's colour messages.
    virtual void GetBackgroundBrush(platform::HBRUSH& brush);

    // ---- Overrides --------------------------------------------------------------
    void CalcStyleMetrics() override;
    void DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) override;
    void CalcDrawParams(bool full) override;
    void CalcParts() override;
    bool IsSelected() override;
    TdxBarViewStructure GetDefaultViewStructure() override;
    TdxBarItemControlDrawParams* CreateDrawParams() override;
    int GetPartCount() override { return 3; }
    TdxBarItemViewLevels GetPossibleViewLevels() override;
    int CalcTextAreaWidth() override;
    int GetControlAreaWidth() override;
    int GetIconAreaWidth() override;
    int GetHeight() override;
    int GetWidth() override { return CalcSmallWidth(); }
    platform::TRect GetTextIndents(int kind) override;
    int GetMinWidth() override;
    bool WantsMouse() override;
    void BeginSizing(platform::POINT point) override;
    bool IsSizingPoint(platform::POINT point) override;
    void EndSizing(bool apply) override;
    void DoSizing(platform::POINT point) override;
    // The item draws its value with the canvas's font and colours.
    void DrawEditValue(platform::TCanvas* canvas, const platform::TRect& rect) override;

    TdxBarEditLikeControlDrawParams* EditParams();
    TdxBarEdit* EditItem() const;
    // While the edit's width is dragged: the width the control would get.
    int SizingWidth() const { return sizingWidth_; }

protected:
    // The edit style's font over the window's edit font, for a paint or a
    // measure; null when the window has none.
    platform::TFont* EditStyleFont();

private:
    // Inverts the frame the control would have at `width`.
    void InvertSizingFrame(int width);

    platform::HBRUSH backgroundBrush_ = nullptr;
    int editTextSize_ = 0;
    int sizingWidth_ = 0;
    bool sizingAtRight_ = false;
};

class TdxBarEditControl : public platform::Derive<TdxBarEditControl, TdxBarCustomEditControl> {
public:
    using CreateArg = TdxBarItemLink*;
    explicit TdxBarEditControl(TdxBarItemLink* link);
    ~TdxBarEditControl() override;

    // ---- New virtual operations ----------------------------------------------
    virtual void CreateInnerWindow();
    virtual void DestroyInnerWindow(bool destroy);
    virtual unsigned GetWindowStyle();
    // The painter draws the value (the window is hidden or disabled).
    virtual bool DrawsTextItself();

    // ---- Overrides --------------------------------------------------------------
    void Press(bool byMouse, bool flag) override;
    void DrawEditArea() override;
    platform::HWND GetWindowHandle() override { return editWindow_; }
    int GetMinEditWidth() override { return 20; }
    platform::TRect GetInnerEditRect() override;
    void HideInnerWindow(bool saveText) override;
    void RefreshDrawParams() override { CalcDrawParams(true); }
    bool PaintsOnBarBuffer() override { return false; }
    void WindowBoundsChanged() override;
    void SetFocused(bool value) override;
    void SetWindowText(const std::string& text) override;
    void ShowInnerWindow() override;
    void InnerWindowProc(platform::TMessage& message) override;

private:
    void EnsureInnerWindow();

    platform::HWND editWindow_ = nullptr;
};

}  // namespace bars
