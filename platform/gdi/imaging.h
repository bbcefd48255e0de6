// The image library: 32-bit images with alpha (straight or premultiplied,
// over their own pixels or the caller's), PNG in and out, and graphics on a
// DC or an image that draw parts of images scaled with constant alpha and
// fill rectangles with solid, linear-gradient and texture brushes, with the
// platform's flat function names, status codes and constants.
//
// Whether a program may use it is the optional-function registry's answer
// for "gdiplus" (platform/user/system.h); the calls themselves always work.
// Every call returns a status; objects are freed by their Dispose/Delete
// call. Coordinates on a DC's graphics are the DC's logical coordinates;
// drawing there keeps to the DC's clip region, and on a 32-bit surface the
// alpha bytes are composed like the colours (source over).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace platform {

enum class GpStatus : int {
  Ok = 0, GenericError = 1, InvalidParameter = 2, OutOfMemory = 3, ObjectBusy = 4,
  InsufficientBuffer = 5, NotImplemented = 6, Win32Error = 7, WrongState = 8, Aborted = 9,
  FileNotFound = 10, ValueOverflow = 11, AccessDenied = 12, UnknownImageFormat = 13,
};

// 0xAARRGGBB, straight alpha.
using ARGB = std::uint32_t;

using PixelFormat = int;
enum : PixelFormat {
  PixelFormat32bppRGB = 0x00022009,    // alpha byte ignored: opaque
  PixelFormat32bppARGB = 0x0026200A,   // straight alpha
  PixelFormat32bppPARGB = 0x000E200B,  // premultiplied alpha
};

enum InterpolationMode : int {
  InterpolationModeDefault = 0, InterpolationModeLowQuality = 1,
  InterpolationModeHighQuality = 2, InterpolationModeBilinear = 3,
  InterpolationModeBicubic = 4, InterpolationModeNearestNeighbor = 5,
  InterpolationModeHighQualityBilinear = 6, InterpolationModeHighQualityBicubic = 7,
};

enum LinearGradientMode : int {
  LinearGradientModeHorizontal = 0, LinearGradientModeVertical = 1,
  LinearGradientModeForwardDiagonal = 2, LinearGradientModeBackwardDiagonal = 3,
};

// Only tiling and clamping are offered; the flipped tilings answer
// NotImplemented.
enum WrapMode : int {
  WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3,
  WrapModeClamp = 4,
};

enum GpUnit : int { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2 };

enum ImageLockMode : UINT { ImageLockModeRead = 1, ImageLockModeWrite = 2 };

enum ColorAdjustType : int { ColorAdjustTypeDefault = 0, ColorAdjustTypeBitmap = 1 };
enum ColorMatrixFlags : int { ColorMatrixFlagsDefault = 0 };

// Row i gives the contribution of component i (red, green, blue, alpha, 1)
// to each output component. Only matrices that scale alpha alone are
// supported (NotImplemented otherwise): m[3][3] is the alpha factor.
struct ColorMatrix {
  float m[5][5];
};

struct GpRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

struct BitmapData {
  UINT Width = 0;
  UINT Height = 0;
  int Stride = 0;
  platform::PixelFormat PixelFormat = 0;
  void* Scan0 = nullptr;
};

struct GpImage;
using GpBitmap = GpImage;
struct GpGraphics;
struct GpBrush;
using GpSolidFill = GpBrush;
using GpLineGradient = GpBrush;
using GpTexture = GpBrush;
struct GpImageAttributes;

// --- Images --------------------------------------------------------------------
// A width x height bitmap of a 32-bit format. With null scan0 it owns zeroed
// (transparent) pixels and stride is ignored; otherwise it draws from and
// into the caller's memory, rows `stride` bytes apart (at least width x 4),
// which must outlive it.
GpStatus GdipCreateBitmapFromScan0(int width, int height, int stride, PixelFormat format,
                                   std::uint8_t* scan0, GpBitmap** bitmap);
// A PNG image (32bppARGB); UnknownImageFormat for other data, InvalidParameter
// for a damaged file, OutOfMemory for one too large.
GpStatus GdipCreateBitmapFromMemory(const std::uint8_t* data, std::size_t size,
                                    GpBitmap** bitmap);
// The image as a PNG file with its alpha.
GpStatus GdipSaveImageAsPNG(GpImage* image, std::vector<std::uint8_t>& out);
GpStatus GdipCloneImage(GpImage* image, GpImage** clone);
GpStatus GdipDisposeImage(GpImage* image);
GpStatus GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus GdipGetImageHeight(GpImage* image, UINT* height);
GpStatus GdipGetImageDimension(GpImage* image, float* width, float* height);
GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format);
// Gives access to a rectangle of the pixels (null: all) in one of the three
// formats, converted when it is not the image's own; with
// ImageLockModeWrite the unlock writes the converted pixels back. One lock
// at a time (WrongState otherwise).
GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format,
                            BitmapData* data);
GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* data);
// A new 32-bit top-down DIB section of the image drawn over `background`;
// its pixels keep straight alpha (a transparent background leaves the
// image's own pixels).
GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* hbitmap, ARGB background);

// --- Graphics ------------------------------------------------------------------
GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics);
// Drawing on the image's pixels (ObjectBusy while they are locked).
GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
// A DC to draw on the graphics with the DC calls until GdipReleaseDC; the
// graphics refuses other calls meanwhile (ObjectBusy). On a DC's graphics
// it is that DC; on an image's, pixels the DC draws on become opaque.
GpStatus GdipGetDC(GpGraphics* graphics, HDC* dc);
GpStatus GdipReleaseDC(GpGraphics* graphics, HDC dc);
// Default and the bilinear modes scale bilinearly, the bicubic and high
// quality modes bicubically, NearestNeighbor by the nearest pixel.
GpStatus GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode);
GpStatus GdipGetInterpolationMode(GpGraphics* graphics, InterpolationMode* mode);
// Whether any part of the rectangle can be drawn on.
GpStatus GdipIsVisibleRectI(GpGraphics* graphics, int x, int y, int width, int height,
                            bool* result);
GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, int x, int y, int width,
                            int height);
// The source rectangle of the image scaled into the destination rectangle
// and blended over it; attributes may be null. Filters read the image
// around the rectangle as well, up to its edges. Only UnitPixel is offered.
// Empty rectangles draw nothing.
GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, int dstX, int dstY,
                                int dstWidth, int dstHeight, int srcX, int srcY, int srcWidth,
                                int srcHeight, GpUnit srcUnit,
                                const GpImageAttributes* attributes);
GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, int x, int y, int width,
                            int height);

// --- Brushes -------------------------------------------------------------------
GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB color);
GpStatus GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color);
// From color1 at one side of the rectangle to color2 at the other (the
// diagonal modes from corner to corner), repeated beyond it by the wrap mode.
GpStatus GdipCreateLineBrushFromRectI(const GpRect* rect, ARGB color1, ARGB color2,
                                      LinearGradientMode mode, WrapMode wrap,
                                      GpLineGradient** brush);
// A copy of a part of the image, laid from the graphics' origin.
GpStatus GdipCreateTexture2I(GpImage* image, WrapMode wrap, int x, int y, int width, int height,
                             GpTexture** brush);
GpStatus GdipDeleteBrush(GpBrush* brush);

// --- Image attributes ------------------------------------------------------------
GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes);
GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes);
// With `enable` false the matrix is dropped; `gray` and `flags` are accepted
// for the call's shape (null and ColorMatrixFlagsDefault).
GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* attributes, ColorAdjustType type,
                                           bool enable, const ColorMatrix* matrix,
                                           const ColorMatrix* gray, ColorMatrixFlags flags);

}  // namespace platform
