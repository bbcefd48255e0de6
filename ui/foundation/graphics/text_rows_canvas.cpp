// Text layout on the library's canvas: parameters from its font, layout of
// program text, and drawing without a highlight.
#include "platform/base/codepage.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/text_layout.h"

namespace foundation {

using namespace platform;

namespace {

// The canvas's DC with its font selected (measuring makes the canvas select
// it).
HDC PreparedDC(TcxCanvas* canvas) {
    canvas->MeasureText(std::string());
    return canvas->DCHandle();
}

}  // namespace

TcxTextParams TextParamsForCanvas(TcxCanvas* canvas, unsigned flags, double lineSpacing) {
    return InitTextParams(PreparedDC(canvas), flags, lineSpacing);
}

bool LayoutTextRowsOnCanvas(TcxCanvas* canvas, const std::string& text, const TRect& rect,
                            const TcxTextParams& params, TcxTextRows& rows, int& rowCount,
                            int maxRows) {
    return LayoutTextRowsOnDC(PreparedDC(canvas), text, rect, params, rows, rowCount, maxRows);
}

int DrawTextRows(TcxCanvas* canvas, const std::string& text, TRect& rect, double lineSpacing,
                 TColor textColor, int leftIndent, int rightIndent, int maxRows, TFont* font,
                 unsigned flags) {
    // Program text is UTF-8 whatever the font's character set says.
    return DrawTextRowsWide(PreparedDC(canvas), Utf8ToUtf16(text), rect, lineSpacing, textColor,
                            leftIndent, rightIndent, maxRows, cxTextKeepColor, cxTextKeepColor,
                            font, 0, 0, flags);
}

}  // namespace foundation
