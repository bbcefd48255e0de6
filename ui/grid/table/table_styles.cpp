// The table view's styles.
#include "ui/grid/table/table_styles.h"

#include "platform/forms/color_names.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"

namespace grid {

using foundation::TcxStyle;
using foundation::TcxStyleParams;

namespace {

// Fills in the colours and other look of the table view's header, footer, group rows, summaries
// and preview. A getter first lets an event or a column name a style, then passes it with a style
// index and a data object to ResolveViewParams. DefaultViewParamsHook gives the default look for
// each index. The two sorted-summary indexes carry their arguments in a small object, which the
// hook unpacks to call the ordinary getters again. A flag in the styles object keeps that way back
// from looping.
TcxGridColumn* LinkedColumn(data::TcxDataSummaryItem* summaryItem) {
    return summaryItem ? dynamic_cast<TcxGridColumn*>(summaryItem->LinkedItem()) : nullptr;
}

bool SortsGroups(data::TcxDataSummaryItem* summaryItem) {
    return summaryItem && summaryItem->Owner() && summaryItem->Owner()->SortingSummaryItem() == summaryItem;
}

}  // namespace

TcxGridTableView* TcxGridTableViewStyles::TableView() const { return static_cast<TcxGridTableView*>(GridView()); }

// A preview column's content comes from the preview's handler.
bool TcxGridTableViewStyles::AsksForContentStyleOf(const TcxCustomGridTableItem* item) const {
    // A yes from the base is enough. The preview handler adds preview columns alone, because
    // GetContentParams sends just those cells on to GetPreviewParams, where the handler is called.
    if (TcxCustomGridTableViewStyles::AsksForContentStyleOf(item)) return true;
    if (!onGetPreviewStyle_) return false;
    auto* column = dynamic_cast<const TcxGridColumn*>(item);
    return column && column->IsPreview();
}

void TcxGridTableViewStyles::StyleEventChanged() {
    // The view can be null: a style sheet makes its styles object without one, and then there is
    // nothing to lay out again.
    if (GridView()) GridView()->Changed(vcSize);
}

void TcxGridTableViewStyles::SetOnGetGroupStyle(const TcxGridGetGroupStyleEvent& handler) {
    if (StoreStyleEvent(onGetGroupStyle_, handler)) StyleEventChanged();
}

void TcxGridTableViewStyles::SetOnGetPreviewStyle(const TcxGridGetPreviewStyleEvent& handler) {
    if (StoreStyleEvent(onGetPreviewStyle_, handler)) StyleEventChanged();
}

void TcxGridTableViewStyles::GetContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                              TcxStyleParams& params) {
    // A null item, or one that is not a grid column, gives null here and takes the custom table's
    // path.
    auto* column = dynamic_cast<TcxGridColumn*>(item);
    if (column && column->IsPreview())
        GetPreviewParams(record, column, params);
    else
        TcxCustomGridTableViewStyles::GetContentParams(record, item, params);
}

void TcxGridTableViewStyles::GetRecordContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                                    TcxStyleParams& params) {
    // A record that holds no data is drawn as a group row. The -1 is a placeholder, since
    // GetGroupParams reads the level from the record before it calls the handler. A null record
    // takes the base path.
    if (record && !record->IsData())
        GetGroupParams(record, -1, params);
    else
        TcxCustomGridTableViewStyles::GetRecordContentParams(record, item, params);
}

void TcxGridTableViewStyles::GetFooterCellParams(TcxCustomGridRecord* row, TcxGridColumn* column, int footerGroupLevel,
                                                 data::TcxDataSummaryItem* summaryItem, TcxStyleParams& params) {
    // The column's own footer style is passed over only in a group footer. With the sorting
    // summary at level 0 the sorted index is used; the same item at level -1, the grand footer,
    // goes on to the column.
    if (footerGroupLevel != -1 && SortsGroups(summaryItem)) {
        // The position lives on the stack for this one call, so whatever receives it must not keep
        // the pointer.
        TcxGridRowFooterCellPos pos(column, footerGroupLevel, row, summaryItem);
        ResolveViewParams(vsGroupFooterSortedSummary, &pos, nullptr, params);
    } else if (column)
        column->Styles()->GetFooterParams(row, footerGroupLevel, summaryItem, params);
    else
        GetFooterParams(row, column, footerGroupLevel, summaryItem, params);
}

void TcxGridTableViewStyles::GetFooterParams(TcxCustomGridRecord* row, TcxGridColumn* column, int footerGroupLevel,
                                             data::TcxDataSummaryItem* summaryItem, TcxStyleParams& params) {
    TcxStyle* style = FooterStyleOf(GridView(), row, column, footerGroupLevel, summaryItem);
    ResolveViewParams(vsFooter, nullptr, style, params);
    // Set after the style is resolved, so the footer's own bitmap replaces whatever the style put
    // there. Unlike StyleEventChanged, this needs a view to be attached.
    params.Bitmap = TableView()->BackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbFooter);
}

void TcxGridTableViewStyles::GetGroupParams(TcxCustomGridRecord* record, int level, TcxStyleParams& params) {
    TcxStyle* style = nullptr;
    if (onGetGroupStyle_) {
        // The level passed in counts only without a record. A call with level -1 and a record at
        // level 1 gives the handler 1.
        if (record) level = record->Level();
        onGetGroupStyle_(GridView(), record, level, style);
    }
    ResolveViewParams(vsGroup, record, style, params);
}

void TcxGridTableViewStyles::GetGroupSummaryCellParams(TcxCustomGridRecord* row, data::TcxDataSummaryItem* summaryItem,
                                                       TcxStyleParams& params) {
    // The default look of the sorted summary calls this method again with the same row and item.
    // The flag sends that second pass to the column's or the plain group summary style; without it
    // the two would call each other without end.
    if (!processingGroupSortedSummary_ && SortsGroups(summaryItem)) {
        processingGroupSortedSummary_ = true;
        // Clears the flag on every way out, an exception included. Left set, it would turn the
        // sorted summary's style off for all later cells.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{processingGroupSortedSummary_};
        TcxGridGroupSummaryInfo info(row, summaryItem);
        ResolveViewParams(vsGroupSortedSummary, &info, nullptr, params);
    } else if (TcxGridColumn* column = LinkedColumn(summaryItem))
        column->Styles()->GetGroupSummaryParams(row, summaryItem, params);
    else
        GetGroupSummaryParams(row, summaryItem, params);
}

void TcxGridTableViewStyles::GetGroupSummaryRowParams(TcxCustomGridRecord* row,
                                                      data::TcxDataSummaryItem* summaryItem, TcxStyleParams& params) {
    if (row && TableView()->IsCellDrawnSelected(row, nullptr, nullptr, nullptr))
        GetSelectionParams(row, nullptr, params);
    else
        GetGroupSummaryCellParams(row, summaryItem, params);
}

void TcxGridTableViewStyles::GetGroupSummaryParams(TcxCustomGridRecord* row, data::TcxDataSummaryItem* summaryItem,
                                                   TcxStyleParams& params) {
    // An item linked to no column passes a null column. The row goes along as the data object, so
    // that the default look can start from that row.
    TcxStyle* style = GroupSummaryStyleOf(GridView(), row, LinkedColumn(summaryItem), summaryItem);
    ResolveViewParams(vsGroupSummary, row, style, params);
}

void TcxGridTableViewStyles::GetHeaderParams(TcxGridColumn* column, TcxStyleParams& params) {
    TcxStyle* style = HeaderStyleOf(GridView(), column);
    ResolveViewParams(vsHeader, nullptr, style, params);
}

void TcxGridTableViewStyles::GetPreviewParams(TcxCustomGridRecord* record, TcxGridColumn* column,
                                              TcxStyleParams& params) {
    TcxStyle* style = nullptr;
    if (onGetPreviewStyle_) onGetPreviewStyle_(GridView(), record, column, style);
    ResolveViewParams(vsPreview, record, style, params);
}

void TcxGridTableViewStyles::DefaultViewParamsHook(int index, platform::TObject* data, TcxStyleParams& params) {
    // Indexes below 8 belong to the custom table's styles, which know their defaults.
    if (index < vsFilterRowInfoText) {
        TcxCustomGridTableViewStyles::DefaultViewParamsHook(index, data, params);
        return;
    }
    // Names the custom view's hook on purpose, stepping over the custom table's, which is used
    // above for its own indexes. The cases below then replace what they need.
    TcxCustomGridViewStyles::DefaultViewParamsHook(index, data, params);
    const foundation::TcxCustomLookAndFeelPainter* painter = ViewPainter(GridView());
    TcxCustomGridRecord* record = RecordOfStyleData(data);
    auto headerColours = [&] {
        params.Color = painter ? painter->HeaderColor() : platform::clBtnFace;
        params.TextColor = painter ? painter->HeaderTextColor() : platform::clBtnText;
    };
    switch (index) {
        case vsFilterRowInfoText:
        case vsNewItemRowInfoText:
            // Info texts look like ordinary content but for the grey text, so the content look
            // must be filled in first.
            TcxCustomGridTableViewStyles::GetContentParams(record, nullptr, params);
            params.TextColor = platform::clGrayText;
            break;
        case vsFooter:
            params.Color = GridPartDefaultColor(TcxGridPartColor::Footer);
            params.TextColor = GridPartDefaultColor(TcxGridPartColor::FooterText);
            break;
        case vsGroup:
            // Begins with the content look; both colours are then replaced, by the painter's or,
            // without a painter, by system colours.
            TcxCustomGridTableViewStyles::GetContentParams(record, nullptr, params);
            if (TableView()->OptionsView()->GroupRowStyle() == grsOffice11) {
                params.Color = painter ? painter->Office11GroupRowColor(record != nullptr) : platform::clWindow;
                params.TextColor = painter ? painter->Office11GroupRowTextColor() : platform::clWindowText;
            } else {
                params.Color = painter ? painter->GroupRowColor() : platform::clBtnFace;
                params.TextColor = painter ? painter->GroupRowTextColor() : platform::clBtnText;
            }
            break;
        case vsGroupByBox:
            params.Color = painter ? painter->GroupByBoxColor() : platform::clBtnShadow;
            params.TextColor = painter ? painter->GroupByBoxTextColor() : platform::clBtnFace;
            break;
        case vsGroupFooterSortedSummary:
            // Calls the column's GetFooterParams, not GetFooterCellParams, which would choose the
            // sorted index again and never end. Without a column it falls back to the grand
            // footer's look.
            if (auto* pos = dynamic_cast<TcxGridRowFooterCellPos*>(data); pos && pos->Column)
                pos->Column->Styles()->GetFooterParams(pos->Row, pos->FooterGroupLevel, pos->SummaryItem, params);
            else
                GetFooterParams(nullptr, nullptr, -1, nullptr, params);
            break;
        case vsGroupSortedSummary: {
            // Without an info object both arguments are null, and the call ends in the plain group
            // summary style.
            auto* info = dynamic_cast<TcxGridGroupSummaryInfo*>(data);
            GetGroupSummaryCellParams(info ? info->Row : nullptr, info ? info->SummaryItem : nullptr, params);
            break;
        }
        // A summary looks like the row it stands in: for a group row this leads through
        // GetGroupParams, so the group style handler has its say here too.
        case vsGroupSummary: GetRecordContentParams(record, nullptr, params); break;
        case vsHeader:
        case vsIndicator: headerColours(); break;
        case vsPreview: {
            TcxGridColumn* column = TableView()->Preview()->Column();
            TcxCustomGridTableViewStyles::GetContentParams(record, column, params);
            params.TextColor = GridPartDefaultColor(TcxGridPartColor::PreviewText);
            break;
        }
        default: break;
    }
}

void TcxGridTableViewStyles::Assign(platform::TPersistent* source) {
    TcxCustomGridTableViewStyles::Assign(source);
    if (auto* other = dynamic_cast<TcxGridTableViewStyles*>(source)) {
        // The loop covers 8 to 15. The indexes 16 to 18 lie after vsHeader and are copied one by
        // one, so a new index needs a line of its own here.
        for (int index = vsFilterRowInfoText; index <= vsHeader; ++index) SetStyleAt(index, other->StyleAt(index));
        SetStyleAt(vsIndicator, other->StyleAt(vsIndicator));
        SetStyleAt(vsNewItemRowInfoText, other->StyleAt(vsNewItemRowInfoText));
        SetStyleAt(vsPreview, other->StyleAt(vsPreview));
        AssignStyleEvents(*other);
        onGetGroupStyle_ = other->onGetGroupStyle_;
        onGetPreviewStyle_ = other->onGetPreviewStyle_;
        // The two handlers are copied straight into the fields, past their setters, so this is
        // where the view hears of them.
        if (GridView()) GridView()->Changed(0);
    }
}

// --- Style sheet -------------------------------------------------------------------------

TcxGridTableViewStyleSheet::TcxGridTableViewStyleSheet(platform::TComponent* owner) : Derive(owner) {
    // Called in this constructor because a virtual call from the base's constructor would not
    // reach this class's CreateStylesObject.
    RecreateStylesObject();
}

TcxGridTableViewStyles* TcxGridTableViewStyleSheet::Styles() const {
    // The unchecked cast holds as long as CreateStylesObject makes this class or one derived from
    // it.
    return static_cast<TcxGridTableViewStyles*>(StylesObject());
}

void TcxGridTableViewStyleSheet::SetStyles(TcxGridTableViewStyles* value) { Styles()->Assign(value); }

std::unique_ptr<foundation::TcxCustomStyles> TcxGridTableViewStyleSheet::CreateStylesObject() {
    return std::make_unique<TcxGridTableViewStyles>(nullptr);
}

}  // namespace grid
