// Fonts resolved through fontconfig to FreeType faces at one pixel size, with
// their metrics and a cache of grey-scale glyphs. Internal.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

struct Glyph {
  int advance = 0;       // pixels along the baseline
  int left = 0, top = 0;  // bitmap offset from the pen position (top: above the baseline)
  int width = 0, height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, 0..255
  // A number never given twice, for each glyph a face caches: what is kept
  // elsewhere for a glyph is never taken for another's that comes to its
  // address after a face goes. 0 for a glyph made for one use.
  std::uint64_t serial = 0;
};

struct FontFace {
  ~FontFace();
  std::string family;  // the family actually used
  std::string file;
  int ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0;
  int aveCharWidth = 0, maxCharWidth = 0;
  int weight = FW_NORMAL;
  bool italic = false, fixedPitch = false;
  int underlinePos = 0;   // rows below the baseline (top of the line)
  int underlineThick = 1;
  int strikePos = 0;      // rows above the baseline (top of the line)
  char16_t firstChar = 32, lastChar = 0xFFFC, defaultChar = 0x25A1;

  // The glyph of a code point (the face's missing-glyph box when absent).
  const Glyph& glyph(char32_t cp);
  // The glyphs of n code points at once, as a run draws them: the cache is
  // locked once for all those not in the direct table.
  void glyphs(const char32_t* cps, int n, const Glyph** out);
  // The lookups of one text, as a measure makes them character by
  // character: the cache is locked at the first glyph not in the direct
  // table, and stays locked.
  class Held {
   public:
    explicit Held(FontFace& face) : face_(face), lock_(face.mu, std::defer_lock) {}
    const Glyph& glyph(char32_t cp) {
      if (const Glyph* g = face_.DirectGlyph(cp)) return *g;
      if (!lock_.owns_lock()) lock_.lock();
      return face_.CachedGlyph(cp);
    }

   private:
    FontFace& face_;
    std::unique_lock<std::mutex> lock_;
  };
  // The glyph turned counter-clockwise by the angle whose cosine and sine are
  // given, its origin at (fx, fy) inside a pixel (each 0..1, y down); left
  // and top place the bitmap from that pixel. Not cached: every angle and
  // sub-pixel origin renders anew.
  Glyph turnedGlyph(char32_t cp, double cosA, double sinA, double fx, double fy);
  // The glyph's outline turned the same way, as closed contours of points in
  // pixels (y down) from its origin on the baseline; curves are flattened.
  std::vector<std::vector<std::pair<double, double>>> outline(char32_t cp, double cosA, double sinA);

  void* ftFace = nullptr;  // FT_Face
  bool synthBold = false, synthItalic = false;
  double xScale = 1.0;     // from lfWidth
  std::mutex mu;
  std::unordered_map<char32_t, Glyph> cache;

 private:
  // Latin and Cyrillic, which nearly all text is written in, found without
  // hashing and without the lock: the glyphs in the cache by code point,
  // null until rendered. The cache never drops or changes a glyph, and its
  // elements keep their addresses, so one published here stays as it is.
  static constexpr char32_t DirectGlyphs = 0x500;
  std::array<std::atomic<const Glyph*>, DirectGlyphs> direct{};

  // The glyph if it is in the direct table, else null; needs no lock.
  const Glyph* DirectGlyph(char32_t cp) const {
    return cp < DirectGlyphs ? direct[cp].load(std::memory_order_acquire) : nullptr;
  }
  // The glyph from the cache, rendered into it first when absent; `mu` held.
  // The direct ones are found inline, each character of every text measured
  // and drawn asking.
  const Glyph& CachedGlyph(char32_t cp) {
    if (const Glyph* g = DirectGlyph(cp)) return *g;
    return StoredGlyph(cp);
  }
  const Glyph& StoredGlyph(char32_t cp);
};

// A logical font after resolution: the shared face plus the style flags the
// face itself does not carry.
struct ResolvedFont {
  std::shared_ptr<FontFace> face;
  bool underline = false, strikeOut = false;
  int escapement = 0;  // tenths of a degree, 0..3599
  BYTE charSet = DEFAULT_CHARSET;
  BYTE pitchAndFamily = 0;
};

// Resolves (and caches) the face for a logical font; never null: when no
// face can be loaded at all the result has zero metrics and empty glyphs.
ResolvedFont ResolveFont(const LOGFONT& lf);

}  // namespace platform::gdi
