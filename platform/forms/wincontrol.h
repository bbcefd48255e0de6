// The windowed control: a control with a window of the window system, made
// on demand from CreateParams and kept in step with the control (bounds,
// text, visibility, enabled state); child controls, their alignment, tab
// order and focus; keyboard handling with dialog keys; painting with double
// buffering, the parent's background and graphic children drawn by the
// parent; notifications from child windows reflected to their controls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/dock_objects.h"
#include "platform/gdi/gdi_types.h"
#include "platform/user/window.h"

namespace platform {

class TBrush;

struct TCreateParams {
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    WNDCLASS WindowClass;
    std::string WinClassName;
};

class TWinControl : public Derive<TWinControl, TControl> {
public:
    explicit TWinControl(TComponent* owner);
    // A control whose window is a child of a window outside the class library.
    static TWinControl* CreateParented(ClassRef<TWinControl> cls, HWND parentWindow);
    ~TWinControl() override;
    static void DeclareMessages(TMessageMap<TWinControl>& map);

    // Makes the window when there is none yet.
    HWND Handle();
    HWND WindowHandle() const { return handle_; }
    bool HandleAllocated() const { return handle_ != nullptr; }
    void HandleNeeded();
    HWND ParentWindow() const { return parentWindow_; }
    void SetParentWindow(HWND window);
    // Whether the control and all its parents are visible and it has a window.
    bool Showing() const { return showing_; }

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_[static_cast<std::size_t>(index)]; }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    bool ContainsControl(const TControl* control) const;
    // The child under `p` (client coordinates), the top-most first; windowed
    // children only when asked.
    TControl* ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls = false);
    // Sends the message to every child.
    void Broadcast(TMessage& message);
    void NotifyControls(UINT msg);

    TBrush* Brush() const { return brush_.get(); }
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool value) { doubleBuffered_ = value; }
    bool ParentBackground() const { return (controlStyle_ & csParentBackground) != 0; }
    void SetParentBackground(bool value);

    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    // Windowed descendants in tab order, depth first; a control standing
    // for a window inside it may reorder its part of the list.
    virtual void GetTabOrderList(std::vector<TWinControl*>& list);
    // Wraps round; with `checkParent` only direct children count.
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                 bool checkParent);
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
    virtual bool CanFocus();
    bool Focused();
    virtual void SetFocus();

    void DisableAlign();
    void EnableAlign();
    void Realign();
    bool AlignDisabled() const { return alignLevel_ != 0; }
    // Aligns `control` (when it has an alignment or anchors) among its siblings now.
    void AlignControl(TControl* control);

    // Destroys the window and makes it again, keeping text, bounds and state.
    void RecreateWnd();
    void UpdateControlState();
    // Paints the control and its children into `dc` at (x, y).
    void PaintTo(HDC dc, int x, int y);

    void SetBounds(int left, int top, int width, int height) override;
    TRect ClientRect() override;
    TPoint ClientOrigin() override;
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void WndProc(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    // The procedure the window calls: hands every exception to the application.
    void MainWndProc(TMessage& message);

    // Docking (control_dock.cpp): a dock site takes controls dropped or
    // docked on it; DockClients are the controls docked in it now.
    bool DockSite() const { return dockSite_; }
    void SetDockSite(bool value) { dockSite_ = value; }
    int DockClientCount() const { return static_cast<int>(dockClients_.size()); }
    TControl* DockClients(int index) const;
    // Takes the client the dock object carries (CM_DOCKCLIENT first): it
    // docks at the object's DockRect, then OnDockDrop.
    virtual void DockDrop(TDragDockObject* source, int x, int y);
    // Whether the site takes the dragged client here; OnDockOver decides,
    // and without one it does.
    virtual void DockOver(TDragDockObject* source, int x, int y, TDragState state, bool& accept);
    // Where the site takes `client` (its window by default) and whether it
    // can; OnGetSiteInfo may change both.
    virtual void GetSiteInfo(TControl* client, TRect& influenceRect, TPoint mousePos, bool& canDock);
    // Whether `client` may leave for `newTarget` (null: floating); OnUnDock decides.
    virtual bool DoUnDock(TWinControl* newTarget, TControl* client);

    TDockDropEvent OnDockDrop;
    TDockOverEvent OnDockOver;
    TGetSiteInfoEvent OnGetSiteInfo;
    TUnDockEvent OnUnDock;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    ClassRef<TControlActionLink> GetActionLinkClass() const override;
    virtual void CreateParams(TCreateParams& params);
    // Uses a built-in window class (such as "EDIT") under this class's name.
    void CreateSubClass(TCreateParams& params, const char* builtinClass);
    virtual void CreateHandle();
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& params);
    virtual void DestroyHandle();
    virtual void DestroyWnd();
    virtual void DestroyWindowHandle();
    virtual void AlignControls(TControl* control, TRect& rect);
    virtual void AdjustClientRect(TRect& rect);
    virtual void PaintWindow(HDC dc);
    void PaintHandler(TMessage& message);
    void PaintControls(HDC dc, TControl* first);
    // Paints the parent's background under this control into `dc`.
    void PaintParentBackground(HDC dc);
    virtual void KeyDown(std::uint16_t& key, TShiftState shift);
    virtual void KeyUp(std::uint16_t& key, TShiftState shift);
    virtual void KeyPress(char16_t& key);
    // True when the key was handled (a form with KeyPreview sees it first).
    bool DoKeyDown(TMessage& message);
    bool DoKeyUp(TMessage& message);
    bool DoKeyPress(TMessage& message);
    bool DoKey(TMessage& message, bool down);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void UpdateShowing();
    virtual void ShowControl(TControl* control);
    void SetZOrder(bool topMost) override;
    void FontChanged() override;
    // The default procedure of the window class (the built-in class's for subclassed controls).
    WNDPROC DefWndProc() const { return defWndProc_; }
    // A client arrives: it becomes a child at `rect`.
    virtual void DoAddDockClient(TControl* client, const TRect& rect);
    // A client has left (docked elsewhere, floated or freed).
    virtual void DoRemoveDockClient(TControl*) {}

private:
    friend class TControl;
    friend class TCustomForm;
    static LRESULT StdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void WMPaint(TMessage& m);
    void WMEraseBkgnd(TMessage& m);
    void WMSize(TMessage& m);
    void WMMove(TMessage& m);
    void WMWindowPosChanged(TMessage& m);
    void WMSetFocus(TMessage& m);
    void WMKillFocus(TMessage& m);
    void WMKeyDown(TMessage& m);
    void WMKeyUp(TMessage& m);
    void WMChar(TMessage& m);
    void WMSetCursor(TMessage& m);
    void WMNCDestroy(TMessage& m);
    void WMMouseLeave(TMessage& m);
    void WMNCHitTest(TMessage& m);
    void WMReflect(TMessage& m);
    bool IsMenuKey(TMessage& m);
    void CNKeyDown(TMessage& m);
    void CNChar(TMessage& m);
    void CMEnter(TMessage& m);
    void CMExit(TMessage& m);
    void CMShowingChanged(TMessage& m);
    void CMVisibleChanged(TMessage& m);
    void CMEnabledChanged(TMessage& m);
    void CMColorChanged(TMessage& m);
    void CMBiDiModeChanged(TMessage& m);
    void CMTextChanged(TMessage& m);
    void CMDialogKey(TMessage& m);
    void CMDialogChar(TMessage& m);
    void CMFocusChanged(TMessage& m);
    void WMSysCommand(TMessage& m);
    void CMCursorChanged(TMessage& m);
    void CMRecreateWnd(TMessage& m);
    void CMInvalidate(TMessage& m);
    bool IsControlMouseMsg(TMessage& m);
    void UpdateBounds();
    void DoFlipZOrder(TControl* control, bool topMost);
    void InsertTab(TWinControl* control);

    HWND handle_ = nullptr;
    HWND parentWindow_ = nullptr;
    WNDPROC defWndProc_ = nullptr;
    bool showing_ = false;
    std::vector<TControl*> controls_;     // in z-order, bottom first
    std::vector<TControl*> dockClients_;
    bool dockSite_ = false;
    std::vector<TWinControl*> tabList_;   // windowed children in tab order
    std::unique_ptr<TBrush> brush_;
    bool doubleBuffered_ = false;
    bool tabStop_ = false;
    int alignLevel_ = 0;
};

// The control of one of the class library's windows (null for others).
TWinControl* FindControl(HWND window);
// The control of the window under the screen point, or of its nearest
// ancestor that has one.
TWinControl* FindVCLWindow(TPoint screenPoint);

}  // namespace platform
