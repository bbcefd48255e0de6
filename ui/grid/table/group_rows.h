// The group rows of a grouped table view: an expand button, the group's
// text (the grouping column's caption and the group value) and the group's
// summaries, written after the text in one run or placed under their
// columns, with their painters.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/variant.h"
#include "ui/grid/table/data_rows.h"

namespace data {
class TcxDataGroupSummaryItems;
class TcxDataSummaryItem;
}  // namespace data

namespace foundation {
class TcxAutoWidthObject;
}

namespace grid {

enum TcxGridGroupSummaryLayout : unsigned char;
class TcxGridColumnHeaderViewInfo;
class TcxGridGroupRowViewInfo;
class TcxGridGroupSummaryCellViewInfo;

// The text of a group row.
class TcxGridGroupCellViewInfo : public platform::Derive<TcxGridGroupCellViewInfo, TcxGridCellViewInfo> {
public:
    explicit TcxGridGroupCellViewInfo(TcxGridGroupRowViewInfo* row);
    TcxGridGroupRowViewInfo* GroupRow() const { return row_; }
    // The caption and the group value; the grouping column's display text
    // handler may replace it.
    std::string GetText() override;
    foundation::TcxAlignmentVert GetAlignmentVert() override;
    foundation::TcxBorders GetBorders() override;
    void GetBorderBounds(unsigned border, platform::TRect& r) override;
    platform::TColor GetBorderColor(unsigned border) override;
    int GetBorderWidth(unsigned border) override;
    void GetTextAreaBounds(platform::TRect& r) override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    platform::TBitmap* GetBackgroundBitmap() override;
    bool CanBeDrawnSelected() override { return true; }
    bool IsSelectedWithRecord() override { return true; }
    bool HasCustomDraw() override;
    bool DoCustomDraw(foundation::TcxCanvas* canvas) override;
    TcxGridCellPainterClass GetPainterClass() override;
    // Where the bottom line of an expanded group starts: at the indent of
    // its children (standard style).
    int BottomBorderIndent();

private:
    TcxGridGroupRowViewInfo* row_;
};

// A text piece of the summaries' run: the opening text, a separator, the
// closing text. Its background is the row's.
class TcxGridGroupRowSpacerViewInfo
    : public platform::Derive<TcxGridGroupRowSpacerViewInfo, TcxCustomGridViewCellViewInfo> {
public:
    TcxGridGroupRowSpacerViewInfo(TcxGridGroupRowViewInfo* row, const std::string& text);
    TcxGridGroupRowViewInfo* GroupRow() const { return row_; }
    void SetText(const std::string& text);

    int CalculateWidth() override { return TextWidth() + 4; }
    std::string GetText() override { return text_; }
    foundation::TcxAlignmentVert GetAlignmentVert() override;
    void GetTextAreaBounds(platform::TRect& r) override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    bool NeedsBackground() override { return false; }
    TcxCustomGridHitTestClass GetHitTestClass() override { return nullptr; }

private:
    TcxGridGroupRowViewInfo* row_;
    std::string text_;
};

// One group summary: its value's text, then its separator.
class TcxGridGroupSummaryCellViewInfo
    : public platform::Derive<TcxGridGroupSummaryCellViewInfo, TcxCustomGridViewCellViewInfo> {
public:
    TcxGridGroupSummaryCellViewInfo(TcxGridGroupRowViewInfo* row, const platform::Variant& value,
                                    data::TcxDataSummaryItem* summaryItem);
    ~TcxGridGroupSummaryCellViewInfo() override;
    TcxGridGroupRowViewInfo* GroupRow() const { return row_; }
    data::TcxDataSummaryItem* SummaryItem() const { return summaryItem_; }
    const platform::Variant& Value() const { return value_; }
    TcxGridGroupRowSpacerViewInfo* Separator() const { return separator_.get(); }
    // The column the summary belongs to, or none.
    TcxGridColumn* Column() const;
    // The last cell of a run has no separator text.
    bool IsLast() const { return isLast_; }
    void SetIsLast(bool value);

    virtual void GetSeparatorBounds(platform::TRect& r);
    virtual std::string GetSeparatorText();

    int CalculateWidth() override;
    // A value that fails to format shows no text; the error is reported
    // once, after the paint.
    std::string GetText() override;
    bool GetShowEndEllipsis() override { return true; }
    bool NeedsBackground() override { return false; }
    platform::TAlignment GetAlignmentHorz() override;
    foundation::TcxAlignmentVert GetAlignmentVert() override;
    void GetTextAreaBounds(platform::TRect& r) override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    bool HasCustomDraw() override;
    bool DoCustomDraw(foundation::TcxCanvas* canvas) override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    void InitHitTest(TcxCustomGridHitTest* hitTest) override;
    void Calculate(int left, int top, int width = -1, int height = -1) override;
    void Offset(int dx, int dy) override;
    void BeforeRecalculation() override;
    TcxGridCellPainterClass GetPainterClass() override;

private:
    TcxGridGroupRowViewInfo* row_;
    platform::Variant value_;
    data::TcxDataSummaryItem* summaryItem_;
    bool isLast_ = false;
    std::unique_ptr<TcxGridGroupRowSpacerViewInfo> separator_;
};

class TcxGridGroupRowViewInfo : public platform::Derive<TcxGridGroupRowViewInfo, TcxCustomGridRowViewInfo> {
public:
    TcxGridGroupRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo, TcxCustomGridRecord* record);
    ~TcxGridGroupRowViewInfo() override;
    TcxGridGroupCellViewInfo* Cell() const { return cell_; }
    bool IsOffice11Style();
    int SummaryCellCount() const { return static_cast<int>(summaryCells_.size()); }
    TcxGridGroupSummaryCellViewInfo* SummaryCells(int index) const {
        return summaryCells_.at(static_cast<std::size_t>(index)).get();
    }
    TcxGridGroupRowSpacerViewInfo* BeginningSpacer() const { return beginningSpacer_.get(); }
    TcxGridGroupRowSpacerViewInfo* EndingSpacer() const { return endingSpacer_.get(); }
    // The group summary items of the row's level, or none.
    data::TcxDataGroupSummaryItems* GroupSummaryItems();

    virtual void GetExpandButtonAreaLine(platform::TRect& r);
    virtual TcxGridGroupSummaryLayout SummaryLayout();
    virtual bool IsDistributed();
    virtual bool HasTextRunSummaries();
    virtual std::vector<TcxGridGroupSummaryCellViewInfo*> GetTextRunSummaryCells();
    virtual void CalculateSummaryCells();
    virtual void PlaceSummaryCells(const std::vector<TcxGridGroupSummaryCellViewInfo*>& cells,
                                   const platform::TRect& r, bool distribute, platform::TAlignment alignment);
    virtual void GetColumnSummaryBounds(TcxGridColumnHeaderViewInfo* header, platform::TRect& r);
    virtual void GetSummaryAreaBounds(bool underColumns, platform::TRect& r);
    virtual void GetBeginningSpacerBounds(platform::TRect& r);
    virtual void GetEndingSpacerBounds(platform::TRect& r);

    int CalculateRecordHeight() override;
    bool HasFooter(int level) override;
    bool HasSeparator() override { return !IsOffice11Style(); }
    bool CanSize() override;
    void SetRowHeight(int height) override;
    bool DrawsRecordFocusRect() override { return true; }
    void Calculate(int left, int top, int width = -1, int height = -1) override;
    void Offset(int dx, int dy) override;
    void BeforeRecalculation() override;
    void CalculateExpandButtonBounds(platform::TRect& r) override;
    void GetFocusRectBounds(platform::TRect& r) override;
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    TcxGridCellPainterClass GetPainterClass() override;

private:
    void CreateSummaryCells();
    void CreateSpacers();

    TcxGridGroupCellViewInfo* cell_;
    std::vector<std::unique_ptr<TcxGridGroupSummaryCellViewInfo>> summaryCells_;
    std::vector<TcxGridGroupSummaryCellViewInfo*> cellsWithoutColumns_;
    std::unique_ptr<TcxGridGroupRowSpacerViewInfo> beginningSpacer_;
    std::unique_ptr<TcxGridGroupRowSpacerViewInfo> endingSpacer_;
};

class TcxGridGroupRowPainter : public platform::Derive<TcxGridGroupRowPainter, TcxCustomGridRowPainter> {
public:
    using Derive::Derive;
    TcxGridGroupRowViewInfo* GroupRow() const;
    virtual void DrawSummaries();
    void DrawContent() override;
};

// Fills the part of an expanded group's bottom line left of its children's
// indent with the group's background.
class TcxGridGroupCellPainter : public platform::Derive<TcxGridGroupCellPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    void DrawBorder(unsigned border) override;
};

class TcxGridGroupSummaryCellPainter
    : public platform::Derive<TcxGridGroupSummaryCellPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    void DoPaint() override;
};

}  // namespace grid
