// Writes what a DC shows, each pixel as a square of `scale` pixels, as a
// PNG in the test's build folder, so small drawings can be looked at.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"

namespace foundation::testing {

inline bool SaveEnlargedPNG(platform::HDC dc, int width, int height, int scale, const std::string& name) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * scale) * (height * scale));
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x) {
            const platform::COLORREF c = platform::GetPixel(dc, x / scale, y / scale);
            pixels[static_cast<std::size_t>(y) * width * scale + x] =
                0xFF000000u | platform::GetRValue(c) << 16 | platform::GetGValue(c) << 8 | platform::GetBValue(c);
        }
    return platform::SavePixelsPNG(pixels.data(), width * scale, height * scale, false,
                                   std::string(GRAPHICS_TEST_OUTPUT_DIR) + "/" + name);
}

}  // namespace foundation::testing
