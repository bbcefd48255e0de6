// The solid brush cache: hits, eviction of the least-used lowest entry,
// system colours from the start-up table, the palette change, and brushes
// handed out during a paint that later misses evict.
#include "ui/editors/brush_cache.h"

#include "platform/forms/color_names.h"
#include "platform/gdi/gdi.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/foundation/painters/palette_notifier.h"

namespace editors::testing {
namespace {

using namespace platform;

class BrushCacheTest : public EditorsTest {
protected:
    TcxSolidBrushCache& cache() { return *SolidBrushCache(); }
    bool Holds(TColor color) {
        for (int i = 0; i < cache().Count(); ++i)
            if (cache().ColorAt(i) == color) return true;
        return false;
    }
    // Fills the cache with the colours 1..128, each used `uses` times after
    // its creation.
    void FillWithColours(int uses) {
        for (int c = 1; c <= 128; ++c)
            for (int u = 0; u <= uses; ++u) cache().BrushOf(c);
    }
};

TEST_F(BrushCacheTest, HitAnswersTheSameBrushAndCountsUses) {
    HBRUSH first = cxCachedBrush(RGB(10, 20, 30));
    EXPECT_EQ(cxCachedBrush(RGB(10, 20, 30)), first);
    ASSERT_EQ(cache().Count(), 1);
    EXPECT_EQ(cache().UseCountAt(0), 1u);
    LOGBRUSH info{};
    ASSERT_GT(GetObject(first, sizeof info, &info), 0);
    EXPECT_EQ(info.lbColor, RGB(10, 20, 30));
}

TEST_F(BrushCacheTest, ColoursStaySortedAsSignedValues) {
    const TColor colours[] = {RGB(0, 0, 200), clNone, RGB(5, 0, 0), static_cast<TColor>(0x80000001), 0};
    for (TColor c : colours) cache().BrushOf(c);
    ASSERT_EQ(cache().Count(), 5);
    for (int i = 1; i < cache().Count(); ++i) EXPECT_LT(cache().ColorAt(i - 1), cache().ColorAt(i));
}

TEST_F(BrushCacheTest, TheNewColourOnAFullCacheEvictsTheLeastUsedLowestEntry) {
    struct Case {
        const char* name;
        int rareColour;  // used less than the others; 0: all used equally
        TColor evicted;
    };
    const Case cases[] = {
        {"equal use: lowest colour goes", 0, 1},
        {"one rarely used entry goes", 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cache().DeleteAll();
        for (int colour = 1; colour <= 128; ++colour) {
            cache().BrushOf(colour);
            if (colour != c.rareColour) {
                cache().BrushOf(colour);
                cache().BrushOf(colour);
            }
        }
        ASSERT_EQ(cache().Count(), 128);
        cache().BrushOf(1000);
        EXPECT_EQ(cache().Count(), 128);
        EXPECT_FALSE(Holds(c.evicted));
        EXPECT_TRUE(Holds(1000));
        for (int i = 1; i < cache().Count(); ++i) EXPECT_LT(cache().ColorAt(i - 1), cache().ColorAt(i));
    }
}

TEST_F(BrushCacheTest, SystemColoursComeFromTheStartUpTable) {
    EXPECT_EQ(cxCachedBrush(clBtnFace), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(cxCachedBrush(clWindow), GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(cache().Count(), 0);
}

TEST_F(BrushCacheTest, APaletteChangeEmptiesTheCacheAndTheNextRequestMakesTheBrushAgain) {
    cxCachedBrush(RGB(1, 2, 3));
    cxCachedBrush(RGB(4, 5, 6));
    foundation::BroadcastPaletteChange();
    EXPECT_EQ(cache().Count(), 0);
    HBRUSH again = cxCachedBrush(RGB(1, 2, 3));
    EXPECT_EQ(cache().Count(), 1);
    LOGBRUSH info{};
    ASSERT_GT(GetObject(again, sizeof info, &info), 0);
    EXPECT_EQ(info.lbColor, RGB(1, 2, 3));
}

// A cell painter takes a brush, selects it, and goes on painting other cells
// of the same paint with 200 new colours: the first brush is evicted at once
// (it was new, so least used), yet must still paint its colour.
TEST_F(BrushCacheTest, ABrushHandedOutSurvivesEvictionUntilThePaintEnds) {
    FillWithColours(1);
    CanvasSurface surface(40, 20);
    const TColor kept = RGB(0, 160, 0);
    HBRUSH brush = cxCachedBrush(kept);
    HGDIOBJ old = SelectObject(surface.dc(), brush);
    for (int i = 0; i < 200; ++i) cxCachedBrush(RGB(200, i, 0));
    EXPECT_FALSE(Holds(kept));

    const TRect left{0, 0, 20, 20};
    FillRect(surface.dc(), &left, brush);
    PatBlt(surface.dc(), 20, 0, 20, 20, PATCOPY);
    EXPECT_EQ(surface.At(5, 5), RGB(0, 160, 0));
    EXPECT_EQ(surface.At(30, 5), RGB(0, 160, 0));
    SelectObject(surface.dc(), old);

    EXPECT_GT(cache().RetiredCount(), 0);
    RunPostedMessages();
    EXPECT_EQ(cache().RetiredCount(), 0);
    EXPECT_EQ(GetObjectType(brush), 0u);
}

}  // namespace
}  // namespace editors::testing
