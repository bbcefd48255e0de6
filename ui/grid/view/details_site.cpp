// Details sites: sizes, layout, hit tests and painting; and the grid's top
// details site.
#include "ui/grid/view/details_site.h"

#include <algorithm>

#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/hit_tests.h"
#include "ui/grid/view/view_info.h"

namespace grid {

using platform::TPoint;
using platform::TRect;
using platform::TSize;

namespace {

// One setting for the whole program, on by default. Returning a reference lets the getter and the
// setter below share the same static.
bool& ShowAcceleratorsSetting() {
    static bool show = true;
    return show;
}

// Makes each "&" survive a control that treats it as an accelerator mark: "R&D" becomes "R&&D",
// which is drawn as "R&D".
std::string DoubleAmpersands(const std::string& text) {
    std::string result;
    for (char c : text) {
        result += c;
        if (c == '&') result += '&';
    }
    return result;
}

// The caption without its accelerator marking: "&&" stands for one "&", a
// lone "&" marks the next character and goes.
std::string StripAccelerator(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            result += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            result += '&';
            // Steps over the second "&" of a pair so that it is not read as a mark itself: "&&&A"
            // gives "&A". A lone "&" at the end of the text is dropped.
            ++i;
        }
    }
    return result;
}

}  // namespace

bool GridTabsShowAccelerators() { return ShowAcceleratorsSetting(); }
void SetGridTabsShowAccelerators(bool value) { ShowAcceleratorsSetting() = value; }

// Take the caption "R&&D &Data". With accelerators off it becomes "R&&&&D &&Data", so the tab
// shows the raw text. With them on but not shown by this control, it is stripped to "R&D Data" and
// doubled to "R&&D Data", which reads "R&D Data" without an underline. Otherwise it passes through
// unchanged and the control interprets the marks.
std::string TabCaptionOf(const std::string& caption, bool tabControlShowsAccelerators) {
    if (!GridTabsShowAccelerators()) return DoubleAmpersands(caption);
    if (!tabControlShowsAccelerators) return DoubleAmpersands(StripAccelerator(caption));
    return caption;
}

// --- Site --------------------------------------------------------------------------------

TcxCustomGridDetailsSiteViewInfo::TcxCustomGridDetailsSiteViewInfo(TcxGridLevel* level)
    : Derive(nullptr), level_(level) {}

TcxCustomGridDetailsSiteViewInfo::~TcxCustomGridDetailsSiteViewInfo() {
    // The tabs go first because they hold a pointer back to this site, which is still whole at
    // this point. The view is then told to forget the site, or it would later notify a destroyed
    // object.
    tabsViewInfo_.reset();
    if (activeGridView_) activeGridView_->RemoveFreeNotification(this);
}

// The strip is stored before its own Initialize runs, so code called from there can already reach
// it through TabsViewInfo(). Calling this again replaces the strip.
void TcxCustomGridDetailsSiteViewInfo::Initialize() {
    tabsViewInfo_.reset(CreateTabsViewInfo());
    if (tabsViewInfo_) tabsViewInfo_->Initialize();
}

// The caller takes ownership. Any position other than left or top means no strip, which is why the
// rest of the class tests tabsViewInfo_ before use.
TcxCustomGridDetailsSiteTabsViewInfo* TcxCustomGridDetailsSiteViewInfo::CreateTabsViewInfo() {
    switch (level_->Options()->DetailTabsPosition()) {
        case dtpLeft:
            return new TcxGridDetailsSiteLeftTabsViewInfo(this);
        case dtpTop:
            return new TcxGridDetailsSiteTopTabsViewInfo(this);
        default:
            return nullptr;
    }
}

void TcxCustomGridDetailsSiteViewInfo::Notification(platform::TComponent* component, platform::TOperation operation) {
    TcxComponent::Notification(component, operation);
    // Clears the cached pointer before it can dangle. The found flag stays set, so the site
    // reports no view from then on and does not search again.
    if (operation == platform::TOperation::opRemove && component == activeGridView_) activeGridView_ = nullptr;
}

// The search runs once and its answer is kept, even when it is null. The free notification lets
// Notification clear the pointer when the view goes, and a view already being destroyed counts as
// none.
TcxCustomGridView* TcxCustomGridDetailsSiteViewInfo::GetActiveGridView() {
    if (!activeGridViewFound_) {
        activeGridViewFound_ = true;
        activeGridView_ = FindActiveGridView();
        if (activeGridView_) activeGridView_->FreeNotification(this);
    }
    return activeGridView_ && !activeGridView_->IsDestroying() ? activeGridView_ : nullptr;
}

bool TcxCustomGridDetailsSiteViewInfo::HasActiveGridView() { return GetActiveGridView() != nullptr; }

bool TcxCustomGridDetailsSiteViewInfo::ActiveViewIsFocused() {
    TcxCustomGridView* view = GetActiveGridView();
    return view && view->IsFocused();
}

// Falls back to the button face colour when the site control is not a grid or the grid has no
// painter.
platform::TColor TcxCustomGridDetailsSiteViewInfo::GetBackgroundColor() {
    TcxCustomGrid* grid = dynamic_cast<TcxCustomGrid*>(GetSiteControl());
    const foundation::TcxCustomLookAndFeelPainter* painter = grid ? grid->Painter() : nullptr;
    return painter ? painter->BackgroundColor() : platform::clBtnFace;
}

platform::TColor TcxCustomGridDetailsSiteViewInfo::GetFrameColor() { return level_->Options()->GetDetailFrameColor(); }

int TcxCustomGridDetailsSiteViewInfo::GetFrameWidth() { return level_->Options()->DetailFrameWidth(); }

void TcxCustomGridDetailsSiteViewInfo::GetTabsBackgroundParams(foundation::TcxStyleParams& params) {
    // The style changes the colour only if it assigns one; otherwise the caller's value in params
    // stays.
    if (foundation::TcxStyle* style = level_->Styles()->TabsBackground())
        if (style->AssignedValues() & foundation::StyleValueBit(foundation::svColor)) params.Color = style->Color();
}

void TcxCustomGridDetailsSiteViewInfo::GetTabParams(TcxGridLevel* level, foundation::TcxStyleParams& params) {
    if (level) level->Styles()->GetTabParams(GetMasterRecord(), level, params);
}

// The option comes from the site's own level, the data from the child level whose tab is in
// question.
bool TcxCustomGridDetailsSiteViewInfo::IsTabVisibleFor(TcxGridLevel* level) {
    return level_->Options()->TabsForEmptyDetails() || LevelHasData(level);
}

// The tabs take their share of the bounds first, and the frame is then cut from what is left, so
// it surrounds the client area and not the tabs. Without tabs, bounds of (0, 0, 300, 200) and a
// frame of 2 give (2, 2, 298, 198). The result depends on bounds_, which Calculate sets.
void TcxCustomGridDetailsSiteViewInfo::GetClientBounds(TRect& r) {
    r = bounds_;
    if (tabsViewInfo_) tabsViewInfo_->AdjustClientBounds(r);
    const int frame = GetFrameWidth();
    r = foundation::InflateRectBy(r, -frame, -frame);
}

TRect TcxCustomGridDetailsSiteViewInfo::ClientBounds() {
    TRect r;
    GetClientBounds(r);
    return r;
}

namespace {

// What the frame and the tabs add around the client area.
TSize FrameAndTabsExtra(TcxCustomGridDetailsSiteViewInfo* site) {
    // The frame counts on both sides, while the strip adds to one dimension only. A frame of 1
    // with a top strip 25 high gives 2 across and 27 down.
    const int frame = 2 * site->GetFrameWidth();
    TSize extra{frame, frame};
    if (TcxCustomGridDetailsSiteTabsViewInfo* tabs = site->TabsViewInfo()) {
        if (tabs->IsVertical())
            extra.cx += tabs->Width();
        else
            extra.cy += tabs->Height();
    }
    return extra;
}

}  // namespace

int TcxCustomGridDetailsSiteViewInfo::CalculateHeight() {
    const TSize extra = FrameAndTabsExtra(this);
    int height = GetEmptyHeight();
    // Reset first, so that the answer of an earlier layout does not carry over.
    fullyVisible_ = true;
    if (TcxCustomGridView* view = GetActiveGridView()) {
        // GetWidth() must already hold the new width, which is why Calculate computes the width
        // before the height. The clamp keeps a very narrow site from asking for a negative width.
        const int clientWidth = std::max(GetWidth() - extra.cx, 0);
        height = view->ViewInfo()->ContentHeight(clientWidth, fullyVisible_);
    }
    height += extra.cy;
    if (tabsViewInfo_) tabsViewInfo_->AdjustSiteHeight(height);
    // The normal height is held only to its own limit, while the returned height is also held to
    // GetMaxHeight(). A fully visible total of 730 with a maximum of 500 returns 500 and, with the
    // default limit, keeps 730 as normal height.
    normalHeight_ = std::min(height, GetMaxNormalHeight());
    if (fullyVisible_)
        height = std::max(std::min(height, GetMaxHeight()), 0);
    else
        height = GetMaxHeight();
    // Keeps the normal height from falling below the returned one: a measured 300 that was raised
    // to 500 gives a normal height of 500 too.
    normalHeight_ = std::max(normalHeight_, height);
    return height;
}

int TcxCustomGridDetailsSiteViewInfo::CalculateWidth() {
    const TSize extra = FrameAndTabsExtra(this);
    int width = GetEmptyWidth();
    // The height is not known yet at this stage, so the view is measured against the largest one
    // the site could get, less the frame and tabs.
    if (TcxCustomGridView* view = GetActiveGridView()) width = view->ViewInfo()->ContentWidth(GetMaxHeight() - extra.cy);
    width += extra.cx;
    if (tabsViewInfo_) tabsViewInfo_->AdjustSiteWidth(width);
    // GetMinWidth() returns GetMaxWidth() unless overridden, so by default the site takes the full
    // width whatever its content: with a maximum of 600, both 150 and 900 give 600. If the two
    // limits conflict, the maximum wins.
    return std::min(std::max(width, GetMinWidth()), GetMaxWidth());
}

void TcxCustomGridDetailsSiteViewInfo::UpdateAccelerators() {
    if (tabsViewInfo_) tabsViewInfo_->UpdateAccelerators();
}

// The order matters: the height calculation reads width_, the bounds need both sizes, and the
// view's client area is derived from bounds_. Calculating the view earlier would place it by the
// previous layout.
void TcxCustomGridDetailsSiteViewInfo::Calculate(int left, int top) {
    width_ = CalculateWidth();
    height_ = CalculateHeight();
    bounds_ = {left, top, left + width_, top + height_};
    if (tabsViewInfo_) tabsViewInfo_->Calculate(bounds_);
    if (TcxCustomGridView* view = GetActiveGridView()) {
        view->ViewInfo()->UpdateVisibility(true);
        view->ViewInfo()->Calculate(ClientBounds());
    }
}

void TcxCustomGridDetailsSiteViewInfo::VisibilityChanged(bool visible) {
    if (TcxCustomGridView* view = GetActiveGridView()) view->ViewInfo()->UpdateVisibility(visible);
}

// The tabs are asked first, then the view, in coordinates relative to the client area: with a
// client origin of (10, 30), the point (15, 50) becomes (5, 20). Points on the frame, or over a
// view without a site, give null.
TcxCustomGridHitTest* TcxCustomGridDetailsSiteViewInfo::GetHitTest(const TPoint& p) {
    if (tabsViewInfo_)
        if (TcxCustomGridHitTest* hitTest = tabsViewInfo_->GetHitTest(p)) return hitTest;
    TcxCustomGridView* view = GetActiveGridView();
    if (!view || !view->Site()) return nullptr;
    const TRect client = ClientBounds();
    if (!platform::PtInRect(&client, p)) return nullptr;
    return view->ViewInfo()->GetHitTest(TPoint{p.X - client.Left, p.Y - client.Top});
}

void TcxCustomGridDetailsSiteViewInfo::SaveCachedInfo(std::unique_ptr<TcxCustomGridDetailsSiteViewInfoCachedInfo>& info) {
    // An existing holder is reused, so a caller can save repeatedly into the same one. Without
    // tabs the stored index is 0.
    if (!info) info = std::make_unique<TcxCustomGridDetailsSiteViewInfoCachedInfo>();
    info->FirstTabIndex = tabsViewInfo_ ? tabsViewInfo_->GetFirstTabIndex() : 0;
}

void TcxCustomGridDetailsSiteViewInfo::RestoreCachedInfo(
    std::unique_ptr<TcxCustomGridDetailsSiteViewInfoCachedInfo>& info) {
    // Needs the strip that Initialize creates, so restore after it; with no saved state or no
    // strip nothing happens.
    if (info && tabsViewInfo_) tabsViewInfo_->SetFirstTabIndex(info->FirstTabIndex);
}

void TcxCustomGridDetailsSiteViewInfo::Paint(foundation::TcxCanvas* canvas) {
    TcxGridDetailsSitePainter(canvas, this).Paint();
}

// --- Painters ----------------------------------------------------------------------------

void TcxGridDetailsSitePainter::DrawFrame() {
    const int width = viewInfo_->GetFrameWidth();
    // Grows the client area back by the frame width, undoing the last step of GetClientBounds, so
    // the borders fall in the gap left for them.
    const TRect r = foundation::InflateRectBy(viewInfo_->ClientBounds(), width, width);
    canvas_->FrameBorders(r, viewInfo_->GetFrameColor(), false, foundation::cxBordersAll, width);
}

void TcxGridDetailsSitePainter::DrawTabs() {
    if (TcxCustomGridDetailsSiteTabsViewInfo* tabs = viewInfo_->TabsViewInfo())
        TcxGridDetailsSiteTabsPainter(canvas_, tabs).Paint();
}

void TcxGridDetailsSitePainter::DrawBackground() {
    // Limited to the client area, so painting it last leaves the frame and the tabs intact.
    canvas_->FillWithColor(viewInfo_->ClientBounds(), viewInfo_->GetBackgroundColor());
}

void TcxGridDetailsSitePainter::Paint() {
    if (viewInfo_->GetFrameWidth() != 0) DrawFrame();
    DrawTabs();
    DrawBackground();
}

// --- The grid's top details site ---------------------------------------------------------

TcxGridTopDetailsSiteViewInfo::TcxGridTopDetailsSiteViewInfo(TcxCustomGrid* grid)
    : Derive(grid->RootLevel()), grid_(grid) {}

platform::TWinControl* TcxGridTopDetailsSiteViewInfo::GetSiteControl() { return grid_; }

foundation::TcxCanvas* TcxGridTopDetailsSiteViewInfo::GetCanvas() { return grid_->DrawingCanvas(); }

// The limits are the grid layout's client area. As the minimum width is not overridden here, the
// top site spans the whole width of that area.
int TcxGridTopDetailsSiteViewInfo::GetMaxHeight() { return grid_->GridLayout()->ClientBounds().Height(); }

int TcxGridTopDetailsSiteViewInfo::GetMaxWidth() { return grid_->GridLayout()->ClientBounds().Width(); }

// The base class asks once and keeps the answer, so a later change of the grid's active view is
// not seen by this site object.
TcxCustomGridView* TcxGridTopDetailsSiteViewInfo::FindActiveGridView() { return grid_->ActiveView(); }

TcxGridLevel* TcxGridTopDetailsSiteViewInfo::GetActiveLevel() { return grid_->ActiveLevel(); }

void TcxGridTopDetailsSiteViewInfo::ChangeActiveLevel(TcxGridLevel* level, bool focusView) {
    // The level is switched before the active view is read; the other way round, the focus would
    // go to the view of the level being left.
    grid_->SetActiveLevel(level);
    if (focusView)
        if (TcxCustomGridView* view = grid_->ActiveView()) view->MakeFocused(true);
}

bool TcxGridTopDetailsSiteViewInfo::LevelHasData(TcxGridLevel* level) {
    TcxCustomGridView* view = level->GridView();
    // A level without a view, or whose view has no data object, counts as empty, so its tab
    // depends on the option for empty details.
    return view && view->ViewData() && !view->ViewData()->IsEmpty();
}

TcxGridLevelTabsLook TcxGridTopDetailsSiteViewInfo::GetLevelTabsLook() {
    TcxGridLevelTabs* tabs = grid_->LevelTabs();
    // Color is not filled in and keeps the default from the struct. The images, slants and
    // look-and-feel are borrowed pointers that stay with the grid.
    TcxGridLevelTabsLook look;
    look.ImageBorder = tabs->ImageBorder();
    look.Images = tabs->Images();
    look.CaptionAlignment = tabs->CaptionAlignment();
    look.Style = tabs->Style();
    look.Slants = tabs->Slants();
    look.LookAndFeel = grid_->LookAndFeel();
    return look;
}

}  // namespace grid
