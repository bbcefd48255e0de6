// The level tab control and the tab strips of details sites.
#include "ui/grid/view/level_tab_control.h"

#include "platform/forms/control_drawing.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/graphics_objects.h"
#include "ui/controls/tabs/tabs.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/painters/painter_types.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/view/details_site.h"
#include "ui/grid/view/hit_tests.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// --- Tab control -------------------------------------------------------------------------

TcxGridLevelTabControl::TcxGridLevelTabControl(TcxCustomGridDetailsSiteViewInfo* siteViewInfo)
    : Derive(nullptr), siteViewInfo_(siteViewInfo) {
    SetFocusable(false);
    // Adds to the options already set instead of replacing them.
    SetOptions(Options() | controls::pcoFixedTabWidthWhenRotated);
}

// Routes the dialog character message to the handler below, whose zero result reports the key as
// not taken.
void TcxGridLevelTabControl::DeclareMessages(platform::TMessageMap<TcxGridLevelTabControl>& map) {
    map.On<&TcxGridLevelTabControl::CMDialogChar>(platform::CM_DIALOGCHAR);
}

// Accelerators reach the tabs only through the grid (ProcessAccelerator).
void TcxGridLevelTabControl::CMDialogChar(platform::TMessage& m) { m.Result = 0; }

// Answers null for an index out of range, -1 included, and for a tab without a level, so callers
// can pass a hit index or TabIndex unchecked.
TcxGridLevel* TcxGridLevelTabControl::LevelOfTab(int index) const {
    if (index < 0 || index >= Tabs()->Count()) return nullptr;
    return dynamic_cast<TcxGridLevel*>(Tabs()->GetObject(index));
}

int TcxGridLevelTabControl::TabOfLevel(const TcxGridLevel* level) const {
    for (int i = 0; i < Tabs()->Count(); ++i)
        if (LevelOfTab(i) == level) return i;
    return -1;
}

// The tab holds a plain pointer to the level. The free notification is what lets Notification drop
// that pointer when the level goes away.
void TcxGridLevelTabControl::AddLevelTab(TcxGridLevel* level, const std::string& caption) {
    Tabs()->AddObject(caption, level);
    Tabs()->GetTab(Tabs()->Count() - 1)->SetImageIndex(level->ImageIndex());
    level->FreeNotification(this);
}

void TcxGridLevelTabControl::Notification(platform::TComponent* component, platform::TOperation operation) {
    TcxTabControl::Notification(component, operation);
    if (operation != platform::TOperation::opRemove) return;
    const int index = TabOfLevel(dynamic_cast<TcxGridLevel*>(component));
    if (index < 0) return;
    // Cut off from any window (its grid going), the strip cannot lay out:
    // the tab only forgets its level, and goes with the strip.
    if (!HandleAllocated() && !(Parent() && Parent()->HandleAllocated())) {
        Tabs()->GetTab(index)->SetObject(nullptr);
        return;
    }
    // The lock and unlock must stay paired around the deletion, or later changes would go
    // unreported.
    LockChangeNotifications();
    Tabs()->Delete(index);
    UnlockChangeNotifications();
}

// What the tabs leave free of the client area. Its Top or Left edge therefore gives the strip's
// thickness, which CalculateHeight and CalculateWidth rely on.
TRect TcxGridLevelTabControl::DisplayArea() {
    TRect r = ClientRect();
    AdjustClientRect(r);
    return r;
}

// The extent along the strip: the far edge of the furthest visible tab, plus 2. Tabs on top ending
// at 60 and 130 give 132. The layout comes first because the tab rectangles depend on it.
int TcxGridLevelTabControl::RowSize() {
    CalculateLayout();
    const bool vertical = TabPosition() == controls::tpLeft || TabPosition() == controls::tpRight;
    int extent = 0;
    for (int i = 0; i < Tabs()->Count(); ++i) {
        controls::TcxTab* tab = Tabs()->GetTab(i);
        if (!tab->Visible()) continue;
        const TRect r = tab->NormalRect();
        extent = std::max(extent, vertical ? r.Bottom : r.Right);
    }
    return extent + 2;
}

// The strip never takes the focus itself, so the tab control's own
// accelerator handling (which asks for it) would refuse every key.
bool TcxGridLevelTabControl::ProcessAccelerator(char16_t key, bool focusView) {
    for (int i = 0; i < Tabs()->Count(); ++i) {
        controls::TcxTab* tab = Tabs()->GetTab(i);
        // Hidden and disabled tabs are passed over, so a later tab with the same accelerator can
        // still take the key.
        if (!platform::IsAccel(key, tab->Caption()) || !tab->Visible() || !tab->Enabled()) continue;
        // Selecting a tab can switch the active level, and that may destroy this control. The
        // token, taken beforehand, tells whether the field below may still be touched.
        std::weak_ptr<void> alive = LifeToken();
        focusViewOnChange_ = focusView;
        SetTabIndex(i);
        // The request to focus the view belongs to this one switch and must not carry over to the
        // next, such as a mouse click.
        if (!alive.expired()) focusViewOnChange_ = false;
        return true;
    }
    return false;
}

// Passes the new tab's level to the site, and does nothing for a tab without one. Keep the call
// last, since the control may not outlive it.
void TcxGridLevelTabControl::TabIndexChanged() {
    TcxTabControl::TabIndexChanged();
    if (TcxGridLevel* level = LevelOfTab(TabIndex())) siteViewInfo_->ChangeActiveLevel(level, focusViewOnChange_);
}

void TcxGridLevelTabControl::PrepareTabFont(controls::TcxTab* tab, foundation::TcxCanvas* canvas) {
    TcxTabControl::PrepareTabFont(tab, canvas);
    // With a skin painter the font prepared by the base stays. Otherwise the level's style
    // overrides it, except where the font is null or the text color is clcxDefault.
    if (LookAndFeel()->SkinPainter()) return;
    auto* level = dynamic_cast<TcxGridLevel*>(tab->Object());
    if (!level) return;
    foundation::TcxStyleParams params;
    siteViewInfo_->GetTabParams(level, params);
    if (params.Font) canvas->AssignFont(params.Font);
    if (params.TextColor != foundation::clcxDefault) canvas->SetFontColor(params.TextColor);
}

namespace {

// Turns a point of the control into its parent's coordinates: (5, 3) in a control at (10, 20)
// becomes (15, 23).
TPoint ToParent(platform::TControl* control, int x, int y) {
    return {x + control->Left(), y + control->Top()};
}

}  // namespace

// The mouse goes on to the control under the tabs, so the grid sees presses
// and moves over its tab area as its own.
void TcxGridLevelTabControl::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    // The base handler may select a tab and so lead to this control's destruction. The token is
    // checked before Parent() is read.
    std::weak_ptr<void> alive = LifeToken();
    TcxTabControl::MouseDown(button, shift, x, y);
    if (alive.expired() || !Parent()) return;
    const TPoint p = ToParent(this, x, y);
    Parent()->Perform(button == platform::mbLeft ? platform::WM_LBUTTONDOWN : platform::WM_RBUTTONDOWN, 0,
                      platform::MAKELPARAM(p.X, p.Y));
}

// Forwarded after the tab control's own handling, under the same life check as a press.
void TcxGridLevelTabControl::MouseMove(platform::TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    TcxTabControl::MouseMove(shift, x, y);
    if (alive.expired() || !Parent()) return;
    const TPoint p = ToParent(this, x, y);
    Parent()->Perform(platform::WM_MOUSEMOVE, 0, platform::MAKELPARAM(p.X, p.Y));
}

// The parent also needs the release, to end whatever it began on the forwarded press.
void TcxGridLevelTabControl::MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    TcxTabControl::MouseUp(button, shift, x, y);
    if (alive.expired() || !Parent()) return;
    const TPoint p = ToParent(this, x, y);
    Parent()->Perform(button == platform::mbLeft ? platform::WM_LBUTTONUP : platform::WM_RBUTTONUP, 0,
                      platform::MAKELPARAM(p.X, p.Y));
}

// --- Tab strips --------------------------------------------------------------------------

TcxCustomGridDetailsSiteTabsViewInfo::TcxCustomGridDetailsSiteTabsViewInfo(TcxCustomGridDetailsSiteViewInfo* site)
    : siteViewInfo_(site) {}

// The strip owns the control. The field is cleared first, so code running during the destruction
// finds null there and not a half-destroyed control.
TcxCustomGridDetailsSiteTabsViewInfo::~TcxCustomGridDetailsSiteTabsViewInfo() {
    platform::TObject::Free(std::exchange(tabControl_, nullptr));
}

// Must run before the other methods, which use the tab control without checking for it.
void TcxCustomGridDetailsSiteTabsViewInfo::Initialize() {
    tabControl_ = new TcxGridLevelTabControl(siteViewInfo_);
    // Measuring the tabs needs the control on a window.
    tabControl_->SetParent(siteViewInfo_->GetSiteControl());
    InitTabControl();
}

// The order matters: AddTabs reads the accelerator setting when it makes the captions, and the
// appearance step colors tabs that must already exist.
void TcxCustomGridDetailsSiteTabsViewInfo::InitTabControl() {
    UpdateAccelerators();
    AddTabs();
    InitTabControlLayout();
    InitTabControlAppearance();
}

void TcxCustomGridDetailsSiteTabsViewInfo::UpdateAccelerators() {
    tabControl_->SetShowAccelerators(siteViewInfo_->ShowsAccelerators());
}

void TcxCustomGridDetailsSiteTabsViewInfo::AddTabs() {
    TcxGridLevel* level = siteViewInfo_->Level();
    TcxGridLevel* active = siteViewInfo_->GetActiveLevel();
    controls::TcxTabs* tabs = tabControl_->Tabs();
    tabs->BeginUpdate();
    for (int i = 0; i < level->Count(); ++i) {
        TcxGridLevel* child = level->Items(i);
        // The active level gets a tab even when it is hidden or filtered out. With A visible, B
        // hidden but active and C hidden, the tabs are A and B.
        if (child != active && (!child->Visible() || !siteViewInfo_->IsTabVisibleFor(child))) continue;
        tabControl_->AddLevelTab(child, TabCaptionOf(child->Caption(), tabControl_->ShowAccelerators()));
    }
    tabs->EndUpdate();
    const int index = tabControl_->TabOfLevel(active);
    // Falls back to the first tab when the active level has none.
    tabControl_->SetTabIndex(index >= 0 ? index : 0);
}

// Only position 2 puts the tabs on the left; every other value puts them on top.
void TcxCustomGridDetailsSiteTabsViewInfo::InitTabControlLayout() {
    tabControl_->SetRotate(GetRotate());
    tabControl_->SetTabPosition(GetTabPosition() == 2 ? controls::tpLeft : controls::tpTop);
}

void TcxCustomGridDetailsSiteTabsViewInfo::InitTabControlAppearance() {
    const TcxGridLevelTabsLook look = siteViewInfo_->GetLevelTabsLook();
    const platform::TColor background = GetBackgroundColor();
    // clcxDefault means the site set no background, so the control keeps its own color. Null
    // slants and a null look and feel are likewise skipped below.
    if (background != foundation::clcxDefault) tabControl_->SetColor(background);
    tabControl_->SetImageBorder(look.ImageBorder);
    tabControl_->SetImages(look.Images);
    tabControl_->SetRotatedCaptionAlignment(look.CaptionAlignment);
    tabControl_->SetStyle(static_cast<controls::TcxPCStyleID>(look.Style));
    if (look.Slants) tabControl_->TabSlants()->Assign(look.Slants);
    if (look.LookAndFeel) tabControl_->LookAndFeel()->ChangeMaster(look.LookAndFeel);
    InitTabColors();
}

void TcxCustomGridDetailsSiteTabsViewInfo::InitTabColors() {
    const platform::TColor background = GetBackgroundColor();
    for (int i = 0; i < tabControl_->Tabs()->Count(); ++i) {
        foundation::TcxStyleParams params;
        // Seeding with the background shows whether the site chose a color: if the value comes
        // back unchanged, the tab keeps its own.
        params.Color = background;
        siteViewInfo_->GetTabParams(tabControl_->LevelOfTab(i), params);
        if (params.Color != background) tabControl_->Tabs()->GetTab(i)->SetColor(params.Color);
    }
}

platform::TColor TcxCustomGridDetailsSiteTabsViewInfo::GetBackgroundColor() {
    foundation::TcxStyleParams params;
    // Set beforehand, so a site that fills in nothing yields clcxDefault.
    params.Color = foundation::clcxDefault;
    siteViewInfo_->GetTabsBackgroundParams(params);
    return params.Color;
}

int TcxCustomGridDetailsSiteTabsViewInfo::GetFirstTabIndex() { return tabControl_->FirstShown(); }

// Zero or less leaves the strip as it is.
void TcxCustomGridDetailsSiteTabsViewInfo::SetFirstTabIndex(int value) {
    if (value > 0) tabControl_->MakeTabShown(value);
}

// The strip's thickness comes from a layout at a size that holds every tab.
int TcxCustomGridDetailsSiteTabsViewInfo::CalculateHeight() {
    // A vertical strip's height runs along its tabs, so RowSize gives it. Otherwise the height is
    // the thickness: a display area starting at y 24 means 24.
    if (IsVertical()) return tabControl_->RowSize();
    // Overwrites the control's real bounds, which Calculate sets again afterwards.
    tabControl_->SetBounds(0, 0, 30000, 30000);
    tabControl_->CalculateLayout();
    return tabControl_->DisplayArea().Top;
}

// CalculateHeight with the axes swapped: the thickness is now the display area's left edge.
int TcxCustomGridDetailsSiteTabsViewInfo::CalculateWidth() {
    if (!IsVertical()) return tabControl_->RowSize();
    tabControl_->SetBounds(0, 0, 30000, 30000);
    tabControl_->CalculateLayout();
    return tabControl_->DisplayArea().Left;
}

// A negative value means not measured yet. Keeping the result also spares the control from being
// resized by measuring each time the height is asked for.
int TcxCustomGridDetailsSiteTabsViewInfo::Height() {
    if (height_ < 0) height_ = CalculateHeight();
    return height_;
}

int TcxCustomGridDetailsSiteTabsViewInfo::Width() {
    if (width_ < 0) width_ = CalculateWidth();
    return width_;
}

void TcxCustomGridDetailsSiteTabsViewInfo::Calculate(const TRect& bounds) {
    bounds_ = bounds;
    // Cuts the site's bounds down to the strip. This may measure the tabs and resize the control,
    // so it has to come before the final SetBoundsRect.
    AdjustBounds(bounds_);
    TRect control;
    GetTabControlBounds(control);
    // A site left no room (its row cut at the view's bottom) shows no tabs
    // outside it.
    platform::IntersectRect(&control, &control, &bounds);
    tabControl_->SetBoundsRect(control);
    tabControl_->SetParent(siteViewInfo_->GetSiteControl());
}

TcxCustomGridHitTest* TcxCustomGridDetailsSiteTabsViewInfo::GetHitTest(const TPoint& p) {
    // Null here, or where no tab lies under the point, tells the caller that the strip was not
    // hit.
    if (!platform::PtInRect(&bounds_, p)) return nullptr;
    const int index = tabControl_->TabIndexAtPoint(p.X - bounds_.Left, p.Y - bounds_.Top);
    TcxGridLevel* level = tabControl_->LevelOfTab(index);
    if (!level) return nullptr;
    // The member function hides the template of the same name, hence the qualifier. The instance
    // is shared, so the cell and level left by an earlier request are overwritten before the site
    // adds its part.
    auto* hitTest = grid::GetHitTest<TcxGridDetailsSiteTabHitTest>(p);
    hitTest->SetHitCell(nullptr);
    hitTest->Level = level;
    siteViewInfo_->InitTabHitTest(hitTest);
    return hitTest;
}

bool TcxCustomGridDetailsSiteTabsViewInfo::ProcessAccelerator(char16_t key) {
    TcxCustomGridView* view = siteViewInfo_->GetActiveGridView();
    // The new level's view is to get the focus only if the current active view has it; otherwise
    // the switch leaves the focus alone.
    return tabControl_->ProcessAccelerator(key, view && siteViewInfo_->ActiveViewIsFocused());
}

void TcxCustomGridDetailsSiteTabsViewInfo::LevelRemoved(TcxGridLevel* level) {
    const int index = tabControl_->TabOfLevel(level);
    // A level left out by AddTabs has no tab, and then there is nothing to delete.
    if (index >= 0) tabControl_->Tabs()->Delete(index);
}

int TcxCustomGridDetailsSiteTabsViewInfo::TabCount() const { return tabControl_->Tabs()->Count(); }

std::string TcxCustomGridDetailsSiteTabsViewInfo::TabCaption(int index) const {
    return tabControl_->Tabs()->Get(index);
}

TcxGridLevel* TcxCustomGridDetailsSiteTabsViewInfo::TabLevel(int index) const {
    return tabControl_->LevelOfTab(index);
}

// Tab rectangles are relative to the control, so they are shifted by its position: 10 to 60 in a
// control at left 100 becomes 110 to 160.
TRect TcxCustomGridDetailsSiteTabsViewInfo::TabBounds(int index) const {
    TRect r = tabControl_->Tabs()->GetTab(index)->NormalRect();
    platform::OffsetRect(&r, tabControl_->Left(), tabControl_->Top());
    return r;
}

// Takes the same route as a click on the tab, so the site's active level follows.
void TcxCustomGridDetailsSiteTabsViewInfo::SelectTab(int index) { tabControl_->SetTabIndex(index); }

// The strip takes its width from the site's left edge, and AdjustClientBounds moves the content by
// the same amount. With a width of 80 the strip covers 0 to 80 and the content starts at 80.
void TcxGridDetailsSiteLeftTabsViewInfo::AdjustBounds(TRect& r) { r.Right = r.Left + Width(); }
// Makes the site at least tall enough for the whole column of tabs, even if its content is
// shorter.
void TcxGridDetailsSiteLeftTabsViewInfo::AdjustSiteHeight(int& height) { height = std::max(height, Height()); }
void TcxGridDetailsSiteLeftTabsViewInfo::AdjustClientBounds(TRect& r) { r.Left += Width(); }

// The left strip's rules turned by a quarter: the height comes off the top, and the site grows at
// least as wide as the row of tabs.
void TcxGridDetailsSiteTopTabsViewInfo::AdjustBounds(TRect& r) { r.Bottom = r.Top + Height(); }
void TcxGridDetailsSiteTopTabsViewInfo::AdjustSiteWidth(int& width) { width = std::max(width, Width()); }
void TcxGridDetailsSiteTopTabsViewInfo::AdjustClientBounds(TRect& r) { r.Top += Height(); }

void TcxGridDetailsSiteTabsPainter::Paint() {
    TcxGridLevelTabControl* control = viewInfo_->TabControl();
    // The control is a window that draws itself, so painting the strip just asks it to repaint.
    // Without a handle there is nothing to repaint yet.
    if (!control->HandleAllocated()) return;
    control->Invalidate();
}

}  // namespace grid
