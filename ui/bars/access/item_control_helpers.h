// The accessibility helpers of item controls: the element under a bar
// window, its place and state, its key tip (its own, the letter of a Ctrl
// shortcut, its caption's accelerator, else "Y"), and what choosing it from
// the keyboard does for buttons, sub-items and edit-like items.
#pragma once

#include "ui/bars/access/bar_accessibility_helper.h"

namespace foundation {
class TcxObjectLink;
}

namespace bars {

// The key tip of an item without one of its own.
std::string DefaultItemKeyTip(int shortCut, const std::string& caption);

class TdxBarItemControlAccessibilityHelper
    : public platform::Derive<TdxBarItemControlAccessibilityHelper, TdxBarAccessibilityHelper> {
public:
    explicit TdxBarItemControlAccessibilityHelper(TdxBarItemControl* control);

    // None once the control is freed.
    TdxBarItemControl* ItemControl() const;
    TdxBarManager* BarManager() override;
    TdxBarAccessibilityHelper* FindInDirection(int direction) override;
    bool HandleNavigationKey(unsigned& key) override;
    void Select(bool setFocus) override;
    void Unselect(TdxBarAccessibilityHelper* next) override;
    std::string ExplicitKeyTip() override;
    std::string DefaultKeyTip() override;
    void GetKeyTipInfo(TdxBarKeyTipInfo& info) override;
    // A hidden element's key tip goes to the element at its place on the
    // window that shows the hidden controls, or runs here.
    void HiddenKeyTipActivated(TdxBarAccessibilityHelper* sender);
    virtual bool ForwardsKeyTipWhenHidden() { return false; }

protected:
    ~TdxBarItemControlAccessibilityHelper() override;
    platform::HWND OwnerWindow() override;
    TcxAccessibilityHelper* ParentHelper() override;
    int CanSelect() override;
    std::uint32_t StateOf(int child) override;
    void ScreenBounds(int child, platform::TRect& bounds) override;
    TCustomdxBarControl* ParentWindow() const;

private:
    foundation::TcxObjectLink* control_;
};

class TdxBarButtonLikeControlAccessibilityHelper
    : public platform::Derive<TdxBarButtonLikeControlAccessibilityHelper, TdxBarItemControlAccessibilityHelper> {
public:
    using Derive::Derive;
    virtual void Click();
    virtual bool HasDropDown() { return false; }
    virtual bool DropDown() { return false; }
    void OpenDropDown();
    void KeyTipExecuted(TdxBarAccessibilityHelper* sender) override;
    bool ForwardsKeyTipWhenHidden() override { return HasDropDown(); }
};

class TdxBarButtonControlAccessibilityHelper
    : public platform::Derive<TdxBarButtonControlAccessibilityHelper, TdxBarButtonLikeControlAccessibilityHelper> {
public:
    using Derive::Derive;
    bool HasDropDown() override;
    bool DropDown() override;
};

class TdxBarSubItemControlAccessibilityHelper
    : public platform::Derive<TdxBarSubItemControlAccessibilityHelper, TdxBarButtonLikeControlAccessibilityHelper> {
public:
    using Derive::Derive;
    bool HasDropDown() override { return true; }
    bool DropDown() override;
};

class TdxBarWinControlAccessibilityHelper
    : public platform::Derive<TdxBarWinControlAccessibilityHelper, TdxBarItemControlAccessibilityHelper> {
public:
    using Derive::Derive;
    void KeyTipExecuted(TdxBarAccessibilityHelper* sender) override;
    bool ForwardsKeyTipWhenHidden() override { return true; }
};

}  // namespace bars
