// The Office 2003 look: button gradients, the dock gradient kept in the
// site's cache, rounded docked bars with their shadow line and dotted grip,
// the gradient mark and its glyphs, menus with their icon strip, and the
// colours and brushes of the Office 11 colour set.
#include "ui/bars/painters/office11_painter.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/bars/painters/paint_clip.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/glyph_drawing.h"
#include "ui/foundation/theme/color_math.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/office11_paint.h"

namespace bars {

using foundation::RectHasNoArea;
using platform::COLORREF;
using platform::HBRUSH;
using platform::HDC;
using platform::TColor;
using platform::TPoint;
using platform::TRect;

namespace {

// The entries of the Office 11 colour set this look draws with.
enum : int {
    // The values are indexes into the Office 11 colour set. Color and Brush take the same numbers,
    // so one entry can be used as a colour in one place and as a brush in another.
    ocDockStart = 0,
    ocToolbarLight = 2,
    ocToolbarDark = 3,
    // A mark entry is a base plus a state from 0 to 2, so each base reserves three indexes: 4 to 6
    // for the start colours, 7 to 9 for the end colours. The state must be clamped before it is
    // added, since a state of 3 would run into the next group.
    ocMarkStart = 4,   // + mark state
    ocMarkEnd = 7,     // + mark state
    ocToolbarShadow = 10,
    ocToolbarCorner = 11,
    ocMarkEdgeStart = 12,  // + mark state
    ocMarkEdgeEnd = 15,    // + mark state
    ocGripDark = 18,
    ocGripLight = 19,
    ocSeparatorDark = 20,
    ocSeparatorLight = 21,
    ocArrowDark = 22,
    ocArrowLight = 23,
    ocFloatingBorder = 24,
    ocDockEnd = 25,
    ocFloatingBorderInner = 26,
    ocCaptionText = 28,
    ocText = 29,
    ocCaptionGlyphHot = 30,
    ocMenuBack = 31,
    ocMenuStripNonRecentLight = 36,
    ocMenuStripNonRecentDark = 37,
    ocMenuBorder = 38,
    ocSelected = 40,
    ocSelectedFrame = 41,
    ocHotLight = 42,
    ocHotDark = 43,
    ocPressedLight = 44,
    ocPressedDark = 45,
    ocDetachCaption = 46,
    ocChecked = 47,
    ocCheckedSelected = 48,
    ocDisabledText = 52,
    ocHeader = 55,
};

// The set is asked on each call and nothing is kept here, so a painted colour is the one the set
// holds at that moment.
TColor Color(int entry) { return static_cast<TColor>(foundation::Office11Colors(entry)); }

// The set's brush of an entry, or the button face while the set has none.
HBRUSH Brush(int entry) {
    // Callers treat the result as borrowed and do not delete it, unlike the brushes some methods
    // below create with CreateSolidBrush. The fallback is a system colour brush, which needs no
    // deletion either.
    HBRUSH brush = foundation::Office11Brush(entry);
    return brush ? brush : platform::GetSysColorBrush(platform::COLOR_BTNFACE);
}

// Rectangles without area and null brushes are skipped, so callers may pass strips that came out
// empty, such as the lines of a very short separator, without testing them first.
void Fill(HDC dc, const TRect& rect, HBRUSH brush) {
    if (!RectHasNoArea(rect) && brush) platform::FillRect(dc, &rect, brush);
}

// FrameRect draws a border one pixel wide just inside the rectangle. Thicker borders are therefore
// built from nested calls, each on a rectangle inset by one more pixel.
void Frame(HDC dc, const TRect& rect, HBRUSH brush) {
    if (!RectHasNoArea(rect) && brush) platform::FrameRect(dc, &rect, brush);
}

// Works on its own copy, so the caller's rectangle stays as it was. A rectangle too small for the
// inset comes out inverted: a width of 1 inset by 1 on both sides gives -1.
TRect Inset(TRect rect, int dx, int dy) {
    platform::InflateRect(&rect, -dx, -dy);
    return rect;
}

void Pixel(HDC dc, int x, int y, COLORREF color) { platform::SetPixel(dc, x, y, color); }

// The even mix softens the rounded corners: the pixels beside a cut corner take half the dock's
// colour and half the bar's or mark's.
COLORREF Half(COLORREF a, COLORREF b) {
    return foundation::BlendColors(static_cast<TColor>(a), static_cast<TColor>(b), 50);
}

// Looks at the docking side alone. The glyph frame and mark code test IsFloating first, so that a
// floating window counts as horizontal whatever docking style it reports.
bool IsVerticalStyle(TdxBarDockingStyle style) { return style == dsLeft || style == dsRight; }

// A bar drawn with the rounded border: a docked bar with a border that is
// not the main menu.
bool HasRoundedBorder(IdxBarPaintWindow* window) {
    // The mark's bounds, the mark's painting and the background under a bar all ask this one test.
    // They have to agree, because MarkBounds enlarges the mark for exactly the bars whose rounded
    // end is painted here.
    TdxBar* bar = window ? window->PaintBar() : nullptr;
    return bar && !window->IsFloating() && window->WindowKind() == wkToolbar && bar->BorderStyle() != bbsNone &&
           !bar->IsMainMenu();
}

bool HasOwnPicture(IdxBarPaintWindow* window) {
    // The bar's own bitmap is looked at first, then the window's. When either holds a picture, the
    // background methods leave the painting to the flat painter instead of covering the picture
    // with a gradient.
    TdxBar* bar = window->PaintBar();
    if (bar && bar->BackgroundBitmap() && !bar->BackgroundBitmap()->Empty()) return true;
    platform::TBitmap* shared = window->BackgroundBitmap();
    return shared && !shared->Empty();
}

// The two colours of a button in the state; equal colours fill solid.
void ButtonColors(bool popup, bool pressed, bool selected, TColor& first, TColor& second) {
    // In popup windows the result is solid and the selected flag plays no part. On bars, a hot
    // button gets the hot pair, a pressed one the pressed pair from light to dark, and one both
    // pressed and selected the same pair reversed, so that hovering over a down button still
    // shows.
    if (popup) {
        first = second = Color(pressed ? ocMenuBack : ocHotLight);
    } else if (!pressed) {
        first = Color(ocHotLight), second = Color(ocHotDark);
    } else if (selected) {
        first = Color(ocPressedDark), second = Color(ocPressedLight);
    } else {
        first = Color(ocPressedLight), second = Color(ocPressedDark);
        // When the set's two pressed entries are equal there is no gradient to show, and the
        // checked colour is used for both ends instead.
        if (first == second) first = second = Color(ocChecked);
    }
}

// The colour of the dock gradient at a point of the site.
COLORREF DockColorAt(TdxDockControl* site, int x) {
    // Gives the colour DrawDockBackground puts at this place: a left site is solid in the start
    // colour, a right site solid in the end colour, the others run from one to the other along x.
    // The two must change together, or the blended bar corners would no longer match the dock
    // around them. Without a site the start colour is used.
    const TColor start = Color(ocDockStart);
    const TColor end = Color(ocDockEnd);
    if (!site) return static_cast<COLORREF>(start);
    if (site->Align() == platform::alLeft) return static_cast<COLORREF>(start);
    if (site->Align() == platform::alRight) return static_cast<COLORREF>(end);
    return foundation::GradientColorAt(site->ClientRect(), x, start, true, end);
}

// The polygon drawn twice: light one pixel right and down, dark in place.
void DrawShadowed(HDC dc, std::initializer_list<TPoint> points) {
    // The light copy goes first because the shapes overlap; drawn second, it would cover part of
    // the dark one.
    for (int pass = 0; pass < 2; ++pass) {
        const int shift = pass == 0 ? 1 : 0;
        const TColor color = Color(pass == 0 ? ocArrowLight : ocArrowDark);
        std::vector<TPoint> moved(points);
        for (TPoint& p : moved) p.X += shift, p.Y += shift;
        // The number passed is the size less one: 1 for the two-point strokes and 2 for the
        // triangles used below. Pen and fill share one colour, so the outline belongs to the
        // shape.
        DrawFilledPolygon(dc, moved.data(), static_cast<int>(moved.size()) - 1, color, color);
    }
}

}  // namespace

// The constructor registers a user of the shared colour set and the destructor takes it back, so
// the two calls have to stay paired for each painter object.
TdxBarOffice11Painter::TdxBarOffice11Painter() { foundation::AddOffice11ColorsUser(); }
TdxBarOffice11Painter::~TdxBarOffice11Painter() { foundation::RemoveOffice11ColorsUser(); }

// ---- Glyph frames, arrows and text ------------------------------------------------------------

void TdxBarOffice11Painter::PaintGlyphFrame(IdxBarPaintItem* item, HDC dc, HBRUSH brush, bool needsBorder,
                                            const TRect& rect, int paintType, bool glyphEmpty,
                                            TdxBarGlyphStates states, bool) {
    if (RectHasNoArea(rect)) return;
    const bool down = (states & gsDown) != 0;
    const bool selected = (states & gsSelected) != 0;
    const bool pressed = (states & gsPressed) != 0;
    const bool dropped = (states & gsDroppedDown) != 0;
    IdxBarPaintWindow* window = item->PaintWindow();
    // A selected menu row without a picture, and an item with a brush of
    // its own, fill the area with the given brush.
    if ((paintType == ptMenu && selected && glyphEmpty && !down) || item->OwnBrush()) {
        Fill(dc, rect, brush);
        return;
    }
    const bool active = down || selected || pressed;
    // Without a window both popup and horizontal are false, so the item is coloured like a button
    // on a horizontal bar. The horizontal flag turns the gradient to run from left to right, as it
    // does on bars docked left or right.
    const bool popup = window && window->WindowKind() != wkToolbar;
    const bool horizontal = window && !window->IsFloating() && IsVerticalStyle(window->PaintDockingStyle());
    // Whether the whole area now shows the window's own background, which
    // the border would only paint over again.
    bool ownBackground = false;
    // An open button on a bar takes the bar's gradient rather than the pressed colours.
    // FillOwnerLink relies on these same two colours to carry the button over into its menu.
    if (dropped && !popup && !down) {
        foundation::FillOffice11Gradient(dc, rect, Color(ocToolbarLight), horizontal, Color(ocToolbarDark));
    } else if (paintType != ptMenu && active) {
        TColor first, second;
        // A button that stays down is coloured like a pressed one. For example, down and selected
        // on a bar gives the pressed pair from dark to light, while down alone gives it from light
        // to dark.
        ButtonColors(popup, pressed || down, selected, first, second);
        foundation::PaintGradientRect(dc, rect, first, horizontal, second);
    } else {
        // Without a brush the window shows its own background there: the
        // bar's gradient or the menu's icon strip.
        FillItemBackground(item, dc, rect, active ? brush : nullptr, active);
        // An inactive item has just received the window's background, so the border step below is
        // left out for it.
        ownBackground = !active;
    }
    if (down || (selected && paintType != ptMenu) || dropped) {
        // The dropped state wins over the others for the frame. Next comes the selection frame,
        // for selected buttons and for split buttons that are down; a plain down button gets a
        // single line in the selected-frame colour. A selected menu row that is neither down nor
        // dropped does not come here.
        if (dropped) PaintAttachedFrame(window, dc, nullptr, item, rect);
        else if (selected || (down && (states & gsSplitDropDown))) foundation::FrameSelectedRectOffice11(dc, rect);
        else Frame(dc, rect, Brush(ocSelectedFrame));
    } else if (needsBorder && !ownBackground) {
        // What gets here is active but has no frame yet: a button that is just pressed, or a
        // selected menu row that has a picture.
        FrameItemBackground(item, dc, rect, brush, active);
    }
}

void TdxBarOffice11Painter::PaintDropArrow(HDC dc, const TRect& rect, int direction, const TdxBarArrowState& state,
                                           TColor) {
    // The colour argument is ignored, since the arrow's look follows from the enabled and selected
    // flags. The direction is reduced to one flag, which is false for adRight and true for the
    // other directions.
    foundation::Office11ArrowAutoSized(dc, rect, direction != adRight, state.Enabled, state.Selected);
}

void TdxBarOffice11Painter::PaintLargeArrow(HDC dc, const TRect& rect, int direction, int size,
                                            const TdxBarArrowState& state, TColor) {
    foundation::Office11ArrowOfSize(dc, rect, direction != adRight, size, state.Enabled, state.Selected);
}

void TdxBarOffice11Painter::PaintHotFrame(HDC dc, const TRect& rect) {
    if (!RectHasNoArea(rect)) foundation::FrameSelectedRectOffice11(dc, rect);
}

TColor TdxBarOffice11Painter::ItemTextSysColor(IdxBarPaintItem*, bool selected, bool flat) {
    // A selected item that is not flat takes the caption text colour, or white when the button
    // face itself is white. A flat item keeps the normal text colour even while selected.
    if (selected && !flat) return foundation::IsButtonFaceWhite() ? platform::clWhite : Color(ocCaptionText);
    return Color(ocText);
}

void TdxBarOffice11Painter::DisabledTextColorPair(IdxBarPaintItem*, bool, bool, TColor& text, TColor& shadow) {
    // Text and shadow get the same colour, so disabled text shows no lighter second edge.
    text = shadow = Color(ocDisabledText);
}

bool TdxBarOffice11Painter::FadesDisabledImages(IdxBarPaintWindow*) { return true; }
bool TdxBarOffice11Painter::PaintsNonRecentRowsItself() { return true; }
// The active flag is ignored, so the caption colour is the same either way. PaintCaptionButtonFace
// fills an idle button with this colour too.
TColor TdxBarOffice11Painter::FloatingCaptionColor(IdxBarPaintWindow*, bool) { return Color(ocFloatingBorder); }
TColor TdxBarOffice11Painter::CaptionTextColor(IdxBarPaintWindow*) { return Color(ocCaptionText); }

TColor TdxBarOffice11Painter::CaptionGlyphColor(IdxBarPaintWindow*, int state) {
    // States 1 and 2 share the hot colour; 0 and other values give the plain caption text colour.
    return Color(state == 1 || state == 2 ? ocCaptionGlyphHot : ocCaptionText);
}

// ---- The mark -----------------------------------------------------------------------------------

void TdxBarOffice11Painter::PaintMarkBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH) {
    if (RectHasNoArea(rect)) return;
    // The clamp keeps the entries inside their groups of three. With a state of 3, ocMarkStart + 3
    // would be 7, the first end colour, and ocMarkEnd + 3 would be 10, the toolbar shadow.
    const int state = std::clamp(window->MarkState(), 0, 2);
    const bool vertical = !window->IsFloating() && IsVerticalStyle(window->PaintDockingStyle());
    TRect fill = rect;
    if (HasRoundedBorder(window)) {
        // The two leading pixels along the bar keep the bar's own background.
        TRect lead = rect;
        // The min keeps the lead inside a rectangle thinner than two pixels; the rest is then
        // empty and the method ends after the lead. Otherwise, with Left at 100 and Right at 114,
        // the lead covers 100 to 102 and the gradient 102 to 114.
        if (vertical) lead.Bottom = std::min(rect.Bottom, rect.Top + 2), fill.Top = lead.Bottom;
        else lead.Right = std::min(rect.Right, rect.Left + 2), fill.Left = lead.Right;
        window->FillBackground(dc, lead, nullptr, dxNoColor);
    }
    if (RectHasNoArea(fill)) return;
    foundation::FillOffice11Gradient(dc, fill, Color(ocMarkStart + state), vertical, Color(ocMarkEnd + state));
    // Softens the inner corner where the mark meets the bar's light edge. A fill only one pixel
    // wide or high has no separate corner, so it is left as it is.
    if (HasRoundedBorder(window) && fill.Width() > 1 && fill.Height() > 1) {
        const COLORREF edge = Half(static_cast<COLORREF>(Color(ocMarkEdgeStart + state)),
                                   static_cast<COLORREF>(Color(ocToolbarLight)));
        Pixel(dc, fill.Left, fill.Top, edge);
    }
}

void TdxBarOffice11Painter::PaintMarkGlyphs(IdxBarPaintWindow* window, HDC dc, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    // The glyphs are placed from the edges of the rectangle without a check that they fit, so a
    // small mark would otherwise be drawn over its surroundings.
    TdxPaintClip clip(dc, rect);
    const bool plain = !HasRoundedBorder(window);
    // For the arrow at the far end, i is the margin along the bar and j the one across it. A plain
    // mark keeps 2 and 1 pixels; a rounded one keeps none.
    const int i = plain ? 2 : 0;
    const int j = plain ? 1 : 0;
    const bool vertical = !window->IsFloating() && IsVerticalStyle(window->PaintDockingStyle());
    if (ShowsQuickCustomizeMark()) {
        if (!vertical) {
            // A stroke five pixels wide stands above a triangle pointing down. The light copy
            // reaches one pixel further, to x + 5, which is rect.Right - 1 when i is 0. So the 6
            // is the width of the glyph together with its shadow.
            const int x = rect.Right - i - 6;
            const int y = rect.Bottom - j - 8;
            DrawShadowed(dc, {{x, y}, {x + 4, y}});
            DrawShadowed(dc, {{x, y + 3}, {x + 4, y + 3}, {x + 2, y + 5}});
        } else {
            // The same glyph turned for a vertical bar: the stroke stands at the left and the
            // triangle points right.
            const int x = rect.Right - j - 8;
            const int y = rect.Bottom - i - 6;
            DrawShadowed(dc, {{x, y}, {x, y + 4}});
            DrawShadowed(dc, {{x + 3, y}, {x + 3, y + 4}, {x + 5, y + 2}});
        }
    }
    // The arrowheads for hidden items sit at the other end of the mark's thickness, so both glyphs
    // can be shown at once.
    if (!window->IsTruncated()) return;
    if (!vertical) {
        const int x = rect.Right - i - 7;
        const int y = rect.Top - j + 3;
        // Two small heads, four pixels apart, point right along the bar; on a vertical bar they
        // point down.
        for (int k = 0; k < 2; ++k) DrawShadowed(dc, {{x + 4 * k, y}, {x + 4 * k + 1, y + 1}, {x + 4 * k, y + 2}});
    } else {
        const int x = rect.Left - i + 3;
        const int y = rect.Bottom - j - 7;
        for (int k = 0; k < 2; ++k) DrawShadowed(dc, {{x, y + 4 * k}, {x + 1, y + 4 * k + 1}, {x + 2, y + 4 * k}});
    }
}

// A row not selected shows the menu's background with its icon strip; a
// selected one is framed and filled in the selection colour.
void TdxBarOffice11Painter::PaintMenuItemBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    IdxBarPaintItem* item = params->ItemControl();
    IdxBarPaintWindow* window = item->PaintWindow();
    HDC dc = params->Canvas->Handle();
    if (!params->DrawSelected) {
        // With a null brush and the flag false, the window's own background is asked for.
        // FillItemBackground then chooses the band colours itself if the row is one not recently
        // used.
        FillItemBackground(item, dc, rect, nullptr, false);
        return;
    }
    PaintHotFrame(dc, rect);
    // The inset of one pixel keeps the frame just drawn. A row whose submenu is open is filled
    // with the window's item brush, which sets it apart from a row that is merely selected.
    Fill(dc, Inset(rect, 1, 1), params->DroppedDown ? window->ItemBrush() : window->SelectionBrush());
}

// The expand button's chevrons are the colour set's picture, centred.
void TdxBarOffice11Painter::PaintExpandChevrons(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect, bool hot) {
    platform::TBitmap* image = foundation::Office11SubMenuExpandBitmap();
    if (!image || image->Empty()) {
        TdxBarFlatPainter::PaintExpandChevrons(subMenu, dc, rect, hot);
        return;
    }
    // The picture is centred in a square one pixel smaller than the row at top and bottom. For a
    // rectangle of 100 by 18 the side is 16 and the square starts at x 42, y 1; a picture of 8 by
    // 8 then lies from 46, 5 to 54, 13. CalcSubMenuMetrics adds the same two pixels to the
    // picture's height.
    const int side = rect.Height() - 2;
    if (side <= 0 || RectHasNoArea(rect)) return;
    const int left = (rect.Left + rect.Right - side) / 2;
    const int top = rect.Top + 1;
    const TRect square{left, top, left + side, top + side};
    const TRect glyph{left + (side - image->Width()) / 2, top + (side - image->Height()) / 2,
                      left + (side - image->Width()) / 2 + image->Width(),
                      top + (side - image->Height()) / 2 + image->Height()};
    // A picture larger than its square gets negative offsets and would reach beyond the row, so
    // drawing is limited to the row.
    TdxPaintClip clip(dc, rect);
    foundation::DrawGlyphBuffered(dc, glyph, square, true, platform::clNone, nullptr, false, foundation::idmNormal, -1,
                                  nullptr, image);
}

void TdxBarOffice11Painter::PaintComboButtonBackground(IdxBarPaintItem* item, HDC dc, const TRect& rect, bool enabled,
                                                       bool selected, bool pressed) {
    if (RectHasNoArea(rect)) return;
    IdxBarPaintWindow* window = item->PaintWindow();
    // Each branch draws the outer line and may change the filler; the fill inside that line is
    // common to all. An enabled button at rest keeps the menu background chosen here.
    HBRUSH filler = Brush(ocMenuBack);
    if (selected) {
        PaintHotFrame(dc, rect);
        filler = pressed ? window->ItemBrush() : window->SelectionBrush();
    } else if (enabled) {
        Frame(dc, rect, window->BackgroundBrush());
    } else {
        foundation::FrameRectSolid(dc, rect, Color(ocDisabledText));
        filler = platform::GetSysColorBrush(platform::COLOR_BTNFACE);
    }
    Fill(dc, Inset(rect, 1, 1), filler);
}

// ---- Flags and sizes ----------------------------------------------------------------------------

bool TdxBarOffice11Painter::GlyphFlatFlag() { return false; }
bool TdxBarOffice11Painter::GlyphDrawModeFlag() { return false; }

bool TdxBarOffice11Painter::PressedUsesSelectedLook() {
    // With the Office 11 scheme active, pressed items keep their own look, which ButtonColors
    // provides; otherwise the flat painter's rule applies.
    return foundation::IsOffice11SchemeActive() ? false : TdxBarFlatPainter::PressedUsesSelectedLook();
}

// The rounded border leaves BorderIndent pixels of dock at the leading end of the bar, so the grip
// has to start that much further in.
int TdxBarOffice11Painter::GripGap() { return TdxBarFlatPainter::GripGap() + BorderIndent(); }
// Three pixels match the three nested frames that PaintFloatingBorder draws; a change to one needs
// a change to the other.
int TdxBarOffice11Painter::FrameWidthX() { return 3; }
int TdxBarOffice11Painter::FrameWidthY() { return 3; }
int TdxBarOffice11Painter::GriplessIndent() { return 2; }
int TdxBarOffice11Painter::ComboArrowWidthForText(IdxBarPaintWindow*, int) { return 13; }

void TdxBarOffice11Painter::DockedBarFrameWidths(IdxBarPaintWindow* window, TRect& widths) {
    // Without a window this asks for a null bar docked at the top, which BarBorderWidths passes on
    // to the flat painter.
    BarBorderWidths(window ? window->PaintBar() : nullptr, window ? window->PaintDockingStyle() : dsTop, widths);
}

void TdxBarOffice11Painter::BarBorderWidths(TdxBar* bar, TdxBarDockingStyle style, TRect& widths) {
    if (!bar || bar->BorderStyle() == bbsNone) {
        TdxBarFlatPainter::BarBorderWidths(bar, style, widths);
        return;
    }
    // Only the two long sides get a border: left and right on a vertical bar, top and bottom on a
    // horizontal one. PaintDockedBarBorder paints its dock strips and shadow line in these two
    // pixels.
    widths = IsVerticalStyle(style) ? TRect{2, 0, 2, 0} : TRect{0, 2, 0, 2};
}

// The one pixel on each side is the line PaintEditFrame draws and then takes off the rectangle it
// hands back.
void TdxBarOffice11Painter::EditBorderWidths(int, TRect& widths) { widths = TRect{1, 1, 1, 1}; }

void TdxBarOffice11Painter::CalcSubMenuMetrics(platform::TCanvas* canvas, int textSize, int& menuArrowWidth,
                                               int& markSize) {
    TdxBarFlatPainter::CalcSubMenuMetrics(canvas, textSize, menuArrowWidth, markSize);
    platform::TBitmap* expand = foundation::Office11SubMenuExpandBitmap();
    // Has to follow the inherited call, which sets both results. The expand button's row becomes
    // as high as its picture plus one pixel above and below, the margins PaintExpandChevrons
    // leaves.
    if (expand && !expand->Empty()) markSize = expand->Height() + 2;
}

// PaintSubMenuBorder works out the height of its caption band with the same sum, so the two must
// be changed together.
int TdxBarOffice11Painter::DetachCaptionHeight(IdxBarPaintWindow* subMenu) { return subMenu->DetachCaptionSize() + 5; }

// With a DetachCaptionSize of 7 the band is 12 high, and the inset of 4 at top and bottom leaves a
// caption of 4 rows.
void TdxBarOffice11Painter::SubMenuDetachCaptionRect(IdxBarPaintWindow*, TRect& rect) { rect = Inset(rect, 2, 4); }

// ---- Dock sites and bar backgrounds -------------------------------------------------------------

// The gradient of the whole site is drawn once into the site's cache, which
// the site empties when it is resized or changes its manager.
void TdxBarOffice11Painter::DrawDockBackground(TdxDockControl* site, HDC dc, const TRect& destRect,
                                               const TRect& originRect, const TRect& boundsRect, HBRUSH brush,
                                               TColor color) {
    // Without a site or a cache, or with bounds that cannot size a bitmap, the flat painter draws
    // the dock from the brush and colour. Once the cache is used, those two arguments play no
    // part.
    platform::TBitmap* cache = site ? site->BackgroundCache() : nullptr;
    if (!cache || RectHasNoArea(boundsRect)) {
        TdxBarFlatPainter::DrawDockBackground(site, dc, destRect, originRect, boundsRect, brush, color);
        return;
    }
    // The gradient is drawn only into an empty cache. A cache already filled is copied as it
    // stands, even if the bounds or the colours have changed since.
    if (cache->Empty()) {
        cache->SetSize(boundsRect.Width(), boundsRect.Height());
        TColor start = Color(ocDockStart);
        TColor end = Color(ocDockEnd);
        // At a left or right site one end colour replaces the other, so the site comes out solid.
        // DockColorAt repeats this choice.
        if (site->Align() == platform::alLeft) end = start;
        if (site->Align() == platform::alRight) start = end;
        foundation::PaintGradientRect(cache->Canvas()->Handle(), TRect{0, 0, boundsRect.Width(), boundsRect.Height()},
                                      start, true, end);
    }
    // The origin is a point in the site's gradient, not in the window being painted. Each window
    // thus copies the piece it lies over, and the gradient runs on unbroken behind neighbouring
    // bars.
    platform::BitBlt(dc, destRect.Left, destRect.Top, destRect.Width(), destRect.Height(), cache->Canvas()->Handle(),
                     originRect.Left, originRect.Top, platform::SRCCOPY);
}

bool TdxBarOffice11Painter::HasOwnDockBackground() { return true; }
HBRUSH TdxBarOffice11Painter::BarWindowOwnerBrush(TdxBarManager*) { return Brush(ocMenuBack); }

void TdxBarOffice11Painter::DrawDockBackgroundUnderBar(IdxBarPaintWindow* window, HDC dc, const TRect& rect,
                                                       const TRect& originRect, HBRUSH brush, TColor color) {
    // The dock is painted first because the bar's gradient leaves one line free on each long side,
    // where the dock has to show.
    TdxBarFlatPainter::DrawDockBackgroundUnderBar(window, dc, rect, originRect, brush, color);
    if (!HasRoundedBorder(window) || HasOwnPicture(window)) return;
    const bool vertical = IsVerticalStyle(window->PaintDockingStyle());
    TRect bar = window->PaintWindowRect();
    // The origin is a position inside the bar's window, so this moves the whole window rectangle
    // to where it lies on the target. With rect.Left at 10 and originRect.Left at 4, the bar
    // starts at 6.
    platform::OffsetRect(&bar, rect.Left - originRect.Left - bar.Left, rect.Top - originRect.Top - bar.Top);
    if (vertical) bar.Left += 1, bar.Right -= 1;
    else bar.Top += 1, bar.Bottom -= 1;
    TdxPaintClip clip(dc, rect);
    // The gradient spans the full bar and the clip cuts out the part asked for. Spread over the
    // part alone, it would start anew in each piece and leave visible seams.
    foundation::FillOffice11Gradient(dc, bar, Color(ocToolbarLight), vertical, Color(ocToolbarDark));
}

void TdxBarOffice11Painter::FillBarBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect,
                                              const TRect& originRect, HBRUSH brush, TColor color) {
    // Popup windows and bars with a picture have no toolbar gradient, so the flat painter fills
    // them from the given brush and colour.
    if (window->WindowKind() != wkToolbar || HasOwnPicture(window)) {
        TdxBarFlatPainter::FillBarBackground(window, dc, rect, originRect, brush, color);
        return;
    }
    // The client area is moved to its place on the target before the gradient is laid over all of
    // it. A partial repaint therefore gets the same colours as a full one.
    TRect client = window->PaintClientRect();
    platform::OffsetRect(&client, rect.Left - originRect.Left, rect.Top - originRect.Top);
    TdxPaintClip clip(dc, rect);
    foundation::PaintGradientRect(dc, client, Color(ocToolbarLight), false, Color(ocToolbarDark));
}

bool TdxBarOffice11Painter::BarUsesFlatFrame(IdxBarPaintWindow* window) { return window->WindowKind() != wkToolbar; }

// Where a menu touches the button it dropped from, its border takes the
// menu's background so the two run into each other.
void TdxBarOffice11Painter::FillBarWindowRect(IdxBarPaintWindow* window, HDC dc) {
    // PaintSubMenuBorder calls this after drawing the frame, because the fill has to cover that
    // part of the border. If the link rectangle has no area, nothing is painted.
    Fill(dc, window->OwnerLinkRect(), Brush(ocMenuBack));
}
HBRUSH TdxBarOffice11Painter::BarBrush(IdxBarPaintWindow*) { return Brush(ocMenuBack); }
HBRUSH TdxBarOffice11Painter::CheckedBrush(IdxBarPaintWindow*) { return Brush(ocChecked); }
HBRUSH TdxBarOffice11Painter::SubMenuBrush(IdxBarPaintWindow*) { return Brush(ocCheckedSelected); }
HBRUSH TdxBarOffice11Painter::SelectedBrush(IdxBarPaintWindow*) { return Brush(ocSelected); }
HBRUSH TdxBarOffice11Painter::BarBrushEx(IdxBarPaintWindow*, int) { return Brush(ocMenuBack); }
TColor TdxBarOffice11Painter::BarBrushColor(IdxBarPaintItem*) { return platform::clBtnFace; }
TColor TdxBarOffice11Painter::EditDisabledTextColor() { return Color(ocDisabledText); }
void TdxBarOffice11Painter::PaintCalendarButton(TdxBarItem* item, HDC dc, const TRect& rect, const std::string& text,
                                                bool pushed) {
    // Without an item there is no manager to ask about themes, so the flat button is drawn.
    TdxBarManager* manager = item ? BarManagerOfComponent(item) : nullptr;
    if (manager && manager->IsThemeAvailable())
        TdxBarXPPainter::PaintThemedCalendarButton(this, item, dc, rect, text, pushed);
    else
        TdxBarFlatPainter::PaintCalendarButton(item, dc, rect, text, pushed);
}

TColor TdxBarOffice11Painter::CalendarHeaderColor() { return Color(ocDockStart); }
HBRUSH TdxBarOffice11Painter::HeaderBrush() { return Brush(ocHeader); }
TColor TdxBarOffice11Painter::SeparatorLineColor(platform::TCanvas*, const TRect&) { return Color(ocSeparatorDark); }
HBRUSH TdxBarOffice11Painter::ControlFrameBrush(IdxBarPaintItem*, int) { return Brush(ocMenuBorder); }
HBRUSH TdxBarOffice11Painter::SubMenuBackBrush(IdxBarPaintWindow*) { return Brush(ocMenuBack); }

void TdxBarOffice11Painter::FrameAttachedButton(IdxBarPaintWindow*, HDC dc, const TRect& rect) {
    Frame(dc, rect, Brush(ocMenuBorder));
}

// An open button on a bar is filled with the bar's gradient, light at its
// top (left) and dark at its bottom (right): the strip where its menu joins
// it takes the colour the button has at that edge.
void TdxBarOffice11Painter::FillOwnerLink(IdxBarPaintWindow* popup, HDC dc, IdxBarPaintItem* item,
                                          const TRect& linkRect, const TRect& buttonRect) {
    IdxBarPaintWindow* window = item ? item->PaintWindow() : nullptr;
    if (!window || window->WindowKind() != wkToolbar) {
        TdxBarFlatPainter::FillOwnerLink(popup, dc, item, linkRect, buttonRect);
        return;
    }
    // A strip at least as wide as it is high lies above or below the button, a taller one beside
    // it. Its position is compared with twice the button's middle to avoid a division: for a
    // button from 20 to 42, a strip at 41 gives 82 against 62 and is dark, one at 20 gives 40 and
    // is light.
    const bool wide = linkRect.Width() >= linkRect.Height();
    const bool far = wide ? 2 * linkRect.Top >= buttonRect.Top + buttonRect.Bottom
                          : 2 * linkRect.Left >= buttonRect.Left + buttonRect.Right;
    foundation::FillRectSolid(dc, linkRect, Color(far ? ocToolbarDark : ocToolbarLight));
}

void TdxBarOffice11Painter::PaintArrowPartFrame(IdxBarPaintItem* item, HDC dc, bool down, bool selected, int paintType,
                                                HBRUSH brush, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    const bool menu = paintType == ptMenu;
    // On a bar, an arrow part at rest is framed in the item's background, while a selected or down
    // one gets the selection frame. In a menu only selection gives that frame; otherwise a single
    // dark line divides the arrow part from the row.
    if (!selected && !menu && !down) FrameItemBackground(item, dc, rect, brush, false);
    else if (!menu || selected) foundation::FrameSelectedRectOffice11(dc, rect);
    else Frame(dc, rect, Brush(ocSeparatorDark));
}

HBRUSH TdxBarOffice11Painter::GlyphAreaBrush(IdxBarPaintItem* item) {
    return item->PaintWindow()->BackgroundBrush();
}

HBRUSH TdxBarOffice11Painter::ItemBrush(TdxBarItemControlDrawParams* params) {
    // A brush placed here by PaintSeparatorCaption comes before everything else, even the disabled
    // state. After that the order is disabled, not selected, then open or selected.
    if (itemBrush_) return itemBrush_;
    if (!params->Enabled) return platform::GetSysColorBrush(platform::COLOR_BTNFACE);
    IdxBarPaintWindow* window = params->ItemControl()->PaintWindow();
    if (!params->DrawSelected) return window->BackgroundBrush();
    return params->DroppedDown ? window->ItemBrush() : window->SelectionBrush();
}

// A bar with a border lets its mark reach into the rounded end.
void TdxBarOffice11Painter::MarkBounds(IdxBarPaintWindow* window, TRect& rect) {
    TdxBarFlatPainter::MarkBounds(window, rect);
    if (!HasRoundedBorder(window)) return;
    // The mark grows by one pixel on each long side and by two at the far end. On a horizontal
    // bar, a mark of 180, 2, 192, 24 becomes 180, 1, 194, 25.
    if (IsVerticalStyle(window->PaintDockingStyle())) rect.Left -= 1, rect.Right += 1, rect.Bottom += 2;
    else rect.Top -= 1, rect.Right += 2, rect.Bottom += 1;
}

// The mark of a docked bar reaches into its frame, which is painted again.
void TdxBarOffice11Painter::InvalidateMark(IdxBarPaintWindow* window) {
    TdxBarFlatPainter::InvalidateMark(window);
    if (window->IsFloating()) return;
    // Invalidating the client area does not repaint the frame, so it is painted through
    // WM_NCPAINT, where a parameter of 1 stands for the whole frame. SendMessage returns after the
    // frame has been handled. A window without a handle is skipped.
    if (platform::HWND handle = window->PaintHandle()) platform::SendMessage(handle, platform::WM_NCPAINT, 1, 0);
}

void TdxBarOffice11Painter::PaintQuickCustomizeCheckFrame(IdxBarPaintItem* row, HDC dc, const TRect& rect,
                                                          const TRect& checkRect, bool flag) {
    if (!flag) return;
    foundation::FrameSelectedRectOffice11(dc, checkRect);
    // The strip lies two pixels beyond the right edge of the given rectangle and carries the
    // selection colour on past it, so the caller's clipping must leave room for it.
    Fill(dc, TRect{rect.Right, rect.Top, rect.Right + 2, rect.Bottom}, row->PaintWindow()->SelectionBrush());
}

TColor TdxBarOffice11Painter::ComboArrowColor(TdxBarEditLikeControlDrawParams* params) {
    // The order matters: disabled comes before selected, and an unselected arrow keeps the text
    // colour even while the list is open. The highlight text colour is used only for a selected,
    // open button while the Office 11 scheme is not active.
    if (!params->Enabled) return Color(ocDisabledText);
    if (!params->DrawSelected) return Color(ocText);
    if (foundation::IsButtonFaceWhite()) return platform::clWhite;
    if (params->DroppedDown && !foundation::IsOffice11SchemeActive()) return platform::clHighlightText;
    return Color(ocText);
}

HBRUSH TdxBarOffice11Painter::ComboButtonBrush(TdxBarEditLikeControlDrawParams* params) {
    IdxBarPaintWindow* window = params->ItemControl()->PaintWindow();
    // Selection comes before the open state here. ItemBrush orders them differently, as it looks
    // at the open state only for a selected item, so an open but unselected button has to be
    // handled before it is called.
    if (params->DrawSelected) return window->SelectionBrush();
    if (params->DroppedDown) return window->ItemBrush();
    return ItemBrush(params);
}

// Selected: the button gradient inside the selection frame; else the
// item's frame around the open background of a menu or the item's own.
void TdxBarOffice11Painter::PaintComboButtonFace(TdxBarEditLikeControlDrawParams* params, TRect& rect,
                                                 HBRUSH brush) {
    if (RectHasNoArea(rect)) return;
    HDC dc = params->Canvas->Handle();
    IdxBarPaintItem* item = params->ItemControl();
    if (params->DrawSelected) {
        TRect r = rect;
        // The selection frame lies one pixel outside the rectangle, so the gradient can fill the
        // rectangle completely. The caller gets the rectangle back shrunk by one: 100, 2, 112, 20
        // is framed at 99, 1, 113, 21 and returned as 101, 3, 111, 19.
        platform::InflateRect(&r, 1, 1);
        foundation::FrameSelectedRectOffice11(dc, r);
        TColor first, second;
        ButtonColors(item->PaintWindow()->WindowKind() != wkToolbar && !params->InMenu(), params->DroppedDown, true,
                     first, second);
        foundation::PaintGradientRect(dc, rect, first, false, second);
        platform::InflateRect(&rect, -1, -1);
    } else {
        // A disabled button is drawn with the caller's brush, an enabled one with the item's. The
        // frame also takes the column just left of the rectangle, between the button and the edit
        // part. In this branch the rectangle is not shrunk for the arrow.
        HBRUSH frame = params->Enabled ? ItemBrush(params) : brush;
        Frame(dc, rect, frame);
        Fill(dc, TRect{rect.Left - 1, rect.Top, rect.Left, rect.Bottom}, frame);
        const TRect inside = Inset(rect, 1, 1);
        if (params->Enabled && params->InMenu()) Fill(dc, inside, Brush(ocMenuBack));
        else FillItemBackground(item, dc, inside, brush, !params->Enabled);
    }
    // A dropped button looks pushed in: its arrow moves with it.
    if (params->DroppedDown) platform::OffsetRect(&rect, 1, 1);
}

bool TdxBarOffice11Painter::SubMenuHasIconStrip(TdxBarItemControlDrawParams*, int) { return true; }

void TdxBarOffice11Painter::PaintEditFrame(TdxBarEditLikeControlDrawParams* params, TRect& rect) {
    if (RectHasNoArea(rect)) return;
    IdxBarPaintItem* item = params->ItemControl();
    HDC dc = params->Canvas->Handle();
    const bool band = EditInNonRecentBand(params);
    if (params->DrawSelected) foundation::FrameSelectedRectOffice11(dc, rect);
    else if (!params->Enabled && !band) foundation::FrameRectSolid(dc, rect, Color(ocDisabledText));
    else if (!params->InMenu() || band) FrameItemBackground(item, dc, rect, item->PaintWindow()->BackgroundBrush(), false);
    else Frame(dc, rect, Brush(ocMenuBack));
    // The line is one pixel wide in every branch, so the caller always gets back the area inside
    // it.
    platform::InflateRect(&rect, -1, -1);
}

bool TdxBarOffice11Painter::EditCaptionHasBackground(TdxBarEditLikeControlDrawParams* params) {
    return params->InMenu() && params->DrawSelected;
}

bool TdxBarOffice11Painter::EditInNonRecentBand(TdxBarEditLikeControlDrawParams* params) {
    return params->InMenu() && params->DrawSelected;
}

bool TdxBarOffice11Painter::EditShowsIcon(TdxBarEditLikeControlDrawParams* params) { return params->InMenu(); }

// A caption without an icon starts where the menu's texts start, or at the
// item's own text indent on a bar.
int TdxBarOffice11Painter::EditPlainCaptionIndent(TdxBarEditLikeControlDrawParams* params) {
    if (!params) return TdxBarFlatPainter::EditPlainCaptionIndent(params);
    return params->InMenu() ? MenuItemTextIndent(params) : params->ItemControl()->TextIndent();
}

// A menu glyph sits at the right of the icon area.
void TdxBarOffice11Painter::EditMenuGlyphIndents(TdxBarEditLikeControlDrawParams* params, TRect& indents) {
    if (!params) return TdxBarFlatPainter::EditMenuGlyphIndents(params, indents);
    IdxBarPaintItem* item = params->ItemControl();
    // With an icon area of 24 and an image 16 wide, the left indent is 8. An image wider than the
    // area gets an indent of 0 instead of a negative one.
    indents = TRect{std::max(0, item->PaintWindow()->StoredIconAreaSize() - item->ImageSize().cx), 0, 0, 0};
}

bool TdxBarOffice11Painter::StaticHasOwnBrush(TdxBarStaticLikeControlDrawParams* params) {
    // While PaintSeparatorCaption has its brush in place this answers true, and ItemBrush returns
    // that same brush.
    return itemBrush_ != nullptr || TdxBarFlatPainter::StaticHasOwnBrush(params);
}

// The caption's band is drawn in the bar's dark colour, as if it were the
// item's own brush.
void TdxBarOffice11Painter::PaintSeparatorCaption(TdxBarSeparatorControlDrawParams* params, const TRect& rect) {
    const HBRUSH dark = platform::CreateSolidBrush(platform::ColorToRGB(Color(ocToolbarDark)));
    // The guard puts the earlier brush back and deletes the temporary one on every way out,
    // exceptions included. It restores the slot first, so itemBrush_ does not hold a deleted
    // handle. The saved value is read before the new brush is stored below.
    struct Swap {
        HBRUSH& slot;
        HBRUSH saved;
        HBRUSH brush;
        ~Swap() {
            slot = saved;
            platform::DeleteObject(brush);
        }
    } swap{itemBrush_, itemBrush_, dark};
    itemBrush_ = dark;
    TdxBarFlatPainter::PaintSeparatorCaption(params, rect);
}

// ---- Separators, frames and captions ------------------------------------------------------------

void TdxBarOffice11Painter::PaintBarSeparator(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush,
                                              bool horizontal) {
    if (RectHasNoArea(rect)) return;
    // The background goes first because the two lines cover just a small part of the area.
    window->FillBackground(dc, rect, brush, dxNoColor);
    const int margin = BarSeparatorMargin(window);
    const TRect r = horizontal ? Inset(rect, 0, margin) : Inset(rect, margin, 0);
    if (horizontal) {
        // The light line lies one pixel further right and down than the dark one, which makes the
        // separator look engraved. For a rectangle of 0, 0, 100, 6 and a margin of 2, the dark
        // line runs from 3 to 96 in row 2 and the light one from 4 to 97 in row 3.
        Fill(dc, TRect{r.Left + 3, r.Top, r.Right - 4, r.Top + 1}, Brush(ocSeparatorDark));
        Fill(dc, TRect{r.Left + 4, r.Top + 1, r.Right - 3, r.Top + 2}, Brush(ocSeparatorLight));
    } else {
        Fill(dc, TRect{r.Left, r.Top + 3, r.Left + 1, r.Bottom - 4}, Brush(ocSeparatorDark));
        Fill(dc, TRect{r.Left + 1, r.Top + 4, r.Left + 2, r.Bottom - 3}, Brush(ocSeparatorLight));
    }
}

void TdxBarOffice11Painter::PaintCaptionButtonFace(IdxBarPaintWindow* window, HDC dc, const TRect& rect, int state) {
    if (RectHasNoArea(rect)) return;
    if (state == 0) {
        // An idle button is filled with the colour FloatingCaptionColor gives and gets no frame.
        // State 1 has the light hot colour inside the selection frame, and other states have the
        // dark one.
        foundation::FillRectSolid(dc, rect, FloatingCaptionColor(window, true));
        return;
    }
    foundation::FrameSelectedRectOffice11(dc, rect);
    foundation::FillRectSolid(dc, Inset(rect, 1, 1), Color(state == 1 ? ocHotLight : ocHotDark));
}

// The ends of a docked bar are rounded over the dock's gradient, with a
// shadow line along its bottom (or right) side and the dotted grip.
void TdxBarOffice11Painter::PaintDockedBarBorder(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH) {
    if (RectHasNoArea(rect)) return;
    TdxBar* bar = window->PaintBar();
    const bool vertical = IsVerticalStyle(window->PaintDockingStyle());
    auto dockStrip = [&](const TRect& strip) {
        // The strip is passed both as the target and as the origin, since the border is drawn in
        // the window's own coordinates.
        if (!RectHasNoArea(strip)) PaintDockBehindBar(window, dc, strip, strip, nullptr, dxNoColor);
    };
    if (bar && bar->IsMainMenu()) {
        // The main menu has no border of its own. The two pixels on each long side, which
        // BarBorderWidths reserves, show the dock.
        if (vertical) {
            dockStrip(TRect{rect.Left, rect.Top, rect.Left + 2, rect.Bottom});
            dockStrip(TRect{rect.Right - 2, rect.Top, rect.Right, rect.Bottom});
        } else {
            dockStrip(TRect{rect.Left, rect.Top, rect.Right, rect.Top + 2});
            dockStrip(TRect{rect.Left, rect.Bottom - 2, rect.Right, rect.Bottom});
        }
    } else if (bar && bar->BorderStyle() == bbsSingle && rect.Width() > 6 && rect.Height() > 6) {
        // The size test above leaves room for the corners, which take two pixels at each end of
        // the lines. The body is what remains after the dock strips: a horizontal bar of 0, 0,
        // 200, 26 gets a body of 2, 1, 200, 26.
        const int indent = BorderIndent();
        // Along the bar: x for a horizontal bar; across: y.
        TRect body = rect;
        if (vertical) {
            dockStrip(TRect{rect.Left, rect.Top, rect.Right, rect.Top + indent});
            dockStrip(TRect{rect.Left, rect.Top, rect.Left + 1, rect.Bottom});
            body.Top += indent, body.Left += 1;
        } else {
            dockStrip(TRect{rect.Left, rect.Top, rect.Left + indent, rect.Bottom});
            dockStrip(TRect{rect.Left, rect.Top, rect.Right, rect.Top + 1});
            body.Left += indent, body.Top += 1;
        }
        TdxDockControl* site = window->PaintDockSite();
        // The corners are in window coordinates, while DockColorAt expects an x within the site.
        // Adding this position converts one to the other.
        const TPoint at = window->PositionInDock();
        const COLORREF corner = static_cast<COLORREF>(Color(ocToolbarCorner));
        const COLORREF light = static_cast<COLORREF>(Color(ocToolbarLight));
        const COLORREF shadow = static_cast<COLORREF>(Color(ocToolbarShadow));
        struct Corner {
            // The steps dx and dy point from the corner into the bar, and bar is the colour on
            // that side of it, used for the blend.
            int x, y, dx, dy;
            COLORREF bar;
        } corners[] = {{body.Left, body.Top, 1, 1, light},
                       {body.Right - 1, body.Top, -1, 1, vertical ? corner : light},
                       {body.Left, body.Bottom - 1, 1, -1, vertical ? light : corner},
                       {body.Right - 1, body.Bottom - 1, -1, -1, corner}};
        // The far side: a line of the bar's colour inside its shadow line.
        const TRect far = vertical ? TRect{body.Left + 2, body.Bottom - 2, body.Right - 2, body.Bottom - 1}
                                   : TRect{body.Right - 2, body.Top + 2, body.Right - 1, body.Bottom - 2};
        foundation::FillRectSolid(dc, far, vertical ? Color(ocToolbarDark) : Color(ocToolbarLight));
        TRect line = vertical ? TRect{body.Right - 1, body.Top + 2, body.Right, body.Bottom - 2}
                              : TRect{body.Left + 2, body.Bottom - 1, body.Right - 2, body.Bottom};
        if (window->ShowsMark()) {
            // The shadow line stops where the mark begins, because the mark fills the whole
            // thickness of the bar in its own gradient.
            if (vertical) line.Bottom = std::min(line.Bottom, body.Bottom - MarkSize(window));
            else line.Right = std::min(line.Right, body.Right - MarkSize(window));
        }
        foundation::FillRectSolid(dc, line, static_cast<TColor>(shadow));
        const TRect farLine = vertical ? TRect{body.Left + 2, body.Bottom - 1, body.Right - 2, body.Bottom}
                                       : TRect{body.Right - 1, body.Top + 2, body.Right, body.Bottom - 2};
        foundation::FillRectSolid(dc, farLine, static_cast<TColor>(shadow));
        for (const Corner& c : corners) {
            // Each corner pixel shows the dock, its two neighbours on the edges a mix of dock and
            // bar, and the next one on the diagonal the corner colour. At the top left corner 2, 1
            // the dock is at 2, 1, the mixes are at 3, 1 and 2, 2, and the corner colour is at 3,
            // 2.
            const COLORREF dock = DockColorAt(site, at.X + c.x);
            PaintDockBehindBar(window, dc, TRect{c.x, c.y, c.x + 1, c.y + 1}, TRect{c.x, c.y, c.x + 1, c.y + 1},
                               nullptr, dxNoColor);
            Pixel(dc, c.x + c.dx, c.y, Half(dock, c.bar));
            Pixel(dc, c.x, c.y + c.dy, Half(dock, c.bar));
            Pixel(dc, c.x + c.dx, c.y + c.dy, corner);
        }
        // The mark has to come after the lines and corners, since it covers those at the far end
        // and rounds its own corners there.
        if (window->ShowsMark()) PaintRoundedMark(window, dc, body, vertical);
    }
    // The grip does not depend on the border, so a movable bar gets one even when neither branch
    // above applied.
    if (!window->CanBeMoved()) return;
    const TRect inner = Inset(rect, 2, 2);
    const int size = GripSize(window);
    // The grip starts GripGap pixels inside the frame and keeps three pixels from the long sides.
    // A horizontal bar 26 high has an inner area from 2 to 24, so its grip runs from 5 to 21.
    const TRect grip = vertical ? TRect{inner.Left + 3, inner.Top + GripGap(), inner.Right - 3, inner.Top + GripGap() + size}
                                : TRect{inner.Left + GripGap(), inner.Top + 3, inner.Left + GripGap() + size, inner.Bottom - 3};
    if (!RectHasNoArea(grip)) PaintGripDots(window, dc, !vertical, grip);
}

void TdxBarOffice11Painter::PaintFloatingBorder(IdxBarPaintWindow* window, HDC dc, const TRect& windowRect,
                                                const TRect& rect, bool active) {
    if (RectHasNoArea(windowRect)) return;
    if (window->WindowKind() != wkToolbar) {
        TdxBarFlatPainter::PaintFloatingBorder(window, dc, windowRect, rect, active);
        return;
    }
    const HBRUSH border = platform::CreateSolidBrush(platform::ColorToRGB(Color(ocFloatingBorder)));
    const HBRUSH inner = platform::CreateSolidBrush(platform::ColorToRGB(Color(ocFloatingBorderInner)));
    // The two outer lines share the border colour and the third has the inner one, which fills the
    // three pixels of frame exactly. Both brushes are created here and have to be deleted here.
    Frame(dc, windowRect, border);
    Frame(dc, Inset(windowRect, 1, 1), border);
    Frame(dc, Inset(windowRect, 2, 2), inner);
    platform::DeleteObject(border);
    platform::DeleteObject(inner);
    const COLORREF c = static_cast<COLORREF>(Color(ocFloatingBorder));
    Pixel(dc, windowRect.Left, windowRect.Top, c);
    Pixel(dc, windowRect.Right - 1, windowRect.Top, c);
    Pixel(dc, windowRect.Left, windowRect.Bottom - 1, c);
    Pixel(dc, windowRect.Right - 1, windowRect.Bottom - 1, c);
}

void TdxBarOffice11Painter::PaintFloatingCaption(IdxBarPaintWindow* window, HDC dc, const TRect& captionRect,
                                                 const TRect& windowRect, HBRUSH) {
    const HBRUSH light = platform::CreateSolidBrush(platform::ColorToRGB(Color(ocToolbarLight)));
    // The caller's brush is replaced by one in the light toolbar colour. It must live until the
    // inherited call returns, so it is deleted after that.
    TdxBarFlatPainter::PaintFloatingCaption(window, dc, captionRect, windowRect, light);
    platform::DeleteObject(light);
}

// ---- Menus --------------------------------------------------------------------------------------

void TdxBarOffice11Painter::FillSubMenuBackground(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas,
                                                  const TRect& rect, HBRUSH brush, TColor color) {
    platform::TBitmap* picture = subMenu->BackgroundBitmap();
    if ((picture && !picture->Empty()) || RectHasNoArea(rect)) {
        TdxBarFlatPainter::FillSubMenuBackground(subMenu, canvas, rect, brush, color);
        return;
    }
    // A caller without a brush of its own gets the menu background to the right of the strip. The
    // strip itself takes its colours from the set and not from this brush.
    FillMenuStrip(subMenu, canvas->Handle(), rect, brush ? brush : Brush(ocMenuBack), false);
}

// The flat separator, its icon column in the strip's gradient rather than
// the flat toolbar colour, so that the strip runs on through the line.
void TdxBarOffice11Painter::PaintMenuSeparator(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item,
                                               platform::TCanvas* canvas, const TRect& rect) {
    TdxBarFlatPainter::PaintMenuSeparator(subMenu, item, canvas, rect);
    if (RectHasNoArea(rect)) return;
    // The min keeps the column inside a separator that is narrower than the icon area.
    const int column = std::min(rect.Right, rect.Left + subMenu->StoredIconAreaSize());
    // A separator within the rows not recently used takes the band's colours. One at the change
    // between the groups keeps the normal ones.
    const bool band = item && item->IsNonRecent() && !item->ChangesRecentGroup();
    FillMenuStrip(subMenu, canvas->Handle(), TRect{rect.Left, rect.Top, column, rect.Bottom}, SubMenuBackBrush(subMenu),
                  band);
}

void TdxBarOffice11Painter::FillMenuStrip(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect, HBRUSH brush,
                                          bool nonRecent) {
    TdxPaintClip clip(dc, rect);
    const TRect client = subMenu->PaintClientRect();
    // The columns are measured from the client area and not from the rectangle being filled, so
    // the strip has the same edges and gradient in each row and in partial repaints.
    const int strip = client.Left + SubMenuTextStart(subMenu);
    const int column = strip + AdjustedTextSize(subMenu);
    const TColor light = Color(nonRecent ? ocMenuStripNonRecentLight : ocToolbarLight);
    const TColor dark = Color(nonRecent ? ocMenuStripNonRecentDark : ocToolbarDark);
    foundation::FillOffice11Gradient(dc, TRect{client.Left, rect.Top, strip, rect.Bottom}, light, true, dark);
    // The strip's last colour runs on as a solid column up to where the texts start. With a client
    // left of 0, a text start of 24 and an adjusted size of 4, the gradient covers 0 to 24, the
    // solid part 24 to 28, and the brush what follows.
    if (column > strip) foundation::FillRectSolid(dc, TRect{strip, rect.Top, column, rect.Bottom}, dark);
    // A rectangle that starts beyond the strip is filled from its own left edge. One that ends
    // before the column gives a rectangle without area, which Fill skips.
    Fill(dc, TRect{std::max(rect.Left, column), rect.Top, rect.Right, rect.Bottom}, brush);
}

// A menu row not recently used shows the band's strip colours and the
// band's brush.
void TdxBarOffice11Painter::FillItemBackground(IdxBarPaintItem* item, HDC dc, const TRect& rect, HBRUSH brush,
                                               bool useBrush) {
    IdxBarPaintWindow* window = item ? item->PaintWindow() : nullptr;
    platform::TBitmap* picture = window ? window->BackgroundBitmap() : nullptr;
    // The strip is drawn only for a row not recently used, in a submenu without a picture, when
    // the caller does not insist on its brush. The other cases, a missing item or window among
    // them, go to the flat painter.
    if (useBrush || !window || window->WindowKind() != wkSubMenu || !item->IsNonRecent() ||
        (picture && !picture->Empty()) || RectHasNoArea(rect)) {
        TdxBarFlatPainter::FillItemBackground(item, dc, rect, brush, useBrush);
        return;
    }
    FillMenuStrip(window, dc, rect, window->LightBrush(), true);
}

void TdxBarOffice11Painter::PaintSubMenuBorder(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    Frame(dc, rect, Brush(ocMenuBorder));
    // Has to follow the frame, as it covers the part of the line that touches the owner's button.
    FillBarWindowRect(subMenu, dc);
    if (!subMenu->HasDetachCaption()) return;
    const TRect inner = Inset(rect, 1, 1);
    const int height = subMenu->DetachCaptionSize() + 5;
    const TRect band{inner.Left, inner.Top, inner.Right, inner.Top + height};
    Frame(dc, band, Brush(ocMenuBack));
    Fill(dc, TRect{band.Left, band.Top, band.Right, band.Top + 2}, Brush(ocMenuBack));
    Fill(dc, TRect{band.Left, band.Bottom - 1, band.Right, band.Bottom}, Brush(ocMenuBack));
    // The band is copied because SubMenuDetachCaptionRect changes the rectangle it is given.
    TRect caption = band;
    SubMenuDetachCaptionRect(subMenu, caption);
    PaintDetachCaption(subMenu, dc, caption);
}

void TdxBarOffice11Painter::PaintSubMenuClientBorder(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect, HBRUSH) {
    if (RectHasNoArea(rect)) return;
    platform::TBitmap* picture = subMenu->BackgroundBitmap();
    if (picture && !picture->Empty()) {
        Frame(dc, rect, Brush(ocMenuBack));
        return;
    }
    const HBRUSH back = Brush(ocMenuBack);
    Fill(dc, TRect{rect.Left, rect.Top, rect.Right, rect.Top + 1}, back);
    Fill(dc, TRect{rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, back);
    Fill(dc, TRect{rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, back);
    // The left line takes the light toolbar colour, with which the icon strip beside it begins.
    // The other three sides use the menu background, and this line leaves them the top and bottom
    // pixels.
    foundation::FillRectSolid(dc, TRect{rect.Left, rect.Top + 1, rect.Left + 1, rect.Bottom - 1}, Color(ocToolbarLight));
}

void TdxBarOffice11Painter::PaintDetachCaption(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    const bool selected = subMenu->DetachCaptionHot();
    if (selected) {
        foundation::FrameSelectedRectOffice11(dc, rect);
        Fill(dc, Inset(rect, 1, 1), Brush(ocSelected));
    } else {
        Fill(dc, rect, Brush(ocDetachCaption));
    }
    // A quarter of the width stays free on each side, so the dots take about the middle half. A
    // caption 96 wide that is not selected gives 98 / 4 = 24 and dots 48 wide. A selected one
    // gives up one row less at top and bottom.
    const int quarter = (rect.Width() + (selected ? 0 : 2)) / 4;
    const TRect dots = Inset(rect, quarter, selected ? 1 : 2);
    if (!RectHasNoArea(dots)) PaintGripDots(subMenu, dc, true, dots);
}

void TdxBarOffice11Painter::PaintDropDownListBorder(HDC dc, TColor, const TRect& rect) {
    Frame(dc, rect, Brush(ocMenuBorder));
    Frame(dc, Inset(rect, 1, 1), Brush(ocMenuBack));
}

// ---- Operations of the Office 2003 look ---------------------------------------------------------

void TdxBarOffice11Painter::PaintGripDots(IdxBarPaintWindow*, HDC dc, bool horizontal, const TRect& rect) {
    foundation::Office11PaintGripDots(dc, rect, horizontal);
}

// GripGap and PaintDockedBarBorder both take the dock strip at the leading end from here, so the
// grip moves along with the border if the value changes.
int TdxBarOffice11Painter::BorderIndent() { return 2; }

// The mark fills the far end of the bar across its whole thickness in the
// mark's gradient, its outer corners cut round over the dock like the bar's.
void TdxBarOffice11Painter::PaintRoundedMark(IdxBarPaintWindow* window, HDC dc, const TRect& body, bool vertical) {
    const int size = MarkSize(window);
    // The max keeps the mark inside a body shorter than the mark. With a body of 2, 1, 200, 26 and
    // a size of 12, the mark is 188, 1, 200, 26.
    const TRect mark = vertical ? TRect{body.Left, std::max(body.Top, body.Bottom - size), body.Right, body.Bottom}
                                : TRect{std::max(body.Left, body.Right - size), body.Top, body.Right, body.Bottom};
    // A smaller mark has no room for cut corners with blended pixels beside them, so nothing is
    // painted at all.
    if (mark.Width() < 3 || mark.Height() < 3) return;
    const int state = std::clamp(window->MarkState(), 0, 2);
    const TColor start = Color(ocMarkStart + state);
    const TColor end = Color(ocMarkEnd + state);
    foundation::FillOffice11Gradient(dc, mark, start, vertical, end);
    TdxDockControl* site = window->PaintDockSite();
    const TPoint at = window->PositionInDock();
    const COLORREF edge = static_cast<COLORREF>(Color(ocMarkEdgeStart + state));
    // The far corners: across the bar the start colour lies at the top (or
    // left), the end colour at the bottom (or right).
    struct Corner {
        int x, y, dx, dy;
        TColor mark;
    } corners[] = {vertical ? Corner{mark.Left, mark.Bottom - 1, 1, -1, start}
                            : Corner{mark.Right - 1, mark.Top, -1, 1, start},
                   {mark.Right - 1, mark.Bottom - 1, -1, -1, end}};
    for (const Corner& c : corners) {
        // The same rounding as for the bar's corners, except that the dock is mixed with the
        // mark's colour at that end and the pixel on the diagonal keeps the gradient.
        const COLORREF dock = DockColorAt(site, at.X + c.x);
        PaintDockBehindBar(window, dc, TRect{c.x, c.y, c.x + 1, c.y + 1}, TRect{c.x, c.y, c.x + 1, c.y + 1}, nullptr,
                           dxNoColor);
        Pixel(dc, c.x + c.dx, c.y, Half(dock, static_cast<COLORREF>(c.mark)));
        Pixel(dc, c.x, c.y + c.dy, Half(dock, static_cast<COLORREF>(c.mark)));
    }
    // The inner corner where the mark meets the bar's first line.
    Pixel(dc, mark.Left, mark.Top, Half(edge, static_cast<COLORREF>(Color(ocToolbarLight))));
}

void RegisterOffice11Painter() {
    // UnregisterOffice11Painter removes the class by the same style value, so the two must keep
    // naming the same one.
    RegisterBarPainterClass(brsOffice11, BarPainterClassOf<TdxBarOffice11Painter>());
}

void UnregisterOffice11Painter() { UnregisterBarPainterClass(brsOffice11); }

}  // namespace bars
