// Moving a column header in a banded view: the place under the mouse is a
// band, a row and a column within it (or a new row below the rows), the
// drop mark follows that place, and the drop sets the column's position in
// its band rather than its order among the view's items.
#pragma once

#include "ui/grid/banded/banded_moving.h"
#include "ui/grid/table/column_moving.h"

namespace grid {

class TcxGridBandedColumn;
class TcxGridBandedTableViewInfo;

// A place among the bands' rows as the drag's destination.
class TcxGridBandedItemContainerZone
    : public platform::Derive<TcxGridBandedItemContainerZone, TcxGridItemContainerZone> {
public:
    explicit TcxGridBandedItemContainerZone(const TcxGridBandedColumnContainerZone& zone)
        : Derive(zone.ItemIndex), Zone(zone) {}
    bool IsEqual(const TcxGridItemContainerZone* other) const override;
    TcxGridBandedColumnContainerZone Zone;
};

class TcxGridBandedColumnHeaderMovingObject
    : public platform::Derive<TcxGridBandedColumnHeaderMovingObject, TcxGridColumnHeaderMovingObject> {
public:
    using Derive::Derive;
    TcxGridBandedColumn* BandedColumn() const;
    // The destination among the bands; null elsewhere.
    const TcxGridBandedColumnContainerZone* BandedZone() const;

    void CalculateDestination(const platform::TPoint& p, int& kind,
                              std::unique_ptr<TcxGridItemContainerZone>& zone) override;
    void CheckDestinationKind(int& kind) override;
    bool IsPositionChanged() override;
    void GetHeaderArrowBounds(platform::TRect& r) override;
    // Arrows of a scrolled band keep out of the fixed bands.
    void GetArrowAreaBounds(platform::TRect& r) override;
    // A new row is marked along its top edge.
    bool UsesVerticalArrows() override;

protected:
    void DropIntoHeader(int zoneIndex) override;
    // A column moved within the bands keeps its item index: the view still
    // hears of the new place.
    void EndDragAndDrop(bool accepted) override;

private:
    TcxGridBandedTableViewInfo* BandedViewInfo() const;
};

// The banded view's column header drag.
foundation::TcxDragAndDropObjectClass BandedColumnHeaderMovingObjectClass();

}  // namespace grid
