// The fixture of the editor tests: a headless screen, the forms layer and
// the editor units started; and a white 32-bit memory canvas to draw on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/gdi/gdi_types.h"

namespace platform {
class TBitmap;
}
namespace foundation {
class TcxCanvas;
}

namespace editors::testing {

class EditorsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the painters, the look-and-feel and the control units that
    // editor controls need.
    static void StartControlUnits();
    // Runs the posted messages, as the message loop does between paints.
    static void RunPostedMessages();

    std::unique_ptr<platform::HeadlessBackend> screen;
};

// A white 32-bit bitmap with the library's canvas over it.
class CanvasSurface {
public:
    CanvasSurface(int width, int height);
    ~CanvasSurface();
    CanvasSurface(const CanvasSurface&) = delete;
    CanvasSurface& operator=(const CanvasSurface&) = delete;

    foundation::TcxCanvas* canvas() const { return canvas_.get(); }
    platform::HDC dc() const;
    platform::COLORREF At(int x, int y) const;
    // Written into the test's build folder.
    bool Save(const std::string& name) const;

private:
    std::unique_ptr<platform::TBitmap> bitmap_;
    std::unique_ptr<foundation::TcxCanvas> canvas_;
};

}  // namespace editors::testing
