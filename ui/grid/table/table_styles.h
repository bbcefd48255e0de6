// The table view's styles: header, footer, group rows and summaries,
// group-by box, indicator, preview and the special rows' info texts, with
// the events that may replace them and their default looks; and the style
// sheet that table views share.
#pragma once

#include "ui/foundation/lookandfeel/styles.h"
#include "ui/grid/table/custom_table_styles.h"
#include "ui/grid/table/grid_column.h"

namespace grid {

class TcxGridTableView;

// Where a footer cell is: passed to style sheets and events.
class TcxGridRowFooterCellPos : public platform::Derive<TcxGridRowFooterCellPos, platform::TObject> {
public:
    TcxGridRowFooterCellPos(TcxGridColumn* column, int footerGroupLevel, TcxCustomGridRecord* row,
                            data::TcxDataSummaryItem* summaryItem)
        : Column(column), FooterGroupLevel(footerGroupLevel), Row(row), SummaryItem(summaryItem) {}
    TcxGridColumn* Column;
    int FooterGroupLevel;
    TcxCustomGridRecord* Row;
    data::TcxDataSummaryItem* SummaryItem;
};

class TcxGridGroupSummaryInfo : public platform::Derive<TcxGridGroupSummaryInfo, platform::TObject> {
public:
    TcxGridGroupSummaryInfo(TcxCustomGridRecord* row, data::TcxDataSummaryItem* summaryItem)
        : Row(row), SummaryItem(summaryItem) {}
    TcxCustomGridRecord* Row;
    data::TcxDataSummaryItem* SummaryItem;
};

using TcxGridGetGroupStyleEvent = platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridRecord* record,
                                                        int level, foundation::TcxStyle*& style)>;
using TcxGridGetPreviewStyleEvent = platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridRecord* record,
                                                          TcxGridColumn* column, foundation::TcxStyle*& style)>;

class TcxGridTableViewStyles : public platform::Derive<TcxGridTableViewStyles, TcxCustomGridTableViewStyles>,
                               public GridPartStyleEvents {
public:
    static constexpr int vsFilterRowInfoText = 8;
    static constexpr int vsFooter = 9;
    static constexpr int vsGroup = 10;
    static constexpr int vsGroupByBox = 11;
    static constexpr int vsGroupFooterSortedSummary = 12;
    static constexpr int vsGroupSortedSummary = 13;
    static constexpr int vsGroupSummary = 14;
    static constexpr int vsHeader = 15;
    static constexpr int vsNewItemRowInfoText = 16;
    static constexpr int vsIndicator = 17;
    static constexpr int vsPreview = 18;

    using Derive::Derive;
    TcxGridTableView* TableView() const;

    // The styles by index (8..18).
    foundation::TcxStyle* Style(int index) const { return StyleAt(index); }
    void SetStyle(int index, foundation::TcxStyle* style) { SetStyleAt(index, style); }
    foundation::TcxStyle* FilterRowInfoText() const { return StyleAt(vsFilterRowInfoText); }
    void SetFilterRowInfoText(foundation::TcxStyle* style) { SetStyleAt(vsFilterRowInfoText, style); }
    foundation::TcxStyle* Footer() const { return StyleAt(vsFooter); }
    void SetFooter(foundation::TcxStyle* style) { SetStyleAt(vsFooter, style); }
    foundation::TcxStyle* Group() const { return StyleAt(vsGroup); }
    void SetGroup(foundation::TcxStyle* style) { SetStyleAt(vsGroup, style); }
    foundation::TcxStyle* GroupByBox() const { return StyleAt(vsGroupByBox); }
    void SetGroupByBox(foundation::TcxStyle* style) { SetStyleAt(vsGroupByBox, style); }
    foundation::TcxStyle* GroupFooterSortedSummary() const { return StyleAt(vsGroupFooterSortedSummary); }
    void SetGroupFooterSortedSummary(foundation::TcxStyle* style) { SetStyleAt(vsGroupFooterSortedSummary, style); }
    foundation::TcxStyle* GroupSortedSummary() const { return StyleAt(vsGroupSortedSummary); }
    void SetGroupSortedSummary(foundation::TcxStyle* style) { SetStyleAt(vsGroupSortedSummary, style); }
    foundation::TcxStyle* GroupSummary() const { return StyleAt(vsGroupSummary); }
    void SetGroupSummary(foundation::TcxStyle* style) { SetStyleAt(vsGroupSummary, style); }
    foundation::TcxStyle* Header() const { return StyleAt(vsHeader); }
    void SetHeader(foundation::TcxStyle* style) { SetStyleAt(vsHeader, style); }
    foundation::TcxStyle* NewItemRowInfoText() const { return StyleAt(vsNewItemRowInfoText); }
    void SetNewItemRowInfoText(foundation::TcxStyle* style) { SetStyleAt(vsNewItemRowInfoText, style); }
    foundation::TcxStyle* Indicator() const { return StyleAt(vsIndicator); }
    void SetIndicator(foundation::TcxStyle* style) { SetStyleAt(vsIndicator, style); }
    foundation::TcxStyle* Preview() const { return StyleAt(vsPreview); }
    void SetPreview(foundation::TcxStyle* style) { SetStyleAt(vsPreview, style); }

    bool AsksForContentStyleOf(const TcxCustomGridTableItem* item) const override;
    void GetContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                          foundation::TcxStyleParams& params) override;
    void GetRecordContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                foundation::TcxStyleParams& params) override;

    // A group footer cell of the summary that sorts the groups gets its
    // own style; the grand footer (level -1) never does.
    virtual void GetFooterCellParams(TcxCustomGridRecord* row, TcxGridColumn* column, int footerGroupLevel,
                                     data::TcxDataSummaryItem* summaryItem, foundation::TcxStyleParams& params);
    virtual void GetFooterParams(TcxCustomGridRecord* row, TcxGridColumn* column, int footerGroupLevel,
                                 data::TcxDataSummaryItem* summaryItem, foundation::TcxStyleParams& params);
    virtual void GetGroupParams(TcxCustomGridRecord* record, int level, foundation::TcxStyleParams& params);
    virtual void GetGroupSummaryCellParams(TcxCustomGridRecord* row, data::TcxDataSummaryItem* summaryItem,
                                           foundation::TcxStyleParams& params);
    virtual void GetGroupSummaryParams(TcxCustomGridRecord* row, data::TcxDataSummaryItem* summaryItem,
                                       foundation::TcxStyleParams& params);
    // A group row's summary: the selection's look while the row is drawn
    // selected, as its caption is.
    virtual void GetGroupSummaryRowParams(TcxCustomGridRecord* row, data::TcxDataSummaryItem* summaryItem,
                                          foundation::TcxStyleParams& params);
    virtual void GetHeaderParams(TcxGridColumn* column, foundation::TcxStyleParams& params);
    virtual void GetPreviewParams(TcxCustomGridRecord* record, TcxGridColumn* column,
                                  foundation::TcxStyleParams& params);

    void DefaultViewParamsHook(int index, platform::TObject* data, foundation::TcxStyleParams& params) override;
    void Assign(platform::TPersistent* source) override;

    // Setting or clearing a handler is the change assigning a style is, as
    // for the shared events.
    const TcxGridGetGroupStyleEvent& OnGetGroupStyle() const { return onGetGroupStyle_; }
    void SetOnGetGroupStyle(const TcxGridGetGroupStyleEvent& handler);
    const TcxGridGetPreviewStyleEvent& OnGetPreviewStyle() const { return onGetPreviewStyle_; }
    void SetOnGetPreviewStyle(const TcxGridGetPreviewStyleEvent& handler);

protected:
    // Both steps to a cell's content are the custom table's.
    const platform::TClassInfo& OwnCellLookupClass() const override { return StaticClass(); }

private:
    // A size change of the view, as for a style: cells take their look
    // when they are laid out.
    void StyleEventChanged() override;

    TcxGridGetGroupStyleEvent onGetGroupStyle_;
    TcxGridGetPreviewStyleEvent onGetPreviewStyle_;
    bool processingGroupSortedSummary_ = false;
};

// A style sheet of table view styles that several table views share.
class TcxGridTableViewStyleSheet : public platform::Derive<TcxGridTableViewStyleSheet, foundation::TcxCustomStyleSheet> {
public:
    explicit TcxGridTableViewStyleSheet(platform::TComponent* owner);
    TcxGridTableViewStyles* Styles() const;
    // Copies into the sheet's own styles.
    void SetStyles(TcxGridTableViewStyles* value);
    std::unique_ptr<foundation::TcxCustomStyles> CreateStylesObject() override;
};

}  // namespace grid
