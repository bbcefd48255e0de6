// The banded view's indicator: it also shows for the bands' quick
// customization, and beside the header it splits its cell in two, one
// beside the band headers (hit code 255, the bands' hint and a drop-down
// mark while their quick customization is on) and one beside the column
// headers.
#pragma once

#include "ui/grid/table/grid_indicator.h"
#include "ui/grid/table/table_hit_tests.h"

namespace grid {

class TcxGridBandedTableView;

enum : int { htIndicatorBandHeader = 255 };

class TcxGridIndicatorBandHeaderHitTest
    : public platform::Derive<TcxGridIndicatorBandHeaderHitTest, TcxGridIndicatorHitTest> {
public:
    int HitTestCode() const override { return htIndicatorBandHeader; }
};

class TcxGridBandedIndicatorViewInfo
    : public platform::Derive<TcxGridBandedIndicatorViewInfo, TcxGridIndicatorViewInfo> {
public:
    using Derive::Derive;
    TcxGridBandedTableView* BandedView() const;
    // Either quick customization, of columns or of bands.
    bool IsCustomizationEnabled() override;
    void AddHeaderItems(TcxGridHeaderViewInfo* header) override;
};

class TcxGridIndicatorBandHeaderItemViewInfo
    : public platform::Derive<TcxGridIndicatorBandHeaderItemViewInfo, TcxGridIndicatorHeaderItemViewInfo> {
public:
    using Derive::Derive;
    bool BandsCustomizationEnabled();
    bool CanPress() override { return BandsCustomizationEnabled(); }
    bool HasHint() override { return BandsCustomizationEnabled(); }
    // The controller's bands popup, not the columns' one.
    TcxCustomGridPopup* GetPopup() override;
    bool CanAdoptPopup() override { return BandsCustomizationEnabled(); }
    std::string GetHintText() override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    platform::TBitmap* GetBackgroundBitmap() override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    TcxGridCellPainterClass GetPainterClass() override;
};

// Beside the column headers when the cell is split: the columns' quick
// customization alone decides whether it opens.
class TcxGridIndicatorColumnHeaderItemViewInfo
    : public platform::Derive<TcxGridIndicatorColumnHeaderItemViewInfo, TcxGridIndicatorHeaderItemViewInfo> {
public:
    using Derive::Derive;
    bool ColumnsCustomizationEnabled();
    bool CanPress() override { return ColumnsCustomizationEnabled(); }
    bool HasHint() override { return ColumnsCustomizationEnabled(); }
    TcxCustomGridPopup* GetPopup() override;
    bool CanAdoptPopup() override { return ColumnsCustomizationEnabled(); }
    TcxGridCellPainterClass GetPainterClass() override;
};

class TcxGridIndicatorColumnHeaderItemPainter
    : public platform::Derive<TcxGridIndicatorColumnHeaderItemPainter, TcxGridIndicatorHeaderItemPainter> {
public:
    using Derive::Derive;
    void DrawCustomizationMark() override;
};

class TcxGridIndicatorBandHeaderItemPainter
    : public platform::Derive<TcxGridIndicatorBandHeaderItemPainter, TcxGridIndicatorHeaderItemPainter> {
public:
    using Derive::Derive;
    void DrawCustomizationMark() override;
};

}  // namespace grid
