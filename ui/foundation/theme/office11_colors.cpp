// The Office 11 colour set.
#include "ui/foundation/theme/office11_colors.h"

#include <array>
#include <memory>

#include "platform/base/codepage.h"
#include "platform/base/intmath.h"
#include "platform/forms/bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/textcase.h"
#include "platform/user/system.h"
#include "ui/foundation/core/bitmap_pixels.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

// Generated with the embedded pictures.
void RegisterOffice11Resources();

namespace foundation {

using namespace platform;

namespace {
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);
// Indexed by TOffice11Scheme, so the order is none, blue, olive, silver. FillOffice11Gradient
// divides by 200, not 100: a value of 100 would put the middle colour exactly halfway, and 125
// puts it 62.5 % of the way to the second colour.
constexpr int MidPercents[4] = {75, 41, 125, 40};
// The only entries that get a brush. Office11Brush gives null for every other entry, so a painter
// that needs a new one must have it added here.
constexpr int BrushEntries[] = {18, 19, 20, 21, 31, 38, 40, 41, 46, 47, 48, 49, 55};

// Entries with a fixed colour in each scheme: blue, olive, silver.
struct SchemeRow {
    // Index into the palette. Entries without a row are filled afterwards by ComputePalette from
    // blends and copies.
    int entry;
    COLORREF blue, olive, silver;
};
// Marks a colour that all three schemes share; the value is the same as RGB gives.
constexpr COLORREF Same(int r, int g, int b) { return RGB(r, g, b); }
constexpr SchemeRow SchemeRows[] = {
    {0, RGB(158, 190, 245), RGB(217, 217, 167), RGB(215, 215, 229)},
    {1, RGB(195, 218, 249), RGB(242, 240, 228), RGB(243, 243, 247)},
    {2, RGB(221, 236, 254), RGB(244, 247, 222), RGB(243, 244, 250)},
    {3, RGB(129, 169, 226), RGB(183, 198, 145), RGB(153, 151, 181)},
    {4, RGB(117, 166, 241), RGB(176, 194, 140), RGB(179, 178, 200)},
    {5, Same(255, 248, 211), Same(255, 248, 211), Same(255, 248, 211)},
    {6, Same(254, 149, 82), Same(254, 149, 82), Same(254, 149, 82)},
    {7, RGB(0, 53, 145), RGB(96, 119, 107), RGB(118, 116, 146)},
    {8, Same(255, 193, 118), Same(255, 193, 118), Same(255, 193, 118)},
    {9, Same(255, 221, 152), Same(255, 221, 152), Same(255, 221, 152)},
    {10, RGB(59, 97, 156), RGB(96, 128, 88), RGB(124, 124, 148)},
    {11, RGB(123, 164, 224), RGB(181, 196, 143), RGB(147, 145, 176)},
    {18, RGB(39, 65, 118), RGB(81, 94, 51), RGB(84, 84, 117)},
    {19, White, White, White},
    {20, RGB(106, 140, 203), RGB(96, 128, 88), RGB(110, 109, 143)},
    {21, RGB(241, 249, 255), RGB(244, 247, 222), RGB(255, 255, 255)},
    {22, Black, Black, Black},
    {23, White, White, White},
    {24, RGB(42, 102, 201), RGB(116, 134, 94), RGB(122, 121, 153)},
    {25, RGB(196, 219, 249), RGB(225, 222, 173), RGB(219, 218, 228)},
    {28, White, White, White},
    {29, Black, Black, Black},
    {30, Black, Black, Black},
    {31, RGB(246, 246, 246), RGB(244, 244, 238), RGB(253, 250, 255)},
    {38, RGB(0, 45, 150), RGB(117, 141, 94), RGB(124, 124, 148)},
    {40, Same(255, 238, 194), Same(255, 238, 194), Same(255, 238, 194)},
    {41, RGB(0, 0, 128), RGB(63, 93, 56), RGB(75, 75, 111)},
    {42, Same(255, 244, 204), Same(255, 244, 204), Same(255, 244, 204)},
    {43, Same(255, 208, 145), Same(255, 208, 145), Same(255, 208, 145)},
    {44, Same(255, 211, 142), Same(255, 211, 142), Same(255, 211, 142)},
    {45, Same(254, 145, 78), Same(254, 145, 78), Same(254, 145, 78)},
    {46, RGB(203, 225, 252), RGB(216, 227, 182), RGB(214, 211, 231)},
    {47, Same(255, 192, 111), Same(255, 192, 111), Same(255, 192, 111)},
    {48, Same(254, 128, 62), Same(254, 128, 62), Same(254, 128, 62)},
    {49, RGB(169, 199, 240), RGB(197, 212, 159), RGB(192, 192, 211)},
    {51, Black, Black, Black},
    {52, Same(141, 141, 141), Same(141, 141, 141), Same(141, 141, 141)},
    {58, RGB(190, 218, 251), RGB(175, 186, 145), RGB(229, 229, 235)},
    {59, Same(251, 230, 148), Same(251, 230, 148), Same(251, 230, 148)},
    {60, RGB(0, 45, 150), RGB(96, 128, 88), RGB(124, 124, 148)},
    {61, RGB(196, 218, 250), RGB(242, 241, 228), RGB(243, 243, 247)},
    {62, Same(253, 238, 201), Same(253, 238, 201), Same(253, 238, 201)},
    {63, RGB(55, 104, 185), RGB(115, 137, 84), RGB(112, 111, 145)},
    {65, RGB(0, 45, 150), RGB(117, 141, 94), RGB(124, 124, 148)},
    {66, RGB(211, 229, 251), RGB(242, 245, 219), RGB(240, 241, 248)},
    {67, RGB(136, 174, 228), RGB(188, 201, 151), RGB(160, 158, 186)},
    {68, Same(255, 255, 220), Same(255, 255, 220), Same(255, 255, 220)},
    {69, Same(247, 192, 91), Same(247, 192, 91), Same(247, 192, 91)},
    {70, Same(251, 230, 148), Same(251, 230, 148), Same(251, 230, 148)},
    {71, Same(238, 149, 21), Same(238, 149, 21), Same(238, 149, 21)},
    {72, Same(232, 127, 8), Same(232, 127, 8), Same(232, 127, 8)},
    {73, Same(247, 218, 124), Same(247, 218, 124), Same(247, 218, 124)},
    {74, RGB(89, 135, 214), RGB(175, 192, 130), RGB(168, 167, 191)},
    {75, RGB(3, 56, 147), RGB(99, 122, 68), RGB(112, 111, 145)},
    {76, White, White, White},
    {77, RGB(89, 135, 214), RGB(175, 192, 130), RGB(168, 167, 191)},
    {78, RGB(3, 56, 147), RGB(99, 122, 68), RGB(112, 111, 145)},
};

// Entries that copy another, set after all others.
constexpr std::pair<int, int> Copies[] = {{26, 2},  {27, 24}, {32, 2},  {33, 3},  {34, 2},
                                          {35, 3},  {39, 31}, {50, 40}, {53, 38}, {54, 0},
                                          {55, 15}, {56, 28}, {57, 38}};

// The state behind every function of the set. The palette stays valid once computed, while brushes
// and bitmaps exist only as long as users is above zero.
struct ColourSet {
    TOffice11Scheme scheme = schNone;
    bool schemeActive = false;
    std::array<COLORREF, Office11EntryCount> palette{};
    std::array<HBRUSH, Office11EntryCount> brushes{};
    std::unique_ptr<TBitmap> subMenuExpand, expandMinus, expandPlus;
    int users = 0;
    bool computed = false;
};

// Built on first call, so it can be used at any point of start-up. It does not compute the
// colours; Computed does that.
ColourSet& Set() {
    static ColourSet set;
    return set;
}

COLORREF Sys(int index) { return GetSysColor(index); }
TColor AsColor(COLORREF c) { return static_cast<TColor>(c); }
// percent is the share of a; b gets the rest.
COLORREF Blend(COLORREF a, COLORREF b, int percent) { return BlendColors(AsColor(a), AsColor(b), percent); }

// Lifts each channel of the button face. The light form maps 0..255 to 128..255, the other to
// 4..255. A channel of 200 becomes 200 * 127 / 255 + 128 = 227 in the light form and 200 - 3 + 4 =
// 201 in the other, before snapping to the screen.
COLORREF CaptionTint(bool light) {
    const COLORREF face = Sys(COLOR_BTNFACE);
    auto tint = [light](int c) { return light ? c * 127 / 255 + 128 : (c - c * 4 / 255 + 4) % 256; };
    return NearestScreenColor(RGB(tint(GetRValue(face)), tint(GetGValue(face)), tint(GetBValue(face))));
}

// The no-scheme value of an entry that stands on its own.
COLORREF NoSchemeEntry(int entry) {
    // Entries 12 to 17, the copies and 36 and 37 reach the default; their black is a placeholder
    // that ComputePalette overwrites.
    switch (entry) {
        case 0: case 11: case 58: case 61: case 62: return Sys(COLOR_BTNFACE);
        // Only 20 % of the button face remains: a face channel of 200 with a window channel of 255
        // gives 40 + 204 = 244.
        case 1: return Blend(Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW), 20);
        case 2: return Blend(Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW), 22);
        case 3: case 25: case 46: case 49: return Blend(Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW), 96);
        case 4: return Blend(Sys(COLOR_BTNSHADOW), Sys(COLOR_WINDOW), 74);
        // A negative weight pushes the result away from the button face. With a face channel of
        // 200 and 255 for highlight and window the sum is -30 + 73.95 + 219.3, about 263, which is
        // held at 255.
        case 5: case 8: return NearestScreenColor(MixSystemLightColor(-15, 29, 86));
        case 6: case 9: return NearestScreenColor(MixSystemLightColor(42, 11, 47));
        case 7: case 24: case 38: case 60: case 63: case 64: return Sys(COLOR_BTNSHADOW);
        case 10: return Blend(Sys(COLOR_BTNFACE), Sys(COLOR_WINDOW), 85);
        case 18: return Blend(Sys(COLOR_BTNSHADOW), Sys(COLOR_WINDOW), 76);
        case 19: case 23: case 31: return Sys(COLOR_WINDOW);
        case 20: return Blend(Sys(COLOR_BTNSHADOW), Sys(COLOR_WINDOW), 70);
        case 21: return White;
        case 22: case 29: case 30: case 51: return Sys(COLOR_BTNTEXT);
        case 28: return Sys(COLOR_BTNHIGHLIGHT);
        case 40: case 42: case 43: case 68: case 69: return NearestScreenColor(MixSystemLightColor(-2, 30, 72));
        case 41: return Sys(COLOR_HIGHLIGHT);
        case 44: case 45: case 48: case 72: case 73: return NearestScreenColor(MixSystemLightColor(14, 44, 40));
        case 47: case 59: case 70: case 71: return MixSystemLightColor(41, 11, 48);
        case 52: return Sys(COLOR_GRAYTEXT);
        case 65: case 74: case 75: case 78: return NearestScreenColor(Sys(COLOR_BTNSHADOW));
        case 66: return CaptionTint(true);
        case 67: return CaptionTint(false);
        case 76: return Sys(COLOR_HIGHLIGHTTEXT);
        case 77: return NearestScreenColor(Sys(COLOR_BTNFACE));
        default: return Black;
    }
}

// Fills the palette in dependency order: base entries, the blends made from them, the copies, then
// the blends of copies. Moving a step up would make it read black placeholders or values not yet
// set.
void ComputePalette(ColourSet& set) {
    auto& p = set.palette;
    p.fill(Black);
    if (set.schemeActive) {
        // The last choice can only mean schMetallic, because an active scheme is never schNone.
        for (const SchemeRow& row : SchemeRows)
            p[row.entry] = set.scheme == schNormalColor ? row.blue : set.scheme == schHomestead ? row.olive : row.silver;
        // For the blue scheme the red channel of entry 12 is 117 * 90 % + 221 * 10 %, that is 105
        // + 22 = 127.
        p[12] = Blend(p[4], p[2], 90);
        p[13] = Blend(p[5], p[2], 90);
        p[14] = Blend(p[6], p[2], 90);
    } else {
        for (int entry = 0; entry < Office11EntryCount; ++entry) p[entry] = NoSchemeEntry(entry);
        // Without a scheme these three come from entries 7 to 9 and the window colour, not from 4
        // to 6 and entry 2.
        p[12] = Blend(p[7], Sys(COLOR_WINDOW), 50);
        p[13] = Blend(p[8], Sys(COLOR_WINDOW), 50);
        p[14] = Blend(p[9], Sys(COLOR_WINDOW), 50);
    }
    // Must precede the copies, since entry 55 takes its value from 15.
    p[15] = Blend(p[7], p[11], 50);
    p[16] = Blend(p[8], p[11], 50);
    p[17] = Blend(p[9], p[11], 50);
    // No source in the table is itself a target, so the order of the pairs does not matter.
    for (const auto& [entry, source] : Copies) p[entry] = p[source];
    // Only with a scheme; otherwise entry 64 keeps the button shadow colour from NoSchemeEntry.
    if (set.schemeActive) p[64] = p[11];
    // Entries 34 and 35 are copies and are black until the loop above has run. Mixing in 8 % black
    // darkens them slightly: 221 becomes 203.
    p[36] = Blend(p[34], Black, 92);
    p[37] = Blend(p[35], Black, 92);
}

// The result is never null: a program without the picture gets an empty bitmap, so callers can
// dereference it. The caller owns it.
std::unique_ptr<TBitmap> LoadBitmapResource(const char* name) {
    auto bitmap = std::make_unique<TBitmap>();
    ResourceData data;
    if (!FindResourceData(name, "BITMAP", data)) return bitmap;
    TResourceStream stream(name, "BITMAP");
    bitmap->LoadFromStream(stream);
    return bitmap;
}

// Handles are set to null after deletion, so a second call does nothing and Office11Brush cannot
// return a deleted brush.
void FreeBrushesAndBitmaps(ColourSet& set) {
    for (HBRUSH& brush : set.brushes)
        if (brush) {
            DeleteObject(brush);
            brush = nullptr;
        }
    set.subMenuExpand.reset();
    set.expandMinus.reset();
    set.expandPlus.reset();
}

// Needs a computed palette. It frees the old objects first, so it can be called again after a
// theme change without leaking handles.
void CreateBrushesAndBitmaps(ColourSet& set) {
    FreeBrushesAndBitmaps(set);
    for (int entry : BrushEntries) set.brushes[entry] = CreateSolidBrush(set.palette[entry]);
    set.subMenuExpand = LoadBitmapResource("DXSUBMENUEXPAND");
    // The picture is shaded between entries 2 and 3. When both are equal the shading would vanish,
    // so the dark end becomes black, or white if the light end is already black.
    COLORREF dark = set.palette[3];
    if (dark == set.palette[2]) dark = set.palette[2] == Black ? White : Black;
    RecolorSubMenuExpandBitmap(*set.subMenuExpand, set.palette[2], dark);
    set.expandMinus = LoadBitmapResource("DXEXPANDBUTTON_MINUS");
    set.expandPlus = LoadBitmapResource("DXEXPANDBUTTON_PLUS");
}

// The scheme must be known before the palette, which branches on schemeActive. Brushes are not
// touched; callers with users have to remake them afterwards.
void InitColours(ColourSet& set) {
    set.scheme = RecognizeOffice11Scheme();
    set.schemeActive = AreVisualStylesAvailable() && set.scheme != schNone;
    ComputePalette(set);
    set.computed = true;
}

// A painter may ask for colours before any user has registered (it draws
// before the painters' start-up, or in a program that has none): it gets the
// colours of the current scheme, not an all-black palette.
ColourSet& Computed() {
    ColourSet& set = Set();
    if (!set.computed) InitColours(set);
    return set;
}
}  // namespace

// Goes from the theme's file name and colour name to a scheme; failing to read the theme or
// meeting an unknown colour name gives schNone. Names are compared in upper case, so their
// spelling in the theme does not matter.
TOffice11Scheme RecognizeOffice11Scheme() {
    if (!AreVisualStylesAvailable()) return schNone;
    std::u16string file, color, size;
    if (CallGetCurrentThemeName(&file, &color, &size) != S_OK) return schNone;
    OSVERSIONINFO version;
    GetVersionEx(&version);
    // Below major version 6 the theme file itself must match too. From 6 on the colour name alone
    // decides, so a theme with another file name but the colour name NormalColor counts as blue.
    if (version.dwMajorVersion < 6) {
        // Only the part after the last slash or backslash is compared; a name without a directory
        // is used whole.
        const std::size_t slash = file.find_last_of(u"\\/");
        const std::u16string name = slash == std::u16string::npos ? file : file.substr(slash + 1);
        if (AnsiUpperCase(Utf16ToUtf8(name)) != "LUNA.MSSTYLES") return schNone;
    }
    const std::string colorName = AnsiUpperCase(Utf16ToUtf8(color));
    if (colorName == "NORMALCOLOR") return schNormalColor;
    if (colorName == "HOMESTEAD") return schHomestead;
    if (colorName == "METALLIC") return schMetallic;
    return schNone;
}

TOffice11Scheme Office11ThemeScheme() { return Computed().scheme; }

bool IsOffice11SchemeActive() { return Computed().schemeActive; }

// An entry outside 0..78 throws std::out_of_range; a negative one does too, as the cast turns it
// into a huge index.
COLORREF Office11Colors(int entry) { return Computed().palette.at(static_cast<std::size_t>(entry)); }

int Office11GradientMidPercent() {
    const ColourSet& set = Computed();
    // Without an active scheme index 0 applies, which gives 75.
    return MidPercents[set.schemeActive ? set.scheme : 0];
}

// Reads the set without computing it, so before the first user and after the last one the result
// is null. The set owns the brush: callers must not delete it, nor keep it across
// RecalcOffice11Colors, which deletes and remakes it.
HBRUSH Office11Brush(int entry) { return Set().brushes.at(static_cast<std::size_t>(entry)); }

TBitmap* Office11SubMenuExpandBitmap() { return Set().subMenuExpand.get(); }
TBitmap* Office11ExpandButtonMinusBitmap() { return Set().expandMinus.get(); }
TBitmap* Office11ExpandButtonPlusBitmap() { return Set().expandPlus.get(); }

void RegisterOffice11Pictures() { RegisterOffice11Resources(); }

// The first user recomputes the colours even if a painter has already asked for them, so the
// brushes match the theme of that moment. Each call needs one RemoveOffice11ColorsUser.
void AddOffice11ColorsUser() {
    ColourSet& set = Set();
    if (set.users == 0) {
        InitColours(set);
        CreateBrushesAndBitmaps(set);
    }
    ++set.users;
}

void RemoveOffice11ColorsUser() {
    ColourSet& set = Set();
    // A surplus call is ignored, which keeps the count from going negative. The palette remains
    // readable after the last user has left.
    if (set.users == 0) return;
    if (--set.users == 0) FreeBrushesAndBitmaps(set);
}

int Office11ColorsUserCount() { return Set().users; }

// Without users only the colours are refreshed; the first user to come creates the brushes.
void RecalcOffice11Colors() {
    ColourSet& set = Set();
    InitColours(set);
    if (set.users > 0) CreateBrushesAndBitmaps(set);
}

// Works in two passes: the first finds the range of red among the pixels to change, the second
// turns each pixel's place in that range into a blend percentage.
void RecolorSubMenuExpandBitmap(TBitmap& bitmap, COLORREF light, COLORREF dark) {
    TRGBColors pixels;
    if (!GetBitmapPixels(bitmap, pixels, true)) return;
    // Taken before anything is written, and compared without the alpha byte.
    const std::uint32_t background = pixels[0] & 0xFFFFFF;
    auto recoloured = [background](std::uint32_t p) {
        p &= 0xFFFFFF;
        return p != background && p != 0;
    };
    // Both start outside the byte range, so a largest still below zero means there is nothing to
    // recolour.
    int smallest = 256, largest = -1;
    for (std::size_t i = 1; i < pixels.size(); ++i)
        if (recoloured(pixels[i])) {
            const int red = static_cast<int>((pixels[i] >> 16) & 0xFF);
            smallest = std::min(smallest, red);
            largest = std::max(largest, red);
        }
    if (largest < 0) return;
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        if (!recoloured(pixels[i])) continue;
        const int red = static_cast<int>((pixels[i] >> 16) & 0xFF);
        // With reds from 50 to 150 a pixel of red 100 gets 50 % light. The test for equal reds
        // also avoids a division by zero.
        const int percent = largest == smallest ? 100 : MulDiv(red - smallest, 100, largest - smallest);
        // The pixel's own alpha byte is kept; only the colour changes.
        pixels[i] = ColorToRGBQuad(AsColor(Blend(light, dark, percent)), static_cast<std::uint8_t>(pixels[i] >> 24));
    }
    PutBitmapPixels(bitmap, pixels, true);
}

}  // namespace foundation
