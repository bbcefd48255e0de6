// The platform's text calls for wide text: the wide forms on NT-family
// systems, the narrow forms after conversion to the narrow code page on the
// others; and the extent of a text with or without tab stops.
#pragma once

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"

namespace foundation {

int DrawTextWide(platform::HDC dc, const char16_t* text, int length, platform::TRect& rect,
                 unsigned format);
bool GetTextExtentPointWide(platform::HDC dc, const char16_t* text, int length,
                            platform::TSize& size);
bool GetTextExtentExPointWide(platform::HDC dc, const char16_t* text, int length, int maxExtent,
                              int* fit, int* dx, platform::TSize& size);
// Width in the low word, height in the high word, as the platform reports.
unsigned GetTabbedTextExtentWide(platform::HDC dc, const char16_t* text, int length, int tabCount,
                                 const int* tabStops);
// At most 4096 characters are drawn.
int TabbedTextOutWide(platform::HDC dc, int x, int y, const char16_t* text, int length,
                      int tabCount, const int* tabStops, int tabOrigin);
bool TextOutWide(platform::HDC dc, int x, int y, const char16_t* text, int length);
bool ExtTextOutWide(platform::HDC dc, int x, int y, unsigned options, const platform::TRect* rect,
                    const char16_t* text, int length, const int* dx);

// The size of the text on one line; with expandTabs, tabs move to the
// default stops.
void CalcTextExtents(platform::HDC dc, const char16_t* text, int length, bool expandTabs,
                     platform::TSize& size);

}  // namespace foundation
