// Small drawing, geometry and text helpers that editor painting shares:
// fills with cached brushes, frames, arrows and simple text tests.
#pragma once

#include <string_view>

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"

namespace foundation {
class TcxCanvas;
}

namespace editors {

// Sides for cxDrawRectSides.
enum : unsigned { cxSideLeft = 1, cxSideTop = 2, cxSideRight = 4, cxSideBottom = 8 };

void cxFillRectWithColor(foundation::TcxCanvas* canvas, const platform::TRect& rect, platform::TColor color);
void cxFillRectWithBrush(platform::HDC dc, const platform::TRect& rect, platform::HBRUSH brush);
// Fills `outer` except `inner` as four strips (left, top, right, bottom).
void cxFillFrameArea(foundation::TcxCanvas* canvas, const platform::TRect& outer, const platform::TRect& inner,
                     platform::HBRUSH brush);
// 1-pixel lines on the sides asked for, each drawn side moving inwards.
void cxDrawRectSides(foundation::TcxCanvas* canvas, platform::TRect& rect, unsigned sides, platform::TColor color);
// A 1-pixel frame (top and left in the first colour), then shrinks by one.
void cxDrawEdgeFrame(foundation::TcxCanvas* canvas, platform::TRect& rect, platform::TColor topLeft,
                     platform::TColor bottomRight);
void cxDrawColorFrame(foundation::TcxCanvas* canvas, platform::TRect& rect, platform::TColor color);

// Arrow directions: 0 up, 1 down, 2 left, 3 right.
platform::TSize cxArrowSize(platform::TSize size, int direction);

bool cxCharIsDigit(char c);
bool cxIsBlankChar(char c);
bool cxIsIntegerText(std::string_view text);
// Digits, at most one decimal separator and a leading minus; at most
// 1.7E308 in magnitude.
bool cxIsFloatText(std::string_view text, char decimalSeparator);

// Never negative.
int cxRectWidth(const platform::TRect& rect);
int cxRectHeight(const platform::TRect& rect);
void cxInflateRectBy(platform::TRect& rect, int left, int top, int right, int bottom);
void cxClampRectTopLeft(platform::TRect& rect, const platform::TRect& limit);

}  // namespace editors
