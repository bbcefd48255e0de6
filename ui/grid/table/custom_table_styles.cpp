// Styles and background bitmaps of table-like views.
#include "ui/grid/table/custom_table_styles.h"

#include "platform/forms/bitmap.h"
#include "platform/forms/color_names.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_view.h"

namespace grid {

using foundation::TcxStyleParams;

// Style data may be a record itself or one of two position classes. Those both derive straight
// from TObject, so neither cast covers the other. A position without a record gives null, just as
// unrelated data does, so callers must handle null.
TcxCustomGridRecord* RecordOfStyleData(platform::TObject* data) {
    if (auto* record = ClassCast<TcxCustomGridRecord>(data)) return record;
    if (auto* pos = ClassCast<TcxGridCellPos>(data)) return pos->GridRecord;
    if (auto* pos = ClassCast<TcxGridDataCellPos>(data)) return pos->GridRecord;
    return nullptr;
}

namespace {

// TcxGridCellPos holds its item as a general object, so it is cast once more and a summary item,
// for instance, gives null. The other position already holds a table item. A bare record names no
// item and also gives null.
TcxCustomGridTableItem* ItemOfStyleData(platform::TObject* data) {
    if (auto* pos = ClassCast<TcxGridCellPos>(data)) return ClassCast<TcxCustomGridTableItem>(pos->Item);
    if (auto* pos = ClassCast<TcxGridDataCellPos>(data)) return pos->Item;
    return nullptr;
}

// Narrower than RecordOfStyleData: a bare record has a record but is not a cell.
bool IsCellData(platform::TObject* data) {
    return ClassCast<TcxGridCellPos>(data) || ClassCast<TcxGridDataCellPos>(data);
}

// Kept out of line: inlined, its calls would make every cell's lookup save
// and restore registers.
[[gnu::noinline]] void GetDataCellParamsAskingView(TcxCustomGridTableViewStyles* styles, TcxCustomGridRecord* record,
                                                   TcxCustomGridTableItem* item, TcxStyleParams& params) {
    // Both branches call virtual methods through the styles object, so overrides in derived styles
    // still take effect from this free function.
    if (styles->TableView()->IsCellDrawnSelected(record, item, nullptr, nullptr))
        styles->GetSelectionParams(record, item, params);
    else
        styles->GetItemContentParams(record, item, params);
}

}  // namespace

platform::TColor GridPartDefaultColor(TcxGridPartColor part) {
    switch (part) {
        case TcxGridPartColor::Inactive:
        case TcxGridPartColor::Footer:
        case TcxGridPartColor::CustomizationList: return platform::clBtnFace;
        case TcxGridPartColor::InactiveText:
        case TcxGridPartColor::FooterText: return platform::clBtnText;
        case TcxGridPartColor::FilterBox: return platform::clBtnShadow;
        case TcxGridPartColor::FilterBoxText: return platform::clBtnHighlight;
        case TcxGridPartColor::PreviewText: return platform::clBlue;
    }
    // The switch has no default, which lets a compiler warn when a new enumerator is left out.
    // This return covers a value outside the enumeration.
    return foundation::clStyleNone;
}

// Null comes back for a null view and for a view without a grid, so each use needs a fallback
// colour. The const_cast is there because the grid hands out a const painter while this function
// returns a non-const one.
foundation::TcxCustomLookAndFeelPainter* ViewPainter(TcxCustomGridView* view) {
    TcxCustomGrid* grid = view ? view->GridControl() : nullptr;
    return grid ? const_cast<foundation::TcxCustomLookAndFeelPainter*>(grid->Painter()) : nullptr;
}

// --- Styles ------------------------------------------------------------------------------

TcxCustomGridTableView* TcxCustomGridTableViewStyles::TableView() const {
    // The cast is unchecked although the constructor takes any grid view, so these styles must
    // belong to a table view. A null view stays null.
    return static_cast<TcxCustomGridTableView*>(GridView());
}

void TcxCustomGridTableViewStyles::SetOnGetContentStyle(const TcxGridGetCellStyleEvent& handler) {
    // The handler is stored before the view is tested, so it is kept even without a view. The view
    // is signalled only when StoreStyleEvent returns true.
    if (StoreStyleEvent(onGetContentStyle_, handler) && GridView()) GridView()->Changed(vcSize);
}

void TcxCustomGridTableViewStyles::GetSelectionParams(TcxCustomGridRecord* record, platform::TObject* item,
                                                      TcxStyleParams& params) {
    const int index = TableView()->IsRecordSelectionActive(record) ? vsSelection : vsInactive;
    if (record) {
        // The position lives on the stack for this one call, so nothing reached from it may keep
        // its address.
        TcxGridCellPos pos(record, item);
        ResolveViewParams(index, &pos, nullptr, params);
    } else
        ResolveViewParams(index, nullptr, nullptr, params);
    // Must come after resolving: for a cell, DefaultViewParamsHook fills the parameters from the
    // content first, and a content bitmap would otherwise stay with the selection colours.
    params.Bitmap = nullptr;
}

void TcxCustomGridTableViewStyles::GetCellContentParams(TcxCustomGridRecord* record, platform::TObject* item,
                                                        TcxStyleParams& params) {
    // A null item goes on and gets the record's content. An object that is not a table item leaves
    // params untouched, so the caller must have filled them beforehand. The test also makes the
    // static_cast valid.
    if (!item || ClassCast<TcxCustomGridTableItem>(item))
        GetItemContentParams(record, static_cast<TcxCustomGridTableItem*>(item), params);
}

void TcxCustomGridTableViewStyles::GetContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                                    TcxStyleParams& params) {
    foundation::TcxStyle* style = nullptr;
    // Without a record the handler is not called and style stays null.
    if (record && onGetContentStyle_) onGetContentStyle_(GridView(), record, item, style);
    if (record) {
        const int parity = record->Index() % 2 == 0 ? vsContentEven : vsContentOdd;
        // The parity style is used only when one is assigned: record 4 looks at vsContentEven,
        // record 7 at vsContentOdd. Otherwise vsContent is resolved below, and the default hook
        // still picks colours by parity. The handler's style is passed on in both cases.
        if (StyleAt(parity)) {
            TcxGridDataCellPos pos(record, item);
            ResolveViewParams(parity, &pos, style, params);
            return;
        }
    }
    ResolveViewParams(vsContent, record, style, params);
}

// The item's kept content is read here, beside the view's stamp, so that
// neither waits on the other.
void TcxCustomGridTableViewStyles::GetItemContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                                        TcxStyleParams& params) {
    // Must stay first, because KeptContentOf and the last branch both call Styles() on the item.
    if (!item) {
        GetRecordContentParams(record, item, params);
        return;
    }
    if (const TcxStyleParams* kept = KeptContentOf(record, item))
        params = *kept;
    else
        item->Styles()->GetContentParams(record, params);
}

// A selected cell takes the selection's values over the view's content of
// its record (GetSelectionParams, as GetDataCellParams of this class has it).
// While the item's content is kept no handler chooses that content, so it
// follows the styles stamp and the record's parity alone: the answer, per
// active or inactive selection, is kept beside the content.
void TcxCustomGridTableViewStyles::SelectedCellParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                                      TcxStyleParams& params) {
    // DataCellParams calls this only after finding kept content, which requires both an item and a
    // view. That is why neither is checked here.
    const bool active = TableView()->IsRecordSelectionActive(record);
    // -1 stands for no record, the same convention KeptContentOf uses.
    const int recordIndex = record ? record->Index() : -1;
    const unsigned long long stamp = GridView()->StylesStamp();
    TcxCustomGridTableItemStyles* itemStyles = item->Styles();
    if (const TcxStyleParams* kept = itemStyles->KeptSelectionParams(active, recordIndex, stamp)) {
        params = *kept;
        return;
    }
    GetSelectionParams(record, item, params);
    // The stamp was read before resolving, so if it moves meanwhile, the answer is kept under the
    // earlier stamp and not passed off as current.
    itemStyles->KeepSelectionParams(active, recordIndex, stamp, params);
}

// Cells give their own selected state: their lookup asks nothing of the
// view and goes straight on to the item's content.
void TcxCustomGridTableViewStyles::GetDataCellParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                                     TcxStyleParams& params, bool useCellSelection,
                                                     bool cellSelected, bool ignoreSelection) {
    // Tested first, so it wins over the other two flags: a selected cell still gets its content
    // here. cellSelected counts only together with useCellSelection; with all three flags false
    // the view is asked.
    if (ignoreSelection)
        GetItemContentParams(record, item, params);
    else if (!useCellSelection)
        GetDataCellParamsAskingView(this, record, item, params);
    else if (cellSelected)
        GetSelectionParams(record, item, params);
    else
        GetItemContentParams(record, item, params);
}

bool TcxCustomGridTableViewStyles::DecideOwnCellLookup() const {
    // Compares the addresses of class descriptions, so only the very class named passes, not one
    // derived from it. The result is stored for good; a call during construction would see the
    // base class's virtuals and fix that answer.
    ownCellLookup_ = &ClassType() == &OwnCellLookupClass() ? 1 : 0;
    return ownCellLookup_ > 0;
}

void TcxCustomGridTableViewStyles::GetRecordContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                                          TcxStyleParams& params) {
    // The step for a record without an item, separate so that a derived class can replace it
    // without touching the content of cells.
    GetContentParams(record, item, params);
}

void TcxCustomGridTableViewStyles::DefaultViewParamsHook(int index, platform::TObject* data,
                                                         TcxStyleParams& params) {
    // The base fills in its values first, and an index not handled below keeps them.
    TcxCustomGridViewStyles::DefaultViewParamsHook(index, data, params);
    const foundation::TcxCustomLookAndFeelPainter* painter = ViewPainter(GridView());
    auto contentText = [&] { return painter ? painter->ContentTextColor() : platform::clWindowText; };
    switch (index) {
        case vsContent:
            if (TcxCustomGridRecord* record = RecordOfStyleData(data)) {
                // Goes round once only, since the parity cases do not return here: record 3
                // becomes vsContentOdd and takes ContentOddColor. The call is virtual, so an
                // override sees the parity index as well.
                DefaultViewParamsHook(record->Index() % 2 == 0 ? vsContentEven : vsContentOdd, data, params);
                return;
            }
            params.Color = painter ? painter->ContentColor() : platform::clWindow;
            params.TextColor = contentText();
            break;
        case vsContentEven:
            params.Color = painter ? painter->ContentEvenColor() : platform::clWindow;
            params.TextColor = contentText();
            break;
        case vsContentOdd:
            params.Color = painter ? painter->ContentOddColor() : platform::clWindow;
            params.TextColor = contentText();
            break;
        case vsFilterBox:
            params.Color = GridPartDefaultColor(TcxGridPartColor::FilterBox);
            params.TextColor = GridPartDefaultColor(TcxGridPartColor::FilterBoxText);
            break;
        case vsInactive:
        case vsSelection:
            // The cell's content comes first and the two colours are then written over it, so what
            // else the content sets, such as its font, remains. In the reverse order the content's
            // colours would replace the selection's.
            if (IsCellData(data)) GetContentParams(RecordOfStyleData(data), ItemOfStyleData(data), params);
            if (index == vsInactive) {
                params.Color = GridPartDefaultColor(TcxGridPartColor::Inactive);
                params.TextColor = GridPartDefaultColor(TcxGridPartColor::InactiveText);
            } else {
                params.Color = painter ? painter->SelectionColor() : platform::clHighlight;
                params.TextColor = painter ? painter->SelectionTextColor() : platform::clHighlightText;
            }
            break;
        case vsIncSearch:
            params.Color = foundation::clStyleNone;
            params.TextColor = foundation::clStyleNone;
            break;
        default: break;
    }
}

void TcxCustomGridTableViewStyles::Assign(platform::TPersistent* source) {
    TcxCustomGridViewStyles::Assign(source);
    if (auto* other = dynamic_cast<TcxCustomGridTableViewStyles*>(source)) {
        // Relies on the indices running without a gap from vsContent, 1, to vsSelection, 7. A new
        // style index outside that range would not be copied.
        for (int index = vsContent; index <= vsSelection; ++index) SetStyleAt(index, other->StyleAt(index));
        // Goes through the setter so that the view is signalled as for any other change of
        // handler.
        SetOnGetContentStyle(other->onGetContentStyle_);
    }
}

// --- Background bitmaps ------------------------------------------------------------------

int TcxCustomGridTableBackgroundBitmaps::GetBitmapStyleIndex(int index) {
    // The two numberings differ: bbFilterBox is 2 but its style is 4, and using 2 directly would
    // pick vsContentEven. Kinds not known here go to the base class.
    switch (index) {
        case bbContent: return TcxCustomGridTableViewStyles::vsContent;
        case bbFilterBox: return TcxCustomGridTableViewStyles::vsFilterBox;
        default: return TcxCustomGridBackgroundBitmaps::GetBitmapStyleIndex(index);
    }
}

void TcxCustomGridTableBackgroundBitmaps::AssignKinds(TcxCustomGridBackgroundBitmaps* source, int first, int last) {
    // Both ends are included, and both sets must have every kind in the range. The copy goes
    // through the bitmap's own Assign, so each set keeps its own bitmap object.
    for (int index = first; index <= last; ++index) Bitmaps(index)->Assign(source->Bitmaps(index));
}

void TcxCustomGridTableBackgroundBitmaps::Assign(platform::TPersistent* source) {
    // A source of another class skips the kinds of this class but still reaches the base Assign.
    if (auto* other = dynamic_cast<TcxCustomGridTableBackgroundBitmaps*>(source))
        AssignKinds(other, bbContent, bbFilterBox);
    TcxCustomGridBackgroundBitmaps::Assign(source);
}

}  // namespace grid
