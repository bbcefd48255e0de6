// Lanczos-3 resampling.
#include "ui/foundation/graphics/lanczos.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/base/intmath.h"
#include "platform/forms/bitmap.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/core/bitmap_pixels.h"
#include "ui/foundation/core/platform_flags.h"

namespace foundation {

using namespace platform;

namespace {

// Resizes 32-bit pictures in two passes. For every destination column, and then every destination
// row, LanczosContributors lists the source pixels that feed it, with weights in 256ths.
// HorizontalPass uses the column lists to fill an intermediate picture that has the new width and
// the old height, and VerticalPass turns that into the result with the row lists. Both passes
// multiply and add, divide by 256 with a shift, and clamp to 0..255. SmoothStretchBitmap either
// wraps this route for bitmaps or leaves the work to StretchBlt.
constexpr double Support = 3.0;

double Sinc(double x) {
    if (x == 0.0) return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

// The windowed filter: 1 at 0, about 0.608 at 0.5, about -0.135 at 1.5 and exactly 0 from 3 on.
// The negative parts sharpen edges, and they are why weights and channel sums can be negative.
double Filter(double x) { return std::fabs(x) < Support ? Sinc(x) * Sinc(x / Support) : 0.0; }

// Folds an index back into 0..size-1: with size 4, -1 becomes 1 and 4 becomes 3. It loops because
// a wide filter over a small source can land outside again after one fold. The size must be
// positive or the loop would not end; LanczosContributors rejects other sizes first.
int Mirror(int j, int size) {
    while (j < 0 || j >= size) j = j < 0 ? -j : 2 * size - 1 - j;
    return j;
}

// Matches the first and last pixels of both sides: 4 to 7 pixels gives 6 / 3 = 2, so destination 6
// is centred on source 3. The two special cases avoid a division by zero for a single source pixel
// and a scale of 0 for a single destination pixel, which the caller divides by.
double ScaleOf(int sourceSize, int destSize) {
    if (sourceSize == 1) return destSize;
    if (destSize == 1) return 1.0 / sourceSize;
    return static_cast<double>(destSize - 1) / (sourceSize - 1);
}

// Takes off the factor of 256 in the weights. Negative weights can push a sum below 0 or above 255
// * 256 next to a sharp edge, so without the clamp the byte would wrap round.
inline std::uint8_t Clamp8(int v) { return static_cast<std::uint8_t>(std::clamp(v >> 8, 0, 255)); }

// The horizontal pass: each row of `source` to a row of `dest`.
void HorizontalPass(const std::uint32_t* source, int sw, std::uint32_t* dest, int dw, int rows,
                    const TContributorList& contributors) {
    for (int row = 0; row < rows; ++row) {
        // Widened before multiplying, so the offset of a late row in a large picture does not
        // overflow an int.
        const std::uint32_t* s = source + static_cast<std::ptrdiff_t>(row) * sw;
        std::uint32_t* d = dest + static_cast<std::ptrdiff_t>(row) * dw;
        for (int i = 0; i < dw; ++i) {
            const TContributorArray& taps = contributors[static_cast<std::size_t>(i)].p;
#ifdef __SSE2__
            // Two taps at a time: their channels interleaved as 16-bit values
            // times their weights, summed in pairs.
            const __m128i zero = _mm_setzero_si128();
            // Four 32-bit totals, one each for blue, green, red and alpha.
            __m128i sum = zero;
            std::size_t t = 0;
            for (; t < taps.size(); t += 2) {
                // With an odd number of taps the last one is paired with a zero pixel of zero
                // weight, which adds nothing.
                const bool pair = t + 1 < taps.size();
                const std::uint32_t p1 = s[taps[t].pixel], p2 = pair ? s[taps[t + 1].pixel] : 0;
                const int w1 = taps[t].weight, w2 = pair ? taps[t + 1].weight : 0;
                const __m128i channels = _mm_unpacklo_epi8(
                    _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p1)), _mm_cvtsi32_si128(static_cast<int>(p2))), zero);
                // The first weight goes in the low half and the second in the high half, matching
                // the order of the interleaved channels. The mask matters when the first weight is
                // negative: its sign bits would otherwise overwrite the second weight.
                const __m128i weights = _mm_set1_epi32(static_cast<int>((static_cast<std::uint32_t>(w2) << 16) |
                                                                        (static_cast<std::uint32_t>(w1) & 0xFFFF)));
                sum = _mm_add_epi32(sum, _mm_madd_epi16(channels, weights));
            }
            // The arithmetic shift keeps the sign, so the saturating packs below turn negative
            // totals into 0 and large ones into 255, as Clamp8 does.
            const __m128i shifted = _mm_srai_epi32(sum, 8);
            d[i] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(shifted, zero), zero)));
#else
            int b = 0, g = 0, r = 0, a = 0;
            for (const TContributor& c : taps) {
                const std::uint32_t p = s[c.pixel];
                b += static_cast<int>(p & 0xFF) * c.weight;
                g += static_cast<int>((p >> 8) & 0xFF) * c.weight;
                r += static_cast<int>((p >> 16) & 0xFF) * c.weight;
                a += static_cast<int>(p >> 24) * c.weight;
            }
            d[i] = Clamp8(b) | static_cast<std::uint32_t>(Clamp8(g)) << 8 | static_cast<std::uint32_t>(Clamp8(r)) << 16 |
                   static_cast<std::uint32_t>(Clamp8(a)) << 24;
#endif
        }
    }
}

// The vertical pass, a whole destination row at a time so that the source
// rows are read in order.
void VerticalPass(const std::uint32_t* source, int width, std::uint32_t* dest, const TContributorList& contributors) {
    for (std::size_t row = 0; row < contributors.size(); ++row) {
        const TContributorArray& taps = contributors[row].p;
        std::uint32_t* d = dest + static_cast<std::ptrdiff_t>(row) * width;
        int x = 0;
#ifdef __SSE2__
        // Four pixels at a time, two source rows at a time: their channels
        // interleaved as 16-bit values times the two weights, summed in pairs.
        const __m128i zero = _mm_setzero_si128();
        // Takes whole groups of four only; the loop below finishes the row. With width 10, columns
        // 0 to 7 are done here and 8 and 9 there.
        for (; x + 4 <= width; x += 4) {
            __m128i sums[4] = {zero, zero, zero, zero};
            for (std::size_t t = 0; t < taps.size(); t += 2) {
                const bool pair = t + 1 < taps.size();
                const __m128i a = _mm_loadu_si128(
                    reinterpret_cast<const __m128i*>(source + static_cast<std::ptrdiff_t>(taps[t].pixel) * width + x));
                const __m128i b = pair ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                                             source + static_cast<std::ptrdiff_t>(taps[t + 1].pixel) * width + x))
                                       : zero;
                const int w1 = taps[t].weight, w2 = pair ? taps[t + 1].weight : 0;
                const __m128i weights = _mm_set1_epi32(static_cast<int>((static_cast<std::uint32_t>(w2) << 16) |
                                                                        (static_cast<std::uint32_t>(w1) & 0xFFFF)));
                // The low half holds pixels 0 and 1 of both rows and the high half pixels 2 and 3,
                // so sums[0] to sums[3] stay in pixel order and can be packed straight back.
                const __m128i low = _mm_unpacklo_epi8(a, b), high = _mm_unpackhi_epi8(a, b);
                sums[0] = _mm_add_epi32(sums[0], _mm_madd_epi16(_mm_unpacklo_epi8(low, zero), weights));
                sums[1] = _mm_add_epi32(sums[1], _mm_madd_epi16(_mm_unpackhi_epi8(low, zero), weights));
                sums[2] = _mm_add_epi32(sums[2], _mm_madd_epi16(_mm_unpacklo_epi8(high, zero), weights));
                sums[3] = _mm_add_epi32(sums[3], _mm_madd_epi16(_mm_unpackhi_epi8(high, zero), weights));
            }
            const __m128i first = _mm_packs_epi32(_mm_srai_epi32(sums[0], 8), _mm_srai_epi32(sums[1], 8));
            const __m128i second = _mm_packs_epi32(_mm_srai_epi32(sums[2], 8), _mm_srai_epi32(sums[3], 8));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(first, second));
        }
#endif
        for (; x < width; ++x) {
            int sums[4] = {0, 0, 0, 0};
            for (const TContributor& c : taps) {
                const std::uint32_t p = source[static_cast<std::ptrdiff_t>(c.pixel) * width + x];
                for (int k = 0; k < 4; ++k) sums[k] += static_cast<int>((p >> (8 * k)) & 0xFF) * c.weight;
            }
            std::uint32_t out = 0;
            for (int k = 0; k < 4; ++k) out |= static_cast<std::uint32_t>(Clamp8(sums[k])) << (8 * k);
            d[x] = out;
        }
    }
}

}  // namespace

TContributorList LanczosContributors(int sourceSize, int destSize) {
    TContributorList list;
    if (sourceSize <= 0 || destSize <= 0) return list;
    const double scale = ScaleOf(sourceSize, destSize);
    // When enlarging, the filter reaches 3 source pixels each way. When shrinking it widens to
    // cover the skipped pixels: at scale 0.5 it reaches 6.
    const double width = Support / std::min(scale, 1.0);
    // The same widening for the filter's argument; dividing the result by it as well keeps the
    // weights adding up to about 256.
    const double f = scale < 1.0 ? 1.0 / scale : 1.0;
    list.resize(static_cast<std::size_t>(destSize));
    for (int i = 0; i < destSize; ++i) {
        const double center = i / scale;
        TContributors& c = list[static_cast<std::size_t>(i)];
        // Rounded outwards, so the range may include positions beyond the filter's reach; their
        // weight is 0 and they are dropped.
        const int first = static_cast<int>(std::floor(center - width));
        const int last = static_cast<int>(std::ceil(center + width));
        for (int j = first; j <= last; ++j) {
            const int weight = static_cast<int>(Round(Filter((center - j) / f) / f * 256));
            if (weight == 0) continue;
            // Mirroring can list the same source pixel twice; the passes simply add both shares.
            c.p.push_back({Mirror(j, sourceSize), weight});
        }
        // Rounding each weight leaves their sum a little off 256, which
        // would darken or lighten an even picture: the largest weight takes
        // up the difference.
        int sum = 0;
        // Going from 4 to 7 pixels, destination 1 is centred on 0.5 and gets 6, -35, 156, 156,
        // -35, 6. That adds up to 254, so the first 156 becomes 158.
        for (const TContributor& w : c.p) sum += w.weight;
        if (!c.p.empty() && sum != 256) {
            auto largest = std::max_element(c.p.begin(), c.p.end(),
                                            [](const TContributor& a, const TContributor& b) { return a.weight < b.weight; });
            largest->weight += 256 - sum;
        }
        c.n = static_cast<int>(c.p.size());
    }
    return list;
}

void LanczosResample(const std::uint32_t* source, int sw, int sh, std::uint32_t* dest, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || !source || !dest) return;
    // The source is read completely into this buffer before anything is written to the
    // destination.
    std::vector<std::uint32_t> work(static_cast<std::size_t>(dw) * static_cast<std::size_t>(sh));
    HorizontalPass(source, sw, work.data(), dw, sh, LanczosContributors(sw, dw));
    VerticalPass(work.data(), dw, dest, LanczosContributors(sh, dh));
}

void SmoothStretchBitmap(TBitmap* dest, TBitmap* source, bool software) {
    if (!dest || !source || dest->Empty() || source->Empty()) return;
    if (software || !PlatformFlags().PlatformNT) {
        TRGBColors from, to(static_cast<std::size_t>(dest->Width()) * static_cast<std::size_t>(dest->Height()));
        // When the pixels cannot be read, the destination keeps its old picture and is not marked
        // modified.
        if (!GetBitmapPixels(*source, from, true)) return;
        LanczosResample(from.data(), source->Width(), source->Height(), to.data(), dest->Width(), dest->Height());
        PutBitmapPixels(*dest, to, true);
        dest->SetModified(true);
        return;
    }
    HDC dc = dest->Canvas()->Handle();
    // The mode belongs to the destination's device context, so the old one is put back for later
    // drawing.
    const int old = SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, 0, 0, dest->Width(), dest->Height(), source->Canvas()->Handle(), 0, 0, source->Width(),
               source->Height(), SRCCOPY);
    SetStretchBltMode(dc, old);
    dest->SetModified(true);
}

}  // namespace foundation
