// What a painter reads of the objects it draws: a bar window (a toolbar, a
// menu bar or a submenu) and an item control. The windows and controls
// implement these interfaces; the painter keeps no state of its own and asks
// them at every call.
#pragma once

#include <cstdint>

#include "platform/base/geometry.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/gdi_types.h"
#include "ui/bars/core/bar_types.h"

namespace platform {
class TCanvas;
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

protected:
    ~IdxBarPaintItem() = default;
};

}  // namespace bars
