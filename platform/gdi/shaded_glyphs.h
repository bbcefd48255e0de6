// Glyphs finished in a colour over a plain background, kept per thread:
// a page of text is drawn in a few colour pairs from a few dozen glyphs, and
// a finished glyph is copied onto the fill rather than shaded pixel by pixel.
// Internal.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/coverage_blend.h"
#include "platform/gdi/font_impl.h"

namespace platform::gdi {

// The pixels kept by one thread, for all glyphs and colour pairs together,
// stay within this many: past it, all are let go and made anew as drawn.
constexpr std::size_t ShadedGlyphBudget = 256 * 1024;

// The glyph's width * height pixels (rows `width` apart), each the shade of
// its coverage: what the glyph's box turns into when drawn onto the shades'
// background. Null for a glyph that is not kept: one no face caches, or one
// too large. Valid until the next call on the same thread.
const std::uint32_t* ShadedGlyph(const Glyph& glyph, const CoverageShades& shades);

// The pixels the calling thread keeps now.
std::size_t ShadedGlyphPixelsKept();

}  // namespace platform::gdi
