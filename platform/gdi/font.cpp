// Font resolution (fontconfig with the project's own configuration), face
// metrics with the platform's height rules, the glyph cache, and glyphs and
// outlines turned by any angle (FreeType).
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/gdi/font_impl.h"
#include "platform/gdi/text.h"

namespace platform::gdi {

// Turns a logical font description into a loaded face and produces glyph bitmaps and outlines from
// it. ResolveFont finds a font file through fontconfig, then loads it with FreeType or reuses a
// face from the process-wide Engine, so equal descriptions share one FontFace and its glyph cache.
// Upright glyphs are rendered once and stored, while turned glyphs and outlines are made anew on
// each call. The engine's mutex covers its maps and the opening and closing of faces; each face's
// own mutex covers its single FreeType glyph slot and its cache.
extern const char* const FontConfigText;

namespace {

// The initial values stay in force for properties that the matched font does not report.
struct Match {
  std::string file, family;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  bool spacingMono = false;
};

struct Engine {
  std::mutex mu;
  FT_Library ft = nullptr;
  FcConfig* fc = nullptr;
  // The map holds its own reference, so a face stays loaded after the last font object using it is
  // gone.
  std::map<std::string, std::shared_ptr<FontFace>> faces;  // by file, index and size
  // Font matching is slow and every new font object asks again for the
  // same few descriptions: by family, weight and slant (no entry: no
  // match).
  std::map<std::string, Match> matches;
  Engine() {
    FT_Init_FreeType(&ft);
    fc = FcConfigCreate();
    if (fc) {
      // Parsing comes before building, because the configuration names the directories to scan. If
      // no configuration could be created, fc stays null and FindFace reports no match.
      FcConfigParseAndLoadFromMemory(fc, reinterpret_cast<const FcChar8*>(FontConfigText), FcTrue);
      FcConfigBuildFonts(fc);
    }
  }
};

Engine& engine() {
  // Allocated and never deleted, so the mutex still exists when a FontFace is destroyed during
  // program exit.
  static Engine* e = new Engine;
  return *e;
}

std::string DefaultFamily(const LOGFONT& lf) {
  // A name filling the whole array has no terminator, hence the bounded length. A given name takes
  // precedence over the pitch and family bits.
  if (lf.lfFaceName[0]) return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  if ((lf.lfPitchAndFamily & 3) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN)
    return "Courier New";
  if ((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN) return "Times New Roman";
  return "MS Sans Serif";
}

bool MatchFace(Engine& e, const std::string& family, int lfWeight, bool italic, Match* out) {
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  int w = lfWeight <= 0 ? FW_NORMAL : lfWeight;
  // Fontconfig has its own weight scale; 700, for example, becomes 200 there.
  FcPatternAddInteger(pat, FC_WEIGHT, static_cast<int>(FcWeightFromOpenType(w)));
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddInteger(pat, FC_WIDTH, FC_WIDTH_NORMAL);
  // Both substitutions must be done before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(e.fc, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  // Fontconfig returns the nearest font, not necessarily the one asked for. The weight and slant
  // are therefore read back, and LoadFace uses them to decide on synthetic styles.
  FcPattern* m = FcFontMatch(e.fc, pat, &result);
  FcPatternDestroy(pat);
  if (!m) return false;
  FcChar8* file = nullptr;
  FcChar8* fam = nullptr;
  bool ok = FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch;
  if (ok) {
    // The strings belong to the pattern, so they are copied before it is destroyed.
    out->file = reinterpret_cast<const char*>(file);
    if (FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch)
      out->family = reinterpret_cast<const char*>(fam);
    FcPatternGetInteger(m, FC_INDEX, 0, &out->index);
    FcPatternGetInteger(m, FC_WEIGHT, 0, &out->weight);
    FcPatternGetInteger(m, FC_SLANT, 0, &out->slant);
    int spacing = 0;
    if (FcPatternGetInteger(m, FC_SPACING, 0, &spacing) == FcResultMatch)
      out->spacingMono = spacing == FC_MONO;
  }
  FcPatternDestroy(m);
  return ok;
}

bool FindFace(Engine& e, const std::string& family, int lfWeight, bool italic, Match* out) {
  if (!e.fc) return false;
  // The key uses the weight as asked, so 0 and 400 get separate entries although both match as
  // normal. The caller must hold the engine's mutex.
  const std::string key = family + "#" + std::to_string(lfWeight) + "#" + std::to_string(italic);
  if (auto it = e.matches.find(key); it != e.matches.end()) {
    *out = it->second;
    return true;
  }
  if (!MatchFace(e, family, lfWeight, italic, out)) return false;
  e.matches.emplace(key, *out);
  return true;
}

int RoundI(double v) { return static_cast<int>(std::lround(v)); }

// Opens the face and sets metrics for the logical height (positive: cell
// height, negative: character (em) height, zero: a default).
std::shared_ptr<FontFace> LoadFace(Engine& e, const Match& m, const LOGFONT& lf) {
  FT_Face ft = nullptr;
  if (FT_New_Face(e.ft, m.file.c_str(), m.index, &ft) != 0) return nullptr;
  auto f = std::make_shared<FontFace>();
  f->ftFace = ft;
  f->family = m.family;
  f->file = m.file;
  // Faces that are not scalable can report zero units, which would lead to a division by zero
  // below.
  double units = ft->units_per_EM ? ft->units_per_EM : 2048;
  // FreeType gives the descender as a negative number; here it becomes a distance below the
  // baseline.
  double winA = ft->ascender, winD = -ft->descender;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  // FreeType marks a missing OS/2 table with version 0xFFFF. Without usable values the ascender
  // and descender above stay in force.
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    winA = os2->usWinAscent;
    winD = os2->usWinDescent;
  }
  double scale;  // pixels per font unit
  int height = lf.lfHeight;
  if (height == 0) height = -12;
  if (height > 0) {
    scale = height / (winA + winD);
    f->ascent = RoundI(winA * scale);
    // The descent is the remainder, so the two always add up to the requested height. With 1500
    // and 500 units and height 10, rounding 7.5 and 2.5 separately would give 11 instead of 8 + 2.
    f->descent = height - f->ascent;
  } else {
    // Here the height covers only the em, so ascent plus descent may exceed it; the excess becomes
    // the internal leading.
    scale = -height / units;
    f->ascent = RoundI(winA * scale);
    f->descent = RoundI(winD * scale);
  }
  double em = units * scale;
  f->internalLeading = std::max(0, f->ascent + f->descent - RoundI(em));
  double lineGap = ft->height - (ft->ascender - ft->descender);
  f->externalLeading = std::max(0, RoundI(std::max(0.0, lineGap) * scale));
  double avg = os2 && os2->version != 0xFFFF ? os2->xAvgCharWidth * scale : em / 2;
  // Only a positive width stretches the face: a request for 8 with a natural average of 5 scales x
  // by 1.6.
  f->xScale = lf.lfWidth > 0 && avg > 0 ? lf.lfWidth / avg : 1.0;
  f->aveCharWidth = RoundI(avg * f->xScale);
  f->maxCharWidth = RoundI((ft->bbox.xMax - ft->bbox.xMin) * scale * f->xScale);
  int wantWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
  f->weight = wantWeight;
  f->italic = lf.lfItalic != 0;
  // Styles are synthesised only when the matched file lacks them; a file that is already bold
  // would otherwise be thickened twice.
  f->synthBold = wantWeight >= FW_SEMIBOLD && m.weight < FC_WEIGHT_DEMIBOLD;
  f->synthItalic = lf.lfItalic && m.slant == FC_SLANT_ROMAN;
  f->fixedPitch = m.spacingMono || FT_IS_FIXED_WIDTH(ft);
  // FreeType's position is negative below the baseline. The minimum of 1 keeps the underline off
  // the baseline at small sizes.
  f->underlinePos = std::max(1, RoundI(-ft->underline_position * scale));
  f->underlineThick = std::max(1, RoundI(ft->underline_thickness * scale));
  if (os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0) {
    f->strikePos = RoundI(os2->yStrikeoutPosition * scale);
  } else {
    f->strikePos = f->ascent / 3;
  }
  // Sizes are in 1/64 point, and at 72 dpi a point is a pixel. The lower limit of 1 matters
  // because FreeType takes a zero dimension to mean the same as the other one.
  FT_F26Dot6 emY = static_cast<FT_F26Dot6>(std::lround(em * 64));
  FT_F26Dot6 emX = static_cast<FT_F26Dot6>(std::lround(em * 64 * f->xScale));
  FT_Set_Char_Size(ft, std::max<FT_F26Dot6>(emX, 1), std::max<FT_F26Dot6>(emY, 1), 72, 72);
  return f;
}

}  // namespace

FontFace::~FontFace() {
  if (ftFace) {
    // The mutex is not recursive, so the last reference to a face must not be dropped while the
    // engine is locked.
    std::lock_guard<std::mutex> lock(engine().mu);
    FT_Done_Face(static_cast<FT_Face>(ftFace));
  }
}

namespace {

// Loads a glyph into the face's slot with the face's synthetic styles.
FT_GlyphSlot LoadStyled(FT_Face ft, char32_t cp, FT_Int32 flags, bool bold, bool italic) {
  // Embedded bitmaps are skipped because the styles and rotations need outlines. A character the
  // font lacks maps to index 0, the missing-glyph shape. The result lives in the face's only slot,
  // and the next load overwrites it.
  if (FT_Load_Glyph(ft, FT_Get_Char_Index(ft, cp), flags | FT_LOAD_NO_BITMAP) != 0) return nullptr;
  FT_GlyphSlot slot = ft->glyph;
  if (bold) FT_GlyphSlot_Embolden(slot);
  if (italic) FT_GlyphSlot_Oblique(slot);
  return slot;
}

// Renders the slot's outline into the glyph's coverage bitmap.
void RenderSlot(FT_GlyphSlot slot, Glyph& g) {
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
  const FT_Bitmap& bm = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y) {
    // FreeType's rows may be padded while coverage is packed, so each row is copied on its own.
    const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
      for (int x = 0; x < g.width; ++x)
        g.coverage[static_cast<std::size_t>(y) * g.width + x] = ((src[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0;
    } else {
      std::memcpy(&g.coverage[static_cast<std::size_t>(y) * g.width], src, static_cast<std::size_t>(g.width));
    }
  }
}

// Turned glyphs are loaded unhinted: hinting is meant for upright text.
FT_GlyphSlot LoadTurned(FT_Face ft, bool bold, bool italic, char32_t cp, double c, double s) {
  // The synthetic styles are applied before the turn, so the slant follows the letter and not the
  // screen.
  FT_GlyphSlot slot = LoadStyled(ft, cp, FT_LOAD_NO_HINTING, bold, italic);
  if (!slot || slot->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
  // FreeType's y axis points up, so a counter-clockwise turn on the screen
  // is the usual rotation matrix there.
  auto fix = [](double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); };
  // Entries are 16.16 fixed point. For a quarter turn c is 0 and s is 1, which takes the point (1,
  // 0) to (0, 1), upwards in FreeType's axes.
  FT_Matrix m{fix(c), fix(-s), fix(s), fix(c)};
  FT_Outline_Transform(&slot->outline, &m);
  return slot;
}

using Contours = std::vector<std::vector<std::pair<double, double>>>;

// Collects an outline's contours, curves cut into short straight pieces.
struct Flattener {
  Contours out;
  // The current point stays in FreeType's units with y up, unlike the points stored in out.
  double lastX = 0, lastY = 0;

  static Flattener& Of(void* user) { return *static_cast<Flattener*>(user); }
  void Add(double x, double y) {
    // Pixels, y down.
    out.back().emplace_back(x / 64.0, -y / 64.0);
    lastX = x;
    lastY = y;
  }
  // About one piece per two pixels of control polygon: 640 units are 10 pixels and give 5 pieces.
  static int Steps(double length) { return std::clamp(static_cast<int>(length / 64.0 / 2.0), 2, 16); }
  static int Move(const FT_Vector* to, void* user) {
    Flattener& f = Of(user);
    // Each contour begins with a move, which creates the vector that Add appends to. Returning
    // zero lets the decomposition continue.
    f.out.emplace_back();
    f.Add(to->x, to->y);
    return 0;
  }
  static int Line(const FT_Vector* to, void* user) {
    Of(user).Add(to->x, to->y);
    return 0;
  }
  static int Conic(const FT_Vector* ctl, const FT_Vector* to, void* user) {
    Flattener& f = Of(user);
    // The start point is copied first, because Add overwrites lastX and lastY with every piece.
    double x0 = f.lastX, y0 = f.lastY;
    int n = Steps(std::hypot(ctl->x - x0, ctl->y - y0) + std::hypot(to->x - ctl->x, to->y - ctl->y));
    for (int i = 1; i <= n; ++i) {
      double t = static_cast<double>(i) / n, u = 1 - t;
      f.Add(u * u * x0 + 2 * u * t * ctl->x + t * t * to->x, u * u * y0 + 2 * u * t * ctl->y + t * t * to->y);
    }
    return 0;
  }
  static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    Flattener& f = Of(user);
    double x0 = f.lastX, y0 = f.lastY;
    int n = Steps(std::hypot(c1->x - x0, c1->y - y0) + std::hypot(c2->x - c1->x, c2->y - c1->y) +
                  std::hypot(to->x - c2->x, to->y - c2->y));
    for (int i = 1; i <= n; ++i) {
      double t = static_cast<double>(i) / n, u = 1 - t;
      f.Add(u * u * u * x0 + 3 * u * u * t * c1->x + 3 * u * t * t * c2->x + t * t * t * to->x,
            u * u * u * y0 + 3 * u * u * t * c1->y + 3 * u * t * t * c2->y + t * t * t * to->y);
    }
    return 0;
  }
};

}  // namespace

const Glyph& FontFace::glyph(char32_t cp) {
  // The lookup without a lock comes first, and the mutex is taken only if it finds nothing.
  if (const Glyph* g = DirectGlyph(cp)) return *g;
  std::lock_guard<std::mutex> lock(mu);
  return CachedGlyph(cp);
}

void FontFace::glyphs(const char32_t* cps, int n, const Glyph** out) {
  int i = 0;
  while (i < n && (out[i] = DirectGlyph(cps[i]))) ++i;
  if (i == n) return;
  // From the first miss on, the rest of the run is served under one lock instead of one per
  // character.
  std::lock_guard<std::mutex> lock(mu);
  for (; i < n; ++i) out[i] = &CachedGlyph(cps[i]);
}

// The caller must hold the face's mutex. The address of the entry is published in direct, so
// cached glyphs must neither move nor be erased while the face is in use.
const Glyph& FontFace::StoredGlyph(char32_t cp) {
  auto it = cache.find(cp);
  if (it == cache.end()) {
    Glyph g;
    auto* ft = static_cast<FT_Face>(ftFace);
    if (FT_GlyphSlot slot = ft ? LoadStyled(ft, cp, FT_LOAD_DEFAULT, synthBold, synthItalic) : nullptr) {
      // Rounds 1/64 pixels to whole ones: 487 gives 519 >> 6, which is 8. It is read after
      // styling, since emboldening widens the advance.
      g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
      RenderSlot(slot, g);
    }
    // Shared by all faces, whose mutexes are separate, so the counter has to be atomic.
    static std::atomic<std::uint64_t> serials{0};
    g.serial = ++serials;
    // A glyph that failed to load is stored as well, so the attempt is not repeated.
    it = cache.emplace(cp, std::move(g)).first;
  }
  // The release order makes the finished glyph visible to a thread before it can see the pointer.
  if (cp < DirectGlyphs) direct[cp].store(&it->second, std::memory_order_release);
  return it->second;
}

Glyph FontFace::turnedGlyph(char32_t cp, double cosA, double sinA, double fx, double fy) {
  Glyph g;
  std::lock_guard<std::mutex> lock(mu);
  auto* ft = static_cast<FT_Face>(ftFace);
  FT_GlyphSlot slot = ft ? LoadTurned(ft, synthBold, synthItalic, cp, cosA, sinA) : nullptr;
  if (!slot) return g;
  // Shifts by a fraction of a pixel before rendering, so 0.5 becomes 32 units. fy points down the
  // screen and is negated for FreeType's upward axis.
  FT_Outline_Translate(&slot->outline, static_cast<FT_Pos>(std::lround(fx * 64)),
                       -static_cast<FT_Pos>(std::lround(fy * 64)));
  RenderSlot(slot, g);
  return g;
}

Contours FontFace::outline(char32_t cp, double cosA, double sinA) {
  std::lock_guard<std::mutex> lock(mu);
  auto* ft = static_cast<FT_Face>(ftFace);
  FT_GlyphSlot slot = ft ? LoadTurned(ft, synthBold, synthItalic, cp, cosA, sinA) : nullptr;
  if (!slot) return {};
  FT_Outline_Funcs funcs{};
  funcs.move_to = &Flattener::Move;
  funcs.line_to = &Flattener::Line;
  funcs.conic_to = &Flattener::Conic;
  funcs.cubic_to = &Flattener::Cubic;
  Flattener f;
  FT_Outline_Decompose(&slot->outline, &funcs, &f);
  // A member is not moved implicitly on return, so without std::move all the contours would be
  // copied.
  return std::move(f.out);
}

ResolvedFont ResolveFont(const LOGFONT& asked) {
  Engine& e = engine();
  LOGFONT lf = asked;
  lf.lfHeight = std::clamp<LONG>(lf.lfHeight, -MaxFontHeight, MaxFontHeight);
  lf.lfWidth = std::clamp<LONG>(lf.lfWidth, -MaxFontHeight, MaxFontHeight);
  ResolvedFont r;
  // Underline, strikeout and escapement stay in the ResolvedFont, so fonts differing only in these
  // share a face.
  r.underline = lf.lfUnderline != 0;
  r.strikeOut = lf.lfStrikeOut != 0;
  // Brings the angle, in tenths of a degree, into 0 to 3599: -900 becomes 2700.
  int esc = static_cast<int>(((lf.lfEscapement % 3600) + 3600) % 3600);
  r.escapement = esc;
  r.charSet = lf.lfCharSet;
  r.pitchAndFamily = lf.lfPitchAndFamily;
  // Held until the return, so two threads asking for the same font cannot both load it.
  std::lock_guard<std::mutex> lock(e.mu);
  Match m;
  std::string family = DefaultFamily(lf);
  if (!FindFace(e, family, lf.lfWeight, lf.lfItalic != 0, &m)) {
    // An empty face stands in when nothing matches, so r.face is never null.
    r.face = std::make_shared<FontFace>();
    return r;
  }
  // Built from the matched file, so different family names that lead to the same file can share a
  // face. The exact weight is included because the face records it.
  std::string key = m.file + "#" + std::to_string(m.index) + "#" + std::to_string(lf.lfHeight) +
                    "#" + std::to_string(lf.lfWidth) + "#" +
                    std::to_string(lf.lfWeight >= FW_SEMIBOLD) + std::to_string(lf.lfItalic != 0) +
                    "#" + std::to_string(lf.lfWeight);
  auto it = e.faces.find(key);
  if (it != e.faces.end()) {
    r.face = it->second;
    return r;
  }
  r.face = LoadFace(e, m, lf);
  if (!r.face) r.face = std::make_shared<FontFace>();
  // An empty face from a failed load is stored too, so the file is not tried again for this key.
  e.faces.emplace(key, r.face);
  return r;
}

}  // namespace platform::gdi
