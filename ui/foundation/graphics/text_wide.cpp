// Wide text through the platform's text calls.
#include "ui/foundation/graphics/text_wide.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/gdi/text.h"
#include "ui/foundation/core/platform_flags.h"

namespace foundation {

using namespace platform;

namespace {

bool WideCalls() { return PlatformFlags().PlatformNT; }

// The narrow text of a wide one, with the narrow position where each wide
// character (code unit) starts, so narrow answers map back.
struct Narrow {
    std::string text;
    std::vector<int> start;  // per code unit; one more entry for the end
};

// Converts a surrogate pair as one character, as its halves have no narrow form alone. Both halves
// get the same start: a pair followed by "a" gives starts 0, 0, 4 and the end 5.
Narrow ToNarrow(const char16_t* text, int length) {
    Narrow out;
    out.start.reserve(static_cast<std::size_t>(length) + 1);
    for (int i = 0; i < length;) {
        int units = (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < length &&
                     text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
                        ? 2
                        : 1;
        for (int k = 0; k < units; ++k) out.start.push_back(static_cast<int>(out.text.size()));
        out.text += Utf16ToUtf8(std::u16string_view(text + i, static_cast<std::size_t>(units)));
        i += units;
    }
    // Thanks to this end entry, callers can read start[i + 1] for the last character without a
    // check.
    out.start.push_back(static_cast<int>(out.text.size()));
    return out;
}

// A negative length means the text ends at its null character; with null text it counts as 0.
int Length(const char16_t* text, int length) {
    if (length >= 0 || !text) return std::max(length, 0);
    return static_cast<int>(std::char_traits<char16_t>::length(text));
}

}  // namespace

// `rect` goes both ways: with DT_CALCRECT the call draws nothing and stores the measured size
// there, which CalcTextExtents uses.
int DrawTextWide(HDC dc, const char16_t* text, int length, TRect& rect, unsigned format) {
    length = Length(text, length);
    if (WideCalls()) return DrawTextW(dc, text, length, &rect, format);
    Narrow n = ToNarrow(text, length);
    return DrawText(dc, n.text.c_str(), static_cast<int>(n.text.size()), &rect, format);
}

bool GetTextExtentPointWide(HDC dc, const char16_t* text, int length, TSize& size) {
    length = Length(text, length);
    if (WideCalls()) return GetTextExtentPoint32W(dc, text, length, &size);
    Narrow n = ToNarrow(text, length);
    return GetTextExtentPoint32(dc, n.text.c_str(), static_cast<int>(n.text.size()), &size);
}

bool GetTextExtentExPointWide(HDC dc, const char16_t* text, int length, int maxExtent, int* fit,
                              int* dx, TSize& size) {
    length = Length(text, length);
    if (WideCalls()) return GetTextExtentExPointW(dc, text, length, maxExtent, fit, dx, &size);
    Narrow n = ToNarrow(text, length);
    std::vector<int> narrowDx(n.text.size());
    int narrowFit = 0;
    if (!GetTextExtentExPoint(dc, n.text.c_str(), static_cast<int>(n.text.size()), maxExtent,
                              fit ? &narrowFit : nullptr, dx ? narrowDx.data() : nullptr, &size))
        return false;
    if (fit) {
        // Counts a character only when its last byte fits. For "aé" the starts are 0, 1, 3, so 2
        // fitting bytes give 1 character. The halves of a pair share a start, so a fit may end
        // between them, which FittingLength corrects.
        int units = 0;
        while (units < length && n.start[units + 1] <= narrowFit) ++units;
        *fit = units;
    }
    // The widths are running totals per byte, so a character's total is the one at its last byte.
    // The first half of a pair at the very start has no byte before its end and gets 0.
    if (dx)
        for (int i = 0; i < length; ++i) dx[i] = n.start[i + 1] > 0 ? narrowDx[n.start[i + 1] - 1] : 0;
    return true;
}

unsigned GetTabbedTextExtentWide(HDC dc, const char16_t* text, int length, int tabCount,
                                 const int* tabStops) {
    // Tabbed text takes the narrow path on every platform, without asking WideCalls.
    Narrow n = ToNarrow(text, Length(text, length));
    return GetTabbedTextExtent(dc, n.text.c_str(), static_cast<int>(n.text.size()), tabCount,
                               tabStops);
}

int TabbedTextOutWide(HDC dc, int x, int y, const char16_t* text, int length, int tabCount,
                      const int* tabStops, int tabOrigin) {
    // At most 4096 code units are drawn; the rest of a longer text is left out.
    Narrow n = ToNarrow(text, std::min(Length(text, length), 4096));
    return TabbedTextOut(dc, x, y, n.text.c_str(), static_cast<int>(n.text.size()), tabCount,
                         tabStops, tabOrigin);
}

bool TextOutWide(HDC dc, int x, int y, const char16_t* text, int length) {
    length = Length(text, length);
    if (WideCalls()) return TextOutW(dc, x, y, text, length);
    Narrow n = ToNarrow(text, length);
    return TextOut(dc, x, y, n.text.c_str(), static_cast<int>(n.text.size()));
}

bool ExtTextOutWide(HDC dc, int x, int y, unsigned options, const TRect* rect,
                    const char16_t* text, int length, const int* dx) {
    length = Length(text, length);
    if (WideCalls()) return ExtTextOutW(dc, x, y, options, rect, text, length, dx);
    Narrow n = ToNarrow(text, length);
    std::vector<int> narrowDx;
    if (dx) {
        // Each character's advance goes to its last byte.
        narrowDx.assign(n.text.size(), 0);
        // With "é" as two bytes and an advance of 9, the bytes get 0 and 9. The test passes over
        // the first half of a pair, which owns no bytes and at the start of the text would index
        // before the array.
        for (int i = 0; i < length; ++i)
            if (n.start[i + 1] > n.start[i]) narrowDx[n.start[i + 1] - 1] += dx[i];
    }
    return ExtTextOut(dc, x, y, options, rect, n.text.c_str(), static_cast<int>(n.text.size()),
                      dx ? narrowDx.data() : nullptr);
}

// Plain text is measured by one extent call. With tabs, up to 4095 code units go through the
// tabbed extent, and longer text through DrawTextWide in measuring mode.
void CalcTextExtents(HDC dc, const char16_t* text, int length, bool expandTabs, TSize& size) {
    size = {};
    length = Length(text, length);
    if (length == 0) return;
    if (!expandTabs) {
        GetTextExtentPointWide(dc, text, length, size);
        return;
    }
    auto lineExtent = [&](int count) {
        TRect r{0, 0, 0, 0};
        // DT_NOPREFIX makes an ampersand count as a visible character, as it does in the text
        // output calls.
        DrawTextWide(dc, text, count, r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
        return TSize{r.Width(), r.Height()};
    };
    if (length > 4095) {
        size = lineExtent(length);
        // When the full length measures as nothing, the width of the first 4096 code units stands
        // in for it.
        if (size.cx == 0 && length >= 4097) size = lineExtent(4096);
        return;
    }
    unsigned extent = GetTabbedTextExtentWide(dc, text, length, 0, nullptr);
    // The call packs both sizes into one value, width in the low 16 bits and height in the high
    // 16.
    size = {static_cast<int>(extent & 0xFFFF), static_cast<int>(extent >> 16)};
    // The tabbed extent has 16 bits for the width.
    TSize w{};
    GetTextExtentPointWide(dc, u"W", 1, w);
    // A cheap estimate with "W" as a wide character decides whether the width may have overflowed:
    // 1000 characters at 15 make 15000 and need no second measuring, 4000 at 20 make 80000 and do.
    if (static_cast<long long>(length) * w.cx > 65535)
        size.cx += lineExtent(length).cx / 65535 * 65535;
}

}  // namespace foundation
