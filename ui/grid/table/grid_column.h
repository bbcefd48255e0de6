// The column of the table view: an item with a header (caption
// alignments, glyph), a footer and group summaries, the column options and
// styles, a façade over the data controller's summaries of its field, and
// the grouping the user changes by dragging headers.
#pragma once

#include <memory>

#include "platform/forms/control_types.h"
#include "ui/data/controller/data_summary.h"
#include "ui/foundation/painters/painter_types.h"
#include "ui/grid/table/part_style_events.h"
#include "ui/grid/table/table_item.h"

namespace foundation {
class TcxCanvas;
}

namespace platform {
class TBitmap;
}

namespace grid {

class TcxCustomGridViewCellViewInfo;
class TcxGridColumn;
class TcxGridTableView;
class TcxGridTableViewInfo;

using TcxGridColumnCompareValuesEvent = platform::TEvent<void(
    TcxGridColumn* sender, editors::TcxCustomEditProperties* properties1, const platform::Variant& value1,
    editors::TcxCustomEditProperties* properties2, const platform::Variant& value2, bool& equal)>;
// A header or footer cell of the column drawn by the handler (the view is
// the sender); done leaves the cell's own drawing out.
using TcxGridColumnCustomDrawHeaderEvent = platform::TEvent<void(
    TcxCustomGridView* sender, foundation::TcxCanvas* canvas, TcxCustomGridViewCellViewInfo* cell, bool& done)>;
// A group summary cell of the column: its group row and summary item.
using TcxGridGroupSummaryCellCustomDrawEvent =
    platform::TEvent<void(TcxGridColumn* sender, foundation::TcxCanvas* canvas, TcxCustomGridRecord* row,
                          TcxGridColumn* column, data::TcxDataSummaryItem* summaryItem,
                          TcxCustomGridViewCellViewInfo* cell, bool& done)>;

class TcxGridColumnOptions : public platform::Derive<TcxGridColumnOptions, TcxCustomGridTableItemOptions> {
public:
    using Derive::Derive;
    bool CellMerging() const { return cellMerging_; }
    void SetCellMerging(bool value);
    bool GroupFooters() const { return groupFooters_; }
    void SetGroupFooters(bool value);
    bool HorzSizing() const { return horzSizing_; }
    void SetHorzSizing(bool value);
    void Assign(platform::TPersistent* source) override;

private:
    bool cellMerging_ = false;
    bool groupFooters_ = true;
    bool horzSizing_ = true;
};

class TcxGridColumnStyles : public platform::Derive<TcxGridColumnStyles, TcxCustomGridTableItemStyles>,
                            public GridPartStyleEvents {
public:
    static constexpr int isFooter = 1;
    static constexpr int isGroupSummary = 2;
    static constexpr int isHeader = 3;
    explicit TcxGridColumnStyles(TcxGridColumn* column);
    TcxGridColumn* Column() const;
    foundation::TcxStyle* Footer() const { return StyleAt(isFooter); }
    void SetFooter(foundation::TcxStyle* style) { SetStyleAt(isFooter, style); }
    foundation::TcxStyle* GroupSummary() const { return StyleAt(isGroupSummary); }
    void SetGroupSummary(foundation::TcxStyle* style) { SetStyleAt(isGroupSummary, style); }
    foundation::TcxStyle* Header() const { return StyleAt(isHeader); }
    void SetHeader(foundation::TcxStyle* style) { SetStyleAt(isHeader, style); }

    virtual void GetFooterParams(TcxCustomGridRecord* row, int footerGroupLevel, data::TcxDataSummaryItem* summaryItem,
                                 foundation::TcxStyleParams& params);
    virtual void GetGroupSummaryParams(TcxCustomGridRecord* row, data::TcxDataSummaryItem* summaryItem,
                                       foundation::TcxStyleParams& params);
    virtual void GetHeaderParams(foundation::TcxStyleParams& params);
    void DefaultViewParamsHook(int index, platform::TObject* data, foundation::TcxStyleParams& params) override;
    void Assign(platform::TPersistent* source) override;

private:
    // A size change of the view, as for a style: cells take their look
    // when they are laid out.
    void StyleEventChanged() override;
};

// The data controller's summary items of the column's field, read and
// written as properties; it keeps nothing itself.
class TcxGridColumnSummary : public platform::Derive<TcxGridColumnSummary, platform::TPersistent> {
public:
    explicit TcxGridColumnSummary(TcxGridColumn* column) : column_(column) {}
    data::TcxSummaryKind FooterKind() const;
    void SetFooterKind(data::TcxSummaryKind value);
    std::string FooterFormat() const;
    void SetFooterFormat(const std::string& value);
    data::TcxSummaryKind GroupFooterKind() const;
    void SetGroupFooterKind(data::TcxSummaryKind value);
    std::string GroupFooterFormat() const;
    void SetGroupFooterFormat(const std::string& value);
    data::TcxSummaryKind GroupKind() const;
    void SetGroupKind(data::TcxSummaryKind value);
    std::string GroupFormat() const;
    void SetGroupFormat(const std::string& value);
    bool SortByGroupFooterSummary() const;
    void SetSortByGroupFooterSummary(bool value);
    bool SortByGroupSummary() const;
    void SetSortByGroupSummary(bool value);
    void Assign(platform::TPersistent* source) override;

private:
    // The footer items, or the default group items; null without a view.
    data::TcxDataSummaryItems* Items(bool footer) const;
    TcxGridColumn* column_;
};

class TcxGridColumn : public platform::Derive<TcxGridColumn, TcxCustomGridTableItem> {
public:
    explicit TcxGridColumn(platform::TComponent* owner);
    ~TcxGridColumn() override;

    TcxGridTableView* TableView() const;
    TcxGridColumnOptions* Options() const;
    TcxGridColumnStyles* Styles() const;
    TcxGridColumnSummary* Summary() const { return summary_.get(); }
    void SetSummary(TcxGridColumnSummary* value) { summary_->Assign(value); }

    // Until assigned: the alignment of the column's editor.
    platform::TAlignment FooterAlignmentHorz();
    void SetFooterAlignmentHorz(platform::TAlignment value);
    bool IsFooterAlignmentHorzStored();
    platform::TAlignment GroupSummaryAlignment();
    void SetGroupSummaryAlignment(platform::TAlignment value);
    bool IsGroupSummaryAlignmentStored();
    platform::TAlignment HeaderAlignmentHorz() const { return headerAlignmentHorz_; }
    void SetHeaderAlignmentHorz(platform::TAlignment value);
    bool IsHeaderAlignmentHorzStored() const {
        return headerAlignmentHorzAssigned_ && headerAlignmentHorz_ != platform::taLeftJustify;
    }
    foundation::TcxAlignmentVert HeaderAlignmentVert() const { return headerAlignmentVert_; }
    void SetHeaderAlignmentVert(foundation::TcxAlignmentVert value);
    bool IsHeaderAlignmentVertStored() const {
        return headerAlignmentVertAssigned_ && headerAlignmentVert_ != foundation::vaTop;
    }
    platform::TBitmap* HeaderGlyph() const { return headerGlyph_.get(); }
    void SetHeaderGlyph(platform::TBitmap* value);
    platform::TAlignment HeaderGlyphAlignmentHorz() const { return headerGlyphAlignmentHorz_; }
    void SetHeaderGlyphAlignmentHorz(platform::TAlignment value);
    foundation::TcxAlignmentVert HeaderGlyphAlignmentVert() const { return headerGlyphAlignmentVert_; }
    void SetHeaderGlyphAlignmentVert(foundation::TcxAlignmentVert value);

    // Deferred while the view assigns its items.
    void SetGroupIndex(int value);
    void SetSortIndex(int value);
    void SetSortOrder(data::TcxDataSortOrder value) { ChangeSortOrder(value); }
    bool IsSortOrderStored() { return SortOrder() != data::TcxDataSortOrder{} && SortIndex() != -1; }
    // A header dropped into (value >= 0) or out of the group-by box;
    // false when the column cannot be grouped.
    bool ChangeGroupIndexByUser(int value, bool showWhenUngrouped = true);
    virtual bool HidesOnGrouping();
    virtual bool CanShowOnUngrouping() { return true; }

    // Selected in cell multi-selection.
    bool Selected() const { return selected_; }
    void SetSelected(bool value);
    // The view's preview column is not shown as a column.
    bool IsPreview() const;
    // The filter row compares the column's text by pattern (wildcards):
    // the filter edit helper of its editor offers that for its value type.
    bool FilterRowUsesLike();
    void SetPreview(bool value);
    bool IsVisibleValue() const override;
    bool IsVisibleStored() const { return !IsPreview(); }
    bool IsVisibleForCustomizationStored() const { return !IsPreview() && !VisibleForCustomization(); }
    bool IsWidthFixed() const override;
    // The header alignments return to their defaults too.
    void ResetAssignedFlags() override;
    // Also only while the view lets the user size columns.
    bool IsSizable() const override;
    void NotifyWidthChanged(bool fireEvent) override;
    // Best fit: the cells' content with the grid line, and no narrower
    // than the column's header and footer cells when they show.
    int MeasureContentWidth() override;
    // Under auto width the widths shown become the columns' own, so that a
    // width given by the user is not shared out anew by later layouts.
    virtual void FreezeAutoWidths();
    void SetWidthByUser(int value) override;
    // In the filter row: any visible column that filters.
    bool IsFocusable(TcxCustomGridRecord* record = nullptr) override;
    bool CanStartEditing() override;
    // With cell multi-selection the column alone selected and the anchor.
    void Focus() override;
    // The column's own handler first; the view's when it left the cell.
    bool HasCustomDrawHeader() const;
    bool HasCustomDrawFooterCell() const;
    bool HasCustomDrawGroupSummaryCell() const;
    virtual bool DoCustomDrawHeader(foundation::TcxCanvas* canvas, TcxCustomGridViewCellViewInfo* cell);
    virtual bool DoCustomDrawFooterCell(foundation::TcxCanvas* canvas, TcxCustomGridViewCellViewInfo* cell);
    virtual bool DoCustomDrawGroupSummaryCell(foundation::TcxCanvas* canvas, TcxCustomGridRecord* row,
                                              data::TcxDataSummaryItem* summaryItem,
                                              TcxCustomGridViewCellViewInfo* cell);
    virtual bool CanMergeCells();
    bool ShowsGroupFooters() const { return Options()->GroupFooters(); }
    bool IsLeftInRecord() const { return IsFirstVisible(); }
    bool IsRightInRecord() const { return IsLastVisible(); }
    bool IsMostLeft() const { return IsLeftInRecord(); }
    bool IsMostRight() const { return IsRightInRecord(); }
    void DoHeaderClick();
    // Two cell values merge: same editor, equal values, then the events.
    bool CellValuesEqual(TcxCustomGridRecord* row1, editors::TcxCustomEditProperties* properties1,
                         const platform::Variant& value1, TcxCustomGridRecord* row2,
                         editors::TcxCustomEditProperties* properties2, const platform::Variant& value2);
    void Assign(platform::TPersistent* source) override;

    platform::TNotifyEvent OnHeaderClick;
    TcxGridColumnCustomDrawHeaderEvent OnCustomDrawHeader;
    TcxGridColumnCustomDrawHeaderEvent OnCustomDrawFooterCell;
    TcxGridGroupSummaryCellCustomDrawEvent OnCustomDrawGroupSummaryCell;
    TcxGridColumnCompareValuesEvent OnCompareValuesForCellMerging;
    platform::TEvent<void(TcxGridColumn* sender, TcxCustomGridRecord* row1,
                          editors::TcxCustomEditProperties* properties1, const platform::Variant& value1,
                          TcxCustomGridRecord* row2, editors::TcxCustomEditProperties* properties2,
                          const platform::Variant& value2, bool& equal)>
        OnCompareRowValuesForCellMerging;

protected:
    // The view's layout, made anew when a lock may have left it behind.
    TcxGridTableViewInfo* CurrentViewInfo();

private:
    platform::TAlignment EditorAlignment();

    platform::TAlignment footerAlignmentHorz_ = platform::taLeftJustify;
    bool footerAlignmentHorzAssigned_ = false;
    platform::TAlignment groupSummaryAlignment_ = platform::taLeftJustify;
    bool groupSummaryAlignmentAssigned_ = false;
    platform::TAlignment headerAlignmentHorz_ = platform::taLeftJustify;
    bool headerAlignmentHorzAssigned_ = false;
    foundation::TcxAlignmentVert headerAlignmentVert_ = foundation::vaTop;
    bool headerAlignmentVertAssigned_ = false;
    std::unique_ptr<platform::TBitmap> headerGlyph_;
    platform::TAlignment headerGlyphAlignmentHorz_ = platform::taLeftJustify;
    foundation::TcxAlignmentVert headerGlyphAlignmentVert_ = foundation::vaCenter;
    bool selected_ = false;
    std::unique_ptr<TcxGridColumnSummary> summary_;
};

}  // namespace grid
