// The recording theme provider and the theme tests' fixture.
#include "ui/foundation/theme/tests/recording_theme_provider.h"

#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/textcase.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/theme/composition.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/office11_paint.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace foundation::testing {

using namespace platform;

// Static because the message box hook is a plain function without access to the fixture object.
// SetUp empties it, so each test sees only its own messages.
std::vector<std::string> ThemeTest::errorBoxes;

namespace {
// Stands in for the message box: it keeps the text and answers 1, the value of IDOK, without
// waiting for anyone.
int RecordBox(HWND, const std::string& text, const std::string&, UINT) {
    ThemeTest::errorBoxes.push_back(text);
    return 1;
}
}  // namespace

// The request is recorded before the lookup, so failed opens count too. Names are tried from left
// to right: for "Window;ComboBox" with only ComboBox openable, the second name gives the handle,
// which is remembered under the whole list.
HTHEME RecordingThemeProvider::OpenThemeData(HWND, const std::string& classList) {
    opens.push_back(classList);
    std::string rest = classList;
    while (!rest.empty()) {
        const std::size_t semicolon = rest.find(';');
        const std::string name = rest.substr(0, semicolon);
        for (const std::string& known : openable)
            if (SameText(known, name)) {
                // Numbers are not reused within a provider, so a handle that was closed stays
                // unknown.
                auto handle = reinterpret_cast<HTHEME>(nextHandle_++);
                openHandles[handle] = classList;
                return handle;
            }
        rest = semicolon == std::string::npos ? std::string() : rest.substr(semicolon + 1);
    }
    return nullptr;
}

// The count also rises for an unknown handle, although the call then fails.
HRESULT RecordingThemeProvider::CloseThemeData(HTHEME theme) {
    ++closes;
    return openHandles.erase(theme) ? S_OK : E_FAIL;
}

HRESULT RecordingThemeProvider::DrawThemeBackground(HTHEME theme, HDC, int part, int state, const RECT& rect,
                                                    const RECT* clip) {
    auto at = openHandles.find(theme);
    // A closed or unknown handle fails and leaves no record, so each recorded draw had an open
    // theme.
    if (at == openHandles.end()) return E_FAIL;
    draws.push_back({at->second, part, state, rect, clip != nullptr});
    return S_OK;
}

HRESULT RecordingThemeProvider::GetCurrentThemeName(std::u16string* file, std::u16string* color,
                                                    std::u16string* size) {
    if (file) *file = fileName;
    if (color) *color = colorName;
    if (size) *size = u"NormalSize";
    return S_OK;
}

// Leaves a different font selected on purpose, so that a test can see whether the calling side
// puts the old one back.
HRESULT RecordingThemeProvider::DrawThemeParentBackground(HWND, HDC dc, const RECT*) {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    return S_OK;
}

// The backend must be in place before the forms start, and the theme units come last because they
// build on both.
void ThemeTest::SetUp() {
    screen = std::make_unique<HeadlessBackend>(640, 480);
    SetBackend(screen.get());
    InitializeForms();
    errorBoxes.clear();
    TApplication::SetMessageBoxProc(&RecordBox);
    ComputePlatformFlags();
    RegisterOffice11Pictures();
    RestartThemeUnits();
}

void ThemeTest::TearDown() {
    while (Office11ColorsUserCount() > 0) RemoveOffice11ColorsUser();
    // The manager goes before the library it calls. The provider is removed here too, as it is a
    // member of the fixture and is destroyed soon after.
    FinalizeThemeManager();
    UnbindThemeLibrary();
    UnbindGradientFill();
    UnbindCompositionApi();
    InstallThemeProvider(nullptr);
    SetOptionalFunctionPresent("GradientFill", false);
    SetOptionalFunctionPresent("dwmapi", false);
    ResetSystemVersion();
    ResetSysColors();
    FinalizeForms();
    TApplication::SetMessageBoxProc(nullptr);
    MSG msg;
    // Discards messages still queued, which would otherwise reach the next test. The backend is
    // detached only afterwards, and before it is destroyed.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    SetBackend(nullptr);
    screen.reset();
}

void ThemeTest::UseProvider(ThemeProvider* p) {
    InstallThemeProvider(p);
    RestartThemeUnits();
}

// The manager is stopped before the entries are bound again and started on the new ones. A test
// that changes leftOut needs this for the change to take effect.
void ThemeTest::RestartThemeUnits() {
    FinalizeThemeManager();
    BindThemeLibrary();
    InitThemeManager();
}

}  // namespace foundation::testing
