// The fixture of the painter tests: a headless screen, the class library's
// forms layer, the Office 11 colours and the painter unit started; and a
// white 32-bit memory surface to draw on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/bitmap.h"
#include "platform/gdi/gdi_types.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/painters/custom_painter.h"

namespace foundation::testing {

class PainterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<platform::HeadlessBackend> screen;
};

// A memory DC holding a 32-bit bitmap, filled white.
class Surface {
public:
    Surface(int width, int height);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    platform::COLORREF At(int x, int y) const;
    void Fill(platform::COLORREF color);
    // Written into the test's build folder.
    bool Save(const std::string& name) const;

    platform::HDC dc;
    int width, height;

private:
    platform::HBITMAP bitmap;
    platform::HGDIOBJ old;
};

// A white 32-bit bitmap with the library's canvas over it.
class CanvasSurface {
public:
    CanvasSurface(int width, int height);
    ~CanvasSurface();

    TcxCanvas* canvas() const { return canvas_.get(); }
    platform::HDC dc() const;
    platform::COLORREF At(int x, int y) const;
    void Fill(platform::COLORREF color);
    // Every pixel equals the other surface's.
    bool SameAs(const CanvasSurface& other) const;
    // Every pixel of the rectangle is `color`.
    bool AllOf(const platform::TRect& rect, platform::COLORREF color) const;
    bool Save(const std::string& name) const;

    int width, height;

private:
    std::unique_ptr<platform::TBitmap> bitmap_;
    std::unique_ptr<TcxCanvas> canvas_;
};

// A system colour as the surface shows it.
platform::COLORREF Sys(int index);

std::string OutputPath(const std::string& name);

// A sheet of the painter's drawings in every state, twice the size, into
// the build folder; each drawing must stay inside its cell and `overhang`
// pixels around it.
void PaintSheet(TcxLookAndFeelPainterClass painter, const std::string& file, int overhang = 0);

}  // namespace foundation::testing
