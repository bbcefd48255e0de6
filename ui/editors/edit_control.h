// The base editor control: a container that holds one edit value, fires
// its change events (held back under a counted lock), validates the value
// and posts it through its data binding, hosts an optional inner edit
// window, handles the clear, click, Tab, Enter, Escape and navigation keys,
// sizes itself to its content, and lives either stand-alone with its own
// properties or hidden in place, activated over a cell by its host.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/event.h"
#include "platform/rtl/shortcut.h"
#include "platform/rtl/variant.h"
#include "ui/editors/edit_types.h"
#include "ui/editors/repository.h"
#include "ui/foundation/containers/container.h"
#include "ui/foundation/core/exception.h"

namespace foundation {
class TcxTimer;
}

namespace editors {

class TcxCustomEditProperties;
class TcxCustomEdit;
class TcxCustomEditViewData;
class TcxCustomEditViewInfo;
class TcxEditDataBinding;
class TcxEditRepositoryItem;

// The shortcut a key makes with the Shift, Ctrl and Alt of a shift state.
platform::TShortCut ShortCutOf(std::uint16_t key, platform::TShiftState shift);

class EcxEditError : public foundation::EdxException {
public:
    using EdxException::EdxException;
};

class EcxEditValidationError : public EcxEditError {
public:
    using EcxEditError::EcxEditError;
};

using TcxEditEditingEvent = platform::TEvent<void(platform::TObject* sender, bool& canEdit)>;
using TcxEditAfterKeyDownEvent =
    platform::TEvent<void(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift)>;

// The inner edit window as its editor sees it.
class IcxCustomInnerEdit : public foundation::IcxContainerInnerControl {
public:
    // The window's own procedure, past the control's handling.
    virtual platform::LRESULT CallDefWndProc(platform::UINT msg, platform::WPARAM wParam,
                                             platform::LPARAM lParam) = 0;
    virtual platform::Variant GetEditValue() = 0;
    virtual void SetEditValue(const platform::Variant& value) = 0;
    virtual platform::TNotifyEvent& OnChange() = 0;
    virtual bool GetReadOnly() = 0;
    virtual void SetReadOnly(bool value) = 0;
    // Counted; bounds changes are ignored while locked.
    virtual void LockBounds(bool lock) = 0;
    // Focuses the window without selecting its text.
    virtual void SafelySetFocus() = 0;

protected:
    ~IcxCustomInnerEdit() = default;
};

// Implemented by the inner edit control to hand out its interface.
class IcxInnerEditProvider {
public:
    virtual IcxCustomInnerEdit* InnerEditIntf() = 0;

protected:
    ~IcxInnerEditProvider() = default;
};

// The counted lock of the change events, with the two pending events.
class TcxEditChangeEventsCatcher {
public:
    explicit TcxEditChangeEventsCatcher(TcxCustomEdit* edit) : edit_(edit) {}
    void LockChangeEvents(bool lock, bool fire = true);
    bool IsLocked() const { return lockCount_ > 0; }
    bool ChangePending = false;
    bool EditValueChangedPending = false;

private:
    TcxCustomEdit* edit_;
    int lockCount_ = 0;
};

class TcxCustomEdit : public platform::Derive<TcxCustomEdit, foundation::TcxContainer>, public IcxEditorControl {
public:
    explicit TcxCustomEdit(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomEdit() override;
    static void DeclareMessages(platform::TMessageMap<TcxCustomEdit>& map);

    TcxCustomEditProperties* Properties() const { return properties_.get(); }
    // The repository item's properties when an item is set (given the
    // binding's default-values provider), else the own ones.
    virtual TcxCustomEditProperties* ActiveProperties() const;
    TcxEditRepositoryItem* RepositoryItem() const { return repositoryItem_; }
    // Raises EcxEditError "The repository item is not acceptable" for an
    // item whose properties are not of the editor's kind.
    void SetRepositoryItem(TcxEditRepositoryItem* value);
    virtual bool CanAcceptRepositoryItem(TcxEditRepositoryItem* item);
    // What the repository item tells its listeners.
    void RepositoryItemRemoved(TcxEditRepositoryItem* sender);
    void RepositoryItemPropertiesChanged(TcxEditRepositoryItem* sender);
    // How far in from its bounds the editor shows its content; until set,
    // its kind's own offsets. A host drawing the value itself gives the
    // offsets it draws with, so that the value does not move when the
    // editor opens over it.
    const std::optional<platform::TRect>& ContentOffsets() const { return contentOffsets_; }
    void SetContentOffsets(const platform::TRect& offsets);
    bool IsEditInplace() override { return isInplace_; }
    virtual bool IsInplaceEx() { return isInplace_; }
    TcxEditDataBinding* DataBinding() const { return dataBinding_.get(); }
    IcxCustomInnerEdit* InnerEdit() const { return innerEdit_; }
    // True while being destroyed, or while the kind has an inner edit but
    // it does not exist.
    bool IsInnerEditUnavailable();

    const platform::Variant& EditValue() const { return editValue_; }
    // Ignored while OnEditing runs.
    void SetEditValue(const platform::Variant& value) { WriteEditValue(value); }
    bool Modified() const { return modified_; }
    bool EditModified() const { return editModified_; }
    bool Validated() const { return validated_; }
    bool Validating() const { return validating_; }
    bool Posting() const { return posting_; }
    bool Activated() const { return activated_; }
    bool EditingEventRunning() const { return editingEvent_; }
    void SetModifiedFlag(bool value);
    void SetEditModified(bool value);
    void PushModifiedState();
    void PopModifiedState();
    bool UserEditing() const { return userEditing_; }

    // The value typed by the user (the user-editing flag set while it is
    // stored).
    void UserEditValue(const platform::Variant& value);
    bool CanPostValue();
    virtual bool CanModify();
    bool ValidateAndPost(bool raiseOnError);
    void PostEditValue(bool validateFirst);
    bool IsDataBound();
    bool IsLinkedToDataField();
    bool CanResetValue();
    bool IsClearOrClickKey(std::uint16_t key, platform::TShiftState shift);
    // Whether the key is the default button's click key, kept from the
    // container's own key handling.
    virtual bool IsClickKey(std::uint16_t key, platform::TShiftState shift);
    // Whether a key that activates the editor in place also reaches it.
    virtual bool IsActivationKey(char16_t key) {
        (void)key;
        return true;
    }
    int DefaultButtonIndex();

    // The view info of the editor's buttons from the last refresh.
    TcxCustomEditViewInfo* CurrentViewInfo() const { return editViewInfo_.get(); }
    // The first laid-out button containing the client point (its place in
    // the view info), -1 none.
    int ButtonAtPoint(platform::TPoint p) const;
    // The button a left press holds (its place in the view info), -1 none.
    int PressedButtonIndex() const { return pressedButton_; }
    // The container's frame around the client area: border and shadow.
    platform::TRect FrameExtent() { return BorderExtent(); }
    // The active properties' view data for the active style, knowing the
    // editor (unless it is going or lacks its inner edit).
    virtual std::unique_ptr<TcxCustomEditViewData> CreateViewData();
    void RefreshContainer(const platform::TPoint& p, foundation::TcxContainerMouseButton button,
                          platform::TShiftState shift, bool isMouseEvent) override;
    void LockInnerChange(bool lock, bool fire = true) { catcher_.LockChangeEvents(lock, fire); }
    void LockEditValueChanging(bool lock);
    bool IsChangeEventsLocked() const { return catcher_.IsLocked(); }

    // Ignored in place.
    void SetAutoSize(bool value) override;
    // The size the content needs (only while automatic sizing is active).
    void CalculateAutoSize(int& width, int& height);
    bool CanAutoWidth();

    virtual void ActivateInPlace();
    // The key character reaches the editor as a posted WM_CHAR when it is
    // an activation key.
    virtual void ActivateByKey(char16_t key);
    // The press reaches the editor as if made on it; a second press while
    // the double-click timer runs counts as a double click.
    virtual void ActivateByMouse(platform::TShiftState shift, int x, int y);
    bool DeactivateInPlace();
    virtual void ClearEditValue();
    virtual void ClipboardCopy() {}
    virtual void ClipboardCut() {}
    virtual void ClipboardPaste() {}
    virtual void SelectAllText() {}
    // Whether the inner edit window shows the value.
    virtual bool ShowsInnerEdit() { return false; }
    // Whether a popup of the editor is open (the drop-down kinds).
    virtual bool HasOpenPopup() { return false; }
    // The edit style's button, popup and gradient values: only the kinds
    // that draw those parts take them back.
    foundation::TcxContainerStyleValues ExcludedStyleValues() override;

    virtual void HandleChange();
    virtual void DoEditValueChanged();
    void FireOnChange();
    void FireOnEditValueChanged();
    bool HasOnChangeHandlers();
    bool HasOnEditValueChangedHandlers();

    TcxEditEditingEvent OnEditing;
    // Set by hosts; fired for keys the editor does not use.
    TcxEditAfterKeyDownEvent OnAfterKeyDown;
    platform::TNotifyEvent OnPost;

protected:
    friend class TcxEditDataBinding;
    friend class TcxCustomInnerTextEdit;

    // A kind's constructor puts the properties of its kind in place of the
    // base ones; the styles are made anew when the kind asks for another
    // style class.
    void ReplaceProperties(std::unique_ptr<TcxCustomEditProperties> properties);
    // The style class of the editor's kind, so the styles are edit styles of
    // that kind from construction on.
    foundation::TcxContainerStyleClass StyleClass() override;
    // A kind's constructor hands its inner edit control over (the editor
    // owns it as a component).
    void AttachInnerEdit(platform::TWinControl* control);
    virtual bool HasInnerEditClass() { return false; }
    virtual void InitializeInnerEdit() {}
    virtual void InnerChanged();
    virtual void HandleValidationError(const std::string& errorText, bool raise);
    virtual void DoValidate(platform::Variant& displayValue, std::string& errorText, bool& error);
    virtual std::string GetCurrentDisplayText() { return {}; }
    virtual void ShowDisplayValue(const platform::Variant&) {}
    virtual void UpdateDisplay() {}
    virtual void UpdateDrawValue() {}
    virtual void PostValidatedValue(const platform::Variant& value);
    virtual void StoreEditingValue(const platform::Variant&) {}
    virtual void ReadEditValue(platform::Variant& value) { value = editValue_; }
    virtual bool IsEditingKey(std::uint16_t, platform::TShiftState) { return false; }
    virtual bool IsEditingChar(char16_t) { return false; }
    virtual bool IsValidChar(char16_t ch);
    virtual bool IsEditAllowed() { return true; }
    virtual bool IsNavigationSuppressed() { return false; }
    virtual bool RefreshBindingOnExit() { return true; }
    virtual bool CanKeyDownModify(std::uint16_t key, platform::TShiftState shift);
    virtual void FilterKeyPress(char16_t& key);
    virtual void BeforeTabKey(platform::TShiftState) {}
    virtual void DoClickDefaultButton();
    virtual void DoButtonClick(int buttonIndex);
    // A left press took the button (its index in the collection), and the
    // press ended, wherever the mouse was released.
    virtual void ButtonDown(int buttonIndex) { (void)buttonIndex; }
    virtual void ButtonUp(int buttonIndex) { (void)buttonIndex; }
    virtual void InitializeViewData(TcxCustomEditViewData& viewData);
    // While hooked, the inner edit window's messages come here first; the
    // base passes them on to the window's own procedure.
    virtual void InnerEditWindowProc(platform::TMessage& message);
    // Bracket an activation by key.
    virtual void HookInnerEditWindowProc();
    virtual void UnhookInnerEditWindowProc();
    // Lays the buttons out again at the mouse, as a refresh does.
    void UpdateButtons();
    virtual void GetClearValue(platform::Variant& value) { value = platform::Variant::Null(); }
    virtual void AssignEditValue(const platform::Variant& value);
    virtual void InternalSetEditValue(const platform::Variant& value);
    void WriteEditValue(const platform::Variant& value);
    virtual void RevertEditValue();
    virtual void HandleKeyDown(std::uint16_t& key, platform::TShiftState shift);
    virtual void HandleKeyPress(char16_t& key) { FilterKeyPress(key); }
    virtual void HandleKeyUp(std::uint16_t&, platform::TShiftState) {}
    void FocusChanged() override;
    virtual void PropertiesChanged(platform::TObject* sender);
    virtual void BeforeRepositoryItemChange() {}
    virtual void AfterRepositoryItemChange() {}
    virtual bool IsAutoSizeActive() { return !isInplace_ && AutoSize(); }
    virtual bool CanAutoHeight() { return false; }
    virtual bool IsAutoWidth();
    // The content size for the automatic size; the base has only a border.
    virtual void MeasureContent(int& width, int& height);
    void AfterKeyDown(std::uint16_t& key, platform::TShiftState shift);
    bool FocusChangeGuard() const { return focusChangeGuard_; }
    bool& UserEditingRef() { return userEditing_; }
    // Sets the value without any notification.
    void StoreEditValue(const platform::Variant& value) { editValue_ = value; }

    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void KeyUp(std::uint16_t& key, platform::TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void DblClick() override;
    void CalculateViewInfo(const platform::TPoint& p, bool hotTrackingAllowed) override;
    // An editor in place has no border: its host's cell draws the frame.
    platform::TRect BorderExtent() override;
    void Paint() override;
    bool CanResize(int& newWidth, int& newHeight) override;
    void StyleChanged(platform::TObject* style) override;

private:
    friend class TcxEditChangeEventsCatcher;
    void WMCopy(platform::TMessage& m);
    void WMCut(platform::TMessage& m);
    void WMPaste(platform::TMessage& m);
    void CMHintShow(platform::TMessage& m);
    void CMDialogChar(platform::TMessage& m);
    void DoubleClickTimerFired(platform::TObject*);
    void UseStyleClassOfKind();
    void LayOutButtons(platform::TPoint p);
    int ButtonUnderCursor();

    std::unique_ptr<TcxCustomEditProperties> properties_;
    std::unique_ptr<TcxEditDataBinding> dataBinding_;
    TcxEditRepositoryItem* repositoryItem_ = nullptr;
    std::optional<platform::TRect> contentOffsets_;
    class RepositoryListener final : public IcxEditRepositoryItemListener {
    public:
        explicit RepositoryListener(TcxCustomEdit* edit) : edit_(edit) {}
        void ItemRemoved(TcxEditRepositoryItem* sender) override { edit_->RepositoryItemRemoved(sender); }
        void PropertiesChanged(TcxEditRepositoryItem* sender) override {
            edit_->RepositoryItemPropertiesChanged(sender);
        }

    private:
        TcxCustomEdit* edit_;
    };
    RepositoryListener repositoryListener_{this};
    TcxEditChangeEventsCatcher catcher_{this};
    std::unique_ptr<foundation::TcxTimer> doubleClickTimer_;
    std::unique_ptr<TcxCustomEditViewInfo> editViewInfo_;
    int pressedButton_ = -1;
    bool buttonsLaidOut_ = false;
    // The shift state and kind of the refresh running.
    platform::TShiftState refreshShift_ = 0;
    bool refreshIsMouseEvent_ = false;
    // Raised while a left press is handled.
    bool pressing_ = false;
    IcxCustomInnerEdit* innerEdit_ = nullptr;
    platform::TWndMethod savedInnerWindowProc_;
    bool innerWindowHooked_ = false;
    platform::Variant editValue_;
    platform::Variant valueOnEntry_;
    std::vector<std::pair<bool, bool>> modifiedStates_;
    bool isInplace_;
    foundation::TcxContainerStyleClass styleClass_ = nullptr;
    bool modified_ = false;
    bool editModified_ = false;
    bool validated_ = false;
    bool validating_ = false;
    bool posting_ = false;
    bool userEditing_ = false;
    bool escapeConsumed_ = false;
    bool focusChangeGuard_ = false;
    bool editingEvent_ = false;
    int valueSettingLock_ = 0;
    int clickLock_ = 0;
    bool activated_ = false;
};

}  // namespace editors
