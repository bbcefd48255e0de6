// The library's canvas.
#include "ui/foundation/graphics/canvas.h"

#include <algorithm>
#include <cstring>

#include "platform/forms/bitmap.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/foundation/graphics/text_drawing.h"

namespace foundation {

using namespace platform;

namespace {

// Division rounding toward minus infinity.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Searches backwards through PenModeToRop2 by trying each pen mode in turn, so the two directions
// cannot drift apart. The first mode that matches wins, and a raster operation that no mode maps
// to comes back as pmCopy.
TPenMode PenModeOfRop2(int rop2) {
    for (int m = pmBlack; m <= pmNotXor; ++m)
        if (PenModeToRop2(static_cast<TPenMode>(m)) == rop2) return static_cast<TPenMode>(m);
    return pmCopy;
}

}  // namespace

// Copies of the three drawing tools, kept beside the DC save because SaveDC remembers only which
// handles a DC has selected, not the canvas's own font, brush and pen objects. The header merely
// declares this type, so code that destroys the states_ vector has to stand below this definition.
struct TcxCanvas::ObjectState {
    TFont font;
    TBrush brush;
    TPen pen;
};

TcxCanvas::TcxCanvas(TCanvas* canvas) : canvas_(canvas) {}

// Each PopState also takes one DC record with it. The second loop then drains the records that
// PushDC made alone, so every Lock gets its Unlock. The platform canvas must still exist here if
// anything is left pushed.
TcxCanvas::~TcxCanvas() {
    while (!states_.empty()) PopState();
    while (!dcStates_.empty()) PopDC();
}

void TcxCanvas::SetBrushColor(TColor color) {
    if (canvas_->Brush()->Color() != color) canvas_->Brush()->SetColor(color);
}

void TcxCanvas::SetFontAngle(int degrees) {
    // The font object keeps no escapement: the turned font is selected into
    // the DC, where it stays until the canvas's font next changes.
    canvas_->TextExtent(std::string());
    // Starts from the font now selected in the DC, so face, size and weight carry over and only
    // the angle fields change. The measurement above is made for its effect on the DC, not for its
    // result: the canvas's font has to be selected before it is read.
    LOGFONT lf{};
    HDC dc = DCHandle();
    GetObject(GetCurrentObject(dc, OBJ_FONT), sizeof lf, &lf);
    lf.lfEscapement = degrees * 10;
    // Both angles are kept equal because GDI's default graphics mode expects the characters to
    // turn together with their baseline. 90 degrees gives 900 in each field.
    lf.lfOrientation = lf.lfEscapement;
    if (degrees != 0) lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    HFONT font = CreateFontIndirect(&lf);
    SelectObject(dc, font);
    DeleteObject(font);
}

TPoint TcxCanvas::WindowOrg() {
    TPoint p;
    GetWindowOrgEx(DCHandle(), &p);
    return p;
}

void TcxCanvas::SetWindowOrg(const TPoint& p) { SetWindowOrgEx(DCHandle(), p.X, p.Y, nullptr); }

// A positive delta shifts later drawing left and up: after a delta of (10, 0), logical x = 10
// lands where x = 0 did before.
void TcxCanvas::MoveWindowOrigin(const TPoint& delta) { OffsetWindowOrgEx(DCHandle(), delta.X, delta.Y, nullptr); }

TPoint TcxCanvas::ViewportOrg() {
    TPoint p;
    GetViewportOrgEx(DCHandle(), &p);
    return p;
}

void TcxCanvas::SetViewportOrg(const TPoint& p) { SetViewportOrgEx(DCHandle(), p.X, p.Y, nullptr); }

// The amount to add to a logical point to get its device point, as long as the mapping is one to
// one. With the viewport origin at 5 and the window origin at 20 it is -15, so logical 20 lands on
// device 5. Clip regions are in device units, which is why the region methods shift by this value
// one way or the other.
TPoint TcxCanvas::DCOrigin() {
    const TPoint viewport = ViewportOrg();
    const TPoint window = WindowOrg();
    return {viewport.X - window.X, viewport.Y - window.Y};
}

void TcxCanvas::ApplyViewParams(const TcxStyleParams& params) {
    SetBrushColor(params.Color);
    if (params.Font) AssignFont(params.Font);
    // Set after the font, so that this colour stands over any colour the assigned font brings
    // along.
    SetFontColor(params.TextColor);
}

TcxStyleParams TcxCanvas::GetViewParams() const {
    TcxStyleParams params;
    params.Color = BrushColor();
    // This is the canvas's own font object, not a copy. Later changes to the canvas font show
    // through the returned parameters; to bring back an earlier font, use PushState and PopState.
    params.Font = CurrentFont();
    params.TextColor = FontColor();
    return params;
}

std::unique_ptr<TcxRegion> TcxCanvas::CopyClipRegion(bool considerOrigin) {
    auto region = std::make_unique<TcxRegion>();
    CopyClipInto(*region, considerOrigin);
    return region;
}

void TcxCanvas::CopyClipInto(TcxRegion& region, bool considerOrigin) {
    // GetClipRgn returns 1 only when the DC has a clip region. Otherwise the region is set to the
    // large rectangle, so either way its former contents are replaced, which lets PushClipRegion
    // hand in a used one.
    if (GetClipRgn(DCHandle(), region.Handle()) != 1) SetRectRgn(region.Handle(), 0, 0, 30000, 30000);
    if (considerOrigin) {
        const TPoint origin = DCOrigin();
        region.Shift(-origin.X, -origin.Y);
    }
}

// Takes the region in logical coordinates when considerOrigin is set and moves it to device units
// for the call. By default the region is deleted here, so the caller must not touch it afterwards.
// With freeRegion false it is shifted back and the caller gets it as it was. A null region leaves
// the clip alone.
void TcxCanvas::ApplyClipRegion(TcxRegion* region, TcxRegionOperation operation, bool considerOrigin, bool freeRegion) {
    if (!region) return;
    const TPoint origin = considerOrigin ? DCOrigin() : TPoint{0, 0};
    region->Shift(origin);
    // The DC combines in place: no copy of a clip that may hold many rectangles.
    static const int modes[] = {RGN_COPY, RGN_OR, RGN_DIFF, RGN_AND};
    // The operation's value is the index into the table, so the order of the modes has to follow
    // the order of TcxRegionOperation.
    ExtSelectClipRgn(DCHandle(), region->Handle(), modes[operation]);
    if (freeRegion)
        delete region;
    else
        region->Shift(-origin.X, -origin.Y);
}

// Painters push and pop the clip around every row: the regions that held
// it are kept for the next push instead of being made anew.
void TcxCanvas::PushClipRegion() {
    std::unique_ptr<TcxRegion> region;
    if (spareRegions_.empty()) {
        region = std::make_unique<TcxRegion>();
    } else {
        region = std::move(spareRegions_.back());
        spareRegions_.pop_back();
    }
    // Saved in logical coordinates, so the clip follows the origin if that moves before the pop. A
    // clip whose left edge is at device 10 under an origin of 10 is stored as 0, and is selected
    // at 30 if the origin is 30 by then.
    CopyClipInto(*region, true);
    clipRegions_.push_back(std::move(region));
}

void TcxCanvas::PopClipRegion() {
    if (clipRegions_.empty()) return;
    std::unique_ptr<TcxRegion> region = std::move(clipRegions_.back());
    clipRegions_.pop_back();
    // Shifted by the origin in force now, not by the one at the push. The region may be altered in
    // place because the stack has already let go of it, and its contents no longer matter once it
    // joins the spares.
    region->Shift(DCOrigin());
    ExtSelectClipRgn(DCHandle(), region->Handle(), RGN_COPY);
    spareRegions_.push_back(std::move(region));
}

// Like NarrowClipRect, this can only make the clip smaller. To get the removed area back, call
// PushClipRegion before and PopClipRegion after. The rectangle is in logical coordinates, so no
// shift by the origin is needed.
void TcxCanvas::CutClipRect(const TRect& rect) {
    ExcludeClipRect(DCHandle(), rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TcxCanvas::NarrowClipRect(const TRect& rect) {
    IntersectClipRect(DCHandle(), rect.Left, rect.Top, rect.Right, rect.Bottom);
}

// True as soon as some part of the rectangle lies within the clip; it need not be wholly inside.
bool TcxCanvas::IsRectVisible(const TRect& rect) { return RectVisible(DCHandle(), &rect); }

void TcxCanvas::BeginPath() { platform::BeginPath(DCHandle()); }

void TcxCanvas::EndPath() { platform::EndPath(DCHandle()); }

// Needs a path closed by BeginPath and EndPath. The conversion uses the path up, so a second call
// needs a new path. GDI gives the region in device units, hence the shift back to logical ones.
std::unique_ptr<TcxRegion> TcxCanvas::PathRegion(bool considerOrigin) {
    auto region = std::make_unique<TcxRegion>(platform::PathToRegion(DCHandle()));
    if (considerOrigin) {
        const TPoint origin = DCOrigin();
        region->Shift(-origin.X, -origin.Y);
    }
    return region;
}

void TcxCanvas::PushDC() {
    canvas_->Lock();
    HDC dc = DCHandle();
    // The level that SaveDC returned is kept, so PopDC can go back to exactly this save even if
    // later saves on the same DC were never restored.
    dcStates_.push_back({dc, SaveDC(dc)});
}

void TcxCanvas::PopDC() {
    if (dcStates_.empty()) return;
    const DCState state = dcStates_.back();
    dcStates_.pop_back();
    // A DC its owner has deleted meanwhile (a bitmap's, when the bitmap
    // changed) is not given back.
    if (state.handle && GetObjectType(state.handle) != 0) {
        // The canvas may have moved to another DC since the push, so the saved one is put back
        // before its state is restored. The Unlock below runs even when the DC is gone, since it
        // answers the Lock in PushDC.
        canvas_->SetHandle(state.handle);
        RestoreDC(state.handle, state.saved);
        // The DC's objects are those of the save: the canvas selects its
        // own again when it next draws.
        canvas_->Refresh();
    }
    canvas_->Unlock();
}

// Brings the canvas's tool objects into line with what the DC really has selected, which differs
// when code has worked on the DC directly. Font, brush and pen are handled one by one, and each is
// skipped while the DC holds the stock object tested for it.
void TcxCanvas::ReadObjectsFromDC(HDC dc) {
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    if (font && font != GetStockObject(SYSTEM_FONT)) {
        // The canvas's own font reads back as itself, unless its name is
        // longer than a logical font holds: taking it again would only make
        // a new handle (most text is drawn with the canvas's own tools).
        TFont* own = canvas_->Font();
        if (font != own->Handle() || own->Name().size() >= LF_FACESIZE) {
            LOGFONT lf{};
            GetObject(font, sizeof lf, &lf);
            HFONT copy = CreateFontIndirect(&lf);
            own->SetHandle(copy);
            DeleteObject(copy);
        }
        // A colour that shows as the DC's (a system colour among them) is
        // kept as it is.
        const COLORREF text = GetTextColor(dc);
        if (ColorToRGB(own->Color()) != text) own->SetColor(static_cast<TColor>(text));
    }
    HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    if (brush && brush != GetStockObject(HOLLOW_BRUSH)) {
        LOGBRUSH lb{};
        GetObject(brush, sizeof lb, &lb);
        // The hatch constants run from HS_HORIZONTAL at 0 to HS_DIAGCROSS at 5 and are added to
        // bsHorizontal, so the hatched brush styles must stay in the same order. Pattern brushes
        // and other kinds fall back to solid.
        const TBrushStyle style = lb.lbStyle == BS_NULL ? bsClear
                                  : lb.lbStyle == BS_HATCHED && lb.lbHatch <= HS_DIAGCROSS
                                      ? static_cast<TBrushStyle>(bsHorizontal + static_cast<int>(lb.lbHatch))
                                      : bsSolid;
        // A brush that already has this colour and style is left alone:
        // setting them again only makes its handle anew. (A system colour
        // is still turned into its value: SetBrushColor would otherwise
        // take the same colour again as no change, and a clear brush would
        // stay clear.)
        TBrush* own = canvas_->Brush();
        if (own->Bitmap() || own->Color() != static_cast<TColor>(lb.lbColor) || own->Style() != style) {
            own->SetColor(static_cast<TColor>(lb.lbColor));
            own->SetStyle(style);
        }
    }
    HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    if (pen && pen != GetStockObject(BLACK_PEN)) {
        LOGPEN lp{};
        GetObject(pen, sizeof lp, &lp);
        canvas_->Pen()->SetColor(static_cast<TColor>(lp.lopnColor));
        // The cast relies on the pen styles being numbered like the PS_ constants up to
        // PS_INSIDEFRAME; anything above becomes solid.
        canvas_->Pen()->SetStyle(lp.lopnStyle <= PS_INSIDEFRAME ? static_cast<TPenStyle>(lp.lopnStyle) : psSolid);
        // GDI uses width 0 for a pen that is one pixel wide at any scale, so it is read as 1.
        canvas_->Pen()->SetWidth(std::max(1, lp.lopnWidth.X));
        // The mixing mode belongs to the DC, not to the pen, so it is asked for separately.
        canvas_->Pen()->SetMode(PenModeOfRop2(GetROP2(dc)));
    }
}

void TcxCanvas::PushState() {
    // Must come before the copies below, so that they hold what the DC shows rather than what the
    // canvas last had. PushDC follows it and locks the canvas while the copies are made.
    ReadObjectsFromDC(DCHandle());
    PushDC();
    auto state = std::make_unique<ObjectState>();
    state->font.Assign(canvas_->Font());
    state->brush.Assign(canvas_->Brush());
    state->pen.Assign(canvas_->Pen());
    states_.push_back(std::move(state));
}

void TcxCanvas::PopState() {
    if (states_.empty()) return;
    std::unique_ptr<ObjectState> state = std::move(states_.back());
    states_.pop_back();
    // The tools get their old values before PopDC, whose Refresh makes the canvas select its own
    // tools afresh at the next drawing. PushState and PushDC must be popped in reverse order,
    // because both use the same DC stack.
    canvas_->Font()->Assign(&state->font);
    canvas_->Brush()->Assign(&state->brush);
    canvas_->Pen()->Assign(&state->pen);
    PopDC();
}

void TcxCanvas::FillWithColor(const TRect& rect, TColor color) {
    if (color == clNone) return;
    if (color != clDefault) SetBrushColor(color);
    canvas_->FillRect(rect);
}

void TcxCanvas::FillRectOrTile(const TRect& rect, TBitmap* bitmap, bool exclude) {
    if (rect.Left >= rect.Right || rect.Top >= rect.Bottom) return;
    if (bitmap && !bitmap->Empty() && bitmap->Handle()) {
        // One fill with a pattern of the bitmap whose cells sit on the
        // bitmap's grid in logical coordinates: the same pixels as a copy
        // of the bitmap into every tile that meets the rectangle.
        HBRUSH pattern = CreatePatternBrush(bitmap->Handle());
        HDC dc = DCHandle();
        const TPoint origin = DCOrigin();
        const int w = bitmap->Width(), h = bitmap->Height();
        TPoint oldOrg;
        // The brush origin is in device units, so the logical origin is reduced to its place
        // within one tile. FloorDiv keeps the result from 0 to w - 1 for negative origins too:
        // with w = 8, an origin of 20 gives 4, and -5 gives -5 + 8 = 3.
        SetBrushOrgEx(dc, origin.X - FloorDiv(origin.X, w) * w, origin.Y - FloorDiv(origin.Y, h) * h, &oldOrg);
        // A monochrome pattern takes its two colours from the DC's text and background colours.
        // Black and white make such a bitmap appear as itself, and the old colours are put back
        // after the fill.
        const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
        const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
        platform::FillRect(dc, &rect, pattern);
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
        SetBrushOrgEx(dc, oldOrg.X, oldOrg.Y, nullptr);
        DeleteObject(pattern);
    } else {
        canvas_->FillRect(rect);
    }
    // Cut only after the fill, as the clip would otherwise hide the fill itself.
    if (exclude) CutClipRect(rect);
}

void TcxCanvas::FrameBorders(const TRect& rect, TColor color, bool exclude, TcxBorders sides, int width) {
    if (rect.Left >= rect.Right || rect.Top >= rect.Bottom) return;
    if (color != clDefault) SetBrushColor(color);
    // Each band is limited to the rectangle: with a left edge of 0, a right edge of 3 and a width
    // of 5, it ends at 3. The bands overlap in the corners, and with exclude set the earlier band
    // keeps them, since it has already left the clip.
    if (sides & bLeft) FillRectOrTile({rect.Left, rect.Top, std::min(rect.Left + width, rect.Right), rect.Bottom}, nullptr, exclude);
    if (sides & bRight) FillRectOrTile({std::max(rect.Right - width, rect.Left), rect.Top, rect.Right, rect.Bottom}, nullptr, exclude);
    if (sides & bTop) FillRectOrTile({rect.Left, rect.Top, rect.Right, std::min(rect.Top + width, rect.Bottom)}, nullptr, exclude);
    if (sides & bBottom) FillRectOrTile({rect.Left, std::max(rect.Bottom - width, rect.Top), rect.Right, rect.Bottom}, nullptr, exclude);
}

void TcxCanvas::FillRectWithParams(const TRect& rect, const TcxStyleParams& params, bool exclude, int borderWidth,
                                   TColor borderColor, TcxBorders sides) {
    TRect inner = rect;
    if (borderWidth > 0) {
        FrameBorders(rect, borderColor, exclude, sides, borderWidth);
        // Only sides that have a border move inwards. Borders that meet leave nothing inside: with
        // edges 0 and 3 and a border of 2, left becomes 2 and right 1, and FillRectOrTile returns
        // at once.
        if (sides & bLeft) inner.Left += borderWidth;
        if (sides & bTop) inner.Top += borderWidth;
        if (sides & bRight) inner.Right -= borderWidth;
        if (sides & bBottom) inner.Bottom -= borderWidth;
    }
    // Chosen after the borders, because FrameBorders may have left its own colour in the brush. A
    // bitmap is still drawn when the colour is clNone.
    if (params.Color != clNone && params.Color != clDefault) SetBrushColor(params.Color);
    if (params.Color != clNone || params.Bitmap) FillRectOrTile(inner, params.Bitmap, exclude);
}

// Right and bottom are drawn last, so where two colours meet, at the top right and bottom left
// corners, rightBottomColor wins.
void TcxCanvas::DrawFrameRings(const TRect& rect, TColor leftTopColor, TColor rightBottomColor, TcxBorders sides,
                               int width) {
    if (sides & bLeft) FrameBorders(rect, leftTopColor, false, bLeft, width);
    if (sides & bTop) FrameBorders(rect, leftTopColor, false, bTop, width);
    if (sides & bRight) FrameBorders(rect, rightBottomColor, false, bRight, width);
    if (sides & bBottom) FrameBorders(rect, rightBottomColor, false, bBottom, width);
}

// Draws a single ring one pixel wide. An edge of two rings takes two calls, the second with outer
// false and a rectangle already made smaller, since nothing is shrunk here. A sunken outer ring
// has the shadow at left and top and the highlight at right and bottom.
void TcxCanvas::Draw3DEdge(const TRect& rect, bool sunken, TcxBorders sides, bool outer) {
    int first, second;
    if (outer) {
        first = sunken ? COLOR_BTNSHADOW : COLOR_3DLIGHT;
        second = sunken ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW;
    } else {
        first = sunken ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT;
        second = sunken ? COLOR_3DLIGHT : COLOR_BTNSHADOW;
    }
    DrawFrameRings(rect, SystemColor(first), SystemColor(second), sides, 1);
}

// The focus rectangle is drawn by XOR, so drawing it again in the same place removes it. The
// dotted pattern depends on the colours in force, which is why they are set first; they stay set
// afterwards.
void TcxCanvas::DrawFocusFrame(const TRect& rect) {
    SetBrushColor(clWhite);
    SetFontColor(clBlack);
    canvas_->DrawFocusRect(rect);
}

void TcxCanvas::DrawWideFocusFrame(const TRect& rect, int width) {
    TRect r = rect;
    for (int i = 0; i < width; ++i) {
        DrawFocusFrame(r);
        // Each frame moves one pixel inwards, because XOR frames on the same pixels would cancel
        // out.
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
}

void TcxCanvas::InvertRect(const TRect& rect) {
    // DSTINVERT looks only at the destination, so the canvas can serve as its own source. The copy
    // mode is SRCCOPY afterwards, whatever it was before.
    SetCopyMode(DSTINVERT);
    canvas_->CopyRect(rect, canvas_, rect);
    SetCopyMode(SRCCOPY);
}

void TcxCanvas::FillRegion(TcxRegion* region, TColor color) {
    if (!region || color == clNone) return;
    // With clDefault the handle belongs to the canvas's brush and must not be deleted; otherwise
    // it is made here and deleted below. The canvas's brush keeps its colour in both cases.
    HBRUSH brush = color == clDefault ? canvas_->Brush()->Handle() : CreateSolidBrush(ColorToRGB(color));
    platform::FillRgn(DCHandle(), region->Handle(), brush);
    if (color != clDefault) DeleteObject(brush);
}

void TcxCanvas::FrameRegion(TcxRegion* region, TColor color, int width, int height) {
    if (!region || color == clNone) return;
    HBRUSH brush = color == clDefault ? canvas_->Brush()->Handle() : CreateSolidBrush(ColorToRGB(color));
    platform::FrameRgn(DCHandle(), region->Handle(), brush, width, height);
    if (color != clDefault) DeleteObject(brush);
}

void TcxCanvas::FillAndFrameRegion(TcxRegion* region, TColor fillColor, TColor frameColor, int width, int height) {
    // Filled first, because FrameRgn draws its border inside the region and a later fill would
    // cover it.
    FillRegion(region, fillColor);
    FrameRegion(region, frameColor, width, height);
}

TSize TcxCanvas::MeasureText(const std::string& text) { return canvas_->TextExtent(text); }

int TcxCanvas::FontHeight(TFont* font) {
    AssignFont(font);
    return HeightOfText("Qq");
}

void TcxCanvas::MeasureTextRect(const std::string& text, TRect& rect, unsigned flags) {
    // The extent is noted before the rectangle changes, since the alignment below is worked out
    // against it. That includes a width of 0, which is widened to one pixel only for the
    // measuring.
    const int width = rect.Width(), height = rect.Height();
    if (width == 0 && !text.empty()) rect.Right = rect.Left + 1;
    canvas_->TextExtent(std::string());
    HDC dc = DCHandle();
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const UINT format = (CanvasTextFlagsToPlatform(flags) & ~UINT{DT_VCENTER}) | DT_CALCRECT;
    if (DrawText(dc, text.data(), static_cast<int>(text.size()), &rect, format) == 0)
        rect = {rect.Left, rect.Top, rect.Left, rect.Top};
    SetBkMode(dc, oldMode);
    // What is left over decides the shift. A 40 pixel text in a width of 100 leaves 60, so it
    // moves by 30 when centred and by 60 when right aligned. A text wider than the rectangle gives
    // a negative shift and sticks out to the left.
    const int dx = width - rect.Width(), dy = height - rect.Height();
    if (flags & cxAlignHCenter)
        OffsetRect(&rect, dx / 2, 0);
    else if (flags & cxAlignRight)
        OffsetRect(&rect, dx, 0);
    if (flags & cxAlignVCenter)
        OffsetRect(&rect, 0, dy / 2);
    else if (flags & cxAlignBottom)
        OffsetRect(&rect, 0, dy);
}

void TcxCanvas::DrawTextOnce(const std::string& text, const TRect& rect, unsigned flags, bool disabled, bool fits,
                             const TSize& size, int rotation) {
    HDC dc = DCHandle();
    // ExtTextOut is enough for a plain single line. Several lines, rotation, prefix characters and
    // ellipses need the layout done by DrawText or DrawRotatedText.
    const bool drawTextPath =
        !(flags & cxSingleLine) || rotation != 0 || (flags & (cxShowPrefix | cxShowEndEllipsis | cxShowPathEllipsis));
    if (drawTextPath) {
        TRect r = rect;
        const UINT format = CanvasTextFlagsToPlatform(flags);
        // DrawText honours vertical alignment only for single lines, so the height of a multi-line
        // text is measured and the top edge moved by hand.
        if (!(flags & cxSingleLine) && (flags & (cxAlignBottom | cxAlignVCenter))) {
            TRect calc = r;
            if (disabled) --calc.Right;
            DrawText(dc, text.data(), static_cast<int>(text.size()), &calc, (format & ~UINT{DT_VCENTER | DT_BOTTOM}) | DT_CALCRECT);
            int textHeight = calc.Height();
            if ((flags & cxShowEndEllipsis) && (flags & cxWordBreak)) {
                TSize line;
                GetTextExtentPoint32(dc, "Wg", 2, &line);
                // With an ellipsis only whole lines that fit are counted, and at least one. With
                // lines of 16 in a height of 50, a text of 80 counts as 3 * 16 = 48.
                if (line.cy > 0) textHeight = std::min(textHeight, std::max(1, r.Height() / line.cy) * line.cy);
            }
            if (flags & cxAlignBottom)
                r.Top = r.Bottom - textHeight - (disabled ? 1 : 0);
            else
                r.Top = (r.Top + r.Bottom - textHeight) / 2;
        }
        // The colour is read from the DC because DrawTextInRect sets the emboss colours there and
        // not in the canvas font.
        if (rotation != 0)
            DrawRotatedText(this, text, r, rotation, static_cast<TColor>(GetTextColor(dc)), format);
        else
            DrawText(dc, text.data(), static_cast<int>(text.size()), &r, format);
        return;
    }
    int x = rect.Left, y = rect.Top;
    // Text as wide as the rectangle or wider stays at the left edge, so its beginning can be seen.
    // For a rectangle from 10 to 110 and a width of 40, right alignment gives x = 70, or 69 when
    // disabled, and centring gives 40.
    if (size.cx < rect.Width()) {
        if (flags & cxAlignRight)
            x = rect.Right - size.cx - (disabled ? 1 : 0);
        else if (flags & cxAlignHCenter)
            x = (rect.Left + rect.Right - size.cx) / 2;
    }
    if (size.cy < rect.Height()) {
        if (flags & cxAlignBottom)
            y = rect.Bottom - size.cy - (disabled ? 1 : 0);
        else if (flags & cxAlignVCenter)
            y = (rect.Top + rect.Bottom - size.cy) / 2;
    }
    ExtTextOut(dc, x, y, fits ? 0u : UINT{ETO_CLIPPED}, &rect, text.data(), static_cast<int>(text.size()), nullptr);
}

void TcxCanvas::DrawTextInRect(const std::string& text, const TRect& rect, unsigned flags, bool enabled, int rotation) {
    if (text.empty()) return;
    // Measured before the DC is used directly, so the canvas's font is already selected for the
    // calls below.
    const TSize size = MeasureText(text);
    const bool fits = size.cx <= rect.Width() && size.cy <= rect.Height();
    if (fits) flags |= cxDontClip;
    HDC dc = DCHandle();
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    if (enabled) {
        DrawTextOnce(text, rect, flags, false, fits, size, rotation);
    } else {
        const TBrushStyle oldStyle = canvas_->Brush()->Style();
        const COLORREF oldColor = GetTextColor(dc);
        canvas_->Brush()->SetStyle(bsClear);
        // The colours go straight to the DC, so the canvas font keeps its own, and the old DC
        // colour is restored after both passes.
        SetTextColor(dc, ColorToRGB(SystemColor(COLOR_BTNHIGHLIGHT)));
        // The rectangle moves but keeps its size, so `fits` holds for both passes. Right aligned
        // to 100 with a width of 40, the shadow pass covers 59 to 99 and this one 60 to 100, still
        // inside the original rectangle.
        DrawTextOnce(text, {rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1}, flags, true, fits, size, rotation);
        SetTextColor(dc, ColorToRGB(SystemColor(COLOR_BTNSHADOW)));
        DrawTextOnce(text, rect, flags, true, fits, size, rotation);
        SetTextColor(dc, oldColor);
        canvas_->Brush()->SetStyle(oldStyle);
    }
    SetBkMode(dc, oldMode);
}

}  // namespace foundation
