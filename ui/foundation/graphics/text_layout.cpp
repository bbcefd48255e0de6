// Text layout: parameters from the DC's font, rows by the line-breaking
// rules, and their placing in the rectangle.
#include "ui/foundation/graphics/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/foundation/graphics/text_wide.h"

namespace foundation {

using namespace platform;

namespace {

bool IsBreakBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

bool OpensSurrogatePair(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool ClosesSurrogatePair(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// Characters of the East Asian scripts, each a word of its own. Other
// characters would count when they take more than one byte in the narrow
// code page, but only the double-byte pages have such characters and the
// narrow page here is UTF-8.
bool IsWideChar(char16_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3040 && c <= 0x309F) ||
           (c >= 0x30A0 && c <= 0x30FF) || (c >= 0xAC00 && c <= 0xD7A3);
}

// Characters that may not begin a row, as ranges.
struct Range {
    char16_t first, last;
};
constexpr Range NoRowStart[] = {
    {0x21, 0x21},     {0x25, 0x25},     {0x29, 0x29},     {0x2C, 0x2C},     {0x2E, 0x2E},
    {0x3A, 0x3B},     {0x3E, 0x3F},     {0x5D, 0x5D},     {0x7D, 0x7D},     {0xA8, 0xA8},
    {0xB0, 0xB0},     {0xB7, 0xB7},     {0x2C7, 0x2C7},   {0x2C9, 0x2C9},   {0x2013, 0x2016},
    {0x2018, 0x2019}, {0x201D, 0x201D}, {0x2022, 0x2022}, {0x2025, 0x2027}, {0x2032, 0x2033},
    {0x2103, 0x2103}, {0x2236, 0x2236}, {0x2574, 0x2574}, {0x3001, 0x3003}, {0x3005, 0x3005},
    {0x3009, 0x3009}, {0x300B, 0x300B}, {0x300D, 0x300D}, {0x300F, 0x300F}, {0x3011, 0x3011},
    {0x3015, 0x3015}, {0x3017, 0x3017}, {0x301E, 0x301E}, {0x309B, 0x309C}, {0xFE30, 0xFE31},
    {0xFE33, 0xFE34}, {0xFE36, 0xFE36}, {0xFE38, 0xFE38}, {0xFE3A, 0xFE3A}, {0xFE3C, 0xFE3C},
    {0xFE3E, 0xFE3E}, {0xFE40, 0xFE40}, {0xFE42, 0xFE42}, {0xFE44, 0xFE44}, {0xFE4F, 0xFE52},
    {0xFE54, 0xFE57}, {0xFE5A, 0xFE5A}, {0xFE5C, 0xFE5C}, {0xFE5E, 0xFE5E}, {0xFF01, 0xFF02},
    {0xFF05, 0xFF05}, {0xFF07, 0xFF07}, {0xFF09, 0xFF09}, {0xFF0C, 0xFF0E}, {0xFF1A, 0xFF1B},
    {0xFF1E, 0xFF1F}, {0xFF3D, 0xFF3D}, {0xFF5C, 0xFF5E}, {0xFF61, 0xFF61}, {0xFF63, 0xFF64},
    {0xFF9E, 0xFF9F}, {0xFFE0, 0xFFFF},
};

bool MayNotBeginRow(char16_t c) {
    for (const Range& r : NoRowStart)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

// Round half to even, as the platform's Round.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

int RunWidth(HDC dc, const char16_t* text, int length, const TcxTextParams& params) {
    TSize size;
    CalcTextExtents(dc, text, length, params.ExpandTabs, size);
    return size.cx;
}

// The end of the piece that starts at `p`.
int FindLineEnd(const char16_t* text, int length, int p) {
    // Nearly every character lies above both line breaks: one comparison.
    while (p < length && (text[p] > u'\r' || !IsLineBreak(text[p]))) ++p;
    return p;
}

int FindWordEnd(const char16_t* text, int length, int p) {
    if (p >= length || IsLineBreak(text[p])) return p;
    if (IsBreakBlank(text[p])) return p + 1;
    if (IsWideChar(text[p])) return p + 1 < length && MayNotBeginRow(text[p + 1]) ? p + 2 : p + 1;
    ++p;
    while (p < length && !IsBreakBlank(text[p]) && !IsLineBreak(text[p]) && !IsWideChar(text[p])) ++p;
    return p;
}

// Never between the two halves of a surrogate pair.
int WholeCharacterCount(const char16_t* text, int start, int count, int limit) {
    if (count > 0 && start + count < limit && ClosesSurrogatePair(text[start + count]) &&
        OpensSurrogatePair(text[start + count - 1]))
        count = count > 1 ? count - 1 : count + 1;
    return count;
}

// The longest prefix of the piece (at least one character) that keeps the
// row from rowStart within the width, by halving.
int FitTextLength(HDC dc, const char16_t* text, int rowStart, int pieceStart, int pieceEnd,
                  int width, const TcxTextParams& params) {
    int lo = 1, hi = pieceEnd - pieceStart;
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        if (RunWidth(dc, text + rowStart, pieceStart + mid - rowStart, params) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return WholeCharacterCount(text, pieceStart, lo, pieceEnd);
}

// Moves past a line break at `pos` (CR LF and LF CR count as one).
bool SkipLineBreak(const char16_t* text, int length, int& pos) {
    if (pos >= length || !IsLineBreak(text[pos])) return false;
    char16_t first = text[pos++];
    if (pos < length && IsLineBreak(text[pos]) && text[pos] != first) ++pos;
    return true;
}

struct RowOptions {
    bool wrap = false;
    bool breakWords = false;
    bool ellipsisRow = false;  // the last row in ellipsis-row mode
};

// Makes one row from `pos` (moved past it); whether it ended by wrapping.
// The row's width is measured piece by piece (glyph advances simply add up;
// only tab stops depend on where a piece starts), and given back in
// `measured` unless the row was trimmed afterwards (-1).
bool MakeTextRow(HDC dc, const char16_t* text, int length, int& pos, int width,
                 const TcxTextParams& params, const RowOptions& o, TcxTextRow& row,
                 int& measured) {
    const int rowStart = pos;
    int rowEnd = pos, rowWidth = 0;
    bool wrapped = false;
    auto widthTo = [&](int pieceStart, int pieceEnd) {
        if (params.ExpandTabs) return RunWidth(dc, text + rowStart, pieceEnd - rowStart, params);
        return rowWidth + RunWidth(dc, text + pieceStart, pieceEnd - pieceStart, params);
    };
    measured = -1;
    while (pos < length) {
        const int pieceStart = pos;
        const int pieceEnd = (params.CalcRect || !o.wrap) ? FindLineEnd(text, length, pos)
                                                          : FindWordEnd(text, length, pos);
        const int total = o.wrap || pieceEnd > pieceStart ? widthTo(pieceStart, pieceEnd) : rowWidth;
        if (o.wrap && total > width) {
            wrapped = true;
            if (pieceStart != rowStart && !o.ellipsisRow) {
                rowEnd = pos = pieceStart;
                measured = rowWidth;
            } else if (o.breakWords) {
                rowEnd = pos = pieceStart + FitTextLength(dc, text, rowStart, pieceStart, pieceEnd,
                                                          width, params);
            } else {
                rowEnd = pos = pieceEnd;
                measured = total;
                if (params.EndEllipsis) SkipLineBreak(text, length, pos);
            }
            break;
        }
        rowEnd = pos = pieceEnd;
        rowWidth = measured = total;
        if (SkipLineBreak(text, length, pos)) break;
    }
    const int untrimmedEnd = rowEnd;
    if (wrapped) {
        switch (params.HorzAlignment) {
            case tlfLeft:
                if (pos < length && IsBreakBlank(text[pos])) ++pos;
                break;
            case tlfCenterH:
                if (rowEnd > rowStart && IsBreakBlank(text[rowEnd - 1])) --rowEnd;
                if (pos < length && IsBreakBlank(text[pos])) ++pos;
                break;
            case tlfRight:
                if (rowEnd > rowStart && IsBreakBlank(text[rowEnd - 1])) --rowEnd;
                break;
            default:
                break;
        }
        if (params.SkipSpacesAfterWrap)
            while (pos < length && text[pos] == u' ') ++pos;
    }
    row.Text = text + rowStart;
    row.TextLength = rowEnd - rowStart;
    row.BreakCount = 0;
    if (params.HorzAlignment == tlfJustifyAll ||
        (params.HorzAlignment == tlfJustifyWrapped && wrapped)) {
        while (row.TextLength > 0 && IsBreakBlank(row.Text[row.TextLength - 1])) --row.TextLength;
        for (int i = 0; i < row.TextLength; ++i) row.BreakCount += IsBreakBlank(row.Text[i]);
    }
    if (rowStart + row.TextLength != untrimmedEnd) measured = -1;
    return wrapped;
}

void AddRow(TcxTextRows& rows) {
    ++rows.Count;
    if (rows.Count > 32 + static_cast<int>(rows.Dynamic.size()))
        rows.Dynamic.resize(static_cast<std::size_t>(rows.Count - 28));
}

// The parameters the font and the flags decide alone: all but the ellipsis
// width (the DC's character extra adds to it) and the pixel size (the DC's
// mapping). Kept out of line: inlined, the flags were decoded ahead of the
// test for the kept parameters, on every call.
[[gnu::noinline]] TcxTextParams FontTextParams(HDC dc, unsigned flags, double lineSpacing) {
    TcxTextParams p;
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    p.HorzAlignment = static_cast<int>(flags & tlfHorzMask);
    p.VertAlignment = static_cast<int>((flags & tlfVertMask) >> 4);
    p.WordBreak = flags & tlfWordBreak;
    p.SingleLine = flags & tlfSingleLine;
    p.ExpandTabs = flags & tlfExpandTabs;
    p.EndEllipsis = flags & tlfEndEllipsis;
    p.PatternSmallText = flags & tlfPatternSmallText;
    p.IncludeExternalLeading = flags & tlfExternalLeading;
    p.FitWholeRows = flags & tlfFitWholeRows;
    p.NoClip = flags & tlfNoClip;
    p.InnerMargin = flags & tlfInnerMargin;
    p.BreakLongWords = flags & tlfBreakLongWords;
    p.NoLeftOverhang = flags & tlfNoLeftOverhang;
    p.NoTopOverhang = flags & tlfNoTopOverhang;
    p.CalcRect = flags & tlfCalcRect;
    p.CalcRowCount = flags & tlfCalcRowCount;
    p.RemovePrefix = flags & tlfRemovePrefix;
    p.SkipSpacesAfterWrap = flags & tlfSkipSpacesAfterWrap;
    p.TextHeight = tm.tmHeight;
    p.ExternalLeading = p.IncludeExternalLeading ? tm.tmExternalLeading : 0;
    p.RowHeight = RoundEven((p.TextHeight + p.ExternalLeading) * lineSpacing);
    p.IsBold = tm.tmWeight >= FW_BOLD;
    p.BreakChar = tm.tmBreakChar;
    p.MaxCharWidth = tm.tmMaxCharWidth;
    p.CharSet = tm.tmCharSet;
    return p;
}

// The font parameters made last on this thread, and what they were made
// from. A font never changes once made and its handle is never given to
// another, so they hold for any DC with the same font handle selected: a
// grid page lays out hundreds of cells in one font.
struct FontTextParamsMade {
    HGDIOBJ font = nullptr;
    unsigned flags = 0;
    double lineSpacing = 0;
    TcxTextParams params;
};

FontTextParamsMade& LastFontTextParams() {
    thread_local FontTextParamsMade last;
    return last;
}

}  // namespace

TcxTextParams InitTextParams(HDC dc, unsigned flags, double lineSpacing) {
    return InitTextParamsOfFont(dc, GetCurrentObject(dc, OBJ_FONT), flags, lineSpacing);
}

TcxTextParams InitTextParamsOfFont(HDC dc, HGDIOBJ font, unsigned flags, double lineSpacing) {
    FontTextParamsMade& last = LastFontTextParams();
    if (!font || font != last.font || flags != last.flags || lineSpacing != last.lineSpacing)
        last = {font, flags, lineSpacing, FontTextParams(dc, flags, lineSpacing)};
    TcxTextParams p = last.params;
    if (p.EndEllipsis) {
        TSize size;
        GetTextExtentPointWide(dc, u"...", 3, size);
        p.EllipsisWidth = size.cx;
    }
    // A DC maps logical to device points by moving its origins alone: a
    // logical pixel is always one device pixel, OnePixel's default.
    return p;
}

void PrepareTextRect(TRect& rect, const TcxTextParams& params, int leftIndent, int rightIndent) {
    if (params.InnerMargin) InflateRect(&rect, -2 * params.OnePixel, -2 * params.OnePixel);
    rect.Left += leftIndent * params.OnePixel;
    rect.Right -= rightIndent * params.OnePixel;
}

void UnprepareTextRect(TRect& rect, const TcxTextParams& params, int leftIndent, int rightIndent) {
    rect.Left -= leftIndent * params.OnePixel;
    rect.Right += rightIndent * params.OnePixel;
    if (params.InnerMargin) InflateRect(&rect, 2 * params.OnePixel, 2 * params.OnePixel);
}

void ClearTextRows(TcxTextRows& rows) {
    rows.Count = 0;
    rows.Dynamic.clear();
}

TcxTextRow& TextRowItem(TcxTextRows& rows, int index) {
    if (index < 32) return rows.Rows[static_cast<std::size_t>(index)];
    return rows.Dynamic[static_cast<std::size_t>(index - 32)];
}

int TextRowCount(const TcxTextRows& rows) { return rows.Count; }

int LongestTextRowWidth(TcxTextRows& rows, int count) {
    int widest = 0;
    for (int i = 0; i < count; ++i) widest = std::max(widest, TextRowItem(rows, i).TextExtents.cx);
    return widest;
}

bool MakeTextRows(HDC dc, const char16_t* text, int length, const TRect& rect,
                  const TcxTextParams& params, TcxTextRows& rows, int& rowCount, int maxRows) {
    ClearTextRows(rows);
    rowCount = 0;
    if (!text || length <= 0) return true;
    const int width = rect.Width(), height = rect.Height();
    if (params.CalcRect && params.SingleLine) {
        AddRow(rows);
        TcxTextRow& row = TextRowItem(rows, 0);
        row = {text, length, {}, 0, {}, 0};
        CalcTextExtents(dc, text, length, params.ExpandTabs, row.TextExtents);
        rowCount = 1;
        return true;
    }
    if (params.SingleLine && !params.ExpandTabs && params.HorzAlignment != tlfJustifyAll) {
        // A single row, as a grid cell lays out, up to the first line
        // break: measured once, nothing wrapped, trimmed or spread.
        const int end = FindLineEnd(text, length, 0);
        rows.Count = rowCount = 1;
        TcxTextRow& row = rows.Rows[0];
        row = {text, end, {0, params.TextHeight}, 0, {}, 0};
        TSize size;
        if (end > 0 && GetTextExtentPointWide(dc, text, end, size)) row.TextExtents.cx = size.cx;
        return params.CalcRowCount || width >= row.TextExtents.cx;
    }
    const bool clipping = !params.NoClip;
    RowOptions o;
    o.wrap = !params.SingleLine && (params.WordBreak || params.HorzAlignment == tlfJustifyWrapped ||
                                    params.HorzAlignment == tlfJustifyAll);
    o.breakWords = o.wrap && (params.BreakLongWords || params.FitWholeRows);
    const bool ellipsisRows = params.EndEllipsis && clipping && !params.CalcRect &&
                              !params.CalcRowCount && params.HorzAlignment != tlfJustifyWrapped &&
                              params.HorzAlignment != tlfJustifyAll;
    int pos = 0;
    long long running = 0;
    while (pos < length) {
        AddRow(rows);
        running += params.RowHeight;
        bool last = params.SingleLine;
        if (!last && params.VertAlignment == 0 && !params.CalcRect && !params.CalcRowCount)
            last = running > height ||
                   (params.FitWholeRows && clipping && running + params.RowHeight > height);
        if (!last) last = maxRows > 0 && rows.Count >= maxRows;
        o.ellipsisRow = ellipsisRows && last;
        TcxTextRow& row = TextRowItem(rows, rows.Count - 1);
        const int start = pos;
        int measured = -1;
        MakeTextRow(dc, text, length, pos, width, params, o, row, measured);
        row.StartOffset = start;
        if (measured >= 0 && row.TextLength > 0)
            row.TextExtents = {measured, params.TextHeight};
        else
            CalcTextExtents(dc, row.Text, row.TextLength, params.ExpandTabs, row.TextExtents);
        if (row.TextExtents.cy == 0) row.TextExtents.cy = params.TextHeight;
        if (last) break;
    }
    rowCount = rows.Count;
    if (params.CalcRect || params.CalcRowCount) return true;
    bool cut = params.SingleLine ? width < TextRowItem(rows, 0).TextExtents.cx : pos < length;
    return !cut;
}

bool LayoutTextRowsOnDC(HDC dc, const std::string& text, const TRect& rect,
                        const TcxTextParams& params, TcxTextRows& rows, int& rowCount,
                        int maxRows) {
    // Program text is UTF-8 whatever the font's character set says.
    // Converted into the record's own string, which a view info keeps from
    // cell to cell: its room is allocated again only for a longer text.
    ClearTextRows(rows);
    Utf8ToUtf16(text, rows.Text);
    return MakeTextRows(dc, rows.Text.data(), static_cast<int>(rows.Text.size()), rect, params,
                        rows, rowCount, maxRows);
}

long long TextRowsTop(const TRect& rect, const TcxTextParams& params, int rowCount, int step) {
    long long top = rect.Top;
    if (params.VertAlignment == 1)
        top = rect.Top + (rect.Height() - static_cast<long long>(rowCount) * step) / 2;
    else if (params.VertAlignment == 2)
        top = rect.Bottom - static_cast<long long>(rowCount) * step + params.ExternalLeading;
    if (params.NoTopOverhang) top = std::max<long long>(top, rect.Top);
    return top;
}

namespace {

int RowLeftIn(int left, int right, int horzAlignment, bool noLeftOverhang, int width) {
    int x = left;
    if (horzAlignment == tlfCenterH)
        x = left + (right - left - width) / 2;
    else if (horzAlignment == tlfRight)
        x = right - width;
    if (noLeftOverhang) x = std::max(x, left);
    return x;
}

}  // namespace

int TextRowLeft(const TRect& rect, const TcxTextParams& params, int width) {
    return RowLeftIn(rect.Left, rect.Right, params.HorzAlignment, params.NoLeftOverhang, width);
}

void PlaceTextRows(HDC, const TRect& rect, const TcxTextParams& params, TcxTextRows& rows,
                   int rowCount) {
    if (rowCount <= 0) return;
    const int height = rect.Height();
    int step = params.RowHeight, extra = 0;
    if (params.VertAlignment == 3 && rowCount > 1 &&
        params.TextHeight < static_cast<double>(height - params.TextHeight) / (rowCount - 1)) {
        step = (height - params.TextHeight) / (rowCount - 1);
        extra = (height - params.TextHeight) % (rowCount - 1);
    }
    long long top = TextRowsTop(rect, params, rowCount, step);
    for (int i = 0; i < rowCount; ++i) {
        TcxTextRow& row = TextRowItem(rows, i);
        row.TextOrigin.Y = static_cast<int>(top);
        top += step + (i < extra ? 1 : 0);
        row.TextOrigin.X = TextRowLeft(rect, params, row.TextExtents.cx);
    }
}

bool LayoutSingleTextRow(HDC dc, const std::string& text, const TRect& rect, const TcxTextParams& params,
                         TcxSingleTextRow& row) {
    if (!params.SingleLine || params.CalcRect || params.ExpandTabs || params.HorzAlignment > static_cast<int>(tlfRight) ||
        (params.PatternSmallText && params.TextHeight < 6 * params.OnePixel))
        return false;
    // The narrow calls read program text as UTF-8, and a line break is the
    // same byte in it as in the wide text: no byte of a longer character is
    // one. Nearly every byte lies above both: one comparison.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t count = text.size();
    std::size_t end = 0;
    while (end < count && (bytes[end] > '\r' || (bytes[end] != '\r' && bytes[end] != '\n'))) ++end;
    row.Length = static_cast<int>(end);
    row.Top = static_cast<int>(TextRowsTop(rect, params, 1, params.RowHeight));
    const int bandBottom = row.Top + params.RowHeight;
    row.Box = rect;
    row.HorzAlignment = params.HorzAlignment;
    row.NoLeftOverhang = params.NoLeftOverhang;
    row.NoClip = params.NoClip;
    row.BandInside = row.Top >= rect.Top && bandBottom <= rect.Bottom;
    // The band across the rectangle, cut to it; nothing when they miss.
    row.Clip = {rect.Left, std::max(row.Top, rect.Top), rect.Right, std::min(bandBottom, rect.Bottom)};
    if (row.Clip.Left >= row.Clip.Right || row.Clip.Top >= row.Clip.Bottom) row.Clip = {};
    if (!params.EndEllipsis) return true;
    TSize extent{};
    if (row.Length > 0) GetTextExtentPoint32(dc, text.data(), row.Length, &extent);
    return extent.cx <= rect.Width();
}

TTextPlacement PlaceSingleTextRow(const void* context, int width) {
    const auto& row = *static_cast<const TcxSingleTextRow*>(context);
    const int x = RowLeftIn(row.Box.Left, row.Box.Right, row.HorzAlignment, row.NoLeftOverhang, width);
    const bool wholly = row.BandInside && x >= row.Box.Left && x + width <= row.Box.Right;
    return {x, row.Top, row.NoClip || wholly ? nullptr : &row.Clip};
}

void OffsetSingleTextRow(TcxSingleTextRow& row, int dx, int dy) {
    row.Top += dy;
    OffsetRect(&row.Clip, dx, dy);
    OffsetRect(&row.Box, dx, dy);
}

}  // namespace foundation
