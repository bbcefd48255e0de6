// The painter test fixture and the drawing surface.
#include "ui/foundation/painters/tests/painter_test_support.h"

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/screen.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/units.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/theme/office11_colors.h"

namespace foundation::testing {

using namespace platform;

void PainterTest::SetUp() {
    screen = std::make_unique<HeadlessBackend>(640, 480);
    SetBackend(screen.get());
    InitializeForms();
    ComputePlatformFlags();
    RegisterOffice11Pictures();
    AddPainterUnits();
    InitializeUnits();
}

void PainterTest::TearDown() {
    FinalizeUnits();
    while (Office11ColorsUserCount() > 0) RemoveOffice11ColorsUser();
    ResetSysColors();
    FinalizeForms();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    SetBackend(nullptr);
    screen.reset();
}

Surface::Surface(int w, int h) : dc(CreateCompatibleDC(nullptr)), width(w), height(h) {
    bitmap = CreateCompatibleBitmap(nullptr, w, h);
    old = SelectObject(dc, bitmap);
    Fill(RGB(255, 255, 255));
}

Surface::~Surface() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

COLORREF Surface::At(int x, int y) const { return GetPixel(dc, x, y); }

void Surface::Fill(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    const TRect all{0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
}

bool Surface::Save(const std::string& name) const { return SaveDCPNG(dc, OutputPath(name)); }

std::string OutputPath(const std::string& name) { return std::string(PAINTERS_TEST_OUTPUT_DIR) + "/" + name; }

}  // namespace foundation::testing
