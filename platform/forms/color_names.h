// The class library's named colours: plain RGB values, the system colours as
// 0xFF000000 plus their index, and the "no colour" and "default" markers.
#pragma once

#include "platform/base/colors.h"

namespace platform {

// Supplies compile-time colour constants that share one integer type, TColor. The plain colours
// hold their channels directly, while a system colour holds only an index tagged by its top byte,
// so the real colour has to be looked up when it is used. The markers have top bytes of 0x1F and
// 0x20, neither 0x00 nor 0xFF, so the three groups cannot overlap.
inline constexpr TColor SystemColor(int index) {
    // The index has to fit in the low 24 bits, since higher bits vanish into the tag. Index 5
    // gives 0xFF000005.
    return static_cast<TColor>(0xFF000000u | static_cast<unsigned>(index));
}

// Channels run blue, green, red from the high byte down, as in a Win32 COLORREF, so red is
// 0x0000FF and blue 0xFF0000, the reverse of web notation.
inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000,
                        clOlive = 0x008080, clNavy = 0x800000, clPurple = 0x800080,
                        clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0,
                        clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                        clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                        clWhite = 0xFFFFFF, clLtGray = clSilver, clDkGray = clGray,
                        clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF,
                        clMedGray = 0xA4A0A0;
// Test for these before treating a value as RGB: cut to 24 bits, clNone would read as white and
// clDefault as black.
inline constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

// The COLOR_ names are Win32 system colour indexes. COLOR_BTNFACE is 15, so clBtnFace is
// 0xFF00000F whatever colour scheme the user has chosen.
inline constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR),
                        clBackground = SystemColor(COLOR_BACKGROUND),
                        clActiveCaption = SystemColor(COLOR_ACTIVECAPTION),
                        clInactiveCaption = SystemColor(COLOR_INACTIVECAPTION),
                        clMenu = SystemColor(COLOR_MENU), clWindow = SystemColor(COLOR_WINDOW),
                        clWindowFrame = SystemColor(COLOR_WINDOWFRAME),
                        clMenuText = SystemColor(COLOR_MENUTEXT),
                        clWindowText = SystemColor(COLOR_WINDOWTEXT),
                        clCaptionText = SystemColor(COLOR_CAPTIONTEXT),
                        clActiveBorder = SystemColor(COLOR_ACTIVEBORDER),
                        clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER),
                        clAppWorkSpace = SystemColor(COLOR_APPWORKSPACE),
                        clHighlight = SystemColor(COLOR_HIGHLIGHT),
                        clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT),
                        clBtnFace = SystemColor(COLOR_BTNFACE),
                        clBtnShadow = SystemColor(COLOR_BTNSHADOW),
                        clGrayText = SystemColor(COLOR_GRAYTEXT),
                        clBtnText = SystemColor(COLOR_BTNTEXT),
                        clInactiveCaptionText = SystemColor(COLOR_INACTIVECAPTIONTEXT),
                        clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT),
                        cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW),
                        cl3DLight = SystemColor(COLOR_3DLIGHT),
                        clInfoText = SystemColor(COLOR_INFOTEXT),
                        clInfoBk = SystemColor(COLOR_INFOBK),
                        clHotLight = SystemColor(COLOR_HOTLIGHT),
                        clGradientActiveCaption = SystemColor(COLOR_GRADIENTACTIVECAPTION),
                        clGradientInactiveCaption = SystemColor(COLOR_GRADIENTINACTIVECAPTION),
                        clMenuHighlight = SystemColor(COLOR_MENUHILIGHT),
                        clMenuBar = SystemColor(COLOR_MENUBAR);

}  // namespace platform
