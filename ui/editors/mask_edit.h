// The mask editor control: the text editor with an edit mask. It routes the
// keys, the caret moves and pasting to the mode of its mask kind, shows the
// value through the mask and refuses to validate a text the mask does not
// accept.
#pragma once

#include <memory>
#include <string>

#include "ui/editors/mask_edit_mode.h"
#include "ui/editors/mask_edit_properties.h"
#include "ui/editors/text_edit.h"

namespace editors {

class TcxCustomMaskEdit : public platform::Derive<TcxCustomMaskEdit, TcxCustomTextEdit>, public IcxMaskEditModeHost {
public:
    explicit TcxCustomMaskEdit(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomMaskEdit() override;

    TcxCustomMaskEditProperties* Properties() const;
    TcxCustomMaskEditProperties* ActiveProperties() const override;
    TcxMaskEditCustomMode* Mode() const { return mode_.get(); }
    // The value the inner text stands for under the mask.
    const std::string& MaskedValue() const { return maskedValue_; }

    void ClipboardCut() override;
    void DeleteSelection() override;
    void ClipboardPaste() override;
    void ReplaceSelection(const std::string& text) override;
    void DisplayToEditValue(const platform::Variant& displayValue, platform::Variant& editValue) override;

protected:
    // A kind whose inner window is another than the single-line one.
    TcxCustomMaskEdit(platform::TComponent* owner, bool isInplace, InnerEditFactory makeInnerEdit);
    virtual bool CanSyncModeText() { return true; }
    virtual void UpdateMaskedValue();
    bool IsMasked() const;

    bool IsSpellCheckAllowed() override;
    std::string GetTextForMessage() override;
    bool SetTextByMessage(const std::string& text) override;
    void DblClick() override;
    void DoEnter() override;
    void HandleKeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void HandleKeyPress(char16_t& key) override;
    void InnerChanged() override;
    void StoreEditingValue(const platform::Variant& value) override;
    void UpdateDisplay() override;
    void PropertiesChanged(platform::TObject* sender) override;
    void SelChanged(platform::TObject* sender) override;
    void DoValidate(platform::Variant& displayValue, std::string& errorText, bool& error) override;
    void DoTextUndone() override;
    void Loaded() override;
    // The inner window does not repaint between the two, so an activation
    // by key shows no half-masked text.
    void HookInnerEditWindowProc() override;
    void UnhookInnerEditWindowProc() override;

    std::u32string ModeText() override;
    void SetModeText(const std::u32string& text) override;
    int ModeSelStart() override;
    int ModeSelLength() override;
    void SetModeSelection(int start, int length) override;
    bool IsCharValidAt(char32_t&, int) override { return true; }
    void ErrorBeep() override;
    bool ShiftFlag() override { return shift_; }
    void SetShiftFlag(bool value) override { shift_ = value; }
    bool ModeUsable() override;
    void SetModeEditValue(const std::u32string& text) override;

private:
    void TellModeText();

    std::unique_ptr<TcxMaskEditCustomMode> mode_;
    // The properties whose CreateMode made the mode.
    const TcxCustomMaskEditProperties* modeProperties_ = nullptr;
    std::string maskedValue_;
    bool internalSelection_ = false;
    bool shift_ = false;
    bool inPropertiesChanged_ = false;
};

class TcxMaskEdit : public platform::Derive<TcxMaskEdit, TcxCustomMaskEdit> {
public:
    explicit TcxMaskEdit(platform::TComponent* owner, bool isInplace = false);
    TcxMaskEditProperties* Properties() const;
};

}  // namespace editors
