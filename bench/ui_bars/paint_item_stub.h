// A bar item stand-in for the painter benches: a row or button with an
// optional picture, answering what the painters ask of an item. The window
// type is the bench's own stand-in, which names the manager.
#pragma once

#include "ui/bars/painters/bar_paint_sources.h"
#include "ui/bars/painters/bar_painter.h"

namespace bench {

template <class Window>
class PaintItemStub : public bars::IdxBarPaintItem {
public:
    Window* window = nullptr;
    bars::TdxBarGlyphSource image;
    platform::TRect bounds{};
    bars::IdxBarPaintWindow* PaintWindow() override { return window; }
    bars::TdxBarManager* PaintManager() override { return window->manager; }
    platform::HBRUSH OwnBrush() override { return nullptr; }
    platform::TColor StyleTextColor() override { return bars::dxDefaultColor; }
    platform::TColor StyleBackColor() override { return bars::dxDefaultColor; }
    bool IsEnabled() override { return true; }
    bool IsNonRecent() override { return false; }
    bool IsHighlighted() override { return false; }
    int TextIndent() override { return 4; }
    bool ImageInfo(int, bars::TdxBarGlyphSource& source) override {
        source = image;
        return !image.Empty();
    }
    platform::TSize ImageSize() override { return platform::TSize{16, 16}; }
    platform::TSize LargeGlyphSize() override { return platform::TSize{0, 0}; }
    bool ShowsGlyphAsIs() override { return true; }
    bool IsAutoGrayed(int) override { return false; }
    platform::TRect ImageBounds() override { return bounds; }
    void SetImageBounds(const platform::TRect& value) override { bounds = value; }
    bars::TdxBarItemControl* GlyphCacheControl() override { return nullptr; }
    void DropCachedImage() override {}
    // The stub's rows are never rarely used.
    void BeginRowBackground() override {}
    void EndRowBackground() override {}
};

}  // namespace bench
