// What the painter tests draw with: a bar window and an item control that
// carry the metrics the painter reads, a 32-bit sheet to draw on, a check on
// the GDI objects an operation leaves behind, and a 16 x 16 image list of
// simple pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/image_list.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/item_draw_params.h"

namespace bars::testing {

// Answers the painter's queries from public fields, so a test sets a field and then calls the
// painter, with no real window involved. PainterTest links it up: SetUp sets the manager and makes
// it the item's window, and NewSheet supplies the canvas. Background fills really draw, since the
// tests read pixels back, and they are recorded as well; button painting and invalidation are only
// recorded. StubItem reports a row that isn't recently used through the same object. The window
// owns its font and none of the other objects it points to.
class StubWindow : public IdxBarPaintWindow {
public:
    TdxBarManager* manager = nullptr;
    // Belongs to the fixture's current sheet and changes with each NewSheet.
    platform::TCanvas* canvas = nullptr;
    platform::TRect client{0, 0, 100, 30};
    platform::HBRUSH brush = nullptr;  // the button face when null
    std::unique_ptr<platform::TFont> font;
    // Also steers the stub itself: only wkSubMenu sends background fills and the background brush
    // to the painter, and only then does StubItem set `nonRecentRow`.
    int kind = wkToolbar;
    int textSize = 22;
    int editTextSize = 21;
    int markSize = 11;
    int menuArrowWidth = 10;
    int menuArrowHeight = 5;
    int comboArrowWidth = 11;
    // With the default image width of 16 this leaves 22 - 16 = 6 pixels, the left indent the tests
    // expect for an edit's menu glyph.
    int iconAreaSize = 22;
    double ratio = 1.0;
    bool largeMenuIcons = false;
    bool glyphBackground = true;
    bool floating = false;
    StubWindow* parent = nullptr;
    int sideStrip = 0;
    // The Office 2003 painter's caption height is expected to be 5 more than this, so 12 by
    // default.
    int detachCaption = 7;
    // One "left,top,right,bottom" string for each FillBackground call, in call order.
    std::vector<std::string> fills;
    TdxBarDockingStyle dockingStyle = dsTop;
    TdxBar* bar = nullptr;
    platform::TRect windowRect{0, 0, 100, 30};
    platform::TPoint dockPosition{0, 0};
    // The dock site's fills: rectangle and origin.
    std::vector<std::pair<platform::TRect, platform::TRect>> dockFills;
    bool showsCaption = true;
    bool showsGrip = true;
    bool showsClose = false;
    platform::TRect closeRect{};
    bool showsCustomize = false;
    platform::TRect customizeRect{};
    // "close" and "customize" in the order the painter asked for them.
    std::vector<std::string> buttonsPainted;
    bool truncated = false;
    bool fading = false;
    std::vector<platform::TRect> invalidated;
    platform::TRect itemsRect{};
    // The first and last visible items of a submenu.
    IdxBarPaintItem* firstItem = nullptr;
    IdxBarPaintItem* lastItem = nullptr;
    platform::TRect firstRect{};
    platform::TRect lastRect{};
    // LightBrush falls back to the background brush when this is null. A test that creates a brush
    // for it must delete it and reset the field.
    platform::HBRUSH lightBrush = nullptr;
    bool detachCaptionShown = false;
    bool detachCaptionHot = false;
    int markState = 0;
    int closeState = 0;
    bool canBeMoved = true;
    bool managerCloseButton = false;
    // When set, the down, down-selected and selected brushes are the
    // painter's, as a real window's are.
    TdxBarPainter* painter = nullptr;

    StubWindow();
    TdxBarManager* PaintManager() override { return manager; }
    platform::TCanvas* PaintCanvas() override { return canvas; }
    platform::TRect PaintClientRect() override { return client; }
    void FillBackground(platform::HDC dc, const platform::TRect& rect, platform::HBRUSH brush,
                        platform::TColor color) override;
    platform::HBRUSH BackgroundBrush() override;
    platform::TFont* WindowFont() override { return font.get(); }
    int WindowKind() override { return kind; }
    int TextSize() override { return textSize; }
    int EditTextSize() override { return editTextSize; }
    int StoredMarkSize() override { return markSize; }
    int MenuArrowWidth() override { return menuArrowWidth; }
    int MenuArrowHeight() override { return menuArrowHeight; }
    int ComboArrowWidth() override { return comboArrowWidth; }
    int StoredIconAreaSize() override { return iconAreaSize; }
    double TextRatio() override { return ratio; }
    bool LargeMenuIcons() override { return largeMenuIcons; }
    bool WantsGlyphBackground() override { return glyphBackground; }
    bool IsFloating() override { return floating; }
    IdxBarPaintWindow* ParentPaintWindow() override { return parent; }
    // Floating overrides the docking style, so a test needs to change only `floating` and can
    // leave `dockingStyle` alone.
    TdxBarDockingStyle PaintDockingStyle() override { return floating ? dsNone : dockingStyle; }
    // There is no dock site object; FillDockSiteBackground stands in for its drawing.
    TdxDockControl* PaintDockSite() override { return nullptr; }
    TdxBar* PaintBar() override { return bar; }
    int SideStripWidth() override { return sideStrip; }
    int DetachCaptionSize() override { return detachCaption; }
    platform::TRect PaintWindowRect() override { return windowRect; }
    platform::TPoint PositionInDock() override { return dockPosition; }
    void FillDockSiteBackground(platform::HDC dc, const platform::TRect& rect, const platform::TRect& origin,
                                platform::HBRUSH brush, platform::TColor color) override;
    bool ShowsCaption() override { return showsCaption; }
    bool ShowsGrip() override { return showsGrip; }
    bool ShowsCloseButton() override { return showsClose; }
    platform::TRect CloseButtonRect() override { return closeRect; }
    bool ShowsCustomizeButton() override { return showsCustomize; }
    platform::TRect CustomizeButtonRect() override { return customizeRect; }
    void PaintCloseButton(platform::HDC) override { buttonsPainted.push_back("close"); }
    void PaintCustomizeButton(platform::HDC) override { buttonsPainted.push_back("customize"); }
    bool IsTruncated() override { return truncated; }
    // Draws nothing and only reports `fading`, so a test can choose which answer the painter gets.
    bool PaintMarkFadeFrame(platform::TCanvas*, const platform::TRect&) override { return fading; }
    void InvalidatePaintRect(const platform::TRect& rect) override { invalidated.push_back(rect); }
    // An empty `itemsRect`, the default, means the items take the whole client area.
    platform::TRect ItemsRect() override { return platform::IsRectEmpty(&itemsRect) ? client : itemsRect; }
    // The rectangle is written even when there is no item, so the caller has to look at the
    // returned pointer first.
    IdxBarPaintItem* EdgeVisibleItem(bool last, platform::TRect& rect) override {
        rect = last ? lastRect : firstRect;
        return last ? lastItem : firstItem;
    }
    platform::HBRUSH LightBrush() override { return lightBrush ? lightBrush : BackgroundBrush(); }
    bool HasDetachCaption() override { return detachCaptionShown; }
    bool DetachCaptionHot() override { return detachCaptionHot; }
    int MarkState() override { return markState; }
    int CloseButtonState() override { return closeState; }
    bool CanBeMoved() override { return canBeMoved; }
    bool showsMark = false;
    // In the window's own coordinates, as OwnerLinkEdge gives it: a menu at {100, 50, 300, 200}
    // below a button at {90, 30, 160, 50} has {1, 0, 59, 1}. Empty by default.
    platform::TRect ownerLink{};
    platform::TRect OwnerLinkRect() override { return ownerLink; }
    // The group line above each item that has one.
    std::vector<std::pair<IdxBarPaintItem*, platform::TRect>> groupLines;
    // The first entry for the item wins if it was added twice; an item without one gets an empty
    // rectangle.
    platform::TRect GroupSeparatorRect(IdxBarPaintItem* item) override {
        for (const auto& line : groupLines)
            if (line.first == item) return line.second;
        return {};
    }
    bool ShowsMark() override { return showsMark; }
    bool ShowsManagerCloseButton() override { return managerCloseButton; }
    platform::HBRUSH ItemBrush() override;
    platform::HBRUSH DockBrush() override;
    platform::HBRUSH SelectionBrush() override;
    // Set by StubItem around the filling of a menu row, or directly by a test.
    bool nonRecentRow = false;
    bool FillsNonRecentRow() override { return nonRecentRow; }
    void SetFillsNonRecentRow(bool value) override { nonRecentRow = value; }
};

// The item counterpart of StubWindow: it answers from its fields and reaches the manager through
// its window. `window` has to be set before drawing, which SetUp does for the fixture's item.
class StubItem : public IdxBarPaintItem {
public:
    StubWindow* window = nullptr;
    platform::HBRUSH ownBrush = nullptr;
    platform::TColor styleText = static_cast<platform::TColor>(0x20000000);
    platform::TColor styleBack = static_cast<platform::TColor>(0x20000000);
    bool enabled = true;
    // For a menu row the window learns of this only between BeginRowBackground and
    // EndRowBackground.
    bool nonRecent = false;
    bool highlighted = false;
    int textIndent = 4;
    TdxBarGlyphSource image;
    platform::TSize imageSize{16, 16};
    platform::TSize largeGlyphSize{0, 0};
    bool asIs = true;
    bool autoGrayed = false;
    platform::TRect imageBounds{};
    // Counts the calls of DropCachedImage; the stub keeps no cache to drop.
    int droppedCaches = 0;

    IdxBarPaintWindow* PaintWindow() override { return window; }
    TdxBarManager* PaintManager() override { return window ? window->manager : nullptr; }
    platform::HBRUSH OwnBrush() override { return ownBrush; }
    platform::TColor StyleTextColor() override { return styleText; }
    platform::TColor StyleBackColor() override { return styleBack; }
    bool IsEnabled() override { return enabled; }
    bool IsNonRecent() override { return nonRecent; }
    bool IsHighlighted() override { return highlighted; }
    int TextIndent() override { return textIndent; }
    // Gives the same image whatever index is asked for. `source` is overwritten even when the
    // result is false.
    bool ImageInfo(int, TdxBarGlyphSource& source) override {
        source = image;
        return !image.Empty();
    }
    platform::TSize ImageSize() override { return imageSize; }
    platform::TSize LargeGlyphSize() override { return largeGlyphSize; }
    bool ShowsGlyphAsIs() override { return asIs; }
    bool IsAutoGrayed(int) override { return autoGrayed; }
    platform::TRect ImageBounds() override { return imageBounds; }
    // Kept so a test can read back where the painter placed the image.
    void SetImageBounds(const platform::TRect& bounds) override { imageBounds = bounds; }
    TdxBarItemControl* GlyphCacheControl() override { return nullptr; }
    void DropCachedImage() override { ++droppedCaches; }
    bool changesRecentGroup = false;
    bool ChangesRecentGroup() override { return changesRecentGroup; }
    // As the item controls: a menu row tells its window.
    void BeginRowBackground() override {
        // Copies the flag instead of just setting it, so a recent row also clears what an earlier
        // one may have left.
        if (window && window->kind == wkSubMenu) window->nonRecentRow = nonRecent;
    }
    void EndRowBackground() override {
        // Without this reset, fills after the row would still be taken as part of a row not
        // recently used.
        if (window && window->kind == wkSubMenu) window->nonRecentRow = false;
    }
};

// A painter that records the check marks it is asked to draw and draws them
// as a filled rectangle of the mark's size.
class CheckRecordingPainter : public TdxBarPainter {
public:
    struct Mark {
        int x, y, scale;
    };
    // In call order, and nothing here clears it; a test that draws twice finds both marks.
    std::vector<Mark> marks;
    void PaintCheckGlyph(IdxBarPaintItem* item, platform::HDC dc, int x, int y, int scale) override;
};

// Each test starts with a manager on a form, a linked window and item, and a 200 x 60 sheet. Tests
// call NewSheet for another size or a clean surface, draw through `dc` or the sheet's canvas, and
// then read pixels with At, CountColor or InkBounds.
class PainterTest : public BarsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A sheet of `width` x `height` filled with the window colour.
    void NewSheet(int width, int height);
    // Reads from the current `dc`, so pixels of an earlier sheet can't be reached after NewSheet.
    platform::COLORREF At(int x, int y);
    // Writes the sheet at three times its size.
    void SaveSheet(const std::string& name);
    // Pixels of the colour inside the rectangle.
    int CountColor(const platform::TRect& rect, platform::COLORREF color);
    // The bounds of the pixels that differ from `background`.
    platform::TRect InkBounds(const platform::TRect& rect, platform::COLORREF background);
    // Parameters for the fixture's item on the current sheet, with the arrow height copied from
    // the window. Change `window.menuArrowHeight` before the call, as later changes don't reach
    // them.
    TdxBarButtonLikeControlDrawParams* Params(int paintType);
    // Ten 16 x 16 pictures, made once.
    void MakeImages();

    platform::TForm* form = nullptr;
    // Created in SetUp and deleted in TearDown, ahead of the base class's own teardown.
    TdxBarManager* manager = nullptr;
    std::unique_ptr<platform::TBitmap> sheet;
    // The canvas's handle, valid as long as `sheet` is; the fixture doesn't release it.
    platform::HDC dc = nullptr;
    StubWindow window;
    StubItem item;
    std::unique_ptr<TdxBarButtonLikeControlDrawParams> params;
    std::unique_ptr<platform::TCustomImageList> images;
};

// The GDI handles made between construction and Leaked() that still live.
class GdiProbe {
public:
    // Create the probe after the sheet and the test's own brushes, right before the drawing to be
    // checked, or those objects are counted as well.
    GdiProbe();
    // Can be called more than once: its own brush is freed before the count, so it doesn't add to
    // a later result.
    int Leaked() const;

private:
    std::uintptr_t first_ = 0;
};

}  // namespace bars::testing
