// What the bars ask of their windows, answered by the real bar windows; a
// handle that is no real window (a test's stand-in) gets the answers of no
// window.
#include "platform/forms/form.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars {

namespace {

// The methods below convert a handle here, or through Toolbar, before calling anything on it. The
// raw pointer is never dereferenced, so a null result is the single test for having no window.
TCustomdxBarControl* Window(TCustomdxBarControl* control) { return RealBarControl(control); }

// Narrower than Window: a real bar window of another class also gives null here. The methods built
// on Toolbar therefore treat such a window like a missing one. The cast accepts null, so the
// result of Window needs no check of its own.
TdxBarControl* Toolbar(TCustomdxBarControl* control) { return dynamic_cast<TdxBarControl*>(Window(control)); }

}  // namespace

TCustomdxBarControl* TdxBarSeams::CreateBarControl(TdxBar* bar) { return TdxBarControl::CreateForBar(bar); }

// Deleting null does nothing, so a handle that is no real window is left alone. Any real bar
// window is deleted here, toolbar or not; compare FreeLinksControl, which spares toolbars.
void TdxBarSeams::FreeBarControl(TdxBar*, TCustomdxBarControl* control) { delete Window(control); }

void TdxBarSeams::HideControl(TCustomdxBarControl* control) {
    if (TCustomdxBarControl* window = Window(control)) window->HideWindow();
}

void TdxBarSeams::ShowControlWindow(TCustomdxBarControl* control) {
    if (TCustomdxBarControl* window = Window(control)) window->ShowNoActivate();
}

// Nothing is counted or locked at the start of an update. The work is done in EndControlUpdate, so
// nested pairs rebuild the toolbar once for each end, not once for the outermost.
void TdxBarSeams::BeginControlUpdate(TCustomdxBarControl*) {}

void TdxBarSeams::EndControlUpdate(TCustomdxBarControl* control) {
    if (TdxBarControl* window = Toolbar(control); window && window->TWinControl::HandleAllocated()) window->Rebuild();
}

TdxDockControl* TdxBarSeams::ControlDockControl(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Window(control);
    return window ? window->DockControl() : nullptr;
}

TdxBarDockingStyle TdxBarSeams::ControlDockingStyle(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Window(control);
    return window ? window->DockingStyle() : dsNone;
}

void TdxBarSeams::SetControlDockingStyle(TCustomdxBarControl* control, TdxBarDockingStyle style) {
    TdxBarControl* window = Toolbar(control);
    // Setting the style the toolbar already has must not redock it, so equal values end here.
    if (!window || window->DockingStyle() == style) return;
    // Redock takes both halves of the docking state, so the half that is not changing is read back
    // from the window. Before the window handle exists there is nothing to move, and the plain
    // setter is called instead.
    if (window->TWinControl::HandleAllocated()) window->Redock(style, window->DockControl());
    else window->SetDockingStyle(style);
}

void TdxBarSeams::SetControlDockControl(TCustomdxBarControl* control, TdxDockControl* dockControl) {
    TdxBarControl* window = Toolbar(control);
    if (!window || window->DockControl() == dockControl) return;
    // The mirror of SetControlDockingStyle: here the style is the half that stays, and again only
    // a toolbar with a window handle goes through Redock.
    if (window->TWinControl::HandleAllocated()) window->Redock(window->DockingStyle(), dockControl);
    else window->SetDockControl(dockControl);
}

void TdxBarSeams::SaveBarPosition(TCustomdxBarControl* control) {
    if (TdxBarControl* window = Toolbar(control)) window->SaveBarPosition();
}

bool TdxBarSeams::IsSavingBarPosition(TCustomdxBarControl* control) {
    TdxBarControl* window = Toolbar(control);
    return window && window->IsSavingPosition();
}

void TdxBarSeams::RebuildControl(TCustomdxBarControl* control) {
    if (TCustomdxBarControl* window = Window(control)) window->Rebuild();
}

void TdxBarSeams::RepaintCaption(TCustomdxBarControl* control) {
    if (TdxBarControl* window = Toolbar(control)) window->CaptionChanged();
}

void TdxBarSeams::RefreshControl(TCustomdxBarControl* control) {
    if (TdxBarControl* window = Toolbar(control)) window->RebuildWithFrame();
}

void TdxBarSeams::ControlFontChanged(TCustomdxBarControl* control) {
    if (TdxBarControl* window = Toolbar(control)) window->ApplyBarFont();
}

void TdxBarSeams::ApplyAlphaBlendValue(TCustomdxBarControl* control) {
    if (TCustomdxBarControl* window = Window(control)) window->ApplyAlphaBlend();
}

bool TdxBarSeams::HasFloatingBorder(TCustomdxBarControl* control) {
    TdxBarControl* window = Toolbar(control);
    // With no toolbar the answer is true, unlike most yes-or-no questions here, which then answer
    // false.
    return !window || window->HasFloatingBorder();
}

platform::SIZE TdxBarSeams::FloatingSize(TCustomdxBarControl* control) {
    TdxBarControl* window = Toolbar(control);
    // The size is asked for dsNone whatever the current style, so a docked toolbar still reports
    // its floating size.
    return window ? window->BarSizeFor(dsNone) : platform::SIZE{0, 0};
}

void TdxBarSeams::SetControlBounds(TCustomdxBarControl* control, const platform::RECT& bounds) {
    // The rectangle holds edges while SetBounds takes an origin and a size: edges 10, 20, 110, 50
    // become SetBounds(10, 20, 100, 30).
    if (TCustomdxBarControl* window = Window(control)) window->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

bool TdxBarSeams::ControlTouchesParentBottom(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Window(control);
    if (!window) return true;
    // Climbs from the bar to its form and requires the bottom edge to be flush at each level. A
    // bar at top 370 with height 30 in a parent of client height 400 passes; with height 29 it
    // ends at 399 and the answer is false. A window without a parent passes untested.
    for (platform::TWinControl* child = window; child && child->Parent(); child = child->Parent()) {
        platform::TWinControl* parent = child->Parent();
        if (child->Top() + child->Height() != parent->ClientHeight()) return false;
        // The form is the last parent compared against. Where the form itself lies within a parent
        // of its own does not matter.
        if (dynamic_cast<platform::TCustomForm*>(parent)) break;
    }
    return true;
}

int TdxBarSeams::ControlWindowKind(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Window(control);
    return window ? window->WindowKind() : 0;
}

TCustomdxBarControl* TdxBarSeams::ParentBarControl(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Window(control);
    return window ? window->ParentBarControl() : nullptr;
}

TdxBarItemLinks* TdxBarSeams::ControlItemLinks(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Window(control);
    return window ? window->ItemLinks() : nullptr;
}

bool TdxBarSeams::IsControlDestroying(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Window(control);
    return window && window->HasState(bcsInDestruction | bcsDestroyed);
}

bool TdxBarSeams::IsControlVisible(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Window(control);
    // The handle test comes first, so the system is asked only about a window that has been
    // created.
    return window && window->TWinControl::HandleAllocated() && platform::IsWindowVisible(window->WindowHandle());
}

bool TdxBarSeams::IsControlEnabled(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Window(control);
    // A missing window counts as enabled, so only a real window can report itself disabled.
    return !window || window->IsWindowEnabledNow();
}

bool TdxBarSeams::IsControlActive(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Window(control);
    return window && window->Active();
}

bool TdxBarSeams::RotatesText(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Window(control);
    return window && window->RotatesText();
}

bool TdxBarSeams::HasVerticalOrientation(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Window(control);
    return window && window->HasVerticalOrientation();
}

// The answer depends on the window alone: true for a toolbar, false for other bar windows. The
// item control is not consulted.
bool TdxBarSeams::AlignsItemControl(TCustomdxBarControl* control, TdxBarItemControl*) {
    return Toolbar(control) != nullptr;
}

platform::RECT TdxBarSeams::ControlClientRect(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Window(control);
    return window ? window->ClientRect() : platform::RECT{0, 0, 0, 0};
}

platform::POINT TdxBarSeams::ControlScreenToClient(TCustomdxBarControl* control, platform::POINT point) {
    TCustomdxBarControl* window = Window(control);
    // Without a window handle there is no origin to convert against, so the point comes back
    // unchanged, still in screen coordinates.
    return window && window->TWinControl::HandleAllocated() ? window->ScreenToClient(point) : point;
}

void TdxBarSeams::DeferRebuild(TCustomdxBarControl* control) {
    if (TCustomdxBarControl* window = Window(control)) window->DeferRebuild();
}

void TdxBarSeams::CreateItemControls(TCustomdxBarControl* control) {
    // Before the handle exists the request is dropped, not remembered, so it has to be made again
    // once the window is created.
    if (TCustomdxBarControl* window = Window(control); window && window->TWinControl::HandleAllocated())
        window->CreateControls();
}

void TdxBarSeams::ForgetLink(TCustomdxBarControl* control, TdxBarItemLink* link) {
    if (TCustomdxBarControl* window = Window(control)) window->ForgetLink(link);
}

void TdxBarSeams::FreeLinksControl(TCustomdxBarControl* control) {
    TCustomdxBarControl* window = Window(control);
    // Toolbars are skipped because FreeBarControl is the method that deletes them. Only the other
    // real bar windows are deleted here.
    if (window && !dynamic_cast<TdxBarControl*>(window)) delete window;
}

}  // namespace bars
