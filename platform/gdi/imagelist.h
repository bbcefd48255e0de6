// Image lists: equal-sized 32-bit colour images with monochrome masks, as
// the platform's common controls keep them.
//
// The bitmaps ImageList_GetImageInfo returns belong to the list (DeleteObject
// refuses them) and stay valid until the list next changes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace platform {

enum : UINT { ILC_MASK = 0x1, ILC_COLOR = 0x0, ILC_COLOR24 = 0x18, ILC_COLOR32 = 0x20 };
enum : UINT {
  ILD_NORMAL = 0x0, ILD_TRANSPARENT = 0x1, ILD_BLEND25 = 0x2, ILD_FOCUS = ILD_BLEND25,
  ILD_BLEND50 = 0x4, ILD_SELECTED = ILD_BLEND50, ILD_BLEND = ILD_BLEND50, ILD_MASK = 0x10,
  ILD_IMAGE = 0x20,
};
enum : UINT { ILCF_MOVE = 0x0, ILCF_SWAP = 0x1 };
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct IMAGEINFO {
  HBITMAP hbmImage;
  HBITMAP hbmMask;
  int Unused1;
  int Unused2;
  TRect rcImage;
};

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
bool ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
bool ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Changes the image size and removes every image.
bool ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF c);
COLORREF ImageList_GetBkColor(HIMAGELIST list);

// Adds every cx-wide image of the bitmap (at least one); the mask's 1 bits
// (or white pixels) are transparent. Returns the first new index or -1.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The mask comes from the pixels of the given colour, which are turned black
// in the image bitmap itself, as on the platform.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
bool ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask);
// -1 removes every image.
bool ImageList_Remove(HIMAGELIST list, int index);
// Within one list: ILCF_SWAP exchanges two images, ILCF_MOVE copies one over
// another.
bool ImageList_Copy(HIMAGELIST dst, int dstIndex, HIMAGELIST src, int srcIndex, UINT flags);
bool ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);

bool ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// bk: CLR_NONE draws transparently, CLR_DEFAULT uses the list's background
// colour; fg: the colour blended in by ILD_BLEND25/50 (CLR_DEFAULT: the
// highlight colour). dx, dy: the part of the image drawn (0: all).
bool ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy,
                      COLORREF bk, COLORREF fg, UINT style);
// The class library's disabled look: the image's shape embossed in the
// button highlight and shadow colours.
bool ImageList_DrawDisabled(HIMAGELIST list, int index, HDC dc, int x, int y);

// The list's content as bytes (size, flags, images and masks), so two lists
// can be compared.
bool ImageList_Write(HIMAGELIST list, std::vector<std::uint8_t>& out);

}  // namespace platform
