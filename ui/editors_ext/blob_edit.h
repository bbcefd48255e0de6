// The blob editor control: a popup editor that shows a large value in one
// line (an icon or a text) and edits memo and picture values in a popup
// memo or popup image, with OK and Cancel (or only Close) by the popup's
// grip. The popup's value reaches the editor only when the popup control
// was modified and the popup closes with OK, or by any way but Cancel with
// AlwaysSaveData.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/editors_ext/blob_edit_properties.h"
#include "ui/editors_ext/image_edit.h"
#include "ui/editors_ext/memo.h"

namespace controls {
class TcxButton;
}

namespace editors {

class TcxCustomBlobEdit;

// The modal result a key gives in the popup: F4 (without Alt), Escape and
// Alt+Up/Down give 1 (keep) with AlwaysSaveData unless Escape, else 2
// (discard); Enter gives 1 when Enter accepts or Ctrl is held; other keys
// 0. A non-zero result consumes the key.
int cxBlobPopupKeyAction(std::uint16_t& key, platform::TShiftState shift, bool enterAccepts, bool alwaysSaveData);

class TcxPopupMemo : public platform::Derive<TcxPopupMemo, TcxMemo> {
public:
    TcxPopupMemo(platform::TComponent* owner, TcxCustomBlobEdit* blobEdit);
    TcxCustomBlobEdit* BlobEdit() const { return blobEdit_; }

protected:
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;

private:
    TcxCustomBlobEdit* blobEdit_;
};

class TcxPopupImage : public platform::Derive<TcxPopupImage, TcxImage> {
public:
    TcxPopupImage(platform::TComponent* owner, TcxCustomBlobEdit* blobEdit);
    TcxCustomBlobEdit* BlobEdit() const { return blobEdit_; }

protected:
    void HandleKeyDown(std::uint16_t& key, platform::TShiftState shift) override;

private:
    TcxCustomBlobEdit* blobEdit_;
};

class TcxBlobEditPopupWindow : public platform::Derive<TcxBlobEditPopupWindow, TcxPopupEditPopupWindow> {
public:
    using Derive::Derive;
    // With MemoAutoReplace the opening character becomes the memo's text.
    void SendCharToFocused(char16_t ch) override;
};

class TcxCustomBlobEdit : public platform::Derive<TcxCustomBlobEdit, TcxCustomPopupEdit> {
public:
    explicit TcxCustomBlobEdit(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomBlobEdit() override;

    TcxCustomBlobEditProperties* Properties() const;
    TcxCustomBlobEditProperties* ActiveProperties() const override;
    // The popup memo or image, none before the first opening.
    TcxCustomEdit* PopupEditControl() const { return popupControl_; }
    TcxPopupMemo* PopupMemo() const;
    TcxPopupImage* PopupImage() const;
    controls::TcxButton* OKButton() const { return okButton_; }
    controls::TcxButton* CancelButton() const { return cancelButton_; }
    // Closes the popup as OK (1) or Cancel (2) do.
    void ClosePopupWithResult(int modalResult);

    bool ShowsInnerEdit() override { return false; }
    bool CanDropDown() override;
    void GetPopupContentSize(platform::TSize& size) override;
    platform::TWinControl* GetPopupFocusedControl() override;
    void PopupWindowClosed() override;
    // In place the properties' class; stand-alone the properties' class
    // when set, else TBitmap when pasting; then OnGetGraphicClass.
    TcxGraphicClass GetGraphicClass(bool pasting);
    // The value being edited: while the popup is open and the user changed
    // its control, the popup memo's text or the popup image's value; else
    // the edit value, byte for byte.
    virtual platform::Variant GetEditingValue();
    // Text the user gives a memo blob: into the open popup memo, else as the
    // edit value when the editor may post; marked modified either way.
    // Other kinds take no text.
    virtual void SetTextByUser(const std::string& text);

    TcxImageEditGraphicClassEvent OnGetGraphicClass;

protected:
    void DoInitPopup() override;
    void CopyPopupSettings() override;
    void SetupPopupWindow() override;
    void PropertiesChanged(platform::TObject* sender) override;
    void Paint() override;
    // A memo's text comes from the popup memo, so that validation posts the
    // whole text and never the one-line display.
    std::string GetCurrentDisplayText() override;
    // The window text is the value, not its one-line display: a memo's text
    // (the open popup's while it is open), the value as text in the
    // designer, empty otherwise.
    std::string GetTextForMessage() override;
    bool SetTextByMessage(const std::string& text) override;
    // An open popup takes the editor's new font and background colour; its
    // buttons are sized and placed again for the font.
    void StyleChanged(platform::TObject* style) override;
    virtual void InitializePopupControl();
    virtual void DestroyPopupControls();
    virtual void PopupControlEditing(platform::TObject* sender, bool& canEdit);
    // Saves a modified popup control's value into the editor (see the file
    // comment), marks the editor modified, tells OnAssignPicture of a
    // picture and posts with ImmediatePost.
    virtual void SavePopupData();

private:
    template <class C>
    C* EnsurePopupControl();
    void CreatePopupButtons();
    // Sizes the buttons for a font; answers whether their size changed.
    bool SizePopupButtons(platform::TFont* font);
    void PopupControlChanged(platform::TObject* sender);
    bool IsPopupReadOnly();
    bool IsMemoKind() { return ActiveProperties()->BlobEditKind() == bekMemo; }
    void SetPopupMemoTextByUser(const std::string& text);

    TcxCustomEdit* popupControl_ = nullptr;
    controls::TcxButton* okButton_ = nullptr;
    controls::TcxButton* cancelButton_ = nullptr;
    int buttonWidth_ = 0;
};

class TcxBlobEdit : public platform::Derive<TcxBlobEdit, TcxCustomBlobEdit> {
public:
    explicit TcxBlobEdit(platform::TComponent* owner, bool isInplace = false);
    TcxBlobEditProperties* Properties() const;
};

}  // namespace editors
