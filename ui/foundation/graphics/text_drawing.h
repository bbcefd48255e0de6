// Text helpers of the drawing routines: extents and output with checked
// lengths, text in a colour, text turned by quarter turns, the size a text
// needs in a number of rows, and greedy splitting into lines.
#pragma once

#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"

namespace platform {
class TFont;
}

namespace foundation {

class TcxCanvas;

// A length of -1, or one past the text, means the whole text.
bool TextExtentOnDC(platform::HDC dc, const std::string& text, platform::TSize& size, int length = -1);
bool ExtTextOutString(platform::HDC dc, const std::string& text, const platform::TPoint& p, int length = -1,
                      platform::UINT options = 0, const platform::TRect* rect = nullptr);
// clDefault keeps the DC's text colour; colour and background mode are put
// back afterwards. DrawText's result.
int DrawTextWithColor(platform::HDC dc, const std::string& text, platform::TRect& rect, int backgroundMode,
                      platform::TColor color, int length, platform::UINT format);
// Rotation 0 draws directly; 1 reads upward, 2 downward, 3 upside down.
void DrawRotatedText(TcxCanvas* canvas, const std::string& text, const platform::TRect& rect, int rotation,
                     platform::TColor color, platform::UINT format);
// Measured on the shared screen canvas; `size` (points) other than 0
// replaces the font's size for the measure.
platform::TSize FontTextExtent(platform::TFont* font, const std::string& text, int size = 0);
int FontTextWidth(platform::TFont* font, const std::string& text, int size = 0);
int FontTextHeight(platform::TFont* font, const std::string& text, int size = 0);
platform::TSize TextSizeOnDC(platform::HDC dc, const std::string& text);
// One row: the single-line size. More: the narrowest width at which the
// text fits in that many rows of the height of "Wg" (0 or less: 32000
// pixels), found by bisection; with fixHeight the bottom is that height.
void TextRectForRows(platform::HDC dc, const std::string& text, int rows, platform::TRect& result,
                     bool fixHeight = false);
// Words go onto a line while it fits the rectangle's width, and every
// line takes at least one word; a run of line breaks ends a line.
void SplitTextIntoLines(const std::string& text, TcxCanvas* canvas, const platform::TRect& rect,
                        std::vector<std::string>& lines);
bool IsSpecialScriptCharset(int charset, const std::string& text);

}  // namespace foundation
