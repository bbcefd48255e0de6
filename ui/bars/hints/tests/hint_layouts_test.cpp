// The hint layouts: the plain box, the hint-like tip and the banded tip.
#include <gtest/gtest.h>

#include "platform/gdi/text.h"
#include "platform/user/system.h"
#include "ui/bars/hints/hint_view_info.h"
#include "ui/bars/hints/screen_tip_view_info.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars::testing {
namespace {

using platform::TRect;

// Checks the boxes, text rectangles and band order of the three hint layouts on a test canvas.
// Each test builds a layout, calls CalcBounds and compares the result with text measured by
// Measure or with pixel lengths worked out by hand; nothing is painted. The fixed lengths are the
// unscaled design lengths, so they hold at 96 dots per inch.
class HintLayoutsTest : public PainterTest {
protected:
    // The text's size as the hint measures it, wrapped at `width`.
    platform::TSize Measure(const std::string& text, int width, unsigned flags = platform::DT_WORDBREAK) {
        TRect r{0, 0, width, 0};
        std::string copy = text;
        platform::DrawText(sheet->Canvas()->Handle(), copy, &r, flags | platform::DT_NOPREFIX | platform::DT_CALCRECT);
        return {r.Width(), r.Height()};
    }

    TdxBarPainter painter;
};

TEST_F(HintLayoutsTest, APlainHintIsItsTextInOneBoxWithMarginsWrappedAtTheWorkArea) {
    const std::string longText =
        "Записать маршрут в ККМ: маршрут проверяется, затем передаётся в кассу по выбранному порту";
    platform::RECT work;
    platform::SystemParametersInfo(platform::SPI_GETWORKAREA, 0, &work, 0);
    // A work area 160 wide forces the long hint to wrap. The old area is saved first and put back
    // at the end; the checks between are EXPECTs, so a failed one does not skip that.
    platform::SetWorkArea({0, 0, 160, 700});
    struct Case {
        std::string hint, shortCut, text;
    } cases[] = {
        {"Записать в ККМ", " (Ctrl+W)", "Записать в ККМ (Ctrl+W)"},
        {"Открыть", "", "Открыть"},
        {"", " (Ctrl+O)", ""},  // no hint: nothing, not even the shortcut
        {longText, "", longText},
    };
    for (const Case& c : cases) {
        TdxBarHintViewInfo info(manager, c.hint, c.shortCut);
        info.CalcBounds(sheet->Canvas());
        EXPECT_EQ(info.Text(), c.text);
        if (c.text.empty()) {
            EXPECT_TRUE(platform::IsRectEmpty(&info.Bounds()));
            continue;
        }
        const platform::TSize size = Measure(c.text, 160);
        // A text of 50 x 13 gives a box of 56 x 19 and a text rectangle from 3, 3 to 55, 18.
        EXPECT_EQ(info.Bounds(), (TRect{0, 0, size.cx + 6, size.cy + 6})) << c.text;
        EXPECT_EQ(info.TextRect(), (TRect{3, 3, size.cx + 5, size.cy + 5}));
    }
    TdxBarHintViewInfo wrapped(manager, longText, "");
    wrapped.CalcBounds(sheet->Canvas());
    EXPECT_LE(wrapped.Bounds().Width(), 166);
    EXPECT_GT(wrapped.Bounds().Height(), 2 * Measure("З", 100).cy);

    TdxBarLikeHintScreenTipViewInfo like(manager, &painter, "Открыть", " (Ctrl+O)");
    like.CalcBounds(sheet->Canvas());
    const platform::TSize size = Measure("Открыть (Ctrl+O)", 160);
    EXPECT_TRUE(like.IsScreenTipStyle());
    // The margins are uneven here: 5 left and 6 right, 6 above and 5 below.
    EXPECT_EQ(like.Bounds(), (TRect{0, 0, size.cx + 11, size.cy + 11}));
    EXPECT_EQ(like.TextRect(), (TRect{5, 6, size.cx + 5, size.cy + 6}));
    platform::SetWorkArea(work);
}

TEST_F(HintLayoutsTest, ABandedTipStacksItsShownBandsAtItsWidth) {
    auto* repository = new TdxBarScreenTipRepository(form);
    TdxBarScreenTip* tip = repository->Items()->Add();
    // Add names the tip, and the first name becomes its header text; clearing it leaves the header
    // to the hint alone.
    tip->Header()->SetText("");
    tip->SetUseHintAsHeader(true);
    tip->Description()->SetText("Записывает открытый маршрут в кассу по выбранному COM-порту.");
    platform::TBitmap glyph;
    glyph.SetSize(120, 60);
    tip->Description()->SetGlyph(&glyph);

    TdxBarScreenTipViewInfo info(manager, &painter, tip, "Записать в ККМ", " (Ctrl+W)");
    info.CalcBounds(sheet->Canvas());
    // The footer has no content and is left out. Bands does not check its index, hence the ASSERT.
    ASSERT_EQ(info.BandCount(), 2);
    TdxBarScreenTipBandViewInfo* header = info.Bands(0);
    TdxBarScreenTipBandViewInfo* description = info.Bands(1);
    EXPECT_EQ(header->Text(), "Записать в ККМ (Ctrl+W)");
    EXPECT_EQ(info.Bounds().Width(), 318);
    EXPECT_EQ(header->TextBounds().Left, 6);
    EXPECT_EQ(header->TextBounds().Right, 318 - 6);
    EXPECT_EQ(description->Top(), header->Height());
    EXPECT_EQ(info.Bounds().Height(), header->Height() + description->Height());
    // The wide glyph shrinks into its 94-pixel area, keeping its proportion,
    // and the text starts after it.
    EXPECT_EQ(description->GlyphSize(), (platform::TSize{94, 47}));
    // The 94 wide glyph fills its area from 14 to 108; it starts 6 below the band's top and runs
    // on for 47, to 53.
    EXPECT_EQ(description->GlyphBounds(), (TRect{14, description->Top() + 6, 108, description->Top() + 53}));
    EXPECT_EQ(description->TextBounds().Left, 14 + 94 + 14);

    // Without UseHintAsHeader the item's hint is not the tip's header.
    tip->SetUseHintAsHeader(false);
    // The layout drops the hint when the tip does not use it as header, so the empty header has
    // nothing to show.
    TdxBarScreenTipViewInfo plain(manager, &painter, tip, "Записать в ККМ", "");
    plain.CalcBounds(sheet->Canvas());
    EXPECT_EQ(plain.BandCount(), 1);
}

TEST_F(HintLayoutsTest, ATipNarrowerThanItsIndentsMeasuresItsTextAtZero) {
    auto* repository = new TdxBarScreenTipRepository(form);
    TdxBarScreenTip* tip = repository->Items()->Add();
    tip->Header()->SetText("");
    tip->Description()->SetText("Удалить маршрут");
    platform::TBitmap glyph;
    glyph.SetSize(16, 16);
    tip->Description()->SetGlyph(&glyph);
    // The room for text would be 20 - 2 * 14 - (94 + 14) = -116, which is clamped to 0.
    tip->SetWidth(20);
    TdxBarScreenTipViewInfo info(manager, &painter, tip, "", "");
    info.CalcBounds(sheet->Canvas());
    ASSERT_EQ(info.BandCount(), 1);
    TdxBarScreenTipBandViewInfo* band = info.Bands(0);
    EXPECT_GE(band->TextSize().cx, 0);
    EXPECT_GE(band->TextBounds().Width(), 0);
    // 12 is the two vertical indents; the 16 high glyph alone brings the band to 28 or more.
    EXPECT_GT(band->Height(), 12);
}

}  // namespace
}  // namespace bars::testing
