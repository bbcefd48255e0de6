// The drags a banded view's header starts: a band header moved beside,
// above or below another band (or out of the header to hide it), a band's
// width from the right edge of its header, and a column header's height in
// whole lines from its bottom edge; a column header's width as in the
// table (the banded column holds its band's width itself).
#pragma once

#include "ui/grid/banded/banded_moving.h"
#include "ui/grid/table/column_sizing.h"

namespace grid {

class TcxGridBandedColumn;
class TcxGridBandedTableView;
class TcxGridBandedTableViewInfo;
class TcxGridBandViewInfo;
class TcxGridColumnHeaderViewInfo;

class TcxGridBandSizingObject : public platform::Derive<TcxGridBandSizingObject, TcxCustomGridSizingObject> {
public:
    using Derive::Derive;
    TcxGridBandedTableView* BandedView() const;
    // Null when the band left the view meanwhile.
    TcxGridBand* Band() const;
    TcxGridBandViewInfo* BandViewInfo() const;
    // The content width, within the band's minimal and maximal ones.
    int GetCurrentSize() override;
    bool GetSizingItemBounds(platform::TRect& r) override;
    void Init(const platform::TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) override;

protected:
    void BeginDragAndDrop() override;
    void EndDragAndDrop(bool accepted) override;

private:
    TcxGridBand* band_ = nullptr;
};

class TcxGridColumnVertSizingObject
    : public platform::Derive<TcxGridColumnVertSizingObject, TcxCustomGridSizingObject> {
public:
    using Derive::Derive;
    TcxGridBandedTableView* BandedView() const;
    TcxGridBandedColumn* Column() const;
    TcxGridColumnHeaderViewInfo* ColumnHeader() const;
    // Whole lines, at least one.
    int GetCurrentSize() override;
    bool GetSizingItemBounds(platform::TRect& r) override;
    bool IsHorizontal() override { return false; }
    void Init(const platform::TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) override;

protected:
    void BeginDragAndDrop() override;
    void EndDragAndDrop(bool accepted) override;

private:
    int LineHeight() const;
    TcxGridBandedColumn* column_ = nullptr;
};

class TcxGridBandHeaderMovingObject
    : public platform::Derive<TcxGridBandHeaderMovingObject, TcxCustomGridMovingObject> {
public:
    using Derive::Derive;
    TcxGridBandedTableView* BandedView() const;
    const TcxGridBandDrop& Drop() const { return drop_; }

    bool CanRemove() override;
    void GetArrowPlace(foundation::TcxArrowPlace kind, platform::TRect& r) override;
    void GetArrowAreaBounds(platform::TRect& r) override;
    // The bands list of the customization form, where a band dragged out of
    // it is drawn as it rests.
    platform::TWinControl* GetCustomizationListBox() override;
    platform::TRect ListBoxItemBounds() override;
    void PaintListBoxItem(foundation::TcxCanvas* canvas, const platform::TRect& r, platform::TObject* item) override;
    void InitFromCustomizationForm(const platform::TPoint& sourcePoint, platform::TObject* params) override;
    // The band's header cell, which draws the image as it rests.
    TcxCustomGridCellViewInfo* GetMovedItemCell() override;
    bool IsFromCustomizationForm() override { return drop_.FromCustomizationForm; }
    bool HasDestination() override { return drop_.Destination != nullptr || drop_.EmptyViewInsert; }
    bool UsesVerticalArrows() override;
    void Init(const platform::TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) override;

protected:
    void BeginDragAndDrop() override;
    void DragAndDrop(const platform::TPoint& p, bool& accepted) override;
    void EndDragAndDrop(bool accepted) override;

private:
    TcxGridBandedTableViewInfo* BandedViewInfo() const;
    bool CustomizationFormOpen() const;
    TcxGridBandDrop drop_;
};

foundation::TcxDragAndDropObjectClass BandSizingObjectClass();
foundation::TcxDragAndDropObjectClass ColumnVertSizingObjectClass();
foundation::TcxDragAndDropObjectClass BandedColumnHorzSizingObjectClass();
foundation::TcxDragAndDropObjectClass BandHeaderMovingObjectClass();

}  // namespace grid
