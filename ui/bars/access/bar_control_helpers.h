// The accessibility helpers of bar windows: a window's item controls as its
// children (a toolbar's caption-button group after them), its place and
// state, where its items' key tips stand, which item lies next in a
// direction, and a toolbar's arrows turned when it stands vertically.
#pragma once

#include "ui/bars/access/bar_accessibility_helper.h"

namespace bars {

class TCustomdxBarControlAccessibilityHelper
    : public platform::Derive<TCustomdxBarControlAccessibilityHelper, TdxBarAccessibilityHelper> {
public:
    explicit TCustomdxBarControlAccessibilityHelper(TCustomdxBarControl* control);

    // The window that shows this one's item controls at the same places,
    // else none.
    virtual TCustomdxBarControl* LinkedBarControl();
    // The window the helper stands for; none once it is freed.
    virtual TCustomdxBarControl* BarControl();
    // The centre of the item control's screen rectangle, centred both ways.
    virtual void KeyTipAnchor(TdxBarItemControl* control, platform::TPoint& point, int& horzAlign, int& vertAlign);
    // The nearest selectable item control in the direction; none.
    virtual TdxBarAccessibilityHelper* ItemNeighbour(TdxBarItemControl* control, int direction);
    virtual bool ChildrenHidden() { return false; }
    virtual void ClearSelectedItem();

    // The window's own key-tip windows when it shows key tips, else those
    // of the element its tips come under.
    IdxBarKeyTipWindowsManager* KeyTipsSupport() override;
    bool CanEnterChildren(unsigned key) override;
    // The first selectable item control, passing over a maximised child's
    // icon that leads a menu bar: the keyboard starts on the bar's own first
    // entry.
    TdxBarAccessibilityHelper* DefaultObject() override;
    TdxBarAccessibilityHelper* NextChildForNavigation(int index, unsigned flags) override;

protected:
    TcxAccessibilityHelper* ChildHelper(int index) override;
    int ChildCount() override;
    int IndexOfChild(TcxAccessibilityHelper* child) override;
    platform::HWND OwnerWindow() override;
    std::uint32_t StateOf(int child) override;
    void ScreenBounds(int child, platform::TRect& bounds) override;
    // The item controls the window lays out.
    int ItemControlCount();
    TdxBarItemControl* ItemControlAt(int index);
    bool IsVertical();

private:
    TCustomdxBarControl* control_;
};

class TdxBarControlAccessibilityHelper
    : public platform::Derive<TdxBarControlAccessibilityHelper, TCustomdxBarControlAccessibilityHelper> {
public:
    using Derive::Derive;

    // The caption button's key tip stands at its vertical centre.
    virtual void CaptionButtonKeyTipPosition(const platform::TRect& buttonBounds, int& y, int& vertAlign);

    TdxBarManager* BarManager() override;
    TdxBarAccessibilityHelper* NavigationRoot() override { return this; }
    bool HandleNavigationKey(unsigned& key) override;
    void Select(bool setFocus) override;
    void Unselect(TdxBarAccessibilityHelper* next) override;
    TdxBarAccessibilityHelper* ItemNeighbour(TdxBarItemControl* control, int direction) override;

protected:
    TcxAccessibilityHelper* ChildHelper(int index) override;
    int ChildCount() override;
    int IndexOfChild(TcxAccessibilityHelper* child) override;
    TcxAccessibilityHelper* ParentHelper() override;
};

}  // namespace bars
