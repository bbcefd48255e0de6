// The single-line edit over the window system's EDIT class: text limits,
// read-only and password input, letter case, the selection, the clipboard
// and undo, and OnChange whenever the text changes.
#pragma once

#include <string>

#include "platform/forms/form.h"
#include "platform/forms/wincontrol.h"

namespace platform {

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public Derive<TCustomEdit, TWinControl> {
public:
    explicit TCustomEdit(TComponent* owner);
    static void DeclareMessages(TMessageMap<TCustomEdit>& map);

    // Selection positions and lengths count UTF-16 units, as the window does.
    int SelStart();
    void SetSelStart(int value);
    int SelLength();
    void SetSelLength(int value);
    std::string SelText();
    // Replaces the selection (or inserts at the caret).
    void SetSelText(const std::string& text);
    void SelectAll();
    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    bool CanUndo();
    void Undo();
    void ClearUndo();
    void Clear() { SetText(""); }

    // The most UTF-16 units the user may type; 0 is no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    // Shown instead of each character; 0 shows the text.
    char16_t PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char16_t value);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase value);
    // Selects the whole text when the focus comes by the keyboard.
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool value) { autoSelect_ = value; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    // Whether the user changed the text since it was last set to false.
    bool Modified();
    void SetModified(bool value);

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void DoEnter() override;
    virtual void Change();

private:
    void CNCommand(TMessage& m);
    void CMTextChanged(TMessage& m);

    int maxLength_ = 0;
    bool readOnly_ = false;
    char16_t passwordChar_ = 0;
    TEditCharCase charCase_ = ecNormal;
    bool autoSelect_ = true;
    bool hideSelection_ = true;
    TAlignment alignment_ = taLeftJustify;
    TBorderStyle borderStyle_ = bsSingle;
    // Kept across a re-creation of the window.
    bool modified_ = false;
    int savedSelStart_ = 0;
    int savedSelLength_ = 0;
    bool creating_ = false;
};

class TEdit : public Derive<TEdit, TCustomEdit> {
public:
    using Derive::Derive;
};

}  // namespace platform
