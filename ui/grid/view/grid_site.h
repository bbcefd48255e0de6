// The child window a view draws into. It hands its input to the view's
// controller, paints through the view's painter, hides while the view is
// locked or parked, and tells the view of size changes.
#pragma once

#include <memory>

#include "ui/foundation/controls/control.h"

namespace foundation {
class TcxTimer;
}

namespace grid {

class TcxCustomGridView;
class TcxCustomGridViewInfo;

// Where a hidden site whose view keeps the focus waits.
inline constexpr int kParkedSiteLeft = 30000;

class TcxGridSite : public platform::Derive<TcxGridSite, foundation::TcxControl> {
public:
    explicit TcxGridSite(TcxCustomGridViewInfo* viewInfo);
    ~TcxGridSite() override;
    TcxCustomGridView* GridView() const;
    TcxCustomGridViewInfo* ViewInfo() const { return viewInfo_; }
    bool IsParked() const { return Left() == kParkedSiteLeft; }
    // The one-shot size timer, while it waits.
    foundation::TcxTimer* SizeTimer() const { return sizeTimer_.get(); }
    // Scroll bars are updated regardless of the grid's lock.
    void UpdateScrollBarsForced();

    bool IsFocusable() override { return true; }
    bool CountsAsFocused() override;
    bool CanFocusOnClickAt(int x, int y) override;
    bool CanFocusOnClickFrom(platform::TControl* child) override;
    platform::TCursor CursorAtPoint(int x, int y) override;
    bool StartDragAndDrop(const platform::TPoint& p) override;
    void SetFocus() override;
    void SetParent(platform::TWinControl* parent) override;
    void UpdateScrollBars() override;
    platform::TRect GetClientBounds() override;
    void DragDrop(platform::TObject* source, int x, int y) override;
    bool HasDragImages() override;
    platform::TPoint GetDragImagesSize() override;
    void DrawDragImage(foundation::TcxCanvas* canvas, const platform::TRect& rect) override;
    void Scroll(foundation::TScrollBarKind kind, foundation::TScrollCode code, int& position) override;
    // An action the site does not take goes to the data controller of the
    // grid's focused view.
    bool ExecuteAction(platform::TBasicAction* action) override;
    bool UpdateAction(platform::TBasicAction* action) override;

protected:
    void InitScrollBarsParameters() override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void KeyUp(std::uint16_t& key, platform::TShiftState shift) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void FireMouseLeave(platform::TControl* control) override;
    bool DoMouseWheel(platform::TShiftState shift, int wheelDelta, platform::TPoint mousePos) override;
    void FocusChanged() override;
    // The in-place editor's focus changes are the site's own.
    friend class TcxGridEditingController;
    void DoEnter() override;
    void DoExit() override;
    void DoStartDrag(platform::TDragObject*& dragObject) override;
    void DoEndDrag(platform::TObject* target, int x, int y) override;
    void DragOver(platform::TObject* source, int x, int y, platform::TDragState state, bool& accept) override;
    bool HandlesDesignMouse(int x, int y, platform::TShiftState shift) override;
    void WndProc(platform::TMessage& message) override;
    void BoundsChanged() override;
    void Paint() override;
    platform::TRect GetHScrollBarBounds() override;

private:
    void SizeTimerTick(platform::TObject* sender);
    bool IsBeingLaidOut();
    bool BarsChangedLaidOutArea();
    TcxCustomGridViewInfo* viewInfo_;
    platform::TSize lastClientSize_{0, 0};
    std::unique_ptr<foundation::TcxTimer> sizeTimer_;
    bool forcedScrollBarsUpdate_ = false;
    bool rightButtonJustReleased_ = false;
};

}  // namespace grid
