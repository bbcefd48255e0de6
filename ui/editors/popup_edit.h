// The popup editor: a drop-down editor whose popup shows any control of the
// form. While the popup is open the control lives in the popup window,
// aligned to fill it; afterwards it returns to its parent with its former
// alignment, bounds, visibility and (for a form) border. A parent destroyed
// meanwhile is not returned to: the control stays hidden without one.
#pragma once

#include <memory>

#include "platform/forms/control_types.h"
#include "platform/forms/form.h"
#include "ui/editors/drop_down_edit.h"
#include "ui/editors/edit_popup_window.h"

namespace foundation {
class TcxFreeNotificator;
}

namespace editors {

class TcxCustomPopupEditProperties
    : public platform::Derive<TcxCustomPopupEditProperties, TcxCustomDropDownEditProperties> {
public:
    explicit TcxCustomPopupEditProperties(platform::TPersistent* owner);

    platform::TControl* PopupControl() const { return popupControl_; }
    // Watched: a control freed while assigned is forgotten.
    void SetPopupControl(platform::TControl* value);

    bool UsesLookupListPopup() override { return false; }
    bool PopupTakesFocus() override { return true; }
    TcxCustomEditPopupWindow* CreatePopupWindow(TcxCustomDropDownEdit* edit) override;
    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    void Assign(platform::TPersistent* source) override;

protected:
    void HandleFreeNotification(platform::TComponent* component) override;

private:
    platform::TControl* popupControl_ = nullptr;
};

class TcxPopupEditProperties : public platform::Derive<TcxPopupEditProperties, TcxCustomPopupEditProperties> {
public:
    explicit TcxPopupEditProperties(platform::TPersistent* owner);
};

// Draws the 3D frame of the popup editor's window as four pixels: two
// raised edges, an inactive-border ring and a button-face ring.
class TcxPopupEditPopupWindowViewInfo
    : public platform::Derive<TcxPopupEditPopupWindowViewInfo, TcxCustomEditPopupWindowViewInfo> {
protected:
    void DrawBorder(foundation::TcxCanvas* canvas, platform::TRect& rect) override;
};

class TcxPopupEditPopupWindow : public platform::Derive<TcxPopupEditPopupWindow, TcxCustomEditPopupWindow> {
public:
    explicit TcxPopupEditPopupWindow(TcxCustomDropDownEdit* edit);
};

class TcxCustomPopupEdit : public platform::Derive<TcxCustomPopupEdit, TcxCustomDropDownEdit> {
public:
    explicit TcxCustomPopupEdit(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomPopupEdit() override;

    TcxCustomPopupEditProperties* Properties() const;
    TcxCustomPopupEditProperties* ActiveProperties() const override;

    // Closes the popup with the reason once the current message is done.
    virtual void ClosePopupLater(int reason);

    bool CanDropDown() override;
    void GetPopupContentSize(platform::TSize& size) override;
    void PositionPopupContent(const platform::TRect& rect) override;
    platform::TWinControl* GetPopupFocusedControl() override;
    void PopupWindowClosed() override;

protected:
    // Refuses a control that is the popup window, the editor or one of
    // its parents.
    void DoInitPopup() override;
    void SetupPopupWindow() override;
    virtual void RestorePopupControl();
    virtual void SavePopupControlState();

private:
    void SavedParentFreed(platform::TComponent* component);

    std::unique_ptr<foundation::TcxFreeNotificator> parentWatch_;
    platform::TControl* shownControl_ = nullptr;
    platform::TAlign savedAlign_ = platform::alNone;
    platform::TRect savedBounds_{};
    platform::TWinControl* savedParent_ = nullptr;
    bool savedVisible_ = false;
    platform::TFormBorderStyle savedBorderStyle_ = platform::bsNone;
};

class TcxPopupEdit : public platform::Derive<TcxPopupEdit, TcxCustomPopupEdit> {
public:
    explicit TcxPopupEdit(platform::TComponent* owner, bool isInplace = false);
    TcxPopupEditProperties* Properties() const;
};

}  // namespace editors
