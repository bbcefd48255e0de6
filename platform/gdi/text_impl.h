// Text measuring and drawing shared by the text calls and DrawText. Internal.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/font_impl.h"
#include "platform/gdi/objects.h"

namespace platform::gdi {

// Text as code points, with the number of code units (UTF-8 bytes or UTF-16
// units) each came from.
struct Chars {
  std::u32string cps;
  std::vector<int> units;
};
Chars DecodeUtf8(const char* text, int len);
Chars DecodeUtf16(const char16_t* text, int len);

ResolvedFont& FontOf(DCObj& dc);

// Advance of each character with the DC's character extra and text
// justification applied.
std::vector<int> Advances(DCObj& dc, const char32_t* cps, int n);
void AdvancesInto(DCObj& dc, const char32_t* cps, int n, int* out);
int TextWidth(DCObj& dc, const char32_t* cps, int n);

struct RunOptions {
  const int* advances = nullptr;  // per character; null for the font's own
  const Glyph* const* glyphs = nullptr;  // per character, the font's; null to look them up
  bool opaque = false;            // fill the text cell with the background colour
  const TRect* clip = nullptr;    // logical rectangle limiting the output
  int underlineChar = -1;         // index of a character to underline (prefix)
};
// Draws characters with the text cell's top-left at logical (x, y), in the
// direction of the font's escapement; returns the advance. While the DC
// records a path, the glyph outlines (and underline and strike-out bands)
// become figures of the path instead; the clip plays no part then.
int DrawRun(DCObj& dc, int x, int y, const char32_t* cps, int n, const RunOptions& opt);

// The direction of an escapement (tenths of a degree, counter-clockwise):
// cosine and sine, exact for right angles.
struct Direction {
  double c = 1, s = 0;
};
Direction DirectionOf(int escapement);
// DrawRun for escapements that are not right angles, with the advances
// resolved.
int DrawTurnedRun(DCObj& dc, int x, int y, const char32_t* cps, const std::vector<int>& adv,
                  const RunOptions& opt);
// DrawRun while a path is recorded.
int RecordRunOutline(DCObj& dc, int x, int y, const char32_t* cps, const std::vector<int>& adv,
                     const RunOptions& opt);

}  // namespace platform::gdi
