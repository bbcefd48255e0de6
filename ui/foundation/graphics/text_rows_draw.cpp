// Drawing laid-out rows: highlight, ellipsis, justification, clipping to
// each row's band, very small text as a grey pattern; and the one call that
// lays out and draws or measures.
#include <algorithm>
#include <array>

#include "platform/base/codepage.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/units.h"
#include "ui/foundation/graphics/text_drawing.h"
#include "ui/foundation/graphics/text_layout.h"
#include "ui/foundation/graphics/text_wide.h"

namespace foundation {

using namespace platform;

namespace {

// The two 8 x 8 pattern brushes of text too small to read: checkered, and
// solid for bold fonts.
std::array<HBRUSH, 2>& PatternBrushes() {
    // Both entries start out null and are filled by CreateTextPatternBrushes. The reference
    // returned lets creating and freeing work on the same two handles.
    static std::array<HBRUSH, 2> brushes{};
    return brushes;
}

HBRUSH PatternBrush(bool bold) {
    // Brushes that exist already are kept, so this costs little per row and also covers a draw
    // before start-up or after FreeTextPatternBrushes.
    CreateTextPatternBrushes();
    return PatternBrushes()[bold ? 1 : 0];
}

bool RealColor(TColor c) { return c != cxTextKeepColor && c != cxTextNoColor; }

// The DC's clip region, put back when done. It is copied only before the
// first change: most rows lie wholly inside their rectangle and never clip,
// and a grid page draws hundreds of them.
class ClipKeeper {
public:
    explicit ClipKeeper(HDC dc) : dc_(dc) {}
    // Frees only the copy. The DC keeps its changed clipping unless Restore was called before.
    ~ClipKeeper() {
        if (saved_) DeleteObject(saved_);
    }
    ClipKeeper(const ClipKeeper&) = delete;
    ClipKeeper& operator=(const ClipKeeper&) = delete;
    // Only the first call copies, so Restore goes back to the state before the first change
    // however often Keep is called.
    void Keep() {
        if (saved_) return;
        saved_ = CreateRectRgn(0, 0, 0, 0);
        // GetClipRgn fills a region that must already exist, hence the empty one above. It returns
        // 1 only when the DC has a clip region; otherwise Restore selects null, which removes
        // clipping.
        had_ = GetClipRgn(dc_, saved_) == 1;
    }
    void Restore() {
        if (saved_) SelectClipRgn(dc_, had_ ? saved_ : nullptr);
    }

private:
    HDC dc_;
    HRGN saved_ = nullptr;
    bool had_ = false;
};

int Width(HDC dc, const char16_t* text, int length, const TcxTextParams& params) {
    TSize size;
    CalcTextExtents(dc, text, length, params.ExpandTabs, size);
    return size.cx;
}

void DrawRowText(HDC dc, int x, int y, const char16_t* text, int length,
                 const TcxTextParams& params) {
    // The row's own x is the tab origin, so tab stops count from the start of the row and not from
    // the DC's left edge.
    if (params.ExpandTabs)
        TabbedTextOutWide(dc, x, y, text, length, 0, nullptr, x);
    else
        TextOutWide(dc, x, y, text, length);
}

// How many characters of the row fit the width (at least one when
// `atLeastOne`), never splitting a surrogate pair.
int FittingLength(HDC dc, const TcxTextRow& row, int width, bool atLeastOne) {
    int fit = 0;
    TSize size;
    GetTextExtentExPointWide(dc, row.Text, row.TextLength, std::max(width, 0), &fit, nullptr, size);
    // A low surrogate right after the cut means the cut falls inside a pair, so its first half is
    // given up too. With "a" and a pair, a fit of 2 becomes 1.
    if (fit > 0 && fit < row.TextLength && row.Text[fit] >= 0xDC00 && row.Text[fit] < 0xE000) --fit;
    // Reads the first character unchecked, so the row must not be empty; the drawing loop has
    // dealt with empty rows before it calls this.
    if (atLeastOne && fit < 1) fit = std::min(row.TextLength, row.Text[0] >= 0xD800 && row.Text[0] < 0xDC00 ? 2 : 1);
    return fit;
}

// Drops each prefix mark and keeps the character after it as it is: "&File" gives "File", "A&&B"
// gives "A&B", and a mark at the very end vanishes.
std::u16string RemovePrefixes(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (++i == text.size()) break;
        }
        out += text[i];
    }
    return out;
}

}  // namespace

void CreateTextPatternBrushes() {
    for (int bold = 0; bold < 2; ++bold) {
        HBRUSH& brush = PatternBrushes()[static_cast<std::size_t>(bold)];
        if (brush) continue;
        std::uint16_t rows[8];
        // In a monochrome pattern brush 0 bits take the DC's text colour and 1 bits its background
        // colour. Bold is therefore solid text colour, and the alternating rows mix the two.
        for (int i = 0; i < 8; ++i) rows[i] = bold ? 0 : (i % 2 ? 0xAA : 0x55);
        HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
        brush = CreatePatternBrush(pattern);
        // The brush holds its own copy of the pattern, so the bitmap can go at once.
        DeleteObject(pattern);
    }
}

void FreeTextPatternBrushes() {
    for (HBRUSH& brush : PatternBrushes()) {
        if (brush) DeleteObject(brush);
        // Cleared so that a later PatternBrush call makes a new brush instead of using a deleted
        // handle.
        brush = nullptr;
    }
}

void AddTextLayoutUnits() {
    AddUnit("cxDrawTextUtils", &CreateTextPatternBrushes, &FreeTextPatternBrushes);
}

// Expects rows already placed by PlaceTextRows, with the font and normal text colour set in the
// DC. Each row is skipped, filled with a pattern or drawn as text; clipping, justification and
// colour are put back before the next one.
void DrawTextRowsHighlighted(HDC dc, const TRect& rect, const TcxTextParams& params, bool textCut,
                             TColor highlightTextColor, TColor highlightBackColor,
                             int highlightLength, int highlightStart, TcxTextRows& rows,
                             int rowCount) {
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    HBRUSH highlight = highlightLength > 0 && RealColor(highlightBackColor)
                           ? CreateSolidBrush(ColorToRGB(highlightBackColor))
                           : nullptr;
    const COLORREF normalColor = GetTextColor(dc);
    const bool clipping = !params.NoClip;
    // OnePixel scales the limit to the device: at 1, a text height of 5 is patterned and 6 is
    // drawn as text.
    const bool patterned = params.PatternSmallText && params.TextHeight < 6 * params.OnePixel;
    for (int i = 0; i < rowCount; ++i) {
        TcxTextRow& row = TextRowItem(rows, i);
        const bool lastRow = i == rowCount - 1;
        TRect band{rect.Left, row.TextOrigin.Y, rect.Right, row.TextOrigin.Y + params.RowHeight};
        if (row.TextLength == 0) {
            // An empty last row still has to show that text was left out, so it gets the bare
            // ellipsis.
            if (lastRow && textCut && params.EndEllipsis)
                TextOutWide(dc, row.TextOrigin.X, row.TextOrigin.Y, u"...", 3);
            continue;
        }
        // A row out of sight is skipped when there are others to draw: a
        // single one (a cell's text) is clipped by its drawing as cheaply
        // as it is asked about, and it nearly always shows.
        if (rowCount > 1 && !RectVisible(dc, &band)) continue;
        if (patterned) {
            // One pixel is left free above and below, so that the patterns of neighbouring rows do
            // not run together.
            TRect fill{row.TextOrigin.X, band.Top + params.OnePixel,
                       row.TextOrigin.X + row.TextExtents.cx, band.Bottom - params.OnePixel};
            // The background colour shows through the pattern's 1 bits, so it is set just for this
            // fill.
            COLORREF oldBack = SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            FillRect(dc, &fill, PatternBrush(params.IsBold));
            SetBkColor(dc, oldBack);
            continue;
        }
        // Only the last row can carry the ellipsis, either because more text follows or because
        // the row itself is too wide.
        const bool ellipsisRow = params.EndEllipsis && lastRow &&
                                 (textCut || row.TextExtents.cx > rect.Width());
        int length = row.TextLength;
        const bool justified = (params.HorzAlignment == tlfJustifyWrapped || params.HorzAlignment == tlfJustifyAll) &&
                               !ellipsisRow && row.BreakCount > 0;
        // The DC shares the free width among the blanks: a row of 180 in a width of 200 with 4
        // blanks gets 5 more at each. Plain text measuring includes this too, so the highlight
        // edges found below match the drawn text.
        if (justified) SetTextJustification(dc, rect.Width() - row.TextExtents.cx, row.BreakCount);
        ClipKeeper clip(dc);
        TRect inside;
        IntersectRect(&inside, &band, &rect);
        const bool wholly = row.TextOrigin.X >= rect.Left &&
                            row.TextOrigin.X + row.TextExtents.cx <= rect.Right &&
                            band.Top >= rect.Top && band.Bottom <= rect.Bottom;
        const bool cut = clipping && !wholly;
        // A cut row with nothing else on it is clipped by the text call
        // itself; a highlight or an ellipsis works on the clip region.
        const bool clippedByCall = cut && !ellipsisRow && highlightLength <= 0 && !params.ExpandTabs;
        if (cut && !clippedByCall) {
            clip.Keep();
            IntersectClipRect(dc, inside.Left, inside.Top, inside.Right, inside.Bottom);
        }
        // Room for the ellipsis is taken off first. Left-aligned text keeps at least one character
        // however narrow the rectangle is; other alignments may keep none.
        if (ellipsisRow)
            length = FittingLength(dc, row, rect.Width() - params.EllipsisWidth,
                                   params.HorzAlignment == tlfLeft);
        const int rowEnd = row.StartOffset + length;
        const int x = row.TextOrigin.X, y = row.TextOrigin.Y;
        bool ellipsisHighlighted = false;
        if (highlightLength > 0) {
            // Intersects the highlight with the row in offsets of the whole text. For a row from
            // 10 to 18 and a highlight of 6 from 15, this gives 15 to 18, so the first edge is
            // measured over 5 characters.
            const int from = std::max(highlightStart, row.StartOffset);
            const int to = std::min(highlightStart + highlightLength, rowEnd);
            if (from < to) {
                int x1 = x + Width(dc, row.Text, from - row.StartOffset, params);
                int x2 = x + Width(dc, row.Text, to - row.StartOffset, params);
                if (IsSpecialScriptCharset(
                        params.CharSet,
                        Utf16ToUtf8(std::u16string_view(row.Text, static_cast<std::size_t>(length))))) {
                    // Right-to-left scripts run from the row's right end.
                    const int right = x + Width(dc, row.Text, length, params);
                    // Mirrors the span within the row: with x 0 and a row width of 100, a span
                    // from 20 to 50 becomes 50 to 80.
                    const int left1 = right - (x2 - x), left2 = right - (x1 - x);
                    x1 = left1;
                    x2 = left2;
                }
                // Two states are saved: `clip` holds the one before this row, `outer` the present
                // one, perhaps already cut to the rectangle. Going back to `outer` ends the
                // highlight's clipping without losing that cut.
                clip.Keep();
                ClipKeeper outer(dc);
                outer.Keep();
                IntersectClipRect(dc, x1, band.Top, x2, band.Bottom);
                TRect part{x1, band.Top, x2, band.Bottom};
                if (highlight) FillRect(dc, &part, highlight);
                if (RealColor(highlightTextColor)) SetTextColor(dc, ColorToRGB(highlightTextColor));
                // The whole row is drawn through the narrow clip, not just the highlighted
                // characters, so each glyph falls exactly where the normal drawing puts it.
                DrawRowText(dc, x, y, row.Text, length, params);
                SetTextColor(dc, normalColor);
                outer.Restore();
                // Takes the highlighted part out of the clip region, or the normal drawing below
                // would paint its text over it in the other colour.
                ExcludeClipRect(dc, x1, band.Top, x2, band.Bottom);
                ellipsisHighlighted = ellipsisRow && to == rowEnd;
            }
        }
        if (clippedByCall)
            ExtTextOutWide(dc, x, y, ETO_CLIPPED, &inside, row.Text, length, nullptr);
        else
            DrawRowText(dc, x, y, row.Text, length, params);
        if (ellipsisRow) {
            const int ex = x + Width(dc, row.Text, length, params);
            // The ellipsis can still stick out when a character was kept in too little room. Only
            // then is clipping needed here, as the row may not have been clipped before.
            if (clipping && ex + params.EllipsisWidth > rect.Right) {
                clip.Keep();
                IntersectClipRect(dc, inside.Left, inside.Top, inside.Right, inside.Bottom);
            }
            if (ellipsisHighlighted && RealColor(highlightTextColor))
                SetTextColor(dc, ColorToRGB(highlightTextColor));
            TextOutWide(dc, ex, y, u"...", 3);
            SetTextColor(dc, normalColor);
        }
        clip.Restore();
        // Justification stays in the DC until reset and would stretch the blanks of later rows.
        if (justified) SetTextJustification(dc, 0, 0);
    }
    if (highlight) DeleteObject(highlight);
    SetBkMode(dc, oldMode);
}

void DrawSingleTextRow(HDC dc, const std::string& text, const TcxSingleTextRow& row) {
    // Never past the text, should it have been cut since it was measured.
    const int length = std::min(row.Length, static_cast<int>(text.size()));
    if (length <= 0) return;
    // The row is passed as the context of PlaceSingleTextRow, which works out the position from
    // the measured width, so no separate measuring call is made here.
    TextOutPlaced(dc, text.data(), length, &PlaceSingleTextRow, &row);
}

int DrawTextRowsWide(HDC dc, const std::u16string& text, TRect& rect, double lineSpacing,
                     TColor textColor, int leftIndent, int rightIndent, int maxRows,
                     TColor highlightTextColor, TColor highlightBackColor, TFont* font,
                     int highlightStart, int highlightLength, unsigned flags) {
    // Empty text returns before anything is touched, so `rect` keeps its old size even when
    // measuring.
    if (text.empty()) return 0;
    HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
    const COLORREF oldColor = GetTextColor(dc);
    if (font) {
        SelectObject(dc, font->Handle());
        SetTextColor(dc, ColorToRGB(font->Color()));
    }
    // Comes after the font's own colour, so an explicit text colour wins over it.
    if (textColor != cxTextKeepColor) SetTextColor(dc, ColorToRGB(textColor));

    // Reads the metrics of the selected font, so it must follow the selection above.
    TcxTextParams params = InitTextParams(dc, flags, lineSpacing);
    TRect textRect = rect;
    PrepareTextRect(textRect, params, leftIndent, rightIndent);
    int height = 0, rowCount = 0;
    // Measuring works out the height itself and needs only a width; drawing needs at least one
    // pixel both ways.
    const bool tooSmall = params.CalcRect ? textRect.Width() <= 0
                                          : textRect.Width() < 1 || textRect.Height() < 1;
    if (!tooSmall) {
        TcxTextRows rows;
        // The rows point into this copy, so it must stay unchanged while they are in use.
        // Highlight offsets count in it too, after prefixes are removed.
        rows.Text = params.RemovePrefix ? RemovePrefixes(text) : text;
        if (!rows.Text.empty()) {
            const char16_t* data = rows.Text.data();
            const int length = static_cast<int>(rows.Text.size());
            bool fits = MakeTextRows(dc, data, length, textRect, params, rows, rowCount, maxRows);
            if (params.CalcRect) {
                if (maxRows > 0 && maxRows < rowCount) rowCount = maxRows;
                textRect.Right = textRect.Left + LongestTextRowWidth(rows, rowCount);
                // The rectangle has just shrunk to the longest row, so several rows are laid out
                // again in the new width before they are placed.
                if (!params.SingleLine) {
                    MakeTextRows(dc, data, length, textRect, params, rows, rowCount, maxRows);
                    if (maxRows > 0 && maxRows < rowCount) rowCount = maxRows;
                }
                PlaceTextRows(dc, textRect, params, rows, rowCount);
                if (rowCount > 0)
                    textRect.Bottom = TextRowItem(rows, rowCount - 1).TextOrigin.Y + params.RowHeight;
                rect = textRect;
                UnprepareTextRect(rect, params, leftIndent, rightIndent);
            } else {
                PlaceTextRows(dc, textRect, params, rows, rowCount);
                if (highlightStart < 0 || highlightStart >= length) highlightLength = 0;
                // Keeps the highlight's end inside the text: with length 10 and start 7, a
                // highlight of 5 becomes 3.
                highlightLength = std::clamp(highlightLength, 0, length - std::max(highlightStart, 0));
                DrawTextRowsHighlighted(dc, textRect, params, !fits, highlightTextColor,
                                        highlightBackColor, highlightLength, highlightStart, rows,
                                        rowCount);
            }
            // Counted from the top of the rectangle to the bottom of the last row, so it includes
            // space above rows that are centred or at the bottom.
            if (rowCount > 0)
                height = TextRowItem(rows, rowCount - 1).TextOrigin.Y + params.RowHeight - textRect.Top;
        }
    }
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldColor);
    if (params.CalcRowCount || height == 0) return rowCount;
    return height;
}

}  // namespace foundation
