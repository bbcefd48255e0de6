// The binding of the visual-styles library.
#include "ui/foundation/theme/theme_binding.h"

#include <array>
#include <string_view>

#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system.h"

namespace foundation {

using platform::ThemeCall;

namespace {
// Forwards theme drawing and theme queries to the system's current theme provider, or reports
// failure when there is none. BindThemeLibrary fills one process-wide Binding with the provider
// and with flags for the entries it offers; a flag has the same position as its name in this
// table. A wrapper asks Entry for the provider, which checks the flag and the provider's identity,
// and then passes its arguments on unchanged. Binding has to come before the first wrapper call,
// and handles have to be closed before unbinding, because closing goes through the same lookup.
constexpr std::array<std::string_view, 52> EntryNames = {
    "CloseThemeData", "DrawThemeBackground", "DrawThemeEdge", "DrawThemeIcon", "DrawThemeParentBackground",
    "DrawThemeText", "DrawThemeTextEx", "EnableThemeDialogTexture", "GetCurrentThemeName",
    "GetThemeAppProperties", "GetThemeBackgroundContentRect", "GetThemeBackgroundRegion",
    "GetThemeBackgroundExtent", "GetThemeBool", "GetThemeColor", "GetThemeDocumentationProperty",
    "GetThemeEnumValue", "GetThemeFilename", "GetThemeFont", "GetThemeInt", "GetThemeIntList",
    "GetThemeMargins", "GetThemeMetric", "GetThemePartSize", "GetThemePosition", "GetThemePropertyOrigin",
    "GetThemeRect", "GetThemeString", "GetThemeSysBool", "GetThemeSysColor", "GetThemeSysColorBrush",
    "GetThemeSysFont", "GetThemeSysInt", "GetThemeSysSize", "GetThemeSysString", "GetThemeTextExtent",
    "GetThemeTextMetrics", "GetWindowTheme", "HitTestThemeBackground", "IsAppThemed", "IsThemeActive",
    "IsThemePartDefined", "IsThemeBackgroundPartiallyTransparent", "IsThemeDialogTextureEnabled",
    "OpenThemeData", "SetThemeAppProperties", "SetWindowTheme", "BufferedPaintInit", "BufferedPaintUnInit",
    "BeginBufferedPaint", "EndBufferedPaint", "BufferedPaintSetAlpha",
};

// Pairs an entry's name with the provider's id for the call. The name must also stand in
// EntryNames, spelled alike, because the index found for it goes into the flags without a test for
// -1.
struct SeamEntry {
    std::string_view name;
    ThemeCall call;
};
// The entries the system's theme seam can provide; the others stay empty.
constexpr SeamEntry SeamEntries[] = {
    {"OpenThemeData", ThemeCall::OpenThemeData},
    {"CloseThemeData", ThemeCall::CloseThemeData},
    {"DrawThemeBackground", ThemeCall::DrawThemeBackground},
    {"DrawThemeText", ThemeCall::DrawThemeText},
    {"DrawThemeEdge", ThemeCall::DrawThemeEdge},
    {"GetThemeBackgroundContentRect", ThemeCall::GetThemeBackgroundContentRect},
    {"GetThemePartSize", ThemeCall::GetThemePartSize},
    {"GetThemeBackgroundRegion", ThemeCall::GetThemeBackgroundRegion},
    {"IsThemeBackgroundPartiallyTransparent", ThemeCall::IsThemeBackgroundPartiallyTransparent},
    {"GetThemeColor", ThemeCall::GetThemeColor},
    {"GetCurrentThemeName", ThemeCall::GetCurrentThemeName},
    {"IsThemeActive", ThemeCall::IsThemeActive},
    {"DrawThemeParentBackground", ThemeCall::DrawThemeParentBackground},
    {"BeginBufferedPaint", ThemeCall::BeginBufferedPaint},
    {"EndBufferedPaint", ThemeCall::EndBufferedPaint},
    {"BufferedPaintSetAlpha", ThemeCall::BufferedPaintSetAlpha},
};

// What start-up found. The default value is the unbound state, and UnbindThemeLibrary returns to
// it by assigning a fresh Binding.
struct Binding {
    platform::ThemeProvider* module = nullptr;
    // bound[i] belongs to EntryNames[i]. DrawThemeIcon, at index 3, has no row in SeamEntries, so
    // bound[3] stays false even with a provider present.
    std::array<bool, EntryNames.size()> bound{};
};

// A function-local static is made on first use, so the state does not depend on the order in which
// static objects of other source files are constructed.
Binding& State() {
    static Binding binding;
    return binding;
}

// An exact, case-sensitive search: "CloseThemeData" gives 0, "DrawThemeEdge" gives 2, and a name
// outside the table gives -1.
int EntryIndex(std::string_view name) {
    for (std::size_t i = 0; i < EntryNames.size(); ++i)
        if (EntryNames[i] == name) return static_cast<int>(i);
    return -1;
}

// The provider when the entry of `call` is bound, else null.
platform::ThemeProvider* Entry(ThemeCall call) {
    const Binding& b = State();
    // A provider replaced or removed since binding counts as unbound. The stored pointer is
    // compared here before anyone calls through it.
    if (!b.module || b.module != platform::CurrentThemeProvider()) return nullptr;
    // The call id leads to the name and the name to the flag, so an entry the provider did not
    // offer at binding yields null.
    for (const SeamEntry& e : SeamEntries)
        if (e.call == call) return b.bound[EntryIndex(e.name)] ? b.module : nullptr;
    return nullptr;
}
}  // namespace

void BindThemeLibrary() {
    // Starting from the empty state keeps flags of an earlier provider from surviving, also when
    // the next test returns early.
    UnbindThemeLibrary();
    platform::ThemeProvider* provider = platform::CurrentThemeProvider();
    if (!platform::IsOptionalFunctionPresent("uxtheme") || !provider) return;
    Binding& b = State();
    b.module = provider;
    // The module is set even if the provider offers none of these entries, so a bound library does
    // not imply that a given entry is bound.
    for (const SeamEntry& e : SeamEntries) b.bound[EntryIndex(e.name)] = provider->Offers(e.call);
}

// Resets the record and closes no theme handles. Afterwards CallCloseThemeData can only return
// E_FAIL, so open handles must be closed first.
void UnbindThemeLibrary() { State() = Binding{}; }

bool ThemeLibraryBound() { return State().module != nullptr; }

// Reports the flag recorded at binding. Unlike Entry, it does not compare the recorded provider
// with the current one.
bool ThemeEntryBound(const std::string& name) {
    const int index = EntryIndex(name);
    return index >= 0 && State().bound[index];
}

int ThemeEntryNameCount() { return static_cast<int>(EntryNames.size()); }

// The window may be null: the theme manager opens its shared handles that way.
HTHEME CallOpenThemeData(platform::HWND window, const std::string& classList) {
    auto* p = Entry(ThemeCall::OpenThemeData);
    return p ? p->OpenThemeData(window, classList) : nullptr;
}

HRESULT CallCloseThemeData(HTHEME theme) {
    auto* p = Entry(ThemeCall::CloseThemeData);
    return p ? p->CloseThemeData(theme) : platform::E_FAIL;
}

HRESULT CallDrawThemeBackground(HTHEME theme, platform::HDC dc, int part, int state, const platform::RECT& rect) {
    // Shares the clipped variant, with null standing for no clip rectangle.
    return CallDrawThemeBackgroundClipped(theme, dc, part, state, rect, nullptr);
}

HRESULT CallDrawThemeBackgroundClipped(HTHEME theme, platform::HDC dc, int part, int state,
                                       const platform::RECT& rect, const platform::RECT* clip) {
    auto* p = Entry(ThemeCall::DrawThemeBackground);
    return p ? p->DrawThemeBackground(theme, dc, part, state, rect, clip) : platform::E_FAIL;
}

HRESULT CallDrawThemeText(HTHEME theme, platform::HDC dc, int part, int state, const std::u16string& text,
                          platform::DWORD flags, platform::DWORD flags2, const platform::RECT& rect) {
    auto* p = Entry(ThemeCall::DrawThemeText);
    return p ? p->DrawThemeText(theme, dc, part, state, text, flags, flags2, rect) : platform::E_FAIL;
}

HRESULT CallDrawThemeTextAnsi(HTHEME theme, platform::HDC dc, int part, int state, const std::string& text,
                              platform::DWORD flags, platform::DWORD flags2, const platform::RECT& rect) {
    // The text is read as UTF-8, and the bound check is left to CallDrawThemeText.
    return CallDrawThemeText(theme, dc, part, state, platform::Utf8ToUtf16(text), flags, flags2, rect);
}

HRESULT CallGetThemeBackgroundContentRect(HTHEME theme, platform::HDC dc, int part, int state,
                                          const platform::RECT& bounds, platform::RECT* content) {
    auto* p = Entry(ThemeCall::GetThemeBackgroundContentRect);
    return p ? p->GetThemeBackgroundContentRect(theme, dc, part, state, bounds, content) : platform::E_FAIL;
}

HRESULT CallGetThemePartSize(HTHEME theme, platform::HDC dc, int part, int state, platform::THEMESIZE kind,
                             platform::SIZE* size) {
    auto* p = Entry(ThemeCall::GetThemePartSize);
    // The null rectangle asks for the size without reference to a target area;
    // CallGetThemePartSizeInRect uses the same entry but passes one.
    return p ? p->GetThemePartSize(theme, dc, part, state, nullptr, kind, size) : platform::E_FAIL;
}

HRESULT CallGetThemePartSizeInRect(HTHEME theme, platform::HDC dc, int part, int state,
                                   const platform::RECT& rect, platform::THEMESIZE kind, platform::SIZE* size) {
    auto* p = Entry(ThemeCall::GetThemePartSize);
    return p ? p->GetThemePartSize(theme, dc, part, state, &rect, kind, size) : platform::E_FAIL;
}

HRESULT CallGetThemeBackgroundRegion(HTHEME theme, platform::HDC dc, int part, int state,
                                     const platform::RECT& rect, platform::HRGN* region) {
    auto* p = Entry(ThemeCall::GetThemeBackgroundRegion);
    return p ? p->GetThemeBackgroundRegion(theme, dc, part, state, rect, region) : platform::E_FAIL;
}

HRESULT CallDrawThemeEdge(HTHEME theme, platform::HDC dc, int part, int state, const platform::RECT& rect,
                          platform::UINT edge, platform::UINT flags, platform::RECT* contentRect) {
    auto* p = Entry(ThemeCall::DrawThemeEdge);
    return p ? p->DrawThemeEdge(theme, dc, part, state, rect, edge, flags, contentRect) : platform::E_FAIL;
}

bool CallIsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state) {
    auto* p = Entry(ThemeCall::IsThemeBackgroundPartiallyTransparent);
    // An unbound entry gives false, the same answer as for an opaque part.
    return p && p->IsThemeBackgroundPartiallyTransparent(theme, part, state);
}

HRESULT CallGetThemeColor(HTHEME theme, int part, int state, int property, platform::COLORREF* color) {
    auto* p = Entry(ThemeCall::GetThemeColor);
    return p ? p->GetThemeColor(theme, part, state, property, color) : platform::E_FAIL;
}

HRESULT CallGetCurrentThemeName(std::u16string* fileName, std::u16string* colorName, std::u16string* sizeName) {
    auto* p = Entry(ThemeCall::GetCurrentThemeName);
    return p ? p->GetCurrentThemeName(fileName, colorName, sizeName) : platform::E_FAIL;
}

HRESULT CallDrawThemeParentBackground(platform::HWND window, platform::HDC dc, const platform::RECT* rect) {
    auto* p = Entry(ThemeCall::DrawThemeParentBackground);
    // Returns before the DC is touched, so an unbound entry leaves it as it was.
    if (!p) return platform::E_FAIL;
    // Read before the call, because drawing the parent into this DC can leave another font
    // selected.
    platform::HGDIOBJ font = platform::GetCurrentObject(dc, platform::OBJ_FONT);
    const HRESULT result = p->DrawThemeParentBackground(window, dc, rect);
    // Restored whether the call succeeded or not. Only the font is put back, and nothing is
    // selected when no font was found before.
    if (font) platform::SelectObject(dc, font);
    return result;
}

bool CallIsThemeActive() {
    auto* p = Entry(ThemeCall::IsThemeActive);
    return p && p->IsThemeActive();
}

HPAINTBUFFER CallBeginBufferedPaint(platform::HDC target, const platform::RECT& rect, int format,
                                    platform::HDC* paintDC) {
    auto* p = Entry(ThemeCall::BeginBufferedPaint);
    if (!p) {
        // Clears the output so that a caller cannot go on with an old DC value after a failed
        // start; paintDC itself may be null on this path.
        if (paintDC) *paintDC = nullptr;
        return nullptr;
    }
    return p->BeginBufferedPaint(target, rect, format, paintDC);
}

HRESULT CallEndBufferedPaint(HPAINTBUFFER buffer, bool updateTarget) {
    auto* p = Entry(ThemeCall::EndBufferedPaint);
    return p ? p->EndBufferedPaint(buffer, updateTarget) : platform::E_FAIL;
}

HRESULT CallBufferedPaintSetAlpha(HPAINTBUFFER buffer, const platform::RECT* rect, unsigned char alpha) {
    auto* p = Entry(ThemeCall::BufferedPaintSetAlpha);
    return p ? p->BufferedPaintSetAlpha(buffer, rect, alpha) : platform::E_FAIL;
}

}  // namespace foundation
