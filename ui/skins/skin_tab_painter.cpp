// The skinned tab painter and its registration.
#include "ui/skins/skin_tab_painter.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/controls/tabs/painters_factory.h"
#include "ui/controls/tabs/parent_info.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tabs.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/parent_background.h"
#include "ui/foundation/graphics/region.h"
#include "ui/foundation/graphics/screen_canvas.h"
#include "ui/foundation/graphics/text_drawing.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/skins/skin_info.h"
#include "ui/skins/skin_painter.h"
#include "ui/skins/skin_rendering.h"

namespace skins {

using namespace controls;
using platform::TPoint;
using platform::TRect;

namespace {

// Draws a tab control from skin elements and sizes it to match. The methods reach the skin's table
// through the control's look-and-feel, and where the table or a needed element is missing the work
// generally goes to the inherited tabs painter. PrepareFrameInfo lays out the strip first. The
// drawing methods then place the pane by FrameAreaRect and choose header images by TabState. Two
// caches owned by the painter keep rendered headers and the pane. The registration functions at
// the end share a counter, so the painter class is registered once however many callers ask.
TdxSkinLookAndFeelPainter const* SkinPainterOf(foundation::TcxLookAndFeel* lookAndFeel) {
    // dynamic_cast gives null both for a missing skin painter and for one of another class, so
    // callers have a single null case to test.
    return lookAndFeel ? dynamic_cast<const TdxSkinLookAndFeelPainter*>(lookAndFeel->SkinPainter()) : nullptr;
}

// Crossed edges count as empty too, not just zero width or height.
bool IsEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// Works on a copy, so the rectangle passed in keeps its position.
TRect Moved(TRect r, int dx, int dy) {
    platform::OffsetRect(&r, dx, dy);
    return r;
}

}  // namespace

// The third entry is true only for a look-and-feel that has a skin painter, the fourth is false
// for every look, and the last creates the painter. Registration passes the address of this
// object, so it has static lifetime.
const TcxPCPainterClass TcxPCSkinPainter::kClass{
    [] { return 11; }, [] { return std::string("Skin"); },
    [](foundation::TcxLookAndFeel* lf) { return lf && lf->SkinPainter() != nullptr; },
    [](foundation::TcxLookAndFeel*) { return false; },
    [](TcxCustomTabControl* c) -> std::unique_ptr<TcxPCCustomPainter> { return std::make_unique<TcxPCSkinPainter>(c); }};

// The header only forward-declares the cache classes, so the caches are created here and the
// destructor is defined in this file as well: unique_ptr needs the complete types to delete them.
TcxPCSkinPainter::TcxPCSkinPainter(TcxCustomTabControl* control)
    : TcxPCTabsPainter(control),
      frameContentCache_(std::make_unique<TdxSkinElementCache>()),
      headerCache_(std::make_unique<TdxSkinElementCacheList>()) {}

TcxPCSkinPainter::~TcxPCSkinPainter() = default;

// --- Entries -------------------------------------------------------------------------

TdxSkinInfo* TcxPCSkinPainter::SkinInfo() {
    const TdxSkinLookAndFeelPainter* painter = SkinPainterOf(Control()->LookAndFeel());
    return painter ? painter->SkinInfo() : nullptr;
}

// Tests only that some skin painter exists, not its class. It can therefore be true while SkinInfo
// returns null; Indent then gives 0 and the element lookups give null.
bool TcxPCSkinPainter::IsSkinned() { return Control()->LookAndFeel()->SkinPainter() != nullptr; }

TdxSkinElement* TcxPCSkinPainter::HeaderElement() {
    // Null can mean no table or a table without this element; callers treat both alike.
    TdxSkinInfo* info = SkinInfo();
    return info ? info->PageControl.TabHeader : nullptr;
}

TdxSkinElement* TcxPCSkinPainter::PaneElement() {
    TdxSkinInfo* info = SkinInfo();
    if (!info) return nullptr;
    // With tabs shown the page pane is used. With tabs hidden, a framed control takes the group
    // panel and a frameless one the form's content element, so the margins and the drawing both
    // follow this choice.
    if (!Control()->HideTabs()) return info->PageControl.TabPane;
    return Control()->ShowFrame() ? info->Common.GroupPanel : info->Form.FormContent;
}

int TcxPCSkinPainter::Indent(int index) {
    TdxSkinInfo* info = SkinInfo();
    // Accepts 0 to 7. Any other index gives 0, as a missing table does, so layout code can add the
    // result without testing it.
    return info && index >= 0 && index < 8 ? info->PageControl.Indents[static_cast<std::size_t>(index)] : 0;
}

// The order of the tests is the priority: a disabled main tab is drawn disabled, and a main tab
// under the mouse stays pressed rather than hot.
TdxSkinElementState TcxPCSkinPainter::TabState(int vi) {
    TcxTab* tab = VisibleTab(vi);
    if (!tab->Enabled()) return esDisabled;
    if (tab->IsMainTab()) return esPressed;
    if (tab->IsHotTrack() || tab->Highlighted()) return esHot;
    return esNormal;
}

// --- Metrics ----------------------------------------------------------------------------

int TcxPCSkinPainter::TabWidthFor(TcxTab* tab) {
    // Content offsets of 8 and 8 with a caption 50 wide give 16 + 50 + 2 = 68. A 16-wide image
    // with no image border adds 6 + 16, making 90.
    TdxSkinElement* header = HeaderElement();
    if (!header) return TcxPCTabsPainter::TabWidthFor(tab);
    const TRect offset = header->ContentOffset().Rect();
    int w = offset.Left + offset.Right;
    TcxCustomTabControl* c = Control();
    // A fixed tab width replaces the image and text parts but still gets the offsets: 100 becomes
    // 116 with offsets of 8 and 8.
    if (c->TabWidth() > 0) return w + c->TabWidth();
    const int vi = tab->VisibleIndex();
    // A tab with a negative visible index cannot be asked for its own image, so the control-wide
    // HasImages decides. A rotating control reserves the image space even for tabs without one.
    if ((HasImages() && vi < 0) || (vi >= 0 && TabHasImage(vi)) || c->Rotate())
        w += 6 + ImageSize().cx + 2 * c->ImageBorder();
    return w + MeasureTabText(tab, tab->Caption()).cx + 2;
}

int TcxPCSkinPainter::TabHeightFor() {
    TdxSkinElement* header = HeaderElement();
    const int inherited = TcxPCTabsPainter::TabHeightFor();
    if (!header) return inherited;
    const TRect offset = header->ContentOffset().Rect();
    // An inherited height of 20 with offsets of 4 and 3 gives 4 + 3 + 20 - 2 = 25.
    return offset.Top + offset.Bottom + inherited - 2;
}

TRect TcxPCSkinPainter::TabFocusBounds(const TRect& bounds) {
    TdxSkinElement* header = HeaderElement();
    if (!header) return TcxPCTabsPainter::TabFocusBounds(bounds);
    // Bounds of 0, 0, 80, 24 with offsets 8, 4, 8, 3 shrink to 8, 4, 72, 21. A down-grow of 1
    // lifts the bottom to 20, and the final inflation gives 7, 3, 73, 21.
    TRect r = foundation::DeflateRectByMargins(bounds, header->ContentOffset().Rect());
    r.Bottom -= Indent(pciSelectedHeaderDownGrow);
    platform::InflateRect(&r, 1, 1);
    return r;
}

TRect TcxPCSkinPainter::TabEnlargement(int vi) {
    if (!IsSkinned()) return TcxPCTabsPainter::TabEnlargement(vi);
    TcxTab* tab = VisibleTab(vi);
    const int side = tab->PageSide();
    if (tab->IsMainTab()) {
        // H widens the main tab along its row, U extends it away from the page and D towards it.
        // The values are signed per edge, so outward is negative at the left and top: H = 2, U =
        // 2, D = 1 on side 0 gives -2, -2, 2, 1.
        const int H = Indent(pciSelectedHeaderHGrow), U = Indent(pciSelectedHeaderUpGrow),
                  D = Indent(pciSelectedHeaderDownGrow);
        switch (side) {
            case 0: return TRect{-H, -U, H, D};
            case 1: return TRect{-H, -D, H, U};
            case 2: return TRect{-U, -H, D, H};
            default: return TRect{-D, -H, U, H};
        }
    }
    // Bottom and right rows grow by 1 - G, not by -(G + 1).
    const int G = Indent(pciHeaderDownGrow);
    // A tab that is not the main one changes only at the edge facing the page; the other three
    // stay at 0.
    switch (side) {
        case 0: return TRect{0, 0, 0, G + 1};
        case 1: return TRect{0, 1 - G, 0, 0};
        case 2: return TRect{0, 0, G + 1, 0};
        default: return TRect{1 - G, 0, 0, 0};
    }
}

TcxPCPair TcxPCSkinPainter::RowMetrics() {
    if (!IsSkinned()) return TcxPCTabsPainter::RowMetrics();
    // Carries the main tab's growth away from the page, the same U as in TabEnlargement. Rotated
    // tabs put it in the first value, others in the second.
    const int U = Indent(pciSelectedHeaderUpGrow);
    return Control()->Rotate() ? TcxPCPair{U, 0} : TcxPCPair{0, U};
}

void TcxPCSkinPainter::PrepareFrameInfo(TcxPCNavigatorButtons buttons, TcxPCFrameInfo& info) {
    if (!IsSkinned()) return TcxPCTabsPainter::PrepareFrameInfo(buttons, info);
    CalcTabStrip(buttons, info);
    // The two groups of positions mirror each other: top and left shift the near side by 1, bottom
    // and right shift the far side by -1.
    if (Control()->TabPosition() == tpTop || Control()->TabPosition() == tpLeft) {
        info.nearRowsAdjustment = 1;
        info.farRowsAdjustment = 0;
    } else {
        info.nearRowsAdjustment = 0;
        info.farRowsAdjustment = -1;
    }
    info.rowSpacing = 0;
    ArrangeNavigatorButtons(buttons);
}

// The skin's indents and the navigator's extent may together exceed a
// narrow control: the strip then ends where it starts, and the span of the
// visible tabs is empty rather than negative.
void TcxPCSkinPainter::CalcTabStrip(TcxPCNavigatorButtons buttons, TcxPCFrameInfo& info) {
    TcxCustomTabControl* c = Control();
    const TcxTabPosition pos = c->TabPosition();
    const bool vertical = IsVerticalPosition(pos);
    int n = NavigatorAreaLength(buttons);
    // One pixel separates the navigator from the tabs; without a navigator nothing is added.
    if (n != 0) ++n;
    const TRect m = c->TabsApart() ? ApartTabsMargins() : TRect{};
    // Kept from going negative because std::clamp below requires its lower bound not to exceed its
    // upper one.
    const int size = std::max(vertical ? c->Height() : c->Width(), 0);
    // Both insets are written as if the tabs were on top and then turned to the real side. Tabs
    // lie deeper than rows by the up-grow, which leaves the main tab room to extend inside the row
    // area.
    const TRect rowsAcross = TurnRectToTabSide(platform::Rect(0, m.Top, 0, 0), pos);
    const TRect tabsAcross = TurnRectToTabSide(platform::Rect(0, m.Top + Indent(pciSelectedHeaderUpGrow), 0, 0), pos);
    const int nearIndent = Indent(pciRowIndentNear), farIndent = Indent(pciRowIndentFar);
    int start, end;
    const TcxPCNavigatorPosition np = c->NavigatorPosition();
    // Multi-line controls and those without buttons use both indents. Otherwise the navigator's
    // length replaces the indent at its own end. With size 200, indents of 2 and 3, n = 31 and no
    // margins, a navigator at the far end gives 2 to 169, and one at the near end gives 31 to 197.
    if (c->MultiLine() || buttons == 0) {
        start = nearIndent + m.Left, end = size - m.Left - farIndent;
    } else if (vertical ? (np == npLeftBottom || np == npRightBottom) : (np == npRightTop || np == npRightBottom)) {
        start = nearIndent + m.Left, end = size - n;
    } else {
        start = n, end = size - m.Left - farIndent;
    }
    // Start is clamped first because end is then limited by it. For size 20, n = 31 and a near
    // indent of 2, end comes out as -11 and is raised to 2, leaving an empty strip.
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    const int grow = Indent(pciSelectedHeaderHGrow);
    // Leaves room at both ends for the main tab's sideways growth: a strip from 2 to 169 with a
    // grow of 2 holds tabs from 4 to 167, so stripLength is 163. The min and max keep the span
    // from turning negative on a short strip.
    const int tabsStart = std::min(start + grow, end), tabsEnd = std::max(end - grow, tabsStart);
    TRect rows = platform::Rect(rowsAcross.Left, rowsAcross.Top, c->Width() - rowsAcross.Right,
                                c->Height() - rowsAcross.Bottom);
    TRect tabs = platform::Rect(tabsAcross.Left, tabsAcross.Top, c->Width() - tabsAcross.Right,
                                c->Height() - tabsAcross.Bottom);
    // The rectangles so far span the control in both directions; only the edges along the strip
    // are replaced, and the turned insets stay across it.
    if (vertical) {
        rows.Top = start, rows.Bottom = end;
        tabs.Top = tabsStart, tabs.Bottom = tabsEnd;
    } else {
        rows.Left = start, rows.Right = end;
        tabs.Left = tabsStart, tabs.Right = tabsEnd;
    }
    info.rowsRect = NormalizedRect(rows);
    info.tabsRect = NormalizedRect(tabs);
    info.stripLength = tabsEnd - tabsStart;
}

TRect TcxPCSkinPainter::DisplayInsets() {
    if (!IsSkinned()) return TcxPCTabsPainter::DisplayInsets();
    // The tab strip's share comes first. The pane's margins are turned by the tab position before
    // they are added, and without a pane element only the strip's share remains.
    TRect r = TabStripExtension();
    if (PaneElement()) {
        const TRect m = TurnRectFromTabSide(NativeFrameMargins(), Control()->TabPosition());
        r = TRect{r.Left + m.Left, r.Top + m.Top, r.Right + m.Right, r.Bottom + m.Bottom};
    }
    return r;
}

TRect TcxPCSkinPainter::NativeFrameMargins() {
    if (!IsSkinned()) return TcxPCTabsPainter::NativeFrameMargins();
    TdxSkinElement* pane = PaneElement();
    if (!pane) return TRect{};
    const TRect o = pane->ContentOffset().Rect();
    // One pixel is added on every side, so a content offset of 2 yields a margin of 3.
    // DisplayInsets and DrawNativeFrame both build on this value.
    return TRect{o.Left + 1, o.Top + 1, o.Right + 1, o.Bottom + 1};
}

int TcxPCSkinPainter::NavigatorButtonWidth(TcxPCNavigatorButton kind) {
    TdxSkinInfo* info = SkinInfo();
    // The horizontal button supplies the width for vertical tabs too. A missing element or a zero
    // width falls back to the inherited value, the only place where kind matters.
    TdxSkinElement* button = info ? info->PageControl.TabButtonHorz : nullptr;
    const int width = button ? button->FrameSize().cx : 0;
    return width > 0 ? width : TcxPCTabsPainter::NavigatorButtonWidth(kind);
}

// --- Colours and flags ----------------------------------------------------------------------

std::uint32_t TcxPCSkinPainter::TabTextColor(int vi) {
    TdxSkinInfo* info = SkinInfo();
    if (!info) return TcxPCTabsPainter::TabTextColor(vi);
    TcxTab* tab = VisibleTab(vi);
    const TdxSkinPageControlEntries& pc = info->PageControl;
    // Same priority as TabState for disabled, main and hot-tracked tabs. A colour the skin leaves
    // null falls back to the inherited one.
    TdxSkinColor* color = !tab->Enabled() ? pc.TextColorDisabled
                          : tab->IsMainTab() ? pc.TextColorSelected
                          : tab->IsHotTrack() ? pc.TextColorHot
                                              : pc.TextColor;
    return color ? color->Value() : TcxPCTabsPainter::TabTextColor(vi);
}

std::uint32_t TcxPCSkinPainter::ControlColor() {
    TdxSkinInfo* info = SkinInfo();
    return info && info->Colors.ContentColor ? info->Colors.ContentColor->Value() : TcxPCTabsPainter::ControlColor();
}

bool TcxPCSkinPainter::UsesNativeTheme() {
    return IsSkinned() || TcxPCTabsPainter::UsesNativeTheme();
}

foundation::TcxRegion* TcxPCSkinPainter::TabRegion(int vi) {
    // The region is created with new and handed to the caller; the painter keeps no pointer to it.
    // The navigator's area is cut out so that a tab running beneath the buttons does not claim it.
    auto* region = new foundation::TcxRegion(VisibleTab(vi)->DisplayBounds());
    if (!NavigatorQueue().empty()) region->CombineWithRect(NavigatorArea(), foundation::roSubtract);
    return region;
}

// --- Drawing --------------------------------------------------------------------------------

void TcxPCSkinPainter::DrawTabText(foundation::TcxCanvas* canvas, const std::string& text, int vi,
                                   const TRect& rect) {
    canvas->SetFontColor(TabTextColor(vi));
    canvas->Canvas()->TextExtent(std::string());
    TRect r = rect;
    // The transparent background mode leaves the tab image visible between the letters, and a
    // caption too long for the rectangle ends in an ellipsis.
    foundation::DrawTextWithColor(canvas->Canvas()->Handle(), text, r, platform::TRANSPARENT, clDefault, -1,
                                  platform::DT_SINGLELINE | platform::DT_END_ELLIPSIS);
}

void TcxPCSkinPainter::DrawNativeTab(platform::HDC dc, int vi, const TRect& rect) {
    TdxSkinElement* header = HeaderElement();
    if (!header) return TcxPCTabsPainter::DrawNativeTab(dc, vi, rect);
    // The state is taken at drawing time, so a change of hot or main tab picks another image
    // without any notification to the cache.
    headerCache_->PaintElement(dc, header, 0, TabState(vi), rect);
}

void TcxPCSkinPainter::FillTabBitmap(platform::TBitmap* bitmap, const TRect& rect, TcxTab* tab) {
    TcxPCTabsPainter::FillTabBitmap(bitmap, rect, tab);
    TdxSkinElement* pane = PaneElement();
    TdxSkinElement* header = HeaderElement();
    if (!pane || !header || !header->IsAlphaUsed()) return;
    // A half-transparent tab shows the pane behind it.
    const TRect d = tab->DisplayBounds();
    // The bitmap's origin is the tab's corner, while the frame area is in control coordinates. For
    // a tab at 50, 2 and a frame starting at 0, 24, the pane is painted at -50, 22, which lines it
    // up with the real pane.
    TRect r = Moved(FrameAreaRect(), -d.Left, -d.Top);
    if (tab->IsMainTab()) {
        if (tab->PageSide() == 1) r = Moved(r, 0, 1);
        if (tab->PageSide() == 3) r = Moved(r, 1, 0);
    }
    pane->PaintElement(bitmap->Canvas()->Handle(), r, 0, esNormal);
}

void TcxPCSkinPainter::DrawTabs() {
    if (!IsSkinned()) return TcxPCTabsPainter::DrawTabs();
    const int main = Control()->MainTab();
    int first, last;
    VisibleTabRangeOfLine(Control(), first, last);
    // The range includes last. A negative first is raised to 0 before it is used as an index.
    for (int vi = std::max(first, 0); vi <= last; ++vi)
        if (vi != main) DrawTab(vi);
    // The main tab lies on top of its neighbours.
    if (main >= 0 && main < Control()->VisibleTabList()->Count() && !IsEmpty(VisibleTab(main)->VisibleBounds()))
        DrawTab(main);
}

void TcxPCSkinPainter::DrawNavigatorButton(TcxPCNavigatorButton kind, const TRect& rect) {
    TdxSkinInfo* info = SkinInfo();
    TdxSkinElement* horz = info ? info->PageControl.TabButtonHorz : nullptr;
    TdxSkinElement* vert = info ? info->PageControl.TabButtonVert : nullptr;
    // Both orientations must exist even though one is drawn; otherwise the inherited buttons are
    // used.
    if (!horz || !vert) return TcxPCTabsPainter::DrawNavigatorButton(kind, rect);
    // Indexed by button kind and by button state, so these tables depend on the numeric order of
    // both enums, and each value must stay within 0 to 3.
    static const int vertImages[4] = {2, 1, 3, 0}, horzImages[4] = {1, 2, 3, 0};
    static const TdxSkinElementState states[4] = {esNormal, esPressed, esHot, esDisabled};
    const bool vertical = VerticalTabs();
    TdxSkinElement* button = vertical ? vert : horz;
    // The parent's background goes in first, or the translucent parts of the button would blend
    // with whatever was drawn there before.
    if (button->IsAlphaUsed())
        foundation::PaintParentBackgroundOnCanvas(Control(), Canvas()->Canvas(), rect, false);
    button->PaintElement(Canvas()->DCHandle(), rect, (vertical ? vertImages : horzImages)[kind],
                         states[Control()->NavigatorButtonState(kind)]);
}

void TcxPCSkinPainter::PaintClientArea() {
    TdxSkinElement* pane = PaneElement();
    // Without a pane the area gets a plain fill rather than the inherited method.
    if (!pane) return FillClientArea();
    pane->PaintElement(Canvas()->DCHandle(), FrameAreaRect(), 0, esNormal);
}

void TcxPCSkinPainter::DrawNativePane(platform::HDC dc, const TPoint& offset) {
    TdxSkinElement* pane = PaneElement();
    if (!pane) return TcxPCTabsPainter::DrawNativePane(dc, offset);
    // The target's origin lies at offset within the control. With an offset of 10, 5, a frame at
    // 0, 24 is drawn at -10, 19.
    pane->PaintElement(dc, Moved(FrameAreaRect(), -offset.X, -offset.Y), 0, esNormal);
}

TRect TcxPCSkinPainter::FitPaneRect(TRect r, const TRect& m) {
    const TcxTabPosition pos = Control()->TabPosition();
    const bool vertical = IsVerticalPosition(pos);
    if (Control()->TabsApart()) {
        // Grows the pane along the strip by the larger of the two margins there.
        if (vertical)
            platform::InflateRect(&r, 0, std::max(m.Top, m.Bottom));
        else
            platform::InflateRect(&r, std::max(m.Left, m.Right), 0);
    }
    // A pane smaller than its own margins is enlarged to hold them, with the edge opposite the
    // tabs' side held still for bottom and right tabs. With margins of 3 and 3, a pane from 10 to
    // 14 becomes 10 to 16, or 8 to 14 for bottom tabs.
    if (r.Height() < m.Top + m.Bottom) {
        if (pos == tpBottom) r.Top = r.Bottom - (m.Top + m.Bottom); else r.Bottom = r.Top + m.Top + m.Bottom;
    }
    if (r.Width() < m.Left + m.Right) {
        if (pos == tpRight) r.Left = r.Right - (m.Left + m.Right); else r.Right = r.Left + m.Left + m.Right;
    }
    return r;
}

void TcxPCSkinPainter::DrawNativeFrame(foundation::TcxCanvas* canvas) {
    TdxSkinElement* pane = PaneElement();
    if (!pane) return TcxPCTabsPainter::DrawNativeFrame(canvas);
    TRect r = FrameAreaRect();
    if (IsEmpty(r)) return;
    if (pane->IsAlphaUsed())
        foundation::PaintParentBackground(Control(), canvas, TRect{0, 0, Control()->Width(), Control()->Height()},
                                          false);
    foundation::TcxPaintCanvas* shared = foundation::SharedPaintCanvas();
    shared->PushDC(canvas->DCHandle());
    try {
        // The clip is set from the frame area before FitPaneRect enlarges the rectangle, so
        // whatever the fitting adds is cut off instead of spilling over the tabs.
        shared->ApplyClipRegion(new foundation::TcxRegion(r), foundation::roIntersect);
        r = FitPaneRect(r, NativeFrameMargins());
        // Images with a gradient are painted directly each time; others go through the frame
        // cache.
        if (!pane->Image().HasGradient())
            frameContentCache_->PaintCached(shared->DCHandle(), pane, 0, esNormal, r);
        else
            pane->PaintElement(shared->DCHandle(), r, 0, esNormal);
    } catch (...) {
        // Undoes PushDC before the exception goes on, since the shared canvas would otherwise keep
        // this DC for its next user.
        shared->PopCanvas();
        throw;
    }
    shared->PopCanvas();
    // Only the painter's own canvas has the pane taken out of its clip; a foreign canvas keeps its
    // clip. Here r is the fitted rectangle, not the original frame area.
    if (canvas == Canvas()) canvas->CutClipRect(r);
}

// --- Registration --------------------------------------------------------------------------

namespace {
int registrations = 0;
}  // namespace

void RegisterSkinTabPainter() {
    // Only the step from 0 to 1 registers. After two calls here, one unregistration leaves the
    // class in place and the second removes it.
    if (registrations++ == 0) RegisterPCPainterClass(&TcxPCSkinPainter::kClass);
}

void UnregisterSkinTabPainter() {
    // The first test keeps a surplus call from driving the count below zero.
    if (registrations > 0 && --registrations == 0) UnregisterPCPainterClass(&TcxPCSkinPainter::kClass);
}

}  // namespace skins
