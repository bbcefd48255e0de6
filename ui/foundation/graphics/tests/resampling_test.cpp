// Lanczos-3 resampling: the contributor lists, sizes that reach past the
// source (run under ASan), and pictures that keep their look.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/codecs.h"
#include "ui/foundation/graphics/lanczos.h"

namespace foundation {
namespace {

using Pixels = std::vector<std::uint32_t>;

// Takes one byte out of a pixel: shift 0 is blue, 24 is alpha.
int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

struct SizeCase {
    int source, dest;
};

class Contributors : public ::testing::TestWithParam<SizeCase> {};

// Weights are fixed-point numbers in which 256 stands for 1. The sum must be exact: at 255 an even
// channel of 192 would fall to 191.
TEST_P(Contributors, StayInsideTheSourceAndAddUpTo256) {
    const auto [source, dest] = GetParam();
    const TContributorList list = LanczosContributors(source, dest);
    ASSERT_EQ(list.size(), static_cast<std::size_t>(dest));
    for (const TContributors& c : list) {
        EXPECT_EQ(c.n, static_cast<int>(c.p.size()));
        int sum = 0;
        for (const TContributor& w : c.p) {
            EXPECT_GE(w.pixel, 0);
            EXPECT_LT(w.pixel, source);
            // Source pixels that contribute nothing are left out of the list.
            EXPECT_NE(w.weight, 0);
            sum += w.weight;
        }
        EXPECT_EQ(sum, 256) << source << " -> " << dest;
    }
}

// In 1 to 5 the kernel reaches past both ends of the source, yet all the weight has to rest on
// pixel 0.
INSTANTIATE_TEST_SUITE_P(Sizes, Contributors,
                         ::testing::Values(SizeCase{1, 5}, SizeCase{100, 2}, SizeCase{3, 1000}, SizeCase{2, 2},
                                           SizeCase{1, 1}, SizeCase{7, 1}, SizeCase{1024, 640}, SizeCase{5, 9}),
                         [](const auto& info) {
                             return std::to_string(info.param.source) + "to" + std::to_string(info.param.dest);
                         });

TEST(Lanczos, OnePixelWideBecomesFiveEqualColumns) {
    const Pixels source{0xFF804020, 0xFF204080};
    Pixels dest(10, 0);
    // Only the width changes, so the two rows must not mix: dest[5] starts the second row and
    // equals source[1].
    LanczosResample(source.data(), 1, 2, dest.data(), 5, 2);
    for (int row = 0; row < 2; ++row)
        for (int x = 1; x < 5; ++x) EXPECT_EQ(dest[row * 5 + x], dest[row * 5]) << row << "," << x;
    EXPECT_EQ(dest[0], source[0]);
    EXPECT_EQ(dest[5], source[1]);
}

TEST(Lanczos, ShrinkingAndStretchingFarKeepAnEvenPicture) {
    for (const SizeCase c : {SizeCase{100, 2}, SizeCase{3, 1000}}) {
        // All four channels differ from 0 and 255, so clamping cannot hide a wrong sum of weights.
        const Pixels source(static_cast<std::size_t>(c.source) * 3, 0xC0608040);
        Pixels dest(static_cast<std::size_t>(c.dest) * 3, 0);
        LanczosResample(source.data(), c.source, 3, dest.data(), c.dest, 3);
        for (std::uint32_t p : dest) {
            ASSERT_EQ(p, 0xC0608040u);
        }
    }
}

TEST(Lanczos, EmptySourceOrDestinationDrawsNothing) {
    // The sevens reveal any write, since the source holds only ones.
    Pixels dest(4, 7);
    const Pixels source(4, 1);
    LanczosResample(source.data(), 0, 2, dest.data(), 2, 2);
    LanczosResample(source.data(), 2, 2, dest.data(), 0, 2);
    LanczosResample(source.data(), 2, 2, dest.data(), 2, -1);
    EXPECT_EQ(dest, Pixels(4, 7));
    // Without a source there is no list at all, rather than five empty ones.
    EXPECT_TRUE(LanczosContributors(0, 5).empty());
}

TEST(Lanczos, SharpEdgesRingButStayInRange) {
    Pixels source(8);
    for (int x = 0; x < 8; ++x) source[x] = x < 4 ? 0xFF000000 : 0xFFFFFFFF;
    Pixels dest(32);
    LanczosResample(source.data(), 8, 1, dest.data(), 32, 1);
    // The kernel's negative lobes push values past black and white near the edge, so results have
    // to be clamped.
    EXPECT_EQ(Channel(dest[0], 0), 0);
    EXPECT_EQ(Channel(dest[31], 0), 255);
    // Ripples of up to 40 are accepted. An overshoot of 260 that wrapped to 4 after 255 would
    // fail.
    for (int x = 1; x < 32; ++x) EXPECT_GE(Channel(dest[x], 0) + 40, Channel(dest[x - 1], 0));
}

TEST(Lanczos, PictureOfAStretchedChecker) {
    // Each source pixel becomes a 16 x 16 block with softened edges. The test checks only that the
    // PNG is saved; the look is judged by eye.
    constexpr int S = 6, D = 96;
    Pixels source(S * S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) source[y * S + x] = ((x + y) & 1) ? 0xFFE0C040 : 0xFF2040A0;
    Pixels dest(D * D);
    LanczosResample(source.data(), S, S, dest.data(), D, D);
    EXPECT_TRUE(platform::SavePixelsPNG(dest.data(), D, D, false, std::string(GRAPHICS_TEST_OUTPUT_DIR) + "/lanczos.png"));
}

}  // namespace
}  // namespace foundation
