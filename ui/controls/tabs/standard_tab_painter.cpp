// The standard tab painter: table metrics, tab sizes, the navigator
// buttons and the strip layout, and the drawing of one tab.
#include "ui/controls/tabs/standard_tab_painter.h"

#include <algorithm>

#include "platform/forms/canvas.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tab_painter_routines.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/parent_background.h"
#include "ui/foundation/graphics/region.h"

namespace controls {

using platform::TPoint;
using platform::TRect;

namespace {

// By standard column (tabs, buttons, flat buttons), not raised and raised.
constexpr TcxPCQuad kImageInsets[3][2] = {
    {{6, 1, 0, 0}, {8, 1, 0, 3}}, {{6, -1, 0, 1}, {7, -1, 0, 1}}, {{6, -1, 0, 1}, {7, -1, 0, 1}}};
// The first index is the column from ColumnOf, the second is 1 for a raised tab. Only plain tabs
// (column 0) tell the two apart here; both button columns repeat one entry.
constexpr TcxPCQuad kTextInsets[3][2] = {
    {{5, 1, 5, -1}, {5, 1, 5, 2}}, {{6, 0, 4, 1}, {6, 0, 4, 1}}, {{6, 0, 4, 1}, {6, 0, 4, 1}}};
constexpr TcxPCPair kTextMargins[3][2] = {{{2, 2}, {4, 4}}, {{3, 3}, {3, 3}}, {{2, 2}, {4, 2}}};
// Differs from kTextMargins in one place: a raised flat button has 3 instead of 4 as its first
// margin.
constexpr TcxPCPair kCutTextMargins[3][2] = {{{2, 2}, {4, 4}}, {{3, 3}, {3, 3}}, {{2, 2}, {3, 2}}};
constexpr int kMinTabHeight[3] = {18, 20, 20};
// PrepareFrameInfo takes the second number as the spacing between rows: 0 for tabs, 3 for both
// kinds of buttons.
constexpr TcxPCPair kRowMetrics[3] = {{0, 0}, {3, 3}, {10, 3}};

// Clamping keeps any style number inside the three-entry tables: -1 reads the tabs column and 5
// the flat button column.
int ColumnOf(int standardStyle) { return std::clamp(standardStyle, 0, 2); }

}  // namespace

bool TcxPCStandardPainter::VerticalTabs() { return IsVerticalPosition(Control()->TabPosition()); }

TcxPCQuad TcxPCStandardPainter::ImageInsets(int vi) { return kImageInsets[ColumnOf(Column())][IsTabRaised(vi) ? 1 : 0]; }

TcxPCQuad TcxPCStandardPainter::TextInsets(int vi) { return kTextInsets[ColumnOf(Column())][IsTabRaised(vi) ? 1 : 0]; }

TcxPCPair TcxPCStandardPainter::TextMargins(int vi) { return kTextMargins[ColumnOf(Column())][IsTabRaised(vi) ? 1 : 0]; }

TcxPCPair TcxPCStandardPainter::CutTextMargins(int vi) {
    return kCutTextMargins[ColumnOf(Column())][IsTabRaised(vi) ? 1 : 0];
}

TcxPCPair TcxPCStandardPainter::RowMetrics() { return kRowMetrics[ColumnOf(Column())]; }
int TcxPCStandardPainter::MinTabHeight() { return kMinTabHeight[ColumnOf(Column())]; }
bool TcxPCStandardPainter::SelectedRowToFront() { return ColumnOf(Column()) == 0; }
bool TcxPCStandardPainter::AllowsMultiSelect() { return ColumnOf(Column()) != 0; }
bool TcxPCStandardPainter::TabsAreButtons() { return ColumnOf(Column()) != 0; }

bool TcxPCStandardPainter::IsTabRaised(int vi) { return VisibleTab(vi)->IsMainTab(); }

std::uint32_t TcxPCStandardPainter::ControlColor() { return Control()->Color(); }

// Width a tab needs besides its caption. A visible index of -1 stands for no particular tab and
// counts as having an image, which also keeps -1 away from TabHasImage. With Rotate set, tabs
// without an image reserve the room too. A 16-pixel image with a border of 1 gives 16 + 2 + 18 =
// 36; without images the result is 12.
int TcxPCStandardPainter::ImagePartWidth(int vi) {
    const platform::TSize image = ImageSize();
    if (image.cx <= 0 || (vi != -1 && !TabHasImage(vi) && !Control()->Rotate())) return 12;
    return image.cx + 2 * Control()->ImageBorder() + 18;
}

int TcxPCStandardPainter::MinTabWidth(TcxTab* tab) {
    return std::max(ImagePartWidth(tab->VisibleIndex()), DefaultMinTabWidth());
}

// A width set on the control wins outright, even below the minimum. Otherwise a 20-pixel caption
// without an image gives 12 + 20 = 32, which MinTabWidth raises to 42.
int TcxPCStandardPainter::TabWidthFor(TcxTab* tab) {
    if (Control()->TabWidth() > 0) return Control()->TabWidth();
    const int width = ImagePartWidth(tab->VisibleIndex()) + MeasureTabText(tab, tab->Caption()).cx;
    return std::max(width, MinTabWidth(tab));
}

// The taller of image and caption decides: an image 16 high without a border needs 22, a caption
// 13 high needs 21, so the result is 22. An image width of 0 means there are no images, and the
// image part then drops out.
int TcxPCStandardPainter::BaseTabHeight() {
    const platform::TSize image = ImageSize();
    const int imagePart = image.cx > 0 ? image.cy + 2 * Control()->ImageBorder() + 6 : 0;
    return std::max(imagePart, MaxCaptionHeight() + 8);
}

int TcxPCStandardPainter::TabHeightFor() {
    int h = std::max(BaseTabHeight(), MinTabHeight());
    // Stays 0 without images, which also switches off the parity step below. With a 16-pixel image
    // and h = 21 the remainder is 5, so h becomes 22 and leaves 3 pixels on each side.
    const int imageHeight = ImageSize().cx > 0 ? ImageSize().cy : 0;
    // An odd remainder would leave the rotated image off centre.
    if (Control()->Rotate() && imageHeight > 0 && (h - imageHeight) % 2 != 0) ++h;
    // Unlike TabWidth, the control's TabHeight can only enlarge the result. It is compared after
    // the parity step and is not itself rounded.
    return std::max(h, static_cast<int>(Control()->TabHeight()));
}

// ---- Navigator ----

std::vector<TcxPCNavigatorButton> TcxPCStandardPainter::BuildNavigatorQueue(TcxPCNavigatorButtons buttons) {
    const TcxPCNavigatorPosition p = Control()->NavigatorPosition();
    // The start of the strip is the top for left and right tabs and the left end otherwise, so
    // npLeftTop is at the start in both cases, while npRightTop is only for vertical tabs.
    const bool atStart = VerticalTabs() ? (p == npLeftTop || p == npRightTop) : (p == npLeftTop || p == npLeftBottom);
    // Buttons are laid out in queue order from left to right or top to bottom. The two orders put
    // the close button next to the control's edge and the dialog button next to the tabs,
    // whichever end the navigator is on; the scroll buttons keep their order, so top-left stays
    // first.
    static const TcxPCNavigatorButton startOrder[] = {nbClose, nbTopLeft, nbBottomRight, nbGoDialog};
    static const TcxPCNavigatorButton endOrder[] = {nbGoDialog, nbTopLeft, nbBottomRight, nbClose};
    std::vector<TcxPCNavigatorButton> queue;
    for (TcxPCNavigatorButton b : atStart ? startOrder : endOrder)
        if (buttons & NavButton(b)) queue.push_back(b);
    return queue;
}

// Width runs along the strip and NavigatorButtonThickness across it, so for vertical tabs this
// number becomes the button's height.
int TcxPCStandardPainter::NavigatorButtonWidth(TcxPCNavigatorButton kind) {
    if (kind == nbGoDialog) return VerticalTabs() ? 13 : 12;
    return 20;
}

// Space the strip gives up to the navigator. It counts the end offset and the inner indent besides
// the buttons and their gaps, while CalcNavigatorArea measures the buttons and gaps alone. No
// buttons means 0, without the offsets.
int TcxPCStandardPainter::NavigatorAreaLength(TcxPCNavigatorButtons buttons) {
    const auto queue = BuildNavigatorQueue(buttons);
    if (queue.empty()) return 0;
    int length = NavigatorEndOffset() + NavigatorInnerIndent();
    for (std::size_t i = 0; i < queue.size(); ++i) {
        length += NavigatorButtonWidth(queue[i]);
        if (i + 1 < queue.size()) length += NavigatorButtonGap(queue[i], queue[i + 1]);
    }
    return length;
}

// The tab position picks the side the area lies on, the navigator position picks the end of that
// side. In a control 300 wide, two 20-pixel buttons with a gap of 2 and an end offset of 3 give l
// = 42 and, at the right end, left = 300 - 42 - 3 = 255.
void TcxPCStandardPainter::CalcNavigatorArea(TcxPCNavigatorButtons buttons) {
    const auto queue = BuildNavigatorQueue(buttons);
    const int t = NavigatorButtonThickness();
    int l = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        l += NavigatorButtonWidth(queue[i]);
        if (i + 1 < queue.size()) l += NavigatorButtonGap(queue[i], queue[i + 1]);
    }
    TcxCustomTabControl* c = Control();
    const TcxPCNavigatorPosition p = c->NavigatorPosition();
    if (VerticalTabs()) {
        const int left = c->TabPosition() == tpLeft ? NavigatorEdgeOffset() : c->Width() - t - NavigatorEdgeOffset();
        const bool bottom = p == npLeftBottom || p == npRightBottom;
        const int top = bottom ? c->Height() - l - NavigatorEndOffset() : NavigatorEndOffset();
        navigatorArea_ = platform::Bounds(left, top, t, l);
    } else {
        const bool right = p == npRightTop || p == npRightBottom;
        const int left = right ? c->Width() - l - NavigatorEndOffset() : NavigatorEndOffset();
        const int top = c->TabPosition() == tpBottom ? c->Height() - t - NavigatorEdgeOffset() : NavigatorEdgeOffset();
        navigatorArea_ = platform::Bounds(left, top, l, t);
    }
}

// Rebuilds the queue that hit testing, drawing and invalidation read, so it has to run again
// whenever the buttons, the control's size or the tab position change. CalcNavigatorArea must come
// first, because the buttons are placed from the corner of navigatorArea_.
void TcxPCStandardPainter::ArrangeNavigatorButtons(TcxPCNavigatorButtons buttons) {
    queue_.clear();
    if (buttons == 0) {
        navigatorArea_ = {};
        return;
    }
    CalcNavigatorArea(buttons);
    const auto order = BuildNavigatorQueue(buttons);
    const int t = NavigatorButtonThickness();
    int x = navigatorArea_.Left, y = navigatorArea_.Top;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int w = NavigatorButtonWidth(order[i]);
        // The gap depends on the pair of neighbours, and the last button has none; the sums
        // therefore match the length CalcNavigatorArea gave the area.
        const int gap = i + 1 < order.size() ? NavigatorButtonGap(order[i], order[i + 1]) : 0;
        if (VerticalTabs()) {
            queue_.push_back({order[i], platform::Bounds(x, y, t, w)});
            y += w + gap;
        } else {
            queue_.push_back({order[i], platform::Bounds(x, y, w, t)});
            x += w + gap;
        }
    }
}

// Returns the button kind as an int, or -1 when the point is on no button or the queue is empty.
int TcxPCStandardPainter::NavigatorButtonAt(int x, int y) {
    for (const auto& b : queue_)
        if (platform::PtInRect(&b.rect, {x, y})) return b.kind;
    return -1;
}

TRect TcxPCStandardPainter::GoDialogButtonBounds() {
    for (const auto& b : queue_)
        if (b.kind == nbGoDialog) return b.rect;
    return {};
}

std::uint32_t TcxPCStandardPainter::NavigatorButtonBackColor(TcxPCNavigatorButtonState state) {
    (void)state;
    return kClBtnFace;
}

std::uint32_t TcxPCStandardPainter::NavigatorArrowColor(TcxPCNavigatorButtonState state) {
    return state == nbsHot ? kClHotLight : kClBtnText;
}

TcxPCNavigatorButtonInfo TcxPCStandardPainter::NavigatorButtonInfo(TcxPCNavigatorButton kind) {
    const TcxPCNavigatorButtonState state = Control()->NavigatorButtonState(kind);
    TcxPCNavigatorButtonInfo info;
    info.glyphColor = info.outlineColor = NavigatorArrowColor(state);
    // A disabled control disables its buttons whatever their own state; DrawNavigatorGlyph then
    // ignores both colours set above.
    info.enabled = Control()->Enabled() && state != nbsDisabled;
    return info;
}

platform::TSize TcxPCStandardPainter::NavigatorGlyphSize(TcxPCNavigatorButton kind, bool smallGlyph) {
    (void)smallGlyph;
    const bool vertical = VerticalTabs();
    if (kind == nbClose) return vertical ? platform::TSize{7, 8} : platform::TSize{8, 7};
    // s is the depth of the arrow from base to tip and 2 * s - 1 the length of its base. A scroll
    // arrow is 5 by 9 for horizontal tabs and 9 by 5 for vertical ones; the dialog arrow points
    // down in both cases and stays 7 by 4.
    const int s = kind == nbGoDialog ? 4 : 5;
    if (kind == nbGoDialog || vertical) return {2 * s - 1, s};
    return {s, 2 * s - 1};
}

// Centres the glyph in the whole button, frame included. A 5 by 9 arrow in a 20 by 20 button
// starts at (7, 5), and at (8, 6) while pressed. The dialog arrow sits one pixel lower than
// centred and moves only down when pressed.
TPoint TcxPCStandardPainter::NavigatorGlyphOffset(TcxPCNavigatorButton kind) {
    int bw = NavigatorButtonWidth(kind), bh = NavigatorButtonThickness();
    if (VerticalTabs()) std::swap(bw, bh);
    const platform::TSize g = NavigatorGlyphSize(kind, false);
    TPoint p{(bw - g.cx) / 2, (bh - g.cy) / 2};
    if (kind == nbGoDialog) ++p.Y;
    if (Control()->NavigatorButtonState(kind) == nbsPressed) {
        if (kind != nbGoDialog) ++p.X;
        ++p.Y;
    }
    return p;
}

void TcxPCStandardPainter::DrawNavigatorGlyph(TcxPCNavigatorButton kind, const TPoint& origin,
                                              const TcxPCNavigatorButtonInfo& info) {
    foundation::TcxCanvas* canvas = Canvas();
    platform::TCanvas* c = canvas->Canvas();
    const bool vertical = VerticalTabs();
    auto draw = [&](int dx, int dy, std::uint32_t fill, std::uint32_t outline) {
        const int x0 = origin.X + dx, y0 = origin.Y + dy;
        if (kind == nbClose) {
            // Each diagonal of the cross is made of three parallel lines in the normal glyph and
            // of two in the small one, which gives it its thickness.
            static const int normal[6][4] = {{1, 0, 8, 7}, {0, 0, 8, 8}, {0, 1, 7, 8},
                                             {0, 7, 7, 0}, {0, 8, 8, 0}, {1, 8, 8, 1}};
            static const int smallV[4][4] = {{0, 0, 6, 6}, {0, 1, 6, 7}, {0, 6, 6, 0}, {0, 7, 6, 1}};
            static const int smallH[4][4] = {{1, 0, 7, 6}, {0, 0, 6, 6}, {0, 6, 6, 0}, {1, 6, 7, 0}};
            const int (*lines)[4] = info.smallGlyph ? (vertical ? smallV : smallH) : normal;
            const int count = info.smallGlyph ? 4 : 6;
            for (int i = 0; i < count; ++i)
                DrawLine(canvas, x0 + lines[i][0], y0 + lines[i][1], x0 + lines[i][2], y0 + lines[i][3], fill);
            return;
        }
        const int s = kind == nbGoDialog ? 4 : 5;
        enum { Up, Down, Left, Right } dir;
        if (kind == nbGoDialog)
            dir = Down;
        else if (kind == nbTopLeft)
            dir = vertical ? Up : Left;
        else
            dir = vertical ? Down : Right;
        // Corners of the triangle in half-base units, multiplied by s - 1. Right with s = 5 gives
        // (0,0), (0,8), (4,4), which is 5 by 9 pixels; Down with s = 4 gives (0,0), (6,0), (3,3),
        // which is 7 by 4. Both agree with NavigatorGlyphSize, on which the centring relies.
        static const int unit[4][6] = {{0, 1, 1, 0, 2, 1}, {0, 0, 2, 0, 1, 1}, {1, 0, 1, 2, 0, 1}, {0, 0, 0, 2, 1, 1}};
        std::vector<TPoint> points;
        for (int i = 0; i < 3; ++i) points.push_back({x0 + unit[dir][2 * i] * (s - 1), y0 + unit[dir][2 * i + 1] * (s - 1)});
        c->Brush()->SetStyle(platform::bsSolid);
        c->Brush()->SetColor(platform::ColorToRGB(fill));
        c->Pen()->SetStyle(platform::psSolid);
        c->Pen()->SetWidth(1);
        c->Pen()->SetColor(platform::ColorToRGB(outline));
        c->Polygon(points);
    };
    if (info.enabled) {
        draw(0, 0, info.glyphColor, info.outlineColor);
    } else {
        // The highlight copy, one pixel right and down, has to be drawn first so that the shadow
        // copy covers it and only its edge shows, giving the embossed look of a disabled glyph.
        draw(1, 1, kClBtnHighlight, kClBtnHighlight);
        draw(0, 0, kClBtnShadow, kClBtnShadow);
    }
}

// The rectangle is also a result: it comes back without the two-pixel frame, and
// DrawNavigatorButton fills just what is left. An override with a thinner frame must shrink it to
// match.
void TcxPCStandardPainter::DrawNavigatorButtonFrame(TRect& rect, TcxPCNavigatorButtonState state) {
    Draw3DFrame(Canvas(), rect, state == nbsPressed);
    platform::InflateRect(&rect, -2, -2);
}

void TcxPCStandardPainter::FillNavigatorButton(const TRect& rect, TcxPCNavigatorButtonState state) {
    Canvas()->FillWithColor(rect, NavigatorButtonBackColor(state));
}

void TcxPCStandardPainter::DrawNavigatorButton(TcxPCNavigatorButton kind, const TRect& rect) {
    const TcxPCNavigatorButtonState state = Control()->NavigatorButtonState(kind);
    TRect r = rect;
    DrawNavigatorButtonFrame(r, state);
    FillNavigatorButton(r, state);
    const TcxPCNavigatorButtonInfo info = NavigatorButtonInfo(kind);
    const TPoint offset = NavigatorGlyphOffset(kind);
    // Uses the full rectangle, not the shrunken r, because NavigatorGlyphOffset is measured from
    // the button's outer corner.
    DrawNavigatorGlyph(kind, {rect.Left + offset.X, rect.Top + offset.Y}, info);
}

void TcxPCStandardPainter::DrawNavigatorButtons() {
    if (Control()->VisibleNavigatorButtons() == 0) return;
    for (const auto& b : queue_) {
        // A button whose clipped drawing does not begin is skipped altogether, so
        // EndClippedDrawing stays paired with a successful begin.
        if (!BeginClippedDrawing(b.rect, true)) continue;
        DrawNavigatorButton(b.kind, b.rect);
        EndClippedDrawing();
        // Taken out of the clip so that whatever is painted afterwards, such as the background,
        // does not cover the button.
        Canvas()->CutClipRect(b.rect);
    }
}

void TcxPCStandardPainter::InvalidateNavigatorButton(TcxPCNavigatorButton button, TcxPCNavigatorButtonState) {
    for (const auto& b : queue_)
        if (b.kind == button) InvalidateArea(b.rect);
}

void TcxPCStandardPainter::InvalidateNavigatorArea() {
    if (!queue_.empty()) InvalidateArea(navigatorArea_);
}

// ---- Strip layout ----

void TcxPCStandardPainter::PrepareFrameInfo(TcxPCNavigatorButtons buttons, TcxPCFrameInfo& info) {
    TcxCustomTabControl* c = Control();
    const TcxTabPosition pos = c->TabPosition();
    const int n = NavigatorAreaLength(buttons);
    // Margins and frame extension are stated for tabs above the page; TurnRectToTabSide turns them
    // to the actual side before they are applied to the control's rectangle.
    const TRect m = c->TabsApart() ? ApartTabsMargins() : TRect{};
    const TRect fe = TurnRectToTabSide(FrameExtension(), pos);
    TRect rows = platform::Rect(fe.Left, fe.Top, c->Width() - fe.Right, c->Height() - fe.Bottom);
    const TRect mt = TurnRectToTabSide(m, pos);
    if (buttons != 0) {
        // Only the top margin is turned here, so after turning just one edge is non-zero and all
        // four can be adjusted without asking for the side. The margins along the strip follow
        // below, where the navigator's length n replaces the margin at its own end: with a width
        // of 300, n = 45 and a left margin of 4, a navigator on the right leaves the rows 4 to
        // 255.
        const TRect top = TurnRectToTabSide(platform::Rect(0, m.Top, 0, 0), pos);
        rows = platform::Rect(rows.Left + top.Left, rows.Top + top.Top, rows.Right - top.Right, rows.Bottom - top.Bottom);
        const TcxPCNavigatorPosition p = c->NavigatorPosition();
        if (IsVerticalPosition(pos)) {
            if (p == npLeftBottom || p == npRightBottom)
                rows.Bottom -= n, rows.Top += mt.Top;
            else
                rows.Top += n, rows.Bottom -= mt.Bottom;
        } else {
            if (p == npRightTop || p == npRightBottom)
                rows.Right -= n, rows.Left += mt.Left;
            else
                rows.Left += n, rows.Right -= mt.Right;
        }
    } else {
        rows = platform::Rect(rows.Left + mt.Left, rows.Top + mt.Top, rows.Right - mt.Right, rows.Bottom - mt.Bottom);
    }
    info.rowsRect = rows;
    info.stripLength = IsVerticalPosition(pos) ? rows.Height() : rows.Width();
    info.tabsRect = rows;
    info.nearRowsAdjustment = info.farRowsAdjustment = 0;
    info.rowSpacing = RowMetrics().second;
    ArrangeNavigatorButtons(buttons);
}

// ---- Drawing ----

void TcxPCStandardPainter::DrawTab(int vi) { PaintTab(vi, true); }

// Clips to the tab's region, draws either through the control's event or by default, restores the
// clip and then, if asked, removes the tab from it. That removal keeps later tabs and the
// background from painting over this one.
void TcxPCStandardPainter::PaintTab(int vi, bool cutFromClip) {
    foundation::TcxCanvas* canvas = Canvas();
    TcxTab* tab = VisibleTab(vi);
    std::unique_ptr<foundation::TcxRegion> region(TabRegion(vi));
    canvas->PushClipRegion();
    // Only a tab cut from the clip afterwards needs its region again.
    foundation::TcxRegion* clip = cutFromClip ? new foundation::TcxRegion() : region.release();
    // The clip gets a copy because ApplyClipRegion is handed its region for good, and the original
    // is still needed for the subtraction after drawing.
    if (cutFromClip) clip->CombineWith(*region, foundation::roSet);
    canvas->ApplyClipRegion(clip, TabClipOperation(vi));
    // The event runs only for owner-drawn controls, and its result decides: false falls back to
    // the default drawing.
    const bool ownerDrawn = IsOwnerDrawn() && RunDrawTabEvent(vi);
    lastTabOwnerDrawn_ = ownerDrawn;
    if (ownerDrawn) {
        StoreOwnerDrawnContent(tab, vi);
    } else {
        if (UsesNativeTheme()) DrawNativeTabBackground(tab, vi);
        DrawTabContent(tab, vi);
        DrawTabShape(tab, vi);
    }
    // The clip must be restored before anything is subtracted, or the pop would undo the
    // subtraction.
    canvas->PopClipRegion();
    if (ownerDrawn || !ExcludesContentOnly(vi)) {
        NotifyTabDrawn(vi);
        if (cutFromClip) canvas->ApplyClipRegion(region.release(), foundation::roSubtract);
    } else if (cutFromClip) {
        // Only the text and image rectangles are protected here, limited to the tab's region, so
        // the rest of the tab can still be painted by what comes later.
        auto* content = new foundation::TcxRegion(CurrentContent().textRect);
        content->CombineWithRect(CurrentContent().imageRect, foundation::roAdd);
        content->CombineWith(*region, foundation::roIntersect);
        canvas->ApplyClipRegion(content, foundation::roSubtract);
    }
}

void TcxPCStandardPainter::DrawTabs() {
    int first, last;
    VisibleTabRangeOfLine(Control(), first, last);
    // The lower bound keeps a negative first index from reaching VisibleTab; a last index below it
    // draws nothing.
    for (int vi = std::max(first, 0); vi <= last; ++vi) DrawTab(vi);
}

// The focus frame appears only on the enabled main tab of a focused control, one pixel inside the
// given rectangle.
void TcxPCStandardPainter::DrawTabFocus(int vi, const TRect& rect) {
    TcxTab* tab = VisibleTab(vi);
    if (!tab->RealEnabled() || !tab->IsMainTab() || !Control()->Focused()) return;
    if (!BeginClippedDrawing(tab->VisibleBounds(), false)) return;
    Canvas()->Canvas()->Pen()->SetColor(platform::ColorToRGB(Control()->Font()->Color()));
    Canvas()->DrawFocusFrame(platform::Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1));
    EndClippedDrawing();
}

// Two nested one-pixel rings, which together make up the 2 that FrameWidth returns.
void TcxPCStandardPainter::DrawFrameBorder(const TRect& rect) {
    foundation::TcxCanvas* canvas = Canvas();
    canvas->DrawFrameRings(rect, platform::ColorToRGB(kClBtnHighlight), platform::ColorToRGB(kCl3DDkShadow));
    const TRect inner = platform::Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    canvas->DrawFrameRings(inner, platform::ColorToRGB(kCl3DLight), platform::ColorToRGB(kClBtnShadow));
}

void TcxPCStandardPainter::DrawFrame() {
    TRect r = FrameAreaRect();
    // A page area smaller than two frame widths is enlarged, here to 4 by 4, so that the inner
    // ring still has a 2 by 2 rectangle and the edges do not cross.
    r.Right = std::max(r.Right, r.Left + MinFrameSize());
    r.Bottom = std::max(r.Bottom, r.Top + MinFrameSize());
    DrawFrameBorder(r);
}

// The background comes last: tabs and navigator buttons have cut themselves from the clip by then,
// so the fill reaches only what they left. Filling first would make the control flicker and need
// the parts drawn over it.
void TcxPCStandardPainter::Paint() {
    PaintParts();
    TcxCustomTabControl* c = Control();
    const TRect all = platform::Rect(0, 0, c->Width(), c->Height());
    if (UsesNativeTheme() && c->ParentBackground())
        foundation::PaintParentBackground(c, Canvas(), all, false);
    else
        Canvas()->FillWithColor(all, ControlColor());
}

void TcxPCStandardPainter::TabChanged(int vi, TcxPCTabChange change) {
    (void)change;
    // Vertical captions are kept in a cache, which has to be dropped before the repaint or the old
    // caption would be shown again.
    if (Control()->TabTextIsVertical()) VisibleTab(vi)->FreeCachedCaption();
    InvalidateTab(vi);
}

// Near rows count from row 0 and the remaining rows lie at the other end. With three rows and one
// near row, rows 0 and 2 are outermost; with all three near, only row 0; with none near, only row
// 2.
bool TcxPCStandardPainter::IsOutermostRow(TcxTab* tab) {
    TcxCustomTabControl* c = Control();
    const int row = tab->VisibleRow();
    const bool leading = c->NearRowCount() > 0, trailing = c->NearRowCount() < c->RowCount();
    return (row == 0 && leading) || (row == c->RowCount() - 1 && trailing);
}

// Walks outwards from the tab while the row number stays the same, which relies on the tabs of a
// row being neighbours in the visible list. For rows 0, 0, 1, 1, 1, 2 and index 3 the result is 2
// to 4. The index must be valid, as it is used unchecked.
void TcxPCStandardPainter::RowRange(int vi, int& first, int& last) {
    TcxVisibleTabList* list = Control()->VisibleTabList();
    const int row = list->Tab(vi)->VisibleRow();
    first = last = vi;
    while (first > 0 && list->Tab(first - 1)->VisibleRow() == row) --first;
    while (last + 1 < list->Count() && list->Tab(last + 1)->VisibleRow() == row) ++last;
}

}  // namespace controls
