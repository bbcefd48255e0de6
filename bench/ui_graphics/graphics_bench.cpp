// Times the graphics layer of the control foundation (a pixel pass, the
// software alpha blend, Lanczos resampling, tiling, combining regions,
// drawing captions) and prints each as a ratio to a plain reference doing
// the same amount of work.
#include "bench/common/bench_timing.h"

#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/system.h"
#include "ui/foundation/graphics/alpha_drawing.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/lanczos.h"
#include "ui/foundation/graphics/pixel_passes.h"

using namespace platform;
using namespace foundation;

namespace {

constexpr int W = 1920, H = 1080;

// The generator is seeded on each call, so equal sizes and seeds give equal pixels. The benches
// rely on this to hand both sides the same input without copying it.
std::vector<std::uint32_t> Picture(int w, int h, std::uint32_t seed) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    std::mt19937 rng(seed);
    for (auto& v : p) {
        // The remainder by a + 1 keeps each channel within 0 to a: an alpha of 128 allows 0 to
        // 128, and an alpha of 0 leaves only 0.
        const std::uint32_t a = rng() & 0xFF;
        // Premultiplied: no channel above the alpha.
        v = a << 24 | (rng() % (a + 1)) << 16 | (rng() % (a + 1)) << 8 | (rng() % (a + 1));
    }
    return p;
}

// The image uses the vector's memory without owning it. The vector must outlive the image and keep
// its size, and unref leaves the pixels alone. The stride is in bytes: 7680 for a width of 1920.
pixman_image_t* Wrap(std::vector<std::uint32_t>& pixels, int w, int h) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels.data(), w * 4);
}

void PixelPass() {
    TRGBColors pixels = Picture(W, H, 1);
    TcxPassContext context;
    context.transparentBkColor = 0x01020304;
    const double ours = bench::BestMilliseconds(10, [&] { ApplyPixelPass(pixels, W, H, ppGrey, context); });
    std::vector<std::uint32_t> plain = Picture(W, H, 1);
    const double ref = bench::BestMilliseconds(10, [&] {
        for (std::uint32_t& p : plain) {
            // The weights add up to 1000 and the 500 rounds to nearest. Full red gives (299 * 255
            // + 500) / 1000 = 76. A grey pixel keeps its value, so later runs over the same buffer
            // do the same work on stable data.
            const std::uint32_t g = (299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF) + 500) / 1000;
            p = (p & 0xFF000000u) | g << 16 | g << 8 | g;
        }
    });
    bench::ReportRatio("pass 5 (grey), 1920 x 1080", ours, "a plain loop of the same grey", ref, 2);
}

void SoftwareAlphaBlend() {
    constexpr int S = 512;
    // AlphaBlend is marked as absent before BindAlphaBlend looks for it; in the other order the
    // binding could already have picked the platform's function.
    SetOptionalFunctionPresent("AlphaBlend", false);
    BindAlphaBlend();
    TcxBitmap32 target(S, S), picture(S, S);
    picture.SetPixels(Picture(S, S, 2));
    target.SetPixels(Picture(S, S, 3));
    HDC dc = target.Canvas()->Handle();
    const TRect whole{0, 0, S, S};
    const double ours = bench::BestMilliseconds(10, [&] { DrawAlphaBitmap(dc, &picture, whole, 200, false, whole); });
    std::vector<std::uint32_t> src = Picture(S, S, 2), dst = Picture(S, S, 3);
    pixman_image_t* s = Wrap(src, S, S);
    pixman_image_t* d = Wrap(dst, S, S);
    // Pixman's colour channels have 16 bits, and 65535 / 255 = 257, so 200 * 257 = 51400 is the
    // same opacity as the 200 given to DrawAlphaBitmap. Only the mask's alpha counts here, so the
    // colours stay 0.
    const pixman_color_t alpha{0, 0, 0, 200 * 257};
    pixman_image_t* mask = pixman_image_create_solid_fill(&alpha);
    // The target isn't reset between runs: each one blends over the result of the last.
    const double ref = bench::BestMilliseconds(10, [&] { pixman_image_composite32(PIXMAN_OP_OVER, s, mask, d, 0, 0, 0, 0, 0, 0, S, S); });
    pixman_image_unref(mask);
    pixman_image_unref(s);
    pixman_image_unref(d);
    bench::ReportRatio("DrawAlphaBitmap in software, 512 x 512", ours, "pixman OVER with a solid mask", ref, 2);
}

void Lanczos() {
    constexpr int S = 1024, D = 640;
    std::vector<std::uint32_t> src = Picture(S, S, 4), dst(static_cast<std::size_t>(D) * D);
    const double ours = bench::BestMilliseconds(5, [&] { LanczosResample(src.data(), S, S, dst.data(), D, D); });
    pixman_image_t* s = Wrap(src, S, S);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(D) * D);
    pixman_image_t* d = Wrap(out, D, D);
    // The transform maps target positions to source positions, so the scale is source over target:
    // 1024 / 640 = 1.6, and target column 100 reads around source column 160.
    const pixman_fixed_t scale = pixman_double_to_fixed(static_cast<double>(S) / D);
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, scale, scale);
    pixman_image_set_transform(s, &transform);
    int n = 0;
    // Lanczos-3 is the reconstruction kernel and the impulse adds no further sampling filter. The
    // two zeros are subsample bits, which give one kernel phase on each axis.
    pixman_fixed_t* params = pixman_filter_create_separable_convolution(
        &n, scale, scale, PIXMAN_KERNEL_LANCZOS3, PIXMAN_KERNEL_LANCZOS3, PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_IMPULSE, 0, 0);
    pixman_image_set_filter(s, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
    // Pixman keeps its own copy of the parameters, so the caller's array can be freed at once.
    free(params);
    const double ref = bench::BestMilliseconds(5, [&] { pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, D, D); });
    pixman_image_unref(s);
    pixman_image_unref(d);
    bench::ReportRatio("Lanczos-3, 1024 x 1024 to 640 x 640", ours, "pixman separable convolution (Lanczos-3)", ref, 3);
}

void Tiling() {
    TcxBitmap32 target(W, H), tile(16, 16);
    tile.SetPixels(Picture(16, 16, 5));
    TcxCanvas* canvas = target.cxCanvas();
    const TRect whole{0, 0, W, H};
    // The width takes exactly 120 tiles, but 1080 / 16 is 67.5, so the bottom row is cut to 8
    // pixels.
    const double ours = bench::BestMilliseconds(10, [&] { canvas->FillRectOrTile(whole, &tile); });
    std::vector<std::uint32_t> src = Picture(16, 16, 5), dst(static_cast<std::size_t>(W) * H);
    pixman_image_t* s = Wrap(src, 16, 16);
    // Without the repeat, everything outside the 16 x 16 source reads as transparent and just one
    // tile would appear.
    pixman_image_set_repeat(s, PIXMAN_REPEAT_NORMAL);
    pixman_image_t* d = Wrap(dst, W, H);
    const double ref = bench::BestMilliseconds(10, [&] { pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, W, H); });
    pixman_image_unref(s);
    pixman_image_unref(d);
    bench::ReportRatio("FillRectOrTile 16 x 16 over 1920 x 1080", ours, "pixman SRC with a repeating source", ref, 2);
}

void Regions() {
    std::mt19937 rng(6);
    std::vector<TRect> rects(1000);
    for (TRect& r : rects) {
        const int x = static_cast<int>(rng() % (W - 100)), y = static_cast<int>(rng() % (H - 100));
        // Sides are 10 to 99 long. With x at most 1819 the right edge reaches 1918 at most, and
        // the bottom edge 1078, so the rectangles stay inside W x H.
        r = {x, y, x + 10 + static_cast<int>(rng() % 90), y + 10 + static_cast<int>(rng() % 90)};
    }
    const double ours = bench::BestMilliseconds(10, [&] {
        TcxRegion region;
        // The loop doesn't free the new region itself; it relies on CombineWith, called with true,
        // to take it over.
        for (const TRect& r : rects) region.CombineWith(new TcxRegion(r), roAdd, true);
    });
    const double ref = bench::BestMilliseconds(10, [&] {
        pixman_region32_t region, one;
        pixman_region32_init(&region);
        for (const TRect& r : rects) {
            pixman_region32_init_rect(&one, r.Left, r.Top, static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()));
            pixman_region32_union(&region, &region, &one);
            // Each rectangle is initialised anew, so it is finished in every round, and the union
            // once per run, to release any storage they hold.
            pixman_region32_fini(&one);
        }
        pixman_region32_fini(&region);
    });
    bench::ReportRatio("TcxRegion union of 1 000 rectangles", ours, "pixman_region32_union of as many", ref, 1.2);
}

void Captions() {
    TcxBitmap32 target(W, H);
    TcxCanvas* canvas = target.cxCanvas();
    canvas->FillWithColor({0, 0, W, H}, clWhite);
    std::vector<std::string> captions;
    // The strings are built ahead so that neither side's time includes making them.
    for (int i = 0; i < 10000; ++i) captions.push_back("Маршрут " + std::to_string(i));
    // Lays captions out in 12 columns of 160 pixels and 67 rows of 16, filling 1920 x 1072.
    // Caption 100 goes to column 4, row 8, at (640, 128). After 804 captions the grid starts again
    // from the top, over the earlier text.
    auto rectOf = [](int i) {
        const int x = (i % 12) * 160, y = ((i / 12) % 67) * 16;
        return TRect{x, y, x + 160, y + 16};
    };
    const double ours = bench::BestMilliseconds(5, [&] {
        for (int i = 0; i < 10000; ++i) canvas->DrawTextInRect(captions[static_cast<std::size_t>(i)], rectOf(i), cxSingleLine | cxAlignVCenter);
    });
    HDC dc = canvas->DCHandle();
    const double ref = bench::BestMilliseconds(5, [&] {
        for (int i = 0; i < 10000; ++i) {
            const TRect r = rectOf(i);
            const std::string& text = captions[static_cast<std::size_t>(i)];
            // With options of 0 the rectangle neither clips nor fills, so this is text output
            // alone. The length counts bytes, not letters.
            ExtTextOut(dc, r.Left, r.Top + 1, 0, &r, text.data(), static_cast<int>(text.size()), nullptr);
        }
    });
    bench::ReportRatio("DrawTextInRect, 10 000 Cyrillic captions", ours, "ExtTextOut of the same", ref, 1.3);
}

}  // namespace

int main() {
    PixelPass();
    SoftwareAlphaBlend();
    Lanczos();
    Tiling();
    Regions();
    Captions();
    return 0;
}
