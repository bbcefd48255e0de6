// What the bars ask of the dock sites, answered by the real sites.
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/windows/dock_rows.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars {

namespace {

// Forwards the bar core's questions and orders to the dock sites, resolving each raw pointer
// before using it. A site normally goes through Site, which yields null for one that is not live;
// queries then give an empty or neutral answer and orders do nothing, though focus and docking
// count as allowed and a background is still painted. A control goes through Toolbar, whose cast
// gives null for one that is not a toolbar window; moving, docking and undocking need both to
// resolve.
TdxBarControl* Toolbar(TCustomdxBarControl* control) { return dynamic_cast<TdxBarControl*>(RealBarControl(control)); }

// A handle that is no live site (a test's stand-in) gets the answers of no
// site.
TdxDockControl* Site(TdxDockControl* site) { return IsLiveDockControl(site) ? site : nullptr; }

}  // namespace

TdxDockControl* TdxBarSeams::CreateAutomaticDockSite(TdxBarManager* manager, TdxBarDockingStyle side) {
    TdxDockControl* site = TdxDockControl::CreateForStyle(side, manager);
    // The site becomes a child of the manager's owner only if that owner is a windowed control.
    // With a null manager or another kind of owner it is returned with no parent set here.
    if (auto* owner = dynamic_cast<platform::TWinControl*>(manager ? manager->Owner() : nullptr))
        site->SetParent(owner);
    return site;
}

// Deleting null does nothing, so a pointer that Site rejects is left alone.
void TdxBarSeams::FreeDockSite(TdxDockControl* site) { delete Site(site); }
TdxBarManager* TdxBarSeams::DockSiteManager(TdxDockControl* site) { return Site(site) ? site->BarManager() : nullptr; }
TdxBarDockingStyle TdxBarSeams::DockSiteStyle(TdxDockControl* site) { return Site(site) ? site->DockingStyle() : dsNone; }
bool TdxBarSeams::IsAutomaticDockSite(TdxDockControl* site) { return Site(site) && site->IsAutomatic(); }
bool TdxBarSeams::DockSiteHasWindow(TdxDockControl* site) { return Site(site) && site->HandleAllocated(); }

bool TdxBarSeams::AllowsDetachOnRestore(TdxDockControl* site) {
    // Only a TdxBarDockControl can allow this; a live site of another class answers false, just as
    // no site does.
    auto* placed = dynamic_cast<TdxBarDockControl*>(Site(site));
    return placed && placed->AllowsDetachOnRestore();
}

platform::TComponent* TdxBarSeams::DockSiteComponent(TdxDockControl* site) { return Site(site); }
TdxDockControl* TdxBarSeams::DockSiteOfComponent(platform::TComponent* component) {
    // The type alone decides, so null or a component of another class gives null. The live check
    // follows when the result is passed to the other methods.
    return dynamic_cast<TdxDockControl*>(component);
}

int TdxBarSeams::RowCount(TdxDockControl* site) { return Site(site) ? site->RowCount() : 0; }
TdxDockRow* TdxBarSeams::RowAt(TdxDockControl* site, int index) { return Site(site) ? site->Rows(index) : nullptr; }
int TdxBarSeams::RowIndex(TdxDockControl* site, TdxDockRow* row) { return Site(site) ? site->IndexOfRow(row) : -1; }
TdxDockRow* TdxBarSeams::AppendRow(TdxDockControl* site) { return Site(site) ? site->AppendRow() : nullptr; }

void TdxBarSeams::MoveBarToRow(TdxBar* bar, TdxDockRow* row) {
    // A bar already in the row is left untouched, which spares it being taken out and added again.
    if (!bar || bar->DockRow() == row) return;
    // The old row lets go of the bar while DockRow still names it; only then is the new row stored
    // and told. A null row stops after the store and leaves the bar in no row.
    bar->RemoveFromDockRow();
    bar->SetDockRow(row);
    if (row) row->AddBar(bar);
}

void TdxBarSeams::RemoveBarFromRow(TdxBar* bar, TdxDockRow* row) {
    if (row) row->RemoveBar(bar, true);
}

void TdxBarSeams::RemoveRow(TdxDockControl* site, TdxDockRow* row) {
    if (Site(site)) site->RemoveRow(row);
}

void TdxBarSeams::UpdateDockSiteLayout(TdxDockControl* site) {
    if (Site(site)) site->UpdateLayout();
}

void TdxBarSeams::DockBarAt(TdxDockControl* site, TCustomdxBarControl* control, platform::POINT clientPoint) {
    TdxBarControl* window = Toolbar(control);
    if (!Site(site) || !window) return;
    // Undocking passes false for layout because the docking that follows lays the site out once
    // for both steps. DockBar takes screen coordinates, hence the conversion of the client point.
    site->UndockBar(window, false);
    site->DockBar(window, site->ClientToScreen(clientPoint), true, true);
}

TdxBarPainter* TdxBarSeams::DockSitePainter(TdxDockControl* site) { return Site(site) ? site->Painter() : nullptr; }

void TdxBarSeams::FillDockSiteBackground(TdxDockControl* site, platform::HDC dc, const platform::RECT& rect,
                                         platform::TColor color, platform::HBRUSH brush, const platform::RECT& origin) {
    if (Site(site)) site->FillBackground(dc, rect, color, brush, origin);
    else FillRectOrBitmap(dc, rect, origin, brush, color, nullptr);
}

bool TdxBarSeams::DockingZoneContains(TdxDockControl* site, platform::POINT screenPoint) {
    // A site without a window claims no point, so its zone is not even asked for.
    if (!Site(site) || !site->HandleAllocated()) return false;
    const platform::TRect zone = site->DockingZone();
    return platform::PtInRect(&zone, screenPoint);
}

// A stand-in site refuses nothing.
bool TdxBarSeams::DockSiteCanFocus(TdxDockControl* site) { return !Site(site) || site->CanFocus(); }
bool TdxBarSeams::DockSiteCanDockBar(TdxDockControl* site, TdxBar* bar) { return !Site(site) || site->CanDockBar(bar); }

void TdxBarSeams::MoveBarInSite(TdxDockControl* site, TCustomdxBarControl* control, platform::POINT screenPoint) {
    if (TdxBarControl* window = Toolbar(control); Site(site) && window) site->MoveBar(window, screenPoint);
}

void TdxBarSeams::UndockBar(TdxDockControl* site, TCustomdxBarControl* control, bool layout) {
    if (TdxBarControl* window = Toolbar(control); Site(site) && window) site->UndockBar(window, layout);
}

void TdxBarSeams::DockBar(TdxDockControl* site, TCustomdxBarControl* control, platform::POINT screenPoint,
                          bool layout) {
    if (TdxBarControl* window = Toolbar(control); Site(site) && window) site->DockBar(window, screenPoint, layout);
}

platform::POINT TdxBarSeams::RowAnchorPoint(TdxDockControl* site, platform::POINT cursor, int row, bool alone) {
    // With no live site the cursor itself is the anchor, so the caller gets back the point it
    // passed in.
    return Site(site) ? site->RowAnchorPoint(row, alone, cursor) : cursor;
}

void TdxBarSeams::StoreColumnPositions(TdxDockControl* site) {
    if (Site(site)) site->StoreColumnPositions();
}

// ---- What the manager tells its dock controls ------------------------------------------------

void TdxBarSeams::SetDockControlRedraw(TdxDockControl* control, bool redraw) {
    TdxDockControl* site = Site(control);
    // The redraw state belongs to the window, so a site without one has nothing to switch.
    if (!site || !site->HandleAllocated()) return;
    platform::SendMessage(site->WindowHandle(), platform::WM_SETREDRAW, redraw ? 1 : 0, 0);
    // Switching redraw on does not by itself repaint what changed while it was off, so the whole
    // site is invalidated.
    if (redraw) site->Invalidate();
}

void TdxBarSeams::DockControlChanged(TdxDockControl* control, TdxDockControlChange change) {
    TdxDockControl* site = Site(control);
    if (!site) return;
    switch (change) {
        case TdxDockControlChange::Color: site->UpdateColor(); break;
        case TdxDockControlChange::Border: site->FrameChanged(); break;
        case TdxDockControlChange::ManagerChanged:
            // The buffering is brought up to date first, so that the repaint requested next
            // already uses it.
            site->UpdateDoubleBuffered();
            site->Invalidate();
            break;
        case TdxDockControlChange::AfterUpdate:
            // The order matters: empty rows go first so that the layout gives them no room, and
            // the frames are repainted last, once the bars have their final places.
            site->RemoveEmptyRows();
            site->UpdateLayout();
            site->RepaintBarFrames();
            break;
    }
}

}  // namespace bars
