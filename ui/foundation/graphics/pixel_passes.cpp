// The pixel passes.
#include "ui/foundation/graphics/pixel_passes.h"

#include <algorithm>

#include "platform/base/intmath.h"

namespace foundation {

using namespace platform;

namespace {

// Recolours an array of 32-bit pixels in place, one effect per call. ApplyPixelPass picks the
// effect and runs a small per-pixel function through ForOpaque, which leaves see-through pixels
// alone, or ForAll, which does not. TransparencyTest decides what counts as see-through from the
// colours in the context. Hatching has its own loop because it depends on the position as well as
// the pixel.
constexpr std::uint32_t AlphaMask = 0xFF000000u;

inline int B(std::uint32_t p) { return p & 0xFF; }
inline int G(std::uint32_t p) { return (p >> 8) & 0xFF; }
inline int R(std::uint32_t p) { return (p >> 16) & 0xFF; }
inline int A(std::uint32_t p) { return p >> 24; }
// Nothing is masked here: each channel must already be 0..255, or it would spill into its
// neighbour.
inline std::uint32_t Pack(int b, int g, int r, int a) {
    return static_cast<std::uint32_t>(b) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(a) << 24;
}

// The colour part of an RGB colour in pixel order.
inline std::uint32_t PixelColorOf(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// round(sum / scale) with halves to even, as the library's rounding does.
inline int RoundedQuotient(int sum, int scale) {
    // For sums that are not negative. 2500 / 1000 is a tie and stays at the even 2, while 3500 /
    // 1000 goes up to 4.
    int q = sum / scale;
    const int rem = sum - q * scale;
    if (rem * 2 > scale || (rem * 2 == scale && (q & 1))) ++q;
    return q;
}

// Grey by weights out of 1000 or 10000.
template <int WR, int WG, int WB, int Scale>
inline std::uint32_t Grey(std::uint32_t p) {
    // With the first set of weights, pure red gives 76245 / 1000, so 76. Alpha is kept.
    const int g = std::min(255, RoundedQuotient(WR * R(p) + WG * G(p) + WB * B(p), Scale));
    return Pack(g, g, g, A(p));
}

class TransparencyTest {
public:
    explicit TransparencyTest(const TcxPassContext& context) : bk_(context.transparentBkColor) {
        if (context.transparentColors)
            for (COLORREF c : *context.transparentColors) colors_.push_back(PixelColorOf(c));
    }
    bool operator()(std::uint32_t p) const {
        // The background must match in all 32 bits, alpha included, whereas the listed colours
        // match at any alpha: a listed red, 0x0000FF as a COLORREF, is stored as 0xFF0000 and also
        // matches the pixel 0x80FF0000.
        if (p == bk_) return true;
        const std::uint32_t colour = p & ~AlphaMask;
        for (std::uint32_t c : colors_)
            if (c == colour) return true;
        return false;
    }

private:
    std::uint32_t bk_;
    std::vector<std::uint32_t> colors_;
};

template <class F>
void ForOpaque(TRGBColors& pixels, std::size_t count, const TransparencyTest& transparent, F&& f) {
    std::uint32_t* p = pixels.data();
    for (std::size_t i = 0; i < count; ++i)
        if (!transparent(p[i])) p[i] = f(p[i]);
}

template <class F>
void ForAll(TRGBColors& pixels, std::size_t count, F&& f) {
    std::uint32_t* p = pixels.data();
    for (std::size_t i = 0; i < count; ++i) p[i] = f(p[i]);
}

// Fully opaque pixels move three tenths of the way to white: 55 becomes 55 + 60 = 115. Others have
// all four channels scaled by 200/255, so 51 becomes 40; colours that did not exceed their alpha
// still do not.
std::uint32_t Lighten(std::uint32_t p) {
    if (A(p) == 255) {
        auto up = [](int c) { return c + MulDiv(255 - c, 3, 10); };
        return Pack(up(B(p)), up(G(p)), up(R(p)), 255);
    }
    auto down = [](int c) { return MulDiv(c, 200, 255); };
    return Pack(down(B(p)), down(G(p)), down(R(p)), down(A(p)));
}

}  // namespace

void ApplyPixelPass(TRGBColors& pixels, int width, int height, TcxPixelPass pass, const TcxPassContext& context) {
    if (width <= 0 || height <= 0) return;
    // The smaller of the two sizes, so a short array is not overrun and surplus pixels stay as
    // they are.
    const std::size_t count = std::min(pixels.size(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const TransparencyTest transparent(context);
    switch (pass) {
        case ppLighten: ForOpaque(pixels, count, transparent, [](std::uint32_t p) { return Lighten(p); }); break;
        case ppDisable: {
            // Worked out once, before the loop, since it is the same for every pixel.
            const std::uint32_t shadow = ColorToRGBQuad(static_cast<TColor>(0xFF000000 | COLOR_BTNSHADOW), 0xC0);
            ForOpaque(pixels, count, transparent,
                      [shadow](std::uint32_t p) { return BlendColorIntoPixel(Grey<299, 587, 114, 1000>(p), shadow, 238); });
            break;
        }
        case ppGreyAverage:
            ForOpaque(pixels, count, transparent, [](std::uint32_t p) {
                const int g = (R(p) + G(p) + B(p)) / 3;
                return Pack(g, g, g, A(p));
            });
            break;
        case ppOpaque: ForAll(pixels, count, [](std::uint32_t p) { return p | AlphaMask; }); break;
        case ppMask:
            // See-through pixels become white with all bits set, the rest 0, alpha included.
            ForAll(pixels, count, [&transparent](std::uint32_t p) { return transparent(p) ? 0xFFFFFFFFu : 0u; });
            break;
        case ppGrey: ForOpaque(pixels, count, transparent, [](std::uint32_t p) { return Grey<299, 587, 114, 1000>(p); }); break;
        case ppGreySecondWeights: ForOpaque(pixels, count, transparent, [](std::uint32_t p) { return Grey<729, 7146, 2125, 10000>(p); }); break;
        case ppOpacityFromTransparency:
            // Only an alpha of 0 is raised to 255: 0x00102030 becomes 0xFF102030, but 0x80102030
            // stays.
            ForOpaque(pixels, count, transparent, [](std::uint32_t p) { return A(p) == 0 ? p | AlphaMask : p; });
            break;
        case ppHatch: {
            const TcxHatchParams& h = context.hatch;
            // At least 1, because the cell numbers below are divided by it.
            const int step = std::max(1, h.step);
            std::uint32_t* p = pixels.data();
            for (int row = 0; row < height; ++row)
                for (int column = 0; column < width; ++column, ++p) {
                    if (static_cast<std::size_t>(p - pixels.data()) >= count) return;
                    if (transparent(*p)) continue;
                    // A chequerboard of step-sized squares: with step 2, columns 0 and 1 of row 0
                    // take the first colour and 2 and 3 the second, and from row 2 they swap.
                    const bool second = ((column / step + row / step) & 1) != 0;
                    *p = second ? BlendColorIntoPixel(*p, h.color2, h.alpha2) : BlendColorIntoPixel(*p, h.color1, h.alpha1);
                }
            break;
        }
        case ppClear: {
            const std::uint32_t bk = context.transparentBkColor;
            // Fills with the full background value, so a later pass with the same context sees
            // every filled pixel as transparent.
            std::fill_n(pixels.data(), count, bk);
            break;
        }
        case ppClearAlpha: ForAll(pixels, count, [](std::uint32_t p) { return p & ~AlphaMask; }); break;
    }
}

}  // namespace foundation
