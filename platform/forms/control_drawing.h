// Drawing shared by the controls the class library paints itself: captions
// in a font (with the embossed look of disabled text), the accelerator
// character of a caption, and the one-pixel bevel rings of panels, bevels
// and buttons in the classic system colours.
#pragma once

#include <string>

#include "platform/forms/color_names.h"
#include "platform/gdi/gdi_types.h"

namespace platform {

class TFont;

// DrawText with `font` in `color` on a transparent background; the DC keeps
// its own font and colours afterwards. Returns DrawText's answer.
int DrawTextInFont(HDC dc, TFont* font, TColor color, const std::string& text, TRect& rect,
                   UINT format);
// The size of a single line of text (accelerator marks not counted) in
// `font`, measured on the screen.
TSize TextSizeInFont(TFont* font, const std::string& text);
// A caption in the font's colour, or, when disabled, embossed: the highlight
// one pixel down and right under the text in the shadow colour.
int DrawCaptionText(HDC dc, TFont* font, const std::string& text, TRect& rect, UINT format,
                    bool enabled);

// Whether `key` is the accelerator of `caption`: the letter after a single
// "&" ("&&" stands for the ampersand itself), compared ignoring case.
bool IsAccel(char16_t key, const std::string& caption);
// The caption without its accelerator marks ("&&" becomes "&").
std::string StripHotkey(const std::string& caption);

enum TBevelRing { brRaised, brLowered };
// `width` rings round `rect` (highlight above and left for raised, shadow
// for lowered); `rect` is moved in past them.
void DrawBevelRings(HDC dc, TRect& rect, TBevelRing ring, int width);

// The face of a button held down: every other pixel in the highlight colour.
void FillCheckedFace(HDC dc, const TRect& rect);

}  // namespace platform
