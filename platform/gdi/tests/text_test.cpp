// Fonts and text: resolution, height rules, extents, output and DrawText
// layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "pixels.h"
#include "platform/gdi/text.h"

using namespace platform;
using namespace gditest;

namespace {

// The one angle, in tenths of a degree, goes in as both escapement and orientation, so the glyphs
// turn together with their baseline. A negative height asks for the character height and a
// positive one for the cell height.
HFONT Font(const char* face, int height, int weight = FW_NORMAL, int escapement = 0,
           bool underline = false) {
  return CreateFont(height, 0, escapement, escapement, weight, 0, underline, 0, DEFAULT_CHARSET, 0, 0,
                    0, 0, face);
}

// A font for one test. The layer keeps a selected font alive until its DC
// lets go of it, so no test needs to select the stock font back first.
struct ScopedFont {
  HFONT handle;
  explicit ScopedFont(HFONT h) : handle(h) {}
  ~ScopedFont() { DeleteObject(handle); }
  // Copying is ruled out because two holders would each delete the same handle.
  ScopedFont(const ScopedFont&) = delete;
  ScopedFont& operator=(const ScopedFont&) = delete;
  operator HFONT() const { return handle; }
};

// Measures with the font, character extra and justification the DC holds at the moment, so one
// string can give different widths within a test.
int Width(HDC dc, const char* s) {
  TSize sz{};
  GetTextExtentPoint32(dc, s, -1, &sz);
  return sz.cx;
}

// The bounding box of pixels that are not white.
TRect InkBox(HDC dc, int w, int h) {
  // Blended glyph edges and coloured backgrounds count as ink too, so callers that want glyphs
  // alone set the background mode to TRANSPARENT. Right and Bottom lie one past the last inked
  // pixel.
  return BoxWhere(dc, w, h, [](COLORREF c) { return c != RGB(255, 255, 255); });
}

}  // namespace

TEST(Fonts, FormFontsResolveToTheProjectFaces) {
  Canvas c(4, 4);
  struct Case {
    const char* asked;
    const char* used;
  } cases[] = {{"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},
               {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
               {"Tahoma", "Liberation Sans"}, {"No Such Face", "Liberation Sans"}};
  for (const Case& k : cases) {
    ScopedFont f(Font(k.asked, -11));
    HGDIOBJ old = SelectObject(c.dc, f);
    // The substitute shows only here; GetTextFace below still answers with the name that was asked
    // for. An unknown name falls back to the sans face.
    EXPECT_EQ(GetResolvedFontFamily(c.dc), k.used) << k.asked;
    char face[LF_FACESIZE];
    GetTextFace(c.dc, sizeof face, face);
    EXPECT_STREQ(face, k.asked);
    SelectObject(c.dc, old);
  }
}

TEST(Fonts, HeightRules) {
  Canvas c(4, 4);
  for (int h : {8, 11, 13, 16, 24}) {
    // With h = 11, a height of -11 sets the cell less its internal leading to 11, while a height
    // of 11 makes the whole cell 11, leading included.
    ScopedFont character(Font("Arial", -h));
    ScopedFont cell(Font("Arial", h));
    TEXTMETRIC tm;
    SelectObject(c.dc, character);
    GetTextMetrics(c.dc, &tm);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, h) << h;
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    SelectObject(c.dc, cell);
    GetTextMetrics(c.dc, &tm);
    EXPECT_EQ(tm.tmHeight, h) << h;
  }
}

TEST(Fonts, MetricsReflectWeightAndPitch) {
  Canvas c(4, 4);
  ScopedFont bold(Font("Arial", -11, FW_BOLD)), mono(Font("Courier New", -11));
  TEXTMETRIC tm;
  SelectObject(c.dc, bold);
  GetTextMetrics(c.dc, &tm);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);  // set means variable pitch
  int boldW = Width(c.dc, "Hello");
  SelectObject(c.dc, mono);
  GetTextMetrics(c.dc, &tm);
  EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
  // In a fixed pitch face the narrowest and the widest letters advance alike.
  EXPECT_EQ(Width(c.dc, "iiii"), Width(c.dc, "WWWW"));
  // Same face and height as the bold font, so the weight alone accounts for the difference in
  // width.
  ScopedFont regular(Font("Arial", -11));
  SelectObject(c.dc, regular);
  EXPECT_LT(Width(c.dc, "Hello"), boldW);
}

TEST(Text, ExtentsAddUpWithExtraSpacingAndJustification) {
  Canvas c(4, 4);
  ScopedFont f(Font("Arial", -11));
  SelectObject(c.dc, f);
  int a = Width(c.dc, "a"), b = Width(c.dc, "b"), sp = Width(c.dc, " ");
  EXPECT_GT(a, 0);
  // The sum holds only while advances are whole pixels and the pair is not kerned; the expected
  // widths further down rely on it too.
  EXPECT_EQ(Width(c.dc, "ab"), a + b);
  SetTextCharacterExtra(c.dc, 2);
  // The extra follows each character, the last one included: two characters times 2 gives 4.
  EXPECT_EQ(Width(c.dc, "ab"), a + b + 4);
  SetTextCharacterExtra(c.dc, 0);
  // Five pixels shared over one break, so the single space in "a b" takes them all.
  SetTextJustification(c.dc, 5, 1);
  EXPECT_EQ(Width(c.dc, "a b"), a + sp + b + 5);
  SetTextJustification(c.dc, 0, 0);
  int fit = 0, dx[8];
  TSize sz;
  // The limit of 2 * a stops the fit after the second "a", yet dx is filled for all three
  // characters, so dx[2] holds the full width.
  GetTextExtentExPoint(c.dc, "aab", 3, 2 * a, &fit, dx, &sz);
  EXPECT_EQ(fit, 2);
  EXPECT_EQ(dx[0], a);
  EXPECT_EQ(dx[2], 2 * a + b);
  // Narrow text counts bytes: a Cyrillic letter takes two, both at its end.
  GetTextExtentExPoint(c.dc, "жa", -1, 1000, &fit, dx, &sz);
  // The fit is a count of bytes as well: two for the Cyrillic letter and one for "a".
  EXPECT_EQ(fit, 3);
  EXPECT_EQ(dx[0], dx[1]);
  // The only tab stop is at 40, beyond the end of "a", so "b" starts there. The low word of the
  // result is the width, the high word the height.
  DWORD ext = GetTabbedTextExtent(c.dc, "a\tb", -1, 1, std::array<int, 1>{40}.data());
  EXPECT_EQ(static_cast<int>(ext & 0xFFFF), 40 + b);
}

// The wide extent is measured without decoding the text first; it must be
// what the running advances of the decoded text end at, and what the same
// text measures as UTF-8, whatever the spacing set on the DC.
TEST(Text, WideExtentsEqualTheDecodedAdvances) {
  Canvas c(4, 4);
  ScopedFont f(Font("Arial", -13));
  SelectObject(c.dc, f);
  struct Case {
    const char* name;
    std::u16string text;
    // Counted in UTF-16 units, so a surrogate pair takes two: "a", the pair and "b" make 4.
    int len;           // -1: up to the terminating zero
    const char* utf8;  // null where UTF-8 cannot say it (lone surrogates)
    int charExtra, justifyExtra, breaks;
  };
  const Case cases[] = {
      {"latin", u"ab c", 4, "ab c", 0, 0, 0},
      {"cyrillic to the zero", u"Заводская 12", -1, "Заводская 12", 0, 0, 0},
      {"a shorter length", u"Садовая 7", 3, "Сад", 0, 0, 0},
      {"a surrogate pair", u"a\U0001F600b", 4, "a\U0001F600b", 0, 0, 0},
      {"a lone high surrogate last", u"ab\xD800", 3, nullptr, 0, 0, 0},
      {"a lone low surrogate", u"a\xDC00" u"b", 3, nullptr, 0, 0, 0},
      {"line breaks", u"a\r\nb", 4, "a\r\nb", 0, 0, 0},
      {"character extra", u"Вокзал 3", -1, "Вокзал 3", 3, 0, 0},
      {"justified wider", u"a b c d", -1, "a b c d", 0, 7, 3},
      {"justified narrower", u"a b c", -1, "a b c", 1, -5, 2},
      {"empty", u"", 0, "", 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Both spacings are set anew for each case, zeros included, so nothing carries over from the
    // case before.
    SetTextCharacterExtra(c.dc, k.charExtra);
    SetTextJustification(c.dc, k.justifyExtra, k.breaks);
    TSize wide{};
    ASSERT_TRUE(GetTextExtentPoint32W(c.dc, k.text.c_str(), k.len, &wide));
    // The length the -1 form stands for, needed to find the last advance in dx.
    const int units = k.len < 0 ? static_cast<int>(k.text.size()) : k.len;
    // The spare element gives the empty case an array to pass.
    std::vector<int> dx(static_cast<std::size_t>(units) + 1, 0);
    TSize decoded{};
    int fit = 0;
    // The limit of 1 << 20 pixels is far wider than any of these texts, so it never decides the
    // result.
    ASSERT_TRUE(GetTextExtentExPointW(c.dc, k.text.c_str(), k.len, 1 << 20, &fit, dx.data(), &decoded));
    // dx holds running totals, so its last used entry is the whole width. An empty text has no
    // such entry and must measure 0.
    EXPECT_EQ(wide.cx, units > 0 ? dx[static_cast<std::size_t>(units) - 1] : 0);
    EXPECT_EQ(wide.cy, decoded.cy);
    // For the case with a shorter length the UTF-8 text is already cut: 3 units of the wide text
    // against "Сад".
    if (k.utf8) {
      TSize narrow{};
      ASSERT_TRUE(GetTextExtentPoint32(c.dc, k.utf8, -1, &narrow));
      EXPECT_EQ(wide.cx, narrow.cx);
      EXPECT_EQ(wide.cy, narrow.cy);
    }
  }
  // A null DC must be reported as failure, here with a null size as well.
  EXPECT_FALSE(GetTextExtentPoint32W(nullptr, u"a", 1, nullptr));
}

// Narrow text is measured and drawn without decoding it into lists first: a
// malformed byte must count as the replacement character it decodes to, as
// the wide text with that character measures and draws; so must a sequence
// that spells a character the long way round, a surrogate or no character.
TEST(Text, NarrowTextMeasuresAndDrawsAsItsDecodedCharacters) {
  Canvas narrow(200, 24), wide(200, 24);
  ScopedFont f(Font("Arial", -13));
  struct Case {
    const char* name;
    std::string utf8;
    // Shows how many characters the bytes decode to. The three bytes of the encoded surrogate give
    // one U+FFFD between "a" and "z", while in "\xD0z" only the first byte is replaced and "z"
    // survives as a letter.
    std::u16string same;
    int charExtra;
  };
  const Case cases[] = {
      {"cyrillic", "Маршрут 12", u"Маршрут 12", 0},
      {"a stray continuation byte", "a\x80z", u"a\uFFFDz", 0},
      {"a cut two-byte letter last", "ab\xD0", u"ab\uFFFD", 0},
      {"a bad second byte", "\xD0z", u"\uFFFDz", 0},
      {"an overlong slash", "a\xC0\xAFz", u"a\uFFFDz", 0},
      {"an encoded surrogate", "a\xED\xA0\x80z", u"a\uFFFDz", 0},
      {"past the last code point", "a\xF4\x90\x80\x80z", u"a\uFFFDz", 0},
      {"a four-byte character", "a\xF0\x9F\x98\x80", u"a\U0001F600", 0},
      {"line breaks", "a\r\nb", u"a\r\nb", 0},
      {"character extra", "Вокзал", u"Вокзал", 2},
  };
  const TRect all{0, 0, 200, 24};
  const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (Canvas* c : {&narrow, &wide}) {
      SelectObject(c->dc, f);
      SetBkMode(c->dc, TRANSPARENT);
      SetTextCharacterExtra(c->dc, k.charExtra);
      // The two canvases serve all the cases, so the text of the previous one has to be wiped
      // first.
      FillRect(c->dc, &all, white);
    }
    const int len = static_cast<int>(k.utf8.size());
    TSize measured{}, decoded{}, same{};
    ASSERT_TRUE(GetTextExtentPoint32(narrow.dc, k.utf8.data(), len, &measured));
    // One entry per byte, not per character. Every case has at least one byte, which back() below
    // depends on.
    std::vector<int> dx(k.utf8.size(), 0);
    int fit = 0;
    ASSERT_TRUE(GetTextExtentExPoint(narrow.dc, k.utf8.data(), len, 1 << 20, &fit, dx.data(), &decoded));
    ASSERT_TRUE(GetTextExtentPoint32W(wide.dc, k.same.data(), static_cast<int>(k.same.size()), &same));
    EXPECT_EQ(measured.cx, dx.back());
    // The byte text must be exactly as wide as its decoded twin, so a bad sequence may count
    // neither as zero width nor once for each of its bytes.
    EXPECT_EQ(measured.cx, same.cx);
    EXPECT_EQ(measured.cy, same.cy);
    // The clip rectangle is the whole canvas, so it takes the clipped path without cutting
    // anything a canvas could show.
    ASSERT_TRUE(ExtTextOut(narrow.dc, 3, 4, ETO_CLIPPED, &all, k.utf8.data(), len, nullptr));
    ASSERT_TRUE(ExtTextOutW(wide.dc, 3, 4, ETO_CLIPPED, &all, k.same.data(), static_cast<int>(k.same.size()),
                            nullptr));
    // Two blank canvases would also compare equal, so ink beyond the starting x of 3 is required
    // first.
    EXPECT_GT(InkBox(narrow.dc, 200, 24).Right, 3);
    // ASSERT stops at the first differing pixel; otherwise one shifted glyph could report up to
    // 4800 of them.
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 200; ++x) ASSERT_EQ(GetPixel(narrow.dc, x, y), GetPixel(wide.dc, x, y)) << x << "," << y;
  }
}

// A run drawn moves the current position by the width it measures, and its
// last glyph lands where that width says, with the spacing set on the DC
// or without.
TEST(Text, WideRunsAdvanceByTheirMeasuredWidth) {
  Canvas c(400, 30);
  ScopedFont f(Font("Arial", -13));
  SelectObject(c.dc, f);
  SetBkMode(c.dc, TRANSPARENT);
  struct Case {
    const char* name;
    // Each text ends in a bar. Its place inside the run is compared with that of a bar drawn
    // alone, so a new case must end in one too.
    std::u16string text;
    int charExtra, justifyExtra, breaks;
  };
  const Case cases[] = {
      {"plain", u"Заводская 12|", 0, 0, 0},
      {"character extra", u"Заводская 12|", 3, 0, 0},
      {"justified", u"a b c|", 0, 9, 2},
      {"justified and extra", u"a b c|", 2, -2, 2},
      {"a line break inside", u"a\r\nb|", 0, 0, 0},
      {"a line break with extra", u"a\r\nb|", 4, 0, 0},
      {"a surrogate pair", u"a\U0001D11Eb|", 0, 0, 0},
  };
  const TRect all{0, 0, 400, 30};
  const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Nine pixels over two breaks do not divide evenly. Both breaks lie before the bar, so the
    // whole amount must have been spent by the time the bar is reached.
    SetTextCharacterExtra(c.dc, k.charExtra);
    SetTextJustification(c.dc, k.justifyExtra, k.breaks);
    const int len = static_cast<int>(k.text.size());
    TSize whole{}, head{};
    GetTextExtentPoint32W(c.dc, k.text.c_str(), len, &whole);
    // The text without its bar, including the extra after its last character, which is exactly
    // where the bar should start.
    GetTextExtentPoint32W(c.dc, k.text.c_str(), len - 1, &head);
    // The closing bar alone where the text before it ends.
    FillRect(c.dc, &all, white);
    SetTextAlign(c.dc, 0);
    TextOutW(c.dc, 10 + head.cx, 5, u"|", 1);
    const TRect bar = InkBox(c.dc, 400, 30);
    FillRect(c.dc, &all, white);
    // With TA_UPDATECP the text starts at the current position and the coordinates given to
    // TextOutW are ignored, hence the 0, 0 below.
    SetTextAlign(c.dc, TA_UPDATECP);
    MoveToEx(c.dc, 10, 5, nullptr);
    ASSERT_TRUE(TextOutW(c.dc, 0, 0, k.text.c_str(), len));
    TPoint at{};
    GetCurrentPositionEx(c.dc, &at);
    // The position moves by the spacing too. For "a b c|" with extra 2 and justification -2, six
    // characters add 12 and the breaks take 2 back, so it ends 10 further than the plain advances.
    EXPECT_EQ(at.X, 10 + whole.cx);
    // Only the right edges can be compared, since the run also has ink to the left of its bar.
    EXPECT_EQ(InkBox(c.dc, 400, 30).Right, bar.Right);
  }
  SetTextAlign(c.dc, 0);
  SetTextCharacterExtra(c.dc, 0);
  SetTextJustification(c.dc, 0, 0);
}

TEST(Text, CyrillicRendersWithRealGlyphs) {
  Canvas c(60, 20), box(60, 20);
  ScopedFont f(Font("MS Sans Serif", -11));
  SelectObject(c.dc, f);
  SelectObject(box.dc, f);
  SetBkMode(c.dc, TRANSPARENT);
  SetBkMode(box.dc, TRANSPARENT);
  TextOut(c.dc, 2, 2, "Жук", -1);
  TextOut(box.dc, 2, 2, "\xEE\x80\x80\xEE\x80\x80\xEE\x80\x80", -1);  // three unmapped characters
  TRect ink = InkBox(c.dc, 60, 20);
  EXPECT_GT(ink.Width(), 10);
  // Were the Cyrillic letters missing from the face, they would be drawn as the same missing-glyph
  // shapes as the unmapped characters, and the two pictures would agree.
  EXPECT_NE(Table(c.dc, {0, 0, 60, 20}), Table(box.dc, {0, 0, 60, 20}));
}

TEST(Text, OpaqueBackgroundFillsTheTextCell) {
  Canvas c(40, 20);
  ScopedFont f(Font("Arial", -11));
  SelectObject(c.dc, f);
  // The background mode is left alone, as a DC starts out OPAQUE.
  SetBkColor(c.dc, RGB(255, 0, 0));
  TextOut(c.dc, 1, 1, "ab", -1);
  TEXTMETRIC tm;
  GetTextMetrics(c.dc, &tm);
  int w = Width(c.dc, "ab");
  EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(255, 0, 0));
  // The cell starts at (1, 1), so its last column is w and its last row is tmHeight. One pixel
  // further either way, checked next, must still be white.
  EXPECT_EQ(GetPixel(c.dc, w, tm.tmHeight), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(c.dc, w + 1, 1), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(c.dc, 1, tm.tmHeight + 1), RGB(255, 255, 255));
}

TEST(Text, AlignmentAndClippedExtTextOut) {
  Canvas c(80, 30);
  ScopedFont f(Font("Arial", -11));
  SelectObject(c.dc, f);
  SetBkMode(c.dc, TRANSPARENT);
  // The reference point becomes the right end of the baseline, so the text ends at x = 70 and
  // stands on y = 20.
  SetTextAlign(c.dc, TA_RIGHT | TA_BASELINE);
  TextOut(c.dc, 70, 20, "Mm", -1);
  TRect ink = InkBox(c.dc, 80, 30);
  EXPECT_LE(ink.Right, 70);
  // Two pixels are allowed for the blank space at the right side of the last letter.
  EXPECT_GE(ink.Right, 68);
  EXPECT_EQ(ink.Bottom, 20);  // nothing below the baseline in "Mm"
  Canvas d(80, 30);
  SelectObject(d.dc, f);
  SetBkColor(d.dc, RGB(0, 0, 255));
  TRect clip{0, 0, 5, 30};
  // ETO_OPAQUE fills the rectangle with blue and ETO_CLIPPED stops the letters at x = 5, so
  // everything not white makes up exactly the rectangle.
  ExtTextOut(d.dc, 0, 0, ETO_CLIPPED | ETO_OPAQUE, &clip, "MMMM", -1, nullptr);
  EXPECT_EQ(InkBox(d.dc, 80, 30), clip);
}

// A run placed by its own width gets the width the text measures, and
// draws to the pixel as ExtTextOut does at that place, cut or not.
TEST(Text, APlacedRunDrawsWhereItsWidthPlacesIt) {
  ScopedFont f(Font("Arial", -13));
  struct Place {
    // No text measures -1, so this value left in place would show that the callback never ran.
    int width = -1;
    bool clipped = false;
    TRect clip{};
  };
  // Captures nothing and reaches its state through the context pointer. Casting the const away is
  // valid because the Place passed in is itself not const.
  const auto rightAligned = [](const void* context, int width) {
    auto& p = *static_cast<Place*>(const_cast<void*>(context));
    p.width = width;
    // The right edge is put at 100: a run 70 wide would start at 30. The result points into the
    // Place, which therefore has to outlive the TextOutPlaced call.
    return TTextPlacement{100 - width, 4, p.clipped ? &p.clip : nullptr};
  };
  const std::string text = "Остановка 12";
  for (bool clipped : {false, true}) {
    SCOPED_TRACE(clipped ? "clipped" : "whole");
    Canvas placed(120, 24), direct(120, 24);
    for (Canvas* c : {&placed, &direct}) {
      SelectObject(c->dc, f);
      SetBkMode(c->dc, TRANSPARENT);
    }
    Place p;
    p.clipped = clipped;
    // Cuts the run on several sides: the text starts at y = 4 but shows from 6, and it ends at x =
    // 100 but shows only up to 90.
    p.clip = {40, 6, 90, 14};
    const int len = static_cast<int>(text.size());
    ASSERT_TRUE(TextOutPlaced(placed.dc, text.data(), len, rightAligned, &p));
    // Checked before the reference is drawn, because the reference takes its x from p.width.
    ASSERT_EQ(p.width, Width(direct.dc, text.c_str()));
    if (clipped)
      ExtTextOut(direct.dc, 100 - p.width, 4, ETO_CLIPPED, &p.clip, text.data(), len, nullptr);
    else
      TextOut(direct.dc, 100 - p.width, 4, text.data(), len);
    EXPECT_GT(InkBox(placed.dc, 120, 24).Right, 0);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 120; ++x) ASSERT_EQ(GetPixel(placed.dc, x, y), GetPixel(direct.dc, x, y)) << x << "," << y;
  }
}

// Text over a plain fill broken by a dark line, a gradient band and pixels
// of the fill's colour with another alpha byte; placed whole, run off the
// store's edges, cut by a clip rectangle, and as one run longer than a
// cell's. Every pixel must come out as a 24-bit store blends it one pixel at
// a time, with the alpha byte cleared where a glyph covers it and kept where
// none does (white drawn on black shows where that is).
TEST(Text, TextOnA32BitStoreBlendsAsOnePixelAtATime) {
  ScopedFont f(Font("MS Sans Serif", -11, FW_BOLD));
  const std::string phrase = "Съешь же ещё этих мягких французских булок, да выпей чаю. ";
  std::string longRun;
  // Drawn at x = -2000, this run shows only its stretch from 2000 to 2159 on the 160 pixel canvas.
  for (int i = 0; i < 6; ++i) longRun += phrase;
  struct Placement {
    int x, y;
    bool clipped;
    const std::string* text;
  };
  constexpr int W = 160, H = 20;
  const std::uint32_t plain = 0x00E8F0F4u;
  auto background = [&](int x, int y) {
    if (x == 31) return 0x00203040u;
    // Each step takes 3, 2 and 1 from the three colour bytes. The last one, at x = 89, takes 19
    // steps and gives 0x00AFCAE1, so no byte borrows from its neighbour and the alpha byte stays
    // zero.
    if (x >= 70 && x < 90) return plain - static_cast<std::uint32_t>(x - 70) * 0x00030201u;
    if (x >= 40 && x < 60 && (x * 7 + y * 3) % 5 == 0) return plain | 0xFF000000u;
    return plain;
  };
  int full = 0, partial = 0;
  for (const Placement& p : {Placement{2, 3, false, &phrase}, Placement{-9, -5, false, &phrase},
                             Placement{100, 11, false, &phrase}, Placement{-3, 2, true, &phrase},
                             Placement{-2000, 4, false, &longRun}}) {
    // The same text goes to three stores: white on black to read the coverage, a 24-bit one for
    // the expected colours, and the 32-bit one under test.
    Canvas coverage(W, H, 24, RGB(0, 0, 0)), reference(W, H, 24), c(W, H, 32);
    auto* px = static_cast<std::uint32_t*>(c.bits);
    // Indexed below without row padding. That works because 160 * 3 = 480 is a multiple of four,
    // to which bitmap rows are padded; a new W must keep this true.
    auto* ref = static_cast<std::uint8_t*>(reference.bits);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const std::uint32_t v = background(x, y);
        px[y * W + x] = v;
        // Copies the three colour bytes, lowest first, and drops the alpha byte, for which a
        // 24-bit store has no room.
        for (int ch = 0; ch < 3; ++ch) ref[(y * W + x) * 3 + ch] = static_cast<std::uint8_t>(v >> (8 * ch));
      }
    const TRect clip{10, 4, 53, 13};
    for (HDC dc : {coverage.dc, reference.dc, c.dc}) {
      SelectObject(dc, f);
      SetBkMode(dc, TRANSPARENT);
      // White text on black turns the coverage into the pixel value itself, from 0 for untouched
      // to 255 for fully covered.
      SetTextColor(dc, dc == coverage.dc ? RGB(255, 255, 255) : RGB(0x90, 0x20, 0x20));
      const int n = static_cast<int>(p.text->size());
      if (p.clipped) ExtTextOut(dc, p.x, p.y, ETO_CLIPPED, &clip, p.text->data(), n, nullptr);
      else TextOut(dc, p.x, p.y, p.text->data(), n);
    }
    int wrong = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int cov = GetRValue(GetPixel(coverage.dc, x, y));
        if (p.clipped && (x < clip.Left || x >= clip.Right || y < clip.Top || y >= clip.Bottom)) {
          // Outside the clip nothing may be covered, or the expected value below would be worked
          // out from a glyph that should not be there.
          ASSERT_EQ(cov, 0);
        }
        full += cov == 255;
        partial += cov > 0 && cov < 255;
        const std::size_t k = static_cast<std::size_t>(y * W + x);
        // Starts from the alpha byte alone. A background of 0xFFE8F0F4 stays as it is where no
        // glyph falls; where one does, the top byte becomes 0 and the colour comes from the
        // reference.
        std::uint32_t want = cov == 0 ? background(x, y) & 0xFF000000u : 0u;
        for (int ch = 0; ch < 3; ++ch) want |= std::uint32_t{ref[k * 3 + ch]} << (8 * ch);
        // Counted instead of asserted, so each placement reports one total, not a line per pixel.
        if (px[k] != want) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "text at " << p.x << "," << p.y << (p.clipped ? " clipped" : "");
  }
  // Summed over all five placements. Without enough fully and partly covered pixels the comparison
  // above would prove little.
  EXPECT_GT(full, 50);
  EXPECT_GT(partial, 100);
}

TEST(Text, EscapementTurnsTheText) {
  ScopedFont up(Font("Arial", -13, FW_NORMAL, 900)), down(Font("Arial", -13, FW_NORMAL, 2700));
  Canvas a(40, 80), b(40, 80);
  SelectObject(a.dc, up);
  SelectObject(b.dc, down);
  SetBkMode(a.dc, TRANSPARENT);
  SetBkMode(b.dc, TRANSPARENT);
  TextOut(a.dc, 5, 70, "Hello", -1);  // reads upwards from (5, 70)
  TextOut(b.dc, 30, 5, "Hello", -1);  // reads downwards from (30, 5)
  TRect ia = InkBox(a.dc, 40, 80), ib = InkBox(b.dc, 40, 80);
  // Upright, "Hello" is wider than it is high; turned by a quarter it has to be clearly taller
  // than wide.
  EXPECT_GT(ia.Height(), 2 * ia.Width());
  EXPECT_LE(ia.Bottom, 70);
  // The reference point is the top left corner of the unturned cell. At 900 the cell's downward
  // side points right, so the ink starts at x = 5 or later; at 2700 it points left, so the ink
  // ends by x = 30.
  EXPECT_GE(ia.Left, 5);
  EXPECT_GT(ib.Height(), 2 * ib.Width());
  EXPECT_GE(ib.Top, 5);
  EXPECT_LE(ib.Right, 30);
}

TEST(DrawText, CalcRectSingleLineAndWordBreak) {
  Canvas c(4, 4);
  ScopedFont f(Font("Arial", -11));
  SelectObject(c.dc, f);
  TEXTMETRIC tm;
  GetTextMetrics(c.dc, &tm);
  TRect r{10, 10, 10, 10};
  // For a single line the given width of zero sets no limit: the rectangle grows from its left top
  // corner to the size of the text.
  EXPECT_EQ(DrawText(c.dc, "Hello world", -1, &r, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  EXPECT_EQ(r, (TRect{10, 10, 10 + Width(c.dc, "Hello world"), 10 + tm.tmHeight}));
  int wide = Width(c.dc, "Hello");
  // Two pixels more than "Hello" leaves no room for a second word, so each of the three words gets
  // a line. Right then becomes the widest line, not the limit.
  r = {0, 0, wide + 2, 0};
  EXPECT_EQ(DrawText(c.dc, "Hello world again", -1, &r, DT_CALCRECT | DT_WORDBREAK), 3 * tm.tmHeight);
  EXPECT_EQ(r.Right, std::max(Width(c.dc, "world"), std::max(wide, Width(c.dc, "again"))));
  // Explicit line breaks, with and without a preceding carriage return.
  r = {0, 0, 200, 0};
  // "\r\n" counts as one break, so two breaks give three lines, and no DT_WORDBREAK is needed for
  // that.
  EXPECT_EQ(DrawText(c.dc, "a\r\nb\nc", -1, &r, DT_CALCRECT), 3 * tm.tmHeight);
  // A word longer than the line only breaks with edit-control rules.
  r = {0, 0, wide / 2, 0};
  // The word stays on one line and sticks out of the rectangle.
  EXPECT_EQ(DrawText(c.dc, "Hello", -1, &r, DT_CALCRECT | DT_WORDBREAK), tm.tmHeight);
  r = {0, 0, wide / 2, 0};
  EXPECT_GE(DrawText(c.dc, "Hello", -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL), 2 * tm.tmHeight);
  r = {0, 0, 100, 100};
  // Empty text returns 0 and collapses the rectangle, even one that came in 100 by 100.
  EXPECT_EQ(DrawText(c.dc, "", 0, &r, DT_CALCRECT), 0);
  EXPECT_EQ(r, (TRect{0, 0, 0, 0}));
}

TEST(DrawText, EllipsesKeepTheTextInsideTheRectangle) {
  Canvas c(4, 4);
  ScopedFont f(Font("Arial", -11));
  SelectObject(c.dc, f);
  int limit = Width(c.dc, "abcdef");
  TRect r{0, 0, limit, 0};
  DrawText(c.dc, "abcdefghijklmnop", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_LE(r.Right, limit);
  // The cut drops no more than it must, so the result falls short of the limit by less than about
  // one wide letter.
  EXPECT_GE(r.Right, limit - Width(c.dc, "m"));
  const char* path = "C:\\Program Files\\Trevanto\\routes\\city.mrc";
  // The limit is the width of the expected result itself, so an exact match of Right means that
  // the dots replaced the middle and the last path component was kept.
  int pathLimit = Width(c.dc, "C:\\Prog...\\city.mrc");
  r = {0, 0, pathLimit, 0};
  DrawText(c.dc, path, -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_PATH_ELLIPSIS);
  EXPECT_EQ(r.Right, pathLimit);
}

TEST(DrawText, ModifyStringGivesTheShortenedText) {
  Canvas c(4, 4);
  ScopedFont f(Font("Arial", -11));
  SelectObject(c.dc, f);
  std::string text = "&Записать в ККМ";
  TRect r{0, 0, Width(c.dc, "Запи..."), 0};
  // The "&" takes no width, so the limit is measured without it, but it stays in the shortened
  // string.
  DrawText(c.dc, text, &r, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_EQ(text, "&Запи...");
  text = "&Записать";
  // Two pixels cannot hold even the dots; they are still written, with every letter gone and the
  // mark kept.
  r = {0, 0, 2, 0};
  DrawText(c.dc, text, &r, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_EQ(text, "&...");
  text = "fits";
  r = {0, 0, 200, 0};
  DrawText(c.dc, text, &r, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_EQ(text, "fits");
}

// A long text is cut where a short one with the same start is; tabs keep
// their stops while the cut is sought.
TEST(DrawText, EndEllipsisOfLongTexts) {
  Canvas c(4, 4);
  ScopedFont f(Font("Arial", -11));
  SelectObject(c.dc, f);
  struct Case {
    std::string text;
    UINT flags;
    std::string shown;
  } cases[] = {
      {"abcdefghij" + std::string(50000, 'x'), 0, "abcdef..."},
      {"ab\tcdefghij", DT_EXPANDTABS, "ab\tcdef..."},
  };
  TEXTMETRIC tm;
  GetTextMetrics(c.dc, &tm);
  for (Case& k : cases) {
    int limit = Width(c.dc, "abcdef...");
    // The default tab stops are 8 average character widths apart. "ab" ends before the first one,
    // so "cdef..." starts exactly there.
    if (k.flags & DT_EXPANDTABS) limit = 8 * tm.tmAveCharWidth + Width(c.dc, "cdef...");
    TRect r{0, 0, limit, 0};
    DrawText(c.dc, k.text, &r, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING | k.flags);
    EXPECT_EQ(k.text, k.shown);
    EXPECT_EQ(r.Right, limit);
  }
}

TEST(DrawText, PrefixUnderlinesTheMarkedCharacter) {
  Canvas c(60, 20);
  ScopedFont f(Font("Arial", -11));
  SelectObject(c.dc, f);
  SetBkMode(c.dc, TRANSPARENT);
  TEXTMETRIC tm;
  GetTextMetrics(c.dc, &tm);
  int wa = Width(c.dc, "a"), wA = Width(c.dc, "A");
  TRect r{0, 0, 60, 20};
  // "&A" marks the letter to underline and "&&" stands for one plain ampersand.
  DrawText(c.dc, "a&Ab && c", -1, &r, DT_SINGLELINE);
  // Below the baseline of characters without descenders only the underline
  // of "A" is drawn.
  int row = tm.tmAscent + 1;
  std::string line;
  // Reads two columns past "A" to show that the underline stops with its letter.
  for (int x = 0; x < wa + wA + 2; ++x) line += GetPixel(c.dc, x, row) == RGB(0, 0, 0) ? '#' : '.';
  EXPECT_EQ(line, std::string(static_cast<std::size_t>(wa), '.') + std::string(static_cast<std::size_t>(wA), '#') + "..");
  TRect calc{0, 0, 0, 0};
  DrawText(c.dc, "a&Ab && c", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
  // The mark has no width and the doubled ampersand counts once; with DT_NOPREFIX below, all three
  // ampersands are measured as they stand.
  EXPECT_EQ(calc.Right, Width(c.dc, "aAb & c"));
  DrawText(c.dc, "a&Ab && c", -1, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(calc.Right, Width(c.dc, "a&Ab && c"));
}

TEST(DrawText, AlignmentAndReturnValue) {
  Canvas c(100, 40);
  ScopedFont f(Font("Arial", -11));
  SelectObject(c.dc, f);
  SetBkMode(c.dc, TRANSPARENT);
  TEXTMETRIC tm;
  GetTextMetrics(c.dc, &tm);
  TRect r{0, 0, 100, 40};
  // The return value is the distance from the top of the rectangle to the bottom of the text,
  // which for DT_BOTTOM is the full height of 40.
  int ret = DrawText(c.dc, "HH", -1, &r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  EXPECT_EQ(ret, 40);
  TRect ink = InkBox(c.dc, 100, 40);
  EXPECT_LE(ink.Right, 100);
  EXPECT_GE(ink.Right, 97);
  // "H" has no descender, so its ink ends on the baseline, tmDescent above the bottom edge.
  EXPECT_LE(ink.Bottom, 40 - tm.tmDescent);
  Canvas d(100, 40);
  SelectObject(d.dc, f);
  SetBkMode(d.dc, TRANSPARENT);
  ret = DrawText(d.dc, "HH", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  // With a cell 14 high the text would start at (40 - 14) / 2 = 13 and the call return 13 + 14 =
  // 27.
  EXPECT_EQ(ret, (40 - tm.tmHeight) / 2 + tm.tmHeight);
  TRect mid = InkBox(d.dc, 100, 40);
  EXPECT_NEAR((mid.Left + mid.Right) / 2.0, 50, 2);
}
