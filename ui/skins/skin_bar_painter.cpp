// The skinned bar painter: how it reaches the skin, which element serves
// which role, the state tables, the drawing variants, and bar windows, dock
// sites, floating frames, marks, MDI buttons and the status bar.
#include "ui/skins/skin_bar_painter.h"

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/units.h"
#include "platform/user/messages.h"
#include "platform/user/message_loop.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/core/bar_painter_classes.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/painters/paint_clip.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/screen_canvas.h"
#include "ui/foundation/painters/skin_painters.h"
#include "ui/skins/skin_bar_painter_support.h"
#include "ui/skins/skin_painter.h"
#include "ui/skins/skin_info.h"
#include "ui/skins/skin_rendering.h"

namespace skins {

using namespace bars;
using platform::HBRUSH;
using platform::HDC;
using platform::TColor;
using platform::TRect;
using platform::TSize;

// ---- Helpers shared with the items' file ----------------------------------------------

bool IsVerticalWindow(IdxBarPaintWindow* window) {
    // A null window counts as horizontal, and so does a floating one whatever docking style it
    // reports, so elements for vertical bars are chosen only for windows docked left or right.
    if (!window || window->IsFloating()) return false;
    const TdxBarDockingStyle style = window->PaintDockingStyle();
    return style == dsLeft || style == dsRight;
}

// Both comparisons are strict, so empty and inverted rectangles fail alike. Callers test it before
// sizing bitmaps or framing.
bool HasArea(const TRect& rect) { return rect.Right > rect.Left && rect.Bottom > rect.Top; }

// `by` holds four edge widths, not a position. Nothing is clamped: shrinking 0..10 by 6 on the
// left and 6 on the right gives 6..4, which HasArea then rejects.
TRect Shrunk(TRect rect, const TRect& by) {
    rect.Left += by.Left, rect.Top += by.Top, rect.Right -= by.Right, rect.Bottom -= by.Bottom;
    return rect;
}

// The inverse of Shrunk for the same widths; DrawContent uses it to push an element's borders
// outside the visible rectangle.
TRect Grown(TRect rect, const TRect& by) {
    rect.Left -= by.Left, rect.Top -= by.Top, rect.Right += by.Right, rect.Bottom += by.Bottom;
    return rect;
}

// The shared canvas is used as a stack: the DC pushed here is popped by the destructor, so scopes
// have to nest like ordinary locals. Without a shared canvas both ends do nothing and Canvas() has
// to be tested before use.
PaintCanvasScope::PaintCanvasScope(HDC dc) : canvas_(foundation::SharedPaintCanvas()) {
    if (canvas_) canvas_->PushDC(dc);
}

PaintCanvasScope::~PaintCanvasScope() {
    if (canvas_) canvas_->PopCanvas();
}

namespace {

// The bar's own bitmap is asked first, then the manager's shared one. Either being non-empty makes
// the background methods below leave the skin aside and use the inherited painting.
bool HasOwnPicture(IdxBarPaintWindow* window) {
    TdxBar* bar = window->PaintBar();
    if (bar && bar->BackgroundBitmap() && !bar->BackgroundBitmap()->Empty()) return true;
    TdxBarManager* manager = window->PaintManager();
    platform::TBitmap* shared = manager && manager->Backgrounds() ? manager->Backgrounds()->Bar() : nullptr;
    return shared && !shared->Empty();
}

bool IsMainMenuWindow(IdxBarPaintWindow* window) {
    TdxBar* bar = window->PaintBar();
    return window->WindowKind() != wkSubMenu && bar && bar->IsMainMenu();
}

bool IsStatusBarWindow(IdxBarPaintWindow* window) {
    return window->WindowKind() != wkSubMenu && IsStatusBarStyled(window->PaintBar());
}

// The caller owns the brush and has to delete it. ColorToRGB comes first because GDI takes plain
// RGB values, not system colour identifiers.
HBRUSH SolidBrush(TColor color) { return platform::CreateSolidBrush(platform::ColorToRGB(color)); }

}  // namespace

// ---- The class ---------------------------------------------------------------------------

TdxBarSkinPainter::TdxBarSkinPainter(foundation::TcxLookAndFeelPainterClass skinPainter)
    : skinPainter_(skinPainter), cache_(std::make_unique<TdxSkinElementCacheList>()) {}

TdxBarSkinPainter::~TdxBarSkinPainter() = default;

// Through the skin painter, which reads the built-in skin when first asked.
TdxSkinInfo* TdxBarSkinPainter::SkinInfo() const {
    // A null painter and one of another class both end as a null skin info, which overrides such
    // as GripSize and PaintMDIButton take as the signal to use the inherited painting.
    const auto* painter = dynamic_cast<const TdxSkinLookAndFeelPainter*>(skinPainter_);
    return painter ? painter->SkinInfo() : nullptr;
}

bool TdxBarSkinPainter::GetInterface(foundation::TInterfaceID iid, void** object) {
    // The cast to the interface type comes before the conversion to void*, because the interface
    // may sit at another address than the object itself. A caller casting the void* back would
    // otherwise use a wrong pointer.
    if (iid == IID_IdxFadingPainter) {
        *object = static_cast<IdxBarFadingPainter*>(this);
        return true;
    }
    return TdxBarPainter::GetInterface(iid, object);
}

// ---- Element choice ------------------------------------------------------------------------

TdxSkinElement* TdxBarSkinPainter::WindowElement(IdxBarPaintWindow* window) const {
    // The order of the tests decides: a submenu is settled before its bar is looked at, and the
    // main menu before the status bar. A vertical main menu shares the element of vertical bars.
    // The result may be null when the skin lacks the element, so callers have to allow for that.
    TdxSkinInfo* info = SkinInfo();
    if (!info || !window) return nullptr;
    if (window->WindowKind() == wkSubMenu) return info->Bars.PopupMenu;
    const bool vertical = IsVerticalWindow(window);
    if (IsMainMenuWindow(window)) return vertical ? info->Bars.BarVertical : info->Bars.MainMenu;
    if (IsStatusBarWindow(window)) return info->Bars.StatusBar;
    return vertical ? info->Bars.BarVertical : info->Bars.Bar;
}

// Chooses the element whose text colour fits what lies behind the text, which is not always the
// one WindowElement paints: a vertical main menu is painted with BarVertical but takes its text
// from Bar.
TdxSkinElement* TdxBarSkinPainter::TextElement(IdxBarPaintWindow* window) const {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !window) return nullptr;
    const bool vertical = IsVerticalWindow(window);
    if (IsMainMenuWindow(window) && vertical) return info->Bars.Bar;
    TdxSkinElement* element = nullptr;
    if (window->WindowKind() == wkSubMenu) element = info->Bars.PopupMenu;
    else if (IsMainMenuWindow(window)) element = info->Bars.MainMenu;
    else if (IsStatusBarWindow(window)) element = info->Bars.StatusBar;
    else element = info->Bars.Bar;
    TdxSkinElement* own = vertical ? info->Bars.BarVertical : info->Bars.Bar;
    TdxBar* bar = window->PaintBar();
    // DrawDockBackgroundUnderBar gives a borderless bar no skinned background, so its text follows
    // the dock. For a docked vertical bar `own` is BarVertical while `element` is Bar, so the
    // switch is made for horizontal toolbars.
    if (element == own && window->WindowKind() == wkToolbar && bar && bar->BorderStyle() == bbsNone)
        return info->Bars.Dock;
    return element;
}

// `asHorizontal` ignores the docking side; MarkSize needs that to read the mark's thickness from
// one fixed dimension. A skin without a separate main menu mark falls back to the one of ordinary
// bars.
TdxSkinElement* TdxBarSkinPainter::CustomizeElement(IdxBarPaintWindow* window, bool asHorizontal) const {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !window) return nullptr;
    const bool vertical = !asHorizontal && IsVerticalWindow(window);
    if (vertical) return info->Bars.BarCustomizeVertical;
    if (IsMainMenuWindow(window) && info->Bars.MainMenuCustomize) return info->Bars.MainMenuCustomize;
    return info->Bars.BarCustomize;
}

TdxSkinElement* TdxBarSkinPainter::GripElement(IdxBarPaintWindow* window) const {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !window) return nullptr;
    const bool vertical = IsVerticalWindow(window);
    // Only a horizontal main menu has a grip of its own; docked left or right it shares the grip
    // of vertical bars.
    if (IsMainMenuWindow(window) && !vertical) return info->Bars.MainMenuDrag;
    return vertical ? info->Bars.BarDragGripVertical : info->Bars.BarDragGrip;
}

TSize TdxBarSkinPainter::ElementSize(TdxSkinElement* element) {
    if (!element) return {0, 0};
    const TSize min = element->MinSize().AsSize();
    // One non-zero dimension is enough for the minimum size to win as a whole. A minimum of {0, 5}
    // is returned as it is, and a caller reading cx then gets 0, not the frame's width.
    if (min.cx != 0 || min.cy != 0) return min;
    return element->FrameSize();
}

// ---- The state tables ------------------------------------------------------------------------

TdxSkinElementState TdxBarSkinPainter::MarkState(int markState) { return markState == 0 ? esNormal : esHot; }

// The resting state maps to esActive rather than esNormal, and so does any value other than 1 and
// 2.
TdxSkinElementState TdxBarSkinPainter::CaptionButtonState(int buttonState) {
    switch (buttonState) {
    case 1: return esHot;
    case 2: return esPressed;
    default: return esActive;
    }
}

// The values are not consecutive: 3 has no case of its own and is drawn as normal, like 0.
TdxSkinElementState TdxBarSkinPainter::MDIButtonState(int state) {
    switch (state) {
    case 1: return esDisabled;
    case 2: return esHot;
    case 4: return esPressed;
    default: return esNormal;
    }
}

// In a menu only `enabled` counts. Elsewhere `enabled` is not looked at, and an unselected item
// gives esChecked whatever the other flags say, so callers decide beforehand whether such an item
// needs a frame. Selected, down and not pressed, for example, gives esHotCheck.
TdxSkinElementState TdxBarSkinPainter::ItemState(bool inMenu, bool enabled, bool selected, bool down, bool pressed) {
    if (inMenu) return enabled ? esHot : esDisabled;
    if (!selected) return esChecked;
    if (down) return pressed ? esCheckPressed : esHotCheck;
    return pressed ? esPressed : esHot;
}

// Like ItemState outside a menu, except that an open drop-down cancels the pressed look: selected,
// pressed and dropped down gives esHot. A glyph that is also down keeps esCheckPressed, because
// `down` is tested first.
TdxSkinElementState TdxBarSkinPainter::GlyphFrameState(bool selected, bool down, bool pressedLook, bool droppedDown) {
    if (!selected) return esChecked;
    if (down) return pressedLook ? esCheckPressed : esHotCheck;
    return pressedLook && !droppedDown ? esPressed : esHot;
}

TdxSkinElementState TdxBarSkinPainter::EditSelectionState(bool enabled) { return enabled ? esHot : esDisabled; }

// ---- Drawing an element ---------------------------------------------------------------------

bool TdxBarSkinPainter::DrawElement(HDC dc, TdxSkinElement* element, const TRect& rect, TdxSkinElementState state,
                                    int imageIndex) {
    // False means that nothing was drawn because the skin has no such element; true says only that
    // the element was asked to paint.
    if (!element) return false;
    // One frame past the last would read outside the image.
    const int last = std::max(element->ImageCount() - 1, 0);
    // With 4 images an index of 6 becomes 3 and a negative one becomes 0. An element reporting no
    // images still gets index 0, since `last` never falls below it.
    element->PaintElement(dc, rect, std::clamp(imageIndex, 0, last), state);
    return true;
}

// Paints only the inside of an element. The rectangle is enlarged by the content offsets and
// clipped back, so the borders fall outside: for 10..50 with offsets of 2 the element is drawn
// over 8..52 and shows from 10 to 50.
bool TdxBarSkinPainter::DrawContent(HDC dc, TdxSkinElement* element, const TRect& rect, TdxSkinElementState state,
                                    int imageIndex) {
    if (!element) return false;
    PaintCanvasScope canvas(dc);
    TdxPaintClip clip(dc, rect);
    return DrawElement(dc, element, Grown(rect, element->ContentOffset().Rect()), state, imageIndex);
}

// The counterpart of DrawContent: the element is drawn at full size with its content area cut out
// of the clip, so only the border ring reaches the DC and whatever was painted inside stays.
bool TdxBarSkinPainter::DrawRing(HDC dc, TdxSkinElement* element, const TRect& rect, TdxSkinElementState state,
                                 int imageIndex) {
    if (!element) return false;
    PaintCanvasScope canvas(dc);
    TdxPaintClip clip(dc);
    const TRect inner = Shrunk(rect, element->ContentOffset().Rect());
    platform::ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
    return DrawElement(dc, element, rect, state, imageIndex);
}

bool TdxBarSkinPainter::DrawRightMargin(HDC dc, TdxSkinElement* element, const TRect& rect,
                                        TdxSkinElementState state) {
    if (!element) return false;
    const TRect& margins = element->Image().MarginsRect();
    const int least = margins.Left + margins.Right;
    TRect drawn = rect;
    // Narrower than its two fixed margins, the image could not be laid out properly. It is widened
    // to the left so that the right edge stays in place, and the clip hides the surplus. With
    // margins of 4 and 4, a rectangle 20..25 is drawn as 17..25 and shows from 20 on.
    if (drawn.Width() < least) drawn.Left = drawn.Right - least;
    TdxPaintClip clip(dc, rect);
    return DrawElement(dc, element, drawn, state, 0);
}

void TdxBarSkinPainter::PaintDockBehind(IdxBarPaintWindow* window, HDC dc, const TRect& rect,
                                        TdxSkinElement* element) {
    // An opaque element covers the dock completely, so the dock is painted only where it can show
    // through or where there is no element at all.
    if (!element || element->IsAlphaUsed()) PaintDockBehindBar(window, dc, rect, rect, nullptr, platform::clNone);
}

// ---- The fading-painter interface --------------------------------------------------------

void TdxBarSkinPainter::DrawMarkImage(IdxBarPaintWindow* window, HDC dc, const TRect& rect, int markState) {
    // The state comes from the caller and not from the window, so the fading code can ask for any
    // look. The dock has to go first, or a translucent mark would blend with its own previous
    // image.
    TdxSkinElement* element = CustomizeElement(window);
    PaintDockBehind(window, dc, rect, element);
    DrawElement(dc, element, rect, MarkState(markState), 0);
}

// ---- Bar windows, grips and separators ------------------------------------------------------

int TdxBarSkinPainter::GripSize(IdxBarPaintWindow* window) {
    if (!SkinInfo()) return TdxBarPainter::GripSize(window);
    // The element's cx is the length taken along the bar in both orientations:
    // DockedBarFrameWidths adds it on the left of a horizontal bar and at the top of a vertical
    // one.
    return ElementSize(GripElement(window)).cx;
}

int TdxBarSkinPainter::GripAreaSize(IdxBarPaintWindow* window) {
    if (!SkinInfo()) return TdxBarPainter::GripAreaSize(window);
    // The skinned grip has no spacing around it, so the area reserved equals the strip that
    // ComposeBarBackground paints.
    return GripSize(window);
}

void TdxBarSkinPainter::BarBorderWidths(TdxBar* bar, TdxBarDockingStyle style, TRect& widths) {
    if (!SkinInfo()) return TdxBarPainter::BarBorderWidths(bar, style, widths);
    // Cleared first, so that a bar without a control, or a skin without the element, gives zero
    // widths instead of the caller's old values. `style` plays no part here: the orientation comes
    // from the control's own window.
    widths = TRect{};
    TCustomdxBarControl* control = bar ? BarControlOfBar(bar) : nullptr;
    if (TdxSkinElement* element = control ? WindowElement(control) : nullptr) widths = element->ContentOffset().Rect();
}

void TdxBarSkinPainter::DockedBarFrameWidths(IdxBarPaintWindow* window, TRect& widths) {
    if (!SkinInfo()) return TdxBarPainter::DockedBarFrameWidths(window, widths);
    TdxBar* bar = window->PaintBar();
    BarBorderWidths(bar, bar ? bar->DockingStyle() : window->PaintDockingStyle(), widths);
    // The grip is added only for a movable bar, the same test ComposeBarBackground makes. With
    // borders of 2 and a grip of 7, a horizontal bar gets 9 on the left and a vertical one 9 at
    // the top, the other edges staying at 2.
    if (!window->CanBeMoved()) return;
    if (IsVerticalWindow(window)) widths.Top += GripAreaSize(window);
    else widths.Left += GripAreaSize(window);
}

int TdxBarSkinPainter::BarSeparatorSize() {
    TdxSkinInfo* info = SkinInfo();
    // A skin that lacks the separator also keeps the inherited size, so the gap between items does
    // not collapse to nothing.
    if (!info || !info->Bars.BarSeparator) return TdxBarPainter::BarSeparatorSize();
    return ElementSize(info->Bars.BarSeparator).cx;
}

void TdxBarSkinPainter::PaintBarSeparator(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush,
                                          bool horizontal) {
    TdxSkinInfo* info = SkinInfo();
    if (!info) return TdxBarPainter::PaintBarSeparator(window, dc, rect, brush, horizontal);
    // The separator may be translucent, so the bar's background is restored under it first.
    window->FillBackground(dc, rect, nullptr, platform::clNone);
    DrawElement(dc, horizontal ? info->Bars.BarSeparatorVertical : info->Bars.BarSeparator, rect);
}

// Builds the bar's picture in a bitmap and copies it over in one step, which avoids flicker.
// `rect` is the whole bar window in the target's coordinates. The grip and mark strips are drawn
// only with `full`, yet the copy covers them too, so a caller passing false has to keep them out
// by its clip.
void TdxBarSkinPainter::ComposeBarBackground(IdxBarPaintWindow* window, HDC target, const TRect& rect, bool full) {
    if (!HasArea(rect)) return;
    std::unique_ptr<platform::TBitmap> own;
    // A cache lent by the window stays the window's; otherwise a temporary bitmap lives until the
    // copy is done. Either way the picture is composed anew on each call.
    platform::TBitmap* bitmap = window->BackgroundCache();
    if (!bitmap) {
        own = std::make_unique<platform::TBitmap>();
        bitmap = own.get();
    }
    bitmap->SetSize(rect.Width(), rect.Height());
    HDC dc = bitmap->Canvas()->Handle();
    const TRect whole{0, 0, rect.Width(), rect.Height()};
    const bool vertical = IsVerticalWindow(window);
    // The dock behind takes origins in window coordinates.
    const auto behind = [&](const TRect& part, TdxSkinElement* element) {
        if (element && !element->IsAlphaUsed()) return;
        // `part` is relative to the bitmap, whose origin stands for rect's top left corner, hence
        // the shift by that corner.
        TRect origin = part;
        platform::OffsetRect(&origin, rect.Left, rect.Top);
        PaintDockBehindBar(window, dc, part, origin, nullptr, platform::clNone);
    };
    TRect items = whole;
    // The grip and mark strips are cut off the items' area, so the bar element is laid out between
    // them and not beneath them.
    const int grip = window->CanBeMoved() ? GripSize(window) : 0;
    (vertical ? items.Top : items.Left) += grip;
    TRect mark{};
    if (window->ShowsMark()) {
        // Only the size of the mark matters at this point; its position is still in client
        // coordinates and is converted further down.
        MarkRect(window, mark);
        if (vertical) items.Bottom -= mark.Height();
        else items.Right -= mark.Width();
    }
    TdxSkinElement* element = WindowElement(window);
    behind(items, element);
    // The background goes through the element cache, unlike the grip, which is drawn directly.
    if (element && HasArea(items)) cache_->PaintElement(dc, element, 0, esNormal, items);
    if (full) {
        if (window->ShowsMark()) {
            // Moves the mark from client to bitmap coordinates. With the client starting at 9 in
            // the window and rect at 0, a mark at 100 ends up at 109.
            const TRect client = window->PaintClientInWindow();
            platform::OffsetRect(&mark, client.Left - rect.Left, client.Top - rect.Top);
            PaintMark(window, bitmap->Canvas(), mark, nullptr);
        }
        if (grip > 0) {
            TRect gripRect = whole;
            if (vertical) gripRect.Bottom = gripRect.Top + grip;
            else gripRect.Right = gripRect.Left + grip;
            TdxSkinElement* gripElement = GripElement(window);
            behind(gripRect, gripElement);
            DrawElement(dc, gripElement, gripRect);
        }
    }
    platform::BitBlt(target, rect.Left, rect.Top, rect.Width(), rect.Height(), dc, 0, 0, platform::SRCCOPY);
}

void TdxBarSkinPainter::PaintDockedBarBorder(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) {
    if (!SkinInfo()) return TdxBarPainter::PaintDockedBarBorder(window, dc, rect, brush);
    PaintCanvasScope canvas(dc);
    TdxPaintClip clip(dc);
    const TRect client = window->PaintClientInWindow();
    // The client area is cut out because the whole bar is composed next; without this the border
    // painting would overwrite the items. The client part gets the matching piece of the same
    // picture through DrawDockBackgroundUnderBar.
    platform::ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
    ComposeBarBackground(window, dc, rect, true);
}

void TdxBarSkinPainter::DrawDockBackgroundUnderBar(IdxBarPaintWindow* window, HDC dc, const TRect& rect,
                                                   const TRect& originRect, HBRUSH brush, TColor color) {
    TdxBar* bar = window->PaintBar();
    // Without a bar, a skin or a border, or with a picture set by the user, the inherited painting
    // applies.
    if (!bar || !SkinInfo() || bar->BorderStyle() == bbsNone || HasOwnPicture(window)) {
        TdxBarPainter::DrawDockBackgroundUnderBar(window, dc, rect, originRect, brush, color);
        return;
    }
    const TRect bounds = window->PaintWindowRect();
    TRect whole{0, 0, bounds.Width(), bounds.Height()};
    // Places the whole window so that the point originRect names falls on rect. Painting client 0
    // with an origin of 9 puts the window at -9, and the piece joins up with the border painted
    // separately.
    platform::OffsetRect(&whole, rect.Left - originRect.Left, rect.Top - originRect.Top);
    PaintCanvasScope canvas(dc);
    TdxPaintClip clip(dc, rect);
    // Equal rectangles mean the DC already uses window coordinates, so the grip and mark belong to
    // the picture. A shifted call wants only the background behind the items.
    ComposeBarBackground(window, dc, whole, rect == originRect);
}

void TdxBarSkinPainter::FillBarBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect,
                                          const TRect& originRect, HBRUSH brush, TColor color) {
    TdxSkinInfo* info = SkinInfo();
    if (!info || HasOwnPicture(window)) {
        TdxBarPainter::FillBarBackground(window, dc, rect, originRect, brush, color);
        return;
    }
    // A skin without this element leaves the area untouched and does not fall back to the
    // inherited fill.
    if (!info->Bars.FloatBar) return;
    TRect client = window->PaintClientRect();
    // The element is stretched over the entire client area and clipped to the piece asked for, so
    // that pieces painted at different times fit together.
    platform::OffsetRect(&client, rect.Left - originRect.Left, rect.Top - originRect.Top);
    PaintCanvasScope canvas(dc);
    TdxPaintClip clip(dc, rect);
    DrawElement(dc, info->Bars.FloatBar, client);
}

// ---- Dock sites -----------------------------------------------------------------------------

void TdxBarSkinPainter::DrawDockBackground(TdxDockControl* site, HDC dc, const TRect& destRect,
                                           const TRect& originRect, const TRect& boundsRect, HBRUSH brush,
                                           TColor color) {
    TdxSkinInfo* info = SkinInfo();
    platform::TBitmap* cache = site ? site->BackgroundCache() : nullptr;
    if (!info || !info->Bars.Dock || !cache || !HasArea(boundsRect)) {
        TdxBarPainter::DrawDockBackground(site, dc, destRect, originRect, boundsRect, brush, color);
        return;
    }
    // The dock is drawn once and then only copied. The size is not compared here, so the cache has
    // to be emptied when the site's size or the skin changes, or the old picture keeps being used.
    if (cache->Empty()) {
        cache->SetSize(boundsRect.Width(), boundsRect.Height());
        DrawElement(cache->Canvas()->Handle(), info->Bars.Dock, TRect{0, 0, boundsRect.Width(), boundsRect.Height()});
    }
    // originRect selects the piece of the site's picture, destRect where it lands; this lets bars
    // and other windows on the site show the part that lies behind them.
    platform::BitBlt(dc, destRect.Left, destRect.Top, destRect.Width(), destRect.Height(), cache->Canvas()->Handle(),
                     originRect.Left, originRect.Top, platform::SRCCOPY);
}

// ---- Floating frames and captions --------------------------------------------------------

void TdxBarSkinPainter::PaintFloatingBorder(IdxBarPaintWindow* window, HDC dc, const TRect& windowRect,
                                            const TRect& rect, bool active) {
    TdxSkinInfo* info = SkinInfo();
    TdxSkinElement* element = info ? info->Bars.FloatBar : nullptr;
    if (!element) {
        TdxBarPainter::PaintFloatingBorder(window, dc, windowRect, rect, active);
        return;
    }
    if (!HasArea(windowRect)) return;
    // The frame is two nested lines of one pixel each: the outer in the colour of the element's
    // left border, the inner in its fill colour.
    const HBRUSH outer = SolidBrush(element->Borders().Left().Color());
    const HBRUSH inner = SolidBrush(element->Color());
    platform::FrameRect(dc, &windowRect, outer);
    const TRect second = Shrunk(windowRect, TRect{1, 1, 1, 1});
    // A window two pixels wide or high leaves nothing for the inner line, so the shrunken
    // rectangle is tested separately.
    if (HasArea(second)) platform::FrameRect(dc, &second, inner);
    platform::DeleteObject(outer);
    platform::DeleteObject(inner);
}

void TdxBarSkinPainter::PaintFloatingCaption(IdxBarPaintWindow* window, HDC dc, const TRect& captionRect,
                                             const TRect& windowRect, HBRUSH) {
    TdxSkinInfo* info = SkinInfo();
    const HBRUSH brush = info && info->Bars.FloatBar ? SolidBrush(info->Bars.FloatBar->Color()) : nullptr;
    // The inherited method does the painting with the skin's brush. The brush is released on both
    // ways out, since an exception would otherwise leak a GDI handle.
    try {
        TdxBarPainter::PaintFloatingCaption(window, dc, captionRect, windowRect, brush);
    } catch (...) {
        if (brush) platform::DeleteObject(brush);
        throw;
    }
    if (brush) platform::DeleteObject(brush);
}

void TdxBarSkinPainter::PaintCaptionBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !info->Bars.FloatBar) {
        TdxBarPainter::PaintCaptionBackground(window, dc, rect, brush);
        return;
    }
    // The fill colour comes from the skin, so the brush passed in is not used here;
    // PaintCaptionButton may therefore hand over null while the skin has this element.
    const HBRUSH fill = SolidBrush(info->Bars.FloatBar->Color());
    if (HasArea(rect)) platform::FillRect(dc, &rect, fill);
    platform::DeleteObject(fill);
}

TColor TdxBarSkinPainter::CaptionTextColor(IdxBarPaintWindow* window) {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !info->Bars.FloatBar) return TdxBarPainter::CaptionTextColor(window);
    return info->Bars.FloatBar->TextColor();
}

void TdxBarSkinPainter::FloatingCaptionTextLeft(IdxBarPaintWindow* window, int& x, TRect& captionRect) {
    if (!SkinInfo()) return TdxBarPainter::FloatingCaptionTextLeft(window, x, captionRect);
    x += 2;
    TRect mark;
    MarkRect(window, mark);
    // The mark of a floating window lies in its caption, in window
    // coordinates already.
    captionRect.Right = std::max(captionRect.Left, mark.Left);
}

void TdxBarSkinPainter::PaintCaptionButton(IdxBarPaintWindow* window, HDC dc, const TRect& rect, int state,
                                           int glyph) {
    PaintCanvasScope canvas(dc);
    TdxPaintClip clip(dc, rect);
    // Three layers in fixed order: the caption colour to clear the previous state, the button face
    // in its state, then the glyph. The glyph has one look for all states, and `glyph` is an image
    // index that DrawElement limits to the images present.
    PaintCaptionBackground(window, dc, rect, nullptr);
    TdxSkinInfo* info = SkinInfo();
    if (!info) return;
    DrawElement(dc, info->Docking.DockWindowButton, rect, CaptionButtonState(state), 0);
    DrawElement(dc, info->Docking.DockWindowButtonGlyphs, rect, esNormal, glyph);
}

void TdxBarSkinPainter::PaintCloseButton(IdxBarPaintWindow* window, HDC dc, const TRect& rect) {
    if (!SkinInfo()) return TdxBarPainter::PaintCloseButton(window, dc, rect);
    PaintCaptionButton(window, dc, rect, window->CloseButtonState(), 2);
}

void TdxBarSkinPainter::PaintCaptionCustomizeButton(IdxBarPaintWindow* window, HDC dc, const TRect& rect) {
    if (!SkinInfo()) return TdxBarPainter::PaintCaptionCustomizeButton(window, dc, rect);
    PaintCaptionButton(window, dc, rect, window->MarkState(), 6);
}

// ---- Marks ----------------------------------------------------------------------------------

void TdxBarSkinPainter::PaintMarkGlyphs(IdxBarPaintWindow* window, HDC dc, const TRect& rect) {
    // Nothing to add with a skin: the image drawn by PaintMarkBackground is already the complete
    // mark.
    if (!SkinInfo()) TdxBarPainter::PaintMarkGlyphs(window, dc, rect);
}

void TdxBarSkinPainter::PaintMarkBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) {
    if (!SkinInfo()) return TdxBarPainter::PaintMarkBackground(window, dc, rect, brush);
    DrawMarkImage(window, dc, rect, window->MarkState());
}

int TdxBarSkinPainter::MarkSize(IdxBarPaintWindow* window) {
    if (!SkinInfo()) return TdxBarPainter::MarkSize(window);
    // Asks for the horizontal element even for a vertical bar, because its cx is the mark's extent
    // along the bar; the vertical element's cx would measure across it.
    return ElementSize(CustomizeElement(window, true)).cx;
}

void TdxBarSkinPainter::MarkRect(IdxBarPaintWindow* window, TRect& rect) {
    if (!SkinInfo()) return TdxBarPainter::MarkRect(window, rect);
    // Starts from the inherited rectangle in client coordinates and stretches it over the skin's
    // borders, so the mark reaches the window's edge. The result may lie partly outside the client
    // area.
    TdxBarPainter::MarkRect(window, rect);
    if (window->IsFloating()) return;
    TdxBar* bar = window->PaintBar();
    if (IsStatusBarStyled(bar)) {
        TRect offsets;
        StatusBarContentOffsets(offsets);
        // A status bar's mark keeps its left edge and grows over the other three borders, whereas
        // the marks of other bars are moved as a whole.
        rect.Top -= offsets.Top, rect.Right += offsets.Right, rect.Bottom += offsets.Bottom;
        return;
    }
    TRect borders;
    BarBorderWidths(bar, window->PaintDockingStyle(), borders);
    if (IsVerticalWindow(window)) {
        platform::OffsetRect(&rect, 0, borders.Bottom);
        rect.Left -= borders.Left, rect.Right += borders.Right;
    } else {
        // With borders of 2, a mark of 100..112 by 0..20 becomes 102..114 by -2..22: moved over
        // the right border and stretched over the top and bottom ones.
        platform::OffsetRect(&rect, borders.Right, 0);
        rect.Top -= borders.Top, rect.Bottom += borders.Bottom;
    }
}

void TdxBarSkinPainter::MarkBounds(IdxBarPaintWindow* window, TRect& rect) {
    if (!SkinInfo()) return TdxBarPainter::MarkBounds(window, rect);
    TdxBar* bar = window->PaintBar();
    // With a border the bounds are what MarkRect gives. A borderless bar starts from the inherited
    // rectangle and is not stretched.
    if (bar && bar->BorderStyle() != bbsNone) {
        MarkRect(window, rect);
        return;
    }
    TdxBarPainter::MarkRect(window, rect);
    if (window->IsFloating() || IsStatusBarStyled(bar)) return;
    TRect borders;
    BarBorderWidths(bar, window->PaintDockingStyle(), borders);
    // Only the near edge moves, so the bounds get smaller instead of shifting: 100..112 with a
    // right border of 2 becomes 102..112.
    if (IsVerticalWindow(window)) rect.Top += borders.Bottom;
    else rect.Left += borders.Right;
}

void TdxBarSkinPainter::InvalidateMark(IdxBarPaintWindow* window) {
    TdxBarPainter::InvalidateMark(window);
    if (window->IsFloating()) return;
    // The docked mark reaches into the non-client border, which invalidating the client area does
    // not repaint. SendMessage returns only after the window has handled the message. A window
    // without a handle has nothing to repaint.
    if (platform::HWND handle = window->PaintHandle()) platform::SendMessage(handle, platform::WM_NCPAINT, 0, 0);
}

// ---- MDI buttons ----------------------------------------------------------------------------

void TdxBarSkinPainter::PaintMDIButton(IdxBarPaintWindow* window, int button, int state, HDC dc, const TRect& rect) {
    TdxSkinInfo* info = SkinInfo();
    if (!info) return TdxBarPainter::PaintMDIButton(window, button, state, dc, rect);
    // Any button number other than 0 and 1 is taken as the close button.
    TdxSkinElement* element = button == 0   ? info->Bars.MDIButtonMinimize
                              : button == 1 ? info->Bars.MDIButtonRestore
                                            : info->Bars.MDIButtonClose;
    if (!element) return;
    // The background is restored only under a translucent element; an opaque one covers the old
    // state by itself.
    if (element->IsAlphaUsed()) window->FillBackground(dc, rect, nullptr, platform::clNone);
    DrawElement(dc, element, rect, MDIButtonState(state), 0);
}

// ---- Status bar and size grip ---------------------------------------------------------------

int TdxBarSkinPainter::StatusBarTopBorderHeight(IdxBarPaintWindow* window) {
    // With a skin the top edge is part of the element's content offsets, so a separate height
    // would count it twice.
    return SkinInfo() ? 0 : TdxBarPainter::StatusBarTopBorderHeight(window);
}

void TdxBarSkinPainter::StatusBarContentOffsets(TRect& offsets) {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !info->Bars.StatusBar) {
        TdxBarPainter::StatusBarContentOffsets(offsets);
        return;
    }
    offsets = info->Bars.StatusBar->ContentOffset().Rect();
}

void TdxBarSkinPainter::PaintStatusBarTopBorder(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !info->Bars.StatusBar) return TdxBarPainter::PaintStatusBarTopBorder(window, dc, rect, brush);
    // Only the ring is painted, leaving the content to PaintStatusBarBackground, which draws the
    // same element over the whole frame.
    DrawRing(dc, info->Bars.StatusBar, rect);
}

void TdxBarSkinPainter::PaintStatusBarBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect,
                                                 const TRect& originRect, const TRect& frameRect, HBRUSH brush,
                                                 TColor color) {
    TdxSkinInfo* info = SkinInfo();
    if (!info) return TdxBarPainter::PaintStatusBarBackground(window, dc, rect, originRect, frameRect, brush, color);
    TdxSkinElement* element = info ? info->Bars.StatusBar : nullptr;
    TRect frame = frameRect;
    // The same shift as in FillBarBackground: the full frame is positioned around the requested
    // piece and the clip cuts it down, so the element is not squeezed into each piece.
    platform::OffsetRect(&frame, rect.Left - originRect.Left, rect.Top - originRect.Top);
    PaintCanvasScope canvas(dc);
    TdxPaintClip clip(dc, rect);
    PaintDockBehind(window, dc, frame, element);
    DrawElement(dc, element, frame);
}

void TdxBarSkinPainter::SizeGripSize(IdxBarPaintWindow* window, TSize& size) {
    if (!SkinInfo()) return TdxBarPainter::SizeGripSize(window, size);
    size = skinPainter_ ? skinPainter_->SizeGripExtent() : TSize{0, 0};
}

void TdxBarSkinPainter::PaintSizeGrip(IdxBarPaintWindow* window, HDC dc, const TRect& rect, int state) {
    if (!SkinInfo()) return TdxBarPainter::PaintSizeGrip(window, dc, rect, state);
    PaintCanvasScope canvas(dc);
    // The grip is drawn through a canvas and not the bare DC, so nothing appears when there is no
    // shared canvas. The `state` passed in has no influence on the skinned grip.
    if (skinPainter_ && canvas.Canvas()) skinPainter_->PaintSizeGrip(canvas.Canvas(), rect, platform::clNone, 3);
}

// ---- Registration ---------------------------------------------------------------------------

void RegisterSkinBarPainter() {
    // The creating and the deleting function are registered together, so a painter made here is
    // also destroyed here, with the matching new and delete.
    RegisterBarPainterClass(brsSkin, {&TdxBarSkinPainter::StaticClass(),
                                      [](foundation::TcxLookAndFeelPainterClass skinPainter) -> TdxBarPainter* {
                                          return new TdxBarSkinPainter(skinPainter);
                                      },
                                      [](TdxBarPainter* painter) { delete painter; }});
}

// The style is not removed but pointed at the standard painter, so a bar still set to brsSkin
// keeps finding a painter class.
void UnregisterSkinBarPainter() { RegisterBarPainterClass(brsSkin, BarPainterClassOf<TdxBarStandardPainter>()); }

}  // namespace skins
