// Shared by the skinned bar painter's tests and its gallery: the built-in
// skin registered beside the bar painters' stub window and item, a skinned
// bar painter over it, bars of the kinds the painter tells apart, an item
// control with a fade of its own, and a copy of the sheet's pixels.
#pragma once

#include <memory>
#include <vector>

#include "ui/bars/core/bar.h"
#include "ui/bars/painters/tests/painter_stubs.h"
#include "ui/foundation/fading/fader.h"
#include "ui/skins/skin_bar_painter.h"
#include "ui/skins/tests/skin_painter_support.h"

namespace skins::testing {

// A fade that records where it was asked to draw.
class FakeFade : public foundation::IdxFadingElementData {
public:
    std::vector<platform::TRect> drawn;
    long QueryInterface(foundation::TInterfaceID, void**) override { return -1; }
    int _AddRef() override { return -1; }
    int _Release() override { return -1; }
    bool DrawImage(platform::HDC, const platform::TRect& rect) override {
        drawn.push_back(rect);
        return true;
    }
    bool GetImage(foundation::TdxGPImage*&) override { return false; }
};

class FadingItem : public bars::testing::StubItem {
public:
    platform::TRect bounds{};
    bool onMainMenu = false;
    FakeFade* fade = nullptr;
    platform::TRect PaintItemBounds() override { return bounds; }
    bool PaintOnMainMenu() override { return onMainMenu; }
    foundation::IdxFadingElementData* PaintFadingData() override { return fade; }
};

// The built-in skin and its look-and-feel painter registered as the
// program's start-up does, with the skin classes and the picture format.
void RegisterBuiltInSkin();

class SkinBarPainterTest : public bars::testing::PainterTest {
protected:
    void SetUp() override;
    void TearDown() override;
    TdxSkinInfo& Table() const;
    // A bar of the manager with the border style, docked at the top.
    bars::TdxBar* NewBar(bars::TdxBarBorderStyle borderStyle, bool mainMenu);
    // Every pixel of the sheet, row by row.
    std::vector<platform::COLORREF> Snapshot();

    std::unique_ptr<TdxBarSkinPainter> painter;
};

}  // namespace skins::testing
