// The calculator of an editor's popup: its display is the editor's text,
// its drawing follows the editor's look, and its keys ask the popup to
// close (Enter accepts, Esc cancels, Alt+Up, Alt+Down and F4 close).
#pragma once

#include "ui/editors_ext/calculator.h"

namespace editors {

class TcxCustomTextEdit;

class TcxPopupCalculator : public platform::Derive<TcxPopupCalculator, TcxCustomCalculator> {
public:
    explicit TcxPopupCalculator(platform::TComponent* owner);

    TcxCustomTextEdit* Edit() const { return edit_; }
    void SetEdit(TcxCustomTextEdit* edit) { edit_ = edit; }
    // "=" also accepts and closes the popup.
    bool QuickClose() const { return quickClose_; }
    void SetQuickClose(bool value) { quickClose_ = value; }
    // Forgets the key held, without drawing: the key that opened the popup
    // is not the calculator's.
    virtual void ResetKeyButton() { ResetKeyButtonField(); }

protected:
    const foundation::TcxCustomLookAndFeelPainter* GetPainterClass() override;
    std::string FetchDisplayText() override;
    void StoreDisplayText(const std::string& text) override;
    void LockChange(bool lock, bool invokeChanged) override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;

private:
    TcxCustomTextEdit* edit_ = nullptr;
    bool quickClose_ = false;
};

}  // namespace editors
