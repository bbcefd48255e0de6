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

// Brings up and tears down the environment the painter tests run in, and implements the two memory
// surfaces they draw on. The backend is installed first, since the forms layer and the units are
// started on top of it, and teardown goes through the layers in reverse. Both surfaces start out
// white and are read back pixel by pixel through their device contexts.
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
    // The units go while forms and backend still exist, and the Office 11 colour users still
    // counted are then released one by one.
    FinalizeUnits();
    while (Office11ColorsUserCount() > 0) RemoveOffice11ColorsUser();
    ResetSysColors();
    FinalizeForms();
    MSG msg;
    // Empties the message queue, so that messages left by one test are not delivered in the next.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    // The global backend pointer is cleared before the object it points to is destroyed.
    SetBackend(nullptr);
    screen.reset();
}

Surface::Surface(int w, int h) : dc(CreateCompatibleDC(nullptr)), width(w), height(h) {
    bitmap = CreateCompatibleBitmap(nullptr, w, h);
    old = SelectObject(dc, bitmap);
    Fill(RGB(255, 255, 255));
}

Surface::~Surface() {
    // A bitmap cannot be deleted while selected into a device context, so the original one goes
    // back in first.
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

CanvasSurface::CanvasSurface(int w, int h) : width(w), height(h), bitmap_(std::make_unique<TBitmap>()) {
    bitmap_->SetPixelFormat(pf32bit);
    bitmap_->SetSize(w, h);
    // The canvas wraps the bitmap's own canvas. It is declared after the bitmap and is therefore
    // destroyed before it.
    canvas_ = std::make_unique<TcxCanvas>(bitmap_->Canvas());
    Fill(RGB(255, 255, 255));
}

CanvasSurface::~CanvasSurface() = default;

HDC CanvasSurface::dc() const { return bitmap_->Canvas()->Handle(); }

COLORREF CanvasSurface::At(int x, int y) const { return GetPixel(dc(), x, y); }

void CanvasSurface::Fill(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    const TRect all{0, 0, width, height};
    FillRect(dc(), &all, brush);
    DeleteObject(brush);
}

bool CanvasSurface::SameAs(const CanvasSurface& other) const {
    if (width != other.width || height != other.height) return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (At(x, y) != other.At(x, y)) return false;
    return true;
}

// Right and bottom are exclusive, and an empty rectangle counts as matching.
bool CanvasSurface::AllOf(const TRect& rect, COLORREF color) const {
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            if (At(x, y) != color) return false;
    return true;
}

bool CanvasSurface::Save(const std::string& name) const { return SaveDCPNG(dc(), OutputPath(name)); }

COLORREF Sys(int index) { return GetSysColor(index); }

std::string OutputPath(const std::string& name) { return std::string(PAINTERS_TEST_OUTPUT_DIR) + "/" + name; }

}  // namespace foundation::testing
