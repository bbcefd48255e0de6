// The styles and background bitmaps of a table-like view, the cell
// positions handed to style sheets and events, and the colours of grid
// parts the look-and-feel painters have no slot for.
#pragma once

#include "platform/base/colors.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/core/view_options.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/table_item.h"

namespace foundation {
class TcxCustomLookAndFeelPainter;
}

namespace grid {

class TcxCustomGridRecord;
class TcxCustomGridTableView;

// Where a style is resolved: a record and an item (the item may be any
// object of the view, a summary item for instance).
class TcxGridCellPos : public platform::Derive<TcxGridCellPos, platform::TObject> {
public:
    TcxGridCellPos(TcxCustomGridRecord* record, platform::TObject* item) : GridRecord(record), Item(item) {}
    TcxCustomGridRecord* GridRecord;
    platform::TObject* Item;
};

class TcxGridDataCellPos : public platform::Derive<TcxGridDataCellPos, platform::TObject> {
public:
    TcxGridDataCellPos(TcxCustomGridRecord* record, TcxCustomGridTableItem* item) : GridRecord(record), Item(item) {}
    TcxCustomGridRecord* GridRecord;
    TcxCustomGridTableItem* Item;
};

// The record a style resolution's data names, if any.
TcxCustomGridRecord* RecordOfStyleData(platform::TObject* data);

// Grid parts whose default colours no painter slot gives.
enum class TcxGridPartColor {
    Inactive,
    InactiveText,
    FilterBox,
    FilterBoxText,
    Footer,
    FooterText,
    PreviewText,
    CustomizationList
};
platform::TColor GridPartDefaultColor(TcxGridPartColor part);
// The view's look-and-feel painter; null without a grid.
foundation::TcxCustomLookAndFeelPainter* ViewPainter(TcxCustomGridView* view);

class TcxCustomGridTableViewStyles
    : public platform::Derive<TcxCustomGridTableViewStyles, TcxCustomGridViewStyles> {
public:
    static constexpr int vsContent = 1;
    static constexpr int vsContentEven = 2;
    static constexpr int vsContentOdd = 3;
    static constexpr int vsFilterBox = 4;
    static constexpr int vsInactive = 5;
    static constexpr int vsIncSearch = 6;
    static constexpr int vsSelection = 7;

    explicit TcxCustomGridTableViewStyles(TcxCustomGridView* view) : Derive(view) {}
    TcxCustomGridTableView* TableView() const;

    foundation::TcxStyle* Content() const { return StyleAt(vsContent); }
    void SetContent(foundation::TcxStyle* style) { SetStyleAt(vsContent, style); }
    foundation::TcxStyle* ContentEven() const { return StyleAt(vsContentEven); }
    void SetContentEven(foundation::TcxStyle* style) { SetStyleAt(vsContentEven, style); }
    foundation::TcxStyle* ContentOdd() const { return StyleAt(vsContentOdd); }
    void SetContentOdd(foundation::TcxStyle* style) { SetStyleAt(vsContentOdd, style); }
    foundation::TcxStyle* FilterBox() const { return StyleAt(vsFilterBox); }
    void SetFilterBox(foundation::TcxStyle* style) { SetStyleAt(vsFilterBox, style); }
    foundation::TcxStyle* Inactive() const { return StyleAt(vsInactive); }
    void SetInactive(foundation::TcxStyle* style) { SetStyleAt(vsInactive, style); }
    foundation::TcxStyle* IncSearch() const { return StyleAt(vsIncSearch); }
    void SetIncSearch(foundation::TcxStyle* style) { SetStyleAt(vsIncSearch, style); }
    foundation::TcxStyle* Selection() const { return StyleAt(vsSelection); }
    void SetSelection(foundation::TcxStyle* style) { SetStyleAt(vsSelection, style); }
    const TcxGridGetCellStyleEvent& OnGetContentStyle() const { return onGetContentStyle_; }
    void SetOnGetContentStyle(const TcxGridGetCellStyleEvent& handler);
    // True while a handler may choose the item's content style per record.
    // The view's own handler is only set through its setter, which marks the
    // view changed.
    virtual bool AsksForContentStyleOf(const TcxCustomGridTableItem* item) const {
        (void)item;
        return static_cast<bool>(onGetContentStyle_);
    }

    virtual void GetSelectionParams(TcxCustomGridRecord* record, platform::TObject* item,
                                    foundation::TcxStyleParams& params);
    virtual void GetCellContentParams(TcxCustomGridRecord* record, platform::TObject* item,
                                      foundation::TcxStyleParams& params);
    virtual void GetContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                  foundation::TcxStyleParams& params);
    virtual void GetItemContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                      foundation::TcxStyleParams& params);
    // `cellSelected` is the cell view info's own answer, used when
    // `useCellSelection`.
    virtual void GetDataCellParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                   foundation::TcxStyleParams& params, bool useCellSelection = false,
                                   bool cellSelected = false, bool ignoreSelection = false);
    virtual void GetRecordContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                        foundation::TcxStyleParams& params);
    // GetDataCellParams for a cell that gives its own selected state. Every
    // cell of every layout asks, so an unselected cell's kept content is
    // copied here without a call, and a selected cell's parameters are kept
    // beside it, where the class keeps both steps that lead to them as this
    // class has them.
    void DataCellParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                        foundation::TcxStyleParams& params, bool cellSelected) {
        if (const foundation::TcxStyleParams* kept = KeptDataCellParams(record, item)) {
            if (!cellSelected)
                params = *kept;
            else
                SelectedCellParams(record, item, params);
            return;
        }
        GetDataCellParams(record, item, params, true, cellSelected);
    }
    // The kept content DataCellParams gives an unselected cell of the record
    // and item, or null while it would resolve them.
    const foundation::TcxStyleParams* KeptDataCellParams(TcxCustomGridRecord* record,
                                                         TcxCustomGridTableItem* item) const {
        return item && KeepsOwnCellLookup() ? KeptContentOf(record, item) : nullptr;
    }

    void DefaultViewParamsHook(int index, platform::TObject* data, foundation::TcxStyleParams& params) override;
    void Assign(platform::TPersistent* source) override;

protected:
    // The last class in this object's line that keeps GetDataCellParams and
    // GetItemContentParams as this class has them. A class overriding
    // either one leaves this alone, and so does any class derived later
    // that does not name itself: their cells go through both steps.
    virtual const platform::TClassInfo& OwnCellLookupClass() const { return StaticClass(); }

private:
    // A selected cell's parameters while the item's content is kept.
    void SelectedCellParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                            foundation::TcxStyleParams& params);
    const foundation::TcxStyleParams* KeptContentOf(TcxCustomGridRecord* record, TcxCustomGridTableItem* item) const {
        const TcxCustomGridView* view = TcxCustomGridViewStyles::GridView();
        return view ? item->Styles()->KeptContentParams(record ? record->Index() : -1, view->StylesStamp()) : nullptr;
    }
    bool KeepsOwnCellLookup() const { return ownCellLookup_ > 0 || (ownCellLookup_ < 0 && DecideOwnCellLookup()); }
    bool DecideOwnCellLookup() const;

    TcxGridGetCellStyleEvent onGetContentStyle_;
    // Unknown (-1) until the first cell asks, when the class is whole.
    mutable signed char ownCellLookup_ = -1;
};

class TcxCustomGridTableBackgroundBitmaps
    : public platform::Derive<TcxCustomGridTableBackgroundBitmaps, TcxCustomGridBackgroundBitmaps> {
public:
    static constexpr int bbContent = 1;
    static constexpr int bbFilterBox = 2;
    using Derive::Derive;
    platform::TBitmap* Content() { return Bitmaps(bbContent); }
    platform::TBitmap* FilterBox() { return Bitmaps(bbFilterBox); }
    int GetBitmapStyleIndex(int index) override;
    void Assign(platform::TPersistent* source) override;

protected:
    // Copies kinds first..last from another set that has them.
    void AssignKinds(TcxCustomGridBackgroundBitmaps* source, int first, int last);
};

}  // namespace grid
