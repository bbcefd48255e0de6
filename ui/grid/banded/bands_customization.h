// Customizing a banded view's bands at run time: the customization form's
// "Bands" page listing the hidden bands, from which one is dragged back
// into the header, and the quick-customization popup, a check list of the
// bands in which a band is shown, hidden or reordered.
#pragma once

#include <memory>

#include "ui/grid/table/customization_popup.h"
#include "ui/grid/table/table_customization.h"

namespace grid {

class TcxGridBand;
class TcxGridBandHeaderHitTest;
class TcxGridBandedTableView;

// The hidden bands that may move and are shown for customization, in
// collection order, each entry keeping its band; drawn like band headers.
class TcxGridBandedTableBandsListBox
    : public platform::Derive<TcxGridBandedTableBandsListBox, TcxGridTableItemsListBox> {
public:
    TcxGridBandedTableBandsListBox(platform::TComponent* owner, TcxCustomGridView* view);
    ~TcxGridBandedTableBandsListBox() override;
    TcxGridBandedTableView* BandedView() const;
    TcxGridBand* Band(int index) const;
    int IndexOfBand(const TcxGridBand* band) const;

    void FillItems() override;
    // A drag out of the list: a band header hit on the dragged band, placed
    // on the customization form.
    platform::TObject* GetDragAndDropParams() override;

protected:
    bool ItemEndEllipsis() override;
    platform::TBitmap* ItemBackgroundBitmap() override;

private:
    std::unique_ptr<TcxGridBandHeaderHitTest> dragParams_;
};

class TcxGridBandedTableCustomizationForm
    : public platform::Derive<TcxGridBandedTableCustomizationForm, TcxGridTableCustomizationForm> {
public:
    using Derive::Derive;
    TcxGridBandedTableView* BandedView() const;
    TcxGridBandedTableBandsListBox* BandsListBox() const { return bandsListBox_; }
    controls::TcxTabSheet* BandsPage() const { return bandsPage_; }

    // The bands page comes after the columns page is made and goes first,
    // active, when band moving is allowed.
    void AfterConstruction() override;
    void RefreshData() override;

private:
    TcxGridBandedTableBandsListBox* bandsListBox_ = nullptr;
    controls::TcxTabSheet* bandsPage_ = nullptr;
};

// The root bands and, under each visible one, its children: checked while
// visible. A check shows or hides the band and the list is filled again,
// so a hidden band's children leave it and come back with it.
class TcxGridBandsCustomizationPopup
    : public platform::Derive<TcxGridBandsCustomizationPopup, TcxCustomGridCustomizationPopup> {
public:
    using Derive::Derive;
    TcxGridBandedTableView* BandedView() const;

    void FillItems() override;
    int GetMaxDropDownCount() override;
    bool IsReorderingAllowed() override;
    void SetObjectChecked(platform::TObject* object, bool checked) override;
    int GetObjectPosition(platform::TObject* object) override;
    void SetObjectPosition(platform::TObject* object, int position) override;

protected:
    void BeginObjectsUpdate() override;
    void EndObjectsUpdate() override;

private:
    void RefillKeepingSelection();
};

}  // namespace grid
