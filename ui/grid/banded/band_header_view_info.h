// A band's header as a cell of the banded view: its caption, alignment,
// style and background bitmap, hot under the mouse where the look tracks
// headers, pressed while the controller holds its band, selected while the
// form designer has its band, a hint of its cut caption, and the view's
// custom drawing of band headers; with its painter.
#pragma once

#include "ui/grid/table/column_headers.h"
#include "ui/grid/view/cell_view_info.h"
#include "ui/grid/view/view_painter.h"

namespace grid {

class TcxGridBand;
class TcxGridBandedHeaderViewInfo;
class TcxGridBandedTableView;
class TcxGridBandViewInfo;

class TcxGridBandHeaderViewInfo : public platform::Derive<TcxGridBandHeaderViewInfo, TcxCustomGridViewCellViewInfo> {
public:
    TcxGridBandHeaderViewInfo(TcxGridBandedHeaderViewInfo* header, TcxGridBand* band);
    TcxGridBandedHeaderViewInfo* HeaderViewInfo() const { return header_; }
    // Kept for the next layout's header, left as one made anew for it.
    void PrepareToBeLaidOutAgain(TcxGridBandedHeaderViewInfo* header);
    TcxGridBand* Band() const { return band_; }
    TcxGridBandedTableView* BandedView() const;
    // The band's layout in the header's current calculation (null once
    // the bands changed since).
    TcxGridBandViewInfo* BandViewInfo() const;

    // Pressed by the mouse, held by the controller, or selected in the
    // designer.
    bool IsPressed();
    bool IsDesignSelected();

    bool CanPress() override { return true; }
    bool IsHotTrack() override;
    // Hot only in looks that track headers.
    int GetPaintState() override;
    bool HasHint() override;
    bool HasCustomDraw() override;
    bool DoCustomDraw(foundation::TcxCanvas* canvas) override;
    std::string GetText() override;
    platform::TAlignment GetAlignmentHorz() override;
    foundation::TcxAlignmentVert GetAlignmentVert() override;
    foundation::TcxBorders GetBorders() override;
    int GetBorderWidth(unsigned border) override;
    bool GetMultiLinePainting() override;
    bool GetShowEndEllipsis() override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    platform::TBitmap* GetBackgroundBitmap() override;
    void GetVisibleAreaBounds(platform::TRect& r) override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    void InitHitTest(TcxCustomGridHitTest* hitTest) override;
    TcxGridCellPainterClass GetPainterClass() override;

private:
    TcxGridBandedHeaderViewInfo* header_;
    TcxGridBand* band_;
    TcxGridKeptHeaderParams keptParams_;
};

class TcxGridBandHeaderPainter : public platform::Derive<TcxGridBandHeaderPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    TcxGridBandHeaderViewInfo* Header() const { return static_cast<TcxGridBandHeaderViewInfo*>(PaintedCell()); }
    virtual void DrawPressed();
    void DrawContent() override;
    void DrawBorders() override {}
    void DoPaint() override;

private:
    // Drawn into a drag image, the header shows as it rests.
    bool OnScreen() const { return PaintCanvas() == Header()->GetCanvas(); }
};

}  // namespace grid
