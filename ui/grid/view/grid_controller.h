// The input of a view: mouse routing to the cell under the mouse or the one
// holding the capture, the start of the library's drag and drop from a hit
// test, hints of cut texts with their 100 ms watch, and the customization
// form. Table controllers build on it.
#pragma once

#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/forms/control_types.h"
#include "platform/forms/drag_objects.h"
#include "ui/foundation/controls/mouse_tracking.h"
#include "ui/foundation/controls/scroll_bar_view_info.h"
#include "ui/grid/core/view_handler.h"

namespace platform {
class TDragObject;
class TFont;
class THintWindow;
struct TMessage;
}  // namespace platform

namespace foundation {
class TcxCanvas;
class TcxTimer;
}

namespace grid {

class TcxCustomGridCellViewInfo;
class TcxCustomGridCustomizationForm;
class TcxCustomGridHitTest;
class TcxGridViewDesignController;

// The reflected Alt+character message of a control.
inline constexpr unsigned CN_SYSCHAR = 0xBD06;

using TcxCustomGridCustomizationFormClass = TcxCustomGridCustomizationForm* (*)(TcxCustomGridController* controller);

class TcxCustomGridController : public platform::Derive<TcxCustomGridController, TcxGridViewHandler>,
                                public foundation::IcxMouseTrackingCaller,
                                public foundation::IcxMouseTrackingCaller2 {
public:
    explicit TcxCustomGridController(TcxCustomGridView* view);
    ~TcxCustomGridController() override;

    // Hint.
    void MouseLeave() override { HideHint(); }
    bool PtInCaller(const platform::TPoint& p) override { return IsHintPoint(p); }
    virtual bool IsHintPoint(const platform::TPoint& p);
    // `hintArea` and `textBounds` in site coordinates.
    void ShowHint(const platform::TRect& hintArea, const platform::TRect& textBounds, TcxCustomGridCellViewInfo* cell,
                  platform::TFont* font, bool isMultiLine, const std::string& text);
    void HideHint();
    virtual bool CanShowHint();
    TcxCustomGridCellViewInfo* HintCell() const { return hintCell_; }
    const platform::TRect& HintArea() const { return hintArea_; }
    const platform::TRect& HintTextBounds() const { return hintTextBounds_; }
    platform::THintWindow* ActiveHintWindow() const { return hintWindow_; }
    foundation::TcxTimer* HintCheckTimer() const { return hintCheckTimer_.get(); }
    // The cell is going: its hint goes with it.
    void CellRemoved(TcxCustomGridCellViewInfo* cell);

    // Painting.
    virtual void AfterPaint();
    virtual void BeforePaint();

    // Focus.
    virtual void EndInput() {}
    virtual bool CanFocusOnClick(int x, int y) { (void)x, (void)y; return true; }
    virtual bool AllowsFocusOnClick() { return true; }
    virtual void CheckCoordinates() {}
    bool IsCheckingCoordinates() const { return checkingCoordinates_; }
    void RunCoordinateCheck();
    virtual void DetailFocused(TcxCustomGridView* detail) { (void)detail; }
    virtual void DoEnter() {}
    virtual void DoExit() {}
    virtual void FocusChanged(bool focused);
    virtual void FocusGained(bool focusing);
    virtual void FocusLost();
    bool IsFocusing() const { return focusing_; }
    virtual void ControlFocusChanged();
    virtual bool IsFocusedInside() { return false; }

    // Hit tests.
    virtual bool AcceptsHitTest(TcxCustomGridHitTest* hitTest);
    virtual bool IsDesignHitTest(TcxCustomGridHitTest* hitTest);
    virtual platform::TCursor GetCursor(int x, int y);

    // Design time.
    TcxGridViewDesignController* DesignController();
    virtual platform::TObject* GetPatternObject(platform::TObject* object);

    // Customization.
    bool Customization() const { return inCustomization_; }
    virtual void SetCustomization(bool value);
    TcxCustomGridCustomizationForm* CustomizationForm() const { return customizationForm_; }
    platform::TRect CustomizationFormBounds() const { return customizationFormBounds_; }
    void SetCustomizationFormBounds(const platform::TRect& r) { customizationFormBounds_ = r; }
    virtual void RefreshCustomizationForm();
    virtual void LevelChanging(bool keepCustomization);
    virtual void CorrectCustomizationFormBounds(platform::TRect& r) { (void)r; }
    virtual void CustomizationChanged();
    virtual TcxCustomGridCustomizationFormClass GetCustomizationFormClass();
    virtual int GetCustomizationFormDefaultWidth() { return 180; }
    virtual int GetCustomizationFormDefaultHeight() { return 300; }
    platform::TRect GetCustomizationFormBounds();
    // The form tells the controller it is going.
    void CustomizationFormDestroying(TcxCustomGridCustomizationForm* form);

    // Mouse.
    virtual void CancelMouseOperation() {}
    bool DoubleClicked() const { return doubleClicked_; }
    const platform::TPoint& MouseDownPoint() const { return mouseDownPoint_; }
    virtual void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y);
    virtual void MouseMove(platform::TShiftState shift, int x, int y);
    virtual void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y);

    // The library's drag and drop.
    virtual void BeginDragAndDrop() {}
    virtual void DragAndDrop(const platform::TPoint& p, bool& accepted) { (void)p, (void)accepted; }
    virtual void EndDragAndDrop(bool accepted) { (void)accepted; }
    virtual bool StartDragAndDrop(const platform::TPoint& p);
    virtual bool CanStartDragAndDrop() { return true; }

    // The platform's drag and drop.
    virtual void BeforeStartDrag() {}
    virtual void DragDrop(platform::TObject* source, int x, int y) { (void)source, (void)x, (void)y; }
    virtual void DragOver(platform::TObject* source, int x, int y, platform::TDragState state, bool& accept) {
        (void)source, (void)x, (void)y, (void)state, (void)accept;
    }
    virtual void EndDrag(platform::TObject* target, int x, int y) { (void)target, (void)x, (void)y; }
    virtual void GetDragImagesOffset(platform::TPoint& p) { p = {0, 0}; }
    virtual void StartDrag(platform::TDragObject*& dragObject) { (void)dragObject; }
    // The image the mouse carries while the view is dragged: none here.
    virtual bool HasDragImages() { return false; }
    virtual platform::TPoint GetDragImagesSize() { return {0, 0}; }
    virtual void DrawDragImage(foundation::TcxCanvas* canvas, const platform::TRect& rect) { (void)canvas, (void)rect; }

    // The site's scroll bars: their ranges and positions, and their
    // messages (and the wheel's).
    virtual void InitScrollBarsParameters() {}
    virtual void Scroll(foundation::TScrollBarKind kind, foundation::TScrollCode code, int& position) {
        (void)kind, (void)code, (void)position;
    }

    // Keys.
    virtual void KeyDown(std::uint16_t& key, platform::TShiftState shift) { DoKeyDown(key, shift); }
    virtual void DoKeyDown(std::uint16_t& key, platform::TShiftState shift) { (void)key, (void)shift; }
    virtual void KeyPress(char16_t& key) { (void)key; }
    virtual void KeyUp(std::uint16_t& key, platform::TShiftState shift) { (void)key, (void)shift; }
    virtual bool HandlesDetailMessage(TcxCustomGridView* detail, unsigned param) { (void)detail, (void)param; return false; }
    bool HandlesMessageForMaster(unsigned param);
    // An Alt+character the master's detail tabs take is dropped here.
    virtual void MessageHook(platform::TMessage& message);

    // Ends the hint, a running drag and the capture, and closes the
    // customization form before the view's parts go.
    virtual void StopInteractions();

private:
    void HintCheckTimerTick(platform::TObject* sender);
    void FreeHintWindow();

    std::unique_ptr<TcxGridViewDesignController> designController_;
    platform::THintWindow* hintWindow_ = nullptr;
    TcxCustomGridCellViewInfo* hintCell_ = nullptr;
    platform::TRect hintArea_{};
    platform::TRect hintTextBounds_{};
    std::unique_ptr<foundation::TcxTimer> hintCheckTimer_;
    TcxCustomGridCustomizationForm* customizationForm_ = nullptr;
    platform::TRect customizationFormBounds_{};
    bool inCustomization_ = false;
    bool doubleClicked_ = false;
    bool focusing_ = false;
    bool checkingCoordinates_ = false;
    platform::TPoint mouseDownPoint_{};
};

}  // namespace grid
