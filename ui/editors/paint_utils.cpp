// The editors' drawing, geometry and text helpers.
#include "ui/editors/paint_utils.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/gdi/gdi.h"
#include "ui/editors/brush_cache.h"
#include "ui/foundation/graphics/canvas.h"

namespace editors {

using namespace platform;

void cxFillRectWithBrush(HDC dc, const TRect& rect, HBRUSH brush) { FillRect(dc, &rect, brush); }

void cxFillRectWithColor(foundation::TcxCanvas* canvas, const TRect& rect, TColor color) {
    cxFillRectWithBrush(canvas->DCHandle(), rect, cxCachedBrush(color));
}

void cxFillFrameArea(foundation::TcxCanvas* canvas, const TRect& outer, const TRect& inner, HBRUSH brush) {
    if (IsRectEmpty(&outer) || EqualRect(&outer, &inner)) return;
    HDC dc = canvas->DCHandle();
    if (IsRectEmpty(&inner)) {
        cxFillRectWithBrush(dc, outer, brush);
        return;
    }
    cxFillRectWithBrush(dc, {outer.Left, outer.Top, inner.Left, outer.Bottom}, brush);
    cxFillRectWithBrush(dc, {inner.Left, outer.Top, inner.Right, inner.Top}, brush);
    cxFillRectWithBrush(dc, {inner.Right, outer.Top, outer.Right, outer.Bottom}, brush);
    cxFillRectWithBrush(dc, {inner.Left, inner.Bottom, inner.Right, outer.Bottom}, brush);
}

void cxDrawRectSides(foundation::TcxCanvas* canvas, TRect& rect, unsigned sides, TColor color) {
    HDC dc = canvas->DCHandle();
    HBRUSH brush = cxCachedBrush(color);
    if (sides & cxSideLeft) {
        cxFillRectWithBrush(dc, {rect.Left, rect.Top, rect.Left + 1, rect.Bottom}, brush);
        ++rect.Left;
    }
    if (sides & cxSideRight) {
        cxFillRectWithBrush(dc, {rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, brush);
        --rect.Right;
    }
    if (sides & cxSideTop) {
        cxFillRectWithBrush(dc, {rect.Left, rect.Top, rect.Right, rect.Top + 1}, brush);
        ++rect.Top;
    }
    if (sides & cxSideBottom) {
        cxFillRectWithBrush(dc, {rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, brush);
        --rect.Bottom;
    }
}

void cxDrawEdgeFrame(foundation::TcxCanvas* canvas, TRect& rect, TColor topLeft, TColor bottomRight) {
    HDC dc = canvas->DCHandle();
    HBRUSH light = cxCachedBrush(topLeft);
    HBRUSH dark = cxCachedBrush(bottomRight);
    cxFillRectWithBrush(dc, {rect.Left, rect.Top, rect.Right - 1, rect.Top + 1}, light);
    cxFillRectWithBrush(dc, {rect.Left, rect.Top, rect.Left + 1, rect.Bottom - 1}, light);
    cxFillRectWithBrush(dc, {rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, dark);
    cxFillRectWithBrush(dc, {rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, dark);
    InflateRect(&rect, -1, -1);
}

void cxDrawColorFrame(foundation::TcxCanvas* canvas, TRect& rect, TColor color) {
    cxDrawEdgeFrame(canvas, rect, color, color);
}

TSize cxArrowSize(TSize size, int direction) {
    int a = (std::min(size.cx, size.cy) - 1) / 2;
    if (a % 2 == 0) ++a;
    TSize result{a, a / 2 + 1};
    if (direction == 2 || direction == 3) std::swap(result.cx, result.cy);
    return result;
}

bool cxCharIsDigit(char c) { return c >= '0' && c <= '9'; }

bool cxIsBlankChar(char c) { return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

bool cxIsIntegerText(std::string_view text) {
    const std::string s(Trimmed(text));
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && *end == 0 && value >= INT32_MIN && value <= INT32_MAX;
}

bool cxIsFloatText(std::string_view text, char decimalSeparator) {
    const std::string_view s = Trimmed(text);
    if (s.empty()) return false;
    std::string normal;
    bool separatorSeen = false;
    bool digitSeen = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (cxCharIsDigit(c)) {
            digitSeen = true;
            normal += c;
        } else if (c == '-' && i == 0) {
            normal += c;
        } else if (c == decimalSeparator && !separatorSeen) {
            separatorSeen = true;
            normal += '.';
        } else {
            return false;
        }
    }
    if (!digitSeen) return false;
    const double value = std::strtod(normal.c_str(), nullptr);
    return value <= 1.7e308 && value >= -1.7e308;
}

int cxRectWidth(const TRect& rect) { return std::max(0, rect.Right - rect.Left); }

int cxRectHeight(const TRect& rect) { return std::max(0, rect.Bottom - rect.Top); }

void cxInflateRectBy(TRect& rect, int left, int top, int right, int bottom) {
    rect.Left += left;
    rect.Top += top;
    rect.Right += right;
    rect.Bottom += bottom;
}

void cxClampRectTopLeft(TRect& rect, const TRect& limit) {
    rect.Left = std::max(rect.Left, limit.Left);
    rect.Top = std::max(rect.Top, limit.Top);
}

}  // namespace editors
