// The glyph cache of item controls: a second identical draw builds nothing,
// a change of mode, glyph, list, index or size builds again, mode 5 is
// drawn directly, what the cache draws matches the direct drawing and,
// over a background, the keyed picture over it, and a thousand hover
// changes keep one bitmap.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/items/glyph_cache.h"
#include "ui/bars/painters/tests/painter_stubs.h"
#include "ui/foundation/graphics/alpha_bitmap.h"

namespace bars::testing {
namespace {

using namespace platform;

// Keeps one cache per control, as the item controls do.
class CachingServices : public RecordingServices {
public:
    TdxBarManager* manager = nullptr;
    std::map<TdxBarItemControl*, std::unique_ptr<TdxCachedImageOptions>> caches;
    bool DrawCachedItemGlyph(TdxBarItemControl* control, HDC dc, HBRUSH background, const TdxItemGlyph& glyph,
                             int mode, TColor bkColor) override {
        auto& cache = caches[control];
        if (!cache) cache = std::make_unique<TdxCachedImageOptions>();
        return DrawCachedGlyph(*cache, manager, dc, background, glyph, mode, bkColor);
    }
};

// Stands for an item control object: the cache is looked up by its address.
TdxBarItemControl* const FirstControl = reinterpret_cast<TdxBarItemControl*>(0x1000);
TdxBarItemControl* const SecondControl = reinterpret_cast<TdxBarItemControl*>(0x2000);

class GlyphCacheTest : public PainterTest {
protected:
    void SetUp() override {
        PainterTest::SetUp();
        caching = &cachingSeams;
        caching->manager = manager;
        services = caching;
        SetBarSeams(caching);
        MakeImages();
        hot = std::make_unique<TCustomImageList>(nullptr, 16, 16);
        TBitmap picture;
        picture.SetPixelFormat(pf24bit);
        picture.SetSize(16, 16);
        const TRect all{0, 0, 16, 16};
        FillRect(picture.Canvas()->Handle(), &all, GetSysColorBrush(COLOR_HIGHLIGHT));
        hot->AddMasked(&picture, clNone);
        hot->Handle();
    }
    void TearDown() override {
        hot.reset();
        PainterTest::TearDown();
    }
    TdxItemGlyph Glyph(TCustomImageList* list, int index, const TRect& rect, std::uint8_t states = 1) {
        TdxItemGlyph glyph;
        glyph.GlyphRect = rect;
        glyph.DestRect = rect;
        glyph.Images = list;
        glyph.ImageIndex = index;
        glyph.ImageListBkColor = clFuchsia;
        glyph.States = states;
        return glyph;
    }
    TdxCachedImageOptions& Cache(TdxBarItemControl* control) { return *caching->caches[control]; }

    CachingServices cachingSeams;
    CachingServices* caching = nullptr;
    std::unique_ptr<TCustomImageList> hot;
};

TEST_F(GlyphCacheTest, AnIdenticalDrawUsesTheCacheAndEveryChangeOfItsKeyBuildsAgain) {
    const TRect at{2, 2, 18, 18};
    DrawItemGlyph(FirstControl, dc, nullptr, Glyph(images.get(), 0, at));
    EXPECT_EQ(Cache(FirstControl).BuildCount(), 1);
    DrawItemGlyph(FirstControl, dc, nullptr, Glyph(images.get(), 0, at));
    EXPECT_EQ(Cache(FirstControl).BuildCount(), 1);
    struct Case {
        const char* change;
        TdxItemGlyph glyph;
    };
    // s1 clear: the disabled look (mode 1).
    const std::vector<Case> changes = {
        {"disabled after enabled", Glyph(images.get(), 0, at, 0)},
        {"enabled again", Glyph(images.get(), 0, at)},
        {"another index of the same list", Glyph(images.get(), 1, at)},
        {"the same index of another list", Glyph(hot.get(), 0, at)},
        {"a larger glyph", Glyph(hot.get(), 0, TRect{2, 2, 26, 26})},
    };
    int builds = 1;
    for (const Case& c : changes) {
        DrawItemGlyph(FirstControl, dc, nullptr, c.glyph);
        EXPECT_EQ(Cache(FirstControl).BuildCount(), ++builds) << c.change;
        DrawItemGlyph(FirstControl, dc, nullptr, c.glyph);
        EXPECT_EQ(Cache(FirstControl).BuildCount(), builds) << c.change << ", drawn again";
    }
    // A glyph bitmap is its own key, whatever list is passed with it.
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(16, 16);
    TdxItemGlyph withBitmap = Glyph(images.get(), 0, at);
    withBitmap.Glyph = &bitmap;
    DrawItemGlyph(FirstControl, dc, nullptr, withBitmap);
    EXPECT_EQ(Cache(FirstControl).BuildCount(), ++builds);
    withBitmap.Images = hot.get();
    DrawItemGlyph(FirstControl, dc, nullptr, withBitmap);
    EXPECT_EQ(Cache(FirstControl).BuildCount(), builds);
    // Invalidated (images, glyphs or the enabled state changed).
    Cache(FirstControl).Invalidate();
    DrawItemGlyph(FirstControl, dc, nullptr, withBitmap);
    EXPECT_EQ(Cache(FirstControl).BuildCount(), ++builds);
}

TEST_F(GlyphCacheTest, ModeFiveAndManagersWithoutCachingDrawDirectly) {
    const TRect at{2, 2, 18, 18};
    // s1, s3, s4 and s7 set, s6 clear: the shadowed look, never cached.
    DrawItemGlyph(FirstControl, dc, nullptr, Glyph(images.get(), 0, at, 1 | 4 | 8 | 64 | 16));
    DrawItemGlyph(FirstControl, dc, nullptr, Glyph(images.get(), 0, at, 1 | 4 | 8 | 64));
    EXPECT_EQ(caching->caches.count(FirstControl), 0u);
    manager->ImageOptions()->SetCacheGlyphs(false);
    DrawItemGlyph(SecondControl, dc, nullptr, Glyph(images.get(), 0, at));
    EXPECT_EQ(caching->caches[SecondControl]->BuildCount(), 0);
}

TEST_F(GlyphCacheTest, TheCachedGlyphLooksLikeTheGlyphDrawnDirectly) {
    NewSheet(120, 30);
    const TRect face{0, 0, 120, 30};
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    struct Case {
        std::uint8_t states;
        int left;
    };
    for (const Case& c : {Case{1, 2}, Case{0, 42}}) {
        const TRect direct{c.left, 2, c.left + 16, 18};
        const TRect cached{c.left + 20, 2, c.left + 36, 18};
        DrawItemGlyph(nullptr, dc, nullptr, Glyph(images.get(), 3, direct, c.states));
        DrawItemGlyph(FirstControl, dc, nullptr, Glyph(images.get(), 3, cached, c.states));
        DrawItemGlyph(FirstControl, dc, nullptr, Glyph(images.get(), 3, cached, c.states));
        EXPECT_TRUE(Cache(FirstControl).HasKeyColor());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(At(cached.Left + x, cached.Top + y), At(direct.Left + x, direct.Top + y))
                    << int(c.states) << " at " << x << "," << y;
    }
    // Faded (s8 set) has partly transparent pixels: blended, not keyed.
    DrawItemGlyph(FirstControl, dc, nullptr, Glyph(images.get(), 3, TRect{90, 2, 106, 18}, 128));
    EXPECT_FALSE(Cache(FirstControl).HasKeyColor());
    EXPECT_LT(CountColor(TRect{90, 2, 106, 18}, GetSysColor(COLOR_BTNFACE)), 16 * 16 / 2);
    SaveSheet("glyph_cache.png");
}

// Over a background brush the cached glyph is copied as one picture made
// over the brush's colour: every pixel, alpha included, is what filling the
// brush and keying the picture on gives, as the brush's colour and the
// picture change, and over a brush with a pattern too.
TEST_F(GlyphCacheTest, AGlyphOverABackgroundShowsTheKeyedPictureOverThatBackgroundBitForBit) {
    NewSheet(60, 20);
    const TRect cached{2, 2, 18, 18};
    const TRect reference{26, 2, 42, 18};  // a whole number of pattern cells away
    HBRUSH red = CreateSolidBrush(RGB(200, 30, 30));
    HBRUSH blue = CreateSolidBrush(RGB(20, 40, 220));
    HBRUSH hatched = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 0));
    struct Case {
        const char* what;
        HBRUSH brush;
        int index;
    };
    const Case cases[] = {
        {"a plain colour", red, 3},
        {"another colour", blue, 3},
        {"the first colour again", red, 3},
        {"a system colour", GetSysColorBrush(COLOR_BTNFACE), 3},
        {"another picture", GetSysColorBrush(COLOR_BTNFACE), 5},
        {"a pattern", hatched, 5},
        {"a plain colour after the pattern", blue, 5},
    };
    for (const Case& c : cases) {
        // Reading the scan lines lets the sheet's DC go.
        dc = sheet->Canvas()->Handle();
        const TRect all{0, 0, 60, 20};
        FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
        DrawItemGlyph(FirstControl, dc, c.brush, Glyph(images.get(), c.index, cached));
        TdxCachedImageOptions& cache = Cache(FirstControl);
        ASSERT_TRUE(cache.HasKeyColor()) << c.what;
        FillRect(dc, &reference, c.brush);
        TransparentBlt(dc, reference.Left, reference.Top, 16, 16, cache.Bitmap()->Canvas()->Handle(), 0, 0, 16, 16,
                       cache.KeyColor());
        for (int y = 0; y < 16; ++y) {
            const auto* row = static_cast<const std::uint32_t*>(sheet->ScanLine(cached.Top + y));
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(row[cached.Left + x], row[reference.Left + x]) << c.what << " at " << x << "," << y;
        }
        const auto* middle = static_cast<const std::uint32_t*>(sheet->ScanLine(cached.Top + 8));
        EXPECT_NE(middle[cached.Left + 2] & 0xFFFFFF, middle[cached.Left + 8] & 0xFFFFFF) << c.what << ": no picture";
    }
    DeleteObject(red);
    DeleteObject(blue);
    DeleteObject(hatched);
}

TEST_F(GlyphCacheTest, AThousandHoverChangesKeepOneBitmapPerControl) {
    const TRect at{2, 2, 18, 18};
    DrawItemGlyph(FirstControl, dc, nullptr, Glyph(images.get(), 0, at));
    DrawItemGlyph(FirstControl, dc, nullptr, Glyph(hot.get(), 0, at));
    GdiProbe probe;
    for (int i = 0; i < 1000; ++i)
        DrawItemGlyph(FirstControl, dc, nullptr, Glyph(i % 2 ? hot.get() : images.get(), 0, at));
    EXPECT_EQ(probe.Leaked(), 0);
    EXPECT_EQ(caching->caches.size(), 1u);
    EXPECT_EQ(Cache(FirstControl).Bitmap()->Width(), 16);
}

}  // namespace
}  // namespace bars::testing
