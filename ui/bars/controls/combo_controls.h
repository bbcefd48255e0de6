// The controls of combo items: an edit with a drop-down button that opens
// the item's drop-down window (F4, Alt+Up and Alt+Down, or the mouse on the
// button, where a press on an open combo closes it only on release), and,
// for combos of strings, stepping through the strings with the arrow keys
// and the wheel.
#pragma once

#include "ui/bars/controls/edit_controls.h"

namespace bars {

class TCustomdxBarCombo;
class TdxBarCustomCombo;

class TCustomdxBarComboControl : public platform::Derive<TCustomdxBarComboControl, TdxBarEditControl> {
public:
    using CreateArg = TdxBarItemLink*;
    explicit TCustomdxBarComboControl(TdxBarItemLink* link) : Derive(link) {}
    ~TCustomdxBarComboControl() override;

    // ---- New virtual operations, in slot order ------------------------------
    // Where the drop-down window opens, on the screen.
    virtual void GetDropDownPoint(platform::POINT& point);
    // Opens or closes the drop-down (never for a read-only item).
    virtual void SetDroppedDown(bool value);

    // ---- Overrides --------------------------------------------------------------
    void EnabledChanged() override;
    void ControlInactivate(bool immediately) override;
    int GetPartCount() override { return TdxBarEditControl::GetPartCount() + 1; }
    void CalcDrawParams(bool full) override;
    void CalcParts() override;
    bool OwnsWindow(platform::HWND handle) override;
    bool HasDropDown() override { return true; }
    bool IsDroppedDown() override { return droppedDown_; }
    bool IsMenuKey(unsigned key, unsigned shift) override;
    bool IsMenuKeyUp(unsigned key, unsigned shift) override;
    void HandleMenuKeyDown(unsigned& key, unsigned shift) override;
    void HandleMenuKeyUp(unsigned& key) override;
    void InnerWindowProc(platform::TMessage& message) override;
    void AdjustWindowRect(platform::TRect& rect) override;
    void DrawEditArea() override;
    bool DrawsTextItself() override;

    TCustomdxBarCombo* Combo() const;

protected:
    bool ShowsNoWindow() override;
    // The item's drop-down window while it is shown, else null.
    platform::HWND OpenDropDownWindow();

private:
    // Alt+Up and Alt+Down.
    static bool IsAltArrow(unsigned key, unsigned shift);

    bool droppedAtPress_ = false;
    bool droppedDown_ = false;
};

class TdxBarComboControl : public platform::Derive<TdxBarComboControl, TCustomdxBarComboControl> {
public:
    using CreateArg = TdxBarItemLink*;
    explicit TdxBarComboControl(TdxBarItemLink* link) : Derive(link) {}

    void LoadItemText() override;
    void SetFocused(bool value) override;
    void InnerWindowProc(platform::TMessage& message) override;

    // The string shown while editing, -1 for none. Setting it loads the
    // string; `StoreItemIndex` only remembers it (the typed text stays).
    int LocalItemIndex() const { return localItemIndex_; }
    void SetLocalItemIndex(int value);
    void StoreItemIndex(int value) { localItemIndex_ = value; }
    TdxBarCustomCombo* ListCombo() const;

private:
    // Up and Down (or the wheel) on a closed combo.
    void StepString(int delta);

    int localItemIndex_ = -1;
};

}  // namespace bars
