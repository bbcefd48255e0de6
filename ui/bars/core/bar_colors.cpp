// Colours and theme parts of the bars.
#include "ui/bars/core/bar_colors.h"

#include "platform/base/colors.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bars {

namespace {

bool ThemeColor(foundation::TdxThemedObjectType part, int themePart, int state, int property,
                platform::COLORREF& color) {
    // False when the part has no theme handle or the call returns a negative HRESULT. Callers use
    // `color` only after true.
    const foundation::HTHEME theme = foundation::ThemeHandleOfPart(part);
    return theme && foundation::CallGetThemeColor(theme, themePart, state, property, &color) >= 0;
}

platform::TSize ThemePartSize(foundation::TdxThemedObjectType part, int themePart) {
    // Starts at zero, so a part without a theme measures 0 by 0 instead of an undefined size.
    platform::SIZE size{0, 0};
    if (const foundation::HTHEME theme = foundation::ThemeHandleOfPart(part))
        foundation::CallGetThemePartSize(theme, nullptr, themePart, 1, platform::TS_TRUE, &size);
    return {size.cx, size.cy};
}

}  // namespace

platform::TColor NearestColor(platform::TColor color) {
    // The null window stands for the whole screen, and its device context must be given back.
    // ColorToRGB comes first because GDI takes plain RGB values, not system colour numbers.
    platform::HDC dc = platform::GetDC(nullptr);
    const platform::COLORREF result = platform::GetNearestColor(dc, platform::ColorToRGB(color));
    platform::ReleaseDC(nullptr, dc);
    return static_cast<platform::TColor>(result);
}

platform::COLORREF ThemedEditBackground(int state) {
    platform::COLORREF color = platform::GetSysColor(platform::COLOR_WINDOW);
    if (state == 4) {
        // A separate variable keeps a failed lookup from disturbing the window colour already
        // chosen. Other states never ask the theme.
        platform::COLORREF themed = 0;
        if (ThemeColor(foundation::totEdit, dxEP_EDITTEXT, state, dxTMT_FILLCOLOR, themed)) color = themed;
    }
    return color;
}

platform::COLORREF ThemedEditText(int state) {
    platform::COLORREF color = 0;
    // Unlike the background, the text colour is asked of the theme for every state. Without a
    // theme, state 1 gives window text.
    if (ThemeColor(foundation::totEdit, dxEP_EDITTEXT, state, dxTMT_TEXTCOLOR, color)) return color;
    return platform::GetSysColor(state == 4 ? platform::COLOR_GRAYTEXT : platform::COLOR_WINDOWTEXT);
}

platform::COLORREF ThemedToolbarFill() {
    platform::COLORREF color = 0;
    if (ThemeColor(foundation::totToolBar, 0, 0, dxTMT_FILLCOLOR, color)) return color;
    return platform::GetSysColor(platform::COLOR_BTNFACE);
}

platform::TSize SmallCloseButtonSize() { return ThemePartSize(foundation::totWindow, dxWP_SMALLCLOSEBUTTON); }

platform::TSize SizeBoxSize() {
    platform::TSize size = ThemePartSize(foundation::totScrollBar, dxSBP_SIZEBOX);
    // A 13 by 13 part gives 15 by 15; without a theme the result is 2 by 2.
    return {size.cx + 2, size.cy + 2};
}

}  // namespace bars
