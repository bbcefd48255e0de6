// Dock sites: the rows of bar windows, docking and undocking, the row
// geometry on the screen, and laying the windows of each row out.
#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/design/toolbars_popup.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/bar_moving.h"
#include "ui/bars/windows/dock_rows.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/controls/control_utils.h"

namespace bars {

using platform::TPoint;
using platform::TRect;

// An index out of range gives null instead of failing, and RowThickness, ColumnAtPoint and
// ArrangeRow rely on that to treat such a row as empty.
TdxDockRow* TdxDockControl::Rows(int index) const {
    return index >= 0 && index < RowCount() ? rows_[static_cast<std::size_t>(index)] : nullptr;
}

// Gives -1 for a row that is not in the list.
int TdxDockControl::IndexOfRow(const TdxDockRow* row) const {
    const auto it = std::find(rows_.begin(), rows_.end(), row);
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

// The site allocates the row and keeps a raw pointer to it; RemoveEmptyRows is where rows left
// without bars and columns are deleted.
TdxDockRow* TdxDockControl::AppendRow() {
    rows_.push_back(new TdxDockRow(this));
    return rows_.back();
}

void TdxDockControl::RemoveRow(TdxDockRow* row) { std::erase(rows_, row); }

// Loops over a copy of the list, because erasing from rows_ would invalidate the iteration. A row
// goes when it has neither assigned bars nor columns, so a row whose bars have no window at the
// moment keeps its place and the row numbers after it hold.
void TdxDockControl::RemoveEmptyRows() {
    for (TdxDockRow* row : std::vector<TdxDockRow*>(rows_))
        if (row->BarCount() == 0 && row->ColumnCount() == 0) {
            // The pointer leaves the list before the delete, so that rows_ holds no dangling row
            // while the destructor runs.
            std::erase(rows_, row);
            delete row;
        }
}

platform::ClassRef<TdxBarControl> TdxDockControl::BarControlClass() { return platform::ClassOf<TdxBarControl>(); }

// ---- Geometry ----------------------------------------------------------------------------------

int TdxDockControl::RowThickness(int index) {
    TdxDockRow* row = Rows(index);
    if (!row || !row->HasDockedWindow()) return 0;
    int thickness = 0;
    for (int c = 0; c < row->ColumnCount(); ++c) {
        TdxBarControl* window = row->Columns(c)->BarControl();
        thickness = std::max(thickness, IsVertical() ? window->Width() : window->Height());
    }
    if (index < RowCount() - 1)
        if (TdxBarPainter* painter = Painter()) thickness += painter->DockRowSpacing();
    return thickness;
}

// Takes a snapshot of the rows for the geometry functions, which know nothing of windows. It is
// built anew on each call from the current window sizes, so zones taken before a layout do not
// describe the rows after it.
TdxDockRowZones TdxDockControl::RowZones() {
    TdxDockRowZones zones;
    zones.NearSide = IsNearSide();
    zones.ClientExtent = ClientAcross();
    TdxBars* bars = BarsOfManager();
    // A far site counts its rows from the far edge while a bar is being moved, and this flag
    // switches RowSpan to that.
    zones.Dragging = bars && bars->IsMovingBar();
    for (int r = 0; r < RowCount(); ++r) zones.Thickness.push_back(RowThickness(r));
    return zones;
}

TRect TdxDockControl::RowRect(int row) {
    if (row < 0 || row >= RowCount()) return TRect{};
    int start, end;
    RowZones().RowSpan(row, start, end);
    return IsVertical() ? TRect{start, 0, end, ClientHeight()} : TRect{0, start, ClientWidth(), end};
}

// The row depends on the coordinate across the rows alone: X in a vertical site, Y in a horizontal
// one.
TdxDockRowHit TdxDockControl::RowAtPoint(TPoint screenPoint) {
    const TPoint p = ScreenToClient(screenPoint);
    return DockRowAt(RowZones(), IsVertical() ? p.X : p.Y);
}

// Gives the index at which a bar dropped at the point is inserted: before the first column whose
// bar has a docked position at or past it. With docked positions 0, 100 and 200, a coordinate of
// 100 gives 1, 101 gives 2 and 250 gives 3, the end of the row.
int TdxDockControl::ColumnAtPoint(int index, TPoint screenPoint) {
    TdxDockRow* row = Rows(index);
    if (!row || row->ColumnCount() == 0) return 0;
    TPoint p = ScreenToClient(screenPoint);
    TdxBars* bars = BarsOfManager();
    TdxBar* moving = bars ? bars->MovingBar() : nullptr;
    // While a bar is being moved the point is the mouse, somewhere inside the bar. Taking off the
    // grab offset compares the bar's leading edge with the other bars instead.
    if (auto* window = moving ? dynamic_cast<TdxBarControl*>(moving->Control()) : nullptr;
        window && !window->IsUpdateLocked()) {
        const TPoint grab = window->GrabOffsetFor(DockingStyle());
        if (IsVertical())
            p.Y -= grab.Y;
        else
            p.X -= grab.X;
    }
    for (int c = 0; c < row->ColumnCount(); ++c) {
        TdxBar* bar = row->Columns(c)->BarControl()->Bar();
        if ((IsVertical() ? bar->DockedTop() : bar->DockedLeft()) >= (IsVertical() ? p.Y : p.X)) return c;
    }
    return row->ColumnCount();
}

// Works the other way round from RowAtPoint: the coordinate along the row stays, and the one
// across is replaced by the middle of the band that leads to this row.
TPoint TdxDockControl::RowAnchorPoint(int row, bool alone, TPoint screenPoint) {
    TPoint p = ScreenToClient(screenPoint);
    const int across = DockRowAnchor(RowZones(), row, alone);
    if (IsVertical())
        p.X = across;
    else
        p.Y = across;
    return ClientToScreen(p);
}

TRect TdxDockControl::DockingZone() {
    TRect r = BoundsRect();
    const int zone = dxDockingZoneWidth;
    // The zone widens a horizontal site on all four sides, but a vertical one only to the left and
    // right.
    platform::InflateRect(&r, zone, IsHorizontal() ? zone : 0);
    // BoundsRect is relative to the parent, so the parent's window is needed to map it to the
    // screen. Without that window the rectangle is returned in the parent's coordinates.
    const platform::HWND parent = Parent() && Parent()->HandleAllocated() ? Parent()->WindowHandle() : nullptr;
    return parent ? foundation::MapRectBetweenWindows(r, parent, nullptr) : r;
}

// ---- Docking -----------------------------------------------------------------------------------

void TdxDockControl::DockBar(TdxBarControl* window, TPoint screenPoint, bool apply, bool byProgram) {
    if (!manager_) return;
    TdxBar* bar = window->Bar();
    int r;
    bool alone;
    if (byProgram) {
        // By program the bar's stored row counts, and the point serves only for the position along
        // the row.
        r = bar->Row();
        alone = bar->OneOnRow();
    } else {
        const TdxDockRowHit hit = RowAtPoint(screenPoint);
        r = hit.Row;
        alone = hit.NewRow;
    }
    if (bar->WholeRow()) alone = true;
    bool intoExisting = false;
    // While loaded bars are placed or windows are recreated, bars may arrive before the bars of
    // earlier rows. A bar stored in row 2 of an empty site therefore makes rows 0 to 2, and the
    // bars that follow find theirs.
    if (byProgram && (manager_->IsPlacingLoadedBars() || manager_->IsRecreatingWindows()) && r >= RowCount()) {
        // A stored row past every bar of the manager can only be damaged:
        // the bar opens a new last row instead of a run of empty ones.
        const int bars = manager_->Bars() ? manager_->Bars()->Count() : 0;
        if (r > bars) {
            r = RowCount();
            alone = true;
        } else {
            while (RowCount() <= r) AppendRow();
            // The bar's own row has just been made, so a bar that stands alone goes into it;
            // inserting one more row would shift the numbers of the rows after it.
            intoExisting = alone;
        }
    } else {
        // A new row may go right after the last one, while a bar that joins needs an existing row.
        // With two rows and a wanted row 5, a bar alone gets 2 and a joining bar gets 1.
        if (r > RowCount() - 1 + (alone ? 1 : 0)) r = RowCount() - (alone ? 0 : 1);
        // In an empty site a joining bar comes out as -1; it is raised to 0, and the next test
        // then opens the first row for it.
        r = std::max(r, 0);
    }
    if (r >= RowCount()) alone = true;
    // A row held by another whole-row bar cannot be shared, so the bar opens a new row in front of
    // it. The window itself is left out of the test, as it may still have a column there.
    if (!alone)
        if (TdxDockRow* row = Rows(r))
            for (int c = 0; c < row->ColumnCount() && !alone; ++c) {
                TdxBarControl* other = row->Columns(c)->BarControl();
                alone = other != window && other->Bar()->WholeRow();
            }
    TdxDockRow* row;
    TdxDockCol* column;
    if (alone && intoExisting) {
        row = rows_[static_cast<std::size_t>(r)];
        column = row->AddColumn(window);
    } else if (alone) {
        row = new TdxDockRow(this);
        // The rows from r on move down by one; the new row takes the index r.
        rows_.insert(rows_.begin() + r, row);
        column = row->AddColumn(window);
    } else {
        row = rows_[static_cast<std::size_t>(r)];
        column = row->InsertColumn(ColumnAtPoint(r, screenPoint), window);
    }
    row->UpdateOneOnRow();
    // The bar's link and the row's list of bars change together, and the old row is left first, so
    // that the bar is not listed in two rows.
    if (bar->DockRow() != row) {
        bar->RemoveFromDockRow();
        bar->SetDockRow(row);
        row->AddBar(bar);
    }
    // From the mouse the point becomes the window's corner by taking off the grab offset. By
    // program it is taken as the corner already.
    TPoint p = screenPoint;
    if (!byProgram) {
        const TPoint grab = window->GrabOffsetFor(window->DockingStyle());
        p.X -= grab.X;
        p.Y -= grab.Y;
    }
    p = ScreenToClient(p);
    // A bar dragged past the start of the row is stored at 0, not at a negative position.
    if (IsVertical())
        p.Y = std::max(p.Y, 0);
    else
        p.X = std::max(p.X, 0);
    column->SetPosition(p);
    // Without apply just the rows, columns and positions are updated; no window is moved and the
    // caller has to run the layout.
    if (!apply) return;
    // A window being dragged does not get its bounds from here.
    if (!IsMovingBarWindow(window)) window->SetBounds(p.X, p.Y, window->Width(), window->Height());
    UpdateLayout();
    // The position is stored after the layout, since ArrangeRow may have changed it. While bars
    // are being loaded or recreated it is not stored, because the rows are still incomplete and
    // the layout is provisional.
    if (!manager_->IsPlacingLoadedBars() && !manager_->IsRecreatingWindows()) column->StorePosition();
}

// Takes the window's column out of its row. The search ends with the deletion, so the loop does
// not go on over rows_ after a change to the rows.
void TdxDockControl::UndockBar(TdxBarControl* window, bool apply) {
    for (TdxDockRow* row : rows_)
        if (TdxDockCol* column = row->ColumnOfWindow(window)) {
            row->DeleteColumn(row->IndexOfColumn(column));
            break;
        }
    if (apply) UpdateLayout();
}

void TdxDockControl::UndockColumn(TdxDockCol* column, bool apply) {
    for (TdxDockRow* row : rows_)
        if (const int index = row->IndexOfColumn(column); index >= 0) {
            row->DeleteColumn(index);
            break;
        }
    if (apply) UpdateLayout();
}

// The window leaves its old column first, so RowAtPoint and ColumnAtPoint in DockBar see the rows
// without it. The undocking skips the layout, because DockBar runs one for both steps.
void TdxDockControl::MoveBar(TdxBarControl* window, TPoint screenPoint) {
    UndockBar(window, false);
    DockBar(window, screenPoint, true);
    // The cached background is dropped before the frames are painted again, otherwise they could
    // be drawn from the old picture.
    if (HasCustomBackground()) {
        ClearBackgroundCache();
        RepaintBarFrames();
    }
}

void TdxDockControl::StoreColumnPositions() {
    for (TdxDockRow* row : rows_)
        for (int c = 0; c < row->ColumnCount(); ++c) row->Columns(c)->StorePosition();
}

// ---- Layout ------------------------------------------------------------------------------------

void TdxDockControl::ArrangeRows() {
    const int length = ClientAlong();
    // Rows laid out from the near edge start where the rows before them
    // end: the start is carried along instead of summed again per row.
    TdxBars* bars = BarsOfManager();
    // The opposite of the case in which RowSpan counts from the far edge. There a row's start
    // depends on the rows after it, so it cannot be carried along and ArrangeRow asks RowRect for
    // it.
    const bool fromNearEdge = IsNearSide() || !(bars && bars->IsMovingBar());
    int across = 0;
    for (int r = 0; r < RowCount(); ++r) {
        if (fromNearEdge) arrangingAcross_ = across;
        if (rows_[static_cast<std::size_t>(r)]->HasDockedWindow()) ArrangeRow(r, length);
        // Must follow ArrangeRow, as RowThickness reads the sizes the windows have just been
        // given. Rows 28 and 30 thick start at 0 and 28.
        if (fromNearEdge) across += RowThickness(r);
    }
    // A later call of ArrangeRow on its own then finds its start through RowRect.
    arrangingAcross_ = -1;
}

// Works in three steps: it measures the windows with their borders, lets ArrangeDockRow compute
// the placements, and applies these to columns and windows. The measures speak of along and
// across, so one computation serves both horizontal and vertical sites.
void TdxDockControl::ArrangeRow(int index, int length) {
    TdxDockRow* row = Rows(index);
    if (!row || row->ColumnCount() == 0) return;
    TdxBarPainter* painter = Painter();
    const TdxBarDockingStyle style = DockingStyle();
    const bool vertical = IsVertical();
    int rowStart = arrangingAcross_;
    if (rowStart < 0) {
        const TRect rowRect = RowRect(index);
        rowStart = vertical ? rowRect.Left : rowRect.Top;
    }
    std::vector<TdxDockColumnMeasure> measures;
    for (int c = 0; c < row->ColumnCount(); ++c) {
        TdxDockCol* column = row->Columns(c);
        TdxBarControl* window = column->BarControl();
        TdxBar* bar = window->Bar();
        // Clears the result of the last layout before measuring; the placement sets it again
        // below.
        window->SetTruncated(false);
        TRect borders{};
        if (painter) painter->BarBorderSizes(bar, style, false, borders);
        const int alongBorders = vertical ? borders.Top + borders.Bottom : borders.Left + borders.Right;
        const int acrossBorders = vertical ? borders.Left + borders.Right : borders.Top + borders.Bottom;
        TdxDockColumnMeasure m;
        m.MinLength = (vertical ? window->MinHeightFor(style) : window->MinWidthFor(style)) + alongBorders;
        m.MaxLength = (vertical ? window->MaxHeightFor(style) : window->MaxWidthFor(style)) + alongBorders;
        // A bar that can shrink must keep room for its mark even when the mark is not visible yet.
        // With a minimum of 40 and a mark of 12 it shrinks to 52 at the least. A bar of fixed
        // length gets no such addition.
        if (!window->MarkVisible() && m.MinLength != m.MaxLength) m.MinLength += window->MarkSizeValue();
        m.StoredAlong = vertical ? column->Position().Y : column->Position().X;
        m.MultiLine = window->IsMultiLine();
        m.WholeRow = bar->WholeRow();
        m.UseRestSpace = bar->UseRestSpace();
        m.Dragged = IsMovingBarWindow(window);
        const bool markOutside = painter && painter->ShowsQuickCustomizeMark();
        // Gives the thickness for a total length by asking the window how its content wraps in
        // what is left. For a length of 200, borders of 6 and a mark of 12, the content gets 182,
        // or 194 if the painter shows the mark outside. The borders across the row are added to
        // the answer.
        m.ThicknessAt = [=](int len) {
            const int inner = len - alongBorders - (markOutside ? 0 : window->MarkExtent());
            const platform::TSize size = vertical ? window->SizeForHeight(style, inner) : window->SizeForWidth(style, inner);
            return (vertical ? size.cx : size.cy) + acrossBorders;
        };
        const platform::TSize single = vertical ? window->SizeForHeight(style, m.MaxLength - alongBorders)
                                                : window->SizeForWidth(style, m.MaxLength - alongBorders);
        m.SingleLineThickness = (vertical ? single.cx : single.cy) + acrossBorders;
        measures.push_back(std::move(m));
    }
    // The measures are passed by reference because the layout may change a StoredAlong; they must
    // stay in column order to match the placements.
    const std::vector<TdxDockColumnPlacement> placed =
        ArrangeDockRow(measures, length, rowStart, manager_ && manager_->AutoAlignBars());
    for (int c = 0; c < row->ColumnCount(); ++c) {
        TdxDockCol* column = row->Columns(c);
        TdxBarControl* window = column->BarControl();
        const TdxDockColumnPlacement& p = placed[static_cast<std::size_t>(c)];
        // Writes a start changed by the layout back to the column, so a bar pushed back by a
        // dragged one stays there in the next layout.
        TPoint stored = column->Position();
        (vertical ? stored.Y : stored.X) = measures[static_cast<std::size_t>(c)].StoredAlong;
        column->SetPosition(stored);
        window->SetTruncated(p.Truncated);
        const TRect bounds = vertical ? TRect{p.Across, p.Along, p.Across + p.Thickness, p.Along + p.Length}
                                      : TRect{p.Along, p.Across, p.Along + p.Length, p.Across + p.Thickness};
        // Windows that already stand right are not moved, which spares their repainting and keeps
        // windowMoves_ a count of real changes.
        if (window->BoundsRect() != bounds) {
            window->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
            ++windowMoves_;
        }
        // Done even for unchanged bounds, since the truncation may have changed.
        window->RebuildViewInfo();
    }
}

void TdxDockControl::RepaintBarFrames() {
    for (TdxDockRow* row : rows_)
        for (int c = 0; c < row->ColumnCount(); ++c) {
            TdxBarControl* window = row->Columns(c)->BarControl();
            // A wParam of 1 asks for the entire frame to be painted; Repaint then covers the
            // client area.
            if (window->HandleAllocated()) platform::SendMessage(window->WindowHandle(), platform::WM_NCPAINT, 1, 0);
            window->Repaint();
        }
}

void TdxDockControl::FrameChanged() {
    // Size, place and order stay as they are; SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE,
    // so that new border widths take effect.
    constexpr platform::UINT flags = platform::SWP_NOMOVE | platform::SWP_NOSIZE | platform::SWP_NOZORDER |
                                     platform::SWP_NOACTIVATE | platform::SWP_FRAMECHANGED;
    if (HandleAllocated()) {
        platform::SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0, flags);
        for (TdxDockRow* row : rows_)
            for (int c = 0; c < row->ColumnCount(); ++c)
                if (TdxBarControl* window = row->Columns(c)->BarControl(); window->HandleAllocated())
                    platform::SetWindowPos(window->WindowHandle(), nullptr, 0, 0, 0, 0, flags);
    }
    // New borders change the client areas, so the layout comes after the frames.
    UpdateLayout();
}

void TdxDockControl::BottomRowsChanged() {
    if (DockingStyle() != dsBottom) return;
    for (TdxDockRow* row : rows_)
        for (int c = 0; c < row->ColumnCount(); ++c) {
            TdxBarControl* window = row->Columns(c)->BarControl();
            if (!window->Bar()->IsBottomFullRowBar()) continue;
            window->RefreshFrame();
            window->Rebuild();
        }
}

// Compares the size across the rows before and after, so an open menu closes only if a visible
// site really changed.
void TdxDockControl::FitSize() {
    const int old = IsVertical() ? Width() : Height();
    SetAcrossSize(FittedSize());
    if (Visible() && old != (IsVertical() ? Width() : Height())) CloseActiveBarWindow();
}

// A menu open from a bar of this site closes when the site changes size.
void TdxDockControl::CloseActiveBarWindow() {
    TCustomdxBarControl* active = RealBarControl(ActiveBarWindow());
    if (!active) return;
    // The active window may be a submenu; the bar it was opened from stands at the top of the
    // parent chain.
    TCustomdxBarControl* top = active;
    while (top->ParentBarControl()) top = top->ParentBarControl();
    auto* toolbar = dynamic_cast<TdxBarControl*>(top);
    // Nothing closes if the top window is no toolbar or is the quick customization window, or
    // while the active window holds the mouse capture.
    if (!toolbar || toolbar->IsQuickCustomizationWindow() || platform::GetCapture() == active->WindowHandle()) return;
    // A placed site answers for the toolbars docked in it. An automatic site also takes toolbars
    // of its manager docked elsewhere, and any toolbar when no form is found.
    const bool ours = toolbar->DockControl() == this || (!dynamic_cast<TdxBarDockControl*>(this) &&
                                                         (toolbar->BarManager() == manager_ || !AnyForm()));
    if (ours) active->Close();
}

// The qualified name is needed: without it the call would find this method again and recurse.
void TdxDockControl::ShowToolbarsPopup() { bars::ShowToolbarsPopup(manager_, Painter()); }

// ---- The placed site ---------------------------------------------------------------------------

bool TdxBarDockControl::CanDockBar(TdxBar* bar) {
    if (!TdxDockControl::CanDockBar(bar)) return false;
    // A site inside the bar's own window cannot take it.
    auto* window = bar ? dynamic_cast<TdxBarControl*>(RealBarControl(bar->Control())) : nullptr;
    // The ancestor test needs both windows; without a bar window or a handle there is nothing to
    // enclose the site, and the bar is accepted.
    return !(window && window->HandleAllocated() && HandleAllocated() &&
             HasAncestorWindow(WindowHandle(), window->WindowHandle()));
}

void TdxBarDockControl::SetDockAlign(TdxBarDockAlign value) {
    if (value == dockAlign_) return;
    // Both tables are indexed by TdxBarDockAlign and must keep its order: dalLeft is 3 and picks
    // dsLeft and alLeft. With dalNone the bars take the top style while the site is not aligned.
    static constexpr TdxBarDockingStyle styles[] = {dsTop, dsTop, dsBottom, dsLeft, dsRight};
    static constexpr platform::TAlign aligns[] = {platform::alNone, platform::alTop, platform::alBottom,
                                                  platform::alLeft, platform::alRight};
    TdxBarManager* manager = BarManager();
    // The windows are collected beforehand, so the loops below do not walk the rows while styles
    // and alignment change.
    std::vector<TdxBarControl*> windows;
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < Rows(r)->ColumnCount(); ++c) windows.push_back(Rows(r)->Columns(c)->BarControl());
    // Holds the manager's updates until style and alignment agree. Each BeginUpdate needs its
    // EndUpdate, so the handler below calls it too before passing the exception on.
    if (manager) manager->BeginUpdate();
    try {
        dockAlign_ = value;
        for (TdxBarControl* window : windows) window->SetDockingStyle(styles[value]);
        SetAlign(aligns[value]);
    } catch (...) {
        if (manager) manager->EndUpdate();
        throw;
    }
    if (manager) manager->EndUpdate();
    // The rebuild waits until the update lock is released and the site has its new alignment.
    for (TdxBarControl* window : windows) window->Rebuild();
    if (Parent()) Parent()->Invalidate();
}

}  // namespace bars
