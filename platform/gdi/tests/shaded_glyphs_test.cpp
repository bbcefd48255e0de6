// Glyphs kept finished over a plain fill: put onto a store, they give the
// pixels the blend gives, over the fill and over whatever breaks it, whole
// or cut by a clip, in every colour pair; the thread keeps no more of them
// than its budget however many are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi/coverage_blend.h"
#include "platform/gdi/font_impl.h"
#include "platform/gdi/shaded_glyphs.h"

namespace {

using namespace platform::gdi;

std::shared_ptr<FontFace> Face(int height, int weight = 400) {
  platform::LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  return ResolveFont(lf).face;
}

// What breaks the fill under the glyph.
enum class Under { Plain, Line, AlphaByte, EarlierGlyph };

struct Case {
  const char* name;
  char32_t cp;
  std::uint32_t color, background;
  Under under;
  // The part of the glyph's box drawn, from its top-left; 0 wide for all.
  int x0 = 0, y0 = 0, w = 0, h = 0;
};

// Rows of n pixels of every length 0..13 from each start in a group of four,
// the fill broken at each place: the finished pixels put give what the
// shades give.
TEST(ShadedGlyphs, RowsPutGiveTheBlendsWhereverTheFillIsBroken) {
  const std::uint32_t background = 0x00F4F0E8u, color = 0x00202090u;
  const CoverageShades& shades = ShadesOver(color, background);
  constexpr int Width = 17, Rows = 3, Pitch = Width + 5;
  std::vector<std::uint8_t> coverage(Rows * Width);
  std::vector<std::uint32_t> shaded(Rows * Width);
  for (int i = 0; i < Rows * Width; ++i) {
    const auto k = static_cast<std::size_t>(i);
    coverage[k] = static_cast<std::uint8_t>(i % 5 == 0 ? 0 : i % 7 == 0 ? 255 : 11 * i);
    shaded[k] = shades.shade[coverage[k]];
  }
  for (const std::uint32_t other : {0x00112233u, 0xFFF4F0E8u})
    for (int broken = -1; broken < Width; ++broken)
      for (int start = 0; start < 4; ++start)
        for (int n = 0; start + n <= Width && n <= 13; ++n) {
          std::vector<std::uint32_t> want(Rows * Pitch, background);
          for (int r = 0; r < Rows && broken >= 0; ++r) want[static_cast<std::size_t>(r * Pitch + (broken + r) % Width)] = other;
          std::vector<std::uint32_t> got = want;
          BlendCoverageRows(want.data() + start, Pitch * 4, coverage.data() + start, Width, n, Rows, shades);
          PutShadedRows(got.data() + start, Pitch * 4, shaded.data() + start, Width, coverage.data() + start, Width, n,
                        Rows, shades);
          ASSERT_EQ(got, want) << std::hex << other << std::dec << " at " << broken << ", rows " << start << "+" << n;
        }
}

// Real glyphs, each drawn twice (made, then taken as kept) into a store
// beside the same store blended as before.
TEST(ShadedGlyphs, KeptGlyphsGiveThePixelsOfTheBlend) {
  const std::uint32_t white = 0x00FFFFFFu, ink = 0x00000000u, stripe = 0x00F0E8D8u, navy = 0x00202090u;
  const Case cases[] = {
      {"plain", U'Ж', ink, white, Under::Plain},
      {"other colour", U'Ж', navy, white, Under::Plain},
      {"other background", U'Ж', navy, stripe, Under::Plain},
      {"light on dark", U'Ж', white, 0x000A246Au, Under::Plain},
      {"line through", U'ш', ink, white, Under::Line},
      {"alpha byte", U'ш', ink, stripe, Under::AlphaByte},
      {"on an earlier glyph", U'W', navy, white, Under::EarlierGlyph},
      {"narrow", U'i', ink, white, Under::Plain},
      {"narrow over a line", U'l', ink, stripe, Under::Line},
      {"cut left and top", U'Ж', ink, white, Under::Plain, 2, 3, 0, 0},
      {"cut to three", U'Ж', ink, white, Under::Plain, 1, 1, 3, 5},
      {"cut to six", U'Ж', navy, stripe, Under::Line, 1, 0, 6, 4},
      {"cut to one", U'm', ink, white, Under::Plain, 4, 2, 1, 3},
  };
  std::shared_ptr<FontFace> face = Face(-11, 700);
  constexpr int W = 40, H = 30, X = 7, Y = 5;
  for (const Case& c : cases)
    for (int turn = 0; turn < 2; ++turn) {
      const Glyph& g = face->glyph(c.cp);
      ASSERT_GT(g.width * g.height, 0) << c.name;
      const int w = c.w ? c.w : g.width - c.x0, h = c.h ? c.h : g.height - c.y0;
      ASSERT_TRUE(w > 0 && h > 0 && c.x0 + w <= g.width && c.y0 + h <= g.height) << c.name;
      std::vector<std::uint32_t> want(W * H, c.background);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          std::uint32_t& p = want[static_cast<std::size_t>(y * W + x)];
          if (c.under == Under::Line && x == X + 2) p = 0x00203040u;
          if (c.under == Under::AlphaByte && (x + y) % 3 == 0) p |= 0xFF000000u;
        }
      if (c.under == Under::EarlierGlyph) {
        const Glyph& before = face->glyph(U'V');
        BlendCoverageRows(want.data() + Y * W + X + 3, W * 4, before.coverage.data(), before.width, before.width,
                          before.height, ShadesOver(c.color, c.background));
      }
      std::vector<std::uint32_t> got = want;
      const CoverageShades& shades = ShadesOver(c.color, c.background);
      const std::size_t from = static_cast<std::size_t>(c.y0 * g.width + c.x0);
      const std::size_t at = static_cast<std::size_t>((Y + c.y0) * W + X + c.x0);
      BlendCoverageRows(want.data() + at, W * 4, g.coverage.data() + from, g.width, w, h, shades);
      const std::uint32_t* shaded = ShadedGlyphs::Mine().Find(g, shades);
      ASSERT_NE(shaded, nullptr) << c.name;
      PutShadedRows(got.data() + at, W * 4, shaded + from, g.width, g.coverage.data() + from, g.width, w, h, shades);
      ASSERT_EQ(got, want) << c.name << (turn ? ", kept" : ", made");
    }
}

// Glyphs that are not kept: one made for a single use, and one too large.
TEST(ShadedGlyphs, GlyphsOfOneUseAndHugeOnesAreNotKept) {
  const CoverageShades& shades = ShadesOver(0, 0x00FFFFFFu);
  Glyph once = Face(-11)->glyph(U'Ж');
  once.serial = 0;
  EXPECT_EQ(ShadedGlyphs::Mine().Find(once, shades), nullptr);
  std::shared_ptr<FontFace> huge = Face(-200);
  EXPECT_EQ(ShadedGlyphs::Mine().Find(huge->glyph(U'Ж'), shades), nullptr);
}

// More glyphs, colours or backgrounds asked for than there are slots, so
// that each slot is taken over in turn by another glyph, another colour over
// the same background, or the same colour over another background: every
// answer is the one asked for.
TEST(ShadedGlyphs, AnswersSharingASlotAreToldApart) {
  std::shared_ptr<FontFace> face = Face(-11);
  enum class Varies { Glyph, Colour, Background };
  for (const Varies varies : {Varies::Glyph, Varies::Colour, Varies::Background})
    for (std::uint32_t k = 0; k < 1500; ++k) {
      const char32_t cp = varies == Varies::Glyph ? 0x21 + k : U'Ж';
      const std::uint32_t color = varies == Varies::Colour ? k * 0x00010305u : 0x00000000u;
      const std::uint32_t background = varies == Varies::Background ? 0x00FFFFFFu - k * 0x00010203u : 0x00FFFFFFu;
      const Glyph& g = face->glyph(cp);
      const CoverageShades& shades = ShadesOver(color, background);
      const std::uint32_t* shaded = ShadedGlyphs::Mine().Find(g, shades);
      if (g.width * g.height == 0) continue;
      ASSERT_NE(shaded, nullptr);
      for (std::size_t i = 0; i < g.coverage.size(); ++i)
        ASSERT_EQ(shaded[i], shades.shade[g.coverage[i]]) << static_cast<int>(varies) << " " << k << " " << i;
    }
}

// Far more glyphs and colour pairs than fit, drawn over and over: every
// answer is the glyph asked for in the pair asked for, and what the thread
// keeps grows to its budget, is let go there and never passes it.
TEST(ShadedGlyphs, KeptPixelsStayWithinTheBudget) {
  std::shared_ptr<FontFace> face = Face(-56);
  std::size_t most = 0, lettingsGo = 0, last = ShadedGlyphs::Mine().PixelsKept();
  for (int round = 0; round < 2; ++round)
    for (std::uint32_t pair = 0; pair < 6; ++pair)
      for (char32_t cp : {U'A', U'Z', U'А', U'Я'})
        for (char32_t c = cp; c < cp + 26; ++c) {
          const Glyph& g = face->glyph(c);
          const CoverageShades& shades = ShadesOver(pair * 0x00304050u, 0x00FFFFFFu - pair);
          const std::uint32_t* shaded = ShadedGlyphs::Mine().Find(g, shades);
          if (g.width * g.height == 0) continue;
          ASSERT_NE(shaded, nullptr);
          for (std::size_t i = 0; i < g.coverage.size(); ++i)
            ASSERT_EQ(shaded[i], shades.shade[g.coverage[i]]) << static_cast<int>(c) << " " << pair << " " << i;
          const std::size_t kept = ShadedGlyphs::Mine().PixelsKept();
          ASSERT_LE(kept, ShadedGlyphs::Budget);
          most = std::max(most, kept);
          // More than one glyph's worth at once: all were let go.
          lettingsGo += kept + 64 * 64 < last;
          last = kept;
        }
  EXPECT_GT(most, ShadedGlyphs::Budget * 3 / 4);
  EXPECT_GT(lettingsGo, 0u);
}

}  // namespace
