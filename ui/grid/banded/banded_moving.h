// What the user's drags change in a banded view: a column header dropped
// among rows, places and bands; a band header dropped beside, above or
// below another band, outside the header or into an empty view; and a
// column header's height dragged in whole lines.
#pragma once

namespace platform {
struct TPoint;
}

namespace grid {

class TcxGridBand;
class TcxGridBandedColumn;
class TcxGridBandsViewInfo;

// Where a dragged column header would go: before the visible column
// ColIndex of the visible row RowIndex of the band; with ItemIndex -1 into
// a new row inserted at RowIndex.
struct TcxGridBandedColumnContainerZone {
    int ItemIndex = -1;
    TcxGridBand* Band = nullptr;
    int RowIndex = -1;
    int ColIndex = -1;
    bool IsNewRow() const { return ItemIndex == -1; }
    friend bool operator==(const TcxGridBandedColumnContainerZone&, const TcxGridBandedColumnContainerZone&) = default;
};

// The zone under the point: on a column header before it, or after it
// from its middle on; in a band's rows area but on no header a new row
// below the row there (below the last row while dragging). False: none.
bool ColumnZoneAt(TcxGridBandsViewInfo* viewInfo, const platform::TPoint& p, TcxGridBandedColumnContainerZone& zone);
// Refused when the zone is in another band and either band holds its own
// columns only.
bool ColumnDropAllowed(TcxGridBandedColumn* column, const TcxGridBandedColumnContainerZone& zone);
// Whether dropping the column there moves it at all.
bool ColumnDropChanges(TcxGridBandedColumn* column, const TcxGridBandedColumnContainerZone& zone);
void DropColumn(TcxGridBandedColumn* column, const TcxGridBandedColumnContainerZone& zone);

enum TcxGridBandInsertPosition : unsigned char { bipNone = 0, bipLeft = 1, bipRight = 2, bipAbove = 3, bipBelow = 4 };

// A band dragged by its header, from the header or from the customization
// form's bands list.
struct TcxGridBandDrop {
    TcxGridBand* Source = nullptr;
    bool FromCustomizationForm = false;
    // Filled while dragging.
    TcxGridBand* Destination = nullptr;
    TcxGridBandInsertPosition Position = bipNone;
    bool EmptyViewInsert = false;
};

// Clears the destination when nesting would carry columns between bands
// of which one holds its own columns only.
void CheckBandNesting(TcxGridBandDrop& drop);
bool BandDropChanges(const TcxGridBandDrop& drop);
// Dropped outside the header: the band may go when it shows in the
// customization lists, came from the header, may hide, and hiding by drag
// is on or the customization form is open.
bool BandRemovableByDrop(const TcxGridBandDrop& drop, bool customizationFormOpen);
// Applies the drop; true (and OnBandPosChanged raised) when anything
// changed.
bool DropBand(const TcxGridBandDrop& drop, bool customizationFormOpen);

// The line count a column header dragged from `startHeight` by `dy`
// pixels snaps to: whole lines, halves away from zero, at least one.
int VertSizingLineCount(int startHeight, int dy, int lineHeight);

}  // namespace grid
