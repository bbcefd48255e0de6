// The Slanted and OneNote tab painters.
#include "ui/controls/tabs/slanted_tab_painters.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/gdi/gdi.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tab_painter_routines.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/theme/color_math.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/office11_paint.h"

namespace controls {

using platform::TPoint;
using platform::TRect;

namespace {

// What the tabs and row lines drawn so far cover. Shaped tabs overlap, so
// each must be clipped against everything drawn before it; kept in the
// clip, that area makes every clip operation of a tab cost as much as all
// earlier tabs together. A tab only needs the covered parts that reach into
// its bounds, and the whole is cut out of the clip once at the end.
class CoveredAreas {
public:
    // Takes ownership of the region. The bounds are read before the region is moved into the list,
    // and they let Near() pass over distant parts without a region operation. An empty region is
    // dropped, as it covers nothing.
    void Add(std::unique_ptr<foundation::TcxRegion> region) {
        const TRect b = region->BoundsRect();
        if (region->IsEmpty()) return;
        parts_.push_back({b, std::move(region)});
    }
    // A new region of what the parts cover inside the rectangle; none when
    // no part reaches into it.
    foundation::TcxRegion* Near(const TRect& rect) const {
        // The caller owns the result. It starts as the first touching part cut to the rectangle,
        // and each further part is cut the same way before it is joined, so the region stays
        // limited to the rectangle however large the parts are.
        foundation::TcxRegion* near = nullptr;
        for (const Part& part : parts_) {
            const TRect& b = part.bounds;
            // Rectangles are half-open, so parts that just touch an edge of the rectangle do not
            // count as reaching into it.
            if (b.Left >= rect.Right || rect.Left >= b.Right || b.Top >= rect.Bottom || rect.Top >= b.Bottom) continue;
            if (near == nullptr) {
                near = new foundation::TcxRegion(rect);
                near->CombineWith(*part.region, foundation::roIntersect);
            } else {
                foundation::TcxRegion inside(rect);
                inside.CombineWith(*part.region, foundation::roIntersect);
                near->CombineWith(inside, foundation::roAdd);
            }
        }
        return near;
    }
    // A new region of all parts, joined pairwise so that no union grows one
    // part at a time; none when nothing is covered. Empties the list.
    foundation::TcxRegion* TakeAll() {
        // The regions move out of the parts, which are then cleared, so Near() finds nothing
        // afterwards. The caller owns the result.
        std::vector<std::unique_ptr<foundation::TcxRegion>> level;
        for (Part& part : parts_) level.push_back(std::move(part.region));
        parts_.clear();
        if (level.empty()) return nullptr;
        while (level.size() > 1) {
            std::size_t kept = 0;
            // Each pass joins neighbours and halves the list: 5 regions become 3, then 2, then 1.
            // An odd last one moves up unjoined. The write position never passes the read
            // position, so the list is compacted in place; at i = 0 the pointer is moved onto
            // itself, which unique_ptr allows.
            for (std::size_t i = 0; i < level.size(); i += 2) {
                if (i + 1 < level.size()) level[i]->CombineWith(*level[i + 1], foundation::roAdd);
                level[kept++] = std::move(level[i]);
            }
            level.resize(kept);
        }
        return level.front().release();
    }

private:
    struct Part {
        TRect bounds;
        std::unique_ptr<foundation::TcxRegion> region;
    };
    std::vector<Part> parts_;
};


// Serves as both look-and-feel tests of the two classes below, so a search by look-and-feel passes
// them by. They are reached by style number, or as the default when registered first.
bool NeverUsesLookAndFeel(foundation::TcxLookAndFeel*) { return false; }

// One pixel step along a segment of the given kind. The table runs clockwise from straight up, (0,
// -1), through right, (1, 0), to up-left, and is indexed by the enum's value, so it depends on the
// order of TLinePosition.
TPoint Delta(TLinePosition p) {
    static const TPoint deltas[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    return deltas[p];
}

// Renames a segment of a top tab's outline to the place it takes once TurnPoint has turned its
// points: for a left tab (kind 2) the top edge becomes the left one and the right edge the top
// one. Figure() makes just left, left-top, top, right-top and right segments, so the other values
// pass through unchanged.
TLinePosition MapPosition(TLinePosition p, int kind) {
    switch (kind) {
        case 1:
            if (p == lpLT) return lpLB;
            if (p == lpT) return lpB;
            if (p == lpRT) return lpRB;
            return p;
        case 2:
            if (p == lpL) return lpB;
            if (p == lpLT) return lpLB;
            if (p == lpT) return lpL;
            if (p == lpRT) return lpLT;
            if (p == lpR) return lpT;
            return p;
        case 3:
            if (p == lpL) return lpB;
            if (p == lpLT) return lpRB;
            if (p == lpT) return lpR;
            if (p == lpR) return lpT;
            return p;
        default: return p;
    }
}

// A rectangle laid out for a top tab, turned to the side.
TRect TurnedRect(const TRect& frame, const TRect& r, int kind) {
    // The corner pixels are turned, not the half-open edges, and the exclusive edges are rebuilt
    // afterwards with +1. In a frame (0, 0, 50, 20), the rectangle (0, 0, 50, 4) turned to kind 1
    // has the pixels (0, 19) and (49, 16) and becomes (0, 16, 50, 20). min and max are needed
    // because turning may swap the corners.
    const TPoint a = TurnPoint(frame, {r.Left, r.Top}, kind);
    const TPoint b = TurnPoint(frame, {r.Right - 1, r.Bottom - 1}, kind);
    return platform::Rect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1, std::max(a.Y, b.Y) + 1);
}

// Whether the region covers every pixel of the rectangle: its rectangles
// do not overlap, so they cover it when their parts inside it add up to it.
// A region of too many rectangles to look at answers no.
bool Covers(const foundation::TcxRegion& region, const TRect& r) {
    constexpr int kMost = 64;
    TRect parts[kMost];
    const int n = platform::GetRegionRects(region.Handle(), parts, kMost);
    if (n > kMost) return false;
    long long area = 0;
    for (int i = 0; i < n; ++i) {
        TRect common;
        if (platform::IntersectRect(&common, &parts[i], &r))
            area += static_cast<long long>(common.Width()) * common.Height();
    }
    // An empty rectangle compares 0 with 0 and counts as covered, so the caller rules out empty
    // text first. The areas are widened before multiplying so that large rectangles do not
    // overflow.
    return area == static_cast<long long>(r.Width()) * r.Height();
}

// One colour set shared by all OneNote painters. It starts as the first row of the table in
// LoadOneNoteColors() and changes when that function is called.
TcxPCOneNoteColors& OneNoteSet() {
    static TcxPCOneNoteColors colors{kClBtnShadow, kClBtnShadow, 0x006A240A, kClBtnFace};
    return colors;
}

}  // namespace

bool TcxPCTabFigure::Has(TLinePosition p) const {
    return std::find(positions.begin(), positions.end(), p) != positions.end();
}

const TcxPCOneNoteColors& OneNoteColors() { return OneNoteSet(); }

void LoadOneNoteColors() {
    static const TcxPCOneNoteColors table[4] = {
        {kClBtnShadow, kClBtnShadow, 0x006A240A, kClBtnFace},
        {0x009C613B, 0x009A3500, 0x00800000, 0x00F1A675},
        {0x00588060, 0x006B7760, 0x00385D3F, 0x008CC2B0},
        {0x00947C7C, 0x00927476, 0x006F4B4B, 0x00CEB9BA},
    };
    // The recognised scheme is the row number; a value outside 0 to 3 is clamped to the nearest
    // row instead of reading past the table.
    OneNoteSet() = table[std::clamp(static_cast<int>(foundation::RecognizeOffice11Scheme()), 0, 3)];
}

// ---- Slanted ----

const TcxPCPainterClass TcxPCSlantedPainter::kClass{
    [] { return 9; }, [] { return std::string("Slanted"); }, &NeverUsesLookAndFeel, &NeverUsesLookAndFeel,
    [](TcxCustomTabControl* c) -> std::unique_ptr<TcxPCCustomPainter> { return std::make_unique<TcxPCSlantedPainter>(c); }};

TcxTabSlants* TcxPCSlantedPainter::Slants() { return Control()->TabSlants(); }

// Orders outlines point by point, by X and then by Y, which gives the polygon cache the strict
// ordering its lookups need. An outline that is the beginning of a longer one sorts first.
bool TcxPCSlantedPainter::PointsLess::operator()(const std::vector<TPoint>& a, const std::vector<TPoint>& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](const TPoint& p, const TPoint& q) {
        return p.X != q.X ? p.X < q.X : p.Y < q.Y;
    });
}

// Builds each distinct polygon once and keeps it, keyed by its exact points. The caller gets a
// copy that it owns and may change, as TabRegion() does when it cuts the region to the visible
// bounds; handing out the cached region would spoil it for the next caller.
foundation::TcxRegion* TcxPCSlantedPainter::PolygonRegion(const std::vector<TPoint>& points) {
    // Fewer than three points enclose nothing, so the result is an empty region, not a null
    // pointer.
    if (points.size() < 3) return new foundation::TcxRegion();
    auto it = polygons_.find(points);
    if (it == polygons_.end()) {
        constexpr std::size_t kKept = 1024;
        // A full cache is emptied as a whole. This happens before the insertion, so the entry that
        // is copied below is always present.
        if (polygons_.size() >= kKept) polygons_.clear();
        auto region = std::make_unique<foundation::TcxRegion>(
            platform::CreatePolygonRgn(points.data(), static_cast<int>(points.size()), platform::WINDING));
        it = polygons_.emplace(points, std::move(region)).first;
    }
    auto* copy = new foundation::TcxRegion();
    copy->CombineWith(*it->second, foundation::roSet);
    return copy;
}

// The side number that the geometry helpers take as their kind: 0 for a tab above the page, 1
// below, 2 left, 3 right. A visible index asks the tab itself, since rows may lie on the side
// opposite the control's position; -1 asks for the control's own position.
int TcxPCSlantedPainter::Placement(int vi) {
    if (vi >= 0) return VisibleTab(vi)->PageSide();
    static const int sides[4] = {0, 1, 2, 3};
    return sides[Control()->TabPosition()];
}

// Gives the tab's size in top-tab terms, w along the row and h away from the page. A left tab 20
// wide and 60 high has w = 60 and h = 20.
void TcxPCSlantedPainter::AlongAcross(int vi, int& w, int& h) {
    const TRect r = VisibleTab(vi)->DisplayBounds();
    const bool vertical = Placement(vi) >= 2;
    w = vertical ? r.Height() : r.Width();
    h = vertical ? r.Width() : r.Height();
}

void TcxPCSlantedPainter::CutFromClip(const TRect& rect) { Canvas()->CutClipRect(rect); }

// A slant falls one pixel sideways for each pixel of height, so its width follows from the tab
// height: a height of 20 gives 19. Other kinds cut a fixed 6 pixels.
int TcxPCSlantedPainter::CutValueFor() { return Slants()->Kind() == skSlant ? TabHeightFor() - 1 : 6; }

// The ends where a tab runs out in a full slant and may overlap its neighbour. Cut corners and
// rotated tabs report none, which switches off the overlap handling in the methods that ask here.
TcxTabSlantPositions TcxPCSlantedPainter::SlantedEnds() {
    return Slants()->Kind() == skSlant && !Control()->Rotate() ? Slants()->Positions() : 0;
}

int TcxPCSlantedPainter::SlantsWidth() {
    if (Control()->Rotate()) return 0;
    const TcxTabSlantPositions p = Slants()->Positions();
    const int n = ((p & SlantBit(spLeft)) ? 1 : 0) + ((p & SlantBit(spRight)) ? 1 : 0);
    if (n == 0) return 8;
    // With a cut of 19, one slant needs 19 - 2 + 8 = 25 pixels and two need 38 - 4 + 8 = 42.
    if (Slants()->Kind() == skSlant) return cut_ * n - 2 * n + 8;
    return cut_ * n + FrameWidth() * (2 - n) + 4;
}

platform::TSize TcxPCSlantedPainter::ImageSizeWithBorder() {
    platform::TSize s = ImageSize();
    const int border = 2 * Control()->ImageBorder();
    // A dimension of 0 means there is no image and stays 0, so a border alone takes no space.
    if (s.cx > 0) s.cx += border;
    if (s.cy > 0) s.cy += border;
    return s;
}

std::uint32_t TcxPCSlantedPainter::OutlineColor() { return kClBtnShadow; }

TcxPCPair TcxPCSlantedPainter::TextMargins(int vi) {
    const int fw = FrameWidth();
    const int o = TextOrientation();
    const TcxTabSlantPositions positions = Slants()->Positions();
    TcxPCPair m;
    if (!Control()->Rotate()) {
        m = {fw + 2, fw + 2};
        const int slant = Slants()->Kind() == skSlant ? cut_ : 6;
        // A neighbour drawn in front (the tab before, or the current tab)
        // lays its slant over either end.
        const bool underNeighbour = SlantedEnds() != 0;
        // For full slants both ends get the slant's width even if just one is slanted: with a left
        // slant and a cut of 19 the margins are 19 and 19. For cut corners an uncut end keeps the
        // frame width plus 2.
        if ((positions & SlantBit(spLeft)) || underNeighbour) m.first = slant;
        if ((positions & SlantBit(spRight)) || underNeighbour) m.second = slant;
        // The margins were worked out from the first end to the second; text orientation 2 runs
        // the other way, so they change places.
        if (o == 2) std::swap(m.first, m.second);
        return m;
    }
    // Rotated text gets unequal margins, and cut corners add a pixel to the larger one. The swap
    // below picks the end that gets the larger margin from the side the tab is on and the way its
    // text runs.
    m = {2, fw + 5 + (Slants()->Kind() == skCutCorner && positions != 0 ? 1 : 0)};
    const int placement = Placement(vi);
    if ((placement == 0 && o == 2) || (placement == 1 && o == 1) || placement == 2) std::swap(m.first, m.second);
    return m;
}

TcxPCQuad TcxPCSlantedPainter::ImageInsets(int) {
    const int fw = FrameWidth();
    if (!Control()->Rotate()) return {0, fw + 3, 0, 1};
    const int v = Slants()->Kind() == skCutCorner && Slants()->Positions() != 0 ? fw + 2 : fw + 1;
    return {0, v, 0, v};
}

TcxPCQuad TcxPCSlantedPainter::TextInsets(int) {
    const int fw = FrameWidth();
    return Control()->Rotate() ? TcxPCQuad{0, fw + 3, 0, fw + 1} : TcxPCQuad{0, fw + 4, 0, 1};
}

// The width of a tab without its caption. An index of -1 stands for no particular tab and reserves
// the image space whenever there are images, as do rotated tabs, so that these come out alike with
// or without an image of their own. The room the slants need is the lower limit.
int TcxPCSlantedPainter::ImagePartWidth(int vi) {
    const TcxPCPair m = TextMargins(vi);
    int w = m.first + m.second;
    if (HasImages() && (vi == -1 || TabHasImage(vi) || Control()->Rotate())) w += ImageSizeWithBorder().cx;
    return std::max(w, SlantsWidth());
}

int TcxPCSlantedPainter::MinTabWidth(TcxTab* tab) { return ImagePartWidth(tab->VisibleIndex()); }

// A hidden tab takes no width, and a fixed TabWidth of 1 or more is used as it stands, even below
// the minimum. Otherwise the width is the margins and image, the caption, and the gap between
// image and text under the same conditions that reserved the image space.
int TcxPCSlantedPainter::TabWidthFor(TcxTab* tab) {
    if (!tab->Visible()) return 0;
    if (Control()->TabWidth() >= 1) return Control()->TabWidth();
    const int vi = tab->VisibleIndex();
    int w = ImagePartWidth(vi) + MeasureTabText(tab, tab->Caption()).cx;
    if ((vi >= 0 && TabHasImage(vi)) || (HasImages() && Control()->Rotate())) w += ImageTextGap(vi);
    return std::max(w, MinTabWidth(tab));
}

int TcxPCSlantedPainter::BaseTabHeight() {
    const TcxPCQuad ti = TextInsets(0), ii = ImageInsets(0);
    // Caption and image lie side by side, so the larger of their padded heights decides, not the
    // sum.
    return std::max(MaxCaptionHeight() + ti.i1 + ti.i3, ImageSizeWithBorder().cy + ii.i1 + ii.i3);
}

TcxPCPair TcxPCSlantedPainter::RowMetrics() {
    const TcxTabSlantPositions ends = SlantedEnds();
    const int n = ((ends & SlantBit(spLeft)) ? 1 : 0) + ((ends & SlantBit(spRight)) ? 1 : 0);
    // A negative distance makes neighbours overlap by about half a slant for each slanted end: a
    // cut of 19 gives -9 with one end and -18 with two, since the halving rounds down before the
    // multiplication. Tabs without slants keep one pixel apart.
    TcxPCPair m{n > 0 ? -(cut_ / 2) * n : 1, -3};
    if (Control()->Rotate()) std::swap(m.first, m.second);
    return m;
}

TRect TcxPCSlantedPainter::ApartTabsMargins() {
    if (!Control()->TabsApart()) return {};
    const TcxTabSlantPositions ends = SlantedEnds();
    const bool first = ends & SlantBit(spLeft), second = ends & SlantBit(spRight);
    const TcxTabPosition p = Control()->TabPosition();
    // For bottom and right tabs the two ends change places in this rectangle, so the slanted end
    // is looked up the other way round.
    const bool reversed = p == tpBottom || p == tpRight;
    const bool leftSlanted = reversed ? second : first, rightSlanted = reversed ? first : second;
    return platform::Rect(leftSlanted ? 1 : 2, 2, rightSlanted ? 1 : 2, 0);
}

TRect TcxPCSlantedPainter::FrameExtension() {
    const TcxTabSlantPositions ends = SlantedEnds();
    const int first = (ends & SlantBit(spLeft)) ? 1 : 0, second = (ends & SlantBit(spRight)) ? 1 : 0;
    // Expressed for top tabs: for left and right tabs the first end is the bottom.
    if (VerticalTabs()) return platform::Rect(second, 0, first, 0);
    return platform::Rect(first, 0, second, 0);
}

// With tabs apart, the page area takes the current tab's colour so that the two look like one
// surface, and a tab without a colour counts as button face. Without a current tab the standard
// colour applies.
std::uint32_t TcxPCSlantedPainter::ClientAreaColor() {
    const int main = Control()->MainTab();
    if (Control()->TabsApart() && main >= 0) {
        const std::uint32_t color = TabColor(main);
        return color == kTabDefaultColor ? kClBtnFace : color;
    }
    return TcxPCStandardPainter::ClientAreaColor();
}

void TcxPCSlantedPainter::FillClientArea() {
    // Without a frame the page lies a pixel further from the rows than the
    // frame area starts; where no row's line runs along that pixel, the page
    // fills it.
    TRect r = FrameVisible() ? DisplayRect() : FrameAreaRect();
    // Flipping the lowest bit turns a side into its opposite (0 with 1, 2 with 3), so the
    // rectangle grows towards the rows instead of away from them. The 2 pixels match those that
    // DisplayInsets() adds for tabs apart; the two numbers must change together, as must the one
    // in DrawFrame().
    if (Control()->TabsApart()) r = GrowTowardsPage(r, Placement(-1) ^ 1, 2);
    Canvas()->FillWithColor(r, ClientAreaColor());
}

TRect TcxPCSlantedPainter::DisplayInsets() {
    TRect r = TcxPCStandardPainter::DisplayInsets();
    const bool rows = !Control()->HideTabs() && Control()->RowCount() > 0;
    // Insets are stated for top tabs, so Top is the side where the rows lie. Without rows there is
    // nothing to keep away from and nothing is added.
    if (Control()->TabsApart() && rows) r.Top += 2;
    if (!FrameVisible() && rows) {
        ++r.Top;
        // Rows on the opposite side need the same extra pixel there.
        if (ParentInfo()->HasOppositeRows()) ++r.Bottom;
    }
    return r;
}

// Gives a real colour in each case: the highlight first, then the tab's own or its page's colour,
// then a background that depends on whether tabs stand apart. Callers need no check for
// kTabDefaultColor.
std::uint32_t TcxPCSlantedPainter::TabBackColor(int vi) {
    if (VisibleTab(vi)->Highlighted()) return kClHighlight;
    const std::uint32_t color = TabColor(vi);
    if (color != kTabDefaultColor) return color;
    return Control()->TabsApart() ? kClBtnFace : Control()->Color();
}

int TcxPCSlantedPainter::NavigatorButtonGap(TcxPCNavigatorButton kind, TcxPCNavigatorButton next) {
    // A close button is set off by 3 pixels on either side, so both the button and its successor
    // are tested.
    return kind == nbClose || next == nbClose ? 3 : 1;
}

int TcxPCSlantedPainter::NavigatorEdgeOffset() { return Control()->TabsApart() ? 2 : 1; }
int TcxPCSlantedPainter::NavigatorEndOffset() { return Control()->TabsApart() ? 2 : 0; }

int TcxPCSlantedPainter::NavigatorButtonWidth(TcxPCNavigatorButton kind) {
    if (kind == nbGoDialog) return 13;
    return kind == nbClose ? 16 : 17;
}

TcxPCNavigatorButtonInfo TcxPCSlantedPainter::NavigatorButtonInfo(TcxPCNavigatorButton kind) {
    TcxPCNavigatorButtonInfo info = TcxPCStandardPainter::NavigatorButtonInfo(kind);
    info.enabled = true;
    info.smallGlyph = kind == nbClose;
    return info;
}

std::uint32_t TcxPCSlantedPainter::NavigatorButtonBackColor(TcxPCNavigatorButtonState state) {
    if (state == nbsHot) return foundation::BlendColors(kClBtnFace, kClWhite, 35);
    if (state == nbsPressed) return foundation::BlendColors(kClBtnFace, kClBlack, 90);
    return kClBtnFace;
}

std::uint32_t TcxPCSlantedPainter::NavigatorArrowColor(TcxPCNavigatorButtonState state) {
    if (!Control()->Enabled() || state == nbsDisabled) return kClBtnShadow;
    if (state == nbsPressed) return foundation::BlendColors(Control()->Color(), kClWhite, 10);
    return kClBtnText;
}

// Shrinks the caller's rectangle by the one-pixel frame, so that what is drawn next stays inside
// it.
void TcxPCSlantedPainter::DrawNavigatorButtonFrame(TRect& rect, TcxPCNavigatorButtonState state) {
    const std::uint32_t color = state == nbsHot || state == nbsPressed ? kClBlack : kClBtnShadow;
    Canvas()->FrameBorders(rect, platform::ColorToRGB(color));
    platform::InflateRect(&rect, -1, -1);
}

// Builds the outline as an open line from the page side up the first end, along the outer edge and
// down the second end, laid out for a top tab and then turned. positions[i] names the segment from
// points[i] to points[i + 1], so there is one fewer position than points; FigureRegion() relies on
// that. A plain tab 50 wide and 20 high at the origin gives (0, 19), (0, 2), (2, 0), (47, 0), (49,
// 2), (49, 19) with five positions.
TcxPCTabFigure TcxPCSlantedPainter::Figure(int vi) {
    const TRect R = VisibleTab(vi)->DisplayBounds();
    int w, h;
    AlongAcross(vi, w, h);
    const int L = R.Left, B = R.Bottom;
    const TcxTabSlantKind kind = Slants()->Kind();
    const TcxTabSlantPositions positions = Slants()->Positions();
    const bool plainSlantRotated = Control()->Rotate() && kind == skSlant;
    TcxPCTabFigure f;
    // The first end with a bevel of a pixels. It adds three points and two positions; the segment
    // that leads on along the outer edge is added with the second end.
    auto corner = [&](int a) {
        f.points.insert(f.points.end(), {{L, B - 1}, {L, B + a - h}, {L + a, B - h}});
        f.positions.insert(f.positions.end(), {lpL, lpLT});
    };
    if (!(positions & SlantBit(spLeft)) || plainSlantRotated) {
        if (kind == skCutCorner && positions != 0) {
            f.points.insert(f.points.end(), {{L, B - 1}, {L, B - h}});
            f.positions.push_back(lpL);
        } else {
            corner(2);
        }
    } else if (kind == skSlant) {
        // A full slant moves h - 1 pixels along while it rises h - 1, which makes an exact
        // diagonal: for h = 20 it runs from (0, 19) to (19, 0).
        f.points.insert(f.points.end(), {{L, B - 1}, {L + h - 1, B - h}});
        f.positions.push_back(lpLT);
    } else {
        corner(6);
    }
    // The second end adds as many positions as points, the first being the outer edge that joins
    // it to the first end. c is one more than the bevel with its sign reversed, because the last
    // pixel lies at w - 1: -3 goes with a bevel of 2.
    auto rightCorner = [&](int c, int b) {
        f.points.insert(f.points.end(), {{L + w + c, B - h}, {L + w - 1, B + b - h}, {L + w - 1, B - 1}});
        f.positions.insert(f.positions.end(), {lpT, lpRT, lpR});
    };
    if (!(positions & SlantBit(spRight)) || plainSlantRotated) {
        if (kind == skCutCorner && positions != 0) {
            f.points.insert(f.points.end(), {{L + w - 1, B - h}, {L + w - 1, B - 1}});
            f.positions.insert(f.positions.end(), {lpT, lpR});
        } else {
            rightCorner(-3, 2);
        }
    } else if (kind == skSlant) {
        f.points.insert(f.points.end(), {{L + w - h, B - h}, {L + w - 1, B - 1}});
        f.positions.insert(f.positions.end(), {lpT, lpRT});
    } else {
        rightCorner(-7, 6);
    }
    const int placement = Placement(vi);
    for (TPoint& p : f.points) p = TurnPoint(R, p, placement);
    // Turning to the bottom or right mirrors the outline and reverses its direction round the tab.
    // Reversing both lists restores the direction and keeps each position beside its segment.
    if (placement == 1 || placement == 3) {
        std::reverse(f.points.begin(), f.points.end());
        std::reverse(f.positions.begin(), f.positions.end());
    }
    for (TLinePosition& p : f.positions) p = MapPosition(p, placement);
    if (!f.positions.empty()) {
        // Carries the last point one pixel further along its own segment, on the page side. It
        // uses the position after mapping, so the step fits the turned outline. The example above
        // ends at (49, 20) instead of (49, 19).
        const TPoint d = Delta(f.positions.back());
        f.points.back().X += d.X, f.points.back().Y += d.Y;
        if (placement == 2 && f.positions.front() == lpLB) ++f.points.front().X, ++f.points.front().Y;
    }
    return f;
}

// Turns the open outline into a closed polygon, with two points for each segment. A polygon region
// leaves out the pixels on its right and lower edges, so left and upper segments are moved inwards
// for drawing, while right and lower ones are moved outwards for the tab's own area. A right edge
// at x = 49 covers up to 48 when drawing, and up to 49, the outline itself, once moved to 50. The
// caller owns the result.
foundation::TcxRegion* TcxPCSlantedPainter::FigureRegion(int vi, bool forDrawing) {
    const TcxPCTabFigure f = Figure(vi);
    std::vector<TPoint> polygon;
    for (std::size_t i = 0; i + 1 < f.points.size(); ++i) {
        TPoint a = f.points[i], b = f.points[i + 1];
        // Each segment's ends are pushed so that the polygon covers the
        // pixels drawn: inside the outline for drawing, over it for the tab.
        switch (f.positions[i]) {
            case lpL:
                if (forDrawing) {
                    ++a.X, ++b.X;
                    // The Has() tests here and below ask whether a bevel or slant adjoins the
                    // segment; if so, its end is moved along as well so that the shifted segments
                    // still meet.
                    if (f.Has(lpLB)) ++a.Y;
                    if (f.Has(lpLT)) --b.Y;
                }
                break;
            case lpLT:
                if (forDrawing) {
                    f.Has(lpL) ? ++a.Y : ++a.X;
                    f.Has(lpT) ? ++b.X : ++b.Y;
                }
                break;
            case lpT:
                if (forDrawing) {
                    ++a.Y, ++b.Y;
                    if (f.Has(lpLT)) --a.X;
                    if (f.Has(lpRT)) ++b.X;
                }
                break;
            case lpLB:
                if (forDrawing) {
                    f.Has(lpB) ? ++a.X : --a.Y;
                    f.Has(lpL) ? --b.Y : ++b.X;
                }
                break;
            case lpRT:
                if (!forDrawing) {
                    f.Has(lpT) ? ++a.X : --a.Y;
                    f.Has(lpR) ? --b.Y : ++b.X;
                }
                break;
            case lpR:
                if (!forDrawing) {
                    ++a.X, ++b.X;
                    if (f.Has(lpRT)) ++a.Y;
                    if (f.Has(lpRB)) --b.Y;
                }
                break;
            case lpRB:
                if (!forDrawing) {
                    f.Has(lpR) ? ++a.Y : ++a.X;
                    f.Has(lpB) ? ++b.X : ++b.Y;
                }
                break;
            case lpB:
                if (!forDrawing) {
                    ++a.Y, ++b.Y;
                    if (f.Has(lpRB)) --a.X;
                    if (f.Has(lpLB)) ++b.X;
                }
                break;
        }
        polygon.push_back(a);
        polygon.push_back(b);
    }
    return PolygonRegion(polygon);
}

// The area a tab occupies, for hit tests and clipping, as a new region the caller owns. The tab
// being drawn is answered from region_, other tabs during a paint from paintRegions_, and the rest
// are computed.
foundation::TcxRegion* TcxPCSlantedPainter::TabRegion(int vi) {
    auto copyOf = [](const foundation::TcxRegion& region) {
        auto* copy = new foundation::TcxRegion();
        copy->CombineWith(region, foundation::roSet);
        return copy;
    };
    if (vi == regionTab_ && region_) return copyOf(*region_);
    if (painting_ && vi >= 0) {
        if (paintRegions_.size() <= static_cast<std::size_t>(vi)) paintRegions_.resize(vi + 1);
        if (!paintRegions_[vi]) {
            // Clearing the flag makes the nested call skip this cache and compute the region; it
            // is set again before the copy is returned.
            painting_ = false;
            paintRegions_[vi].reset(TabRegion(vi));
            painting_ = true;
        }
        return copyOf(*paintRegions_[vi]);
    }
    TcxTab* tab = VisibleTab(vi);
    const TRect visible = tab->VisibleBounds();
    foundation::TcxRegion* region = FigureRegion(vi, false);
    // The cut to the visible bounds comes before the strip is added, since the strip lies outside
    // those bounds and would be removed again.
    region->CombineWithRect(visible, foundation::roIntersect);
    if (tab->IsMainTab() && visible.Width() > 0 && visible.Height() > 0) {
        // The current tab also owns the line of pixels between itself and the page, where
        // JoinTabToPage() paints. Without it that line would be outside the tab when DrawTabs()
        // cuts the covered areas from the clip, and later drawing could run over it.
        foundation::TcxRegion strip(GrowTowardsPage(visible, tab->PageSide(), 1));
        strip.CombineWithRect(visible, foundation::roSubtract);
        region->CombineWith(strip, foundation::roAdd);
    }
    return region;
}

bool TcxPCSlantedPainter::TabContainsPoint(int vi, int x, int y) {
    std::unique_ptr<foundation::TcxRegion> region(TabRegion(vi));
    if (!region->ContainsXY(x, y)) return false;
    const int next = vi + 1;
    // The current tab is drawn in front, so where it overlaps the tab before it the point belongs
    // to the current one.
    if (next < Control()->VisibleTabList()->Count() && VisibleTab(next)->IsMainTab()) {
        std::unique_ptr<foundation::TcxRegion> front(TabRegion(next));
        return !front->ContainsXY(x, y);
    }
    return true;
}

std::pair<std::uint32_t, std::uint32_t> TcxPCSlantedPainter::TabGradientColors(int vi) {
    const std::uint32_t c = TabBackColor(vi);
    if (VisibleTab(vi)->IsHotTrack()) return {ChangeBrightness(c, 20), c};
    return {ChangeBrightness(c, 13), foundation::LightenColor(c, 90)};
}

void TcxPCSlantedPainter::FillTabArea(foundation::TcxCanvas* canvas, const TRect& rect, bool flip, bool horizontal,
                                      int vi) {
    TcxTab* tab = VisibleTab(vi);
    const bool shadedCurrent = HotTabsShaded() && tab->IsMainTab() && tab->IsHotTrack();
    // The current tab is filled flat so that it runs into the page without an edge; it gets a
    // gradient just while hot and when hot tabs are shaded.
    if (tab->IsMainTab() && !shadedCurrent) {
        canvas->FillWithColor(rect, TabBackColor(vi));
        return;
    }
    std::pair<std::uint32_t, std::uint32_t> colors =
        (Control()->Options() & pcoGradient) ? TabGradientColors(vi) : std::pair{TabBackColor(vi), TabBackColor(vi)};
    if (shadedCurrent && (tab->PageSide() == 1 || tab->PageSide() == 3)) std::swap(colors.first, colors.second);
    // Cancels the swap above when both apply, leaving the colours in their first order.
    if (flip) std::swap(colors.first, colors.second);
    foundation::PaintGradientRect(canvas->DCHandle(), rect, colors.first, horizontal, colors.second);
}

// An upright caption is drawn on the tab's own fill, gradient included,
// not on a flat box of the tab's colour.
void TcxPCSlantedPainter::PaintTextBackground(platform::TBitmap* bitmap, const TRect& rect, std::uint32_t) {
    // ContentTab() may name no valid tab, and the rectangle may belong to something other than the
    // caption. In those cases, and for turned text, nothing is filled here.
    const int vi = ContentTab();
    if (vi < 0 || vi >= Control()->VisibleTabList()->Count() || rect != CurrentContent().textRect ||
        TextOrientation() != 0)
        return;
    // The fill covers the whole tab, moved so that the caption's corner is the bitmap's origin;
    // the gradient then continues without a step at the bitmap's edge. With a tab at (100, 5) and
    // its caption at (110, 8), the area starts at (-10, -3).
    TRect area = VisibleTab(vi)->DisplayBounds();
    platform::OffsetRect(&area, -rect.Left, -rect.Top);
    foundation::TcxCanvas target(bitmap->Canvas());
    FillTabArea(&target, area, false, Placement(vi) >= 2, vi);
}

void TcxPCSlantedPainter::JoinTabToPage(int vi) {
    TcxTab* tab = VisibleTab(vi);
    const TRect visible = tab->VisibleBounds();
    if (visible.Width() <= 0 || visible.Height() <= 0) return;
    // What remains of the grown bounds after the visible ones are taken away is the single line
    // between tab and page. It is filled with the tab's colour, which opens the edge towards the
    // page.
    const TRect grown = GrowTowardsPage(visible, tab->PageSide(), 1);
    foundation::TcxRegion* strip = new foundation::TcxRegion(grown);
    strip->CombineWithRect(visible, foundation::roSubtract);
    // FillRegion leaves the strip to this method, which deletes it, unlike the regions handed to
    // ApplyClipRegion elsewhere.
    Canvas()->FillRegion(strip, platform::ColorToRGB(TabBackColor(vi)));
    delete strip;
    const TRect R = tab->DisplayBounds();
    int w, h;
    AlongAcross(vi, w, h);
    const TcxTabSlantPositions ends = SlantedEnds();
    const int kind = Placement(vi);
    // At an upright end the side line must go on through the joining line, so the pixel just
    // filled is set back to the outline colour. R.Bottom is one past the tab, which is exactly
    // that line, and TurnPoint carries it to the right side. A slanted end needs no such pixel.
    if (!(ends & SlantBit(spLeft))) {
        const TPoint p = TurnPoint(R, {R.Left, R.Bottom}, kind);
        SetPixel(Canvas(), p.X, p.Y, OutlineColor());
    }
    if (!(ends & SlantBit(spRight))) {
        const TPoint p = TurnPoint(R, {R.Left + w - 1, R.Bottom}, kind);
        SetPixel(Canvas(), p.X, p.Y, OutlineColor());
    }
}

void TcxPCSlantedPainter::DrawTabOutline(int vi, const TRect&) {
    const TcxPCTabFigure f = Figure(vi);
    if (f.points.size() >= 2)
        DrawPolylineWithEnd(f.points.data(), static_cast<int>(f.points.size()) - 1, nullptr, OutlineColor());
}

// The highlight strip along the edge away from the page, frame width plus 3 pixels thick. It is
// laid out at the top, B - h, and turned, so a bottom tab has it at its lower edge.
TRect TcxPCSlantedPainter::HotBand(int vi) {
    const TRect R = VisibleTab(vi)->DisplayBounds();
    int w, h;
    AlongAcross(vi, w, h);
    return TurnedRect(R, platform::Rect(R.Left, R.Bottom - h, R.Left + w, R.Bottom - h + FrameWidth() + 3),
                      Placement(vi));
}

void TcxPCSlantedPainter::DrawHotBand(int vi) {
    TcxTab* tab = VisibleTab(vi);
    if (!tab->IsMainTab() && !tab->IsHotTrack()) return;
    const TRect band = HotBand(vi);
    Canvas()->FillWithColor(band, kClHighlight);
    // The fill of the tab follows and would paint over the band, so the band is taken out of the
    // clip. DrawTabShape() has saved the clip and restores it.
    CutFromClip(band);
}

// An upright caption lying wholly on the tab's fill ends up as that fill
// with the text drawn over it, however it is drawn: drawn onto the canvas
// after the shape, it needs no bitmap filled a second time with the tab's
// gradient, and no cut of the content from the clip. A caption the outline,
// the hot band or an image may reach keeps the bitmap and the cut.
bool TcxPCSlantedPainter::DrawsCaptionAfterShape(TcxTab* tab, int vi) {
    // Clears what an earlier tab may have left, so that an early return does not give
    // DrawTabShape() the wrong shape or a caption to draw.
    captionWaits_ = false;
    figureTab_ = -1;
    figure_.reset();
    const TcxPCContentLayout& content = CurrentContent();
    const TRect& text = content.textRect;
    if (content.text.empty() || text.Width() <= 0 || text.Height() <= 0 || !platform::IsRectEmpty(&content.imageRect) ||
        TextOrientation() != 0 || HasContentTarget() || !tab->RealEnabled() || UsesNativeTheme())
        return false;
    // The current and the hot tab carry a highlight band; a caption that reaches into it cannot
    // count on the plain fill behind it.
    if (tab->IsMainTab() || tab->IsHotTrack()) {
        TRect common;
        const TRect band = HotBand(vi);
        if (platform::IntersectRect(&common, &band, &text)) return false;
    }
    // The shape is kept for DrawTabShape(), which takes it over instead of building it again, even
    // when the caption turns out not to fit.
    figure_.reset(FigureRegion(vi, true));
    figureTab_ = vi;
    captionWaits_ = Covers(*figure_, text);
    return captionWaits_;
}

// Draws the outline, then the band and the fill inside it, and then the things that need the wider
// clip. PaintTab() must have set the current content for this tab, as the caption and the focus
// rectangle are read from it.
void TcxPCSlantedPainter::DrawTabShape(TcxTab* tab, int vi) {
    foundation::TcxCanvas* canvas = Canvas();
    canvas->PushClipRegion();
    const TRect R = tab->DisplayBounds();
    DrawTabOutline(vi, R);
    // A shape kept by DrawsCaptionAfterShape() is used up here, and release() gives it away; the
    // index is then reset so that it cannot be taken for another tab's.
    foundation::TcxRegion* figure = figureTab_ == vi && figure_ ? figure_.release() : FigureRegion(vi, true);
    figureTab_ = -1;
    // From here to the matching pop, drawing stays inside the outline, so the fill cannot cover
    // the line just drawn.
    canvas->ApplyClipRegion(figure, foundation::roIntersect);
    DrawHotBand(vi);
    FillTabArea(canvas, R, false, Placement(vi) >= 2, vi);
    canvas->PopClipRegion();
    // The caption comes after the fill, which would otherwise erase it, and after the pop. The
    // flag is cleared first, so it is used for one tab.
    if (captionWaits_) {
        captionWaits_ = false;
        DrawTabText(canvas, CurrentContent().text, vi, CurrentContent().textRect);
    }
    // Must follow the pop: the joining line lies outside the tab's inner shape and would be
    // clipped away.
    if (tab->IsMainTab()) JoinTabToPage(vi);
    const TRect text = CurrentContent().textRect;
    if (text.Width() > 0 && text.Height() > 0) {
        // The focus rectangle leaves 3 pixels at the ends of the text and 2 beside it, so the two
        // values change places when the text is vertical.
        const bool vertical = TextOrientation() != 0;
        const int along = vertical ? 2 : 3, across = vertical ? 3 : 2;
        DrawTabFocus(vi, platform::Rect(text.Left - along, text.Top - across, text.Right + along, text.Bottom + across));
    }
}

void TcxPCSlantedPainter::DrawFrame() {
    TRect r = DisplayRect();
    // The frame is drawn one pixel outside the display area, so it does not cover the page. With
    // tabs apart it also takes in the 2 pixels towards the rows that FillClientArea() fills.
    platform::InflateRect(&r, 1, 1);
    if (Control()->TabsApart()) r = GrowTowardsPage(r, Placement(-1) ^ 1, 2);
    Canvas()->FrameBorders(r, platform::ColorToRGB(OutlineColor()));
}

// Remembers blends while DrawTabs() runs, since neighbouring tabs ask for the same few. Outside a
// paint it computes afresh, because colours may change between paints. After 64 entries new
// results are still returned but no longer kept, which bounds the linear search.
std::uint32_t TcxPCSlantedPainter::PaintBlend(std::uint32_t first, std::uint32_t second, int percent) {
    if (!painting_) return foundation::BlendColors(first, second, percent);
    for (const Blend& b : blends_)
        if (b.first == first && b.second == second && b.percent == percent) return b.result;
    const std::uint32_t result = foundation::BlendColors(first, second, percent);
    if (blends_.size() < 64) blends_.push_back({first, second, percent, result});
    return result;
}

void TcxPCSlantedPainter::DrawTabs() {
    TcxCustomTabControl* c = Control();
    int first, last;
    VisibleTabRangeOfLine(c, first, last);
    // Covers both empty ranges of VisibleTabRangeOfLine(): a negative first for a single line with
    // nothing shown, and 0 to -1 for several lines without tabs.
    if (first < 0 || last < first) return;
    // Nothing a paint does changes a tab's shape or the screen's colours.
    struct Paint {
        TcxPCSlantedPainter& painter;
        explicit Paint(TcxPCSlantedPainter& p) : painter(p) { painter.painting_ = true; }
        // As a destructor this also runs when drawing throws, so stored shapes and colours do not
        // outlive the paint.
        ~Paint() {
            painter.painting_ = false;
            painter.paintRegions_.clear();
            painter.blends_.clear();
        }
    } paint(*this);
    foundation::TcxCanvas* canvas = Canvas();
    CoveredAreas covered;
    // The clip outside a part is as if every earlier part had been cut out.
    auto clipAgainstCovered = [&](const TRect& bounds) {
        // Each call needs a matching PopClipRegion() from the caller. The region from Near() is
        // handed over to ApplyClipRegion and not deleted here; with nothing near, the clip stays
        // as it was.
        canvas->PushClipRegion();
        if (foundation::TcxRegion* near = covered.Near(bounds)) canvas->ApplyClipRegion(near, foundation::roSubtract);
    };
    auto drawTab = [&](int vi) {
        // The tab's region is computed before regionTab_ names the tab, and TabRegion() then
        // answers from it while the tab is painted.
        region_.reset(TabRegion(vi));
        regionTab_ = vi;
        // A failing tab must not leave its region to later hit tests.
        struct Forget {
            int& tab;
            ~Forget() { tab = -1; }
        } forget{regionTab_};
        clipAgainstCovered(region_->BoundsRect());
        PaintTab(vi, false);
        canvas->PopClipRegion();
        // Added after painting, so the tab is not clipped against itself. The move leaves region_
        // empty, and forget then resets the index.
        covered.Add(std::move(region_));
    };
    const int main = c->MainTab();
    // What is drawn first stays in front, because later parts are clipped against it. Drawing the
    // current tab first puts it over both neighbours; among the others each tab lies over the one
    // after it.
    if (main >= first && main <= last) drawTab(main);
    // Rows above or left of the page from the page outwards, then the others.
    std::vector<int> rows;
    // With two near rows out of five, the order is 1, 0, 2, 3, 4: both groups start next to the
    // page.
    for (int r = c->NearRowCount() - 1; r >= 0; --r) rows.push_back(r);
    for (int r = c->NearRowCount(); r < c->RowCount(); ++r) rows.push_back(r);
    const bool vertical = VerticalTabs();
    const TcxTabSlantPositions ends = SlantedEnds();
    for (int row : rows) {
        std::vector<int> tabs;
        for (int vi = first; vi <= last; ++vi)
            if (VisibleTab(vi)->VisibleRow() == row) tabs.push_back(vi);
        if (tabs.empty()) continue;
        for (int vi : tabs)
            if (vi != main) drawTab(vi);
        // The first and last tab stand for the row's extent; the check for an empty row above
        // makes both valid.
        TcxTab* head = VisibleTab(tabs.front());
        TcxTab* tail = VisibleTab(tabs.back());
        const bool outermost = IsOutermostRow(head);
        const int side = head->PageSide();
        const TRect hv = head->VisibleBounds(), tv = tail->VisibleBounds();
        const int size = vertical ? c->Height() : c->Width();
        // The first end is the left one, or the bottom one for left and right tabs.
        const bool firstSlanted = ends & SlantBit(spLeft), secondSlanted = ends & SlantBit(spRight);
        // The span becomes the row's box. It runs the full length of the control at both ends for
        // the outermost row, and at a slanted end for other rows; elsewhere it stops at the tabs.
        TRect span = hv;
        if (vertical) {
            span.Bottom = outermost || firstSlanted ? size : std::max(hv.Bottom, tv.Bottom);
            span.Top = outermost || secondSlanted ? 0 : std::min(hv.Top, tv.Top);
        } else {
            span.Left = outermost || firstSlanted ? 0 : std::min(hv.Left, tv.Left);
            span.Right = outermost || secondSlanted ? size : std::max(hv.Right, tv.Right);
        }
        switch (side) {
            // The box loses 3 pixels at the outer edge and gains one at the page side. For a top
            // row whose tabs end at 20, Bottom becomes 21 and the line below is drawn from 20 to
            // 21, just past the tabs.
            case 0: span.Top += 3, span.Bottom += 1; break;
            case 1: span.Bottom -= 3, span.Top -= 1; break;
            case 2: span.Left += 3, span.Right += 1; break;
            default: span.Right -= 3, span.Left -= 1; break;
        }
        std::vector<TRect> lines;
        switch (side) {
            case 0: lines.push_back(platform::Rect(span.Left, span.Bottom - 1, span.Right, span.Bottom)); break;
            case 1: lines.push_back(platform::Rect(span.Left, span.Top, span.Right, span.Top + 1)); break;
            case 2: lines.push_back(platform::Rect(span.Right - 1, span.Top, span.Right, span.Bottom)); break;
            default: lines.push_back(platform::Rect(span.Left, span.Top, span.Left + 1, span.Bottom)); break;
        }
        // Rows that are not outermost also get an upright line at each slanted end, closing the
        // box where the slant leaves a gap. For vertical tabs the first end is the bottom, hence
        // the swapped edges.
        if (!outermost) {
            if (vertical) {
                if (firstSlanted) lines.push_back(platform::Rect(span.Left, span.Bottom - 1, span.Right, span.Bottom));
                if (secondSlanted) lines.push_back(platform::Rect(span.Left, span.Top, span.Right, span.Top + 1));
            } else {
                if (firstSlanted) lines.push_back(platform::Rect(span.Left, span.Top, span.Left + 1, span.Bottom));
                if (secondSlanted) lines.push_back(platform::Rect(span.Right - 1, span.Top, span.Right, span.Bottom));
            }
        }
        // The lines come after the row's tabs and are clipped against them, so the current tab
        // keeps its opening to the page. Each line is then covered itself, and tabs of later rows
        // do not draw over it.
        for (const TRect& line : lines) {
            clipAgainstCovered(line);
            canvas->FillWithColor(line, OutlineColor());
            canvas->PopClipRegion();
            covered.Add(std::make_unique<foundation::TcxRegion>(line));
        }
    }
    // No push goes with this, so the cut stays in force after the method returns: what is painted
    // next leaves the tabs and lines alone and can fill the background around them without
    // flicker.
    canvas->ApplyClipRegion(covered.TakeAll(), foundation::roSubtract);
}

// ---- OneNote ----

const TcxPCPainterClass TcxPCOneNotePainter::kClass{
    [] { return 10; }, [] { return std::string("OneNote"); }, &NeverUsesLookAndFeel, &NeverUsesLookAndFeel,
    [](TcxCustomTabControl* c) -> std::unique_ptr<TcxPCCustomPainter> { return std::make_unique<TcxPCOneNotePainter>(c); }};

int TcxPCOneNotePainter::NavigatorEdgeOffset() { return Control()->TabsApart() ? 2 : 0; }

TcxPCPair TcxPCOneNotePainter::TextMargins(int) {
    // The current tab lies over the right end of the tab before it as the
    // tab before lies over the left end of the next.
    return {CutValue(), CutValue()};
}

// Just the outer edge gets room. Unlike the Slanted style, the ends get none.
TRect TcxPCOneNotePainter::ApartTabsMargins() {
    return Control()->TabsApart() ? platform::Rect(0, 2, 0, 0) : TRect{};
}

std::uint32_t TcxPCOneNotePainter::OutlineColor() { return OneNoteColors().currentOutline; }

// Replaces the general outline with polygons written out for each side, since the shape has one
// long slant with a rounded top and one small corner. The tab's own area and the area inside the
// outline have separate point lists. The caller owns the result.
foundation::TcxRegion* TcxPCOneNotePainter::FigureRegion(int vi, bool forDrawing) {
    const TRect D = VisibleTab(vi)->DisplayBounds();
    const int kind = Placement(vi);
    const bool vertical = kind >= 2;
    std::vector<TPoint> points;
    if (!forDrawing) {
        // The tab's area is laid out in bounds one pixel larger on each side, and its points are
        // therefore turned within G, not D. Mixing the two would shift the shape by a pixel.
        const TRect G = platform::Rect(D.Left - 1, D.Top - 1, D.Right + 1, D.Bottom + 1);
        const int L = G.Left, B = G.Bottom;
        const int w = vertical ? G.Height() : G.Width(), h = vertical ? G.Width() : G.Height();
        if (kind == 3)
            points = {{L - 1, B - 1}, {L - 1, B - 3}, {L + 2, B - 3}, {L + h - 2, B - h + 2}, {L + h + 2, B - h},
                      {L + w - 4, B - h}, {L + w - 1, B - h + 3}, {L + w - 1, B - 1}};
        else if (kind == 2)
            points = {{L, B - 2}, {L + 1, B - 2}, {L + h - 3, B - h + 3}, {L + h + 2, B - h}, {L + w - 5, B - h},
                      {L + w - 1, B - h + 4}, {L + w - 1, B - 1}};
        else
            points = {{L, B - 2}, {L + 1, B - 2}, {L + h - 3, B - h + 3}, {L + h + 2, B - h}, {L + w - 4, B - h},
                      {L + w - 1, B - h + 3}, {L + w - 1, B - 1}};
        // A polygon region leaves out its lower edge: closing it along the
        // page side keeps the corner pixels of the outline in the tab.
        points.push_back({L, B - 1});
        for (TPoint& p : points) p = TurnPoint(G, p, kind);
        return PolygonRegion(points);
    }
    // The inner shape for the fill. For a top tab in (0, 0, 60, 20), m becomes (0, 1, 60, 21) and
    // the points are (2, 20), (18, 4), (22, 2), (58, 2), (58, 20), which stays clear of the two
    // lines of the outline. The small shifts for each side make up for the edges a polygon region
    // leaves out.
    if (!vertical) {
        TRect m = D;
        int x1, y1;
        if (kind == 0) {
            ++m.Top, ++m.Bottom;
            x1 = m.Bottom + m.Left - 2 - m.Top, y1 = m.Top + 3;
        } else {
            ++m.Left;
            x1 = m.Bottom + m.Left - 3 - m.Top, y1 = m.Top + 4;
        }
        points = {{m.Left + 2, m.Bottom - 1}, {x1, y1}, {m.Bottom + m.Left - m.Top + 2, m.Top + 1},
                  {m.Right - 2, m.Top + 1}, {m.Right - 2, m.Bottom - 1}};
    } else {
        TRect m = D;
        int g;
        if (kind == 2) {
            ++m.Top, ++m.Left, ++m.Right;
            g = -2;
        } else {
            ++m.Top;
            g = -1;
        }
        const int L = m.Left, B = m.Bottom, w = m.Height(), h = m.Width();
        points = {{L + 2, B - 1}, {L + h + g, B - h + 3}, {L + h + g + 4, B - h + 1}, {L + w - 2, B - h + 1},
                  {L + w - 2, B - 1}};
    }
    // The points were laid out from the shifted m, but are turned within the tab's real bounds D.
    for (TPoint& p : points) p = TurnPoint(D, p, kind);
    return PolygonRegion(points);
}

void TcxPCOneNotePainter::DrawTabOutline(int vi, const TRect& R) {
    TcxTab* tab = VisibleTab(vi);
    const TcxPCOneNoteColors& set = OneNoteColors();
    const std::uint32_t back = TabBackColor(vi);
    std::uint32_t c0, c1, c2;
    // Hot tracking is tested first, so a current tab that is hot shows the hot colours. c0 is the
    // outer line, c1 the lighter inner line along the slant and top, c2 the inner line down the
    // far end.
    if (tab->IsHotTrack()) {
        c0 = c1 = c2 = set.hotOutline;
    } else if (tab->IsMainTab()) {
        c0 = set.currentOutline;
        c1 = PaintBlend(kClWhite, back, 60);
        c2 = PaintBlend(c1, back, 70);
    } else {
        c0 = set.otherOutline;
        c1 = PaintBlend(PaintBlend(kClWhite, set.highlightBase, 50), back, 50);
        c2 = PaintBlend(set.highlightBase, back, 50);
    }
    const int kind = Placement(vi);
    int w, h;
    AlongAcross(vi, w, h);
    const int L = R.Left, B = R.Bottom;
    auto turn = [&](TPoint p) { return TurnPoint(R, p, kind); };
    // Only a neighbour of the tab can lie behind its outline.
    auto behind = [&](TPoint p) -> std::uint32_t {
        // The point arrives in top-tab terms and is turned before it is compared with the
        // neighbours' real bounds. The cheap test of the bounds comes before the costlier one of
        // the region.
        p = turn(p);
        for (int other : {vi - 1, vi + 1}) {
            if (other < 0 || other >= Control()->VisibleTabList()->Count()) continue;
            const TRect r = VisibleTab(other)->VisibleBounds();
            if (platform::PtInRect(&r, p) && TabContainsPoint(other, p.X, p.Y)) return TabBackColor(other);
        }
        return Control()->Color();
    };
    auto pixel = [&](TPoint p, std::uint32_t color) {
        p = turn(p);
        SetPixel(Canvas(), p.X, p.Y, color);
    };
    auto line = [&](std::vector<TPoint> points, std::uint32_t color) {
        for (TPoint& p : points) p = turn(p);
        DrawPolylineWithEnd(points.data(), static_cast<int>(points.size()) - 1, nullptr, color);
    };
    // The two single pixels soften the steps of the slant by mixing the line's colour with what
    // lies behind: the neighbour's fill where it overlaps, else the control's colour.
    pixel({L, B - 1}, PaintBlend(c0, behind({L - 1, B - 1}), 25));
    line({{L + 1, B - 1}, {L + h - 3, B - h + 3}, {L + h + 2, B - h}, {L + w - 3, B - h}, {L + w - 1, B - h + 2},
          {L + w - 1, B - 1}},
         c0);
    // Must follow the outer line, which passes through this very pixel and would overwrite the
    // blend.
    pixel({L + h + 2, B - h}, PaintBlend(c0, behind({L + h + 1, B - h}), 60));
    line({{L + 2, B - 1}, {L + h - 3, B - h + 4}, {L + h + 2, B - h + 1}, {L + w - 4, B - h + 1}}, c1);
    line({{L + w - 3, B - h + 1}, {L + w - 2, B - h + 2}, {L + w - 2, B - 1}}, c2);
}

void TcxPCOneNotePainter::JoinTabToPage(int vi) {
    TcxTab* tab = VisibleTab(vi);
    const TRect R = tab->DisplayBounds();
    // The current tab's joining line takes its own fill, so tab and page run together; another tab
    // would get the outline colour and stay closed.
    const std::uint32_t c = tab->IsMainTab() ? TabBackColor(vi) : OutlineColor();
    int w, h;
    AlongAcross(vi, w, h);
    const int kind = Placement(vi);
    const TPoint corner = TurnPoint(R, {R.Left, R.Bottom}, kind);
    // The corner pixel is half outline and half line colour, continuing the softened slant. The
    // line then starts one pixel further on, so it does not overwrite it.
    SetPixel(Canvas(), corner.X, corner.Y, foundation::BlendColors(OutlineColor(), c, 50));
    const TPoint a = TurnPoint(R, {R.Left + 1, R.Bottom}, kind), b = TurnPoint(R, {R.Left + w - 1, R.Bottom}, kind);
    DrawLine(Canvas(), a.X, a.Y, b.X, b.Y, c);
}

}  // namespace controls
