// Times dispatching posted messages with the three popup hooks installed
// (no popup open) against no hooks, in alternating rounds, and a fade frame
// (the composition of a 200 x 40 hot image over the cold one at an alpha,
// as the fader makes each frame) against pixman's OVER of the same pixels
// into a new buffer, and prints the ratios.
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

#include "bench/common/bench_timing.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/containers/custom_popup_window.h"
#include "ui/foundation/graphics/png_image.h"

using namespace platform;
using namespace foundation;

namespace {

constexpr int W = 200, H = 40;

std::vector<std::uint32_t> Opaque(std::uint32_t seed) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(W) * H);
    std::mt19937 rng(seed);
    for (auto& v : p) v = 0xFF000000u | (rng() & 0xFFFFFFu);
    return p;
}

void FadeFrame() {
    std::vector<std::uint32_t> coldPixels = Opaque(1), hotPixels = Opaque(2);
    auto cold = TdxGPImage::CreateFromBits(W, H, coldPixels, false);
    auto hot = TdxGPImage::CreateFromBits(W, H, hotPixels, false);
    constexpr int frames = 200;
    const double ours = bench::BestMilliseconds(10, [&] {
        for (int i = 0; i < frames; ++i) {
            auto frame = cold->MakeComposition(hot.get(), static_cast<std::uint8_t>(i));
            if (!frame->Handle()) std::abort();
        }
    });
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, hotPixels.data(), W * 4);
    const double ref = bench::BestMilliseconds(10, [&] {
        for (int i = 0; i < frames; ++i) {
            std::vector<std::uint32_t> out(coldPixels);
            pixman_image_t* destination = pixman_image_create_bits(PIXMAN_a8r8g8b8, W, H, out.data(), W * 4);
            pixman_color_t alpha{0, 0, 0, static_cast<std::uint16_t>(i * 257)};
            pixman_image_t* mask = pixman_image_create_solid_fill(&alpha);
            pixman_image_composite32(PIXMAN_OP_OVER, source, mask, destination, 0, 0, 0, 0, 0, 0, W, H);
            pixman_image_unref(mask);
            pixman_image_unref(destination);
        }
    });
    pixman_image_unref(source);
    bench::ReportRatio("200 fade frames of 200 x 40 (MakeComposition)", ours, "pixman OVER at the alpha, new buffer",
                       ref, 2);
}

long dispatched = 0;

LRESULT CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) {
        ++dispatched;
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// Posted messages, posted and dispatched 1 000 at a time.
void PostAndDispatch(HWND window, int batches) {
    for (int batch = 0; batch < batches; ++batch) {
        for (int i = 0; i < 1000; ++i) PostMessage(window, WM_USER, 0, 0);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

void PopupHooks() {
    HeadlessBackend screen(640, 480);
    SetBackend(&screen);
    WNDCLASS wc{};
    wc.lpszClassName = "PopupBenchTarget";
    wc.lpfnWndProc = &CountingProc;
    RegisterClass(wc);
    HWND window = CreateWindowEx(0, "PopupBenchTarget", "", WS_POPUP, 0, 0, 10, 10, nullptr);
    // Many short rounds of 100 000 messages, the two kinds taking turns, so
    // a change in the machine's load meets both alike; each keeps its best
    // round, counted ten times for 1 000 000. The time is the processor
    // time the program used, which waiting behind other programs does not
    // add to.
    constexpr int rounds = 60, batches = 100;
    PostAndDispatch(window, batches);
    double plain = 1e30, hooked = 1e30;
    auto processorMilliseconds = [&] {
        const std::clock_t start = std::clock();
        PostAndDispatch(window, batches);
        return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC * (1000 / batches);
    };
    for (int round = 0; round < rounds; ++round) {
        plain = std::min(plain, processorMilliseconds());
        InstallPopupHooks();
        hooked = std::min(hooked, processorMilliseconds());
        RemovePopupHooks();
    }
    if (dispatched != (2 * rounds + 1) * batches * 1000L)
        std::printf("dispatched %ld messages, not %ld\n", dispatched, (2 * rounds + 1) * batches * 1000L);
    bench::ReportRatio("1 000 000 posted messages, popup hooks in", hooked, "the same without hooks", plain, 1.15);
    DestroyWindow(window);
    SetBackend(nullptr);
}

}  // namespace

int main() {
    PopupHooks();
    SetOptionalFunctionPresent("gdiplus", true);
    RegisterPNGGraphic();
    FadeFrame();
    UnregisterPNGGraphic();
    return 0;
}
