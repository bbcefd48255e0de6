// The fonts the bars take from the system metrics: the floating bars'
// caption font and the edit font of edit-like items.
#pragma once

#include <cstddef>
#include <string>

#include "platform/gdi/gdi_types.h"

namespace platform {
class TFont;
}

namespace bars {

// The system small-caption font; without the system font, with `font`'s
// face name (at most 31 characters, never cut inside one) and a height of
// at least 11 pixels. The caller deletes it.
platform::HFONT BarCaptionFont(platform::TFont* font, bool useSystemFont);
// Scaled: `font`'s face and attributes at the system icon-title height, but
// never smaller than 11 pixels; otherwise an exact copy of `font`.
void BarEditFont(platform::TFont* font, platform::TFont* target, bool scaled);
// An equal font; the caller deletes it.
platform::HFONT CopyFont(platform::HFONT font);
// The face name cut to at most `maxBytes` bytes of UTF-8, at a character
// boundary.
std::string CutFaceName(const std::string& name, std::size_t maxBytes = 31);

}  // namespace bars
