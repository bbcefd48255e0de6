// The drawing theme provider and the themed painter fixture.
#include "ui/foundation/painters/tests/drawing_theme_provider.h"

#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/units.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/theme/office11_colors.h"

namespace foundation::testing {

using namespace platform;

// Answers theme calls from tables a test fills, records what was asked and paints flat boxes in
// place of real theme art. The class name found for the theme handle decides whether text, edge,
// size, content and region calls succeed: an empty name means the handle is not open, and they
// return E_FAIL. The fixture starts the units around a test, and OpenClasses then installs the
// provider with the classes that test wants.
std::string DrawingThemeProvider::ClassOf(HTHEME theme) const {
    auto at = openHandles.find(theme);
    return at == openHandles.end() ? std::string() : at->second;
}

// For non-negative input the remainders keep red and green within 60 to 219 and blue within 101 to
// 200, so no box is white and a test can tell it from untouched surface. Part 1, state 1 gives
// RGB(107, 119, 180).
COLORREF DrawingThemeProvider::BoxColor(int part, int state) {
    return RGB(60 + (part * 47) % 160, 60 + (state * 59) % 160, 200 - (part * 13 + state * 7) % 100);
}

HRESULT DrawingThemeProvider::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT& rect,
                                                  const RECT* clip) {
    const HRESULT result = RecordingThemeProvider::DrawThemeBackground(theme, dc, part, state, rect, clip);
    if (result != S_OK) return result;
    const int saved = SaveDC(dc);
    // RestoreDC below undoes this narrowing; without the pair the clip would cut off later
    // drawings on the same canvas.
    if (clip) IntersectClipRect(dc, clip->Left, clip->Top, clip->Right, clip->Bottom);
    HBRUSH fill = CreateSolidBrush(BoxColor(part, state));
    HBRUSH frame = CreateSolidBrush(RGB(40, 40, 60));
    FillRect(dc, &rect, fill);
    // The frame covers the outermost pixels of the fill, so it has to come second.
    FrameRect(dc, &rect, frame);
    DeleteObject(fill);
    DeleteObject(frame);
    RestoreDC(dc, saved);
    return S_OK;
}

HRESULT DrawingThemeProvider::DrawThemeText(HTHEME theme, HDC dc, int part, int state, const std::u16string& text,
                                            DWORD flags, DWORD, const RECT& rect) {
    const std::string cls = ClassOf(theme);
    if (cls.empty()) return E_FAIL;
    texts.push_back({cls, part, state, Utf16ToUtf8(text), flags, rect});
    // DrawTextW takes a writable rectangle and may change it, so it gets a copy.
    RECT r = rect;
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    return S_OK;
}

HRESULT DrawingThemeProvider::DrawThemeEdge(HTHEME theme, HDC dc, int part, int state, const RECT& rect, UINT edge,
                                            UINT flags, RECT*) {
    const std::string cls = ClassOf(theme);
    if (cls.empty()) return E_FAIL;
    edges.push_back({cls, part, state, edge, flags});
    HBRUSH frame = CreateSolidBrush(RGB(90, 90, 120));
    FrameRect(dc, &rect, frame);
    DeleteObject(frame);
    return S_OK;
}

HRESULT DrawingThemeProvider::GetThemeBackgroundContentRect(HTHEME theme, HDC, int, int, const RECT& bounds,
                                                            RECT* content) {
    // With an inset of 3, bounds {0, 0, 60, 20} give the content {3, 3, 57, 17}.
    if (ClassOf(theme).empty()) return E_FAIL;
    *content = {bounds.Left + contentInset, bounds.Top + contentInset, bounds.Right - contentInset,
                bounds.Bottom - contentInset};
    return S_OK;
}

HRESULT DrawingThemeProvider::GetThemePartSize(HTHEME theme, HDC, int part, int state, const RECT*, THEMESIZE kind,
                                               SIZE* size) {
    const std::string cls = ClassOf(theme);
    if (cls.empty()) return E_FAIL;
    // The kind is part of the key, so a TS_TRUE entry does not answer a TS_MIN request.
    auto at = sizes.find({cls, part, state, static_cast<int>(kind)});
    if (at != sizes.end()) *size = at->second;
    else *size = kind == TS_MIN ? SIZE{8, 8} : SIZE{13, 13};
    return S_OK;
}

HRESULT DrawingThemeProvider::GetThemeBackgroundRegion(HTHEME theme, HDC, int, int, const RECT& rect, HRGN* region) {
    if (ClassOf(theme).empty()) return E_FAIL;
    *region = CreateRectRgn(rect.Left, rect.Top, rect.Right, rect.Bottom);
    return S_OK;
}

bool DrawingThemeProvider::IsThemeBackgroundPartiallyTransparent(HTHEME, int, int) { return false; }

HRESULT DrawingThemeProvider::GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* color) {
    auto at = colors.find({ClassOf(theme), part, state, property});
    if (at == colors.end()) return E_FAIL;
    *color = at->second;
    return S_OK;
}

void ThemedPainterTest::SetUp() {
    ThemeTest::SetUp();
    // The painter units have to be added before InitializeUnits, which starts what has been
    // registered.
    AddPainterUnits();
    InitializeUnits();
}

void ThemedPainterTest::TearDown() {
    FinalizeUnits();
    ThemeTest::TearDown();
}

void ThemedPainterTest::OpenClasses(const std::set<std::string>& classes) {
    drawing.openable = classes;
    UseProvider(&drawing);
    // Comes last, so that the colours are worked out with the new provider and its classes in
    // place.
    RecalcOffice11Colors();
}

}  // namespace foundation::testing
