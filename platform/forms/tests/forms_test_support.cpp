// The fixture of the GUI class library tests.
#include "platform/forms/tests/forms_test_support.h"

#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace platform::testing {

// Builds a complete headless window system around each test and takes it down again. SetUp
// installs the backend before the forms library starts and sends error boxes to RecordBox.
// TearDown ends the forms library first, then clears leftover windows, messages and input state,
// and removes the backend last, because those steps still use it. The two lists are static so that
// plain functions and handlers can reach them, so SetUp has to empty them.
std::vector<FormsTest::ErrorBox> FormsTest::errorBoxes;
std::vector<std::string> FormsTest::log;

namespace {

// Answers at once with 1, the value of IDOK, so no test waits on a box.
int RecordBox(HWND, const std::string& text, const std::string& caption, UINT) {
    FormsTest::errorBoxes.push_back({text, caption});
    return 1;
}

}  // namespace

void FormsTest::SetUp() {
    screen = std::make_unique<HeadlessBackend>(800, 600);
    SetBackend(screen.get());
    InitializeForms();
    errorBoxes.clear();
    log.clear();
    TApplication::SetMessageBoxProc(&RecordBox);
    // A loop left waiting for input that never comes ends instead of hanging.
    screen->SetIdleHandler([] {
        if (Application) Application->Terminate();
        return true;
    });
}

void FormsTest::TearDown() {
    FinalizeForms();
    TApplication::SetMessageBoxProc(nullptr);
    HWND tops[256];
    const int n = GetTopLevelWindows(tops, 256);
    // The count is checked against the array size as well, in case more windows exist than fit.
    for (int i = 0; i < n && i < 256; ++i) DestroyWindow(tops[i]);
    ReleaseCapture();
    // The next test's first move is a move even to where this one ended.
    SetCursorPos(0, 0);
    MSG msg;
    // Messages are removed without being dispatched, so none reaches the next test.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    unsigned char none[256] = {};
    SetKeyboardState(none);
    SetKeyboardLayout(KeyboardLayout::UsEnglish);
    InputActivate(nullptr);
    // Unregistered before it is destroyed, so no dangling pointer stays behind.
    SetBackend(nullptr);
    screen.reset();
}

void FormsTest::TypeRussian(const std::string& utf8) {
    SetKeyboardLayout(KeyboardLayout::Russian);
    ASSERT_TRUE(screen->TypeText(utf8));
    // The keys are handled before the layout changes back.
    Pump();
    SetKeyboardLayout(KeyboardLayout::UsEnglish);
}

std::vector<std::uint32_t> FormsTest::WindowPixels(TWinControl* control) {
    const TPoint origin = control->ClientOrigin();
    const TRect client = control->ClientRect();
    const std::vector<std::uint32_t> all = screen->ComposeScreen();
    std::vector<std::uint32_t> pixels;
    // The whole client area must lie on the screen, since the index is not checked.
    for (int y = 0; y < client.Bottom; ++y)
        for (int x = 0; x < client.Right; ++x)
            pixels.push_back(all[static_cast<std::size_t>((origin.Y + y) * screen->width() + origin.X + x)]);
    return pixels;
}

std::string FormsTest::OutputPath(const std::string& name) const {
    return std::string(FORMS_TEST_OUTPUT_DIR) + "/" + name;
}

TTestPanel::TTestPanel(TComponent* owner) : Derive(owner) {
    controlStyle_ |= csAcceptsControls;
    SetBounds(0, 0, 100, 40);
    SetColor(clBtnFace);
}

void TTestPanel::Paint() {
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(r);
    Canvas()->Brush()->SetColor(clGray);
    Canvas()->FrameRect(r);
    const std::string caption = Caption();
    if (!caption.empty()) {
        Canvas()->Font()->Assign(Font());
        // A clear brush keeps the text from painting a background box.
        Canvas()->Brush()->SetStyle(bsClear);
        const TSize size = Canvas()->TextExtent(caption);
        Canvas()->TextOut((r.Right - size.cx) / 2, (r.Bottom - size.cy) / 2, caption);
    }
}

void TTestShape::Paint() {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->Pen()->SetColor(clBlack);
    Canvas()->Rectangle(ClientRect());
}

}  // namespace platform::testing
