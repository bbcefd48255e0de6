// The indicator: the narrow column at the table view's left edge with a
// cell per shown row (its state: focused, edited, inserted, selected,
// filter row; and the edge that sizes the row), a cell beside the header
// and one beside the footer; with their painters.
#pragma once

#include <vector>

#include "ui/grid/view/cell_view_info.h"
#include "ui/grid/view/view_painter.h"

namespace grid {

class TcxCustomGridIndicatorItemViewInfo;
class TcxCustomGridRecord;
class TcxGridHeaderViewInfo;
class TcxCustomGridRowViewInfo;
class TcxGridIndicatorRowItemViewInfo;
class TcxGridTableView;
class TcxGridTableViewInfo;

// The state a row's indicator cell shows.
enum TcxIndicatorKind : int {
    ikNone = 0,
    ikArrow = 1,
    ikEdit = 2,
    ikInsert = 3,
    ikMultiDot = 4,
    ikMultiArrow = 5,
    ikFilter = 6,
};

class TcxGridIndicatorViewInfo : public platform::Derive<TcxGridIndicatorViewInfo, TcxCustomGridViewCellViewInfo> {
public:
    explicit TcxGridIndicatorViewInfo(TcxGridTableViewInfo* viewInfo);
    ~TcxGridIndicatorViewInfo() override;

    TcxGridTableViewInfo* TableViewInfo() const { return tableViewInfo_; }
    TcxGridTableView* GridTableView() const;
    int IndicatorWidth();
    int Count() const { return static_cast<int>(items_.size()); }
    TcxCustomGridIndicatorItemViewInfo* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    // Frees the header and footer cells; rows free their own.
    void ClearItems();
    void AddItem(TcxCustomGridIndicatorItemViewInfo* item) { items_.push_back(item); }
    void RemoveItem(TcxCustomGridIndicatorItemViewInfo* item);
    // Made for a row and owned by it.
    TcxGridIndicatorRowItemViewInfo* AddRowItem(TcxCustomGridRowViewInfo* row);
    platform::TRect GetRowItemBounds(TcxCustomGridRecord* record);

    virtual bool IsCustomizationEnabled();
    virtual bool DrawItemsFirst();
    // The cells beside the header (one, as high as the header).
    virtual void AddHeaderItems(TcxGridHeaderViewInfo* header);

    bool GetVisible() override;
    int CalculateWidth() override { return IndicatorWidth(); }
    int CalculateHeight() override;
    void Calculate(int left, int top, int width = -1, int height = -1) override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    TcxGridCellPainterClass GetPainterClass() override;

private:
    TcxGridTableViewInfo* tableViewInfo_;
    std::vector<TcxCustomGridIndicatorItemViewInfo*> items_;
};

class TcxCustomGridIndicatorItemViewInfo
    : public platform::Derive<TcxCustomGridIndicatorItemViewInfo, TcxCustomGridViewCellViewInfo> {
public:
    explicit TcxCustomGridIndicatorItemViewInfo(TcxGridIndicatorViewInfo* indicator);
    ~TcxCustomGridIndicatorItemViewInfo() override;
    TcxGridIndicatorViewInfo* Indicator() const { return indicator_; }
    // Header and footer cells go with the indicator's calculation.
    virtual bool OwnedByIndicator() { return true; }
    void Detach() { indicator_ = nullptr; }
    void GetViewParams(foundation::TcxStyleParams& params) override;
    bool HasCustomDraw() override;
    bool DoCustomDraw(foundation::TcxCanvas* canvas) override;
    TcxCustomGridHitTestClass GetHitTestClass() override;

private:
    TcxGridIndicatorViewInfo* indicator_;
};

class TcxGridIndicatorHeaderItemViewInfo
    : public platform::Derive<TcxGridIndicatorHeaderItemViewInfo, TcxCustomGridIndicatorItemViewInfo> {
public:
    using Derive::Derive;
    bool IsCustomizationEnabled();
    bool CanPress() override { return IsCustomizationEnabled(); }
    bool HasHint() override { return IsCustomizationEnabled(); }
    // The press drops the controller's columns popup down from the cell;
    // the popup stays open while the checks it changes lay the view out
    // anew, the new header cell taking it over.
    TcxCustomGridPopup* GetPopup() override;
    bool PopupClosesWithOwner() override { return false; }
    bool CanAdoptPopup() override { return IsCustomizationEnabled(); }
    std::string GetHintText() override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    platform::TBitmap* GetBackgroundBitmap() override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    TcxGridCellPainterClass GetPainterClass() override;
};

class TcxGridIndicatorRowItemViewInfo
    : public platform::Derive<TcxGridIndicatorRowItemViewInfo, TcxCustomGridIndicatorItemViewInfo> {
public:
    TcxGridIndicatorRowItemViewInfo(TcxGridIndicatorViewInfo* indicator, TcxCustomGridRowViewInfo* row);
    TcxCustomGridRowViewInfo* RowViewInfo() const { return row_; }
    bool OwnedByIndicator() override { return false; }
    virtual int GetKind();
    // From 4 pixels above the cell's bottom to 4 below it.
    virtual void GetSizingEdgeBounds(platform::TRect& r);
    platform::TBitmap* GetBackgroundBitmap() override;
    // The sizing edge's hits come here, the others go to the row.
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    // A double click on the sizing edge gives the row its default height;
    // other presses there are presses on the row.
    bool MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button, platform::TShiftState shift) override;
    TcxGridCellPainterClass GetPainterClass() override;

private:
    TcxCustomGridRowViewInfo* row_;
};

class TcxGridIndicatorFooterItemViewInfo
    : public platform::Derive<TcxGridIndicatorFooterItemViewInfo, TcxCustomGridIndicatorItemViewInfo> {
public:
    using Derive::Derive;
    virtual void GetBordersBounds(platform::TRect& r);
    virtual void GetSeparatorBounds(platform::TRect& r);
    void GetViewParams(foundation::TcxStyleParams& params) override;
    TcxGridCellPainterClass GetPainterClass() override;
};

class TcxGridIndicatorPainter : public platform::Derive<TcxGridIndicatorPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    virtual void DrawItems();
    void DoPaint() override;
};

class TcxGridIndicatorHeaderItemPainter
    : public platform::Derive<TcxGridIndicatorHeaderItemPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    virtual void DrawCustomizationMark();
    void DrawContent() override;
    void DrawBorders() override {}
};

class TcxGridIndicatorRowItemPainter
    : public platform::Derive<TcxGridIndicatorRowItemPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    void DrawContent() override;
};

class TcxGridIndicatorFooterItemPainter
    : public platform::Derive<TcxGridIndicatorFooterItemPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    void DrawContent() override;
    void DrawBorders() override {}
};

}  // namespace grid
