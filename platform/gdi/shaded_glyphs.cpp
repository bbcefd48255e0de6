// The finished glyphs of each thread, in slots found by hashing the glyph
// and the colour pair: a slot holds one, and a newcomer takes it over.
#include "platform/gdi/shaded_glyphs.h"

#include <array>
#include <memory>
#include <vector>

namespace platform::gdi {

namespace {

constexpr int SlotBits = 10;
// A glyph of a font up to about 50 pixels high; larger text is rare enough
// to be shaded as it is drawn.
constexpr std::size_t LargestKept = 64 * 64;

struct Finished {
  std::uint64_t glyph = 0;
  std::uint32_t color = 0, background = 0;
  std::vector<std::uint32_t> pixels;
};

struct Kept {
  std::array<Finished, std::size_t{1} << SlotBits> slots;
  std::size_t pixels = 0;
};

// Reached through a plain pointer, which takes no guard on each glyph drawn;
// the owner lets the slots go when the thread ends.
Kept& Mine() {
  thread_local Kept* mine = nullptr;
  if (!mine) {
    thread_local std::unique_ptr<Kept> owner = std::make_unique<Kept>();
    mine = owner.get();
  }
  return *mine;
}

std::size_t SlotOf(std::uint64_t glyph, std::uint32_t color, std::uint32_t background) {
  const std::uint64_t pair = std::uint64_t{color} << 32 | background;
  const std::uint64_t h = glyph * 0x9E3779B97F4A7C15ull ^ pair * 0xC2B2AE3D27D4EB4Full;
  return static_cast<std::size_t>(h >> (64 - SlotBits));
}

}  // namespace

const std::uint32_t* ShadedGlyph(const Glyph& glyph, const CoverageShades& shades) {
  const std::size_t size = static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height);
  if (glyph.serial == 0 || size == 0 || size > LargestKept) return nullptr;
  Kept& kept = Mine();
  Finished& slot = kept.slots[SlotOf(glyph.serial, shades.color, shades.background)];
  if (slot.glyph == glyph.serial && slot.color == shades.color && slot.background == shades.background)
    return slot.pixels.data();
  kept.pixels -= slot.pixels.size();
  slot = Finished{};
  if (kept.pixels + size > ShadedGlyphBudget) {
    for (Finished& f : kept.slots) f = Finished{};
    kept.pixels = 0;
  }
  slot.pixels.resize(size);
  for (std::size_t i = 0; i < size; ++i) slot.pixels[i] = shades.shade[glyph.coverage[i]];
  slot.glyph = glyph.serial;
  slot.color = shades.color;
  slot.background = shades.background;
  kept.pixels += size;
  return slot.pixels.data();
}

std::size_t ShadedGlyphPixelsKept() { return Mine().pixels; }

}  // namespace platform::gdi
