// The drop-down window of the library (a list, a calendar, any editor
// popup): a borderless form that belongs to an owner control, is dressed by
// one container style and view info, may take the focus (running its own
// message loop) or float without it, and closes by itself when the user
// clicks elsewhere, switches applications or hides the owner. Three thread
// hooks enforce those rules for every open popup.
#pragma once

#include <memory>
#include <vector>

#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/containers/container_view_info.h"
#include "ui/foundation/controls/popup_window.h"

namespace foundation {

// Private messages: close the popup; open it again.
inline constexpr platform::UINT CM_POPUPCLOSE = 0x807D;
inline constexpr platform::UINT CM_POPUPREOPEN = 0x807E;

class TcxCustomPopupWindow : public platform::Derive<TcxCustomPopupWindow, TcxPopupWindow> {
public:
    explicit TcxCustomPopupWindow(platform::TControl* ownerControl);
    ~TcxCustomPopupWindow() override;
    static void DeclareMessages(platform::TMessageMap<TcxCustomPopupWindow>& map);

    platform::TControl* OwnerControl() const { return ownerControl_; }
    bool CaptureFocus() const { return captureFocus_; }
    void SetCaptureFocus(bool value);
    bool ModalLoop() const { return modalLoop_; }
    void SetModalLoop(bool value) { modalLoop_ = value; }
    bool TopmostWithOwner() const { return topmostWithOwner_; }
    void SetLayoutFlag(bool value);
    TcxContainerStyle* Style() const { return style_.get(); }
    TcxContainerViewInfo* ViewInfo() const { return viewInfo_.get(); }
    bool IsOpen() const;

    virtual void OpenPopup(platform::TWinControl* focusControl = nullptr);
    virtual void ClosePopup();

    platform::TNotifyEvent OnPopupClosed, OnPopupClosing, OnPopupShown, OnPopupShowing;

    // Used by the hooks.
    bool OwnerVisible();
    virtual bool AcceptsSysKey(std::uint16_t key);
    virtual bool ConsumesOwnerClick(platform::HWND window, platform::UINT message, const platform::TPoint& p) {
        (void)window, (void)message, (void)p;
        return false;
    }
    int DeactivationLock() const { return deactivationLock_; }
    bool OwnerClicked() const { return ownerClick_; }

protected:
    virtual void DoPopupClosed() { if (OnPopupClosed) OnPopupClosed(this); }
    virtual void DoPopupClosing() { if (OnPopupClosing) OnPopupClosing(this); }
    virtual void DoPopupShown() { if (OnPopupShown) OnPopupShown(this); }
    virtual void DoPopupShowing() { if (OnPopupShowing) OnPopupShowing(this); }
    virtual void CloseOnModalResult() { ClosePopup(); }
    virtual void PopupStyleChanged() {}
    virtual bool LimitToWorkArea() { return false; }
    // Keeps the popup inside the work area of the monitor at the position,
    // narrowing and shortening it as needed.
    virtual void CorrectBounds(platform::TPoint& position);

    void CloseUp() override { ClosePopup(); }
    void Deactivate() override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void CreateParams(platform::TCreateParams& params) override;
    void Paint() override;

private:
    friend bool PopupClickOutside(platform::HWND window, platform::UINT message, const platform::TPoint& p);
    void RecreatePopupWindow();
    void ReturnFocusToOwner();
    void CMPopupClose(platform::TMessage& m);
    void CMPopupReopen(platform::TMessage& m);
    void WMEraseBkgnd(platform::TMessage& m);

    bool captureFocus_ = true;
    int deactivationLock_ = 0;
    bool deactivating_ = false;
    platform::TWinControl* focusedControl_ = nullptr;
    bool topmostWithOwner_ = false;
    bool ownerClick_ = false;
    bool modalLoop_ = true;
    platform::TControl* ownerControl_;
    std::unique_ptr<TcxContainerStyle> style_;
    std::unique_ptr<TcxContainerViewInfo> viewInfo_;
};

// The open popups in opening order.
const std::vector<TcxCustomPopupWindow*>& OpenPopupList();
bool IsPopupOpen(platform::TControl* popup);
void PostPopupClose(TcxCustomPopupWindow* popup);
// Whether a press at a window leaves the popups it closes to the window
// (true) or is taken (false).
bool PopupClickOutside(platform::HWND window, platform::UINT message, const platform::TPoint& p);

// The three thread hooks live as long as the unit.
void InstallPopupHooks();
void RemovePopupHooks();
bool PopupHooksInstalled();
void AddPopupWindowUnits();

}  // namespace foundation
