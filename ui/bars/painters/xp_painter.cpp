// The XP look: the theme metrics, themed buttons and their arrow parts,
// separators, grips, the mark, caption and MDI buttons, menu rows, and the
// dock background with its row lines.
#include "ui/bars/painters/xp_painter.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "platform/user/theme.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_colors.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_painter_classes.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/bars/windows/dock_rows.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bars {

using foundation::RectHasNoArea;
using platform::HBRUSH;
using platform::HDC;
using platform::TColor;
using platform::TPoint;
using platform::TRect;
using platform::TSize;

namespace {

// Parts and states of the theme classes.
enum : int { TP_BUTTON = 1, TP_SPLITBUTTON = 3, TP_SPLITBUTTONDROPDOWN = 4, TP_SEPARATOR = 5, TP_SEPARATORVERT = 6 };
// These are states of toolbar parts. platform::TS_MIN and platform::TS_TRUE share the prefix but
// are kinds of size measurement, so keep the qualifier on them.
enum : int { TS_NORMAL = 1, TS_HOT = 2, TS_PRESSED = 3, TS_DISABLED = 4, TS_CHECKED = 5 };
enum : int { RP_GRIPPER = 1, RP_GRIPPERVERT = 2 };
enum : int { WP_MDIMINBUTTON = 16, WP_SMALLCLOSEBUTTON = 19, WP_MDICLOSEBUTTON = 20, WP_MDIRESTOREBUTTON = 22 };
// Parts of three different classes share this enum and its values repeat; a part number means
// something only together with the class passed beside it.
enum : int { CP_DROPDOWNBUTTON = 1, EP_EDITTEXT = 1, PP_BAR = 1, PP_BARVERT = 2, PP_CHUNK = 3, PP_CHUNKVERT = 4 };
enum : int { SP_GRIPPER = 3 };

// The measured sizes; -1 where the theme gave none, so that the base
// painter's size holds.
struct ThemeMetrics {
    int barSeparator = -1;
    TSize closeButton{-1, -1};
    // Zero is a valid measurement here, so the readers test for >= 0, unlike the sizes that must
    // be positive to count.
    int buttonPadding = -1;
    int comboArrow = -1;
    // Holds four border widths, not a position. The four are set together, so readers need to test
    // only Left.
    TRect editBorders{-1, -1, -1, -1};
    int grip = -1;
    int progressHeight = -1;
    int separatorHeight = -1;
    TSize statusGrip{-1, -1};
};

// One set of measurements is shared by all XP painters in the process. It is made on first use
// with each size at -1, which means the base sizes hold until MeasureThemeMetrics has run.
ThemeMetrics& Metrics() {
    static ThemeMetrics metrics;
    return metrics;
}

// The handle is asked for at each use and not stored here, so finalizing and initializing the
// theme manager again leaves no stale handle in this code. A null result means the class is not
// themed, and the callers have to check for it.
platform::HTHEME Theme(foundation::TdxThemedObjectType type) { return foundation::ThemeHandleOfPart(type); }

// Leaves size untouched when it returns false. A part with only one positive dimension still
// counts as measured, which is why callers test the dimension they are about to use.
bool PartSize(foundation::TdxThemedObjectType type, int part, int state, platform::THEMESIZE kind, TSize& size) {
    platform::HTHEME theme = Theme(type);
    platform::SIZE s{0, 0};
    if (!theme || foundation::CallGetThemePartSize(theme, nullptr, part, state, kind, &s) != 0) return false;
    if (s.cx <= 0 && s.cy <= 0) return false;
    size = TSize{s.cx, s.cy};
    return true;
}

// Measures a part's margins by asking for the content of a 100 x 100 box. Content of {3, 3, 97,
// 97} means a margin of 3 on each side, and callers subtract from 100 to get the right and bottom
// ones.
bool ContentRect(foundation::TdxThemedObjectType type, int part, int state, TRect& content) {
    platform::HTHEME theme = Theme(type);
    const TRect bounds{0, 0, 100, 100};
    platform::RECT r{};
    if (!theme || foundation::CallGetThemeBackgroundContentRect(theme, nullptr, part, state, bounds, &r) != 0)
        return false;
    // An empty content would turn into margins that use up the whole box, so it counts as a failed
    // measurement and the base size stays in force.
    if (r.Right <= r.Left || r.Bottom <= r.Top) return false;
    content = r;
    return true;
}

// Draws nothing for an empty rectangle or a class without a theme, and does not tell the caller.
// Where something must still show without a theme, the caller fills or falls back to the base
// painter itself.
void DrawPart(foundation::TdxThemedObjectType type, HDC dc, int part, int state, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    if (platform::HTHEME theme = Theme(type))
        foundation::CallDrawThemeBackgroundClipped(theme, dc, part, state, rect, nullptr);
}

// A null brush means leave the pixels alone, so callers can pass on a brush they were given
// without testing it.
void Fill(HDC dc, const TRect& rect, HBRUSH brush) {
    if (!RectHasNoArea(rect) && brush) platform::FillRect(dc, &rect, brush);
}

bool IsVerticalStyle(TdxBarDockingStyle style) { return style == dsLeft || style == dsRight; }

}  // namespace

// Each new painter measures again, and since the metrics are shared, that also refreshes the
// painters made earlier.
TdxBarXPPainter::TdxBarXPPainter() { MeasureThemeMetrics(); }

// Collects into a fresh set that replaces the shared one at the end. A class that no longer opens
// therefore goes back to -1 and the base size, instead of keeping the number of a theme that is
// gone. It has to run again after the theme changes, because the size methods only read the stored
// result.
void TdxBarXPPainter::MeasureThemeMetrics() {
    ThemeMetrics m;
    TSize size;
    if (PartSize(foundation::totToolBar, TP_SEPARATOR, 1, platform::TS_MIN, size) && size.cx > 0) m.barSeparator = size.cx;
    // Stored only when both dimensions are positive; CloseButtonSize relies on this and tests just
    // the width.
    if (PartSize(foundation::totWindow, WP_SMALLCLOSEBUTTON, 1, platform::TS_TRUE, size) && size.cx > 0 && size.cy > 0)
        m.closeButton = size;
    TRect content;
    // Top and bottom margin added together: a content height of 94 gives a padding of 6. The same
    // number later serves as the width padding.
    if (ContentRect(foundation::totToolBar, TP_SPLITBUTTON, 1, content)) m.buttonPadding = 100 - content.Height();
    if (PartSize(foundation::totComboBox, CP_DROPDOWNBUTTON, 1, platform::TS_TRUE, size) && size.cx > 0)
        m.comboArrow = size.cx;
    // Turns the content rectangle into border widths: {3, 3, 97, 97} becomes {3, 3, 3, 3}.
    if (ContentRect(foundation::totEdit, EP_EDITTEXT, 1, content))
        m.editBorders = TRect{content.Left, content.Top, 100 - content.Right, 100 - content.Bottom};
    if (PartSize(foundation::totRebar, RP_GRIPPER, 1, platform::TS_TRUE, size) && size.cx > 0) m.grip = size.cx;
    if (PartSize(foundation::totProgress, PP_CHUNK, 0, platform::TS_TRUE, size) && size.cy > 0) {
        m.progressHeight = size.cy;
        if (ContentRect(foundation::totProgress, PP_BAR, 0, content)) m.progressHeight += content.Left + 100 - content.Right;
    }
    if (PartSize(foundation::totToolBar, TP_SEPARATORVERT, 1, platform::TS_TRUE, size) && size.cy > 0)
        m.separatorHeight = size.cy;
    if (PartSize(foundation::totStatus, SP_GRIPPER, 0, platform::TS_TRUE, size) && size.cx > 0 && size.cy > 0)
        m.statusGrip = size;
    Metrics() = m;
}

// ---- Glyphs and the mark ------------------------------------------------------------------

// A plain fill for rows with their own brush and for empty glyphs of
// menu rows; the highlight behind a main-menu sub-item; else the toolbar
// button part in the item's state.
void TdxBarXPPainter::PaintGlyphFrame(IdxBarPaintItem* item, HDC dc, HBRUSH brush, bool, const TRect& rect,
                                      int paintType, bool glyphEmpty, TdxBarGlyphStates states, bool split) {
    if (RectHasNoArea(rect)) return;
    const bool down = (states & gsDown) != 0;
    const bool selected = (states & gsSelected) != 0;
    const bool pressed = (states & gsPressed) != 0;
    const bool droppedDown = (states & gsDroppedDown) != 0;
    // In a menu, a row without a picture that is not pushed in takes the caller's brush when it is
    // selected or non-recent, so its glyph column matches the rest of the row. An item with its
    // own brush stops here in any state and gets no themed button.
    if (item->OwnBrush() || (paintType == ptMenu && glyphEmpty && !down && (selected || item->IsNonRecent()))) {
        Fill(dc, rect, brush);
        return;
    }
    // The item's background goes down first, because a theme's button part may be partly
    // transparent and would otherwise let old pixels show through.
    FillItemBackground(item, dc, rect, nullptr, false);
    // SubItemTextSelected only says that the item sits on a main menu bar. The state test belongs
    // here; without it, items at rest would be highlighted as well.
    if (SubItemTextSelected(item) && paintType != ptMenu && (pressed || selected || down || droppedDown)) {
        Fill(dc, rect, platform::GetSysColorBrush(platform::COLOR_HIGHLIGHT));
        return;
    }
    // The first match wins: disabled, pressed, checked, hot. A button that is both down and
    // selected is drawn checked, not hot. An open split button is not checked, since only its
    // arrow part shows the open state; with gsDroppedDown alone it is part 3 in state 1.
    int state = TS_NORMAL;
    if (!item->IsEnabled()) state = TS_DISABLED;
    else if (pressed) state = TS_PRESSED;
    else if (down || (droppedDown && !split)) state = TS_CHECKED;
    else if (selected) state = TS_HOT;
    // A menu row without a picture that is not pushed in has nothing for a
    // button to frame: its glyph column stays the menu's background.
    if (paintType == ptMenu && glyphEmpty && (state == TS_NORMAL || state == TS_DISABLED)) return;
    DrawPart(foundation::totToolBar, dc, split ? TP_SPLITBUTTON : TP_BUTTON, state, rect);
}

void TdxBarXPPainter::PaintCheckGlyph(IdxBarPaintItem* item, HDC dc, int x, int y, int scale) {
    SharedFlatBarPainter()->PaintCheckGlyph(item, dc, x, y, scale);
}

bool TdxBarXPPainter::FadesDisabledImages(IdxBarPaintWindow*) { return true; }

// True for items on the toolbar window of a main menu bar, whether or not they are selected. An
// item without a window or a bar gives false, so callers need not check those first.
bool TdxBarXPPainter::SubItemTextSelected(IdxBarPaintItem* item) {
    IdxBarPaintWindow* window = item->PaintWindow();
    TdxBar* bar = window ? window->PaintBar() : nullptr;
    return bar && bar->IsMainMenu() && window->WindowKind() == wkToolbar;
}

void TdxBarXPPainter::PaintMarkBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) {
    if (RectHasNoArea(rect)) return;
    window->FillBackground(dc, rect, brush, dxNoColor);
    TRect mark = rect;
    TdxBar* bar = window->PaintBar();
    // On a bar without a border the button is drawn two pixels short at both sides across the
    // bar's thickness. On a horizontal bar {80, 0, 91, 22} becomes {80, 2, 91, 20}; the background
    // above still covers the whole rectangle.
    if (bar && bar->BorderStyle() == bbsNone) {
        if (IsVerticalStyle(window->PaintDockingStyle())) platform::InflateRect(&mark, -2, 0);
        else platform::InflateRect(&mark, 0, -2);
    }
    // Mark states 0, 1 and 2 become normal, hot and pressed. The clamp keeps an unexpected value
    // inside the table.
    static constexpr int states[3] = {TS_NORMAL, TS_HOT, TS_PRESSED};
    DrawPart(foundation::totToolBar, dc, TP_BUTTON, states[std::clamp(window->MarkState(), 0, 2)], mark);
}

// The customize button sits at the caption's right end: the text stops
// before it.
void TdxBarXPPainter::FloatingCaptionTextLeft(IdxBarPaintWindow* window, int& x, TRect& captionRect) {
    x += 2;
    const TRect button = window->CustomizeButtonRect();
    // The caption is only ever shortened: with a right edge of 98 and the button at 70 it ends at
    // 70, while a button further right changes nothing. An empty button rectangle means there is
    // no button.
    if (!RectHasNoArea(button)) captionRect.Right = std::min(captionRect.Right, button.Left);
}

int TdxBarXPPainter::EllipsisDotLift(int dotSize) { return 2 * dotSize; }

void TdxBarXPPainter::PaintEllipsisDot(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    // Only the enabled dot is a plain square in the button text colour; the disabled one keeps the
    // base painter's look.
    if (params->Enabled) Fill(params->Canvas->Handle(), rect, platform::GetSysColorBrush(platform::COLOR_BTNTEXT));
    else TdxBarPainter::PaintEllipsisDot(params, rect);
}

// The glyph column's edges in the side brush, the text part in the
// selection or background brush; the column itself is the glyph frame's.
void TdxBarXPPainter::PaintMenuItemBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    IdxBarPaintItem* item = params->ItemControl();
    IdxBarPaintWindow* subMenu = item->PaintWindow();
    HDC dc = params->Canvas->Handle();
    if (RectHasNoArea(rect)) return;
    TRect icon;
    MenuItemIconRect(rect, subMenu->StoredIconAreaSize(), icon);
    TdxBarGlyphSource source;
    const bool glyph = params->ShowsIcon() && item->ImageInfo(params->ViewSize(), source);
    const bool selected = params->DrawSelected;
    // The selection runs on around the glyph column only when that column is empty and not pushed
    // in. GlyphBrush makes a similar choice for the column itself, so change the two together or
    // the row shows a seam.
    HBRUSH side = selected && !params->Down && !glyph ? subMenu->SelectionBrush() : subMenu->BackgroundBrush();
    const bool use = selected || item->IsNonRecent();
    // Three strips surround the icon and leave its own area alone. With a row of {0, 0, 200, 22}
    // and an icon of {0, 1, 20, 21} they are {20, 1, 21, 21}, {0, 0, 21, 1} and {0, 21, 21, 22},
    // and the text part starts at 21.
    FillItemBackground(item, dc, TRect{icon.Right, icon.Top, icon.Right + 1, icon.Bottom}, side, use);
    if (rect.Top < icon.Top) FillItemBackground(item, dc, TRect{icon.Left, rect.Top, icon.Right + 1, icon.Top}, side, use);
    if (icon.Bottom < rect.Bottom)
        FillItemBackground(item, dc, TRect{icon.Left, icon.Bottom, icon.Right + 1, rect.Bottom}, side, use);
    const TRect text{icon.Right + 1, rect.Top, rect.Right, rect.Bottom};
    if (!RectHasNoArea(text))
        FillItemBackground(item, dc, text, selected ? subMenu->SelectionBrush() : subMenu->BackgroundBrush(), use);
}

HBRUSH TdxBarXPPainter::GlyphBrush(IdxBarPaintItem* item, TdxBarGlyphStates states) {
    IdxBarPaintWindow* window = item->PaintWindow();
    // A selected submenu row without a picture gets the selection brush, so the highlight covers
    // its glyph column too. Rows with a picture, rows that are down and items on bars go to the
    // base painter.
    if ((states & gsSelected) && !(states & gsDown) && window->WindowKind() == wkSubMenu) {
        TdxBarGlyphSource source;
        if (!item->ImageInfo(vsSmall, source)) return window->SelectionBrush();
    }
    return TdxBarPainter::GlyphBrush(item, states);
}

int TdxBarXPPainter::DownGlyphShift() { return 1; }
// No further shift for a glyph that is already down, where DownGlyphShift gives the one pixel.
int TdxBarXPPainter::PressedGlyphShift(bool down) { return down ? 0 : 1; }
bool TdxBarXPPainter::GlyphFlatFlag() { return true; }

// ---- Bar windows and dock sites ---------------------------------------------------------------

int TdxBarXPPainter::GripGap() { return 0; }
// The 2 matches the inset at which PaintDockedBarBorder starts the grip. A grip of 5 needs 2 + 0 +
// 5 = 7 pixels; change both places together.
int TdxBarXPPainter::GripAreaSize(IdxBarPaintWindow* window) { return GripSize(window) + GripGap() + 2; }
int TdxBarXPPainter::GripSize(IdxBarPaintWindow* window) {
    return Metrics().grip > 0 ? Metrics().grip : TdxBarPainter::GripSize(window);
}
int TdxBarXPPainter::ButtonArrowWidth(TdxBarManager* manager) { return TdxBarPainter::ButtonArrowWidth(manager) + 3; }
int TdxBarXPPainter::LargeButtonArrowWidth(TdxBarManager* manager) {
    return TdxBarPainter::LargeButtonArrowWidth(manager) + 3;
}

// The Rebar background of the whole site is drawn once into the site's
// cache with the lines between its rows; every fill copies from it.
void TdxBarXPPainter::DrawDockBackground(TdxDockControl* site, HDC dc, const TRect& destRect, const TRect& originRect,
                                         const TRect& boundsRect, HBRUSH brush, TColor color) {
    // The cache belongs to the site. Without a site, a cache or an area to cover, the base painter
    // draws directly.
    platform::TBitmap* cache = site ? site->BackgroundCache() : nullptr;
    if (!cache || RectHasNoArea(boundsRect)) {
        TdxBarPainter::DrawDockBackground(site, dc, destRect, originRect, boundsRect, brush, color);
        return;
    }
    // The cache is drawn again only when it is empty or the site's size has changed. A change of
    // rows, borders or theme at the same size does not show until the cache has been emptied.
    if (cache->Empty() || cache->Width() != boundsRect.Width() || cache->Height() != boundsRect.Height()) {
        cache->SetSize(boundsRect.Width(), boundsRect.Height());
        HDC own = cache->Canvas()->Handle();
        const TRect all{0, 0, boundsRect.Width(), boundsRect.Height()};
        // Button face goes under the theme's background, which may be partly transparent. It is
        // also all that remains when the Rebar class has no theme, since DrawPart then does
        // nothing.
        Fill(own, all, platform::GetSysColorBrush(platform::COLOR_BTNFACE));
        // Part 0 stands for the background of the whole control and not for one of its parts.
        DrawPart(foundation::totRebar, own, 0, 1, all);
        const bool horizontal = site->IsHorizontal();
        const TdxBarDockingStyle style = site->DockingStyle();
        const int last = site->RowCount() - 1;
        for (int i = 0; i <= last; ++i) {
            TdxDockRow* row = site->Rows(i);
            // One bar speaks for the row: the first with a border if there is one, otherwise the
            // first bar found. The row goes without lines only when it has bars and none of them
            // has a border; a row without bars still gets its lines.
            TdxBar* bar = nullptr;
            for (int c = 0; c < row->ColumnCount(); ++c) {
                TdxBarControl* window = row->Columns(c)->BarControl();
                TdxBar* candidate = window ? window->Bar() : nullptr;
                if (!bar) bar = candidate;
                if (candidate && candidate->BorderStyle() != bbsNone) {
                    bar = candidate;
                    break;
                }
            }
            if (bar && bar->BorderStyle() == bbsNone) continue;
            const TRect r = site->RowRect(i);
            // The outer edges of the site stay open. With two rows docked at the top, row 0 gets
            // only its shadow and row 1 only its highlight, so the two lines meet between the
            // rows. On the left side the last row keeps its shadow.
            const bool highlight = !(i == 0 && (style == dsTop || style == dsLeft));
            const bool shadow = !(i == last && (style == dsTop || style == dsBottom || style == dsRight));
            if (highlight)
                Fill(own, horizontal ? TRect{r.Left, r.Top, r.Right, r.Top + 1} : TRect{r.Left, r.Top, r.Left + 1, r.Bottom},
                     platform::GetSysColorBrush(platform::COLOR_BTNHIGHLIGHT));
            if (shadow)
                Fill(own,
                     horizontal ? TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom} : TRect{r.Right - 1, r.Top, r.Right, r.Bottom},
                     platform::GetSysColorBrush(platform::COLOR_BTNSHADOW));
        }
    }
    // The size comes from destRect and only the top left corner from originRect, which is a
    // position within the cache. This lets windows on the site copy the piece that lies beneath
    // them, so the background runs on without a break.
    platform::BitBlt(dc, destRect.Left, destRect.Top, destRect.Width(), destRect.Height(), cache->Canvas()->Handle(),
                     originRect.Left, originRect.Top, platform::SRCCOPY);
}

bool TdxBarXPPainter::HasOwnDockBackground() { return true; }

HBRUSH TdxBarXPPainter::BarBrush(IdxBarPaintWindow* window) {
    TdxBarManager* manager = window ? window->PaintManager() : nullptr;
    // The manager's themed brush is used as it is, and the caller must not delete it. Without a
    // manager or a themed brush the base brush is taken, also for a null window.
    HBRUSH themed = manager ? manager->ThemedToolbarBrush() : nullptr;
    return themed ? themed : TdxBarPainter::BarBrush(window);
}

HBRUSH TdxBarXPPainter::BarBrushOf(IdxBarPaintWindow* window, int) { return BarBrush(window); }

int TdxBarXPPainter::ComboArrowWidthForText(IdxBarPaintWindow* window, int zeroWidth) {
    return Metrics().comboArrow > 0 ? Metrics().comboArrow : TdxBarPainter::ComboArrowWidthForText(window, zeroWidth);
}

// Half of what remains beside a one-pixel line, rounded down: a separator 8 wide gives 7 / 2 = 3.
int TdxBarXPPainter::BarSeparatorMargin(IdxBarPaintWindow*) { return (BarSeparatorSize() - 1) / 2; }
int TdxBarXPPainter::BarSeparatorSize() {
    return Metrics().barSeparator > 0 ? Metrics().barSeparator : TdxBarPainter::BarSeparatorSize();
}
int TdxBarXPPainter::DockedBarFrameWidth() { return 0; }

void TdxBarXPPainter::PaintCaptionBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH) {
    Fill(dc, rect,
         platform::GetSysColorBrush(window->IsMainFormActive() ? platform::COLOR_ACTIVECAPTION
                                                               : platform::COLOR_INACTIVECAPTION));
}

bool TdxBarXPPainter::CaptionHasBackground() { return true; }

void TdxBarXPPainter::CloseButtonSize(TSize& size) {
    // The width alone decides, because the measurement is stored only when both dimensions are
    // positive.
    if (Metrics().closeButton.cx > 0) size = Metrics().closeButton;
    else TdxBarPainter::CloseButtonSize(size);
}

void TdxBarXPPainter::PaintBarSeparator(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush,
                                        bool horizontal) {
    if (RectHasNoArea(rect)) return;
    // The window is optional here. Without one, the caller must have the background in place
    // already, since a separator part need not cover its whole rectangle.
    if (window) window->FillBackground(dc, rect, brush, dxNoColor);
    // The part names run the other way from what one may expect: the line lying across a
    // horizontal separator is the VERT part.
    DrawPart(foundation::totToolBar, dc, horizontal ? TP_SEPARATORVERT : TP_SEPARATOR, 1, rect);
}

void TdxBarXPPainter::PaintCloseButton(IdxBarPaintWindow* window, HDC dc, const TRect& rect) {
    static constexpr int states[3] = {1, 2, 3};
    // The close button states 0, 1 and 2 are the theme's 1, 2 and 3; the clamp keeps other values
    // inside the table.
    DrawPart(foundation::totWindow, dc, WP_SMALLCLOSEBUTTON, states[std::clamp(window->CloseButtonState(), 0, 2)], rect);
}

void TdxBarXPPainter::PaintDockedBarBorder(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH) {
    // A bar that cannot be moved has nothing to grab and gets no grip. The border itself is not
    // drawn here for any bar.
    if (RectHasNoArea(rect) || !window->CanBeMoved()) return;
    TRect r = rect;
    platform::InflateRect(&r, -2, -2);
    const bool vertical = IsVerticalStyle(window->PaintDockingStyle());
    const int size = GripSize(window);
    // The grip takes the leading end of the bar and spans its thickness. With {0, 0, 100, 26} and
    // a grip of 5 it is {2, 2, 7, 24} on a horizontal bar and {2, 2, 98, 7} on one docked at a
    // side.
    const TRect grip = vertical ? TRect{r.Left, r.Top + GripGap(), r.Right, r.Top + GripGap() + size}
                                : TRect{r.Left + GripGap(), r.Top, r.Left + GripGap() + size, r.Bottom};
    DrawPart(foundation::totRebar, dc, vertical ? RP_GRIPPERVERT : RP_GRIPPER, 1, grip);
}

void TdxBarXPPainter::PaintFloatingBorder(IdxBarPaintWindow* window, HDC dc, const TRect& windowRect,
                                          const TRect& rect, bool active) {
    SharedFlatBarPainter()->PaintFloatingBorder(window, dc, windowRect, rect, active);
}

// The window's states: 0 normal, 1 disabled, 2 hot, 3 pressed with the
// cursor away, 4 pressed under the cursor.
void TdxBarXPPainter::PaintMDIButton(IdxBarPaintWindow* window, int button, int state, HDC dc, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    window->FillBackground(dc, rect, window->BackgroundBrush(), dxNoColor);
    // Button 0 is minimize, 1 restore and 2 close, which is not the order of the part numbers.
    static constexpr int parts[3] = {WP_MDIMINBUTTON, WP_MDIRESTOREBUTTON, WP_MDICLOSEBUTTON};
    // A button held with the cursor away maps to 1, so it looks released until the cursor returns.
    static constexpr int states[5] = {1, 4, 2, 1, 3};
    DrawPart(foundation::totWindow, dc, parts[std::clamp(button, 0, 2)], states[std::clamp(state, 0, 4)], rect);
}

bool TdxBarXPPainter::QuickCustomizeFloatingLayout() { return true; }
bool TdxBarXPPainter::FlatPressedLook() { return true; }

int TdxBarXPPainter::ButtonHeightPadding() {
    return Metrics().buttonPadding >= 0 ? Metrics().buttonPadding : TdxBarPainter::ButtonHeightPadding();
}

int TdxBarXPPainter::ButtonWidthPadding() {
    return Metrics().buttonPadding >= 0 ? Metrics().buttonPadding : TdxBarPainter::ButtonWidthPadding();
}

void TdxBarXPPainter::AdjustItemHeight(int& height) { ++height; }

void TdxBarXPPainter::PaintButtonArrow(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    // On bars the drop-down part drawn by PaintArrowPartBackground already contains the arrow; a
    // second one drawn here would lie over it. In menus that part is a plain button, so the arrow
    // is still needed.
    if (params->InMenu()) TdxBarPainter::PaintButtonArrow(params, rect);
}

void TdxBarXPPainter::PaintArrowPartBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect,
                                               HBRUSH brush) {
    // The base painter lays the background first, and the themed part goes over it.
    TdxBarPainter::PaintArrowPartBackground(params, rect, brush);
    const bool menu = params->InMenu();
    int state = TS_NORMAL;
    // The first match wins, and an arrow whose drop-down is off is disabled even while the item is
    // selected. In menus neither pressed nor down changes the arrow's button: a row that is both,
    // but not selected, is drawn normal.
    if (!params->Enabled || !params->DropDownEnabled) state = TS_DISABLED;
    else if (params->DroppedDown || (params->Pressed && !menu)) state = TS_PRESSED;
    else if (params->Down && !menu) state = TS_CHECKED;
    else if (params->DrawSelected) state = TS_HOT;
    DrawPart(foundation::totToolBar, params->Canvas->Handle(), menu ? TP_BUTTON : TP_SPLITBUTTONDROPDOWN, state, rect);
}

// The drop-down button of a combo: first the edit's colour behind a part
// that is partly transparent.
void TdxBarXPPainter::PaintComboButton(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    int state = 1;
    // Disabled comes before open and open before hot, so a disabled combo is state 4 even if it is
    // dropped down and selected.
    if (!params->Enabled) state = 4;
    else if (params->DroppedDown) state = 3;
    else if (params->DrawSelected) state = 2;
    HDC dc = params->Canvas->Handle();
    platform::HTHEME theme = Theme(foundation::totComboBox);
    if (theme && foundation::CallIsThemeBackgroundPartiallyTransparent(theme, CP_DROPDOWNBUTTON, state)) {
        // This brush is created for one painting and must be deleted below, unlike the system
        // colour brushes used elsewhere, which belong to the system.
        HBRUSH back = platform::CreateSolidBrush(platform::ColorToRGB(EditBackColorOf(params)));
        Fill(dc, rect, back);
        platform::DeleteObject(back);
    }
    DrawPart(foundation::totComboBox, dc, CP_DROPDOWNBUTTON, state, rect);
}

// ---- Submenus -------------------------------------------------------------------------------

int TdxBarXPPainter::SubMenuArrowIndent() { return 1; }

// Uses the same measured height as MenuSeparatorHeight, so the gap between two groups and the line
// drawn in it stay equally high.
int TdxBarXPPainter::SubMenuGroupGap(IdxBarPaintWindow* subMenu) {
    return Metrics().separatorHeight > 0 ? Metrics().separatorHeight : TdxBarPainter::SubMenuGroupGap(subMenu);
}

int TdxBarXPPainter::DetachCaptionHeight(IdxBarPaintWindow* subMenu) { return subMenu->DetachCaptionSize() + 1; }

void TdxBarXPPainter::MenuSeparatorRect(IdxBarPaintWindow* subMenu, IdxBarPaintItem*, const TRect& itemRect,
                                        TRect& rect) {
    // The separator lies above the item, outside its rectangle: with the item's top at 40 and a
    // gap of 7 it covers 33 to 40. The menu layout has to leave that gap free.
    rect = TRect{itemRect.Left, itemRect.Top - SubMenuGroupGap(subMenu), itemRect.Right, itemRect.Top};
}

void TdxBarXPPainter::SubMenuDetachCaptionRect(IdxBarPaintWindow*, TRect& rect) { platform::InflateRect(&rect, -2, -2); }

// A shadow frame; a detachable menu frames its caption band with its own
// brush and draws the caption in it.
void TdxBarXPPainter::PaintSubMenuBorder(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    platform::FrameRect(dc, &rect, platform::GetSysColorBrush(platform::COLOR_BTNSHADOW));
    if (!subMenu->HasDetachCaption()) return;
    TRect band = rect;
    platform::InflateRect(&band, -1, -1);
    // The band is the caption height plus one, cut off at the end of a short menu. With a caption
    // size of 8 in {0, 0, 100, 200}, the band is {1, 1, 99, 11} and the caption inside it {3, 3,
    // 97, 9}.
    band.Bottom = std::min(band.Bottom, band.Top + DetachCaptionHeight(subMenu) + 1);
    if (RectHasNoArea(band)) return;
    platform::FrameRect(dc, &band, subMenu->BackgroundBrush());
    TRect caption = band;
    SubMenuDetachCaptionRect(subMenu, caption);
    // Tested again after the inset, because a band less than five pixels high has no room left for
    // the caption.
    if (!RectHasNoArea(caption)) PaintDetachCaption(subMenu, dc, caption);
}

void TdxBarXPPainter::PaintSubMenuClientBorder(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect, HBRUSH) {
    if (!RectHasNoArea(rect)) platform::FrameRect(dc, &rect, subMenu->BackgroundBrush());
}

void TdxBarXPPainter::PaintMenuSeparator(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item, platform::TCanvas* canvas,
                                         const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    // Set for a separator between two non-recent items. At the item where the recent group changes
    // it stays false, so that line is treated as part of the ordinary menu.
    const bool own = item && item->IsNonRecent() && !item->ChangesRecentGroup();
    // The item may be null; then the menu's own background fills the rectangle. Either way the
    // background precedes the themed line.
    if (item) FillItemBackground(item, canvas->Handle(), rect, subMenu->BackgroundBrush(), own);
    else Fill(canvas->Handle(), rect, subMenu->BackgroundBrush());
    PaintSubMenuSeparator(canvas, rect);
}

void TdxBarXPPainter::PaintSubMenuSeparator(platform::TCanvas* canvas, const TRect& rect) {
    DrawPart(foundation::totToolBar, canvas->Handle(), TP_SEPARATORVERT, 1, rect);
}

HBRUSH TdxBarXPPainter::SubMenuBackBrush(IdxBarPaintWindow*) { return platform::GetSysColorBrush(platform::COLOR_MENU); }

// ---- Theme colours, with the system colours when the theme has none -----------------------

namespace {

// Theme property numbers for the fill and text colours. They select which colour of a part and
// state is read.
enum : int { TMT_FILLCOLOR = 3802, TMT_TEXTCOLOR = 3803 };

// Falls back both when the class has no theme and when the theme does not define the colour. The
// theme is asked on each call, so unlike the sizes, colours follow a theme change without
// measuring again.
TColor ThemeColorOr(foundation::TdxThemedObjectType type, int part, int state, int property, TColor fallback) {
    platform::COLORREF color = 0;
    platform::HTHEME theme = Theme(type);
    if (theme && foundation::CallGetThemeColor(theme, part, state, property, &color) == 0)
        return static_cast<TColor>(color);
    return fallback;
}

TColor SysRGB(int index) { return static_cast<TColor>(platform::GetSysColor(index)); }

}  // namespace

TColor TdxBarXPPainter::EditBackColor() { return SysRGB(platform::COLOR_WINDOW); }

TColor TdxBarXPPainter::BarBrushColor(IdxBarPaintItem*) {
    // State 4 is the disabled edit, so this is the fill of a disabled field and may differ from
    // EditBackColor, which is the system window colour.
    return ThemeColorOr(foundation::totEdit, EP_EDITTEXT, 4, TMT_FILLCOLOR, SysRGB(platform::COLOR_WINDOW));
}

TColor TdxBarXPPainter::EditTextColor() {
    return ThemeColorOr(foundation::totEdit, EP_EDITTEXT, 1, TMT_TEXTCOLOR, SysRGB(platform::COLOR_WINDOWTEXT));
}

void TdxBarXPPainter::PaintComboItem(TdxBarItem* combo, platform::TCanvas* canvas, int index, const TRect& rect,
                                     bool shifted) {
    SharedFlatBarPainter()->PaintComboItem(combo, canvas, index, rect, shifted);
}

TColor TdxBarXPPainter::EditDisabledTextColor() {
    return ThemeColorOr(foundation::totEdit, EP_EDITTEXT, 4, TMT_TEXTCOLOR, SysRGB(platform::COLOR_GRAYTEXT));
}

TColor TdxBarXPPainter::ProgressColor() {
    return ThemeColorOr(foundation::totProgress, PP_CHUNK, 0, TMT_FILLCOLOR, TdxBarPainter::ProgressColor());
}

// ---- Edit-like and other items --------------------------------------------------------------------

void TdxBarXPPainter::EditBorderWidths(int paintType, TRect& widths) {
    // The measured widths hold for all paint types; only the base painter's widths can depend on
    // paintType.
    if (Metrics().editBorders.Left >= 0) widths = Metrics().editBorders;
    else TdxBarPainter::EditBorderWidths(paintType, widths);
}

// The themed edit frame shows on a toolbar while the item is selected or
// disabled without a frame of its own, and in a menu except around an item
// that draws its own frame and is not selected; the rectangle becomes the
// part's content.
void TdxBarXPPainter::PaintEditFrame(TdxBarEditLikeControlDrawParams* params, TRect& rect) {
    if (RectHasNoArea(rect)) return;
    IdxBarPaintItem* item = params->ItemControl();
    HDC dc = params->Canvas->Handle();
    // The state of the themed part follows the item, while the choice below whether to draw it
    // follows params->Enabled.
    const int state = item->IsEnabled() ? 1 : 4;
    const TRect bounds = rect;
    platform::RECT content{};
    platform::HTHEME theme = Theme(foundation::totEdit);
    if (theme && foundation::CallGetThemeBackgroundContentRect(theme, dc, EP_EDITTEXT, state, bounds, &content) == 0 &&
        content.Right > content.Left && content.Bottom > content.Top) {
        // The caller gets the content back in rect, also when no themed frame is drawn, so the
        // text does not move as the frame appears and goes. With margins of 3, {10, 2, 70, 22}
        // becomes {13, 5, 67, 19}.
        rect = content;
    } else {
        // Without a usable content rectangle the border widths give the inner part, which then may
        // be empty or inverted for a very small item.
        TRect widths;
        EditBorderWidths(params->PaintType, widths);
        rect = TRect{bounds.Left + widths.Left, bounds.Top + widths.Top, bounds.Right - widths.Right,
                     bounds.Bottom - widths.Bottom};
    }
    TdxSavedClip saved = SaveClipRegion(dc);
    // Cuts the content out of the clip, so that both branches below paint only the ring around it
    // and the edit's own area does not flicker. The saved clip has to be restored before
    // returning, or the content could not be painted afterwards.
    platform::ExcludeClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
    // Painting the background over the ring erases an earlier frame. A disabled toolbar edit
    // misses this branch and gets the themed frame in state 4, unless it has its own frame; a
    // selected one always gets the themed frame.
    if (!params->DrawSelected && ((params->Enabled && !params->InMenu()) || params->OwnEditFrame))
        FillItemBackground(item, dc, bounds, item->PaintWindow()->BackgroundBrush(), item->IsNonRecent());
    else
        DrawPart(foundation::totEdit, dc, EP_EDITTEXT, state, bounds);
    RestoreClipRegion(dc, saved);
}

int TdxBarXPPainter::EditPlainCaptionIndent(TdxBarEditLikeControlDrawParams*) { return 6; }
int TdxBarXPPainter::EditCaptionGap() { return 5; }
void TdxBarXPPainter::EditMenuGlyphIndents(TdxBarEditLikeControlDrawParams*, TRect& indents) { indents = TRect{5, 0, 0, 0}; }

HBRUSH TdxBarXPPainter::EditCaptionBrush(TdxBarItemControlDrawParams* params) {
    IdxBarPaintWindow* window = params->ItemControl()->PaintWindow();
    // Only a selected menu row has its caption on the selection; on a toolbar the caption keeps
    // the bar's background and the selection shows in the frame.
    return params->InMenu() && params->DrawSelected ? window->SelectionBrush() : window->BackgroundBrush();
}

void TdxBarXPPainter::CustomButtonInsets(int, TRect& insets) { insets = TRect{1, 1, 1, 1}; }

// The extra button is a glyph frame without a glyph, then its dots.
void TdxBarXPPainter::PaintCustomButton(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    IdxBarPaintItem* item = params->ItemControl();
    TdxBarGlyphStates states = 0;
    if (params->PressedPart == epCustomButton) states |= gsPressed;
    if (params->DrawSelected) states |= gsSelected;
    // Passed as ptHorizontal even inside a menu. With ptMenu an empty glyph at rest would draw no
    // button, and the dots would stand without a frame.
    PaintGlyphFrame(item, params->Canvas->Handle(), item->PaintWindow()->BackgroundBrush(), true, rect, ptHorizontal,
                    true, states, false);
    PaintEllipsisDots(params, rect);
}

void TdxBarXPPainter::PaintCustomButtonFrame(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    if (!RectHasNoArea(rect))
        FrameItemBackground(params->ItemControl(), params->Canvas->Handle(), rect,
                            params->ItemControl()->PaintWindow()->BackgroundBrush(), false);
}

// The frame and system panel of a drop-down window on its window DC: a
// shadow frame, the panel above or below the client area behind a shadow
// line, the themed grip in the corner and the themed close button at the
// other end.
void TdxBarXPPainter::PaintDropDownSysPanel(platform::HWND window, bool drawPanel, int corner, bool closeHot,
                                            bool closeDown, TRect& gripRect, TRect& closeButtonRect) {
    platform::RECT screen{};
    if (!window || !platform::GetWindowRect(window, &screen)) {
        gripRect = closeButtonRect = TRect{};
        return;
    }
    gripRect = closeButtonRect = screen;
    HDC dc = platform::GetWindowDC(window);
    if (!dc) return;
    // A window DC has its origin at the window's top left corner and not at the client area, so
    // drawing uses this rectangle and only the results are moved to screen coordinates.
    const TRect whole{0, 0, screen.Right - screen.Left, screen.Bottom - screen.Top};
    platform::POINT client{0, 0};
    platform::ClientToScreen(window, &client);
    // The border width is taken from where the client area starts: a window at 100 whose client
    // area begins at 101 has a border of 1. It serves for all four sides.
    const int b = std::max(0, static_cast<int>(client.X - screen.Left));
    HBRUSH shadow = platform::GetSysColorBrush(platform::COLOR_BTNSHADOW);
    if (!RectHasNoArea(whole)) platform::FrameRect(dc, &whole, shadow);
    if (!drawPanel) {
        // Empty rectangles tell the caller that there is neither a grip nor a close button to hit.
        // The DC must be released on this way out as well.
        gripRect = closeButtonRect = TRect{};
        platform::ReleaseDC(window, dc);
        return;
    }
    TRect inner = whole;
    platform::InflateRect(&inner, -b, -b);
    const int h = SysPanelHeight();
    // Corners 2 and 3 are the bottom ones, so the panel lies below the client area for them and
    // above it for the others.
    const bool bottom = corner == 2 || corner == 3;
    TRect panel;
    if (bottom) {
        // The panel height h includes the line that parts it from the client area. With h = 20 and
        // an inner bottom of 200, the line is row 180 and the panel runs from 181 to 200.
        Fill(dc, TRect{inner.Left, inner.Bottom - h, inner.Right, inner.Bottom - h + 1}, shadow);
        panel = TRect{inner.Left, inner.Bottom - h + 1, inner.Right, inner.Bottom};
    } else {
        panel = TRect{inner.Left, inner.Top, inner.Right, inner.Top + h - 1};
        Fill(dc, TRect{inner.Left, inner.Top + h - 1, inner.Right, inner.Top + h}, shadow);
    }
    TdxSavedClip saved = SaveClipRegion(dc);
    TRect grip = panel;
    // The rectangle goes in as the whole panel and comes back as the grip. Cutting it out of the
    // clip keeps the panel fill further down from painting over it; the close button is treated
    // the same way.
    DrawThemeSizeGrip(dc, grip, corner);
    platform::ExcludeClipRect(dc, grip.Left, grip.Top, grip.Right, grip.Bottom);
    // The area reported for the mouse is two pixels larger than the drawn grip, held within the
    // panel above and below. This comes after the clip was cut, so the extra pixels are still
    // filled.
    platform::InflateRect(&grip, 2, 2);
    grip.Top = std::max(grip.Top, panel.Top);
    grip.Bottom = std::min(grip.Bottom, panel.Bottom);
    // The callers get both rectangles in screen coordinates, while everything drawn here is in
    // window coordinates.
    platform::OffsetRect(&grip, screen.Left, screen.Top);
    gripRect = grip;
    TRect close = panel;
    // A held button stays hot when the cursor leaves it but looks pressed only under the cursor:
    // down without hot gives true and false.
    DrawThemeCloseButton(dc, close, closeHot || closeDown, closeHot && closeDown, corner);
    platform::ExcludeClipRect(dc, close.Left, close.Top, close.Right, close.Bottom);
    platform::OffsetRect(&close, screen.Left, screen.Top);
    closeButtonRect = close;
    // Filled last, with grip and close button cut out of the clip, so neither is painted over and
    // the panel does not flicker.
    Fill(dc, panel, platform::GetSysColorBrush(platform::COLOR_BTNFACE));
    RestoreClipRegion(dc, saved);
    const auto style = static_cast<platform::DWORD>(platform::GetWindowLongPtr(window, platform::GWL_STYLE));
    // With both scroll bars there is a square between their ends that neither bar paints. It sits
    // just above the shadow line: for bars of 17, a panel top of 181 and a right edge of 150 it is
    // {133, 163, 150, 180}.
    if (bottom && (style & platform::WS_HSCROLL) && (style & platform::WS_VSCROLL)) {
        const int cx = platform::GetSystemMetrics(platform::SM_CXVSCROLL);
        const int cy = platform::GetSystemMetrics(platform::SM_CYHSCROLL);
        Fill(dc, TRect{panel.Right - cx, panel.Top - 1 - cy, panel.Right, panel.Top - 1},
             platform::GetSysColorBrush(platform::COLOR_BTNFACE));
    }
    platform::ReleaseDC(window, dc);
}

// The panel holds the close button and the size grip, each with its margin.
int TdxBarXPPainter::SysPanelHeight() {
    // With a close button 13 high and a size box of 17, this is max(17, 18) = 18. The line beside
    // the panel is part of the result, so the panel itself is one pixel less.
    return std::max(SmallCloseButtonSize().cy + 4, SizeBoxSize().cy + 1);
}

bool TdxBarXPPainter::IsCalendarFlat() { return true; }

void TdxBarXPPainter::PaintCalendarButton(TdxBarItem* item, HDC dc, const TRect& rect, const std::string& text,
                                          bool pushed) {
    PaintThemedCalendarButton(this, item, dc, rect, text, pushed);
}
void TdxBarXPPainter::SpinButtonInsets(int, TRect& insets) { insets = TRect{0, 0, 0, 0}; }

// The spin parts in the base painter's button state (0 and 1 normal, 2
// hot, 3 pressed, 4 disabled).
void TdxBarXPPainter::PaintSpinButton(TdxBarEditLikeControlDrawParams* params, const TRect& rect, int button) {
    if (RectHasNoArea(rect)) return;
    HDC dc = params->Canvas->Handle();
    FillItemBackground(params->ItemControl(), dc, rect, nullptr, false);
    // The base painter's 0 is not a state of the spin parts, so the clamp makes it 1, normal.
    const int state = std::clamp(SpinButtonState(params, button), 1, 4);
    DrawPart(foundation::totSpin, dc, button == sbUp ? 1 : 2, state, rect);
}

int TdxBarXPPainter::ProgressBarHeight() {
    return Metrics().progressHeight > 0 ? Metrics().progressHeight : TdxBarPainter::ProgressBarHeight();
}

// The bar's frame first, over the item's background where the theme's bar
// lets it show; the blocks then stay inside the frame's content.
void TdxBarXPPainter::PaintProgressBackground(TdxBarStaticLikeControlDrawParams* params, TRect& rect) {
    if (RectHasNoArea(rect)) return;
    const int part = params->PaintType == ptVertical ? PP_BARVERT : PP_BAR;
    platform::HTHEME theme = Theme(foundation::totProgress);
    // PaintProgressBlocks makes the same test. The two must agree, or a themed frame would hold
    // the base painter's blocks.
    if (!theme) {
        TdxBarPainter::PaintProgressBackground(params, rect);
        return;
    }
    HDC dc = params->Canvas->Handle();
    if (foundation::CallIsThemeBackgroundPartiallyTransparent(theme, part, 0))
        FillItemBackground(params->ItemControl(), dc, rect, nullptr, false);
    DrawPart(foundation::totProgress, dc, part, 0, rect);
    platform::RECT content{};
    // The rectangle shrinks to the inside of the frame only when the theme gives a usable content.
    // Otherwise it stays whole and the blocks may cover the frame.
    if (foundation::CallGetThemeBackgroundContentRect(theme, dc, part, 0, rect, &content) == 0 &&
        content.Right > content.Left && content.Bottom > content.Top)
        rect = content;
}

void TdxBarXPPainter::PaintProgressBlocks(TdxBarStaticLikeControlDrawParams* params, const TRect& rect, HBRUSH brush) {
    if (!Theme(foundation::totProgress)) {
        TdxBarPainter::PaintProgressBlocks(params, rect, brush);
        return;
    }
    // One chunk part is drawn over the whole filled rectangle in the theme's own colours; the
    // brush counts only on the base painter's path.
    DrawPart(foundation::totProgress, params->Canvas->Handle(), params->PaintType == ptVertical ? PP_CHUNKVERT : PP_CHUNK,
             0, rect);
}

// ---- Class operations -----------------------------------------------------------------------------

void TdxBarXPPainter::ThemedSizeGripSize(TSize& size) {
    // With no measured grip the caller's size is left as it came in, so it must hold a usable
    // value before the call.
    if (Metrics().statusGrip.cx > 0) size = Metrics().statusGrip;
}

void TdxBarXPPainter::PaintThemedSizeGrip(IdxBarPaintWindow*, HDC dc, int, const TRect& rect) {
    DrawPart(foundation::totStatus, dc, SP_GRIPPER, 0, rect);
}

void TdxBarXPPainter::PaintThemedStatusBarBackground(IdxBarPaintWindow* window, HDC dc, TColor, HBRUSH,
                                                     const TRect& frameRect, const TRect& rect,
                                                     const TRect& originRect) {
    platform::TBitmap* cache = window ? window->BackgroundCache() : nullptr;
    if (!cache || RectHasNoArea(frameRect)) return;
    // The same scheme as in DrawDockBackground: drawn once for a given size, then copied piece by
    // piece. A theme change at the same size needs the cache emptied first.
    if (cache->Empty() || cache->Width() != frameRect.Width() || cache->Height() != frameRect.Height()) {
        cache->SetSize(frameRect.Width(), frameRect.Height());
        // Part 0 draws the background of the whole status bar, from the cache's own origin and not
        // from the position of frameRect.
        DrawPart(foundation::totStatus, cache->Canvas()->Handle(), 0, 0,
                 TRect{0, 0, frameRect.Width(), frameRect.Height()});
    }
    platform::BitBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), cache->Canvas()->Handle(), originRect.Left,
                     originRect.Top, platform::SRCCOPY);
}

// The painter is handed in because the text is drawn through it; a null painter draws nothing at
// all.
void TdxBarXPPainter::PaintThemedCalendarButton(TdxBarPainter* painter, TdxBarItem*, HDC dc, const TRect& rect,
                                                const std::string& caption, bool pushed) {
    if (RectHasNoArea(rect) || !painter) return;
    Fill(dc, rect, platform::GetSysColorBrush(platform::COLOR_WINDOW));
    // A button at rest takes the hot state and not the normal one, so its outline shows without
    // the mouse over it. The window colour beneath fills what the part leaves transparent.
    DrawPart(foundation::totToolBar, dc, TP_BUTTON, pushed ? TS_PRESSED : TS_HOT, rect);
    painter->PaintCalendarButtonText(dc, rect, pushed ? 1 : 0, caption, false);
}

int TdxBarXPPainter::MenuSeparatorHeight() {
    return Metrics().separatorHeight > 0 ? Metrics().separatorHeight : TdxBarPainter::MenuSeparatorHeight();
}

// ---- Registration ---------------------------------------------------------------------------------

void RegisterXPPainter() { RegisterBarPainterClass(brsXP, BarPainterClassOf<TdxBarXPPainter>()); }
// Takes the style alone, so it removes whatever class is registered under brsXP at that moment.
void UnregisterXPPainter() { UnregisterBarPainterClass(brsXP); }

}  // namespace bars
