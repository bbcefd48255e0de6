// Items that host an in-place window control: the window item with its
// text and key events, and the text edit. The item keeps the data and the
// events; its controls do the editing and call back.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control_types.h"
#include "ui/bars/items/bar_item.h"

namespace platform {
class TCanvas;
}

namespace bars {

class TdxBarWindowItem : public platform::Derive<TdxBarWindowItem, TdxBarItem> {
public:
    explicit TdxBarWindowItem(platform::TComponent* owner) : Derive(owner) {}

    const std::string& Text() { return GetText(); }
    void SetText(const std::string& value) { SetTextValue(value); }

    platform::TNotifyEvent OnChange;
    platform::TNotifyEvent OnCurChange;
    platform::TNotifyEvent OnEnter;
    platform::TNotifyEvent OnExit;
    platform::TKeyEvent OnKeyDown;
    platform::TKeyEvent OnKeyUp;
    platform::TKeyPressEvent OnKeyPress;

    virtual const std::string& GetText() { return text_; }
    // A different text: stored, controls repainted, Change.
    virtual void SetTextValue(const std::string& value);
    // Puts the first link shown in an in-place window control (in a visible
    // bar window only, when asked) into editing, its window the active bar.
    virtual void FocusControl(bool visibleOnly);

    // The text being edited in the active link's window control, nothing
    // when the active link shows another control, `Text` when no link is
    // active.
    std::string CurrentText();
    // The active link whose window control is editing, else null.
    TdxBarItemLink* EditingLink();

    bool ExecutesOnKey() override { return false; }
    // A window with turned text shows the item as a plain button.
    const platform::TClassInfo* ControlClassFor(bool rotated) override;

    virtual void Change();
    virtual void CurChange();
    virtual void Enter();
    virtual void Exit();
    virtual void KeyDown(std::uint16_t& key, platform::TShiftState shift);
    virtual void KeyPress(char16_t& key);
    virtual void KeyUp(std::uint16_t& key, platform::TShiftState shift);

protected:
    std::string text_;
};

class TdxCustomBarEdit : public platform::Derive<TdxCustomBarEdit, TdxBarWindowItem> {
public:
    explicit TdxCustomBarEdit(platform::TComponent* owner);

    // Values of 0 or less keep the width.
    void SetWidthValue(int value) override;
    bool AcceleratorActive(TdxBarItemLink* link) override;
    int CustomizingKind() override { return 2; }
    // An edit box; a combo's with its button.
    void PaintCustomizingEntry(platform::TCanvas* canvas, const platform::TRect& rect, bool selected) override;
};

class TdxBarEdit : public platform::Derive<TdxBarEdit, TdxCustomBarEdit> {
public:
    explicit TdxBarEdit(platform::TComponent* owner) : Derive(owner) {}

    // Draws the value in the edit box of the link's control while no
    // window edits it: the control's painter writes the text.
    virtual void DrawInterior(TdxBarItemControl* control, platform::TCanvas* canvas, const platform::TRect& rect,
                              TdxBarItemLink* link);

    int MaxLength() const { return maxLength_; }
    // Values of 0 or less become 0.
    void SetMaxLength(int value) { maxLength_ = value < 0 ? 0 : value; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    foundation::TcxStyle* StyleEdit() const;
    void SetStyleEdit(foundation::TcxStyle* value);

private:
    int maxLength_ = 0;
    bool readOnly_ = false;
};

}  // namespace bars
