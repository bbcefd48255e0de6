// The filter bar of a table view: a band at the top or the bottom with the
// text of the view's filter and its buttons (clear, switch on and off,
// recently used filters, customize), with their painters.
#pragma once

#include <memory>
#include <vector>

#include "ui/grid/table/table_view_info.h"
#include "ui/grid/view/view_painter.h"

namespace data {
class TcxDataFilterCriteria;
}

namespace grid {

class TcxGridFilterViewInfo;

class TcxCustomGridFilterButtonViewInfo
    : public platform::Derive<TcxCustomGridFilterButtonViewInfo, TcxCustomGridViewCellViewInfo> {
public:
    explicit TcxCustomGridFilterButtonViewInfo(TcxGridFilterViewInfo* bar);
    TcxGridFilterViewInfo* Bar() const { return bar_; }
    virtual bool IsRightAligned() { return false; }
    // What a click does.
    virtual void Run() {}

    bool GetVisible() override;
    bool CanPress() override { return true; }
    bool CaptureMouseOnPress() override { return true; }
    void Click() override { Run(); }
    TcxGridCellPainterClass GetPainterClass() override;

private:
    TcxGridFilterViewInfo* bar_;
};

class TcxGridFilterCloseButtonViewInfo
    : public platform::Derive<TcxGridFilterCloseButtonViewInfo, TcxCustomGridFilterButtonViewInfo> {
public:
    using Derive::Derive;
    int CalculateWidth() override;
    int CalculateHeight() override;
    void Run() override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
};

class TcxGridFilterActivateButtonViewInfo
    : public platform::Derive<TcxGridFilterActivateButtonViewInfo, TcxCustomGridFilterButtonViewInfo> {
public:
    using Derive::Derive;
    int CalculateWidth() override;
    int CalculateHeight() override;
    void Run() override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
};

class TcxGridFilterCustomizeButtonViewInfo
    : public platform::Derive<TcxGridFilterCustomizeButtonViewInfo, TcxCustomGridFilterButtonViewInfo> {
public:
    using Derive::Derive;
    bool IsRightAligned() override { return true; }
    bool GetVisible() override;
    std::string GetText() override;
    platform::TAlignment GetAlignmentHorz() override { return platform::taCenter; }
    foundation::TcxAlignmentVert GetAlignmentVert() override { return foundation::vaCenter; }
    foundation::TcxBorders GetBorders() override { return foundation::cxBordersAll; }
    int GetBorderWidth(unsigned border) override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    void CalculateParams() override;
    int CalculateWidth() override;
    int CalculateHeight() override;
    void Run() override;
    TcxCustomGridHitTestClass GetHitTestClass() override;

private:
    int width_ = -1;
};

// Opens the recently used filters; shown when there are any.
class TcxGridFilterDropDownButtonViewInfo
    : public platform::Derive<TcxGridFilterDropDownButtonViewInfo, TcxCustomGridFilterButtonViewInfo> {
public:
    using Derive::Derive;
    bool IsRightAligned() override { return true; }
    bool GetVisible() override;
    bool CaptureMouseOnPress() override { return false; }
    int CalculateWidth() override;
    int CalculateHeight() override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    TcxCustomGridPopup* GetPopup() override;
    bool CanAdoptPopup() override { return true; }
    // Under the button, from the left of the filter text.
    void GetPopupOwnerBounds(platform::TRect& r) override;
    // Leaving the pressed state (the popup closed) lets the bar go too.
    void StateChanged(int prevState) override;
};

class TcxGridFilterViewInfo : public platform::Derive<TcxGridFilterViewInfo, TcxCustomGridPartViewInfo> {
public:
    explicit TcxGridFilterViewInfo(TcxCustomGridTableViewInfo* viewInfo);
    ~TcxGridFilterViewInfo() override;
    data::TcxDataFilterCriteria& Filter() const;
    bool FilterEmpty() const;
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TcxGridFilterDropDownButtonViewInfo* DropDownButton() const { return dropDown_; }
    TcxCustomGridFilterButtonViewInfo* Buttons(int index) const {
        return buttons_.at(static_cast<std::size_t>(index)).get();
    }
    // The room the buttons of one side take (0 without any).
    int ButtonsWidth(bool rightAligned);
    // The text's extent placed in the text area.
    platform::TRect TextBounds();

    TcxGridPartAlignment GetAlignment() override;
    bool IsFullWidth() override { return true; }
    bool GetVisible() override;
    int CalculateHeight() override;
    int CalculateWidth() override;
    void Calculate(int left, int top, int width = -1, int height = -1) override;
    std::string GetText() override;
    foundation::TcxAlignmentVert GetAlignmentVert() override { return foundation::vaCenter; }
    void GetTextAreaBounds(platform::TRect& r) override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    platform::TBitmap* GetBackgroundBitmap() override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    TcxGridCellPainterClass GetPainterClass() override;

    // The text hot-tracks and presses while there are recent filters to
    // offer; pressing it presses the drop-down button, which opens them.
    bool CanPress() override;
    bool InvalidateOnStateChange() override { return false; }
    void StateChanged(int prevState) override;
    bool PtInCaller(const platform::TPoint& p) override;
    void MouseLeave() override;
    bool MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button, platform::TShiftState shift) override;
    bool MouseMove(TcxCustomGridHitTest* hitTest, platform::TShiftState shift) override;
    bool MouseUp(TcxCustomGridHitTest* hitTest, platform::TMouseButton button, platform::TShiftState shift) override;

private:
    void CalculateButtons();
    bool IsTextPoint(TcxCustomGridHitTest* hitTest);
    std::vector<std::unique_ptr<TcxCustomGridFilterButtonViewInfo>> buttons_;
    TcxGridFilterDropDownButtonViewInfo* dropDown_ = nullptr;
};

// The text is underlined while the bar is hot or pressed.
class TcxGridFilterPainter : public platform::Derive<TcxGridFilterPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    void DrawContent() override;
    void DrawBorders() override {}
    void BeforeDrawText() override;
    void AfterDrawText() override;

private:
    bool underlineAdded_ = false;
};

class TcxCustomGridFilterButtonPainter
    : public platform::Derive<TcxCustomGridFilterButtonPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    void DoPaint() override;
    bool ExcludeFromClipRect() override { return true; }
};

}  // namespace grid
