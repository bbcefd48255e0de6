// Text layout: the wrapping, breaking, alignment, placing, measuring,
// prefix and highlight rules, Cyrillic words kept whole at spaces, and a
// picture of laid-out text to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/forms/bitmap.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/text.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/text_layout.h"
#include "ui/foundation/graphics/text_wide.h"

namespace foundation {
namespace {

using namespace platform;

// A white 32-bit surface with a 16-pixel font selected.
struct Surface {
    // The surface owns the DC, the bitmap and the font. The two old handles are what the DC came
    // with, kept for the destructor. Hand a Surface on by reference, since a copy would delete the
    // same handles again.
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr, oldFont = nullptr;
    HFONT font = nullptr;
    int width, height;
    Surface(int w, int h, int fontHeight = 16, int charset = DEFAULT_CHARSET)
        : width(w), height(h) {
        ComputePlatformFlags();
        BITMAPINFO bi{};
        // The negative height makes the bitmap top-down, so row 0 of its memory is the top row. At
        // 32 bits with BI_RGB it needs no colour table.
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        oldBitmap = SelectObject(dc, bitmap);
        // A new DIB section starts zeroed, which is black. Without this fill, Shows and
        // ShowsDarkInk would find black everywhere, text or no text.
        TRect all{0, 0, w, h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // In GDI a positive height asks for the height of the whole character cell, and the width
        // 0 leaves the widths to the face. The real metrics may still differ, so tests read them
        // from the DC instead of assuming 16.
        font = CreateFont(fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, static_cast<DWORD>(charset), 0,
                          0, 0, 0, "Tahoma");
        oldFont = SelectObject(dc, font);
    }
    ~Surface() {
        // GDI objects must not be deleted while selected, so the old ones go back in first and the
        // DC goes last.
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        DeleteObject(font);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Measures in the surface's own font, so tests can state widths as "as wide as this text" and
    // hold for whatever font is found. The length is in UTF-16 units: a surrogate pair counts as
    // two.
    int Width(const std::u16string& text) {
        TSize size;
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    // Whether any pixel of the rectangle has the colour.
    bool Shows(const TRect& r, COLORREF color) {
        // The right and bottom edges are outside the search, as in GDI rectangles. The match is
        // exact, so a blended edge pixel does not count.
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (GetPixel(dc, x, y) == color) return true;
        return false;
    }
    // Whether dark text shows: antialiased stems need not reach full black.
    bool ShowsDarkInk(const TRect& r) {
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                COLORREF c = GetPixel(dc, x, y);
                // Each channel must be below 0x60, so dark grey stems count, while white, the
                // yellow highlight and pale edge pixels do not.
                if (GetRValue(c) < 0x60 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60) return true;
            }
        return false;
    }
};

// The rows' texts.
std::vector<std::u16string> Rows(TcxTextRows& rows, int count) {
    // A row's text is a pointer into the record's text with a length and no terminator. The copies
    // made here stay valid after the record is gone or laid out again.
    std::vector<std::u16string> out;
    for (int i = 0; i < count; ++i) {
        const TcxTextRow& row = TextRowItem(rows, i);
        out.emplace_back(row.Text, static_cast<std::size_t>(row.TextLength));
    }
    return out;
}

// Lays out a text in a rectangle at the origin and returns what each row holds. The height of 1000
// is there so that, by default, the width alone shapes the result.
std::vector<std::u16string> Layout(Surface& s, const std::u16string& text, int width,
                                   unsigned flags, int height = 1000) {
    TcxTextParams params = InitTextParams(s.dc, flags);
    TcxTextRows rows;
    // The text must be in the record before MakeTextRows runs, because the rows point into the
    // buffer passed to it. The record is local, so only copies leave this function.
    rows.Text = text;
    int count = 0;
    MakeTextRows(s.dc, rows.Text.data(), static_cast<int>(rows.Text.size()), {0, 0, width, height},
                 params, rows, count);
    return Rows(rows, count);
}

using Texts = std::vector<std::u16string>;

TEST(TextLayout, LongWordsStayWholeUnlessBreakingIsAsked) {
    Surface s(200, 100);
    const std::u16string word = u"Abcdefghijkl";
    // One pixel more than six letters: "Abcdef" fits and the seventh letter does not, whatever the
    // font's widths.
    const int width = s.Width(u"Abcdef") + 1;
    // Without a breaking flag the word runs past the width as one row, and the wrap comes at the
    // blank after it.
    EXPECT_EQ(Layout(s, word + u" x", width, tlfWordBreak), (Texts{word, u"x"}));
    // Either flag alone is enough to break inside a word.
    for (unsigned breaking : {tlfFitWholeRows, tlfBreakLongWords}) {
        Texts rows = Layout(s, word, width, tlfWordBreak | breaking);
        ASSERT_GE(rows.size(), 2u) << breaking;
        EXPECT_EQ(rows[0], u"Abcdef") << breaking;
        // How the rest of the word splits depends on the font, so only the first row is fixed.
        // Joining the rows shows that no letter was lost or repeated at a break.
        std::u16string joined;
        for (const auto& r : rows) joined += r;
        EXPECT_EQ(joined, word) << breaking;
    }
    // Narrower than one character: one character per row.
    EXPECT_EQ(Layout(s, u"WMW", 2, tlfWordBreak | tlfBreakLongWords), (Texts{u"W", u"M", u"W"}));
}

TEST(TextLayout, TheBlankAtAWrapGoesByAlignment) {
    Surface s(200, 100);
    // Room for "ab c" but not for the "d", so the wrap goes back to the blank after "ab". Left
    // alignment keeps that blank at the end of its row. The other alignments drop it, where it
    // would otherwise shift or stretch the visible text.
    const int width = s.Width(u"ab c");
    struct Case {
        unsigned align;
        Texts rows;
    };
    for (Case c : {Case{tlfLeft, {u"ab ", u"cd"}}, Case{tlfRight, {u"ab", u"cd"}},
                   Case{tlfCenterH, {u"ab", u"cd"}}, Case{tlfJustifyWrapped, {u"ab", u"cd"}}})
        EXPECT_EQ(Layout(s, u"ab cd", width, tlfWordBreak | c.align), c.rows) << c.align;
    // A wrap at the blank itself skips it on the left; flag 25 skips all.
    const int narrow = s.Width(u"ab") + 1;
    EXPECT_EQ(Layout(s, u"ab cd", narrow, tlfWordBreak), (Texts{u"ab", u"cd"}));
    // Of the three blanks, the one at the wrap is skipped and the other two make a row of their
    // own. With tlfSkipSpacesAfterWrap that middle row disappears.
    EXPECT_EQ(Layout(s, u"ab   cd", narrow, tlfWordBreak), (Texts{u"ab", u"  ", u"cd"}));
    EXPECT_EQ(Layout(s, u"ab   cd", narrow, tlfWordBreak | tlfSkipSpacesAfterWrap),
              (Texts{u"ab", u"cd"}));
}

TEST(TextLayout, LineBreaksEndRowsAndAPairCountsOnce) {
    Surface s(200, 100);
    // CR and LF side by side are one break in either order. Two LFs are two breaks with an empty
    // row between them, and a break at the very end opens no further row.
    struct Case {
        std::u16string text;
        Texts rows;
    };
    for (const Case& c : {Case{u"a\r\nb", {u"a", u"b"}}, Case{u"a\n\rb", {u"a", u"b"}},
                          Case{u"a\n\nb", {u"a", u"", u"b"}}, Case{u"a\r\n", {u"a"}}})
        EXPECT_EQ(Layout(s, c.text, 150, tlfWordBreak), c.rows);
    // A single line ends at the first break, and the text after it is left out instead of being
    // joined on.
    EXPECT_EQ(Layout(s, u"a\r\nb", 150, tlfSingleLine), (Texts{u"a"}));
}

// The words of a text, in order.
Texts Words(const std::u16string& text) {
    // Runs of blanks give no empty words, so texts can be compared without regard to the blanks
    // dropped or kept at wraps.
    Texts words;
    std::u16string word;
    // The added blank closes the last word, which would otherwise stay in `word` and be lost.
    for (char16_t c : text + u" ") {
        if (c != u' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

TEST(TextLayout, CyrillicWrapsAtSpacesNotByLetter) {
    // The font's character set is Cyrillic; the text is still read as UTF-8.
    Surface s(300, 200, 16, RUSSIAN_CHARSET);
    const std::string text = "Записать маршрут в ККМ и прочитать тарифы";
    // Each width is that of a beginning of the text plus one pixel, so the first row must end with
    // that beginning's last word: after one, two and three words in turn.
    for (const char16_t* widest : {u"Записать", u"Записать маршрут", u"Записать маршрут в"}) {
        TcxTextParams params = InitTextParams(s.dc, tlfWordBreak);
        TcxTextRows rows;
        int count = 0;
        EXPECT_TRUE(LayoutTextRowsOnDC(s.dc, text, {0, 0, s.Width(widest) + 1, 200}, params, rows,
                                       count));
        // The words are gathered row by row and compared with those of the whole text. A word
        // split across two rows would come out as two pieces and fail, while blanks at the wraps
        // make no difference.
        Texts got = Rows(rows, count), words;
        ASSERT_GE(got.size(), 2u);
        for (const auto& row : got)
            for (const auto& w : Words(row)) words.push_back(w);
        EXPECT_EQ(words, Words(Utf8ToUtf16(text))) << Utf16ToUtf8(widest);
        EXPECT_EQ(Words(got[0]).back(), Words(widest).back());
    }
}

TEST(TextLayout, OnACanvasWithACyrillicFontTheTextIsReadAsUTF8) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(200, 80);
    TcxCanvas canvas(bitmap.Canvas());
    canvas.CurrentFont()->SetName("Tahoma");
    canvas.CurrentFont()->SetHeight(16);
    canvas.CurrentFont()->SetCharset(RUSSIAN_CHARSET);
    TcxTextParams params = TextParamsForCanvas(&canvas, tlfWordBreak);
    TEXTMETRIC tm{};
    GetTextMetrics(canvas.DCHandle(), &tm);
    // Neither extra spacing nor external leading is asked for here, so a row is exactly as high as
    // the font.
    EXPECT_EQ(params.RowHeight, tm.tmHeight);
    EXPECT_EQ(params.CharSet, RUSSIAN_CHARSET);
    TcxTextRows rows;
    int count = 0;
    // Each Cyrillic letter takes two bytes in UTF-8. Were the bytes read in the font's single-byte
    // character set, the row would hold two characters for each letter and differ from the
    // converted text.
    const std::string text = "Прочитать тарифы";
    EXPECT_TRUE(LayoutTextRowsOnCanvas(&canvas, text, {0, 0, 200, 80}, params, rows, count));
    EXPECT_EQ(Rows(rows, count), (Texts{Utf8ToUtf16(text)}));
    TRect r{0, 0, 200, 80};
    // The result is the height of the rows drawn: one font height, since the text fits into 200
    // pixels although wrapping is on.
    EXPECT_EQ(DrawTextRows(&canvas, "Прочитать тарифы из ККМ", r, 1.0, clBlack, 0, 0, 0, nullptr,
                           tlfWordBreak),
              tm.tmHeight);
    // A spot check at the left edge, two pixels under the row: the area below the text is still
    // white.
    EXPECT_EQ(GetPixel(canvas.DCHandle(), 0, tm.tmHeight + 2), RGB(255, 255, 255));
}

TEST(TextLayout, SpreadRowsShareTheHeight) {
    // The parameters are filled by hand and no DC is passed, so the expected positions are plain
    // arithmetic that no font can change.
    TcxTextParams params;
    params.TextHeight = 10;
    params.RowHeight = 10;
    params.VertAlignment = 3;
    TcxTextRows rows;
    // Only the count is raised. The row records keep their default values, since just the origins
    // set by PlaceTextRows are read below.
    for (int i = 0; i < 3; ++i) ++rows.Count;
    // The first row starts at the top and the last one ends at the bottom. The height is 120 - 20
    // = 100; less one row of 10 that leaves 90 for two steps of 45, giving 20, 65 and 110, and 110
    // + 10 is the bottom edge again.
    PlaceTextRows(nullptr, {0, 20, 50, 120}, params, rows, 3);
    EXPECT_EQ(TextRowItem(rows, 0).TextOrigin.Y, 20);
    EXPECT_EQ(TextRowItem(rows, 1).TextOrigin.Y, 65);
    EXPECT_EQ(TextRowItem(rows, 2).TextOrigin.Y, 110);
    // A remainder goes one unit each to the first rows: 91 = 2 x 45 + 1.
    PlaceTextRows(nullptr, {0, 0, 50, 101}, params, rows, 3);
    EXPECT_EQ(TextRowItem(rows, 1).TextOrigin.Y, 46);
    EXPECT_EQ(TextRowItem(rows, 2).TextOrigin.Y, 91);
}

TEST(TextLayout, RowsBeyondThirtyTwoGoToTheGrowingArray) {
    Surface s(100, 100);
    std::u16string text;
    // Forty rows pass the limit of thirty-two by eight. The break after the last "w" adds no row,
    // so the count is 40 and not 41.
    for (int i = 0; i < 40; ++i) text += u"w\n";
    Texts rows = Layout(s, text, 100, tlfWordBreak | tlfCalcRect);
    ASSERT_EQ(rows.size(), 40u);
    // Index 39 lies past the first thirty-two, so it reads a row from the growing array.
    EXPECT_EQ(rows[39], u"w");
}

TEST(TextLayout, MeasuringReturnsTheLongerLineAndTwoRowsAndDrawsNothing) {
    Surface s(300, 100);
    TEXTMETRIC tm{};
    GetTextMetrics(s.dc, &tm);
    // Far too small on purpose. Measuring keeps the left and top and works out the right and
    // bottom from the text, and the width of 10 does not wrap the lines even though tlfWordBreak
    // is set.
    TRect r{10, 10, 20, 20};
    int height = DrawTextRowsWide(s.dc, u"short\r\nthe longer line", r, 1.0, clBlack, 0, 0, 0,
                                  cxTextKeepColor, cxTextKeepColor, nullptr, 0, 0,
                                  tlfWordBreak | tlfCalcRect);
    EXPECT_EQ(r, (TRect{10, 10, 10 + s.Width(u"the longer line"), 10 + 2 * tm.tmHeight}));
    // The return value is the height of the rows alone, without the rectangle's top offset of 10.
    EXPECT_EQ(height, 2 * tm.tmHeight);
    EXPECT_FALSE(s.Shows({0, 0, 300, 100}, RGB(0, 0, 0)));
    // With the row count asked for.
    r = {0, 0, 50, 50};
    // With tlfCalcRowCount the call returns the number of rows, where it returned their height
    // above.
    EXPECT_EQ(DrawTextRowsWide(s.dc, u"a\nb\nc", r, 1.0, clBlack, 0, 0, 0, cxTextKeepColor,
                               cxTextKeepColor, nullptr, 0, 0, tlfCalcRect | tlfCalcRowCount),
              3);
}

TEST(TextLayout, PrefixesAreRemoved) {
    Surface s(300, 100);
    struct Case {
        std::u16string text, shown;
    };
    // A single & goes, a doubled one leaves one, and one at the end goes with nothing after it to
    // mark.
    for (const Case& c : {Case{u"&File", u"File"}, Case{u"a&&b", u"a&b"}, Case{u"end&", u"end"}}) {
        // The rectangle is only measured. Its new width must equal that of the text without
        // prefixes, which shows that they are gone before measuring and not merely left undrawn.
        TRect r{0, 0, 1, 0};
        DrawTextRowsWide(s.dc, c.text, r, 1.0, clBlack, 0, 0, 0, cxTextKeepColor, cxTextKeepColor,
                         nullptr, 0, 0, tlfSingleLine | tlfCalcRect | tlfRemovePrefix);
        EXPECT_EQ(r.Width(), s.Width(c.shown)) << Utf16ToUtf8(c.text);
    }
}

TEST(TextLayout, HighlightsOnlyInsideTheText) {
    const COLORREF yellow = RGB(255, 255, 0);
    struct Case {
        int start, length;
        bool shows;
    };
    // The text has four characters, 0 to 3. Start 1 covers "bc", and start 5 lies past the end.
    // Start -1 highlights nothing, though its three characters would reach into the text. Start 3
    // with length 100 is cut down to the "d".
    for (Case c : {Case{1, 2, true}, Case{5, 2, false}, Case{-1, 3, false}, Case{3, 100, true}}) {
        // A new surface for each case, so that yellow left by an earlier one cannot count.
        Surface s(100, 30);
        TRect r{0, 0, 100, 30};
        DrawTextRowsWide(s.dc, u"abcd", r, 1.0, clBlack, 0, 0, 0, clWhite, yellow, nullptr,
                         c.start, c.length, tlfSingleLine);
        EXPECT_EQ(s.Shows({0, 0, 100, 30}, yellow), c.shows) << c.start << "+" << c.length;
        // The letters outside the highlight are drawn black in each case, so a refused highlight
        // must not take the text with it.
        EXPECT_TRUE(s.ShowsDarkInk({0, 0, 100, 30}));
    }
}

// Rows that reach past the rectangle are cut at it, and the DC's clip is
// what it was afterwards, whether one was set or not.
TEST(TextLayout, CutRowsStayInsideAndTheClipIsPutBack) {
    struct Case {
        const char* name;
        // Right edge of the text's rectangle. At 40 the text is too long and has to be cut; at 200
        // the rectangle ends short of the 220-pixel surface, so ink past it would still be seen.
        int right;
        int highlightStart, highlightLength;
        unsigned flags;
    };
    for (const Case& c : {Case{"inside", 200, 0, 0, tlfSingleLine}, Case{"cut", 40, 0, 0, tlfSingleLine},
                          Case{"highlight", 200, 2, 3, tlfSingleLine}, Case{"cut highlight", 40, 2, 3, tlfSingleLine},
                          Case{"ellipsis", 40, 0, 0, tlfSingleLine | tlfEndEllipsis}}) {
        // Each case runs on a DC without a clip and on one that has its own, because putting back
        // "none" and putting back a region are different results.
        for (const bool clipped : {false, true}) {
            Surface s(220, 30);
            // This clip is wider and lower than the text's rectangle, so a cut at 40 can only come
            // from the drawing call.
            HRGN before = CreateRectRgn(0, 0, 210, 25);
            if (clipped) SelectClipRgn(s.dc, before);
            TRect r{0, 0, c.right, 20};
            DrawTextRowsWide(s.dc, u"Остановка у вокзала", r, 1.0, clBlack, 0, 0, 0, clWhite, RGB(255, 255, 0),
                             nullptr, c.highlightStart, c.highlightLength, c.flags);
            EXPECT_TRUE(s.ShowsDarkInk({0, 0, c.right, 20})) << c.name;
            EXPECT_FALSE(s.ShowsDarkInk({c.right, 0, 220, 30})) << c.name << " clipped " << clipped;
            // GetClipRgn copies into a region that must already exist, hence the empty one. It
            // returns 1 when the DC has a clip and 0 when it has none, and only in the first case
            // is there something to compare.
            HRGN after = CreateRectRgn(0, 0, 0, 0);
            EXPECT_EQ(GetClipRgn(s.dc, after), clipped ? 1 : 0) << c.name;
            if (clipped) {
                EXPECT_TRUE(EqualRgn(before, after)) << c.name;
            }
            // The DC keeps its own copy of a clip region, so both regions still belong to the test
            // and may be deleted while the clip is set.
            DeleteObject(after);
            DeleteObject(before);
        }
    }
}

// The parameters are those of the font selected at the call, whichever was
// selected before on the same DC or on another, with the flags and spacing
// of the call; the ellipsis takes the DC's character extra at the call.
TEST(TextLayout, ParamsFollowTheFontFlagsAndSpacingOfEachCall) {
    Surface a(40, 40, 16), b(40, 40, 16);
    // Differs from the surfaces' font in both height and weight. The test owns it and must
    // deselect it before deleting it.
    const HFONT big = CreateFont(30, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    const unsigned cell = tlfSingleLine | tlfEndEllipsis;
    struct Step {
        const char* name;
        Surface* s;
        HGDIOBJ font;
        unsigned flags;
        double spacing;
        int charExtra;
    };
    // The order matters. Each step changes the font, the DC, the flags, the spacing or the
    // character extra against the step before it, so parameters carried over from an earlier call
    // would fail the comparison.
    const Step steps[] = {
        {"first", &a, a.font, cell, 1.0, 0},
        {"another font on the same DC", &a, big, cell, 1.0, 0},
        {"the first font back", &a, a.font, cell, 1.0, 0},
        {"other spacing", &a, a.font, cell, 1.5, 0},
        {"other flags", &a, a.font, tlfWordBreak | tlfExternalLeading | tlfRight, 1.0, 0},
        {"character extra", &a, a.font, cell, 1.0, 3},
        {"the other font on another DC", &b, big, cell, 1.0, 0},
        {"the first font on the first DC", &a, a.font, cell, 1.0, 0},
    };
    int heights[2] = {0, 0};
    for (const Step& k : steps) {
        SCOPED_TRACE(k.name);
        const HDC dc = k.s->dc;
        SelectObject(dc, k.font);
        // Set before the dots are measured and before InitTextParams, so that the expected and the
        // actual ellipsis width both include the extra.
        SetTextCharacterExtra(dc, k.charExtra);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        TSize dots{};
        GetTextExtentPoint32W(dc, u"...", 3, &dots);
        const TcxTextParams p = InitTextParams(dc, k.flags, k.spacing);
        // The font's external leading counts only when the flag asks for it, and is then part of
        // the row height that the spacing multiplies.
        const int leading = k.flags & tlfExternalLeading ? tm.tmExternalLeading : 0;
        EXPECT_EQ(p.TextHeight, tm.tmHeight);
        EXPECT_EQ(p.ExternalLeading, leading);
        // nearbyint rounds halves to the even number in the default mode. At spacing 1.5 a height
        // of 19 gives 28.5 and becomes 28, while 21 gives 31.5 and becomes 32.
        EXPECT_EQ(p.RowHeight, static_cast<int>(std::nearbyint((tm.tmHeight + leading) * k.spacing)));
        EXPECT_EQ(p.IsBold, tm.tmWeight >= FW_BOLD);
        EXPECT_EQ(p.MaxCharWidth, tm.tmMaxCharWidth);
        EXPECT_EQ(p.HorzAlignment, static_cast<int>(k.flags & tlfHorzMask));
        EXPECT_EQ(p.WordBreak, (k.flags & tlfWordBreak) != 0);
        EXPECT_EQ(p.SingleLine, (k.flags & tlfSingleLine) != 0);
        // Without tlfEndEllipsis the width stays 0, even when the DC could have measured the dots.
        EXPECT_EQ(p.EllipsisWidth, k.flags & tlfEndEllipsis ? dots.cx : 0);
        // The comparison is used as an index: 0 for the surfaces' own font, 1 for the big one.
        heights[k.font == big] = tm.tmHeight;
        SetTextCharacterExtra(dc, 0);
    }
    // Else the steps would not tell the fonts apart.
    EXPECT_NE(heights[0], heights[1]);
    // The last step put the first DC back on its own font, so only the second still has the big
    // one selected. It is taken out before it is deleted.
    SelectObject(b.dc, b.font);
    DeleteObject(big);
}

// A single row runs to the first line break whatever the width, is
// measured in the font at full height, and fits when the rectangle is as
// wide; only full justification trims its blanks and counts them.
TEST(TextLayout, SingleRowsEndAtTheFirstLineBreak) {
    Surface s(400, 40);
    const std::u16string cell = u"Заводская 12";
    // Measured from the font, so "fits" and "one pixel short" sit on either side of the exact
    // limit.
    const int cellWidth = s.Width(cell);
    struct Case {
        const char* name;
        std::u16string text;
        int width;
        unsigned flags;
        std::u16string row;
        // The expected return value of MakeTextRows. A row that does not fit is still made whole,
        // so the text and count checks below apply to it too.
        bool fits;
        int breaks;
    };
    // Counting rows ignores the width: 5 pixels still "fit". With full justification "a b c  "
    // loses its two closing blanks and counts the two inside it, while "a b  " justified only at
    // wraps keeps its blanks and counts none. An expanded tab stays one character in the row's
    // text and changes only the measured width.
    const Case cases[] = {
        {"fits", cell, cellWidth, 0, cell, true, 0},
        {"one pixel short", cell, cellWidth - 1, 0, cell, false, 0},
        {"counting rows", cell, 5, tlfCalcRowCount, cell, true, 0},
        {"a line break inside", u"ab\r\ncd", 400, 0, u"ab", true, 0},
        {"a line break first", u"\nab", 400, 0, u"", true, 0},
        {"a surrogate pair", u"a\U0001D11Eb", 400, 0, u"a\U0001D11Eb", true, 0},
        {"right aligned keeps its blanks", u"ab  ", 400, tlfRight, u"ab  ", true, 0},
        {"justified wrapped keeps its blanks", u"a b  ", 400, tlfJustifyWrapped, u"a b  ", true, 0},
        {"justified fully", u"a b c  ", 400, tlfJustifyAll, u"a b c", true, 2},
        {"tabs expanded", u"a\tb", 400, tlfExpandTabs, u"a\tb", true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TcxTextParams params = InitTextParams(s.dc, tlfSingleLine | k.flags);
        TcxTextRows rows;
        rows.Text = k.text;
        int count = 0;
        EXPECT_EQ(MakeTextRows(s.dc, rows.Text.data(), static_cast<int>(rows.Text.size()), {0, 0, k.width, 40},
                               params, rows, count),
                  k.fits);
        ASSERT_EQ(count, 1);
        const TcxTextRow& row = TextRowItem(rows, 0);
        EXPECT_EQ(std::u16string(row.Text, static_cast<std::size_t>(row.TextLength)), k.row);
        // The row starts at the first character of the record's own text: it points there and
        // holds no copy.
        EXPECT_EQ(row.Text, rows.Text.data());
        EXPECT_EQ(row.StartOffset, 0);
        EXPECT_EQ(row.BreakCount, k.breaks);
        TSize extent{};
        // Measures the expected row text, not the whole text, so trimmed blanks and anything after
        // a line break must be missing from the row's width.
        CalcTextExtents(s.dc, k.row.data(), static_cast<int>(k.row.size()), params.ExpandTabs, extent);
        EXPECT_EQ(row.TextExtents.cx, extent.cx);
        // The height comes from the parameters, so the empty row before a leading line break has a
        // full row's height as well.
        EXPECT_EQ(row.TextExtents.cy, params.TextHeight);
    }
}

// One record laid out text after text, as a cell's view info is, holds
// each text alone: a shorter one after a longer keeps nothing of it, one
// longer than any before grows it, and the rows lie in the text held now.
TEST(TextLayout, OneRecordLaysOutTextAfterText) {
    Surface s(800, 40);
    const TcxTextParams params = InitTextParams(s.dc, tlfSingleLine);
    // The order is what is tested: long, short, none, then surrogate pairs, then one longer than
    // all before it, then short again. Moving the entries would lose the shrinking and growing
    // steps.
    const std::string texts[] = {
        "Остановка «Заводская» — конечная, платформа 2",
        "ab",
        "",
        "Ж\U0001D11E",
        "x\U0001D11E\U0001D11Ey",
        "a text longer than any before it: Садовая улица 12, \U0001F68C к вокзалу через центр",
        "Маршрут 7",
    };
    // Declared outside the loop on purpose, so that each text meets what the one before it left in
    // the record.
    TcxTextRows rows;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::u16string wide = Utf8ToUtf16(text);
        // Starts at a value no layout gives, so the 0 expected for an empty text must have been
        // written by the call.
        int count = -1;
        EXPECT_TRUE(LayoutTextRowsOnDC(s.dc, text, {0, 0, 800, 40}, params, rows, count));
        EXPECT_EQ(rows.Text, wide);
        if (wide.empty()) {
            EXPECT_EQ(count, 0);
            continue;
        }
        ASSERT_EQ(count, 1);
        EXPECT_EQ(Rows(rows, count), Texts{wide});
        // A longer text may move the buffer. The row has to point at the buffer as it is now and
        // not at one from an earlier text.
        EXPECT_EQ(TextRowItem(rows, 0).Text, rows.Text.data());
        EXPECT_EQ(TextRowItem(rows, 0).TextExtents.cx, s.Width(wide));
    }
}

// A cell's text taken as stored is placed, clipped and drawn to the pixel as
// the rows laid out over its wide copy are; a text that would need an
// ellipsis, tab stops or justification is left to those rows.
TEST(TextLayout, ASingleRowDrawsAsTheRowsOfItsWideText) {
    const unsigned guards = tlfNoLeftOverhang | tlfNoTopOverhang;
    struct Case {
        const char* name;
        std::string text;
        TRect rect;
        unsigned flags;
        // Whether LayoutSingleTextRow takes the text. When false, it declines and the caller has
        // to go through the laid-out rows.
        bool laidOut;
    };
    // An ellipsis is refused only when it would really be needed: "ab" with tlfEndEllipsis is
    // taken, the text too wide for its cell is not. Tabs to expand and full justification are
    // refused in these cases even though the text has room.
    const Case cases[] = {
        {"inside", "Маршрут 7", {4, 4, 150, 30}, 0, true},
        {"wider than the cell", "Остановка у вокзала", {4, 4, 60, 30}, 0, true},
        {"lower than a row", "Остановка", {4, 4, 150, 12}, 0, true},
        {"centred", "Маршрут 7", {4, 4, 150, 30}, tlfCenterH | tlfCenterV, true},
        {"centred and wider", "Остановка у вокзала", {4, 4, 61, 30}, tlfCenterH | tlfCenterV, true},
        {"right and bottom", "12345.75", {4, 4, 150, 30}, tlfRight | tlfBottom, true},
        {"right, wider, guarded", "1234567890123", {4, 4, 40, 12}, tlfRight | tlfBottom | guards, true},
        {"unclipped", "Остановка у вокзала", {4, 4, 60, 12}, tlfNoClip, true},
        {"up to the line break", "ab\r\ncd", {4, 4, 150, 30}, 0, true},
        {"a line break first", "\nab", {4, 4, 150, 30}, 0, true},
        {"malformed bytes", "a\x80\xC0\xAFz\xD0", {4, 4, 150, 30}, 0, true},
        {"an ellipsis that is not needed", "ab", {4, 4, 150, 30}, tlfEndEllipsis, true},
        {"an ellipsis", "Остановка у вокзала", {4, 4, 60, 30}, tlfEndEllipsis, false},
        {"tab stops", "a\tb", {4, 4, 150, 30}, tlfExpandTabs, false},
        {"justified", "a b c", {4, 4, 150, 30}, tlfJustifyAll, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Two equal surfaces, one for each way of drawing, so that they can be compared pixel by
        // pixel at the same coordinates.
        Surface single(160, 40), rows(160, 40);
        const unsigned flags = tlfSingleLine | k.flags;
        const TcxTextParams params = InitTextParams(single.dc, flags);
        TcxSingleTextRow row;
        ASSERT_EQ(LayoutSingleTextRow(single.dc, k.text, k.rect, params, row), k.laidOut);
        if (!k.laidOut) continue;
        SetBkMode(single.dc, TRANSPARENT);
        DrawSingleTextRow(single.dc, k.text, row);
        TRect rect = k.rect;
        // The same bytes go through the wide conversion here. In the malformed case, both ways
        // must therefore turn bad UTF-8 into the same glyphs.
        DrawTextRowsWide(rows.dc, Utf8ToUtf16(k.text), rect, 1.0, clBlack, 0, 0, 0, cxTextKeepColor,
                         cxTextKeepColor, nullptr, 0, 0, flags);
        // Two blank surfaces would also be equal, so the test records whether anything was drawn
        // at all.
        bool inked = false;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 160; ++x) {
                const COLORREF pixel = GetPixel(single.dc, x, y);
                ASSERT_EQ(pixel, GetPixel(rows.dc, x, y)) << x << "," << y;
                inked = inked || pixel != RGB(255, 255, 255);
            }
        // Only the text that begins with a line break has an empty first row and leaves the
        // surface white. The index needs a text that is not empty, which holds for the cases
        // above.
        EXPECT_EQ(inked, k.text[0] != '\n');
    }
}

// Moved by an offset, a row draws where one laid out there draws.
TEST(TextLayout, AMovedSingleRowDrawsWhereOneLaidOutThereDoes) {
    Surface moved(160, 40), there(160, 40);
    const TcxTextParams params = InitTextParams(moved.dc, tlfSingleLine);
    const std::string text = "Остановка у вокзала";
    TcxSingleTextRow row, laid;
    // The same 60 by 12 rectangle is used at both places: moved by 7 and 9, it becomes {7, 9, 67,
    // 21}.
    ASSERT_TRUE(LayoutSingleTextRow(moved.dc, text, {0, 0, 60, 12}, params, row));
    TSize extent{};
    GetTextExtentPoint32(moved.dc, text.data(), static_cast<int>(text.size()), &extent);
    // The text must be wider than its rectangle, or no cut would take place and a clip left behind
    // at the old position would go unnoticed.
    ASSERT_GT(extent.cx, 60);
    OffsetSingleTextRow(row, 7, 9);
    // Parameters taken from one DC serve the other, since both surfaces select the same font.
    ASSERT_TRUE(LayoutSingleTextRow(there.dc, text, {7, 9, 67, 21}, params, laid));
    DrawSingleTextRow(moved.dc, text, row);
    DrawSingleTextRow(there.dc, text, laid);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 160; ++x) ASSERT_EQ(GetPixel(moved.dc, x, y), GetPixel(there.dc, x, y)) << x << "," << y;
}

TEST(TextLayout, EndEllipsisCutsTheLastRowAndMaxRowsLimits) {
    Surface s(120, 60);
    const std::u16string text = u"one two three four five six seven";
    TRect r{0, 0, 60, 60};
    TcxTextParams params = InitTextParams(s.dc, tlfWordBreak | tlfEndEllipsis);
    TcxTextRows rows;
    rows.Text = text;
    int count = 0;
    // False, because two rows of 60 pixels cannot hold the seven words. The count still gives the
    // two rows that were made.
    EXPECT_FALSE(MakeTextRows(s.dc, rows.Text.data(), static_cast<int>(text.size()), r, params,
                              rows, count, 2));
    EXPECT_EQ(count, 2);
    // The last row of an ellipsis layout takes words past the width.
    EXPECT_GT(TextRowItem(rows, 1).TextExtents.cx, 60);
    // The 2 is the limit of rows again, so the returned height can be checked as two rows.
    int drawn = DrawTextRowsWide(s.dc, text, r, 1.0, clBlack, 0, 0, 2, cxTextKeepColor,
                                 cxTextKeepColor, nullptr, 0, 0, tlfWordBreak | tlfEndEllipsis);
    EXPECT_EQ(drawn, 2 * params.RowHeight);
    // The last row is laid out wider than 60, so these two checks show that drawing cuts it at the
    // right edge and that no third row follows.
    EXPECT_FALSE(s.Shows({60, 0, 120, 60}, RGB(0, 0, 0)));
    EXPECT_FALSE(s.Shows({0, 2 * params.RowHeight, 60, 60}, RGB(0, 0, 0)));
}

TEST(TextLayout, TooSmallTextIsAGreyPattern) {
    struct Case {
        int weight;
        bool checkered;
    };
    for (Case c : {Case{FW_NORMAL, true}, Case{FW_BOLD, false}}) {
        Surface s(60, 20, 5);
        // The surface already has a 5-pixel font, but of normal weight. This one takes the weight
        // of the case.
        HFONT font = CreateFont(5, 0, 0, 0, c.weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
        HGDIOBJ old = SelectObject(s.dc, font);
        TRect r{0, 0, 60, 20};
        DrawTextRowsWide(s.dc, u"tiny words", r, 1.0, clBlack, 0, 0, 0, cxTextKeepColor,
                         cxTextKeepColor, nullptr, 0, 0, tlfPatternSmallText);
        // Rows 1 to 3 of the 5-pixel band: black and window colour
        // alternating, or all black; nothing above or below.
        for (int y = 1; y < 4; ++y)
            for (int x = 0; x < 10; ++x) {
                // For normal weight, a pixel is black where x + y is even: in row 1 that is x = 1,
                // 3, 5, and in row 2 it is x = 0, 2, 4. Bold text fills each pixel.
                bool black = !c.checkered || (x + y) % 2 == 0;
                ASSERT_EQ(GetPixel(s.dc, x, y), black ? RGB(0, 0, 0) : GetSysColor(COLOR_WINDOW))
                    << c.weight << " at " << x << ", " << y;
            }
        EXPECT_EQ(GetPixel(s.dc, 2, 0), RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(s.dc, 2, 4), RGB(255, 255, 255));
        // The test's font is deselected before it is deleted, which also leaves the surface's own
        // font in place for its destructor.
        SelectObject(s.dc, old);
        DeleteObject(font);
    }
}

// Layouts side by side, to look at: wrapped left, centred, right and
// justified paragraphs, an ellipsis, a highlight, and Cyrillic.
TEST(TextLayout, WritesAPictureOfItsLayouts) {
    Surface s(480, 300);
    const std::u16string para =
        u"The quick brown fox jumps over the lazy dog while the route is written to the register.";
    const unsigned aligns[] = {tlfLeft, tlfCenterH, tlfRight, tlfJustifyWrapped};
    HBRUSH frame = CreateSolidBrush(RGB(200, 200, 200));
    for (int i = 0; i < 4; ++i) {
        // Four columns, each 105 wide with a gap of 10: 10 to 115, 125 to 230, 240 to 345 and 355
        // to 460, inside the 480 pixels of the surface.
        TRect r{10 + 115 * i, 10, 115 * i + 115, 150};
        FrameRect(s.dc, &r, frame);
        DrawTextRowsWide(s.dc, para, r, 1.0, clBlack, 2, 2, 0, cxTextKeepColor, cxTextKeepColor,
                         nullptr, 0, 0, tlfWordBreak | aligns[i]);
    }
    TRect cut{10, 160, 200, 200};
    FrameRect(s.dc, &cut, frame);
    // The highlight starts at character 4 and is 11 long, which is "quick brown", in white on
    // navy. At most two rows are drawn.
    DrawTextRowsWide(s.dc, para, cut, 1.0, clNavy, 0, 0, 2, clWhite, clNavy, nullptr, 4, 11,
                     tlfWordBreak | tlfEndEllipsis);
    TRect cutLow{10, 210, 200, 250};
    FrameRect(s.dc, &cutLow, frame);
    // A row limit of 0 means none, so here the 40-pixel height decides how many whole rows there
    // are before the ellipsis.
    DrawTextRowsWide(s.dc, para, cutLow, 1.0, clBlack, 0, 0, 0, cxTextKeepColor, cxTextKeepColor,
                     nullptr, 0, 0, tlfWordBreak | tlfEndEllipsis | tlfFitWholeRows);
    TRect cyr{220, 160, 360, 290};
    FrameRect(s.dc, &cyr, frame);
    // Spacing of 1.2 with centring in both directions shows the rows placed as one block.
    DrawTextRowsWide(s.dc, Utf8ToUtf16("Записать маршрут в ККМ. Прочитать тарифы из ККМ."), cyr,
                     1.2, clMaroon, 0, 0, 0, cxTextKeepColor, cxTextKeepColor, nullptr, 0, 0,
                     tlfWordBreak | tlfCenterH | tlfCenterV);
    TRect spread{370, 160, 470, 290};
    FrameRect(s.dc, &spread, frame);
    DrawTextRowsWide(s.dc, u"one\ntwo\nthree", spread, 1.0, clGreen, 0, 0, 0, cxTextKeepColor,
                     cxTextKeepColor, nullptr, 0, 0, tlfSpreadV | tlfCenterH);
    DeleteObject(frame);
    // Only the saving is checked. Whether the layouts look right is left to whoever opens the
    // picture.
    EXPECT_TRUE(SaveDCPNG(s.dc, std::string(TEXT_LAYOUT_TEST_OUTPUT_DIR) + "/text_layout.png"));
}

}  // namespace
}  // namespace foundation
