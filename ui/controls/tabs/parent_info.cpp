// The painter's view of its tab control, and painter geometry helpers.
#include "ui/controls/tabs/parent_info.h"

#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "ui/controls/tabs/page_control.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/foundation/graphics/canvas.h"

namespace controls {

// The view accepts any tab control; one that is not a page control fails the cast and gives no
// page instead of an error.
platform::TWinControl* TcxPCPainterParentInfo::ParentActivePage() const {
    auto* pages = dynamic_cast<TcxPageControl*>(control_);
    return pages ? pages->ActivePage() : nullptr;
}
platform::TWinControl* TcxPCPainterParentInfo::TabPage(int visibleIndex) const {
    auto* pages = dynamic_cast<TcxPageControl*>(control_);
    if (pages == nullptr) return nullptr;
    // Visible indexes count shown tabs, while pages are numbered by tab index, so the number is
    // translated first. With tabs 0, 1, 2 and tab 1 hidden, visible index 1 means page 2.
    const int index = control_->VisibleTabList()->TabIndexAt(visibleIndex);
    // A tab whose index lies past the last page has no page yet.
    return index < pages->PageCount() ? pages->Pages(index) : nullptr;
}

std::uint32_t TcxPCPainterParentInfo::TabEffectiveColor(int visibleIndex, bool painterUsesPageColor) const {
    const std::uint32_t color = control_->VisibleTabList()->Tab(visibleIndex)->Color();
    // The tab's own colour wins before any page is looked up. Each later exit returns
    // kTabDefaultColor, which callers must be ready to replace with a colour of their own.
    if (color != kTabDefaultColor) return color;
    // Either the painter or the option is enough to go on to the page's colour.
    if (!painterUsesPageColor && !(control_->Options() & pcoUsePageColorForTab)) return color;
    platform::TWinControl* page = TabPage(visibleIndex);
    // A page that takes its parent's colour has none of its own to lend to the tab.
    if (page == nullptr || page->ParentColor()) return color;
    return page->Color();
}

foundation::TcxCanvas* TcxPCPainterParentInfo::ParentCanvas() const { return control_->Canvas(); }
platform::TFont* TcxPCPainterParentInfo::ParentControlFont() const { return control_->Font(); }
bool TcxPCPainterParentInfo::TabsApart() const { return control_->TabsApart(); }
std::uint32_t TcxPCPainterParentInfo::ParentControlColor() const { return control_->Color(); }
const platform::TRect& TcxPCPainterParentInfo::TrailingRowsRect() const { return control_->FarRowsRect(); }
// Leading rows are the control's near rows, those above or left of the page; trailing rows are its
// far ones.
const platform::TRect& TcxPCPainterParentInfo::LeadingRowsRect() const { return control_->NearRowsRect(); }
int TcxPCPainterParentInfo::ParentHeight() const { return control_->Height(); }
int TcxPCPainterParentInfo::ParentWidth() const { return control_->Width(); }
bool TcxPCPainterParentInfo::ParentHideTabs() const { return control_->HideTabs(); }
int TcxPCPainterParentInfo::ParentImageBorder() const { return control_->ImageBorder(); }
int TcxPCPainterParentInfo::MainTabVisibleIndex() const { return control_->MainTab(); }
bool TcxPCPainterParentInfo::ParentMultiLine() const { return control_->MultiLine(); }
TcxPCNavigatorButtons TcxPCPainterParentInfo::VisibleNavigatorButtons() const {
    return control_->VisibleNavigatorButtons();
}
TcxPCNavigatorButtonState TcxPCPainterParentInfo::NavigatorButtonState(TcxPCNavigatorButton button) const {
    return control_->NavigatorButtonState(button);
}
TcxPCNavigatorPosition TcxPCPainterParentInfo::ParentNavigatorPosition() const {
    return control_->NavigatorPosition();
}
TcxPCOptions TcxPCPainterParentInfo::ParentOptions() const { return control_->Options(); }
bool TcxPCPainterParentInfo::ParentRaggedRight() const { return control_->RaggedRight(); }
bool TcxPCPainterParentInfo::ParentRotate() const { return control_->Rotate(); }
int TcxPCPainterParentInfo::RowCount() const { return control_->RowCount(); }
bool TcxPCPainterParentInfo::ParentShowFrame() const { return control_->ShowFrame(); }
std::int16_t TcxPCPainterParentInfo::ParentTabHeight() const { return control_->TabHeight(); }
std::int16_t TcxPCPainterParentInfo::ParentTabWidth() const { return control_->TabWidth(); }
// Near rows are the expected side for top and left tabs, far rows for the other two. With three
// rows at tpTop, a near count of 3 gives false and 2 gives true; at tpBottom a near count of 0
// gives false and 1 gives true.
bool TcxPCPainterParentInfo::HasOppositeRows() const {
    const TcxTabPosition p = control_->TabPosition();
    if (p == tpTop || p == tpLeft) return control_->NearRowCount() != control_->RowCount();
    return control_->NearRowCount() != 0;
}
TcxTabPosition TcxPCPainterParentInfo::ParentTabPosition() const { return control_->TabPosition(); }
int TcxPCPainterParentInfo::LeadingRowCount() const { return control_->NearRowCount(); }
TcxTab* TcxPCPainterParentInfo::VisibleTabAt(int visibleIndex) const {
    return control_->VisibleTabList()->Tab(visibleIndex);
}

void VisibleTabRangeOfLine(TcxCustomTabControl* control, int& first, int& last) {
    if (control->MultiLine()) {
        first = 0;
        // Without visible tabs this gives 0 and -1, an empty range to a loop from first to last.
        last = control->VisibleTabList()->Count() - 1;
        return;
    }
    first = control->FirstShown();
    // A negative first gets -2 as its last, which keeps last below first when first is -1, so
    // loops over the range do not run.
    last = first < 0 ? -2 : control->LastShown();
}

// Layout is written once for a top tab, whose page side is r.Bottom and whose height is the
// rectangle's extent across the row. The -1 terms keep pixel positions inside the half-open
// rectangle. For a left tab in (10, 0, 30, 50), the point (10, 49) at the page side becomes (29,
// 49), and (10, 30) at the outer side becomes (10, 49): the left end of the layout ends up at the
// bottom.
platform::TPoint TurnPoint(const platform::TRect& r, const platform::TPoint& p, int kind) {
    switch (kind) {
        // Mirrors top to bottom and leaves X alone: with Top 0 and Bottom 20, Y 0 becomes 19.
        case 1: return {p.X, r.Top + r.Bottom - p.Y - 1};
        case 2: return {p.Y + r.Right - r.Bottom, r.Bottom + r.Left - p.X - 1};
        case 3: return {r.Bottom + r.Left - p.Y - 1, r.Bottom + r.Left - p.X - 1};
        default: return p;
    }
}

platform::TSize MeasureTabText(TcxTab* tab, const std::string& text, platform::TFont* font) {
    TcxCustomTabControl* control = tab->Control();
    foundation::TcxCanvas* canvas = control->Canvas();
    // Either branch changes the font of the control's own canvas and does not put the old one
    // back, so code that draws after measuring must set its font again.
    if (font != nullptr)
        canvas->AssignFont(font);
    else
        control->PrepareTabFont(tab, canvas);
    return canvas->Canvas()->TextExtent(text);
}

}  // namespace controls
