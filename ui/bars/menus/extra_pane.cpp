// The extra pane's dock site and bar window.
#include "ui/bars/menus/extra_pane.h"

#include "platform/forms/canvas.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_container_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/application_menu_helpers.h"
#include "ui/bars/painters/bar_painter.h"

namespace bars {

using platform::TRect;

// ---- The dock site --------------------------------------------------------------------------

TdxBarExtraPaneDockControl::TdxBarExtraPaneDockControl(platform::TComponent* owner) : Derive(owner) {
    SetAllowDocking(false);
}

// The pane is created with a null owner, so no component frees it and the site has to.
TdxBarExtraPaneDockControl::~TdxBarExtraPaneDockControl() {
    delete pane_;
    pane_ = nullptr;
}

platform::ClassRef<TdxBarControl> TdxBarExtraPaneDockControl::BarControlClass() {
    return platform::ClassOf<TdxBarExtraPaneControl>();
}

// One pane is kept and reused as long as the same bar is shown; a different bar replaces it. A
// null bar drops a pane that belongs to another bar, and ArrangeRows then finds nothing to place.
void TdxBarExtraPaneDockControl::ShowBar(TdxBar* bar, const TRect& bounds) {
    if (pane_ && pane_->Bar() != bar) {
        delete pane_;
        pane_ = nullptr;
    }
    if (!pane_ && bar) {
        pane_ = new TdxBarExtraPaneControl(this, bar);
        pane_->SetParent(this);
    }
    SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    SetVisible(true);
    HandleNeeded();
    // The window is placed through the API as well, so that it appears without taking the
    // activation from the menu or changing its place among its siblings.
    platform::SetWindowPos(WindowHandle(), nullptr, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
                           platform::SWP_NOACTIVATE | platform::SWP_NOZORDER | platform::SWP_SHOWWINDOW);
    ArrangeRows();
}

// The bar window always fills the site.
void TdxBarExtraPaneDockControl::ArrangeRows() {
    // SizeChanged also leads here, and it can do so before ShowBar has created a pane.
    if (!pane_) return;
    const TRect client = ClientRect();
    // On the first pass the bounds are set before the handle is made, so the window is created at
    // its final size. Creating the handle is also what expands the container entries, in
    // CreateHandle.
    if (!pane_->HandleAllocated()) {
        pane_->SetBounds(client.Left, client.Top, client.Width(), client.Height());
        pane_->SetVisible(true);
        pane_->HandleNeeded();
    }
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE even when the size is the same, so
    // WMNCCalcSize gets to remove the non-client area.
    platform::SetWindowPos(pane_->WindowHandle(), nullptr, client.Left, client.Top, client.Width(), client.Height(),
                           platform::SWP_NOACTIVATE | platform::SWP_NOZORDER | platform::SWP_SHOWWINDOW |
                               platform::SWP_FRAMECHANGED);
    // The layout depends on the client size, so it is rebuilt only after the window has its new
    // bounds.
    pane_->RebuildViewInfo();
    pane_->Invalidate();
}

// ---- The bar window -------------------------------------------------------------------------

TdxBarExtraPaneControl::TdxBarExtraPaneControl(TdxBarExtraPaneDockControl* site, TdxBar* bar)
    : Derive(nullptr, bar) {
    (void)site;
    SetDockingStyle(dsTop);
}

// The handle is destroyed here, while expansion_ and this class's DestroyWnd still exist. From a
// base destructor the override would no longer be reached and the entries would not be collapsed.
TdxBarExtraPaneControl::~TdxBarExtraPaneControl() {
    if (TWinControl::HandleAllocated()) DestroyHandle();
}

void TdxBarExtraPaneControl::DeclareMessages(platform::TMessageMap<TdxBarExtraPaneControl>& map) {
    map.On<&TdxBarExtraPaneControl::WMNCCalcSize>(platform::WM_NCCALCSIZE);
}

// The path is pane, dock site, menu. The result is null until ShowBar has given the pane its
// parent, or when the site does not lie in a bar control; the overrides that ask the menu
// therefore either fall back to the base class or do nothing.
TCustomdxBarControl* TdxBarExtraPaneControl::Menu() const {
    platform::TWinControl* site = Parent();
    return site ? dynamic_cast<TCustomdxBarControl*>(site->Parent()) : nullptr;
}

// Controls that do not exist yet are created, because a row's height comes from its control; a
// link that still has none adds nothing. Two rows of 22 with a separator of 6 before the second
// give 22 + 6 + 22 = 50.
int TdxBarExtraPaneControl::ContentHeight() {
    TdxBarItemLinks* links = ItemLinks();
    int height = 0;
    for (int i = 0; links && i < links->ShownCount(); ++i) {
        TdxBarItemLink* link = links->ShownLink(i);
        if (!link->Control()) link->CreateControl();
        if (TdxBarItemControl* control = link->Control()) height += SeparatorBefore(link) + control->HeightWithMinimum();
    }
    return height;
}

// A zero result with the rectangle left unchanged tells Windows that the client area covers the
// whole window.
void TdxBarExtraPaneControl::WMNCCalcSize(platform::TMessage& m) { m.Result = 0; }

void TdxBarExtraPaneControl::CalcItemsArea() {
    TCustomdxBarControl::CalcItemsArea();
    TRect items = ItemsRect();
    // Only the left edge moves, so the rows become two pixels narrower instead of shifting past
    // the right edge.
    items.Left += 2;
    SetItemsRect(items);
}

void TdxBarExtraPaneControl::CalcLayout() {
    TCustomdxBarControl::CalcLayout();
    ArrangeItems(1, 0);
}

bool TdxBarExtraPaneControl::AcceptsMouseInput() {
    TCustomdxBarControl* menu = Menu();
    return menu ? menu->AcceptsMouseInput() : TdxBarControl::AcceptsMouseInput();
}

// The entries are in place while the window exists; the rebuild that a
// change of the links asks for leaves them so.
void TdxBarExtraPaneControl::CreateHandle() {
    // The entries are expanded before the base class creates the window, so they are already among
    // the links by then. The expansion object is kept and used again if the handle is recreated.
    // While customizing, the links stay unexpanded.
    if (!IsCustomizing() && ItemLinks()) {
        if (!expansion_) expansion_ = std::make_unique<TdxBarContainerExpansion>();
        expansion_->Expand(ItemLinks());
    }
    TdxBarControl::CreateHandle();
}

void TdxBarExtraPaneControl::DestroyWnd() {
    TdxBarControl::DestroyWnd();
    // This undoes CreateHandle in reverse order: the window goes first, then the entries it was
    // showing.
    if (expansion_) expansion_->Collapse();
}

void TdxBarExtraPaneControl::DoClose() {
    // The pane does not close on its own; a request to close it closes the whole menu.
    if (TCustomdxBarControl* menu = Menu()) menu->Close();
}

void TdxBarExtraPaneControl::CloseByEscape() {
    if (TCustomdxBarControl* menu = Menu()) menu->CloseByEscape();
}

void TdxBarExtraPaneControl::DrawSeparator(const TRect& rect, bool vertical) {
    (void)vertical;
    if (TdxBarPainter* painter = ActivePainter())
        painter->PaintExtraPaneSeparator(this, ActiveCanvas(), rect, BackgroundBrushOfWindow(), true);
}

void TdxBarExtraPaneControl::DrawBarBackground(const TRect& rect) {
    // The null brush makes FillBackground choose the menu's brush through BackgroundBrushOfWindow.
    FillBackground(ActiveCanvas()->Handle(), rect, nullptr, platform::clNone);
}

// The pane lies on the menu: it takes the menu's brush, not a toolbar's.
platform::HBRUSH TdxBarExtraPaneControl::BackgroundBrushOfWindow() {
    TCustomdxBarControl* menu = Menu();
    return menu ? menu->BackgroundBrush() : TdxBarControl::BackgroundBrushOfWindow();
}

void TdxBarExtraPaneControl::FillBackground(platform::HDC dc, const TRect& rect, platform::HBRUSH brush,
                                            platform::TColor color) {
    (void)color;
    TdxBarPainter* painter = ActivePainter();
    if (!painter || rect.Width() <= 0 || rect.Height() <= 0) return;
    if (!brush) brush = BackgroundBrushOfWindow();
    // When the target is the device context already being painted, the active canvas is used
    // directly. Another context is wrapped in a temporary canvas, which is detached from it at the
    // end because the context belongs to the caller.
    if (dc == ActiveCanvas()->Handle()) {
        painter->PaintExtraPaneBackground(this, ActiveCanvas(), rect, brush, platform::clNone);
        return;
    }
    platform::TCanvas canvas;
    canvas.SetHandle(dc);
    painter->PaintExtraPaneBackground(this, &canvas, rect, brush, platform::clNone);
    canvas.SetHandle(nullptr);
}

TdxBarItemLink* TdxBarExtraPaneControl::FindAccelLink(std::uint16_t key, platform::TShiftState shift,
                                                      TdxBarItemLink* after) {
    // The search starts from the menu, so a key pressed in the pane can also reach the menu's
    // commands.
    TCustomdxBarControl* menu = Menu();
    return menu ? menu->FindAccelLink(key, shift, after) : TdxBarControl::FindAccelLink(key, shift, after);
}

unsigned TdxBarExtraPaneControl::BehaviorOptions() {
    TCustomdxBarControl* menu = Menu();
    return menu ? menu->BehaviorOptions() : TdxBarControl::BehaviorOptions();
}

TdxBarAccessibilityHelper* TdxBarExtraPaneDockControl::CreateAccessibilityHelper() { return new TdxBarExtraPaneDockControlAccessibilityHelper(this); }

}  // namespace bars
