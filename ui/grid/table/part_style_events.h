// The style events that a column and the table view both offer for the
// parts a column shows outside its cells: its header, its footer cells and
// its group summaries.
#pragma once

#include "ui/grid/table/table_item.h"

namespace data {
class TcxDataSummaryItem;
}

namespace grid {

class TcxGridColumn;

using TcxGridGetHeaderStyleEvent =
    platform::TEvent<void(TcxCustomGridView* sender, TcxGridColumn* column, foundation::TcxStyle*& style)>;
using TcxGridGetFooterStyleExEvent =
    platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridRecord* row, TcxGridColumn* column,
                          int footerGroupLevel, foundation::TcxStyle*& style)>;
using TcxGridGetFooterSummaryStyleEvent =
    platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridRecord* row, TcxGridColumn* column,
                          int footerGroupLevel, data::TcxDataSummaryItem* summaryItem, foundation::TcxStyle*& style)>;
using TcxGridGetGroupSummaryStyleEvent =
    platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridRecord* row, TcxGridColumn* column,
                          data::TcxDataSummaryItem* summaryItem, foundation::TcxStyle*& style)>;

class GridPartStyleEvents {
public:
    virtual ~GridPartStyleEvents() = default;

    // Setting or clearing a handler is the change assigning a style is;
    // the handler already held changes nothing.
    const TcxGridGetCellStyleEvent& OnGetFooterStyle() const { return onGetFooterStyle_; }
    void SetOnGetFooterStyle(const TcxGridGetCellStyleEvent& handler);
    const TcxGridGetFooterStyleExEvent& OnGetFooterStyleEx() const { return onGetFooterStyleEx_; }
    void SetOnGetFooterStyleEx(const TcxGridGetFooterStyleExEvent& handler);
    const TcxGridGetFooterSummaryStyleEvent& OnGetFooterSummaryStyle() const { return onGetFooterSummaryStyle_; }
    void SetOnGetFooterSummaryStyle(const TcxGridGetFooterSummaryStyleEvent& handler);
    const TcxGridGetGroupSummaryStyleEvent& OnGetGroupSummaryStyle() const { return onGetGroupSummaryStyle_; }
    void SetOnGetGroupSummaryStyle(const TcxGridGetGroupSummaryStyleEvent& handler);
    const TcxGridGetHeaderStyleEvent& OnGetHeaderStyle() const { return onGetHeaderStyle_; }
    void SetOnGetHeaderStyle(const TcxGridGetHeaderStyleEvent& handler);

protected:
    // The footer's three events in turn: each later one sees and may
    // replace the earlier answer; the summary's only with a summary item.
    foundation::TcxStyle* FooterStyleOf(TcxCustomGridView* view, TcxCustomGridRecord* row, TcxGridColumn* column,
                                        int footerGroupLevel, data::TcxDataSummaryItem* summaryItem) const;
    // Only a group row asks.
    foundation::TcxStyle* GroupSummaryStyleOf(TcxCustomGridView* view, TcxCustomGridRecord* row,
                                              TcxGridColumn* column, data::TcxDataSummaryItem* summaryItem) const;
    foundation::TcxStyle* HeaderStyleOf(TcxCustomGridView* view, TcxGridColumn* column) const;
    // Copies the handlers without signalling: the caller signals once.
    void AssignStyleEvents(const GridPartStyleEvents& source);
    virtual void StyleEventChanged() = 0;

private:
    TcxGridGetCellStyleEvent onGetFooterStyle_;
    TcxGridGetFooterStyleExEvent onGetFooterStyleEx_;
    TcxGridGetFooterSummaryStyleEvent onGetFooterSummaryStyle_;
    TcxGridGetGroupSummaryStyleEvent onGetGroupSummaryStyle_;
    TcxGridGetHeaderStyleEvent onGetHeaderStyle_;
};

}  // namespace grid
