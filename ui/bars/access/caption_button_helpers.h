// The accessibility helpers of a toolbar's caption buttons: the group,
// which lists its buttons from the last to the first, and each button with
// its key tip and its Enter, Space and Escape keys.
#pragma once

#include "ui/bars/access/bar_accessibility_helper.h"

namespace bars {

class TdxBarCaptionButtonsAccessibilityHelper
    : public platform::Derive<TdxBarCaptionButtonsAccessibilityHelper, TdxBarAccessibilityHelper> {
public:
    explicit TdxBarCaptionButtonsAccessibilityHelper(TCustomdxBarControl* toolbar);

    TCustomdxBarControl* Toolbar();
    TdxBarManager* BarManager() override;
    void Unselect(TdxBarAccessibilityHelper* next) override;

protected:
    TcxAccessibilityHelper* ChildHelper(int index) override;
    int ChildCount() override;
    int IndexOfChild(TcxAccessibilityHelper* child) override;
    TcxAccessibilityHelper* ParentHelper() override;
    platform::HWND OwnerWindow() override;
    std::uint32_t StateOf(int child) override;
    void ScreenBounds(int child, platform::TRect& bounds) override;

private:
    TCustomdxBarControl* toolbar_;
};

class TdxBarCaptionButtonAccessibilityHelper
    : public platform::Derive<TdxBarCaptionButtonAccessibilityHelper, TdxBarAccessibilityHelper> {
public:
    // The button at `index` of the toolbar's caption buttons.
    TdxBarCaptionButtonAccessibilityHelper(TCustomdxBarControl* toolbar, int index);

    int ButtonIndex() const { return index_; }
    TdxBarManager* BarManager() override;
    bool HandleNavigationKey(unsigned& key) override;
    bool IsNavigationKey(unsigned key) override;
    void Select(bool setFocus) override;
    void Unselect(TdxBarAccessibilityHelper* next) override;
    std::string ExplicitKeyTip() override;
    std::string DefaultKeyTip() override { return "Y"; }
    void GetKeyTipInfo(TdxBarKeyTipInfo& info) override;
    void KeyTipExecuted(TdxBarAccessibilityHelper* sender) override;

protected:
    TcxAccessibilityHelper* ParentHelper() override;
    platform::HWND OwnerWindow() override;
    int CanSelect() override;
    std::uint32_t StateOf(int child) override;
    void ScreenBounds(int child, platform::TRect& bounds) override;

private:
    TdxBarAccessibilityHelper* Group();
    TCustomdxBarControl* toolbar_;
    int index_;
};

}  // namespace bars
