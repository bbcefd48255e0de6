// The drop-down editor: a mask editor with a drop-down button and a popup
// window. It fixes what every drop-down kind shares: opening by a posted
// show message, closing with a reason (0 other, 1 Tab, 2 toggled, 3
// cancelled, 4 accepted), preparing and finalising the popup once per
// opening, the keys and clicks that open and close it, and the popup's
// size remembered after the user resized it.
#pragma once

#include <memory>

#include "ui/editors/drop_down_edit_properties.h"
#include "ui/editors/mask_edit.h"

namespace editors {

class TcxCustomEditPopupWindow;

// Private message: let the lookup follow a pasted text.
inline constexpr platform::UINT CM_DROPDOWNPASTE = 0x8097;

// What a host keeps per in-place column: the size the user gave the popup.
struct TcxDropDownEditData {
    bool PopupWasSized = false;
    int PopupWidth = 0;
    int PopupHeight = 0;
};

class TcxCustomDropDownEdit : public platform::Derive<TcxCustomDropDownEdit, TcxCustomMaskEdit> {
public:
    explicit TcxCustomDropDownEdit(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomDropDownEdit() override;
    static void DeclareMessages(platform::TMessageMap<TcxCustomDropDownEdit>& map);

    TcxCustomDropDownEditProperties* Properties() const;
    TcxCustomDropDownEditProperties* ActiveProperties() const override;
    TcxCustomEditPopupWindow* PopupWindow() const { return popupWindow_; }
    bool DroppedDown();
    // The drop-down toggle: a request equal to the state is ignored;
    // closing gives reason 0; no opening while a show is pending.
    void SetDroppedDown(bool value);
    // The reason of the last close.
    int CloseReason() const { return closeReason_; }
    bool PopupWasSized() const { return popupWasSized_; }
    void SetPopupWasSized(bool value) { popupWasSized_ = value; }
    bool HotAndPopup() const { return hotAndPopup_; }
    bool PopupInitialized() const { return popupInitialized_; }
    // A host's edit data of the current in-place activation, or none.
    void SetEditData(TcxDropDownEditData* data) { editData_ = data; }
    TcxDropDownEditData* EditData() const { return editData_; }
    // Forgets the user-made popup size of the edit data.
    void EditDataCleared();
    // The drop-down button's place in the control.
    platform::TRect DropDownButtonRect();

    bool HasOpenPopup() override;
    // The buttons' and the popup border's values apply again; the
    // gradient ones stay out.
    foundation::TcxContainerStyleValues ExcludedStyleValues() override;
    // In place with the popup open, keys with Alt or Ctrl stay with the
    // editor.
    bool IsClickKey(std::uint16_t key, platform::TShiftState shift) override;
    // With ImmediateDropDown, a popup taking the focus gets the typed key
    // instead (Enter excepted).
    bool IsActivationKey(char16_t key) override;
    void ActivateByKey(char16_t key) override;
    void ActivateByMouse(platform::TShiftState shift, int x, int y) override;
    // Also while the popup is open and Tab accepts its value.
    bool IsInplaceEx() override;
    void ClipboardPaste() override;

    virtual bool CanDropDown() { return false; }
    virtual void CloseUp(int reason);
    virtual void DropDown();
    virtual void GetPopupContentSize(platform::TSize& size) { size = {0, 0}; }
    virtual void PositionPopupContent(const platform::TRect& rect);
    virtual void SavePopupSize();
    // Whether the popup's content may take a size the user asks for,
    // adjusting it (a list snaps to whole rows).
    virtual bool CanResizePopupContent(platform::TSize& size) {
        (void)size;
        return true;
    }
    virtual platform::TWinControl* GetPopupFocusedControl();

    // The popup window's calls.
    virtual void PopupWindowClosed();
    virtual void PopupWindowShown();
    bool PopupCloseQuery();

    // Whether the next mouse move over a drop-down list is ignored.
    bool IgnoreNextMouseMove = false;

protected:
    friend class TcxCustomEditPopupWindow;
    TcxCustomDropDownEdit(platform::TComponent* owner, bool isInplace, InnerEditFactory makeInnerEdit);
    // A kind's constructor puts the properties of its kind in place.
    void UseDropDownProperties(std::unique_ptr<TcxCustomDropDownEditProperties> properties);
    virtual void CreatePopupWindow();
    virtual void DoCloseUp();
    virtual void DoFinalizePopup();
    virtual void DoInitPopup();
    virtual void DoPopup();
    virtual void InitPopupContent();
    virtual void CopyPopupSettings();
    virtual void SetupPopupWindow();
    // Posts the show to the popup (the base of DropDown after the checks).
    void PostPopupShow();
    bool ClosingReasonSet() const { return reasonSet_; }
    void SetCloseReason(int reason) {
        closeReason_ = reason;
        reasonSet_ = true;
    }

    void HandleKeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void HandleKeyPress(char16_t& key) override;
    void BeforeTabKey(platform::TShiftState shift) override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void ActivateInPlace() override;
    void PropertiesChanged(platform::TObject* sender) override;
    void FocusChanged() override;
    void DoExit() override;
    bool CanNavigateLookup(bool byWheel) override;
    bool DoMouseWheel(platform::TShiftState shift, int wheelDelta, platform::TPoint mousePos) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    // The drop-down button shown pressed while the popup is open, when the
    // properties keep it so or the look is native.
    void InitializeViewData(TcxCustomEditViewData& viewData) override;
    void RefreshContainer(const platform::TPoint& p, foundation::TcxContainerMouseButton button,
                          platform::TShiftState shift, bool isMouseEvent) override;
    // A press on the drop-down button opens the popup (unless the same press
    // closed it).
    void ButtonDown(int buttonIndex) override;
    void DestroyWnd() override;

private:
    void CMDropDownPaste(platform::TMessage& m);
    void CMHintShow(platform::TMessage& m);

    TcxCustomEditPopupWindow* popupWindow_ = nullptr;
    TcxDropDownEditData* editData_ = nullptr;
    int closeReason_ = 0;
    bool reasonSet_ = false;
    bool popupInitialized_ = false;
    bool hotAndPopup_ = false;
    bool popupWasSized_ = false;
    bool closing_ = false;
    // Raised while a press that closed the popup is handled.
    bool pressClosedPopup_ = false;
    // Raised while an in-place activation passes the press on.
    bool activatingByMouse_ = false;
};

}  // namespace editors
