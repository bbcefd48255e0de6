// The strip of a table view that hosts its data navigator: beside the
// horizontal scroll bar or under the records; it hands the mouse to the
// navigator's buttons and fills what they leave.
#pragma once

#include "ui/grid/view/cell_view_info.h"
#include "ui/grid/view/view_painter.h"

namespace controls {
class TcxNavigatorViewInfo;
}

namespace grid {

class TcxGridTableViewInfo;

class TcxNavigatorSiteViewInfo : public platform::Derive<TcxNavigatorSiteViewInfo, TcxCustomGridViewCellViewInfo> {
public:
    explicit TcxNavigatorSiteViewInfo(TcxGridTableViewInfo* viewInfo);
    // The navigator forgets the mouse when the strip goes while hot.
    ~TcxNavigatorSiteViewInfo() override;
    TcxGridTableViewInfo* TableViewInfo() const { return tableViewInfo_; }
    controls::TcxNavigatorViewInfo* Navigator() const;

    bool GetVisible() override;
    bool CanPress() override { return true; }
    bool CaptureMouseOnPress() override { return true; }
    int CalculateHeight() override;
    int CalculateWidth() override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    bool MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button, platform::TShiftState shift) override;
    bool MouseMove(TcxCustomGridHitTest* hitTest, platform::TShiftState shift) override;
    bool MouseUp(TcxCustomGridHitTest* hitTest, platform::TMouseButton button, platform::TShiftState shift) override;
    void StateChanged(int prevState) override;
    TcxGridCellPainterClass GetPainterClass() override;

private:
    TcxGridTableViewInfo* tableViewInfo_;
};

class TcxNavigatorSitePainter : public platform::Derive<TcxNavigatorSitePainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    bool ExcludeFromClipRect() override { return true; }
    void DrawBorders() override {}
};

}  // namespace grid
