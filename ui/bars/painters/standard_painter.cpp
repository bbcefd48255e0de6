// The standard and enhanced looks.
#include "ui/bars/painters/standard_painter.h"

#include <initializer_list>

#include "platform/forms/canvas.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_painter_classes.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/bars/painters/paint_clip.h"
#include "ui/foundation/core/rect_routines.h"

namespace bars {

using platform::HBRUSH;
using platform::HDC;
using platform::TColor;
using platform::TPoint;
using platform::TRect;
using foundation::RectHasNoArea;

namespace {

// Draws the standard look of bars and menus with system edges and brushes, and the enhanced look
// as a set of changes on top of it. The painters keep no state of their own: what to draw comes
// from the item, the window or the draw params of each call, and from metrics such as GripGap that
// the enhanced look overrides and shared steps read back through virtual calls. Several steps run
// the base painter and then draw over its result, so their order matters. RegisterStandardPainters
// binds both classes to their styles, and UnregisterStandardPainters undoes it.
bool IsVerticalStyle(TdxBarDockingStyle style) { return style == dsLeft || style == dsRight; }

// A one-pixel pen line through the points, its pen made and deleted here.
void PenLine(HDC dc, platform::COLORREF color, std::initializer_list<TPoint> points) {
    // The pen belongs to this call alone, so callers pass a plain colour and have nothing to free.
    platform::HPEN pen = platform::CreatePen(platform::PS_SOLID, 1, color);
    // The old pen has to go back into the DC before the delete below, since GDI does not free a
    // pen that is still selected.
    platform::HGDIOBJ old = platform::SelectObject(dc, pen);
    // The points are joined in list order and the figure is not closed: three points give two
    // strokes, as in the check mark.
    platform::Polyline(dc, points.begin(), static_cast<int>(points.size()));
    platform::SelectObject(dc, old);
    platform::DeleteObject(pen);
}

// Read afresh at each call, so a change of the system colours shows at the next paint.
platform::COLORREF Sys(int index) { return platform::GetSysColor(index); }

}  // namespace

// ---- The standard look ------------------------------------------------------------

void TdxBarStandardPainter::PaintGlyphFrame(IdxBarPaintItem* item, HDC dc, HBRUSH brush, bool needsBorder,
                                            const TRect& rect, int paintType, bool glyphEmpty,
                                            TdxBarGlyphStates states, bool split) {
    // The states are bits and several may be set together, so each is tested on its own and the
    // order of the tests below decides which one wins.
    const bool down = (states & gsDown) != 0;
    const bool selected = (states & gsSelected) != 0;
    const bool pressed = (states & gsPressed) != 0;
    const bool droppedDown = (states & gsDroppedDown) != 0;
    if (RectHasNoArea(rect)) return;
    // A selected menu row without a glyph gets no edge here and goes on to the border branch:
    // PaintMenuItemBackground and GlyphBrush carry the selection across its icon area instead. A
    // down item has its edge in either case.
    if (down || (selected && !(paintType == ptMenu && glyphEmpty))) {
        // A dropped button is sunken as a whole only when it is not split. With a split button the
        // arrow part shows the dropped state by its own edge, see PaintArrowPartBackground, so the
        // glyph part stays raised unless it is down or pressed.
        const bool sunken = down || pressed || (droppedDown && !split);
        TRect edge = rect;
        platform::DrawEdge(dc, &edge, sunken ? platform::BDR_SUNKENOUTER : platform::BDR_RAISEDINNER,
                           platform::BF_RECT);
    } else if (needsBorder) {
        // True when the ring may differ from the plain window background, and so has to be drawn
        // even on a fresh background. Of the selected items only menu rows without a glyph come
        // this far.
        const bool own = down || selected || pressed || item->IsNonRecent() ||
                         GlyphNeedsBackground(item, glyphEmpty, states);
        // An unshifted glyph stays inside the frame, so where the window has
        // just filled the item with its background the frame shows it still.
        if (!own && item->PaintWindow()->HasFreshBackground(dc, rect)) return;
        FrameItemBackground(item, dc, rect, brush, own);
    }
}

// Builds the mark from copies of one bent stroke, each a pixel below the last. At scale 1 and r =
// 0 the stroke runs from (x+1, y+2) down to (x+3, y+4) and up to (x+8, y-1). A scale below 1
// counts as 1.
void TdxBarStandardPainter::PaintCheckGlyph(IdxBarPaintItem* item, HDC dc, int x, int y, int scale) {
    const int s = scale < 1 ? 1 : scale;
    // The row offset is captured by reference and runs on from one call of rows to the next, so
    // the colours stack downwards in the order of the calls.
    int r = 0;
    auto rows = [&](int count, platform::COLORREF color) {
        for (int i = 0; i < count; ++i, ++r)
            PenLine(dc, color, {{x + s, y + r + 2 * s}, {x + 3 * s, y + r + 4 * s}, {x + 8 * s, y + r - s}});
    };
    // Without an item the mark is drawn as enabled.
    if (item == nullptr || item->IsEnabled()) {
        // On a black button face the mark turns white.
        const bool blackFace = Sys(platform::COLOR_BTNFACE) == 0;
        const platform::COLORREF ink = blackFace ? 0xFFFFFF : 0x000000;
        const platform::COLORREF edge = blackFace ? 0x000000 : 0xFFFFFF;
        // The enabled mark takes 4 * s strokes: s grey, 2 * s ink and s edge. At scale 1 that is r
        // = 0 grey, 1 and 2 ink, 3 edge; at scale 2 it is two, four and two.
        rows(s, 0xC0C0C0);
        rows(2 * s, ink);
        rows(s, edge);
        // Upright lines in the edge colour close the two ends of the mark. At scale 1 the left one
        // starts at (x, y+3), a pixel before the strokes, and the right one at (x+8, y+1).
        PenLine(dc, edge, {{x + s - 1, y + 2 * s + 1}, {x + s - 1, y + 6 * s - 1}});
        PenLine(dc, edge, {{x + 8 * s, y - s + 2}, {x + 8 * s, y + 3 * s}});
        return;
    }
    // The disabled mark skips the first row. At scale 1 its shadow strokes take r = 1 and 2, the
    // rows the ink has in the enabled mark.
    r = 1;
    rows(2 * s, Sys(platform::COLOR_BTNSHADOW));
    // The highlight follows the lower right side of the long stroke and is drawn last, over the
    // shadow. At scale 1 the last shadow stroke turns at (x+3, y+6) and the first highlight line
    // starts beside it at (x+4, y+6).
    for (int k = 0; k < s; ++k) {
        PenLine(dc, Sys(platform::COLOR_BTNHIGHLIGHT), {{x + 3 * s + 1, y + 7 * s - k - 1}, {x + 9 * s, y + s - k}});
        PenLine(dc, Sys(platform::COLOR_BTNHIGHLIGHT), {{x + 4 * s, y + 7 * s - k}, {x + 9 * s, y + 2 * s - k}});
    }
}

// The base calls a mark under 17 pixels high small; this look answers no at any height.
bool TdxBarStandardPainter::IsSmallMark(IdxBarPaintWindow*, const TRect&) { return false; }

// The position runs along the bar: it is a y coordinate on a bar docked left or right and an x
// coordinate otherwise.
void TdxBarStandardPainter::PaintMarkChevrons(IdxBarPaintWindow* window, HDC dc, const TRect& rect, int position) {
    const int a = position;
    // A floating bar takes the horizontal form whatever docking style it reports.
    if (!window->IsFloating() && IsVerticalStyle(window->PaintDockingStyle())) {
        // The upright form is placed from the right side of the client area, not from rect. With a
        // width of 20 and position 5 the first shadow line goes from (12, 5) towards (16, 9).
        const int w = window->PaintClientRect().Width();
        PenLine(dc, Sys(platform::COLOR_BTNSHADOW), {{w - 8, a}, {w - 4, a + 4}});
        PenLine(dc, Sys(platform::COLOR_BTNSHADOW), {{w - 4, a + 1}, {w - 2, a - 1}});
        // The highlight comes after the shadow here and before it in the horizontal form; where
        // the two cross, the later colour stays.
        PenLine(dc, Sys(platform::COLOR_BTNHIGHLIGHT), {{w - 7, a}, {w - 5, a + 2}, {w - 4, a + 2}, {w - 1, a - 1}});
        return;
    }
    const int t = rect.Top;
    PenLine(dc, Sys(platform::COLOR_BTNHIGHLIGHT), {{a - 1, t + 1}, {a + 2, t + 4}});
    PenLine(dc, Sys(platform::COLOR_BTNHIGHLIGHT), {{a + 3, t + 4}, {a - 1, t + 8}});
    PenLine(dc, Sys(platform::COLOR_BTNSHADOW), {{a, t + 1}, {a + 2, t + 3}, {a + 2, t + 4}, {a - 1, t + 7}});
}

void TdxBarStandardPainter::PaintMarkBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) {
    if (!RectHasNoArea(rect)) window->FillBackground(dc, rect, brush, dxNoColor);
}

int TdxBarStandardPainter::SubMenuPopupOffset(IdxBarPaintWindow*) { return 2; }

// The highlight copy lies one pixel right and down and goes first; the base then fills rect itself
// in the shadow colour. A rect of {62, 2, 66, 6} keeps a light strip at x = 66 and y = 6. In the
// other order the light copy would cover most of the shadow.
void TdxBarStandardPainter::PaintDisabledShadow(IdxBarPaintItem* item, HDC dc, const TRect& rect) {
    TRect light = rect;
    platform::OffsetRect(&light, 1, 1);
    // The system owns the brushes of GetSysColorBrush, so they are used without being deleted,
    // unlike the one PaintCloseButton creates.
    platform::FillRect(dc, &light, platform::GetSysColorBrush(platform::COLOR_BTNHIGHLIGHT));
    TdxBarPainter::PaintDisabledShadow(item, dc, rect);
}

// A disabled menu row the keyboard moved to is drawn as the other disabled
// rows are, so that it does not read as a command Return would run; a focus
// frame shows where the keyboard is.
void TdxBarStandardPainter::PaintButton(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    // Only a row that is in a menu, selected and disabled goes past this test; the others are left
    // to the base.
    if (!params->InMenu() || !params->DrawSelected || params->Enabled) {
        TdxBarPainter::PaintButton(params, rect);
        return;
    }
    // The base reads the selection from the params, so the flag is lowered for that one call and
    // raised again, and the caller finds its params as it left them.
    params->DrawSelected = false;
    TdxBarPainter::PaintButton(params, rect);
    params->DrawSelected = true;
    const TRect frame{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    // DrawFocusRect inverts pixels, so a second call on the same frame would wipe it out. It
    // therefore comes after the base has painted the row anew.
    if (!RectHasNoArea(frame)) platform::DrawFocusRect(params->Canvas->Handle(), &frame);
}

// Fills the row to the right of its icon area in two pieces, a one-pixel column and the text part,
// because they can differ in selection. The icon area itself is not filled here.
void TdxBarStandardPainter::PaintMenuItemBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    IdxBarPaintItem* item = params->ItemControl();
    IdxBarPaintWindow* window = item->PaintWindow();
    HDC dc = params->Canvas->Handle();
    TRect icon;
    // For a row {5, 40, 205, 62} and an icon area of 22 the icon takes {5, 40, 27, 62}, which
    // leaves the column at x = 27 and the text from x = 28 to the row's right side.
    MenuItemIconRect(rect, window->StoredIconAreaSize(), icon);
    TdxBarGlyphSource source;
    // The item is asked for its image only when the row shows icons; a row without one at the
    // current view size counts as having no glyph.
    const bool glyph = params->ShowsIcon() && item->ImageInfo(params->ViewSize(), source);
    // The column joins the selection only when no glyph stands beside it and the row is a recent
    // one. Otherwise it keeps the background and parts the icon from the highlighted text.
    const bool iconSelected = params->DrawSelected && !glyph && !item->IsNonRecent();
    HBRUSH selectedBrush = SelectedBrush(window);
    HBRUSH background = window->BackgroundBrush();
    const TRect column{icon.Right, rect.Top, icon.Right + 1, rect.Bottom};
    const TRect text{icon.Right + 1, rect.Top, rect.Right, rect.Bottom};
    if (!RectHasNoArea(column))
        FillItemBackground(item, dc, column, iconSelected ? selectedBrush : background, iconSelected);
    if (!RectHasNoArea(text))
        FillItemBackground(item, dc, text, params->DrawSelected ? selectedBrush : background, params->DrawSelected);
}

// The enabled flag is not read, and pressed counts only together with selected. An unselected
// button gets a ring of the background, which removes an edge left from an earlier selected state.
void TdxBarStandardPainter::PaintComboButtonBackground(IdxBarPaintItem* item, HDC dc, const TRect& rect, bool,
                                                       bool selected, bool pressed) {
    if (RectHasNoArea(rect)) return;
    HBRUSH background = item->PaintWindow()->BackgroundBrush();
    TRect edge = rect;
    if (selected)
        platform::DrawEdge(dc, &edge, pressed ? platform::BDR_SUNKENOUTER : platform::BDR_RAISEDINNER,
                           platform::BF_RECT);
    else
        platform::FrameRect(dc, &edge, background);
    // The edge is one pixel wide, so the fill starts a pixel further in to leave it standing; a
    // button two pixels wide or high has no inside.
    platform::InflateRect(&edge, -1, -1);
    if (!RectHasNoArea(edge)) platform::FillRect(dc, &edge, background);
}

// Four distances rather than a rectangle: above one pixel where the base has 2, below one where it
// has 3.
void TdxBarStandardPainter::CaptionOffsets(TRect& offsets) { offsets = TRect{2, 1, 2, 1}; }

// An enabled down item shows the item brush while selected and the dock brush otherwise. A
// disabled down item matches neither case and gets the base answer.
HBRUSH TdxBarStandardPainter::GlyphBrush(IdxBarPaintItem* item, TdxBarGlyphStates states) {
    IdxBarPaintWindow* window = item->PaintWindow();
    const bool down = (states & gsDown) != 0;
    const bool selected = (states & gsSelected) != 0;
    if (down && item->IsEnabled()) return selected ? window->ItemBrush() : window->DockBrush();
    if (selected && !down && window->WindowKind() == wkSubMenu) {
        // Only the yes or no of ImageInfo counts here, the source is not used. Without a small
        // image the icon area takes the selection brush, so the highlight runs on across it.
        TdxBarGlyphSource source;
        if (!item->ImageInfo(vsSmall, source)) return window->SelectionBrush();
    }
    return TdxBarPainter::GlyphBrush(item, states);
}

int TdxBarStandardPainter::DownGlyphShift() { return 1; }
int TdxBarStandardPainter::PressedGlyphShift(bool) { return 1; }
int TdxBarStandardPainter::LoweredBorderWidth(IdxBarPaintItem*) { return 1; }
// FirstGripFinger and GripAreaSize both read this through the virtual call, so an override moves
// the finger and changes the room kept for the grip together.
int TdxBarStandardPainter::GripGap() { return 2; }
// Room for two fingers, the gap and one pixel more: with a grip size of 3 that is 2 * 3 + 2 + 1 =
// 9.
int TdxBarStandardPainter::GripAreaSize(IdxBarPaintWindow* window) { return 2 * GripSize(window) + GripGap() + 1; }
int TdxBarStandardPainter::SubMenuBeginGroupIndent() { return 2; }

void TdxBarStandardPainter::EditBorderSize(int& horizontal, int& vertical) {
    horizontal = 0;
    vertical = 2;
}

bool TdxBarStandardPainter::HasSubMenuBackBrush() { return false; }
bool TdxBarStandardPainter::ShowsQuickCustomizeMark() { return false; }

void TdxBarStandardPainter::PaintCloseButton(IdxBarPaintWindow* window, HDC dc, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    // CreateSolidBrush needs a real RGB value, so the caption colour is resolved first. The brush
    // is deleted right after the frame, ahead of the early return below, so a tiny button does not
    // leak it.
    HBRUSH frame = platform::CreateSolidBrush(
        platform::ColorToRGB(FloatingCaptionColor(window, window->IsMainFormActive())));
    platform::FrameRect(dc, &rect, frame);
    platform::DeleteObject(frame);
    TRect glyph = rect;
    platform::InflateRect(&glyph, -1, -1);
    if (RectHasNoArea(glyph)) return;
    platform::UINT state = platform::DFCS_CAPTIONCLOSE;
    // State 2 is the pressed button; other values give the plain one.
    if (window->CloseButtonState() == 2) state |= platform::DFCS_PUSHED;
    platform::DrawFrameControl(dc, &glyph, platform::DFC_CAPTION, state);
}

// The finger lies across the bar near its leading end, inside a margin of two pixels. With grip
// size 3 and gap 2 a horizontal bar {0, 0, 100, 26} gives {4, 3, 7, 23}, and a vertical one {0, 0,
// 26, 100} gives {3, 4, 23, 7}.
TRect TdxBarStandardPainter::FirstGripFinger(IdxBarPaintWindow* window, const TRect& rect) {
    TRect inner = rect;
    platform::InflateRect(&inner, -2, -2);
    const int size = GripSize(window);
    if (IsVerticalStyle(window->PaintDockingStyle()))
        return TRect{inner.Left + 1, inner.Top + GripGap(), inner.Right - 1, inner.Top + GripGap() + size};
    return TRect{inner.Left + GripGap(), inner.Top + 1, inner.Left + GripGap() + size, inner.Bottom - 1};
}

void TdxBarStandardPainter::PaintGripFinger(HDC dc, const TRect& finger, const TPoint* highlight) {
    if (RectHasNoArea(finger)) return;
    TRect edge = finger;
    platform::DrawEdge(dc, &edge, platform::BDR_RAISEDINNER, platform::BF_RECT);
    TRect inside = finger;
    platform::InflateRect(&inside, -1, -1);
    if (!RectHasNoArea(inside)) platform::FillRect(dc, &inside, platform::GetSysColorBrush(platform::COLOR_BTNFACE));
    if (highlight) platform::SetPixel(dc, highlight->X, highlight->Y, Sys(platform::COLOR_BTNHIGHLIGHT));
    // This has to come last, or the finger would clip away its own drawing. The exclusion stays on
    // the DC after the return, so whoever owns the DC restores the clip region when the finger may
    // be painted again.
    platform::ExcludeClipRect(dc, finger.Left, finger.Top, finger.Right, finger.Bottom);
}

void TdxBarStandardPainter::PaintDockedBarBorder(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH) {
    if (RectHasNoArea(rect)) return;
    TRect edge = rect;
    platform::DrawEdge(dc, &edge, platform::BDR_RAISEDINNER, platform::BF_RECT);
    if (!window->CanBeMoved()) return;
    const bool vertical = IsVerticalStyle(window->PaintDockingStyle());
    TRect finger = FirstGripFinger(window, rect);
    // The second finger starts where the first ends: with a size of 3, x = 4 to 7 is followed by 7
    // to 10.
    for (int i = 0; i < 2; ++i) {
        // The highlight pixel of the corner the edge leaves dark.
        const TPoint corner = vertical ? TPoint{finger.Right - 1, finger.Top} : TPoint{finger.Left, finger.Bottom - 1};
        PaintGripFinger(dc, finger, &corner);
        if (vertical) platform::OffsetRect(&finger, 0, GripSize(window));
        else platform::OffsetRect(&finger, GripSize(window), 0);
    }
}

// The raised edge is two pixels wide and the two face rings add one each, four in all, the width
// FloatingSideIndent reports; change them together. The inner rect and the active flag are not
// read.
void TdxBarStandardPainter::PaintFloatingBorder(IdxBarPaintWindow*, HDC dc, const TRect& windowRect, const TRect&,
                                                bool) {
    TRect frame = windowRect;
    if (RectHasNoArea(frame)) return;
    platform::DrawEdge(dc, &frame, platform::EDGE_RAISED, platform::BF_RECT);
    HBRUSH face = platform::GetSysColorBrush(platform::COLOR_BTNFACE);
    platform::InflateRect(&frame, -2, -2);
    // A window four pixels high or less has nothing left after the edge, so the rings are skipped.
    if (RectHasNoArea(frame)) return;
    platform::FrameRect(dc, &frame, face);
    platform::InflateRect(&frame, -1, -1);
    if (!RectHasNoArea(frame)) platform::FrameRect(dc, &frame, face);
}

// Button 0 is minimise, 1 restore and any other number close. State 1 draws the button inactive
// and state 4 pushed.
void TdxBarStandardPainter::PaintMDIButton(IdxBarPaintWindow* window, int button, int state, HDC dc,
                                           const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    platform::UINT glyph = button == 0   ? platform::DFCS_CAPTIONMIN
                           : button == 1 ? platform::DFCS_CAPTIONRESTORE
                                         : platform::DFCS_CAPTIONCLOSE;
    if (state == 1) glyph |= platform::DFCS_INACTIVE;
    TdxBarManager* manager = window->PaintManager();
    // Only the close button can be flat, and only when the window shows the manager's close button
    // and a manager exists to ask.
    const bool flat = button == 2 && window->ShowsManagerCloseButton() && manager && manager->FlatCloseButton();
    if (!flat) {
        if (state == 4) glyph |= platform::DFCS_PUSHED;
        TRect face = rect;
        platform::DrawFrameControl(dc, &face, platform::DFC_CAPTION, glyph);
        return;
    }
    TRect inner = rect;
    platform::InflateRect(&inner, -1, -1);
    {
        // The control is drawn at full size, so its glyph keeps its place, while the clip cuts off
        // its outermost pixel. The block ends before the edge is drawn because the clip's
        // destructor must first restore the region; inside the block the edge would be cut away.
        TdxPaintClip clip(dc, inner);
        TRect face = rect;
        platform::DrawFrameControl(dc, &face, platform::DFC_CAPTION, glyph | platform::DFCS_FLAT);
    }
    TRect edge = rect;
    platform::DrawEdge(dc, &edge, state == 4 ? platform::BDR_SUNKENOUTER : platform::BDR_RAISEDINNER,
                       platform::BF_RECT);
}

int TdxBarStandardPainter::FloatingSideIndent() { return 4; }

void TdxBarStandardPainter::MarkRect(IdxBarPaintWindow* window, TRect& rect) {
    if (!window->IsFloating()) {
        TdxBarPainter::MarkRect(window, rect);
        return;
    }
    TRect caption;
    // A floating bar has its mark at the left end of the caption, 13 pixels wide at most: a
    // caption {4, 4, 104, 20} gives {4, 4, 17, 20}, and one only 10 wide gives its whole width.
    FloatingCaptionRect(window->PaintWindowRect(), caption);
    rect = TRect{caption.Left, caption.Top, std::min(caption.Right, caption.Left + 13), caption.Bottom};
}

int TdxBarStandardPainter::FloatingTopIndent() { return 2; }
int TdxBarStandardPainter::FloatingBottomIndent() { return 1; }

void TdxBarStandardPainter::PaintArrowPartBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect,
                                                     HBRUSH brush) {
    // The base fills the part first; the edge or divider goes on top and would be lost in the
    // other order.
    TdxBarPainter::PaintArrowPartBackground(params, rect, brush);
    HDC dc = params->Canvas->Handle();
    if (RectHasNoArea(rect)) return;
    if (params->DrawSelected) {
        TRect edge = rect;
        platform::DrawEdge(dc, &edge, params->DroppedDown ? platform::BDR_SUNKENOUTER : platform::BDR_RAISEDINNER,
                           platform::BF_RECT);
    } else if (params->InMenu()) {
        // The divider straddles the part's left side, one pixel outside and one inside: a part
        // starting at x = 20 gets it at 19 and 20. A selected part has a full edge and needs none.
        TRect divider{rect.Left - 1, rect.Top, rect.Left + 1, rect.Bottom};
        platform::DrawEdge(dc, &divider, platform::EDGE_ETCHED, platform::BF_LEFT | platform::BF_RIGHT);
    }
}

// The face is painted at the place given and rect is moved only at the end, so a dropped button
// shifts the arrow drawn later and not the face itself.
void TdxBarStandardPainter::PaintComboButtonFace(TdxBarEditLikeControlDrawParams* params, TRect& rect,
                                                 HBRUSH brush) {
    if (RectHasNoArea(rect)) return;
    HDC dc = params->Canvas->Handle();
    HBRUSH background = params->ItemControl()->PaintWindow()->BackgroundBrush();
    // The filler colours the outer ring and the column beside the button: the item brush for an
    // enabled button that is not selected, the window background in the other cases.
    HBRUSH filler = background;
    TRect edge = rect;
    if (params->DrawSelected && params->Enabled) {
        platform::DrawEdge(dc, &edge, params->DroppedDown ? platform::BDR_SUNKENOUTER : platform::BDR_RAISEDINNER,
                           platform::BF_RECT);
    } else {
        filler = params->Enabled ? ItemBrush(params) : background;
        platform::FrameRect(dc, &edge, filler);
    }
    // This column lies just outside rect, at x = 29 for a button starting at 30, so the caller
    // must leave that pixel to the button.
    const TRect column{rect.Left - 1, rect.Top, rect.Left, rect.Bottom};
    platform::FillRect(dc, &column, filler);
    platform::InflateRect(&edge, -1, -1);
    if (!RectHasNoArea(edge)) platform::FillRect(dc, &edge, brush);
    // A dropped button looks pushed in: its arrow moves with it.
    if (params->DroppedDown) platform::OffsetRect(&rect, 1, 1);
}

void TdxBarStandardPainter::PaintDropDownListBorder(HDC dc, TColor, const TRect& rect) {
    TRect edge = rect;
    // The raised edge is two pixels wide, as much as DropDownListBorderSize of the base reserves.
    if (!RectHasNoArea(edge)) platform::DrawEdge(dc, &edge, platform::EDGE_RAISED, platform::BF_RECT);
}

bool TdxBarStandardPainter::SubMenuOffsetsRecentGroup() { return true; }
int TdxBarStandardPainter::SubMenuBorderWidth() { return 2; }

void TdxBarStandardPainter::SubMenuBorderWidths(IdxBarPaintWindow* subMenu, TRect& widths) {
    // The base sets all the widths first; only the top one is then dropped for a menu with a
    // detach caption.
    TdxBarPainter::SubMenuBorderWidths(subMenu, widths);
    if (subMenu->HasDetachCaption()) widths.Top = 0;
}

void TdxBarStandardPainter::PaintMenuItemFrame(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item, const TRect& rect) {
    platform::TCanvas* canvas = subMenu->PaintCanvas();
    if (canvas == nullptr || RectHasNoArea(rect)) return;
    HDC dc = canvas->Handle();
    const bool strip = subMenu->SideStripWidth() > 0;
    const bool nonRecent = item->IsNonRecent();
    HBRUSH background = subMenu->BackgroundBrush();
    // The line is dark where a band of non-recent rows begins and light where recent rows follow,
    // which makes the band look sunken. For a row {10, 40, 110, 62} without separator or strip it
    // is {10, 39, 111, 40}.
    if (item->ChangesRecentGroup()) {
        // Over a group line the band's edge runs along the line's top.
        const TRect separator = subMenu->GroupSeparatorRect(item);
        const int top = RectHasNoArea(separator) ? rect.Top - 1 : separator.Top;
        const TRect line{rect.Left - (strip ? 1 : 0), top, rect.Right + 1, top + 1};
        platform::FillRect(dc, &line, platform::GetSysColorBrush(nonRecent ? platform::COLOR_BTNSHADOW
                                                                           : platform::COLOR_BTNHIGHLIGHT));
    }
    // The rest extends the band's background past the row's own rectangle, so recent rows are
    // finished here.
    if (!nonRecent) return;
    TRect edgeRect;
    // The row at the top edge also fills the space between the start of the items and itself. The
    // call's edgeRect is only a required output; what counts is which item comes back.
    if (subMenu->EdgeVisibleItem(false, edgeRect) == item && !subMenu->HasDetachCaption()) {
        const TRect above{rect.Left, subMenu->ItemsRect().Top, rect.Right, rect.Top};
        if (!RectHasNoArea(above)) platform::FillRect(dc, &above, background);
        platform::SetPixel(dc, rect.Right + 1, rect.Top - 2, Sys(platform::COLOR_BTNHIGHLIGHT));
    }
    // With a side strip the left margin is left alone; without one the band covers one more pixel
    // there, x = 9 for a row starting at 10.
    if (!strip) {
        const TRect left{rect.Left - 1, rect.Top, rect.Left, rect.Bottom};
        platform::FillRect(dc, &left, background);
    }
    const TRect right{rect.Right, rect.Top, rect.Right + 2, rect.Bottom};
    platform::FillRect(dc, &right, background);
    // The row at the bottom edge carries the band down to the end of the client area.
    if (subMenu->EdgeVisibleItem(true, edgeRect) == item) {
        const TRect client = subMenu->PaintClientRect();
        const TRect below{rect.Left, rect.Bottom, rect.Right, client.Bottom};
        if (!RectHasNoArea(below)) platform::FillRect(dc, &below, background);
        if (!strip) platform::SetPixel(dc, rect.Left - 2, client.Height() - 1, Sys(platform::COLOR_BTNHIGHLIGHT));
    }
}

// ---- The enhanced look ------------------------------------------------------------

void TdxBarEnhancedPainter::PaintMarkChevrons(IdxBarPaintWindow* window, HDC dc, const TRect& rect, int position) {
    // Names the base class outright, so the three-dimensional chevrons of the standard look are
    // passed over.
    TdxBarPainter::PaintMarkChevrons(window, dc, rect, position);
}

void TdxBarEnhancedPainter::PaintMarkBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) {
    if (RectHasNoArea(rect)) return;
    TRect edge = rect;
    // State 1 raises the mark and state 2 sinks it. In other states the ring is filled too, with
    // the brush or the window's background, so that an earlier edge does not stay behind.
    const int state = window->MarkState();
    if (state == 1) platform::DrawEdge(dc, &edge, platform::BDR_RAISEDINNER, platform::BF_RECT);
    else if (state == 2) platform::DrawEdge(dc, &edge, platform::BDR_SUNKENOUTER, platform::BF_RECT);
    else if (brush) platform::FrameRect(dc, &edge, brush);
    else window->FillBackground(dc, edge, nullptr, dxNoColor);
    platform::InflateRect(&edge, -1, -1);
    if (!RectHasNoArea(edge)) window->FillBackground(dc, edge, brush, dxNoColor);
}

int TdxBarEnhancedPainter::GripGap() { return 1; }
// One finger instead of two: with a grip size of 3 the area is 3 + 1 + 2 = 6, against 9 in the
// standard look.
int TdxBarEnhancedPainter::GripAreaSize(IdxBarPaintWindow* window) { return GripSize(window) + GripGap() + 2; }
int TdxBarEnhancedPainter::SubMenuBeginGroupIndent() { return 12; }
bool TdxBarEnhancedPainter::ShowsQuickCustomizeMark() { return true; }

void TdxBarEnhancedPainter::PaintDockedBarBorder(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH) {
    if (RectHasNoArea(rect)) return;
    TRect edge = rect;
    platform::DrawEdge(dc, &edge, platform::BDR_RAISEDINNER, platform::BF_RECT);
    // The standard version is not called, as it would add a second finger. GripGap answers 1 here,
    // so a horizontal bar {0, 0, 100, 26} has its finger at {3, 3, 6, 23}, without the highlight
    // pixel.
    if (window->CanBeMoved()) PaintGripFinger(dc, FirstGripFinger(window, rect), nullptr);
}

// ---- Registration -----------------------------------------------------------------

void RegisterStandardPainters() {
    // Only class references are stored under the styles; no painter is made here.
    RegisterBarPainterClass(brsStandard, BarPainterClassOf<TdxBarStandardPainter>());
    RegisterBarPainterClass(brsEnhanced, BarPainterClassOf<TdxBarEnhancedPainter>());
}

void UnregisterStandardPainters() {
    // The same two styles as above, so a style added to one function belongs in the other as well.
    UnregisterBarPainterClass(brsStandard);
    UnregisterBarPainterClass(brsEnhanced);
}

}  // namespace bars
