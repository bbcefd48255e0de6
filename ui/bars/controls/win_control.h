// The base of item controls that host a real child window for in-place
// editing: the inner window's subclassed procedure, entering and leaving
// editing (where the focus goes and whether the text is kept), the keys
// typed inside (Tab, Enter, Escape, and Alt and F10, which still reach the
// menus) and the mouse messages that land on or beside the window.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/message.h"
#include "ui/bars/controls/item_control.h"

namespace foundation {
class TcxObjectLink;
}

namespace bars {

class TdxBarWindowItem;

// A weak link for the length of a scope: whether an object outlived the
// handlers that ran meanwhile.
class TdxBarAliveCheck {
public:
    explicit TdxBarAliveCheck(platform::TObject* object);
    ~TdxBarAliveCheck();
    TdxBarAliveCheck(const TdxBarAliveCheck&) = delete;
    TdxBarAliveCheck& operator=(const TdxBarAliveCheck&) = delete;
    explicit operator bool() const;

private:
    foundation::TcxObjectLink* link_;
};

class TdxBarWinControl : public platform::Derive<TdxBarWinControl, TdxBarItemControl> {
public:
    using Derive::Derive;
    ~TdxBarWinControl() override;

    // ---- New virtual operations, in slot order ------------------------------
    // Puts this control's procedure in front of the inner window's.
    virtual void HookWindow();
    // Leaves editing and gives the inner window its own procedure back.
    virtual void UnhookWindow(bool destroy);
    virtual void ForwardClick(bool byMouse);
    virtual platform::HWND GetWindowHandle() = 0;
    // The whole text of the inner window; nothing without a window.
    virtual void GetWindowText(std::string& text);
    virtual void HideInnerWindow(bool saveText) = 0;
    // F10 and Alt reach the menus from inside the window.
    virtual bool IsMenuKey(unsigned key, unsigned shift);
    virtual bool IsMenuKeyUp(unsigned key, unsigned shift);
    virtual void WindowBoundsChanged() {}
    virtual void LoadItemText();
    virtual void SetFocused(bool value);
    virtual void SetWindowText(const std::string& text);
    virtual void ShowInnerWindow() {}
    virtual void SaveText();
    virtual void HandleMenuKeyDown(unsigned& key, unsigned shift);
    virtual void HandleMenuKeyUp(unsigned& key);
    // Every message of the inner window passes here first.
    virtual void InnerWindowProc(platform::TMessage& message);
    virtual void InnerKillFocus(platform::HWND window) { (void)window; }

    // ---- Overrides --------------------------------------------------------------
    void EnabledChanged() override;
    bool ClicksItem() override;
    bool CanDeactivateFor(TdxBarManager* manager) override;
    bool CanSelect() override;
    void ControlInactivate(bool immediately) override;
    void Press(bool byMouse, bool flag) override;
    void ParentMouseDown(bool isSelected, bool& handled) override;
    bool OwnsWindow(platform::HWND handle) override;
    bool ClosesMenusOnClick() override { return false; }
    bool IsWindowed() override { return true; }
    void KeyDown(unsigned& key, unsigned shift) override;
    void KeyUp(unsigned& key, unsigned shift) override;

    // ---- Services -----------------------------------------------------------------
    bool Focused() const { return focused_; }
    bool Focusing() const { return focusing_; }
    // Empty while disabled or when the item shows no window, else where the
    // inner window lies in the parent's client coordinates.
    platform::TRect GetWindowRect();
    // Stores the place and moves a visible inner window there.
    void SetWindowRect(const platform::TRect& rect);
    TdxBarWindowItem* WindowItem() const;
    // The inner window of a subclassed window's control, null for none.
    static TdxBarWinControl* ControlOfWindow(platform::HWND window);

protected:
    TdxBarAccessibilityHelper* CreateAccessibilityHelper() override;
    // The item shows no window (a combo without editor).
    virtual bool ShowsNoWindow() { return false; }
    // The message goes on to the inner window's own procedure.
    void DefaultInnerHandler(platform::TMessage& message);
    // Drops the character messages the window has queued (the key that ended
    // editing must not type into whatever gets the focus next).
    void RemovePendingChars();
    // Runs `step` while the control moves the focus or loads text itself.
    template <typename Step>
    void WhileFocusing(Step step) {
        const bool saved = focusing_;
        focusing_ = true;
        try {
            step();
        } catch (...) {
            focusing_ = saved;
            throw;
        }
        focusing_ = saved;
    }

private:
    static platform::LRESULT InnerProcedure(platform::HWND window, platform::UINT msg, platform::WPARAM wParam,
                                            platform::LPARAM lParam);
    void KeyPressInside(char16_t& key);
    void RestoreFocusAfterEditing(bool hadFocus);
    void MouseMessage(platform::TMessage& message);

    bool focused_ = false;
    bool focusing_ = false;
    int keyPressesInside_ = 0;
    platform::WNDPROC previousProc_ = nullptr;
    platform::HWND hookedWindow_ = nullptr;
    platform::TRect windowRect_{};
};

}  // namespace bars
