// The header, footer and group summary style events of a column and of the
// table view.
#include "ui/grid/table/part_style_events.h"

namespace grid {

using foundation::TcxStyle;

// Holds five style handlers and asks them for the style of a footer, a group summary or a header.
// A setter passes its handler to StoreStyleEvent and calls StyleEventChanged when that returns
// true. A query starts from a null style and hands it by reference to the handlers that are set,
// so null comes back when no handler assigns one.
void GridPartStyleEvents::SetOnGetFooterStyle(const TcxGridGetCellStyleEvent& handler) {
    if (StoreStyleEvent(onGetFooterStyle_, handler)) StyleEventChanged();
}

void GridPartStyleEvents::SetOnGetFooterStyleEx(const TcxGridGetFooterStyleExEvent& handler) {
    if (StoreStyleEvent(onGetFooterStyleEx_, handler)) StyleEventChanged();
}

void GridPartStyleEvents::SetOnGetFooterSummaryStyle(const TcxGridGetFooterSummaryStyleEvent& handler) {
    if (StoreStyleEvent(onGetFooterSummaryStyle_, handler)) StyleEventChanged();
}

void GridPartStyleEvents::SetOnGetGroupSummaryStyle(const TcxGridGetGroupSummaryStyleEvent& handler) {
    if (StoreStyleEvent(onGetGroupSummaryStyle_, handler)) StyleEventChanged();
}

void GridPartStyleEvents::SetOnGetHeaderStyle(const TcxGridGetHeaderStyleEvent& handler) {
    if (StoreStyleEvent(onGetHeaderStyle_, handler)) StyleEventChanged();
}

TcxStyle* GridPartStyleEvents::FooterStyleOf(TcxCustomGridView* view, TcxCustomGridRecord* row, TcxGridColumn* column,
                                             int footerGroupLevel, data::TcxDataSummaryItem* summaryItem) const {
    TcxStyle* style = nullptr;
    // All three events share one variable: if this one answers A and the next B, B is returned; if
    // the next leaves the style alone, A stays.
    if (onGetFooterStyle_) onGetFooterStyle_(view, row, column, style);
    if (onGetFooterStyleEx_) onGetFooterStyleEx_(view, row, column, footerGroupLevel, style);
    if (summaryItem && onGetFooterSummaryStyle_)
        onGetFooterSummaryStyle_(view, row, column, footerGroupLevel, summaryItem, style);
    return style;
}

TcxStyle* GridPartStyleEvents::GroupSummaryStyleOf(TcxCustomGridView* view, TcxCustomGridRecord* row,
                                                   TcxGridColumn* column,
                                                   data::TcxDataSummaryItem* summaryItem) const {
    TcxStyle* style = nullptr;
    // Without a row the handler is not called and the answer is null.
    if (row && onGetGroupSummaryStyle_) onGetGroupSummaryStyle_(view, row, column, summaryItem, style);
    return style;
}

TcxStyle* GridPartStyleEvents::HeaderStyleOf(TcxCustomGridView* view, TcxGridColumn* column) const {
    TcxStyle* style = nullptr;
    if (onGetHeaderStyle_) onGetHeaderStyle_(view, column, style);
    return style;
}

// Empty handlers are copied too, so an event set here but not in the source ends up cleared.
void GridPartStyleEvents::AssignStyleEvents(const GridPartStyleEvents& source) {
    onGetFooterStyle_ = source.onGetFooterStyle_;
    onGetFooterStyleEx_ = source.onGetFooterStyleEx_;
    onGetFooterSummaryStyle_ = source.onGetFooterSummaryStyle_;
    onGetGroupSummaryStyle_ = source.onGetGroupSummaryStyle_;
    onGetHeaderStyle_ = source.onGetHeaderStyle_;
}

}  // namespace grid
