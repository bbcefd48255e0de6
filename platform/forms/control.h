// The control: a component with a parent, bounds, visibility, colour, font
// and reading direction (following the parent's unless set), cursor, hint,
// alignment, anchors and size constraints, and the message path every
// control has: a replaceable WindowProc that starts at the virtual WndProc
// and ends in the class's message handlers and DefaultHandler.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/color_names.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/control_types.h"
#include "platform/forms/drag_objects.h"
#include "platform/forms/size_constraints.h"
#include "platform/rtl/component.h"

namespace platform {

class TFont;
class TWinControl;
class TCustomForm;
class TPopupMenu;
class TDragImageList;
class TBasicAction;
class TControlActionLink;

class TControl : public Derive<TControl, TComponent> {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    static void DeclareMessages(TMessageMap<TControl>& map);

    TWinControl* Parent() const { return parent_; }
    // Raises EInvalidOperation when `parent` is this control or one inside it.
    virtual void SetParent(TWinControl* parent);
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return true; }
    void SetParentComponent(TComponent* parent) override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    // Applies the constraints and CanResize, then moves; the parent aligns again.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    virtual TRect ClientRect();
    int ClientWidth() { return ClientRect().Right; }
    int ClientHeight() { return ClientRect().Bottom; }
    void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
    void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
    virtual void SetClientSize(int width, int height);
    // Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin();
    TPoint ClientToScreen(TPoint p) { TPoint o = ClientOrigin(); return {p.X + o.X, p.Y + o.Y}; }
    TPoint ScreenToClient(TPoint p) { TPoint o = ClientOrigin(); return {p.X - o.X, p.Y - o.Y}; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show();
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    TFont* Font() const { return font_.get(); }
    void SetFont(TFont* font);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    // The reading and alignment direction, the parent's unless set.
    TBiDiMode BiDiMode() const { return biDiMode_; }
    void SetBiDiMode(TBiDiMode mode);
    bool ParentBiDiMode() const { return parentBiDiMode_; }
    void SetParentBiDiMode(bool value);
    bool UseRightToLeftAlignment() const { return biDiMode_ == bdRightToLeft; }
    bool UseRightToLeftReading() const { return biDiMode_ != bdLeftToRight; }

    // "short|long": the part before "|" is the tool tip, after it the status line.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    // The help topic of the control; 0 for none.
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int value) { helpContext_ = value; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value);
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    // The window text of a windowed control, the caption of others.
    std::string Text();
    void SetText(const std::string& text);
    std::string Caption() { return Text(); }
    void SetCaption(const std::string& text) { SetText(text); }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);
    TSizeConstraints* Constraints() const { return constraints_.get(); }
    bool AutoSize() const { return autoSize_; }
    virtual void SetAutoSize(bool value);

    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle style) { controlStyle_ = style; }
    TControlState ControlState() const { return controlState_; }
    void SetControlState(TControlState state) { controlState_ = state; }

    // The action the control follows (caption, enabled state, hint,
    // visibility, OnClick) and runs when clicked.
    TBasicAction* Action() const;
    void SetAction(TBasicAction* action);
    // Runs or updates `action` when this control is one of its targets.
    virtual bool ExecuteAction(TBasicAction* action);
    virtual bool UpdateAction(TBasicAction* action);
    // Updates the control's action.
    virtual void InitiateAction();

    // Runs the message through WindowProc and returns its result.
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // Starts as WndProc; replace it to watch or change this control's messages
    // and call the saved value to pass them on.
    TWndMethod WindowProc;
    virtual void WndProc(TMessage& message);
    void DefaultHandler(TMessage& message) override;

    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();
    virtual void Click();
    virtual void DblClick();
    bool MouseCapture() const;
    void SetMouseCapture(bool value);
    bool MouseInClient() const { return mouseInClient_; }
    virtual void ChangeScale(int multiplier, int divider);
    void ScaleBy(int multiplier, int divider) { ChangeScale(multiplier, divider); }
    // Whether `ancestor` contains this control (or is it).
    bool IsInside(const TControl* ancestor) const;
    // False once the control is being freed: code that calls handlers keeps
    // one of these and stops when it turns false.
    std::weak_ptr<void> LifeToken() const { return life_; }

    // Dragging this control onto others (control_drag.cpp). With
    // dmAutomatic a left press starts a drag instead of reaching the control.
    TDragMode DragMode() const { return dragMode_; }
    virtual void SetDragMode(TDragMode mode) { dragMode_ = mode; }
    TDragKind DragKind() const { return dragKind_; }
    void SetDragKind(TDragKind kind) { dragKind_ = kind; }
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor cursor) { dragCursor_ = cursor; }
    // Starts a drag of this control, at once or once the mouse has moved
    // `threshold` pixels (-1: the mouse's drag threshold) from here.
    void BeginDrag(bool immediate, int threshold = -1);
    // Ends this control's drag, dropping on the target when `drop`.
    void EndDrag(bool drop);
    bool Dragging() const;
    // As a target: OnDragDrop.
    virtual void DragDrop(TObject* source, int x, int y);
    // The images the drag shows (none by default).
    virtual TDragImageList* GetDragImages() { return nullptr; }

    // Docking (control_dock.cpp): with DragKind dkDock a drag carries the
    // control to a dock site; dropped elsewhere it floats.
    // The dock site the control is docked in (null when none).
    TWinControl* HostDockSite() const { return hostDockSite_; }
    // Whether it is not docked (a floating host form counts as not docked).
    bool Floating() const;
    // Docks the control in `newDockSite`, its undocking first asked of the
    // present site; false when that refused.
    bool ManualDock(TWinControl* newDockSite, TControl* dropControl = nullptr, TAlign controlSide = alNone);
    // Undocks the control (when its site allows) to float at the screen
    // rectangle: a form by itself, another control in a tool form.
    bool ManualFloat(const TRect& screenPos);
    // Moves the control to `newDockSite` at `rect` (its client coordinates;
    // screen coordinates when null) and tells the sites.
    void Dock(TWinControl* newDockSite, const TRect& rect);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;
    TCanResizeEvent OnCanResize;
    TContextPopupEvent OnContextPopup;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TStartDragEvent OnStartDrag;
    TEndDragEvent OnEndDrag;
    // A dock drag starts (the handler may give the dock object) and ends
    // (`target` is the site that took the control, null when none).
    TStartDockEvent OnStartDock;
    TEndDragEvent OnEndDock;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    TControlActionLink* ActionLink() const { return actionLink_; }
    virtual ClassRef<TControlActionLink> GetActionLinkClass() const;
    // Takes the action's values; with `checkDefaults` only where the
    // control still has its own defaults.
    virtual void ActionChange(TObject* sender, bool checkDefaults);
    virtual void Resize();
    virtual bool CanResize(int& newWidth, int& newHeight);
    virtual bool CanAutoSize(int& newWidth, int& newHeight);
    virtual void ConstrainedResize(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight);
    void DoConstraints(int& width, int& height);
    virtual void AdjustSize();
    void RequestAlign();
    void UpdateAnchorRules();
    // Invalidates this control's rectangle in its parent's window.
    void InvalidateControl(bool isVisible, bool isOpaque);
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
    virtual void DoContextPopup(TPoint mousePos, bool& handled);
    virtual void FontChanged();
    virtual void SetZOrder(bool topMost);
    virtual void VisibleChanging() {}
    // Sets bounds fields without any notification (the window reported them).
    void UpdateBoundsFields(int left, int top, int width, int height);
    bool AnchorMove() const { return anchorMove_; }
    // As a target: whether it takes `source` here; OnDragOver decides, and
    // without one nothing is taken.
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    // As the source: OnStartDrag, which may give the drag object.
    virtual void DoStartDrag(TDragObject*& dragObject);
    // As the source: OnEndDrag.
    virtual void DoEndDrag(TObject* target, int x, int y);
    // As the source of a dock drag: OnStartDock, OnEndDock.
    virtual void DoStartDock(TDragObject*& dragObject);
    virtual void DoEndDock(TObject* target, int x, int y);
    virtual void DragCanceled() {}
    void BeginAutoDrag();
    // Puts the control in its new site (a parent and bounds).
    virtual void DoDock(TWinControl* newDockSite, TRect& rect);
    // The site a control floats in: null for a form, a tool form otherwise.
    virtual TWinControl* CreateFloatingDockSite(const TRect& bounds);
    // Tells the dock site of a change of the control (CM_DOCKNOTIFICATION).
    void SendDockNotification(UINT msg, WPARAM wParam, LPARAM lParam);

    TControlStyle controlStyle_ = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    TControlState controlState_ = 0;
    std::string text_;  // the caption of a control without a window

private:
    friend class TWinControl;
    friend class TCustomForm;
    friend class TBaseDragControlObject;
    friend class TDragDockObject;
    friend class DragLoop;
    void CMDrag(TMessage& m);
    void DoDragMsg(TMessage& m);
    void DoMouseDown(TMessage& m, TMouseButton button, TShiftState shift);
    void DoMouseUp(TMessage& m, TMouseButton button);
    void WMLButtonDown(TMessage& m);
    void WMRButtonDown(TMessage& m);
    void WMMButtonDown(TMessage& m);
    void WMLButtonDblClk(TMessage& m);
    void WMRButtonDblClk(TMessage& m);
    void WMLButtonUp(TMessage& m);
    void WMRButtonUp(TMessage& m);
    void WMMButtonUp(TMessage& m);
    void WMMouseMove(TMessage& m);
    void WMMouseWheel(TMessage& m);
    void WMCancelMode(TMessage& m);
    void WMContextMenu(TMessage& m);
    void CMVisibleChanged(TMessage& m);
    void CMEnabledChanged(TMessage& m);
    void CMFontChanged(TMessage& m);
    void CMColorChanged(TMessage& m);
    void CMParentFontChanged(TMessage& m);
    void CMParentColorChanged(TMessage& m);
    void CMParentShowHintChanged(TMessage& m);
    void CMBiDiModeChanged(TMessage& m);
    void CMParentBiDiModeChanged(TMessage& m);
    void CMHitTest(TMessage& m);
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);
    void CMHintShow(TMessage& m);
    void CMMouseWheel(TMessage& m);
    void FontObjectChanged(TObject*);
    void ConstraintsChanged(TObject*);
    void FreeActionLink();

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_ = clWindow;
    bool parentColor_ = false;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    bool fontFromParent_ = false;
    TCursor cursor_ = crDefault;
    TBiDiMode biDiMode_ = bdLeftToRight;
    bool parentBiDiMode_ = true;
    std::string hint_;
    int helpContext_ = 0;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TPopupMenu* popupMenu_ = nullptr;
    TDragMode dragMode_ = dmManual;
    TDragKind dragKind_ = dkDrag;
    TWinControl* hostDockSite_ = nullptr;
    TCursor dragCursor_ = crDrag;
    TControlActionLink* actionLink_ = nullptr;
    TAlign align_ = alNone;
    TAnchors anchors_ = akLeft | akTop;
    std::unique_ptr<TSizeConstraints> constraints_;
    bool autoSize_ = false;
    bool anchorMove_ = false;
    bool mouseInClient_ = false;
    TPoint anchorRules_;
    TPoint originalParentSize_;
    std::shared_ptr<char> life_;
};

// The parts of a hint "short|long": the tool tip and the status line (the
// whole hint when it has no "|").
std::string GetShortHint(const std::string& hint);
std::string GetLongHint(const std::string& hint);

// The form a control is on (null when it is on none).
TCustomForm* GetParentForm(TControl* control);
// As GetParentForm; raises EInvalidOperation ("Control 'X' has no parent
// window") when there is none.
TCustomForm* ValidParentForm(TControl* control);

// The control that holds the mouse capture (a control without a window
// captures through its parent's window).
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);

}  // namespace platform
