// Text layout: a wide text laid out into rows inside a rectangle (word
// wrapping with the East Asian line-breaking rules, justification, vertical
// spreading, an end ellipsis, a highlighted range, very small text as a
// grey pattern, and measuring), and the drawing of those rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/text.h"

namespace platform {
class TFont;
}

namespace foundation {

class TcxCanvas;

// Layout flags: bits of one value.
enum : unsigned {
    tlfLeft = 0, tlfCenterH = 1, tlfRight = 2, tlfJustifyWrapped = 3, tlfJustifyAll = 4,
    tlfHorzMask = 7,
    tlfTop = 0, tlfCenterV = 0x10, tlfBottom = 0x20, tlfSpreadV = 0x30, tlfVertMask = 0x30,
    tlfWordBreak = 0x100,
    tlfSingleLine = 0x200,
    tlfExpandTabs = 0x400,
    tlfEndEllipsis = 0x800,
    tlfPatternSmallText = 0x1000,  // below 6 device pixels
    tlfExternalLeading = 0x2000,
    tlfFitWholeRows = 0x4000,  // breaks long words too
    tlfNoClip = 0x8000,
    tlfInnerMargin = 0x10000,  // 2 pixels on every side
    tlfBreakLongWords = 0x20000,
    tlfNoLeftOverhang = 0x40000,
    tlfNoTopOverhang = 0x80000,
    tlfCalcRect = 0x100000,
    tlfCalcRowCount = 0x200000,
    tlfRemovePrefix = 0x1000000,
    tlfSkipSpacesAfterWrap = 0x2000000,
};

// One row: where it starts in the text and how long it is (code units),
// its text size, its blanks (for justification), its top-left once placed
// and the index of its first character in the whole text.
struct TcxTextRow {
    const char16_t* Text = nullptr;
    int TextLength = 0;
    platform::TSize TextExtents;
    int BreakCount = 0;
    platform::TPoint TextOrigin;
    int StartOffset = 0;
};

// The rows of one layout over its own copy of the text. The first 32 rows
// live in the record; further ones in an array that grows in steps.
struct TcxTextRows {
    int Count = 0;
    std::u16string Text;
    std::array<TcxTextRow, 32> Rows{};
    std::vector<TcxTextRow> Dynamic;
};

struct TcxTextParams {
    int TextHeight = 0;
    int ExternalLeading = 0;
    int RowHeight = 0;
    int EllipsisWidth = 0;
    bool IsBold = false;
    char16_t BreakChar = u' ';
    int MaxCharWidth = 0;
    int CharSet = 0;
    int OnePixel = 1;
    int HorzAlignment = 0;  // 0..4 as the flags' bits 0-2
    int VertAlignment = 0;  // 0..3 as the flags' bits 4-5
    bool WordBreak = false;
    bool SingleLine = false;
    bool ExpandTabs = false;
    bool EndEllipsis = false;
    bool PatternSmallText = false;
    bool IncludeExternalLeading = false;
    bool FitWholeRows = false;
    bool NoClip = false;
    bool InnerMargin = false;
    bool BreakLongWords = false;
    bool NoLeftOverhang = false;
    bool NoTopOverhang = false;
    bool CalcRect = false;
    bool CalcRowCount = false;
    bool RemovePrefix = false;
    bool SkipSpacesAfterWrap = false;
};

// The values 0x20000000 (keep the current colour) and 0x1FFFFFFF (no
// colour) work as on the canvas.
constexpr platform::TColor cxTextKeepColor = 0x20000000;
constexpr platform::TColor cxTextNoColor = 0x1FFFFFFF;

// From the DC's selected font.
TcxTextParams InitTextParams(platform::HDC dc, unsigned flags, double lineSpacing = 1.0);
// From `font`, which the caller has just selected into the DC.
TcxTextParams InitTextParamsOfFont(platform::HDC dc, platform::HGDIOBJ font, unsigned flags,
                                   double lineSpacing = 1.0);
// From the canvas's font (selected first).
TcxTextParams TextParamsForCanvas(TcxCanvas* canvas, unsigned flags, double lineSpacing = 1.0);

void PrepareTextRect(platform::TRect& rect, const TcxTextParams& params, int leftIndent,
                     int rightIndent);
void UnprepareTextRect(platform::TRect& rect, const TcxTextParams& params, int leftIndent,
                       int rightIndent);

void ClearTextRows(TcxTextRows& rows);
TcxTextRow& TextRowItem(TcxTextRows& rows, int index);
int TextRowCount(const TcxTextRows& rows);
int LongestTextRowWidth(TcxTextRows& rows, int count);

// Lays the text out into rows (cleared first); true when all of it fits.
bool MakeTextRows(platform::HDC dc, const char16_t* text, int length, const platform::TRect& rect,
                  const TcxTextParams& params, TcxTextRows& rows, int& rowCount, int maxRows = 0);
// Program text (UTF-8) laid out over the record's own copy of it.
bool LayoutTextRowsOnDC(platform::HDC dc, const std::string& text, const platform::TRect& rect,
                        const TcxTextParams& params, TcxTextRows& rows, int& rowCount,
                        int maxRows = 0);
bool LayoutTextRowsOnCanvas(TcxCanvas* canvas, const std::string& text,
                            const platform::TRect& rect, const TcxTextParams& params,
                            TcxTextRows& rows, int& rowCount, int maxRows = 0);
// Where PlaceTextRows puts the first of `rowCount` rows `step` apart, and a
// row `width` wide.
long long TextRowsTop(const platform::TRect& rect, const TcxTextParams& params, int rowCount, int step);
int TextRowLeft(const platform::TRect& rect, const TcxTextParams& params, int width);
// Gives each row its top-left.
void PlaceTextRows(platform::HDC dc, const platform::TRect& rect, const TcxTextParams& params,
                   TcxTextRows& rows, int rowCount);
void DrawTextRowsHighlighted(platform::HDC dc, const platform::TRect& rect,
                             const TcxTextParams& params, bool textCut,
                             platform::TColor highlightTextColor,
                             platform::TColor highlightBackColor, int highlightLength,
                             int highlightStart, TcxTextRows& rows, int rowCount);

// One row of program text (UTF-8) taken as it is stored, up to its first
// line break: the text of nearly every cell. It is placed as PlaceTextRows
// places a row and drawn by one text call, clipped only when it does not lie
// inside its band of the rectangle. It is measured as it is drawn, which
// places it across then; only a row that may need an end ellipsis is also
// measured beforehand, to leave it to the row layout when it does.
struct TcxSingleTextRow {
    int Length = 0;  // bytes
    int Top = 0;
    platform::TRect Clip{};
    // What the placement by the width takes.
    platform::TRect Box{};
    int HorzAlignment = 0;
    bool NoLeftOverhang = false;
    bool NoClip = false;
    bool BandInside = false;
};
// Places the row; false when the parameters lay texts out otherwise
// (several rows, tab stops, justification, the pattern of too small text) or
// the row would need an end ellipsis: those the row layout draws.
bool LayoutSingleTextRow(platform::HDC dc, const std::string& text, const platform::TRect& rect,
                         const TcxTextParams& params, TcxSingleTextRow& row);
// Where the row (the context) goes at the width it was measured at.
platform::TTextPlacement PlaceSingleTextRow(const void* context, int width);
// In the DC's font, text colour and background mode.
void DrawSingleTextRow(platform::HDC dc, const std::string& text, const TcxSingleTextRow& row);
void OffsetSingleTextRow(TcxSingleTextRow& row, int dx, int dy);

// Lays out and draws (or with tlfCalcRect measures into `rect`) the text;
// the height drawn, or the row count with tlfCalcRowCount (or when the
// height is 0).
int DrawTextRowsWide(platform::HDC dc, const std::u16string& text, platform::TRect& rect,
                     double lineSpacing, platform::TColor textColor, int leftIndent,
                     int rightIndent, int maxRows, platform::TColor highlightTextColor,
                     platform::TColor highlightBackColor, platform::TFont* font,
                     int highlightStart, int highlightLength, unsigned flags);
// Program text (UTF-8) on a canvas, without a highlight.
int DrawTextRows(TcxCanvas* canvas, const std::string& text, platform::TRect& rect,
                 double lineSpacing, platform::TColor textColor, int leftIndent, int rightIndent,
                 int maxRows, platform::TFont* font, unsigned flags);

// The two pattern brushes of too small text: made at start-up (or first
// use), freed at shut-down.
void CreateTextPatternBrushes();
void FreeTextPatternBrushes();
// Adds them to the program's units.
void AddTextLayoutUnits();

}  // namespace foundation
