// Helpers the painters share.
#include "ui/foundation/graphics/graphics_helpers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/change_link.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/user/cursor.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "ui/foundation/theme/color_math.h"

namespace foundation {

using namespace platform;

namespace {

// Gives painters shared screen metrics, stock brushes and small tests on lists, bitmaps and GDI
// objects. Two function-local statics hold the state: the pixels per inch, 96 x 96 until
// ReadScreenPixelsPerInch runs, and the brush table, all null until CreatePredefinedBrushes fills
// it and again after FreePredefinedBrushes. The getters only read these statics and never fill
// them on demand, so the start-up calls must come before painting.
TPoint& PixelsPerInch() {
    static TPoint ppi{96, 96};
    return ppi;
}

struct Brushes {
    std::array<HBRUSH, 31> system{};
    HBRUSH checker = nullptr;
};

Brushes& PredefinedBrushes() {
    static Brushes brushes;
    return brushes;
}

}  // namespace

TPoint ScreenPixelsPerInch() { return PixelsPerInch(); }

void ReadScreenPixelsPerInch() {
    HDC dc = GetDC(nullptr);
    PixelsPerInch() = {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
    ReleaseDC(nullptr, dc);
}

TSize SystemCursorSize() {
    TSize size{std::max(0, GetSystemMetrics(SM_CXCURSOR)), std::max(0, GetSystemMetrics(SM_CYCURSOR))};
    ICONINFO info;
    // Fails, for instance, when no cursor is set; the system metrics are then the answer.
    if (!GetIconInfo(GetCursor(), &info)) return size;
    BITMAP bm{};
    if (info.hbmMask && GetObject(info.hbmMask, sizeof bm, &bm) && bm.bmBitsPixel == 1 && bm.bmWidth > 0) {
        const int width = bm.bmWidth;
        // A monochrome cursor stacks its AND mask over its XOR mask in one bitmap: a 32 x 64 mask
        // gives a square of 32, with rows 0..31 for AND and 32..63 for XOR. A colour cursor's mask
        // has the AND part alone.
        const int square = std::min(width, bm.bmHeight);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, info.hbmMask);
        // The lowest of `count` rows from `from` with a bit other than
        // `blank`; -1 when there is none.
        auto lowestRow = [&](int from, int count, bool blank) {
            for (int y = count - 1; y >= 0; --y)
                for (int x = 0; x < width; ++x)
                    if ((GetPixel(dc, x, from + y) != RGB(0, 0, 0)) != blank) return y;
            return -1;
        };
        // In the AND half a 1 bit leaves the screen as it is, so 1 is blank there; in the XOR half
        // 0 is blank.
        int lowest = lowestRow(0, square, true);
        if (lowest < 0 && bm.bmHeight >= 2 * square) lowest = lowestRow(square, square, false);
        // The mask must leave the DC before the DeleteObject below, which fails on a bitmap still
        // selected.
        SelectObject(dc, old);
        DeleteDC(dc);
        size.cx = width;
        // Row 18 as the lowest with the hot spot at y = 4 gives 19 - 4 = 15. With no visible row,
        // lowest is -1 and the result is 0.
        size.cy = std::max(0, lowest + 1 - static_cast<int>(info.yHotspot));
    }
    // GetIconInfo makes new bitmaps for the caller, who has to delete them.
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return size;
}

void CreatePredefinedBrushes() {
    Brushes& brushes = PredefinedBrushes();
    for (int i = 0; i < static_cast<int>(brushes.system.size()); ++i) brushes.system[static_cast<std::size_t>(i)] = GetSysColorBrush(i);
    // CreateBitmap expects rows padded to 16 bits, so each 8-pixel row takes one pattern byte and
    // one filler byte.
    const std::uint8_t rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    brushes.checker = CreatePatternBrush(pattern);
    // The brush keeps its own copy of the pattern, so the bitmap can go at once.
    DeleteObject(pattern);
}

void FreePredefinedBrushes() {
    Brushes& brushes = PredefinedBrushes();
    // System colour brushes belong to the system and are only forgotten here; the checker brush
    // was created by this code and is deleted.
    brushes.system.fill(nullptr);
    if (brushes.checker) DeleteObject(brushes.checker);
    brushes.checker = nullptr;
}

// Null for an index outside 0..30.
HBRUSH SystemColorBrush(int index) {
    const Brushes& brushes = PredefinedBrushes();
    return index >= 0 && index < static_cast<int>(brushes.system.size()) ? brushes.system[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

HBRUSH CheckerboardBrush() { return PredefinedBrushes().checker; }

void AssignImageListField(TCustomImageList* list, TCustomImageList*& field, TChangeLink* changeLink, TComponent* owner) {
    if (list == field) return;
    if (field) {
        if (owner) field->RemoveFreeNotification(owner);
        if (changeLink) field->UnRegisterChanges(changeLink);
    }
    field = list;
    if (field) {
        if (changeLink) field->RegisterChanges(changeLink);
        if (owner) field->FreeNotification(owner);
    }
    // Sent after the field holds the new list, so a handler reading the field sees it; sent also
    // when the list was set to null.
    if (changeLink) changeLink->Change();
}

bool HasGlyph(TBitmap* bitmap) { return bitmap && !bitmap->Empty(); }

bool HasImage(TCustomImageList* list, int index) { return list && index >= 0 && index < list->Count(); }

bool RectsSameSize(const TRect& a, const TRect& b) { return a.Width() == b.Width() && a.Height() == b.Height(); }

COLORREF SystemLightColor1() { return NearestScreenColor(MixSystemLightColor(14, 44, 40)); }

COLORREF SystemLightColor2() { return NearestScreenColor(MixSystemLightColor(-2, 30, 72)); }

void InvalidateWindowRect(HWND window, const TRect* rect, bool erase) { InvalidateRect(window, rect, erase); }

// GetObject returns the number of bytes stored and 0 on failure, so false means the record was not
// filled. The three readers below work the same way.
bool ReadBitmapRecord(HBITMAP bitmap, BITMAP& record) { return GetObject(bitmap, sizeof record, &record) != 0; }

bool ReadBrushRecord(HBRUSH brush, LOGBRUSH& record) { return GetObject(brush, sizeof record, &record) != 0; }

bool ReadFontRecord(HFONT font, LOGFONT& record) { return GetObject(font, sizeof record, &record) != 0; }

bool ReadPenRecord(HPEN pen, LOGPEN& record) { return GetObject(pen, sizeof record, &record) != 0; }

}  // namespace foundation
