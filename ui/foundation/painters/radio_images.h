// The shared radio-button images of the non-native painters: the system's
// radio button is measured once, its circle, two rings and dot become a
// pattern of seven pixel classes, and each of the 128 combinations of kind,
// state, check and the two emphasis flags is one image coloured from that
// pattern.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "ui/foundation/painters/painter_types.h"

namespace platform {
class TBitmap;
}

namespace foundation {

class TcxImageList;

// Pixel classes of the pattern.
enum TcxRadioPixelClass : std::uint8_t {
    rpcOutside = 0,
    rpcOuterUpperLeft = 1,
    rpcOuterLowerRight = 2,
    rpcInnerUpperLeft = 3,
    rpcInnerLowerRight = 4,
    rpcBody = 5,
    rpcDot = 6,
};
constexpr int RadioPixelClassCount = 7;
constexpr int RadioImageCount = 128;

// Where the radio lies in a glyph cell of `cell` pixels, from the black
// pixels a radio mask drew on `dc` (cell at 0, 0); the whole cell when the
// mask drew nothing.
TRect MeasureRadioRect(platform::HDC dc, TSize cell);
// Where the dot lies, from a checked radio image drawn on `dc`: the walks
// from the middle of `radio` over pixels of `dotColor` stay in the cell; when
// the middle pixel is not of that colour, a centred square of a third of the
// radio.
TRect MeasureRadioDot(platform::HDC dc, TSize cell, const TRect& radio, platform::COLORREF dotColor);
// The H x W pixel classes (row by row) of a radio of `size` whose dot lies at
// `dot` (relative to the radio's top-left).
std::vector<std::uint8_t> BuildRadioPattern(TSize size, const TRect& dot);
// The colour of each pixel class for one image.
struct TcxRadioColorMap {
    TColor colors[RadioPixelClassCount];
};
TcxRadioColorMap RadioColorMap(TcxLookAndFeelKind kind, TcxButtonState state, bool checked,
                               bool emphasisedWhenEnabled, bool emphasised);
// The index map position of a combination; the default state counts as
// normal.
int RadioImageMapIndex(TcxButtonState state, bool checked, TcxLookAndFeelKind kind, bool emphasisedWhenEnabled,
                       bool emphasised);

class TcxRadioButtonImageList {
public:
    // Measures the system radio and builds the mask and the pattern.
    TcxRadioButtonImageList();
    ~TcxRadioButtonImageList();
    TcxRadioButtonImageList(const TcxRadioButtonImageList&) = delete;
    TcxRadioButtonImageList& operator=(const TcxRadioButtonImageList&) = delete;

    // At (x, y); a background of 0x20000000 (or no colour) leaves what is
    // there showing in the corners; any other colour paints them.
    void DrawOnDC(platform::HDC dc, int x, int y, TcxButtonState state, bool checked, bool emphasised, TColor bkColor,
                  TcxLookAndFeelKind kind, bool emphasisedWhenEnabled) const;
    TSize ImageSize() const { return size_; }
    // Builds the images again with the current system colours; the size,
    // the mask and the pattern stay.
    void Reset();

    int ImageCount() const;
    // How many times the images were built.
    int BuildCount() const { return buildCount_; }
    const TRect& RadioRect() const { return radioRect_; }
    const TRect& DotRect() const { return dotRect_; }
    std::uint8_t PatternAt(int x, int y) const { return pattern_[static_cast<std::size_t>(y) * size_.cx + x]; }

private:
    void Measure();
    void BuildMask();
    void PrepareImages();

    TSize size_{};
    TRect radioRect_{};
    TRect dotRect_{};
    std::vector<std::uint8_t> pattern_;
    // Image-list index by RadioImageMapIndex.
    std::vector<int> indexMap_;
    std::unique_ptr<platform::TBitmap> mask_;
    std::unique_ptr<TcxImageList> images_;
    int buildCount_ = 0;
};

// The shared list, made on first use.
TcxRadioButtonImageList* RadioButtonImages();
bool RadioButtonImagesExist();
// Frees the shared list and its index map.
void FreeRadioButtonImages();

}  // namespace foundation
