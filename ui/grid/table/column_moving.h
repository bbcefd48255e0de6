// Moving the items of a table-like view by dragging: the base that finds
// where a dragged item would go (the customization form, or a zone of a
// container) and the column header's moving object, which drops a column
// into the header at a new place, into the group-by box (grouping by it),
// out of the group-by box or off the view (hiding it).
#pragma once

#include <memory>

#include "ui/grid/view/drag_objects.h"

namespace grid {

class TcxCustomGridTableController;
class TcxCustomGridTableItem;
class TcxGridColumn;
class TcxGridTableView;
class TcxGridTableViewInfo;

// Where a dragged item goes: the customization form, the header or the
// group-by box.
enum TcxGridItemContainerKind : int { ickNone = 0, ickCustomizationForm = 1, ickHeader = 2, ickGroupByBox = 3 };

// The place in a container before which the item would be put.
class TcxGridItemContainerZone : public platform::Derive<TcxGridItemContainerZone, platform::TObject> {
public:
    explicit TcxGridItemContainerZone(int itemIndex) : ItemIndex(itemIndex) {}
    virtual bool IsEqual(const TcxGridItemContainerZone* other) const { return other && other->ItemIndex == ItemIndex; }
    int ItemIndex;
};

class TcxCustomGridTableItemMovingObject
    : public platform::Derive<TcxCustomGridTableItemMovingObject, TcxCustomGridMovingObject> {
public:
    explicit TcxCustomGridTableItemMovingObject(foundation::TcxControl* control);
    ~TcxCustomGridTableItemMovingObject() override;
    TcxCustomGridTableController* TableController() const;
    int DestinationKind() const { return destinationKind_; }
    TcxGridItemContainerZone* DestinationZone() const { return zone_.get(); }
    int SourceKind() const { return sourceKind_; }

    virtual void CalculateDestination(const platform::TPoint& p, int& kind,
                                      std::unique_ptr<TcxGridItemContainerZone>& zone);
    virtual void CheckDestinationKind(int& kind);
    bool IsFromCustomizationForm() override { return sourceKind_ == ickCustomizationForm; }
    bool HasDestination() override { return destinationKind_ != ickNone && destinationKind_ != ickCustomizationForm; }
    platform::TWinControl* GetCustomizationListBox() override { return nullptr; }

protected:
    void BeginDragAndDrop() override;
    void DragAndDrop(const platform::TPoint& p, bool& accepted) override;
    void EndDragAndDrop(bool accepted) override;
    // Whether the point lies on the grid's customization form.
    bool IsOverCustomizationForm(const platform::TPoint& p);

    int sourceKind_ = ickNone;

private:
    int destinationKind_ = ickNone;
    std::unique_ptr<TcxGridItemContainerZone> zone_;
};

class TcxGridColumnHeaderMovingObject
    : public platform::Derive<TcxGridColumnHeaderMovingObject, TcxCustomGridTableItemMovingObject> {
public:
    using Derive::Derive;
    TcxGridColumn* Column() const { return column_; }
    TcxGridTableView* TableView() const;
    TcxGridTableViewInfo* TableViewInfo() const;

    void Init(const platform::TPoint& sourcePoint, TcxCustomGridHitTest* hitTest) override;
    // The customization form hands a header hit on the dragged column.
    void InitFromCustomizationForm(const platform::TPoint& sourcePoint, platform::TObject* params) override;
    platform::TWinControl* GetCustomizationListBox() override;
    platform::TRect ListBoxItemBounds() override;
    void PaintListBoxItem(foundation::TcxCanvas* canvas, const platform::TRect& r, platform::TObject* item) override;
    void CalculateDestination(const platform::TPoint& p, int& kind,
                              std::unique_ptr<TcxGridItemContainerZone>& zone) override;
    void CheckDestinationKind(int& kind) override;
    bool CanRemove() override;
    void GetArrowPlace(foundation::TcxArrowPlace kind, platform::TRect& r) override;
    TcxCustomGridCellViewInfo* GetMovedItemCell() override;
    bool HasDestination() override;

    virtual bool IsPositionChanged();
    // The drop mark in the header or the group-by box.
    virtual void GetHeaderArrowBounds(platform::TRect& r);
    virtual void GetGroupByBoxArrowBounds(platform::TRect& r);

protected:
    void EndDragAndDrop(bool accepted) override;
    // The column is still in the view (a handler may have freed it).
    bool ColumnAlive();
    virtual void DropIntoHeader(int zoneIndex);

private:

    TcxGridColumn* column_ = nullptr;
    int firstDestinationKind_ = ickNone;
};

// Puts the column header's moving object into the table's drag classes.
void RegisterColumnMovingObject();

}  // namespace grid
