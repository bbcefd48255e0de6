// The editor test fixture and the drawing surface.
#include "ui/editors/tests/editors_test_support.h"

#include "platform/forms/bitmap.h"
#include "platform/forms/screen.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/units.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "ui/editors/units.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

namespace editors::testing {

using namespace platform;

// Gives each test a 640 by 480 headless screen with the forms layer and the editor units running
// on it, and supplies a bitmap surface whose pixels can be read back. The screen is set as backend
// before the forms layer starts, and the units are added before they are initialized. Teardown
// goes the other way and drops the screen last.
void EditorsTest::SetUp() {
    screen = std::make_unique<HeadlessBackend>(640, 480);
    SetBackend(screen.get());
    InitializeForms();
    AddEditorUnits();
    InitializeUnits();
}

void EditorsTest::TearDown() {
    FinalizeUnits();
    ResetSysColors();
    FinalizeForms();
    // Drained while the backend is still set, so messages posted during finalization don't stay
    // queued for the next test.
    RunPostedMessages();
    SetBackend(nullptr);
    screen.reset();
}

// Meant for a test body, after SetUp: InitializeUnits then runs a second time, with the newly
// added units.
void EditorsTest::StartControlUnits() {
    foundation::AddPainterUnits();
    foundation::AddLookAndFeelUnits();
    foundation::AddControlsUnits();
    InitializeUnits();
}

void EditorsTest::RunPostedMessages() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

CanvasSurface::CanvasSurface(int width, int height) : bitmap_(std::make_unique<TBitmap>()) {
    bitmap_->SetPixelFormat(pf32bit);
    bitmap_->SetSize(width, height);
    canvas_ = std::make_unique<foundation::TcxCanvas>(bitmap_->Canvas());
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    // FillRect leaves out the right and bottom edges, so width and height reach exactly the last
    // column and row.
    const TRect all{0, 0, width, height};
    FillRect(dc(), &all, white);
    DeleteObject(white);
}

// Defaulted here because the header only forward-declares both classes, and unique_ptr needs the
// complete types to delete them.
CanvasSurface::~CanvasSurface() = default;

HDC CanvasSurface::dc() const { return bitmap_->Canvas()->Handle(); }

COLORREF CanvasSurface::At(int x, int y) const { return GetPixel(dc(), x, y); }

bool CanvasSurface::Save(const std::string& name) const {
    return SaveDCPNG(dc(), std::string(EDITORS_TEST_OUTPUT_DIR) + "/" + name);
}

}  // namespace editors::testing
