// The control of a sub-item: a button that opens the sub-item's links as a
// drop-down menu, on a menu bar, a toolbar or a row of another menu. The
// main menu of a form is a bar of these.
#pragma once

#include "ui/bars/controls/button_controls.h"

namespace bars {

class TdxBarSubMenuControl;

// How a drag of a menu's detach caption ended.
enum TdxBarDetachResult { drNone, drFloated, drReturned, drCancelled };

class TdxBarSubItemControl : public platform::Derive<TdxBarSubItemControl, TdxBarButtonLikeControl> {
public:
    using Derive::Derive;
    // The open menu goes with the control.
    ~TdxBarSubItemControl() override;

    // ---- New virtual operations, in slot order -----------------------------
    virtual void CreateChildBar();
    virtual void PrepareChildBar();
    // Where the menu opens (screen) and the control's size in the opening
    // direction.
    virtual void GetChildPosition(platform::TPoint& point, int& ownerWidth, int& ownerHeight);
    virtual bool ReactsToActivation() { return true; }

    // ---- Overrides -----------------------------------------------------------
    bool ClicksItem() override { return false; }
    void ControlActivate(bool immediately, bool byMouse) override;
    void ControlInactivate(bool immediately) override;
    void Press(bool byMouse, bool flag) override;
    bool WantsKey(unsigned key) override;
    TdxBarItemViewLevels GetPossibleViewLevels() override;
    TdxBarViewStructure GetDefaultViewStructure() override;
    void CalcDrawParams(bool full) override;
    TCustomdxBarControl* GetChildWindow() override { return GetChildBar(); }
    int CalcTextAreaWidth() override;
    int GetTextIndent() override;
    bool ClosesMenusOnClick() override { return false; }
    bool HasDropDown() override { return true; }
    bool OpensSubMenu() override { return true; }
    bool IsOnMainMenu() override;
    bool IsDroppedDown() override;
    bool CanDropDown() override;
    void PressDropDown(bool byMouse) override;
    TCustomdxBarControl* GetChildBar() override;
    bool UsesNormalTextColor() override;
    bool UsesSelectedLook() override;
    bool WantsDblClick() override;
    void CloseUp(bool hideChild) override;
    void DropDown(bool byMouse) override;

    TdxBarSubMenuControl* ChildMenu();
    // The sub-item has a detaching bar that is not the bar this control is on.
    bool CanDetach();
    // Runs the drag of the open menu's detach caption: once the cursor leaves
    // the caption the menu closes and the detaching bar floats under the
    // cursor; back over the caption the menu opens again. The control runs
    // it because the menu window goes meanwhile.
    TdxBarDetachResult DetachDrag();

protected:
    TdxBarAccessibilityHelper* CreateAccessibilityHelper() override;

private:
    void ShowChild(bool byMouse);
};

}  // namespace bars
