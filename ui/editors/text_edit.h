// The single-line text editor control and the base of every text-based
// editor: it hosts an inner edit window for the typing, keeps the edit
// value in step with the window text, limits input by the maximum length,
// letter case, accepted characters and the lookup list, completes typed
// text from the lookup items, steps through them by keys and wheel, and
// offers the clipboard operations.
#pragma once

#include <memory>
#include <string>

#include "ui/data/locale/format_controller.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/text_edit_properties.h"

namespace editors {

class IcxInnerTextEdit;
class IcxTextEditLookupData;
class TcxCustomInnerTextEdit;
class TcxCustomTextEditLookupData;
class TcxCustomTextEditViewInfo;
class TcxEditStyle;

class TcxCustomTextEdit : public platform::Derive<TcxCustomTextEdit, TcxCustomEdit>,
                          public data::IcxFormatControllerListener {
public:
    explicit TcxCustomTextEdit(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomTextEdit() override;
    static void DeclareMessages(platform::TMessageMap<TcxCustomTextEdit>& map);

    TcxCustomTextEditProperties* Properties() const;
    TcxCustomTextEditProperties* ActiveProperties() const override;

    bool BeepOnEnter() const { return beepOnEnter_; }
    void SetBeepOnEnter(bool value) { beepOnEnter_ = value; }
    // Selection in characters (UTF-16 units of the inner window).
    int SelStart();
    void SetSelStart(int value);
    int SelLength();
    void SetSelLength(int value);
    std::string SelText();
    void SetSelection(int start, int length);
    bool FindSelection() const { return findSelection_; }
    bool TextSetByLookup() const { return textSetByLookup_; }
    bool LookupNavigating() const { return lookupNavigating_; }
    bool PendingKeyAfterPopup() const { return pendingKeyAfterPopup_; }
    void SetPendingKeyAfterPopup(bool value) { pendingKeyAfterPopup_ = value; }
    IcxInnerTextEdit* InnerTextEdit() const { return innerTextEdit_; }
    TcxCustomInnerTextEdit* InnerTextEditControl() const { return innerControl_; }
    IcxTextEditLookupData* LookupDataIntf() const;
    TcxCustomTextEditLookupData* LookupData() const { return lookupData_.get(); }
    // The text the inner edit shows.
    std::string DisplayText();

    virtual int ItemIndex();
    virtual void SetItemIndex(int value);
    virtual platform::TObject* GetItemObject();

    // Whether inserting `text` over the selection is allowed; the resulting
    // text and caret (in characters). Only the inserted text is cut to the
    // room the maximum length leaves.
    virtual bool CanInsertText(const std::string& text, std::string& newText, int& newCaret);
    virtual void ReplaceSelection(const std::string& text);
    virtual void DeleteSelection();
    void SelectAllText() override;
    void ClipboardCopy() override;
    void ClipboardCut() override;
    void ClipboardPaste() override;
    bool ShowsInnerEdit() override;
    // The edit value a display text stands for.
    virtual void DisplayToEditValue(const platform::Variant& displayValue, platform::Variant& editValue);

    // The format controller's call.
    void FormatChanged() override { FormatSettingsChanged(); }

protected:
    friend class TcxCustomInnerTextEdit;
    friend class TcxCustomTextEditLookupData;

    // The inner window of a kind that needs another than the single-line one.
    using InnerEditFactory = TcxCustomInnerTextEdit* (*)(TcxCustomTextEdit* editor);
    TcxCustomTextEdit(platform::TComponent* owner, bool isInplace, InnerEditFactory makeInnerEdit);

    // A kind's constructor puts the properties of its kind in place.
    void UseProperties(std::unique_ptr<TcxCustomTextEditProperties> properties);
    // A kind's constructor puts the lookup data of its kind in place.
    void UseLookupData(std::unique_ptr<TcxCustomTextEditLookupData> lookupData);

    // Whether a spell checker may check the text (none is installed in the
    // program; the answer is kept for kinds and hosts that ask).
    virtual bool IsSpellCheckAllowed();
    virtual void FormatSettingsChanged();
    virtual void ApplyRangeLimits();
    virtual void SetRangeLimits() {}
    virtual void DoNewLookupDisplayText(const std::string& text);
    virtual int GetLineHeight();
    virtual bool CanNavigateLookup(bool byWheel) {
        (void)byWheel;
        return false;
    }
    virtual void LookupItemSelected(platform::TObject* sender);
    virtual bool SetTextByMessage(const std::string& text) { return WriteDisplayText(text); }
    // The text that WM_GETTEXT answers while the properties are there.
    virtual std::string GetTextForMessage() { return DisplayText(); }
    virtual bool IsTextCheckedOnExit();
    virtual void HideFindSelection();
    virtual void SelChanged(platform::TObject*) {}
    virtual void DoTextUndone() {}
    virtual void CheckTextOnExit();
    virtual void SetFindSelection(bool value);
    // The validated write of a display text.
    virtual bool WriteDisplayText(const std::string& text);
    virtual void SynchronizeEditValue();
    bool IncrementalFind(std::string& text);
    bool CanStartIncrementalSearch();
    // Moves through the lookup items by a direction of the lookup data.
    void NavigateLookup(int direction);

    bool HasInnerEditClass() override { return true; }
    void InitializeInnerEdit() override;
    void InnerChanged() override;
    bool IsEditingKey(std::uint16_t key, platform::TShiftState shift) override;
    bool IsEditingChar(char16_t ch) override;
    bool IsValidChar(char16_t ch) override;
    bool IsEditAllowed() override;
    bool IsNavigationSuppressed() override { return true; }
    void HandleKeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void HandleKeyPress(char16_t& key) override;
    void DoValidate(platform::Variant& displayValue, std::string& errorText, bool& error) override;
    std::string GetCurrentDisplayText() override;
    void ShowDisplayValue(const platform::Variant& value) override;
    void UpdateDisplay() override;
    void UpdateDrawValue() override;
    void PostValidatedValue(const platform::Variant& value) override;
    void StoreEditingValue(const platform::Variant& value) override;
    void PropertiesChanged(platform::TObject* sender) override;
    void FocusChanged() override;
    void ActivateInPlace() override;
    void MeasureContent(int& width, int& height) override;
    bool CanAutoHeight() override { return true; }
    void FitInnerControl() override;
    void Paint() override;
    void DoExit() override;
    bool DoMouseWheel(platform::TShiftState shift, int wheelDelta, platform::TPoint mousePos) override;
    bool TakesInnerMessage(platform::TMessage& message) override;
    void DefaultHandler(platform::TMessage& message) override;
    void InnerEditWindowProc(platform::TMessage& message) override;
    void UnhookInnerEditWindowProc() override;

private:
    void WMGetText(platform::TMessage& m);
    void WMGetTextLength(platform::TMessage& m);
    void WMSetText(platform::TMessage& m);
    void WMClear(platform::TMessage& m);
    void InnerEditChanged(platform::TObject*) { InnerChanged(); }
    std::string TextForMessage();
    void InsertThousandSeparatorsKeepingCaret();
    void LookupKeyToEditValue(int key, platform::Variant& value);

    std::unique_ptr<TcxCustomTextEditLookupData> lookupData_;
    TcxCustomInnerTextEdit* innerControl_ = nullptr;
    IcxInnerTextEdit* innerTextEdit_ = nullptr;
    std::string savedText_;
    bool beepOnEnter_ = true;
    bool findSelection_ = false;
    bool inSetText_ = false;
    bool inClipboardMessage_ = false;
    bool inReadOnlyMenu_ = false;
    bool settingDisplayValue_ = false;
    bool lookupNavigating_ = false;
    bool adjustingInnerEdit_ = false;
    bool pendingKeyAfterPopup_ = false;
    bool textSetByLookup_ = false;
    bool externalTextChange_ = false;
    bool propertiesGone_ = false;
    // A focus message the inner window was not given while its messages
    // were hooked, and the window that lost the focus then.
    bool focusHeld_ = false;
    platform::WPARAM heldFocusFrom_ = 0;
};

class TcxTextEdit : public platform::Derive<TcxTextEdit, TcxCustomTextEdit> {
public:
    explicit TcxTextEdit(platform::TComponent* owner, bool isInplace = false);
    TcxTextEditProperties* Properties() const;
};

}  // namespace editors
