// What a painter reads of the objects it draws: a bar window (a toolbar, a
// menu bar or a submenu) and an item control. The windows and controls
// implement these interfaces; the painter keeps no state of its own and asks
// them at every call.
#pragma once

#include <cstdint>

#include "platform/base/geometry.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"
#include "ui/bars/core/bar_types.h"

namespace platform {
class TBitmap;
class TCanvas;
}

namespace foundation {
class IdxFadingElementData;
}

namespace bars {

// Paint types: where an item is drawn.
enum : int { ptHorizontal = 0, ptMenu = 1, ptVertical = 2 };
// Window kinds.
enum : int { wkToolbar = 0, wkQuickCustomization = 1, wkSubMenu = 2 };
// View sizes of a button; large buttons at 2.
enum : int { vsSmall = 0, vsLargeIcons = 1, vsLarge = 2 };

// The view structure of an item: icon shown, text shown.
using TdxBarViewStructure = std::uint8_t;
constexpr TdxBarViewStructure vsIcon = 1;
constexpr TdxBarViewStructure vsText = 2;

// The image an item control draws: a glyph bitmap, or an image of a list.
struct TdxBarGlyphSource {
    platform::TBitmap* Glyph = nullptr;
    platform::TCustomImageList* Images = nullptr;
    int ImageIndex = -1;
    bool Empty() const { return Glyph == nullptr && (Images == nullptr || ImageIndex < 0); }
};

class IdxBarPaintItem;

class IdxBarPaintWindow {
public:
    virtual TdxBarManager* PaintManager() = 0;
    virtual platform::TCanvas* PaintCanvas() = 0;
    virtual platform::TRect PaintClientRect() = 0;
    // Fills the rectangle as the window fills its background: its own
    // bitmap or colour, else the brush, else the colour.
    virtual void FillBackground(platform::HDC dc, const platform::TRect& rect, platform::HBRUSH brush,
                                platform::TColor color) = 0;
    virtual platform::HBRUSH BackgroundBrush() = 0;
    virtual platform::TFont* WindowFont() = 0;
    // 0 toolbar, 1 quick customization window, 2 submenu.
    virtual int WindowKind() = 0;
    // The height of one item line, of an edit line, the mark, the menu
    // arrows, a combo arrow and a menu's icon area, as the window measured
    // them.
    virtual int TextSize() = 0;
    virtual int EditTextSize() = 0;
    virtual int StoredMarkSize() = 0;
    virtual int MenuArrowWidth() = 0;
    virtual int MenuArrowHeight() = 0;
    virtual int ComboArrowWidth() = 0;
    virtual int StoredIconAreaSize() = 0;
    // The text size divided by the base text size, at least 1.
    virtual double TextRatio() = 0;
    // Whether the window's links ask for large menu icons.
    virtual bool LargeMenuIcons() = 0;
    // Whether glyphs on the window get a background of their own.
    virtual bool WantsGlyphBackground() = 0;
    virtual bool IsFloating() = 0;
    virtual IdxBarPaintWindow* ParentPaintWindow() = 0;
    virtual TdxBarDockingStyle PaintDockingStyle() = 0;
    virtual TdxDockControl* PaintDockSite() = 0;
    virtual TdxBar* PaintBar() = 0;
    // Submenus: the side strip's width and the detach caption's height.
    virtual int SideStripWidth() = 0;
    virtual int DetachCaptionSize() = 0;

    // ---- Frame, caption and mark: windows that have them answer ------------
    virtual platform::HWND PaintHandle() { return nullptr; }
    // The whole window in its own window coordinates.
    virtual platform::TRect PaintWindowRect() { return PaintClientRect(); }
    // The top-left of the window's bounds in its dock site.
    virtual platform::TPoint PositionInDock() { return {0, 0}; }
    // The dock site fills the rectangle with its background from the
    // origin; a floating window has none and draws nothing.
    virtual void FillDockSiteBackground(platform::HDC dc, const platform::TRect& rect,
                                        const platform::TRect& origin, platform::HBRUSH brush,
                                        platform::TColor color) {
        (void)dc, (void)rect, (void)origin, (void)brush, (void)color;
    }
    virtual bool ShowsCaption() { return true; }
    virtual bool ShowsGrip() { return true; }
    virtual bool ShowsCloseButton() { return false; }
    virtual platform::TRect CloseButtonRect() { return {}; }
    virtual bool ShowsCustomizeButton() { return false; }
    virtual platform::TRect CustomizeButtonRect() { return {}; }
    // Where the caption's own buttons sit, before the close button: the
    // caption text ends there. Empty without any.
    virtual platform::TRect CaptionButtonsRect() { return {}; }
    // Whether the window has just filled rect on dc with its background to
    // draw an item there, so a frame of that background is already there.
    virtual bool HasFreshBackground(platform::HDC dc, const platform::TRect& rect) {
        (void)dc;
        (void)rect;
        return false;
    }
    // The window paints its caption buttons through the painter.
    virtual void PaintCloseButton(platform::HDC dc) { (void)dc; }
    virtual void PaintCustomizeButton(platform::HDC dc) { (void)dc; }
    // Floating captions draw active while the manager's main form is.
    virtual bool IsMainFormActive() { return true; }
    // Not every item fits: the mark shows its chevrons.
    virtual bool IsTruncated() { return false; }
    // The mark fader draws its current frame; false while it is not fading.
    virtual bool PaintMarkFadeFrame(platform::TCanvas* canvas, const platform::TRect& rect) {
        (void)canvas, (void)rect;
        return false;
    }
    // Invalidates without erasing.
    virtual void InvalidatePaintRect(const platform::TRect& rect) { (void)rect; }
    // Hints: client to screen, and where the window puts a hint of the
    // height for a point over the screen rectangle.
    virtual platform::TPoint PaintClientToScreen(const platform::TPoint& point) { return point; }
    virtual platform::TPoint HintPositionFor(const platform::TPoint& point, const platform::TRect& screenRect,
                                             int height) {
        (void)screenRect, (void)height;
        return point;
    }
    // The mark: 0 normal, 1 hot, 2 pressed.
    virtual int MarkState() { return 0; }
    // The close button of a floating caption: 0 normal, 1 hot, 2 pressed.
    virtual int CloseButtonState() { return 0; }
    // A docked bar that its grip moves.
    virtual bool CanBeMoved() { return true; }
    // A main menu bar showing the manager's close button, not that of a
    // maximised MDI child.
    virtual bool ShowsManagerCloseButton() { return false; }
    // The brushes of down items: down and selected, down, and of selected
    // menu rows without a glyph.
    virtual platform::HBRUSH ItemBrush() { return BackgroundBrush(); }
    virtual platform::HBRUSH DockBrush() { return BackgroundBrush(); }
    virtual platform::HBRUSH SelectionBrush() { return BackgroundBrush(); }
    // The cache a themed status-bar background is kept in; null for none.
    virtual platform::TBitmap* BackgroundCache() { return nullptr; }
    // The one-pixel strip of the window's edge where it touches the button
    // it dropped down from, in window coordinates; empty when it touches none.
    virtual platform::TRect OwnerLinkRect() { return {}; }
    // A docked window showing its mark, and its client area in window
    // coordinates.
    virtual bool ShowsMark() { return false; }
    virtual platform::TRect PaintClientInWindow() { return PaintClientRect(); }

    // ---- Submenus -----------------------------------------------------------
    virtual platform::TRect ItemsRect() { return PaintClientRect(); }
    // The first (or last) visible item and its rectangle; null for none.
    virtual IdxBarPaintItem* EdgeVisibleItem(bool last, platform::TRect& rect) {
        (void)last, (void)rect;
        return nullptr;
    }
    virtual platform::TBitmap* BackgroundBitmap() { return nullptr; }
    // The brush of the band of items not recently used.
    virtual platform::HBRUSH LightBrush() { return BackgroundBrush(); }
    // The group line drawn above the item; empty when it has none.
    virtual platform::TRect GroupSeparatorRect(IdxBarPaintItem* item) {
        (void)item;
        return {};
    }
    virtual bool HasDetachCaption() { return false; }
    virtual bool DetachCaptionHot() { return false; }
    // While the painter fills one row's background through the window, that
    // row's non-recent flag (set and cleared by the row's control).
    virtual bool FillsNonRecentRow() = 0;
    virtual void SetFillsNonRecentRow(bool value) = 0;

protected:
    ~IdxBarPaintWindow() = default;
};

class IdxBarPaintItem {
public:
    virtual IdxBarPaintWindow* PaintWindow() = 0;
    virtual TdxBarManager* PaintManager() = 0;
    // The control's own background brush (from its style), null for none.
    virtual platform::HBRUSH OwnBrush() = 0;
    // The colours of the item's style; clDefault where it has none.
    virtual platform::TColor StyleTextColor() = 0;
    virtual platform::TColor StyleBackColor() = 0;
    virtual bool IsEnabled() = 0;
    // In a menu's band of items not recently used.
    virtual bool IsNonRecent() = 0;
    // The control's own test whether it is drawn highlighted.
    virtual bool IsHighlighted() = 0;
    virtual int TextIndent() = 0;
    // The image the control shows at the view size, and whether it has one.
    virtual bool ImageInfo(int viewSize, TdxBarGlyphSource& source) = 0;
    // The size of the item's small image (the manager's glyph size without
    // one), and of its large glyph ({0, 0} without one).
    virtual platform::TSize ImageSize() = 0;
    virtual platform::TSize LargeGlyphSize() = 0;
    // Whether the image is drawn without a disabled effect, and grey.
    virtual bool ShowsGlyphAsIs() = 0;
    virtual bool IsAutoGrayed(int paintType) = 0;
    // Where the painter put the glyph.
    virtual platform::TRect ImageBounds() = 0;
    virtual void SetImageBounds(const platform::TRect& bounds) = 0;
    // The control whose glyph cache the glyph drawing uses; null for none.
    virtual TdxBarItemControl* GlyphCacheControl() = 0;
    virtual void DropCachedImage() = 0;
    // Around filling its row's background through its window: a menu row
    // tells the window whether it is not recently used.
    virtual void BeginRowBackground() = 0;
    virtual void EndRowBackground() = 0;
    // The item begins another recent group of its menu (recent after
    // non-recent or the reverse).
    virtual bool ChangesRecentGroup() { return false; }
    // The control's own rectangle in its window; empty where it has none.
    virtual platform::TRect PaintItemBounds() { return {}; }
    // An item on a main menu bar.
    virtual bool PaintOnMainMenu() { return false; }
    // The running fade of the control's hot look; null while none runs.
    virtual foundation::IdxFadingElementData* PaintFadingData() { return nullptr; }
    // A framed static item draws its own content inside its frame.
    virtual void PaintOwnContent(platform::TCanvas* canvas, const platform::TRect& rect) {
        (void)canvas, (void)rect;
    }

protected:
    ~IdxBarPaintItem() = default;
};

}  // namespace bars
