// The Office 11 colour set: the scheme recognised from the current theme's
// file and colour names (blue, olive, silver) or, without one, mixes of the
// system colours; the 79-entry palette, the solid brushes that live while
// the set has users, and the recoloured menu bitmaps.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "ui/foundation/theme/color_math.h"

namespace platform {
class TBitmap;
}

namespace foundation {

enum TOffice11Scheme { schNone = 0, schNormalColor = 1, schHomestead = 2, schMetallic = 3 };

// Palette entries that other parts name; the others keep their numbers.
enum TOffice11Entry {
    Office11ButtonColor = 0,
    Office11PaleFaceColor = 1,
    Office11LightFaceColor = 2,
    Office11DarkFaceColor = 3,
    Office11DeepColor = 7,
    Office11MidColor = 11,
    Office11GripDarkColor = 18,
    Office11GripLightColor = 19,
    Office11EdgeDarkEntry = 20,
    Office11EdgeLightEntry = 21,
    Office11FilterPanelEntry = 24,
    Office11FilterTextEntry = 28,
    Office11SelectionFrameColor = 41,
    Office11HotColor = 42,
    Office11HotDarkColor = 43,
    Office11PressedColor = 44,
    Office11ArrowColor = 51,
    Office11DisabledArrowColor = 52,
    Office11GroupPanelEntry = 55,
    Office11FrameEntry = 57,
    Office11GroupRowEntry = 58,
    Office11SelectedDayEntry = 59,
    Office11ContainerEntry = 60,
    Office11SchedulerEntry = 61,
    Office11GroupRowNoDataEntry = 62,
    Office11GroupRowTextEntry = 63,
    Office11GroupRowSeparatorEntry = 64,
};
constexpr int Office11EntryCount = 79;

// Colours at the corners of the expand boxes.
constexpr COLORREF Office11ExpandBoxCornerLight = platform::RGB(158, 174, 191);
constexpr COLORREF Office11ExpandBoxCornerDark = platform::RGB(46, 70, 95);

// The scheme found at the last (re)initialisation, and whether it is used.
TOffice11Scheme Office11ThemeScheme();
bool IsOffice11SchemeActive();
// The scheme the current theme names (0 without visual styles).
TOffice11Scheme RecognizeOffice11Scheme();

COLORREF Office11Colors(int entry);
int Office11GradientMidPercent();
// The solid brush of entry 18, 19, 20, 21, 31, 38, 40, 41, 46, 47, 48, 49 or
// 55 while the set has users; null otherwise.
platform::HBRUSH Office11Brush(int entry);
// "DXSUBMENUEXPAND" recoloured, "DXEXPANDBUTTON_MINUS" and
// "DXEXPANDBUTTON_PLUS"; empty when the program has no such picture.
platform::TBitmap* Office11SubMenuExpandBitmap();
platform::TBitmap* Office11ExpandButtonMinusBitmap();
platform::TBitmap* Office11ExpandButtonPlusBitmap();

// Registers the pictures of the colour set with the program's resources
// (start-up).
void RegisterOffice11Pictures();

// The first user computes the set and creates the brushes; the last frees
// them.
void AddOffice11ColorsUser();
void RemoveOffice11ColorsUser();
int Office11ColorsUserCount();
// Recomputes the set (system colours or theme changed); the brushes are
// remade when there are users.
void RecalcOffice11Colors();

// Pixels that are neither the background (the pixel at 0, 0) nor black
// blend from `light` (the reddest) to `dark` (the least red); when all of
// them are equally red they take `light`.
void RecolorSubMenuExpandBitmap(platform::TBitmap& bitmap, COLORREF light, COLORREF dark);

}  // namespace foundation
