// Dropping column and band headers, and sizing headers in lines.
#include "ui/grid/banded/banded_moving.h"

#include <cmath>

#include "platform/base/geometry.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/band_support.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/banded/bands_view_info.h"

namespace grid {

// --- Columns -----------------------------------------------------------------------------

namespace {

// Turns points and drop requests from header drags into changes of column, row and band positions.
// For columns, ColumnZoneAt finds a zone, ColumnDropAllowed and ColumnDropChanges judge it, and
// DropColumn applies it. For bands, CheckBandNesting may clear the destination, and DropBand then
// applies the drop after asking BandDropChanges or BandRemovableByDrop. Zones count visible rows
// and columns, while the position setters take indexes that count hidden ones too, so DropColumn
// converts between them. Both drops change positions under a view lock.
bool ZoneInBand(TcxGridBandViewInfo* info, const platform::TPoint& p, TcxGridBandedColumnContainerZone& zone) {
    if (TcxGridBandRowsViewInfo* rows = info->RowsViewInfo()) {
        for (int r = 0; r < rows->Count(); ++r) {
            TcxGridBandRowViewInfo* row = rows->Items(r);
            for (int c = 0; c < row->ColumnHeaderCount(); ++c) {
                const platform::TRect& header = row->ColumnHeaderBounds(c);
                if (!platform::PtInRect(&header, p)) continue;
                TcxGridBandedColumn* column = row->ColumnHeaders(c);
                zone.ItemIndex = column->VisibleIndex();
                zone.Band = column->Position()->Band();
                zone.RowIndex = column->Position()->VisibleRowIndex();
                // The middle belongs to the right half. For a header from 100 to 180 at visible
                // place 2, x = 139 gives 2 and x = 140 gives 3.
                zone.ColIndex = column->Position()->VisibleColIndex() + (p.X >= (header.Left + header.Right) / 2 ? 1 : 0);
                return true;
            }
        }
        const int row = info->RowAt(p);
        if (row < 0) return false;
        // RowAt may return the row count for a point below the last row, and that is already the
        // place to append. With three rows, a point over row 1 gives a new row at 2, and one below
        // them all gives 3.
        zone = {-1, info->Band(), row < rows->Count() ? row + 1 : row, 0};
        return true;
    }
    // A band without rows view info holds no columns to hit here, so the search goes down to its
    // children and stops at the first that yields a zone.
    for (int i = 0; i < info->ChildCount(); ++i)
        if (ZoneInBand(info->ChildViewInfos(i), p, zone)) return true;
    return false;
}

}  // namespace

bool ColumnZoneAt(TcxGridBandsViewInfo* viewInfo, const platform::TPoint& p, TcxGridBandedColumnContainerZone& zone) {
    TcxGridBands* bands = viewInfo->Bands();
    for (int i = 0; i < bands->VisibleRootCount(); ++i) {
        TcxGridBandViewInfo* root = viewInfo->RootBandViewInfos(i);
        const platform::TRect visible = root->VisibleArea();
        // Only the visible part of a root band can be hit, with the right edge excluded, so a
        // point on the border of two adjoining areas belongs to the right one.
        if (p.X < visible.Left || p.X >= visible.Right) continue;
        if (ZoneInBand(root, p, zone)) return true;
    }
    return false;
}

bool ColumnDropAllowed(TcxGridBandedColumn* column, const TcxGridBandedColumnContainerZone& zone) {
    TcxGridBand* own = column->Position()->Band();
    // Moves within a band pass before the restriction is looked at, so a band that holds its own
    // columns only can still have them rearranged.
    if (zone.Band == own) return true;
    return !(zone.Band && zone.Band->Options()->HoldOwnColumnsOnly()) &&
           !(own && own->Options()->HoldOwnColumnsOnly());
}

bool ColumnDropChanges(TcxGridBandedColumn* column, const TcxGridBandedColumnContainerZone& zone) {
    TcxGridBandedColumnPosition* p = column->Position();
    if (zone.Band != p->Band()) return true;
    const int ownRow = p->VisibleRowIndex();
    if (zone.IsNewRow()) {
        // A column alone in its row takes the row along. Alone in row 2, a new row at 2 or 3
        // leaves the order as it is; a column sharing its row always changes by getting a new one.
        const bool alone = p->Row() && p->Row()->VisibleCount() == 1;
        return !(alone && (zone.RowIndex == ownRow || zone.RowIndex == ownRow + 1));
    }
    const int ownCol = p->VisibleColIndex();
    // Before itself and after itself are the same place: for a column at visible place 1, both 1
    // and 2 change nothing.
    return !(zone.RowIndex == ownRow && (zone.ColIndex == ownCol || zone.ColIndex == ownCol + 1));
}

void DropColumn(TcxGridBandedColumn* column, const TcxGridBandedColumnContainerZone& zone) {
    TcxGridBand* band = zone.Band;
    if (!band) return;
    BandedViewLock lock(band->GridView());
    TcxGridBandedColumnPosition* p = column->Position();
    // The band is set first because the row and column indexes that follow are looked up in the
    // new band's rows.
    p->SetBandIndex(band->Index());
    TcxGridBandRows* rows = band->Rows();
    // The visible row index becomes an index among all rows. Past the last visible row the target
    // is the end, behind hidden rows too.
    const int targetRow =
        zone.RowIndex < rows->VisibleCount() ? rows->VisibleItems(zone.RowIndex)->Index() : rows->Count();
    if (zone.IsNewRow()) rows->Insert(targetRow);
    p->SetRowIndex(targetRow);
    // The clamp keeps the lookup in range when the band has fewer rows than the target index
    // needs.
    TcxGridBandRow* row = rows->Items(std::min(targetRow, rows->Count() - 1));
    int targetCol = row->Count();
    if (!zone.IsNewRow() && zone.ColIndex < row->VisibleCount()) {
        targetCol = row->IndexOf(row->VisibleItems(zone.ColIndex));
        const int own = row->IndexOf(column);
        // Taking the column out shifts those after it down by one. In A B C D, dropping A before C
        // finds C at 2 and lowers it to 1, giving B A C D.
        if (own >= 0 && own < targetCol) --targetCol;
    }
    p->SetColIndex(targetCol);
}

// --- Bands -------------------------------------------------------------------------------

void CheckBandNesting(TcxGridBandDrop& drop) {
    // Left and right drops put the source beside the destination under the same parent, so only
    // above and below need this check.
    if (!drop.Destination || (drop.Position != bipAbove && drop.Position != bipBelow)) return;
    TcxGridBand* from = nullptr;
    TcxGridBand* into = nullptr;
    // Columns belong to leaves. A leaf destination that gets the source below it passes its
    // columns to the source's first leaf; otherwise a source leaf with columns passes them to the
    // destination's first leaf.
    if (drop.Position == bipBelow && drop.Destination->IsLeaf() && drop.Destination->ColumnCount() > 0) {
        from = drop.Destination;
        into = drop.Source->FirstLeaf();
    } else if (drop.Source->IsLeaf() && drop.Source->ColumnCount() > 0) {
        from = drop.Source;
        into = drop.Destination->FirstLeaf();
    }
    if (from && into && from != into &&
        (from->Options()->HoldOwnColumnsOnly() || into->Options()->HoldOwnColumnsOnly()))
        drop.Destination = nullptr;
}

namespace {

bool HasVisibleBandOf(TcxGridBands* bands, TcxGridBandFixedKind kind) {
    for (int i = 0; i < bands->VisibleCount(); ++i)
        if (bands->VisibleItems(i)->FixedKind() == kind) return true;
    return false;
}

// A hidden band whose fixing shows nowhere may come back only at the edge
// of its group.
bool HiddenBandFits(const TcxGridBandDrop& drop) {
    TcxGridBands* bands = drop.Source->Bands();
    TcxGridBand* dest = drop.Destination;
    // Once a band of the same fixing shows, the group has a place of its own and these edge rules
    // no longer apply.
    if (HasVisibleBandOf(bands, drop.Source->FixedKind()) || !dest->IsRoot()) return false;
    const int firstNone = bands->FirstIndex(fkNone, true);
    const int lastNone = bands->LastIndex(fkNone, true);
    const int at = dest->VisibleRootIndex();
    // With unfixed roots 0 to 3, a hidden left-fixed band fits only left of root 0 and a
    // right-fixed one only right of root 3. An unfixed band fits between the fixed groups: with
    // two left-fixed roots, right of root 1.
    switch (drop.Source->FixedKind()) {
        case fkLeft: return drop.Position == bipLeft && at == firstNone && dest->FixedKind() == fkNone;
        case fkRight: return drop.Position == bipRight && at == lastNone && dest->FixedKind() == fkNone;
        case fkNone:
            return (drop.Position == bipRight && dest->FixedKind() == fkLeft && at == bands->RootLeftFixedCount() - 1) ||
                   (drop.Position == bipLeft && dest->FixedKind() == fkRight && at == lastNone + 1);
    }
    return false;
}

int OtherVisibleChildren(TcxGridBand* parent, TcxGridBand* except) {
    int count = 0;
    for (int i = 0; i < parent->VisibleChildBandCount(); ++i)
        if (parent->VisibleChildBands(i) != except) ++count;
    return count;
}

}  // namespace

bool BandDropChanges(const TcxGridBandDrop& drop) {
    if (drop.EmptyViewInsert) return true;
    TcxGridBand* source = drop.Source;
    TcxGridBand* dest = drop.Destination;
    if (!dest || dest == source) return false;
    // Showing a hidden band is itself a change, so next to a band of its own fixing any position
    // counts.
    if (!source->ActuallyVisible()) {
        if (source->FixedKind() == dest->FixedKind() && HasVisibleBandOf(source->Bands(), source->FixedKind()))
            return true;
        return HiddenBandFits(drop);
    }
    // A visible band cannot be dragged into a group with another fixing.
    if (source->FixedKind() != dest->FixedKind()) return false;
    const bool siblings = source->ParentBand() == dest->ParentBand();
    const int own = source->Position()->VisibleColIndex();
    const int other = dest->Position()->VisibleColIndex();
    // A band at visible place 1 already stands left of its sibling at 2 and right of the one at 0.
    // Above and below change nothing when the two bands are already nested that way with no other
    // visible child.
    switch (drop.Position) {
        case bipLeft: return !(siblings && other == own + 1);
        case bipRight: return !(siblings && other == own - 1);
        case bipAbove:
            return !(dest->ParentBand() == source && source->VisibleChildBandCount() == 1);
        case bipBelow:
            return !(source->ParentBand() == dest && OtherVisibleChildren(dest, source) == 0);
        default: return false;
    }
}

bool BandRemovableByDrop(const TcxGridBandDrop& drop, bool customizationFormOpen) {
    TcxGridBand* source = drop.Source;
    TcxGridBandedTableView* view = source->GridView();
    return source->VisibleForCustomization() && !drop.FromCustomizationForm && source->CanHide() && view &&
           (view->OptionsCustomize()->BandHiding() || customizationFormOpen);
}

namespace {

void HandChildrenTo(TcxGridBand* band, int bandIndex, int colIndex) {
    // Going backwards keeps the loop valid as children leave, and inserting each at the same place
    // keeps their order: of A and B sent to place 2, B goes first and A then pushes it to 3.
    for (int i = band->ChildBandCount() - 1; i >= 0; --i) {
        TcxGridBand* child = band->ChildBands(i);
        child->Position()->SetBandIndex(bandIndex);
        child->Position()->SetColIndex(colIndex);
    }
}

}  // namespace

bool DropBand(const TcxGridBandDrop& drop, bool customizationFormOpen) {
    TcxGridBand* source = drop.Source;
    TcxGridBand* dest = drop.Destination;
    TcxGridBandedTableView* view = source->GridView();
    bool changed = false;
    {
        BandedViewLock lock(view);
        // A destination takes precedence: if dropping there changes nothing, the band is neither
        // hidden nor moved elsewhere.
        if (dest) {
            if (BandDropChanges(drop)) {
                changed = true;
                // The destination's parent is the source itself here, so the source would become
                // its own parent unless its children first moved out to its level.
                if (drop.Position != bipBelow && dest->ParentBand() == source)
                    HandChildrenTo(source, source->Position()->BandIndex(), source->Position()->ColIndex());
                const bool below = drop.Position == bipBelow;
                source->Position()->SetBandIndex(below ? dest->Index() : dest->Position()->BandIndex());
                int col = below ? 0 : dest->Position()->ColIndex() + (drop.Position == bipRight ? 1 : 0);
                // The source is under the new parent by now, so its own place counts. Moved from 0
                // to the left of the band at 2, it must go to 1.
                if (source->Position()->ColIndex() < col) --col;
                source->Position()->SetColIndex(col);
                // The source has just taken the destination's place, so the destination can now
                // become its first child.
                if (drop.Position == bipAbove) {
                    dest->Position()->SetBandIndex(source->Index());
                    dest->Position()->SetColIndex(0);
                } else if (below) {
                    // The source slips in between the destination and its visible children.
                    // Inserting them at 0 from last to first keeps their order, and the source is
                    // passed over so that it does not become its own child.
                    for (int i = dest->VisibleChildBandCount() - 1; i >= 0; --i) {
                        TcxGridBand* child = dest->VisibleChildBands(i);
                        if (child == source) continue;
                        child->Position()->SetBandIndex(source->Index());
                        child->Position()->SetColIndex(0);
                    }
                }
                source->SetVisible(true);
            }
        } else if (BandRemovableByDrop(drop, customizationFormOpen)) {
            // Hiding a band that was already hidden does not count as a change.
            changed = source->Visible();
            source->SetVisible(false);
        } else if (drop.EmptyViewInsert) {
            changed = true;
            source->Position()->SetBandIndex(-1);
            source->SetVisible(true);
        }
    }
    // Raised after the block has released the lock, so handlers run once the whole move is
    // applied.
    if (changed && view) view->DoBandPosChanged(source);
    return changed;
}

int VertSizingLineCount(int startHeight, int dy, int lineHeight) {
    // Guards the division below; a height that is not positive gives one line.
    if (lineHeight <= 0) return 1;
    const double lines = static_cast<double>(startHeight + dy) / lineHeight;
    return std::max(1, static_cast<int>(std::lround(lines)));
}

}  // namespace grid
