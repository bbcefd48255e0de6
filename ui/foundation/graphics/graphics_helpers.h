// Small helpers the painters share: the screen's pixels per inch, the
// visible size of the cursor, the predefined brushes, image-list fields,
// glyph and image tests, light system colours, window invalidation and
// reading graphics objects into their records.
#pragma once

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"

namespace platform {
class TBitmap;
class TChangeLink;
class TComponent;
class TCustomImageList;
}  // namespace platform

namespace foundation {

// Read at start-up (LOGPIXELSX, LOGPIXELSY of the screen).
platform::TPoint ScreenPixelsPerInch();
void ReadScreenPixelsPerInch();

// The system cursor size, refined from the current cursor's monochrome
// mask: its width, and the rows from the top to the lowest one that is not
// fully transparent (the XOR half's lowest row that is not all 0 when the
// AND half is all transparent and the mask has double height), less the
// hot spot's height. Never below 0.
platform::TSize SystemCursorSize();

// One brush per system colour 0..30 and the 8 x 8 checkerboard pattern
// brush; made at start-up, freed at shut-down.
void CreatePredefinedBrushes();
void FreePredefinedBrushes();
platform::HBRUSH SystemColorBrush(int index);
platform::HBRUSH CheckerboardBrush();

// Moves `field` to `list`: the old list loses the owner's free
// notification and the change link, the new one gets both, and the link
// hears of the change. Nothing when the list stays.
void AssignImageListField(platform::TCustomImageList* list, platform::TCustomImageList*& field,
                          platform::TChangeLink* changeLink, platform::TComponent* owner);

// Assigned and not empty.
bool HasGlyph(platform::TBitmap* bitmap);
bool HasImage(platform::TCustomImageList* list, int index);
bool RectsSameSize(const platform::TRect& a, const platform::TRect& b);
// The Office 11 mixes of face, highlight and window (14, 44, 40) and (-2,
// 30, 72), snapped to the screen.
platform::COLORREF SystemLightColor1();
platform::COLORREF SystemLightColor2();
// Null for the whole client area.
void InvalidateWindowRect(platform::HWND window, const platform::TRect* rect, bool erase);

bool ReadBitmapRecord(platform::HBITMAP bitmap, platform::BITMAP& record);
bool ReadBrushRecord(platform::HBRUSH brush, platform::LOGBRUSH& record);
bool ReadFontRecord(platform::HFONT font, platform::LOGFONT& record);
bool ReadPenRecord(platform::HPEN pen, platform::LOGPEN& record);

}  // namespace foundation
