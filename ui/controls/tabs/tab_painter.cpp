// The root tab painter: the display and frame rectangles and the order in
// which the parts of a tab control are painted.
#include "ui/controls/tabs/tab_painter.h"

#include <algorithm>
#include <vector>

#include "platform/forms/canvas.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/foundation/graphics/bitmap.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/theme/theme_manager.h"

namespace controls {

using platform::TRect;

// The control is held by plain pointer and not freed here, so it has to outlive the painter.
TcxPCCustomPainter::TcxPCCustomPainter(TcxCustomTabControl* control)
    : control_(control), parentInfo_(std::make_unique<TcxPCPainterParentInfo>(control)) {}

// Defined here because the header only forward-declares TcxBitmap, and destroying the unique_ptr
// members needs the complete type.
TcxPCCustomPainter::~TcxPCCustomPainter() = default;

// A page's own colour counts only when the page does not take its parent's; without an active page
// the default is used as well.
std::uint32_t TcxPCCustomPainter::ClientAreaColor() {
    platform::TWinControl* page = parentInfo_->ParentActivePage();
    if (page == nullptr || page->ParentColor()) return ClientAreaDefaultColor();
    return page->Color();
}

std::uint32_t TcxPCCustomPainter::ClientAreaDefaultColor() { return control_->Color(); }

foundation::TcxCanvas* TcxPCCustomPainter::Canvas() { return control_->Canvas(); }

TcxTab* TcxPCCustomPainter::VisibleTab(int visibleIndex) { return control_->VisibleTabList()->Tab(visibleIndex); }

std::uint32_t TcxPCCustomPainter::TabColor(int visibleIndex) {
    return parentInfo_->TabEffectiveColor(visibleIndex, TabsUsePageColor());
}

foundation::TcxRegion* TcxPCCustomPainter::TabRegion(int visibleIndex) {
    return new foundation::TcxRegion(VisibleTab(visibleIndex)->VisibleBounds());
}

foundation::TcxRegionOperation TcxPCCustomPainter::TabClipOperation(int visibleIndex) {
    (void)visibleIndex;
    return foundation::roIntersect;
}

// Measures the margins on a 100 by 100 sample: a content rectangle of 4, 4, 96, 95 gives margins
// 4, 4, 4, 5. Without a theme, or when the theme call fails, the margins are zero.
TRect TcxPCCustomPainter::NativeFrameMargins() {
    TRect r{};
    platform::HTHEME theme = foundation::ThemeHandleOfPart(foundation::totTab);
    if (theme == 0) return r;
    const platform::RECT bounds = platform::Rect(0, 0, 100, 100);
    platform::RECT content = bounds;
    if (foundation::CallGetThemeBackgroundContentRect(theme, nullptr, 9, 0, bounds, &content) < 0) content = bounds;
    r = platform::Rect(content.Left, content.Top, 100 - content.Right, 100 - content.Bottom);
    if (foundation::IsStockXPTheme()) {
        // Right and bottom get twice the left margin here, so tabs that stand apart give 3, 3, 6,
        // 6.
        const int left = parentInfo_->TabsApart() ? 3 : std::max(r.Left, r.Top);
        r = platform::Rect(left, left, 2 * left, 2 * left);
    }
    return r;
}

// Leaves the text of the record alone; whoever stores new rectangles for another tab has to set
// the text too, as StoreOwnerDrawnContent does.
void TcxPCCustomPainter::StoreContentRects(int visibleIndex, const TRect& imageRect, const TRect& textRect) {
    contentTab_ = visibleIndex;
    content_.imageRect = imageRect;
    content_.textRect = textRect;
}

// Passes on whatever rectangles were stored last, so the content of this same tab must be stored
// before the call.
void TcxPCCustomPainter::NotifyTabDrawn(int visibleIndex) {
    control_->AfterDrawTab(Canvas(), VisibleTab(visibleIndex), content_.imageRect, content_.textRect);
}

bool TcxPCCustomPainter::IsOwnerDrawn() { return control_->OwnerDraw() && control_->OnDrawTab; }

// Call this only after IsOwnerDrawn has returned true, since the event is invoked here without a
// check that it is assigned.
bool TcxPCCustomPainter::RunDrawTabEvent(int visibleIndex) {
    bool defaultDraw = true;
    control_->OnDrawTab(control_, VisibleTab(visibleIndex), defaultDraw);
    return !defaultDraw;
}

void TcxPCCustomPainter::StoreOwnerDrawnContent(TcxTab* tab, int visibleIndex) {
    // The font goes onto the canvas first, so that the caption is fitted in the font of this tab.
    control_->PrepareTabFont(tab, Canvas());
    TcxPCContentLayout layout = CalculateContent(tab, visibleIndex);
    content_.text = layout.text;
    StoreContentRects(visibleIndex, layout.imageRect, layout.textRect);
}

void TcxPCCustomPainter::InvalidateTab(int visibleIndex) {
    InvalidateArea(VisibleTab(visibleIndex)->VisibleBounds());
}

void TcxPCCustomPainter::InvalidateTabCell(int visibleIndex) {
    InvalidateArea(VisibleTab(visibleIndex)->NormalRect());
}

// Empty rectangles are dropped here, so callers can pass the bounds of a tab without checking
// them.
void TcxPCCustomPainter::InvalidateArea(const TRect& rect) {
    if (rect.Width() > 0 && rect.Height() > 0) control_->InvalidateArea(rect, false);
}

platform::TSize TcxPCCustomPainter::ImageSize() { return control_->ImageList()->GetImageSize(); }

bool TcxPCCustomPainter::TabHasImage(int visibleIndex) {
    return HasImages() && VisibleTab(visibleIndex)->ImageIndex() >= 0;
}

int TcxPCCustomPainter::MaxCaptionHeight() {
    // Every tab draws in the control's font.
    foundation::TcxCanvas* canvas = control_->Canvas();
    canvas->AssignFont(control_->Font());
    return canvas->Canvas()->TextExtent("Zg").cy;
}

// The main tab is tested first, so a tab that is both main and hot gives 3.
int TcxPCCustomPainter::NativeTabState(int visibleIndex) {
    if (visibleIndex == control_->MainTab()) return 3;
    if (visibleIndex == control_->HotTab()) return 2;
    return 1;
}

// EndClippedDrawing must follow a true result and must not follow a false one, as nothing was
// pushed then. With narrow the rectangle is combined with the present clip; without it the
// rectangle replaces the clip, and drawing can reach areas that were cut out before.
bool TcxPCCustomPainter::BeginClippedDrawing(const TRect& rect, bool narrow) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return false;
    foundation::TcxCanvas* canvas = control_->Canvas();
    if (narrow && !canvas->IsRectVisible(rect)) return false;
    canvas->PushClipRegion();
    if (narrow)
        canvas->NarrowClipRect(rect);
    else
        canvas->ApplyClipRegion(new foundation::TcxRegion(rect), foundation::roSet);
    return true;
}

void TcxPCCustomPainter::EndClippedDrawing() { control_->Canvas()->PopClipRegion(); }

// The array must hold count + 1 points: a count of 3 reads points[0] to points[3]. Polyline leaves
// out the last pixel of a line, so it is set separately.
void TcxPCCustomPainter::DrawPolylineWithEnd(const platform::TPoint* points, int count,
                                             foundation::TcxCanvas* canvas, std::uint32_t color) {
    if (canvas == nullptr) canvas = control_->Canvas();
    platform::TCanvas* c = canvas->Canvas();
    const platform::TColor rgb = platform::ColorToRGB(color);
    c->Pen()->SetColor(rgb);
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(platform::psSolid);
    c->Polyline(std::vector<platform::TPoint>(points, points + count + 1));
    c->SetPixels(points[count].X, points[count].Y, rgb);
}

void TcxPCCustomPainter::DrawTurnedPolyline(const TRect& rect, const platform::TPoint* points, int count,
                                            std::uint32_t color, int kind) {
    // Turns a copy, so the caller's points stay as laid out for the top.
    std::vector<platform::TPoint> turned(points, points + count + 1);
    for (auto& p : turned) p = TurnPoint(rect, p, kind);
    DrawPolylineWithEnd(turned.data(), count, nullptr, color);
}

void TcxPCCustomPainter::FillClientArea() {
    foundation::TcxCanvas* canvas = control_->Canvas();
    canvas->FillWithColor(DisplayRect(), ClientAreaColor());
}

// Gives the room taken by tab rows as for a top tab, whatever the real side: Top is the tabs' own
// side and Bottom the opposite one. Shrink turns the result afterwards.
TRect TcxPCCustomPainter::TabStripExtension() {
    TcxCustomTabControl* c = control_;
    TRect r{};
    if (c->HideTabs() || c->RowCount() == 0) return r;
    const TRect& lead = c->NearRowsRect();
    const TRect& trail = c->FarRowsRect();
    // Without far rows their rectangle is empty, and Height() - 0 would claim the whole control,
    // hence the test.
    const bool allNear = c->NearRowCount() == c->RowCount();
    switch (c->TabPosition()) {
        case tpTop:
            r.Top = lead.Bottom;
            if (!allNear) r.Bottom = c->Height() - trail.Top;
            break;
        case tpBottom:
            // A single line without strip length has a row count of 1 but empty rectangles.
            // Height() minus a Top of 0 would then take the full height, while lead.Top gives 0.
            r.Top = c->FrameInfo().stripLength < 1 ? lead.Top : c->Height() - trail.Top;
            if (c->NearRowCount() > 0) r.Bottom = lead.Bottom;
            break;
        case tpLeft:
            r.Top = lead.Right;
            if (!allNear) r.Bottom = c->Width() - trail.Left;
            break;
        case tpRight:
            r.Top = c->FrameInfo().stripLength < 1 ? lead.Left : c->Width() - trail.Left;
            if (c->NearRowCount() > 0) r.Bottom = lead.Right;
            break;
    }
    return r;
}

// The frame width is added on all four sides, also when hidden tabs leave the extension at zero.
TRect TcxPCCustomPainter::DisplayInsets() {
    TRect r = TabStripExtension();
    if (FrameVisible()) {
        const int w = FrameWidth();
        r = platform::Rect(r.Left + w, r.Top + w, r.Right + w, r.Bottom + w);
    }
    return r;
}

bool TcxPCCustomPainter::FrameVisible() { return control_->ShowFrame(); }

// Turns the insets to the real side before subtracting them. For top tabs with an inset of 20 in a
// control of 200 by 100, the result is 0, 20, 200, 100. Insets larger than the control make the
// edges cross before NormalizedRect is applied.
static TRect Shrink(const TcxCustomTabControl* c, const TRect& insetsForTop) {
    const TRect in = TurnRectToTabSide(insetsForTop, c->TabPosition());
    return NormalizedRect(platform::Rect(in.Left, in.Top, c->Width() - in.Right, c->Height() - in.Bottom));
}

TRect TcxPCCustomPainter::DisplayRect() { return Shrink(control_, DisplayInsets()); }

// Leaves out the frame width that DisplayRect subtracts, so the area includes the frame itself.
TRect TcxPCCustomPainter::FrameAreaRect() { return Shrink(control_, TabStripExtension()); }

void TcxPCCustomPainter::PaintParts() {
    if (!control_->HideTabs()) {
        DrawNavigatorButtons();
        DrawTabs();
    }
    DrawFrameAndClient();
}

void TcxPCCustomPainter::DrawFrameAndClient() {

    // The fill comes after the frame, so frame drawing that reaches into the display rectangle is
    // covered.
    if (FrameVisible()) DrawFrame();
    FillClientArea();
    // Cut last, because an earlier cut would keep the frame and the fill from being painted. Later
    // drawing under this clip leaves the area untouched.
    control_->Canvas()->CutClipRect(FrameAreaRect());
}

}  // namespace controls
