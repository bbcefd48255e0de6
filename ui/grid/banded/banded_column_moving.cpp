// Moving column headers among the bands.
#include "ui/grid/banded/banded_column_moving.h"

#include <algorithm>

#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/banded_view_info.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/banded/bands_view_info.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// Compares the band zones themselves, as the same header can stand for several drop places. A null
// or a zone of another kind is unequal.
bool TcxGridBandedItemContainerZone::IsEqual(const TcxGridItemContainerZone* other) const {
    auto* banded = dynamic_cast<const TcxGridBandedItemContainerZone*>(other);
    return banded && banded->Zone == Zone;
}

TcxGridBandedColumn* TcxGridBandedColumnHeaderMovingObject::BandedColumn() const {
    return static_cast<TcxGridBandedColumn*>(Column());
}

TcxGridBandedTableViewInfo* TcxGridBandedColumnHeaderMovingObject::BandedViewInfo() const {
    return dynamic_cast<TcxGridBandedTableViewInfo*>(ViewInfo());
}

// The result points into the current destination zone, so it must not be kept once the destination
// changes. It is null over the group-by box and the customization form, and callers then fall back
// to the table's behaviour.
const TcxGridBandedColumnContainerZone* TcxGridBandedColumnHeaderMovingObject::BandedZone() const {
    auto* zone = dynamic_cast<TcxGridBandedItemContainerZone*>(DestinationZone());
    return zone ? &zone->Zone : nullptr;
}

// The group-by box and the customization form answer as in a table view;
// anywhere else the bands do.
void TcxGridBandedColumnHeaderMovingObject::CalculateDestination(const TPoint& p, int& kind,
                                                                 std::unique_ptr<TcxGridItemContainerZone>& zone) {
    Derive::CalculateDestination(p, kind, zone);
    if (kind == ickGroupByBox || kind == ickCustomizationForm) return;
    // The table's answer is dropped before the bands are asked, so every early return below leaves
    // no destination.
    kind = ickNone;
    zone.reset();
    TcxGridBandedTableViewInfo* viewInfo = BandedViewInfo();
    TcxGridBandsViewInfo* bands = viewInfo ? viewInfo->BandsViewInfo() : nullptr;
    if (!ColumnAlive() || !bands || !bands->IsCurrent()) return;
    // Set before the zones are looked up, and it stays set until EndDragAndDrop clears it.
    bands->SetDragging(true);
    TcxGridBandedColumnContainerZone found;
    if (!ColumnZoneAt(bands, p, found)) return;
    kind = ickHeader;
    zone = std::make_unique<TcxGridBandedItemContainerZone>(found);
}

// The base may already have refused the destination; only one that is still a header is checked
// against the band rules.
void TcxGridBandedColumnHeaderMovingObject::CheckDestinationKind(int& kind) {
    Derive::CheckDestinationKind(kind);
    const TcxGridBandedColumnContainerZone* zone = BandedZone();
    if (kind == ickHeader && zone && !ColumnDropAllowed(BandedColumn(), *zone)) kind = ickNone;
}

bool TcxGridBandedColumnHeaderMovingObject::IsPositionChanged() {
    const TcxGridBandedColumnContainerZone* zone = BandedZone();
    if (!zone) return Derive::IsPositionChanged();
    // A column coming from elsewhere, or one that is hidden, changes by being dropped even if its
    // place stays the same, because the drop makes it visible.
    if (SourceKind() != ickHeader || !BandedColumn()->Visible()) return true;
    return ColumnDropChanges(BandedColumn(), *zone);
}

// Yields a rectangle without thickness that marks the drop place: a horizontal line for a new row,
// a vertical one beside a header otherwise.
void TcxGridBandedColumnHeaderMovingObject::GetHeaderArrowBounds(TRect& r) {
    const TcxGridBandedColumnContainerZone* zone = BandedZone();
    TcxGridBandedTableViewInfo* viewInfo = BandedViewInfo();
    TcxGridBandsViewInfo* bands = viewInfo ? viewInfo->BandsViewInfo() : nullptr;
    TcxGridBandViewInfo* band = zone && bands && bands->IsCurrent() ? bands->ViewInfoOf(zone->Band) : nullptr;
    if (!band) {
        Derive::GetHeaderArrowBounds(r);
        return;
    }
    if (zone->IsNewRow()) {
        TcxGridBandRowsViewInfo* rows = band->RowsViewInfo();
        const TRect area = rows ? rows->Bounds() : band->ContentBounds();
        int top = area.Top;
        // A new row is marked under the row before it: row index 2 uses the bottom of row 1, and
        // index 0 the top of the area.
        if (rows && zone->RowIndex > 0 && zone->RowIndex - 1 < rows->Count())
            top = rows->Items(zone->RowIndex - 1)->Bounds().Bottom;
        r = {area.Left, top, area.Right, top};
        return;
    }
    TcxGridColumnHeaderViewInfo* header = viewInfo->HeaderViewInfo()->Items(zone->ItemIndex);
    // Without a header the mark falls on the left edge of the band's content.
    r = header ? header->CellBounds : band->ContentBounds();
    TcxGridBandedColumn* target = header ? static_cast<TcxGridBandedColumn*>(header->Column()) : nullptr;
    // For a header at visible place 2 spanning 100 to 160, a drop at place 2 goes before it and
    // marks 100, while place 3 goes after it and marks 160.
    if (target && zone->ColIndex != target->Position()->VisibleColIndex())
        r.Left = r.Right;
    else
        r.Right = r.Left;
}

void TcxGridBandedColumnHeaderMovingObject::GetArrowAreaBounds(TRect& r) {
    Derive::GetArrowAreaBounds(r);
    const TcxGridBandedColumnContainerZone* zone = BandedZone();
    TcxGridBandedTableViewInfo* viewInfo = BandedViewInfo();
    TcxGridBandsViewInfo* bands = viewInfo ? viewInfo->BandsViewInfo() : nullptr;
    // Only bands that scroll are limited to the band area; a fixed band keeps the bounds from the
    // base.
    if (DestinationKind() != ickHeader || !zone || !zone->Band || zone->Band->FixedKind() != fkNone || !bands) return;
    const TRect area = bands->BandArea();
    r.Left = std::max(r.Left, area.Left);
    // The outer maximum keeps the rectangle from turning inside out: 0 to 50 against an area of 80
    // to 400 becomes 80 to 80.
    r.Right = std::max(std::min(r.Right, area.Right), r.Left);
}

bool TcxGridBandedColumnHeaderMovingObject::UsesVerticalArrows() {
    const TcxGridBandedColumnContainerZone* zone = BandedZone();
    // The mark of a new row is a horizontal line, so its arrows cannot be the vertical ones.
    return !(DestinationKind() == ickHeader && zone && zone->IsNewRow());
}

// The banded zone carries the whole place, so zoneIndex matters only to the base.
void TcxGridBandedColumnHeaderMovingObject::DropIntoHeader(int zoneIndex) {
    const TcxGridBandedColumnContainerZone* zone = BandedZone();
    if (!zone) {
        Derive::DropIntoHeader(zoneIndex);
        return;
    }
    TcxGridBandedColumn* column = BandedColumn();
    DropColumn(column, *zone);
    // Ungrouping and showing follow the move, so the column is already in its band when it
    // appears.
    if (SourceKind() == ickGroupByBox && column->IsGroupable()) column->SetGroupIndex(-1);
    column->SetVisible(true);
}

void TcxGridBandedColumnHeaderMovingObject::EndDragAndDrop(bool accepted) {
    TcxGridBandedColumn* column = ColumnAlive() ? BandedColumn() : nullptr;
    TcxGridBandedTableViewInfo* viewInfo = BandedViewInfo();
    // Cleared before the base ends the drag, and on a cancelled drag as well.
    if (TcxGridBandsViewInfo* bands = viewInfo ? viewInfo->BandsViewInfo() : nullptr) bands->SetDragging(false);
    struct Place {
        TcxGridBand* band;
        int row, col, index, group;
        bool visible;
        bool operator==(const Place&) const = default;
    };
    auto placeOf = [](TcxGridBandedColumn* c) {
        TcxGridBandedColumnPosition* p = c->Position();
        return Place{p->Band(), p->RowIndex(), p->ColIndex(), c->Index(), c->GroupIndex(), c->Visible()};
    };
    // The place is recorded before the base call, which may carry out the drop. The empty value
    // for a missing column is not compared, since the method returns first.
    const Place before = column ? placeOf(column) : Place{};
    TcxGridBandedTableView* view = column ? static_cast<TcxGridBandedTableView*>(column->GridView()) : nullptr;
    Derive::EndDragAndDrop(accepted);
    // The column may be gone after the base call, so its pointer is looked up in the view before
    // it is used again.
    if (!column || view->IndexOfItem(column) < 0) return;
    const Place after = placeOf(column);
    const bool heard = after.index != before.index || after.group != before.group || after.visible != before.visible;
    // Reports only moves that show in band, row or place alone. Going from row 0 to row 1 with the
    // same index is reported here; if the index also went from 4 to 2, it is not.
    if (!heard && !(after == before)) view->DoColumnPosChanged(column);
}

foundation::TcxDragAndDropObjectClass BandedColumnHeaderMovingObjectClass() {
    return [](foundation::TcxControl* control) -> std::unique_ptr<foundation::TcxDragAndDropObject> {
        return std::make_unique<TcxGridBandedColumnHeaderMovingObject>(control);
    };
}

}  // namespace grid
