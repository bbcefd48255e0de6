// The group rows of a grouped table view: an expand button and the group's
// text (the grouping column's caption, the group value and the group's
// summaries), with their painters.
#pragma once

#include "ui/grid/table/data_rows.h"

namespace grid {

class TcxGridGroupRowViewInfo;

// The text of a group row.
class TcxGridGroupCellViewInfo : public platform::Derive<TcxGridGroupCellViewInfo, TcxGridCellViewInfo> {
public:
    explicit TcxGridGroupCellViewInfo(TcxGridGroupRowViewInfo* row);
    TcxGridGroupRowViewInfo* GroupRow() const { return row_; }
    std::string GetText() override;
    foundation::TcxAlignmentVert GetAlignmentVert() override;
    foundation::TcxBorders GetBorders() override;
    platform::TColor GetBorderColor(unsigned border) override;
    int GetBorderWidth(unsigned border) override;
    void GetTextAreaBounds(platform::TRect& r) override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    platform::TBitmap* GetBackgroundBitmap() override;
    bool CanBeDrawnSelected() override { return true; }
    bool IsSelectedWithRecord() override { return true; }
    bool HasCustomDraw() override;
    bool DoCustomDraw(foundation::TcxCanvas* canvas) override;

private:
    TcxGridGroupRowViewInfo* row_;
};

class TcxGridGroupRowViewInfo : public platform::Derive<TcxGridGroupRowViewInfo, TcxCustomGridRowViewInfo> {
public:
    TcxGridGroupRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo, TcxCustomGridRecord* record);
    ~TcxGridGroupRowViewInfo() override;
    TcxGridGroupCellViewInfo* Cell() const { return cell_; }
    bool IsOffice11Style();

    int CalculateRecordHeight() override;
    bool HasSeparator() override { return !IsOffice11Style(); }
    bool DrawsRecordFocusRect() override { return true; }
    void Calculate(int left, int top, int width = -1, int height = -1) override;
    void Offset(int dx, int dy) override;
    void BeforeRecalculation() override;
    void CalculateExpandButtonBounds(platform::TRect& r) override;
    void GetFocusRectBounds(platform::TRect& r) override;
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    TcxGridCellPainterClass GetPainterClass() override;

private:
    TcxGridGroupCellViewInfo* cell_;
};

class TcxGridGroupRowPainter : public platform::Derive<TcxGridGroupRowPainter, TcxCustomGridRowPainter> {
public:
    using Derive::Derive;
    void DrawContent() override;
};

}  // namespace grid
