// Glyphs finished in a colour over a plain background, kept per thread:
// a page of text is drawn in a few colour pairs from a few dozen glyphs, and
// a finished glyph is copied onto the fill rather than shaded pixel by pixel.
// Internal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/coverage_blend.h"
#include "platform/gdi/font_impl.h"

namespace platform::gdi {

// The finished glyphs of one thread, in slots found by hashing the glyph and
// the colour pair: a slot holds one, and a newcomer takes it over.
class ShadedGlyphs {
 public:
  // The pixels kept, for all glyphs and colour pairs together, stay within
  // this many: past it, all are let go and made anew as drawn.
  static constexpr std::size_t Budget = 256 * 1024;

  // The calling thread's.
  static ShadedGlyphs& Mine();

  // The glyph's width * height pixels (rows `width` apart), each the shade
  // of its coverage: what the glyph's box turns into when drawn onto the
  // shades' background. Null for a glyph that is not kept: one no face
  // caches, or one too large. Valid until the next call.
  const std::uint32_t* Find(const Glyph& glyph, const CoverageShades& shades) {
    Finished& slot = slots_[SlotOf(glyph.serial, shades.color, shades.background)];
    if (slot.glyph == glyph.serial && slot.color == shades.color && slot.background == shades.background &&
        glyph.serial != 0)
      return slot.pixels.data();
    return Make(slot, glyph, shades);
  }

  // The pixels kept now.
  std::size_t PixelsKept() const { return pixels_; }

 private:
  static constexpr int SlotBits = 10;

  struct Finished {
    std::uint64_t glyph = 0;
    std::uint32_t color = 0, background = 0;
    std::vector<std::uint32_t> pixels;
  };

  static std::size_t SlotOf(std::uint64_t glyph, std::uint32_t color, std::uint32_t background) {
    const std::uint64_t pair = std::uint64_t{color} << 32 | background;
    const std::uint64_t h = glyph * 0x9E3779B97F4A7C15ull ^ pair * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h >> (64 - SlotBits));
  }

  const std::uint32_t* Make(Finished& slot, const Glyph& glyph, const CoverageShades& shades);

  std::array<Finished, std::size_t{1} << SlotBits> slots_;
  std::size_t pixels_ = 0;
};

}  // namespace platform::gdi
