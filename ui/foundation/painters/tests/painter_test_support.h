// The fixture of the painter tests: a headless screen, the class library's
// forms layer, the Office 11 colours and the painter unit started; and a
// white 32-bit memory surface to draw on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/gdi/gdi_types.h"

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

std::string OutputPath(const std::string& name);

}  // namespace foundation::testing
