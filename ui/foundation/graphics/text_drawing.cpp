// Text helpers of the drawing routines.
#include "ui/foundation/graphics/text_drawing.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/screen_canvas.h"

namespace foundation {

using namespace platform;

namespace {

// Measures and draws UTF-8 text on a device context or through a canvas. The extent, output and
// coloured drawing calls clamp their byte length first, and rotated text goes through the coloured
// draw. Row measuring tries out layouts until it finds a width, and line splitting uses its
// one-row case to test whether a candidate line fits. Font measuring borrows the shared screen
// canvas and releases its DC afterwards.
int CheckedLength(const std::string& text, int length) {
    const int whole = static_cast<int>(text.size());
    return length < 0 || length > whole ? whole : length;
}

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

bool TextExtentOnDC(HDC dc, const std::string& text, TSize& size, int length) {
    return GetTextExtentPoint32(dc, text.data(), CheckedLength(text, length), &size);
}

bool ExtTextOutString(HDC dc, const std::string& text, const TPoint& p, int length, UINT options, const TRect* rect) {
    return ExtTextOut(dc, p.X, p.Y, options, rect, text.data(), CheckedLength(text, length), nullptr);
}

int DrawTextWithColor(HDC dc, const std::string& text, TRect& rect, int backgroundMode, TColor color, int length,
                      UINT format) {
    // The 0 is a placeholder: with clDefault no colour is set, and the same test below keeps the 0
    // from being put back.
    const COLORREF oldColor = color != clDefault ? SetTextColor(dc, ColorToRGB(color)) : 0;
    const int oldMode = SetBkMode(dc, backgroundMode);
    const int result = DrawText(dc, text.data(), CheckedLength(text, length), &rect, format);
    SetBkMode(dc, oldMode);
    if (color != clDefault) SetTextColor(dc, oldColor);
    return result;
}

void DrawRotatedText(TcxCanvas* canvas, const std::string& text, const TRect& rect, int rotation, TColor color,
                     UINT format) {
    rotation &= 3;
    // DrawText may change the rectangle it is given, so it gets a copy.
    TRect r = rect;
    if (rotation == 0) {
        canvas->MeasureText(std::string());  // the canvas font selected
        DrawTextWithColor(canvas->DCHandle(), text, r, TRANSPARENT, color, -1, format);
        return;
    }
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    TcxBitmap32 area(rect.Width(), rect.Height());
    BitBlt(area.Canvas()->Handle(), 0, 0, rect.Width(), rect.Height(), canvas->DCHandle(), rect.Left, rect.Top,
           SRCCOPY);
    // Turns 1 and 2 undo each other and 3 undoes itself. The copied background is turned by the
    // inverse first, so that turning it forward with the text on it brings the background back to
    // its old position.
    const int inverse = rotation == 1 ? 2 : rotation == 2 ? 1 : 3;
    area.Rotate(inverse);
    area.Canvas()->Font()->Assign(canvas->CurrentFont());
    area.Canvas()->TextExtent(std::string());
    // Taken after the turn, because a quarter turn swaps the sides: a 20 by 100 area gives the
    // text a 100 by 20 rectangle.
    TRect inside = area.WholeRect();
    DrawTextWithColor(area.Canvas()->Handle(), text, inside, TRANSPARENT, color == clDefault ? canvas->FontColor() : color,
                      -1, format);
    area.Rotate(rotation);
    BitBlt(canvas->DCHandle(), rect.Left, rect.Top, rect.Width(), rect.Height(), area.Canvas()->Handle(), 0, 0,
           SRCCOPY);
}

TSize FontTextExtent(TFont* font, const std::string& text, int size) {
    TcxScreenCanvas* screen = SharedScreenCanvas();
    if (!screen || !font) return {0, 0};
    screen->AssignFont(font);
    // Set after the font is assigned, so that the assignment cannot overwrite it.
    if (size != 0) screen->CurrentFont()->SetSize(size);
    const TSize extent = screen->MeasureText(text);
    screen->ReleaseDC();
    return extent;
}

int FontTextWidth(TFont* font, const std::string& text, int size) { return FontTextExtent(font, text, size).cx; }

int FontTextHeight(TFont* font, const std::string& text, int size) { return FontTextExtent(font, text, size).cy; }

TSize TextSizeOnDC(HDC dc, const std::string& text) {
    TRect r;
    TextRectForRows(dc, text, 1, r);
    return {r.Width(), r.Height()};
}

void TextRectForRows(HDC dc, const std::string& text, int rows, TRect& result, bool fixHeight) {
    result = {0, 0, 0, 0};
    const int n = static_cast<int>(text.size());
    if (rows == 1) {
        DrawText(dc, text.data(), n, &result, DT_CALCRECT | DT_SINGLELINE);
        return;
    }
    TSize line;
    GetTextExtentPoint32(dc, "Wg", 2, &line);
    const int allowed = rows > 0 ? rows * line.cy : 32000;
    auto wrapped = [&](int width) {
        TRect r{0, 0, width, 0};
        DrawText(dc, text.data(), n, &r, DT_CALCRECT | DT_WORDBREAK);
        return r;
    };
    TRect narrow{0, 0, 1, 1};
    // From a width of 1, DT_CALCRECT widens the rectangle to the widest word, which is the
    // search's lower bound; the single-line width is the upper.
    DrawText(dc, text.data(), n, &narrow, DT_CALCRECT | DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK);
    TRect single;
    DrawText(dc, text.data(), n, &single, DT_CALCRECT | DT_SINGLELINE);
    int narrowest = narrow.Width(), widest = std::max(single.Width(), narrowest);
    // With bounds 40 and 200 the first trial is 120: if too tall, the lower bound becomes 120,
    // otherwise the upper does. The search stops once they are at most one pixel apart.
    while (widest - narrowest > 1) {
        const int middle = (narrowest + widest) / 2;
        if (wrapped(middle).Height() > allowed)
            narrowest = middle;
        else
            widest = middle;
    }
    // The starting lower bound has not been tried by the loop, so it is tested here before the
    // upper one is taken.
    const TRect atNarrowest = wrapped(narrowest);
    result = atNarrowest.Height() <= allowed ? atNarrowest : wrapped(widest);
    if (fixHeight) result.Bottom = allowed;
}

void SplitTextIntoLines(const std::string& text, TcxCanvas* canvas, const TRect& rect, std::vector<std::string>& lines) {
    lines.clear();
    const std::u16string wide = Utf8ToUtf16(text);
    canvas->MeasureText(std::string());  // the canvas font selected
    HDC dc = canvas->DCHandle();
    auto fits = [&](const std::u16string& line) { return TextSizeOnDC(dc, Utf16ToUtf8(line)).cx <= rect.Width(); };
    std::u16string line;
    bool pending = false;  // something since the last line break
    std::size_t i = 0;
    while (i < wide.size()) {
        if (IsBreak(wide[i])) {
            while (i < wide.size() && IsBreak(wide[i])) ++i;
            // A run of breaks ends one line, so "a\n\nb" gives two lines with no empty one
            // between, while a leading break gives an empty first line.
            lines.push_back(Utf16ToUtf8(line));
            line.clear();
            pending = false;
            continue;
        }
        std::size_t start = i;
        while (i < wide.size() && IsBlank(wide[i])) ++i;
        const std::u16string gap = wide.substr(start, i - start);
        start = i;
        while (i < wide.size() && !IsBlank(wide[i]) && !IsBreak(wide[i])) ++i;
        const std::u16string word = wide.substr(start, i - start);
        // Blanks before a break or the end of the text are dropped.
        if (word.empty()) continue;
        pending = true;
        if (line.empty()) {
            line = word;  // a line takes at least one word, however wide
        } else if (fits(line + gap + word)) {
            // The blanks between words are kept only here: "a  b" stays whole if it fits,
            // otherwise it becomes "a" and "b".
            line += gap + word;
        } else {
            lines.push_back(Utf16ToUtf8(line));
            line = word;
        }
    }
    if (pending) lines.push_back(Utf16ToUtf8(line));
}

bool IsSpecialScriptCharset(int charset, const std::string& text) {
    if (charset == DEFAULT_CHARSET) {
        LOGFONT lf{};
        GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        charset = lf.lfCharSet;
    }
    // Only the first byte is looked at: text starting with an ASCII character is never special,
    // and empty text is judged by the charset alone.
    if (!text.empty() && static_cast<unsigned char>(text[0]) < 0x80) return false;
    return charset == 134 || charset == 136 || charset == 178;
}

}  // namespace foundation
