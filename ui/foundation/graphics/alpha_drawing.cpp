// Alpha drawing.
#include "ui/foundation/graphics/alpha_drawing.h"

#include <algorithm>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/forms/bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/graphics/alpha_bitmap.h"
#include "ui/foundation/graphics/lanczos.h"
#include "ui/foundation/graphics/scratch_dib.h"

namespace foundation {

using namespace platform;

namespace {

// Blends premultiplied 32-bit pictures into device contexts and hatches rectangles in place. A
// draw tries the system's AlphaBlend first, then blends straight into the destination's own DIB
// rows, and otherwise blends in a scratch copy of the destination that is written back. The flag
// here is shared by binding, unbinding and CallAlphaBlend; it starts false, so until
// BindAlphaBlend has run, blending is done by BlendPixels. Hatching takes a separate route: the
// area is copied into a TcxAlphaBitmap, changed there and copied back.
bool& AlphaBlendBound() {
    static bool bound = false;
    return bound;
}

// The rows of a 32-bit DIB section a DC has selected, when `rect` (logical)
// lies inside it: the source is then read where it is.
struct DibRows {
    std::uint8_t* top = nullptr;
    std::ptrdiff_t pitch = 0;
    std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(top + pitch * y); }
};

// Fills `rows` only on success; on false the caller has to fetch the pixels with BitBlt instead.
bool SelectedDibRows(HDC dc, const TRect& rect, DibRows& rows) {
    DIBSECTION ds{};
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    // GetObject fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns a
    // smaller size, so the size test rejects bitmaps whose bits can't be reached directly.
    if (!bitmap || GetObject(bitmap, sizeof ds, &ds) != static_cast<int>(sizeof ds) || ds.dsBm.bmBitsPixel != 32 ||
        !ds.dsBm.bmBits)
        return false;
    TPoint corner{rect.Left, rect.Top};
    // The DC's origin may be shifted, so the corner is turned into device coordinates before it is
    // used as a pixel position.
    LPtoDP(dc, &corner, 1);
    if (corner.X < 0 || corner.Y < 0 || corner.X + rect.Width() > ds.dsBm.bmWidth ||
        corner.Y + rect.Height() > ds.dsBm.bmHeight)
        return false;
    auto* bits = static_cast<std::uint8_t*>(ds.dsBm.bmBits);
    const std::ptrdiff_t stride = ds.dsBm.bmWidthBytes;
    const bool bottomUp = ds.dsBmih.biHeight > 0;
    // Bottom-up bitmaps store the last row first: with 10 rows and corner.Y 2, the top row wanted
    // is memory row 7, and the negative pitch makes Row(1) memory row 6.
    const int firstRow = bottomUp ? ds.dsBm.bmHeight - 1 - corner.Y : corner.Y;
    rows.top = bits + firstRow * stride + static_cast<std::ptrdiff_t>(corner.X) * 4;
    rows.pitch = bottomUp ? -stride : stride;
    return true;
}

// GetClipRgn copies into an existing region, hence the empty probe. It returns 0 for no clip and
// -1 for an error, so an error counts as clipped and keeps the caller from writing pixels
// directly.
bool HasClip(HDC dc) {
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    const bool clipped = GetClipRgn(dc, probe) != 0;
    DeleteObject(probe);
    return clipped;
}

}  // namespace

void BindAlphaBlend() { AlphaBlendBound() = IsOptionalFunctionPresent("AlphaBlend"); }

void UnbindAlphaBlend() { AlphaBlendBound() = false; }

bool AlphaBlendAvailable() { return AlphaBlendBound(); }

bool CallAlphaBlend(HDC dest, HDC source, const TRect& destRect, int constantAlpha, const TRect& sourceRect) {
    if (!AlphaBlendAvailable()) return false;
    // Clamping comes before the cast to a byte, since 256 would wrap to 0 and make the picture
    // vanish.
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(constantAlpha, 0, 255)), AC_SRC_ALPHA};
    return AlphaBlend(dest, destRect.Left, destRect.Top, destRect.Width(), destRect.Height(), source,
                      sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height(), bf);
}

namespace {

// round(x / 255) for x up to 65535.
inline std::uint32_t Div255(std::uint32_t x) {
    // Rounds without a division: for 200 * 100 = 20000, adding 128 gives 20128, adding its high
    // byte 78 gives 20206, and the shift leaves 78 (20000 / 255 is 78.4).
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The source pixel scaled by the constant alpha, then blended in with the
// rule at full strength: C' + round(P (255 - alpha') / 255) per channel.
inline std::uint32_t BlendScaled(std::uint32_t dest, std::uint32_t source, std::uint32_t k) {
    const std::uint32_t keep = 255 - Div255((source >> 24) * k);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t v = Div255(((source >> shift) & 0xFF) * k) + Div255(((dest >> shift) & 0xFF) * keep);
        // A source that isn't premultiplied can sum to as much as 510; without the limit the
        // excess would spill into the next channel.
        out |= std::min<std::uint32_t>(v, 255) << shift;
    }
    return out;
}

}  // namespace

void BlendPixels(std::uint32_t* dest, const std::uint32_t* source, std::size_t count, int constantAlpha) {
    const auto k = static_cast<std::uint32_t>(std::clamp(constantAlpha, 0, 255));
    std::size_t i = 0;
#ifdef __SSE2__
    // Two pixels at a time as eight 16-bit channels: the same arithmetic.
    const __m128i zero = _mm_setzero_si128();
    const __m128i kk = _mm_set1_epi16(static_cast<short>(k));
    const __m128i c128 = _mm_set1_epi16(128);
    const __m128i c255 = _mm_set1_epi16(255);
    // The largest input, 255 * 255 = 65025, reaches 65407 after both additions, so the unsigned
    // 16-bit lanes don't overflow.
    auto div255 = [&](__m128i x) {
        x = _mm_add_epi16(x, c128);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    auto blend = [&](__m128i s, __m128i d) {
        const __m128i scaled = div255(_mm_mullo_epi16(s, kk));
        // Alpha is the fourth word of each pixel; 0xFF selects that word for all four lanes, so
        // every channel is weighted by its own pixel's alpha.
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(scaled, 0xFF), 0xFF);
        return _mm_add_epi16(scaled, div255(_mm_mullo_epi16(d, _mm_sub_epi16(c255, alpha))));
    };
    // Unaligned loads and stores are used because a row may start at any pixel. The final pack
    // saturates at 255, matching the limit in BlendScaled.
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest + i));
        const __m128i low = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i high = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + i), _mm_packus_epi16(low, high));
    }
#endif
    // Takes the up to three pixels left over, or the whole run when SSE2 isn't compiled in.
    for (; i < count; ++i) dest[i] = BlendScaled(dest[i], source[i], k);
}

void DrawAlphaBitmap(HDC dest, HDC source, const TRect& destRect, int constantAlpha, bool smooth, const TRect& sourceRect) {
    const int w = destRect.Width(), h = destRect.Height();
    const int sw = sourceRect.Width(), sh = sourceRect.Height();
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    const TPlatformFlags& flags = PlatformFlags();
    const bool sameSize = w == sw && h == sh;
    // Smooth stretching is kept away from AlphaBlend because the resampling is done by
    // LanczosResample further down. A failed call falls through to the scratch route.
    if (!flags.PlatformWow64 && !flags.Platform9x && AlphaBlendAvailable() && !(smooth && !sameSize)) {
        if (CallAlphaBlend(dest, source, destRect, constantAlpha, sourceRect)) return;
    }
    DibRows rows, target;
    // Direct writes to the rows bypass GDI clipping, so a clipped destination must not take this
    // path.
    if (sameSize && !AlphaBlendAvailable() && SelectedDibRows(source, sourceRect, rows) &&
        GetObjectType(dest) == OBJ_MEMDC && !HasClip(dest) && SelectedDibRows(dest, destRect, target)) {
        // A memory DC without a clip: its pixels are the area read and
        // written back.
        for (int y = 0; y < h; ++y) BlendPixels(target.Row(y), rows.Row(y), static_cast<std::size_t>(w), constantAlpha);
        return;
    }
    ScratchDib back(w, h);
    BitBlt(back.dc(), 0, 0, w, h, dest, destRect.Left, destRect.Top, SRCCOPY);
    // The source can still be read in place here; only the destination goes through the scratch
    // copy, whose rows are w pixels apart.
    if (sameSize && !AlphaBlendAvailable() && SelectedDibRows(source, sourceRect, rows)) {
        for (int y = 0; y < h; ++y)
            BlendPixels(back.bits() + static_cast<std::ptrdiff_t>(y) * w, rows.Row(y), static_cast<std::size_t>(w),
                        constantAlpha);
        BitBlt(dest, destRect.Left, destRect.Top, w, h, back.dc(), 0, 0, SRCCOPY);
        return;
    }
    ScratchDib picture(w, h);
    if (sameSize) {
        BitBlt(picture.dc(), 0, 0, w, h, source, sourceRect.Left, sourceRect.Top, SRCCOPY);
    } else if (smooth) {
        ScratchDib original(sw, sh);
        BitBlt(original.dc(), 0, 0, sw, sh, source, sourceRect.Left, sourceRect.Top, SRCCOPY);
        LanczosResample(original.bits(), sw, sh, picture.bits(), w, h);
    } else {
        // COLORONCOLOR drops surplus rows and columns; the default mode would combine their bits
        // and spoil colour and alpha values.
        SetStretchBltMode(picture.dc(), COLORONCOLOR);
        StretchBlt(picture.dc(), 0, 0, w, h, source, sourceRect.Left, sourceRect.Top, sw, sh, SRCCOPY);
    }
    const TRect whole{0, 0, w, h};
    // Both scratch pictures are already w by h, so no stretching remains, and BlendPixels can
    // stand in whenever the system call is unbound or fails.
    if (!CallAlphaBlend(back.dc(), picture.dc(), whole, constantAlpha, whole))
        BlendPixels(back.bits(), picture.bits(), back.count(), constantAlpha);
    BitBlt(dest, destRect.Left, destRect.Top, w, h, back.dc(), 0, 0, SRCCOPY);
}

void DrawAlphaBitmap(HDC dest, TBitmap* source, const TRect& destRect, int constantAlpha, bool smooth,
                     const TRect& sourceRect) {
    if (!source || source->Empty()) return;
    DrawAlphaBitmap(dest, source->Canvas()->Handle(), destRect, constantAlpha, smooth, sourceRect);
}

void DrawHatched(HDC dc, const TRect& rect, TColor color1, TColor color2, std::uint8_t alpha1, std::uint8_t alpha2,
                 int step) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    // A background value no copied pixel is likely to have: none is skipped.
    TcxAlphaBitmap bitmap(rect.Width(), rect.Height(), 0x01020304);
    BitBlt(bitmap.Canvas()->Handle(), 0, 0, rect.Width(), rect.Height(), dc, rect.Left, rect.Top, SRCCOPY);
    // SetHatch runs its pass at once, so the area must be copied in before it and back after it.
    bitmap.SetHatch(color1, color2, alpha1, alpha2, step);
    BitBlt(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), bitmap.Canvas()->Handle(), 0, 0, SRCCOPY);
}

}  // namespace foundation
