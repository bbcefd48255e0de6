// The navigator's strip in a table view.
#include "ui/grid/table/navigator_site.h"

#include "ui/controls/lists/navigator_view_info.h"
#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

// Sizes and colours the navigator's cell in a table view and passes the mouse on to the navigator.
// The navigator is looked up through the table's view info on each call, and where there is none
// the call does nothing with it. Each mouse handler runs the base class first, so the cell's own
// state is current before the hit point goes on. Moves are passed on whatever button is held,
// presses and releases for the left button alone. A move to (-1, -1) stands for the mouse being
// gone, sent on return to the normal state or on destruction in another.
TcxNavigatorSiteViewInfo::TcxNavigatorSiteViewInfo(TcxGridTableViewInfo* viewInfo)
    : Derive(viewInfo), tableViewInfo_(viewInfo) {}

TcxNavigatorSiteViewInfo::~TcxNavigatorSiteViewInfo() {
    // A cell already back in gcsNormal has sent this move from StateChanged, so it is not sent
    // twice.
    if (CellState() != gcsNormal)
        if (controls::TcxNavigatorViewInfo* navigator = Navigator()) navigator->TrackMouseMove(-1, -1);
}

controls::TcxNavigatorViewInfo* TcxNavigatorSiteViewInfo::Navigator() const { return tableViewInfo_->Navigator(); }

bool TcxNavigatorSiteViewInfo::GetVisible() { return tableViewInfo_->GridOptionsView()->Navigator(); }

// As high as the scroll bar's row, shown or not.
int TcxNavigatorSiteViewInfo::CalculateHeight() {
    TcxGridSite* site = tableViewInfo_->Site();
    // Without a site or a scroll bar the strip gets height 0.
    return site && site->HScrollBar() ? site->HScrollBar()->Height() : 0;
}

int TcxNavigatorSiteViewInfo::CalculateWidth() {
    // An offset of 50 and a navigator 200 wide give 250.
    return tableViewInfo_->GridOptionsView()->NavigatorOffset() + tableViewInfo_->NavigatorSize.X;
}

void TcxNavigatorSiteViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    const foundation::TcxCustomLookAndFeelPainter* painter = tableViewInfo_->LookAndFeelPainter();
    params.Color = painter ? painter->FaceColor() : platform::clBtnFace;
}

TcxCustomGridHitTestClass TcxNavigatorSiteViewInfo::GetHitTestClass() {
    return &TcxGridNavigatorHitTest::StaticClass();
}

bool TcxNavigatorSiteViewInfo::MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                         platform::TShiftState shift) {
    // The base's answer is dropped: the press counts as handled for any button, with or without a
    // navigator.
    Derive::MouseDown(hitTest, button, shift);
    if (controls::TcxNavigatorViewInfo* navigator = Navigator())
        if (button == platform::mbLeft) navigator->MouseDown(hitTest->HitPoint.X, hitTest->HitPoint.Y);
    return true;
}

bool TcxNavigatorSiteViewInfo::MouseMove(TcxCustomGridHitTest* hitTest, platform::TShiftState shift) {
    Derive::MouseMove(hitTest, shift);
    if (controls::TcxNavigatorViewInfo* navigator = Navigator())
        navigator->TrackMouseMove(hitTest->HitPoint.X, hitTest->HitPoint.Y);
    return true;
}

bool TcxNavigatorSiteViewInfo::MouseUp(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                       platform::TShiftState shift) {
    Derive::MouseUp(hitTest, button, shift);
    // Filtered by the same button as MouseDown, so the navigator gets a release for the kind of
    // press it was given.
    if (controls::TcxNavigatorViewInfo* navigator = Navigator())
        if (button == platform::mbLeft) navigator->MouseUp(hitTest->HitPoint.X, hitTest->HitPoint.Y);
    return true;
}

// Leaving the strip takes the buttons' hot state away.
void TcxNavigatorSiteViewInfo::StateChanged(int prevState) {
    Derive::StateChanged(prevState);
    if (CellState() == gcsNormal && prevState != gcsNormal)
        if (controls::TcxNavigatorViewInfo* navigator = Navigator()) navigator->TrackMouseMove(-1, -1);
}

TcxGridCellPainterClass TcxNavigatorSiteViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxNavigatorSitePainter>;
}

}  // namespace grid
