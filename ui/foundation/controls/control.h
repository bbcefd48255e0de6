// The base of the library's custom-drawn windowed controls: the library
// canvas, an own look-and-feel and its painter, an optional border, owned
// scroll bars and size grip inside the client area, focus on click, the
// library's own drag and drop inside the control, popup menus of either
// kind, font listeners and the dialog codes of the keys it wants. The base
// of components that belong to such a control is here too.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/forms/custom_control.h"
#include "platform/forms/drag_image_list.h"
#include "platform/forms/std_memo.h"
#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/foundation/core/components.h"
#include "ui/foundation/core/resource_strings.h"

namespace foundation {

class TcxControl;
class TcxDragAndDropObject;
class TcxDragImageList;
class TcxCanvas;
class TcxScreenCanvas;
class TcxLookAndFeel;
class TcxRegion;

enum TcxControlBorderStyle { cxcbsNone, cxcbsDefault };
enum TcxDragAndDropState { ddsNone, ddsStarting, ddsInProcess };
enum TcxMouseWheelScrollingKind { mwskNone, mwskHorizontal, mwskVertical };
// Scroll directions of the wheel and the content scrolling mode.
enum TcxDirection { dirNone, dirLeft, dirRight, dirUp, dirDown };

// The keys a control wants in dialogs.
enum TcxKey : unsigned { kAll = 1, kArrows = 2, kChars = 4, kTab = 8 };
using TcxKeys = unsigned;

class IcxFontListener {
public:
    virtual void Changed(platform::TObject* sender, platform::TFont* font) = 0;

protected:
    ~IcxFontListener() = default;
};

// An object that holds the mouse capture of a control and hears when
// another takes it over.
class IcxMouseCaptureObject {
public:
    virtual void DoCancelMode() = 0;

protected:
    ~IcxMouseCaptureObject() = default;
};

// The image list of a library control's platform drag images.
class TcxDragImageList : public platform::Derive<TcxDragImageList, platform::TDragImageList> {
public:
    using Derive::Derive;
};

// The platform drag object of a library control: the copy cursor while
// Ctrl is held over a target that accepts. Its class, and its descendants',
// make their objects for a control.
class TcxDragControlObject : public platform::Derive<TcxDragControlObject, platform::TDragControlObjectEx> {
public:
    using CreateArg = platform::TControl*;
    explicit TcxDragControlObject(platform::TControl* control);
    platform::TCursor GetDragCursor(bool accepted, int x, int y) override;
};

using TcxDragAndDropObjectClass = std::unique_ptr<TcxDragAndDropObject> (*)(TcxControl* control);
using TcxDragObjectClass = platform::ClassRef<platform::TDragObject>;
using TcxDragImageListClass = platform::ClassRef<TcxDragImageList>;
using TcxControlScrollBarClass = platform::ClassRef<TcxControlScrollBar>;

class TcxControl : public platform::Derive<TcxControl, platform::TCustomControl>, public IdxLocalizerListener {
public:
    explicit TcxControl(platform::TComponent* owner);
    ~TcxControl() override;
    static void DeclareMessages(platform::TMessageMap<TcxControl>& map);

    TcxControlBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TcxControlBorderStyle value);
    TcxLookAndFeel* LookAndFeel() const { return lookAndFeel_.get(); }
    void SetLookAndFeel(TcxLookAndFeel* value);
    // A platform popup menu or a component with the library popup-menu
    // interface; anything else is stored as none.
    platform::TComponent* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(platform::TComponent* menu);
    bool FocusOnClick() const { return focusOnClick_; }
    void SetFocusOnClick(bool value) { focusOnClick_ = value; }
    TcxKeys Keys() const { return keys_; }
    void SetKeys(TcxKeys value) { keys_ = value; }
    platform::TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(platform::TScrollStyle value);

    TcxCanvas* Canvas() const { return canvas_.get(); }
    // The canvas of the window, or a screen canvas while there is none.
    TcxCanvas* DrawingCanvas();
    void InvalidateArea(const platform::TRect& rect, bool erase);
    // Nothing for an empty region or without a window.
    void InvalidateRegion(TcxRegion* region, bool erase);
    void RedrawWithChildren();
    void PostMouseMove();
    void AddFontListener(IcxFontListener* listener);
    void RemoveFontListener(IcxFontListener* listener);
    void SetMouseCaptureObject(platform::TObject* object);
    platform::TObject* MouseCaptureObject() const { return mouseCaptureObject_; }

    // The bars and the grip are made when first asked for. A control whose
    // window was made without bars (HasScrollBars) has none.
    TcxControlScrollBar* HScrollBar();
    TcxControlScrollBar* VScrollBar();
    TcxSizeGrip* SizeGrip();
    bool HScrollBarVisible();
    bool VScrollBarVisible();
    void LockScrollBars();
    void UnlockScrollBars();
    // Recomputes and applies the bars' parameters and places them.
    virtual void UpdateScrollBars();
    // Which planning of the bars runs (0: none): the same number while its
    // passes try one visibility after another, nothing else changing in
    // between; no other planning of any control gets it.
    std::uint64_t ScrollBarsPlanning() const { return calculatingScrollBars_ ? scrollBarsPlanning_ : 0; }
    void ApplyScrollBarParams(TScrollBarKind kind, std::int32_t min, std::int32_t max, std::int16_t smallChange,
                              std::int32_t pageSize, std::int32_t position, bool allowShow, bool allowHide);
    // One line (for the wheel's page setting, one page) in a direction.
    void ScrollContent(TcxDirection direction, bool byPage = false);
    void ScrollWindowContent(int dx, int dy, const platform::TRect& rect);
    bool IsScrollingContent() const { return scrollingContent_; }
    // The content scrolling mode of the middle button (a modal loop).
    void ScrollContentByMiddleButton();

    virtual platform::TRect GetBounds();
    virtual platform::TRect GetClientBounds();
    virtual int GetBorderSize();
    // When not empty, the control's bounds in place of its client area.
    const platform::TRect& ExplicitBounds() const { return explicitBounds_; }
    void SetExplicitBounds(const platform::TRect& bounds) { explicitBounds_ = bounds; }

    // The library drag and drop.
    TcxDragAndDropObject* DragAndDropObject();
    TcxDragAndDropState DragAndDropState() const { return dragAndDropState_; }
    bool IsDragAndDropIdle() const { return dragAndDropState_ == ddsNone; }
    void BeginDragAndDrop();
    void DragAndDrop(const platform::TPoint& p, bool& accepted);
    void EndDragAndDrop(bool accepted);
    void FinishDragAndDrop(bool accepted);
    void SetDragAndDropObjectClass(TcxDragAndDropObjectClass cls) { dragAndDropObjectClass_ = cls; }

    platform::TNotifyEvent OnFocusChanged;

    // Descendants' hooks.
    virtual bool IsFocusable() { return true; }
    // Focusable, and its form (if any) can take the focus, is enabled and
    // shown.
    virtual bool CanFocusWithForm();
    // A press released here counts as a click: always with manual dragging,
    // else only inside the drag threshold of the press.
    virtual bool IsClickPoint(int x, int y);
    // Its own horizontal bar, vertical bar or size grip.
    virtual bool IsOwnScrollPart(platform::TControl* control);
    // Tells the form designer that the control changed.
    virtual void DesignerModified();
    // Set while the platform handles the release of the right button (the
    // context menu it raises comes from the mouse).
    bool IsRightButtonReleasing() const { return rightButtonReleasing_; }
    virtual bool CanFocusOnClick();
    virtual bool CanFocusOnClickAt(int x, int y) { (void)x, (void)y; return CanFocusOnClick(); }
    virtual bool CanFocusOnClickFrom(platform::TControl* child) { (void)child; return CanFocusOnClick(); }
    virtual bool CountsAsFocused() { return Focused(); }
    virtual bool KeepsCaptureWhenUnfocused() { return false; }
    virtual bool CorrectsMousePosOnFocus() { return true; }
    virtual TcxMouseWheelScrollingKind GetMouseWheelScrollingKind();
    virtual bool CanScrollWithoutScrollBars(TcxDirection direction) { (void)direction; return false; }
    virtual bool MayHideBothScrollBars(TScrollBarKind kind) { (void)kind; return false; }
    virtual bool HasScrollBars() { return true; }
    virtual bool KeepsScrollBarsOnTop() { return true; }
    virtual bool NeedsFullInvalidate() { return false; }
    virtual bool IsBackgroundErased() { return false; }
    virtual bool IsDesigning() { return HasState(platform::csDesigning); }
    virtual bool CanAutoDragAt(int x, int y) { (void)x, (void)y; return true; }
    virtual bool StartDragAndDrop(const platform::TPoint& p) { (void)p; return false; }
    virtual bool IsCopyDragDrop();
    virtual platform::TCursor CursorAtPoint(int x, int y) { (void)x, (void)y; return defaultCursor_; }
    virtual void Scroll(TScrollBarKind kind, TScrollCode code, int& position);
    virtual bool DoShowPopupMenu(platform::TComponent* menu, int x, int y);
    // The images of the platform's drag: none unless HasDragImages; made on
    // first use and freed when the drag ends.
    platform::TDragImageList* GetDragImages() override;
    void DragDrop(platform::TObject* source, int x, int y) override;
    virtual bool HasDragImages() { return false; }
    virtual platform::TPoint GetDragImagesSize() { return {0, 0}; }
    virtual void DrawDragImage(TcxCanvas* canvas, const platform::TRect& rect) { (void)canvas, (void)rect; }
    virtual void InitDragImages(TcxDragImageList* list);
    virtual TcxDragImageListClass GetDragImagesClass();
    // The class of the platform drag object made when no OnStartDrag handler
    // made one; a null class leaves it to the platform.
    virtual TcxDragObjectClass GetDragObjectClass();
    // False refuses the platform drag that would start with the object.
    virtual bool AllowsDragStart(platform::TDragObject* dragObject) { (void)dragObject; return true; }
    const TcxCustomLookAndFeelPainter* Painter() const;
    // The library's texts were translated anew.
    void TranslationChanged() override {}

protected:
    virtual TcxControlScrollBarClass GetScrollBarClass();
    virtual void InitScrollBarsParameters() {}
    virtual void BoundsChanged();
    virtual void SetScrollBarsBounds();
    virtual void UpdateScrollBarsState();
    virtual void BringScrollBarsToFront();
    bool ScrollBarsAreInFront();
    virtual platform::TRect GetHScrollBarBounds();
    virtual platform::TRect GetVScrollBarBounds();
    virtual platform::TRect GetSizeGripBounds();
    virtual void AfterMouseDown(platform::TMouseButton button, int x, int y);
    virtual void BeforeMouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
        (void)button, (void)shift, (void)x, (void)y;
    }
    virtual void EndMouseOperation();
    virtual void CancelMouseOperation();
    virtual bool HandlesDesignMouse(int x, int y, platform::TShiftState shift);
    virtual void LookAndFeelChangedHook(TcxLookAndFeel* sender, unsigned char changed) { (void)sender, (void)changed; }
    virtual void FocusChanged();
    virtual void ParentBackgroundChanged() {}
    virtual std::unique_ptr<TcxDragAndDropObject> CreateDragAndDropObject();
    // The mouse entered or left `control`: this control or one of its
    // children. Fire OnMouseEnter / OnMouseLeave with it as the sender.
    virtual void FireMouseEnter(platform::TControl* control);
    virtual void FireMouseLeave(platform::TControl* control);
    virtual void ColorChanged() {}
    virtual void TextChanged() {}
    virtual void VisibleChanged() {}

    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    bool DoMouseWheel(platform::TShiftState shift, int wheelDelta, platform::TPoint mousePos) override;
    void DoContextPopup(platform::TPoint mousePos, bool& handled) override;
    void WndProc(platform::TMessage& message) override;
    void CreateParams(platform::TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWindowHandle() override;
    void Resize() override;
    void Paint() override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;
    void DoStartDrag(platform::TDragObject*& dragObject) override;
    void DoEndDrag(platform::TObject* target, int x, int y) override;
    void DragOver(platform::TObject* source, int x, int y, platform::TDragState state, bool& accept) override;

private:
    friend class TcxControlScrollBar;
    void CreateScrollBars();
    // Makes the bars unless the window was made without them; whether they
    // exist.
    bool EnsureScrollBars();
    void DestroyScrollBars();
    void AttachScrollBars();
    void Calculate();
    void ApplyBothBarsRule();
    void ReadSystemScrollBarSizes();
    void ScrollBarScroll(platform::TObject* sender, TScrollCode code, int& position);
    void LookAndFeelChanged(TcxLookAndFeel* sender, unsigned char changed);
    void SetDragAndDropState(TcxDragAndDropState state);
    bool OfferShortCut(platform::TMessage& m);

    void WMGetDlgCode(platform::TMessage& m);
    void WMCancelMode(platform::TMessage& m);
    void WMNCCalcSize(platform::TMessage& m);
    void WMEraseBkgnd(platform::TMessage& m);
    void CNKeyDown(platform::TMessage& m);
    void CNSysKeyDown(platform::TMessage& m);
    void CMFontChanged(platform::TMessage& m);
    void CMCursorChanged(platform::TMessage& m);
    void CMColorChanged(platform::TMessage& m);
    void CMTextChanged(platform::TMessage& m);
    void CMVisibleChanged(platform::TMessage& m);
    void MouseNotice(platform::TMessage& m, platform::TNotifyEvent platform::TControl::*event,
                     void (TcxControl::*fire)(platform::TControl*));
    void CMMouseEnter(platform::TMessage& m);
    void CMMouseLeave(platform::TMessage& m);
    void CMInvalidate(platform::TMessage& m);
    void CMNCSizeChanged(platform::TMessage& m);

    TcxControlBorderStyle borderStyle_ = cxcbsNone;
    std::unique_ptr<TcxLookAndFeel> lookAndFeel_;
    std::unique_ptr<TcxCanvas> canvas_;
    std::unique_ptr<TcxScreenCanvas> screenCanvas_;
    platform::TComponent* popupMenu_ = nullptr;
    bool focusOnClick_ = true;
    TcxKeys keys_ = 0;
    platform::TScrollStyle scrollBars_ = platform::ssBoth;
    platform::TCursor defaultCursor_ = platform::crDefault;
    bool settingCursor_ = false;
    bool lastParentBackground_ = true;
    std::vector<IcxFontListener*> fontListeners_;
    platform::TObject* mouseCaptureObject_ = nullptr;
    bool mouseButtonPressed_ = false;
    bool rightButtonReleasing_ = false;
    platform::TPoint mouseDownPos_;
    platform::TRect explicitBounds_;

    TcxControlScrollBar* hScrollBar_ = nullptr;
    TcxControlScrollBar* vScrollBar_ = nullptr;
    TcxSizeGrip* sizeGrip_ = nullptr;
    bool scrollBarsDropped_ = false;
    int scrollBarsLockCount_ = 0;
    bool updateScrollBarsNeeded_ = false;
    bool updatingScrollBars_ = false;
    bool calculatingScrollBars_ = false;
    std::uint64_t scrollBarsPlanning_ = 0;
    bool initialParametersApplied_ = false;
    bool initialHVisible_ = false, initialVVisible_ = false;
    bool scrollingContent_ = false;

    std::unique_ptr<TcxDragImageList> dragImages_;
    TcxDragAndDropObjectClass dragAndDropObjectClass_ = nullptr;
    std::unique_ptr<TcxDragAndDropObject> dragAndDropObject_;
    TcxDragAndDropState dragAndDropState_ = ddsNone;
    platform::TCursor dragAndDropPrevCursor_ = platform::crDefault;
    bool finishingDragAndDrop_ = false;
};

// The library's operation object of a drag and drop inside one control.
class TcxDragAndDropObject : public platform::Derive<TcxDragAndDropObject, platform::TObject> {
public:
    explicit TcxDragAndDropObject(TcxControl* control);
    TcxControl* Control() const { return control_; }
    TcxCanvas* Canvas() const { return canvas_; }
    bool Dirty() const { return dirty_; }
    void SetDirty(bool value);
    platform::TPoint CurMousePos() const { return curMousePos_; }
    platform::TPoint PrevMousePos() const { return prevMousePos_; }

    void DoBeginDragAndDrop();
    void DoDragAndDrop(const platform::TPoint& p, bool& accepted);
    void DoEndDragAndDrop(bool accepted);

    virtual void DirtyChanged() {}
    virtual platform::TPoint GetClientCursorPos();
    virtual platform::TCursor GetDragAndDropCursor(bool accepted);
    virtual bool GetImmediateStart() { return false; }

protected:
    virtual void BeginDragAndDrop() { DirtyChanged(); }
    virtual void DragAndDrop(const platform::TPoint& p, bool& accepted);
    virtual void EndDragAndDrop(bool accepted) { (void)accepted; }
    virtual void BeforeEndDragAndDrop() { SetDirty(true); }

private:
    TcxControl* control_;
    TcxCanvas* canvas_;
    bool dirty_ = false;
    platform::TPoint curMousePos_{-1, -1};
    platform::TPoint prevMousePos_{-1, -1};
};

// A component that belongs to a control (views, levels and the like).
class TcxControlChildComponent : public platform::Derive<TcxControlChildComponent, TcxComponent> {
public:
    explicit TcxControlChildComponent(platform::TComponent* owner);
    // With `assignOwner` the control's owner becomes the owner too.
    TcxControlChildComponent(TcxControl* control, bool assignOwner);
    ~TcxControlChildComponent() override;
    TcxControl* Control() const { return control_; }
    virtual void SetControl(TcxControl* control) { control_ = control; }
    platform::TComponent* GetParentComponent() const override { return control_; }
    bool HasParent() const override { return control_ != nullptr; }
    void SetParentComponent(platform::TComponent* parent) override;
    bool IsLoading() const { return HasState(platform::csLoading); }
    bool IsDestroying() const { return HasState(platform::csDestroying); }

protected:
    virtual void Initialize() {}

private:
    TcxControl* control_ = nullptr;
};

}  // namespace foundation
