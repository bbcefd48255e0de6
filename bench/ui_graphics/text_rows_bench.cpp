// Times laying out and drawing 2 000 words with the library's text layout
// (word wrap) against the platform's DrawText with DT_WORDBREAK on the same
// text, font and rectangle, and prints the ratio (target: at most 1.5).
#include "bench/common/bench_timing.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/forms/color_names.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/graphics/text_layout.h"

using namespace platform;

namespace {

// 2 000 words of Latin and Cyrillic, 1 to 11 letters each.
std::u16string Words() {
    const std::u16string latin = u"abcdefghijklmnopqrstuvwxyz", cyrillic = u"абвгдежзиклмнопрстуфхцчшщыэюя";
    std::u16string text;
    unsigned seed = 12345;
    for (int w = 0; w < 2000; ++w) {
        // Unsigned overflow wraps by definition, so the fixed seed yields the same text on every
        // run.
        seed = seed * 1103515245u + 12345u;
        // A remainder of 1 or 2 picks Latin and 0 Cyrillic, so about two words in three are Latin.
        const std::u16string& letters = (seed >> 20) % 3 ? latin : cyrillic;
        int length = 1 + static_cast<int>((seed >> 8) % 11);
        // Each letter shifts the same seed one bit further, so a word needs only one generator
        // step. A length of at most 11 keeps the shift at 10 or less.
        for (int i = 0; i < length; ++i) text += letters[(seed >> (i % 16)) % letters.size()];
        text += u' ';
    }
    return text;
}

}  // namespace

int main() {
    foundation::ComputePlatformFlags();
    constexpr int W = 600, H = 4000;
    BITMAPINFO bi{};
    // The negative height makes the bitmap top-down, with row 0 first in memory.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), W, -H, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bmp);
    HFONT font = CreateFont(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    SelectObject(dc, font);
    // Only the glyphs are drawn, with no background box behind them to add to the time.
    SetBkMode(dc, TRANSPARENT);
    const std::u16string text = Words();
    const TRect area{0, 0, W, H};

    double rows = bench::BestMilliseconds(15, [&] {
        TRect r = area;
        foundation::DrawTextRowsWide(dc, text, r, 1.0, clBlack, 0, 0, 0,
                                     foundation::cxTextKeepColor, foundation::cxTextKeepColor,
                                     nullptr, 0, 0, foundation::tlfWordBreak);
    });
    double platformText = bench::BestMilliseconds(15, [&] {
        // DrawTextW takes a pointer to a rectangle it may change, so each run starts from a fresh
        // copy of the constant area.
        TRect r = area;
        DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r, DT_WORDBREAK | DT_NOPREFIX);
    });
    const double ratio = rows / platformText;
    std::printf("%-44s %9.3f ms   %-40s %9.3f ms   ratio %5.2f (at most 1.5)%s\n",
                "DrawTextRowsWide, 2 000 words", rows, "DrawText DT_WORDBREAK", platformText, ratio,
                ratio <= 1.5 ? "" : "  OVER");
    // The bitmap and the font are still selected into the DC, and GDI doesn't delete a bitmap in
    // that state, so the DC goes first.
    DeleteDC(dc);
    DeleteObject(bmp);
    DeleteObject(font);
    return 0;
}
