// The finished glyphs of each thread: made on a miss, within the budget.
#include "platform/gdi/shaded_glyphs.h"

#include <memory>

namespace platform::gdi {

namespace {

// A glyph of a font up to about 50 pixels high; larger text is rare enough
// to be shaded as it is drawn.
constexpr std::size_t LargestKept = 64 * 64;

}  // namespace

ShadedGlyphs& ShadedGlyphs::Mine() {
  // Reached through a plain pointer, which takes no guard on each run drawn;
  // the owner lets the slots go when the thread ends.
  thread_local ShadedGlyphs* mine = nullptr;
  if (!mine) {
    thread_local std::unique_ptr<ShadedGlyphs> owner = std::make_unique<ShadedGlyphs>();
    mine = owner.get();
  }
  return *mine;
}

const std::uint32_t* ShadedGlyphs::Make(Finished& slot, const Glyph& glyph, const CoverageShades& shades) {
  const std::size_t size = static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height);
  if (glyph.serial == 0 || size == 0 || size > LargestKept) return nullptr;
  pixels_ -= slot.pixels.size();
  slot = Finished{};
  if (pixels_ + size > Budget) {
    for (Finished& f : slots_) f = Finished{};
    pixels_ = 0;
  }
  slot.pixels.resize(size);
  for (std::size_t i = 0; i < size; ++i) slot.pixels[i] = shades.shade[glyph.coverage[i]];
  slot.glyph = glyph.serial;
  slot.color = shades.color;
  slot.background = shades.background;
  pixels_ += size;
  return slot.pixels.data();
}

}  // namespace platform::gdi
