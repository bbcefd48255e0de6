// A 32-bit bitmap filled with one colour, with a library canvas on it, its
// pixels read back and written out as PNG.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/bitmap.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/graphics/canvas.h"

namespace foundation::testing {

struct TestSurface {
    platform::TBitmap bitmap;
    std::unique_ptr<TcxCanvas> canvas;

    TestSurface(int w, int h, platform::TColor colour) {
        bitmap.SetPixelFormat(platform::pf32bit);
        bitmap.SetSize(w, h);
        bitmap.Canvas()->Brush()->SetColor(colour);
        bitmap.Canvas()->FillRect({0, 0, w, h});
        canvas = std::make_unique<TcxCanvas>(bitmap.Canvas());
    }
    platform::COLORREF at(int x, int y) { return platform::GetPixel(bitmap.Canvas()->Handle(), x, y); }
    // Reading back ignores what drawing left of the clip.
    void ResetClip() { platform::SelectClipRgn(bitmap.Canvas()->Handle(), nullptr); }
    // 0xAARRGGBB, opaque, row by row.
    std::vector<std::uint32_t> Pixels() {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) {
                platform::COLORREF c = at(x, y);
                pixels.push_back(0xFF000000u | (platform::GetRValue(c) << 16) | (platform::GetGValue(c) << 8) |
                                 platform::GetBValue(c));
            }
        return pixels;
    }
    void SavePng(const std::string& path) {
        std::vector<std::uint32_t> pixels = Pixels();
        ASSERT_TRUE(platform::WritePng(path, pixels.data(), bitmap.Width(), bitmap.Height(), false));
    }
};

}  // namespace foundation::testing
