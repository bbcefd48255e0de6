// Drawing shared by the controls the class library paints itself.
#include "platform/forms/control_drawing.h"

#include "platform/base/codepage.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/paint.h"
#include "platform/rtl/textcase.h"

namespace platform {

int DrawTextInFont(HDC dc, TFont* font, TColor color, const std::string& text, TRect& rect,
                   UINT format) {
    const int saved = SaveDC(dc);
    SelectObject(dc, font->Handle());
    SetTextColor(dc, ColorToRGB(color));
    SetBkMode(dc, TRANSPARENT);
    const int result = DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    RestoreDC(dc, saved);
    return result;
}

TSize TextSizeInFont(TFont* font, const std::string& text) {
    HDC dc = GetDC(nullptr);
    TRect r{0, 0, 0, 0};
    DrawTextInFont(dc, font, font->Color(), text, r, DT_CALCRECT | DT_SINGLELINE);
    ReleaseDC(nullptr, dc);
    return {r.Width(), r.Height()};
}

int DrawCaptionText(HDC dc, TFont* font, const std::string& text, TRect& rect, UINT format,
                    bool enabled) {
    if (enabled || (format & DT_CALCRECT)) return DrawTextInFont(dc, font, font->Color(), text, rect, format);
    OffsetRect(&rect, 1, 1);
    DrawTextInFont(dc, font, clBtnHighlight, text, rect, format);
    OffsetRect(&rect, -1, -1);
    return DrawTextInFont(dc, font, clBtnShadow, text, rect, format);
}

bool IsAccel(char16_t key, const std::string& caption) {
    const std::u16string text = Utf8ToUtf16(caption);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        const std::string letter = AnsiUpperCase(Utf16ToUtf8(std::u16string(1, text[i + 1])));
        return letter == AnsiUpperCase(Utf16ToUtf8(std::u16string(1, key)));
    }
    return false;
}

std::string StripHotkey(const std::string& caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

void DrawBevelRings(HDC dc, TRect& rect, TBevelRing ring, int width) {
    // The inner raised band and the outer sunken band are the highlight and
    // shadow pair (the others use the light and dark-shadow colours).
    const UINT edge = ring == brRaised ? BDR_RAISEDINNER : BDR_SUNKENOUTER;
    for (int i = 0; i < width; ++i) DrawEdge(dc, &rect, edge, BF_RECT | BF_ADJUST);
}

void FillCheckedFace(HDC dc, const TRect& rect) {
    const COLORREF face = ColorToRGB(clBtnFace), light = ColorToRGB(clBtnHighlight);
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x) SetPixel(dc, x, y, ((x + y) & 1) ? face : light);
}

}  // namespace platform
