// Logical fonts, text metrics and extents, and text output (TextOut,
// ExtTextOut, TabbedTextOut) with alignment, justification, background,
// underline, strike-out and rotation by the font's escapement (right angles
// here, other angles in turned_text.cpp).
#include "platform/gdi/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/gdi/coverage_blend.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/shaded_glyphs.h"
#include "platform/gdi/text_impl.h"

namespace platform {
namespace gdi {

namespace {

// The code point of the UTF-8 sequence at s[i]; `i` moves past the bytes it
// came from. A malformed sequence is U+FFFD and takes one byte; an overlong
// one, an encoded surrogate or a value past U+10FFFF is U+FFFD for all its
// bytes, as the program's own conversion to wide text reads them (an
// overlong "/" is no slash).
char32_t NextUtf8(const unsigned char* s, std::size_t n, std::size_t& i) {
  const unsigned char c = s[i];
  const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  char32_t cp = 0xFFFD;
  int used = 1;
  if (extra >= 0 && i + extra < n) {
    cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (ok) {
      used = extra + 1;
      static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
      if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) cp = 0xFFFD;
    } else {
      cp = 0xFFFD;
    }
  }
  i += static_cast<std::size_t>(used);
  return cp;
}

// NextUtf8 with the characters of one and two bytes, nearly all that
// program text holds (Latin and Cyrillic), decoded in place.
inline char32_t NextShortUtf8(const unsigned char* s, std::size_t n, std::size_t& i) {
  const unsigned char c = s[i];
  if (c < 0x80) {
    ++i;
    return c;
  }
  if (c >= 0xC2 && c < 0xE0 && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
    const char32_t cp = (static_cast<char32_t>(c & 0x1F) << 6) | (s[i + 1] & 0x3F);
    i += 2;
    return cp;
  }
  return NextUtf8(s, n, i);
}

std::size_t Utf8Length(const char* text, int len) {
  return len < 0 ? std::strlen(text) : static_cast<std::size_t>(len);
}

}  // namespace

Chars DecodeUtf8(const char* text, int len) {
  Chars out;
  if (!text) return out;
  const std::size_t n = Utf8Length(text, len);
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  out.cps.reserve(n);
  out.units.reserve(n);
  for (std::size_t i = 0; i < n;) {
    const std::size_t from = i;
    out.cps.push_back(NextUtf8(s, n, i));
    out.units.push_back(static_cast<int>(i - from));
  }
  return out;
}

namespace {

// The code point at text[i] (a surrogate pair makes one); `i` moves past
// the units it came from.
char32_t NextUtf16(const char16_t* text, std::size_t n, std::size_t& i) {
  const char32_t c = text[i++];
  if (c >= 0xD800 && c < 0xDC00 && i < n && text[i] >= 0xDC00 && text[i] < 0xE000)
    return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
  return c;
}

std::size_t Utf16Length(const char16_t* text, int len) {
  if (len >= 0) return static_cast<std::size_t>(len);
  std::size_t n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace

Chars DecodeUtf16(const char16_t* text, int len) {
  Chars out;
  if (!text) return out;
  const std::size_t n = Utf16Length(text, len);
  // Sized once for the longest outcome: every wide text drawn comes
  // through here.
  out.cps.resize(n);
  out.units.resize(n);
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++k) {
    const std::size_t from = i;
    out.cps[k] = NextUtf16(text, n, i);
    out.units[k] = static_cast<int>(i - from);
  }
  out.cps.resize(k);
  out.units.resize(k);
  return out;
}

ResolvedFont& FontOf(DCObj& dc) {
  static std::mutex mu;
  FontObj& f = *dc.st.font;
  if (ResolvedFont* r = f.ready.load(std::memory_order_acquire)) return *r;
  std::lock_guard<std::mutex> lock(mu);
  if (!f.resolved) {
    f.resolved = std::make_shared<ResolvedFont>(ResolveFont(f.lf));
    f.ready.store(f.resolved.get(), std::memory_order_release);
  }
  return *f.resolved;
}

namespace {

// One character's advance from its glyph's; `seen` counts the breaks
// widened before it.
int AdvanceFrom(int glyphAdvance, const DCObj& dc, char32_t c, int& seen) {
  int a = (c == '\r' || c == '\n') ? 0 : glyphAdvance;
  a += dc.st.charExtra;
  const int breaks = dc.st.breakCount, extra = dc.st.breakExtra;
  if (c == ' ' && breaks > 0 && extra != 0) {
    // The extra pixels are spread as evenly as whole pixels allow.
    a += extra / breaks + (seen < std::abs(extra % breaks) ? (extra < 0 ? -1 : 1) : 0);
    ++seen;
  }
  return a;
}

int AdvanceOf(FontFace::Held& face, const DCObj& dc, char32_t c, int& seen) {
  return AdvanceFrom(c == '\r' || c == '\n' ? 0 : face.glyph(c).advance, dc, c, seen);
}

// The width Advances would sum over the decoded text (a length below 0 runs
// to the terminating zero), taken as the units come: measuring a cell's
// text before drawing it builds no lists.
int Utf16Width(DCObj& dc, FontFace& face, const char16_t* text, int len) {
  if (!text) return 0;
  const std::size_t n = Utf16Length(text, len);
  int w = 0, seen = 0;
  FontFace::Held held(face);
  if (dc.st.charExtra == 0 && (dc.st.breakCount <= 0 || dc.st.breakExtra == 0)) {
    // Nothing set on the DC adds to an advance: each is the glyph's own.
    // Units outside the surrogates are whole characters.
    for (std::size_t i = 0; i < n;) {
      const char16_t u = text[i];
      if (u > u'\r' && u < 0xD800) {
        w += held.glyph(u).advance;
        ++i;
      } else if (u >= 0xD800 && u < 0xE000) {
        w += held.glyph(NextUtf16(text, n, i)).advance;
      } else {
        if (u != u'\r' && u != u'\n') w += held.glyph(u).advance;
        ++i;
      }
    }
    return w;
  }
  for (std::size_t i = 0; i < n;) w += AdvanceOf(held, dc, NextUtf16(text, n, i), seen);
  return w;
}

// Utf16Width for UTF-8 text.
int Utf8Width(DCObj& dc, FontFace& face, const char* text, int len) {
  if (!text) return 0;
  const std::size_t n = Utf8Length(text, len);
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  int w = 0, seen = 0;
  FontFace::Held held(face);
  if (dc.st.charExtra == 0 && (dc.st.breakCount <= 0 || dc.st.breakExtra == 0)) {
    // Nothing set on the DC adds to an advance: each is the glyph's own.
    for (std::size_t i = 0; i < n;) {
      const char32_t c = NextShortUtf8(s, n, i);
      if (c != '\r' && c != '\n') w += held.glyph(c).advance;
    }
    return w;
  }
  for (std::size_t i = 0; i < n;) w += AdvanceOf(held, dc, NextUtf8(s, n, i), seen);
  return w;
}

}  // namespace

void AdvancesInto(DCObj& dc, const char32_t* cps, int n, int* out) {
  FontFace& face = *FontOf(dc).face;
  int seen = 0;
  FontFace::Held held(face);
  for (int i = 0; i < n; ++i) out[i] = AdvanceOf(held, dc, cps[i], seen);
}

std::vector<int> Advances(DCObj& dc, const char32_t* cps, int n) {
  std::vector<int> adv(static_cast<std::size_t>(n));
  AdvancesInto(dc, cps, n, adv.data());
  return adv;
}

int TextWidth(DCObj& dc, const char32_t* cps, int n) {
  int w = 0;
  for (int a : Advances(dc, cps, n)) w += a;
  return w;
}

namespace {

// Maps a text-space rectangle (u along the baseline, v downwards from the
// reference point) to device space for an escapement.
TRect MapRect(int esc, int X, int Y, int u0, int v0, int u1, int v1) {
  switch (esc) {
    case 900: return {X + v0, Y - u1, X + v1, Y - u0};
    case 1800: return {X - u1, Y - v1, X - u0, Y - v0};
    case 2700: return {X - v1, Y + u0, X - v0, Y + u1};
    default: return {X + u0, Y + v0, X + u1, Y + v1};
  }
}

inline void Blend(Surface& s, int x, int y, std::uint32_t cov, std::uint32_t color) {
  if (cov == 0) return;
  std::uint32_t d;
  std::uint32_t* p32 = nullptr;
  if (s.bpp == 32) {
    p32 = reinterpret_cast<std::uint32_t*>(s.row(y)) + x;
    d = *p32;
  } else {
    d = ReadPixel(s, x, y);
  }
  const std::uint32_t out = cov < 255 ? BlendCoverage(d, cov, color) : color;
  if (p32) *p32 = out;
  else WritePixel(s, x, y, out);
}

// A glyph's part inside one clip box, row by row onto 32-bit pixels: text
// along the baseline, the common case, needs no turning back per pixel.
void BlendGlyphRows(Surface& s, const Glyph& g, const TRect& dr, int bx0, int by0, int bx1, int by1,
                    std::uint32_t color) {
  const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(by0 - dr.Top) * g.width + (bx0 - dr.Left);
  for (int py = by0; py < by1; ++py, cov += g.width)
    BlendCoverageRow(reinterpret_cast<std::uint32_t*>(s.row(py)) + bx0, cov, bx1 - bx0, color);
}

// Room for a run's values per character: inside the object for the short
// texts cells and captions draw, on the heap only beyond.
template <typename T>
class PerChar {
 public:
  explicit PerChar(int n) {
    if (n > Inline) heap_.resize(static_cast<std::size_t>(n));
  }
  T* data() { return heap_.empty() ? inline_ : heap_.data(); }

 private:
  static constexpr int Inline = 256;
  T inline_[Inline];
  std::vector<T> heap_;
};

}  // namespace

int DrawRun(DCObj& dc, int x, int y, const char32_t* cps, int n, const RunOptions& opt) {
  Surface* s = dc.target();
  ResolvedFont& font = FontOf(dc);
  FontFace& face = *font.face;
  PerChar<int> own(opt.advances ? 0 : n);
  const int* adv = opt.advances;
  if (!adv) {
    AdvancesInto(dc, cps, n, own.data());
    adv = own.data();
  }
  if (PathRecording(dc)) return RecordRunOutline(dc, x, y, cps, std::vector<int>(adv, adv + n), opt);
  int esc = font.escapement;
  if (esc % 900 != 0) return DrawTurnedRun(dc, x, y, cps, std::vector<int>(adv, adv + n), opt);
  int width = 0;
  for (int i = 0; i < n; ++i) width += adv[i];
  if (!s) return width;
  int X = x + dc.dx(), Y = y + dc.dy();
  int height = face.ascent + face.descent;
  // The DC's clip is drawn through as it stands; a copy is made only to
  // narrow it to the run's own rectangle.
  const Region* clipIn = &dc.effectiveClip();
  Region narrowed;
  if (opt.clip) {
    TRect c = *opt.clip;
    OffsetRect(&c, dc.dx(), dc.dy());
    narrowed = *clipIn;
    narrowed.intersect(c);
    clipIn = &narrowed;
  }
  const Region& clip = *clipIn;
  if (opt.opaque) {
    FillRectRop3(*s, clip, MapRect(esc, X, Y, 0, 0, width, height), SolidPaint(ToPixel(dc.st.bkColor)),
                 0xF0);
  }
  std::uint32_t color = ToPixel(dc.st.textColor);
  const bool byRows = esc == 0 && s->bpp == 32;
  const CoverageShades* shades = nullptr;
  ShadedGlyphs* kept = byRows ? &ShadedGlyphs::Mine() : nullptr;
  int nboxes = 0;
  const pixman_box32_t* boxes = clip.boxes(&nboxes);
  int pen = 0;
  PerChar<const Glyph*> ownGlyphs(opt.glyphs ? 0 : n);
  const Glyph* const* glyphs = opt.glyphs;
  if (!glyphs) {
    face.glyphs(cps, n, ownGlyphs.data());
    glyphs = ownGlyphs.data();
  }
  for (int i = 0; i < n; ++i) {
    const Glyph& g = *glyphs[i];
    if (g.width > 0 && g.height > 0 && cps[i] != '\r' && cps[i] != '\n') {
      int u0 = pen + g.left, v0 = face.ascent - g.top;
      const TRect dr = esc == 0 ? TRect{X + u0, Y + v0, X + u0 + g.width, Y + v0 + g.height}
                                : MapRect(esc, X, Y, u0, v0, u0 + g.width, v0 + g.height);
      for (int b = 0; b < nboxes; ++b) {
        int bx0 = std::max(dr.Left, boxes[b].x1), bx1 = std::min(dr.Right, boxes[b].x2);
        int by0 = std::max(dr.Top, boxes[b].y1), by1 = std::min(dr.Bottom, boxes[b].y2);
        if (bx0 >= bx1 || by0 >= by1) continue;
        if (byRows) {
          // Where the glyph's opposite corners show one colour the glyph is
          // taken to lie on a plain fill: it is copied finished over that
          // colour, or its shades are looked up (pixels that differ from it
          // still blend); text over a gradient or a picture blends
          // throughout rather than make shades for every pixel it meets.
          const std::uint32_t under = reinterpret_cast<const std::uint32_t*>(s->row(by0))[bx0];
          if (under == reinterpret_cast<const std::uint32_t*>(s->row(by1 - 1))[bx1 - 1]) {
            if (!shades || shades->background != under) shades = &ShadesOver(color, under);
            auto* to = reinterpret_cast<std::uint32_t*>(s->row(by0)) + bx0;
            const std::size_t from = static_cast<std::size_t>(by0 - dr.Top) * g.width + (bx0 - dr.Left);
            if (const std::uint32_t* shaded = kept->Find(g, *shades))
              PutShadedRows(to, s->pitch, shaded + from, g.width, g.coverage.data() + from, g.width, bx1 - bx0,
                            by1 - by0, *shades);
            else
              BlendCoverageRows(to, s->pitch, g.coverage.data() + from, g.width, bx1 - bx0, by1 - by0, *shades);
          } else {
            BlendGlyphRows(*s, g, dr, bx0, by0, bx1, by1, color);
          }
          continue;
        }
        for (int py = by0; py < by1; ++py)
          for (int px = bx0; px < bx1; ++px) {
            // Back from the device pixel to the glyph's pixel.
            int gx, gy;
            switch (esc) {
              case 900: gx = (dr.Bottom - 1 - py); gy = px - dr.Left; break;
              case 1800: gx = dr.Right - 1 - px; gy = dr.Bottom - 1 - py; break;
              case 2700: gx = py - dr.Top; gy = dr.Right - 1 - px; break;
              default: gx = px - dr.Left; gy = py - dr.Top; break;
            }
            Blend(*s, px, py, g.coverage[static_cast<std::size_t>(gy) * g.width + gx], color);
          }
      }
    }
    pen += adv[i];
  }
  Paint ink = SolidPaint(color);
  if (font.underline) {
    int v = face.ascent + face.underlinePos;
    FillRectRop3(*s, clip, MapRect(esc, X, Y, 0, v, width, v + face.underlineThick), ink, 0xF0);
  }
  if (font.strikeOut) {
    int v = face.ascent - face.strikePos;
    FillRectRop3(*s, clip, MapRect(esc, X, Y, 0, v, width, v + face.underlineThick), ink, 0xF0);
  }
  if (opt.underlineChar >= 0 && opt.underlineChar < n) {
    int u0 = 0;
    for (int i = 0; i < opt.underlineChar; ++i) u0 += adv[i];
    int u1 = u0 + adv[opt.underlineChar] - dc.st.charExtra;
    int v = face.ascent + face.underlinePos;
    FillRectRop3(*s, clip, MapRect(esc, X, Y, u0, v, u1, v + 1), ink, 0xF0);
  }
  return width;
}

}  // namespace gdi

using namespace gdi;

HFONT CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return nullptr;
  auto f = std::make_shared<FontObj>();
  f->lf = *lf;
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return reinterpret_cast<HFONT>(Register(f));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char* face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic ? 1 : 0);
  lf.lfUnderline = static_cast<BYTE>(underline ? 1 : 0);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut ? 1 : 0);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

bool GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc || !tm) return false;
  ResolvedFont& font = FontOf(*dc);
  const FontFace& f = *font.face;
  *tm = {};
  tm->tmAscent = f.ascent;
  tm->tmDescent = f.descent;
  tm->tmHeight = f.ascent + f.descent;
  tm->tmInternalLeading = f.internalLeading;
  tm->tmExternalLeading = f.externalLeading;
  tm->tmAveCharWidth = f.aveCharWidth;
  tm->tmMaxCharWidth = f.maxCharWidth;
  tm->tmWeight = f.weight;
  tm->tmDigitizedAspectX = ScreenPixelsPerInch;
  tm->tmDigitizedAspectY = ScreenPixelsPerInch;
  tm->tmFirstChar = f.firstChar;
  tm->tmLastChar = f.lastChar;
  tm->tmDefaultChar = f.defaultChar;
  tm->tmBreakChar = u' ';
  tm->tmItalic = f.italic ? 1 : 0;
  tm->tmUnderlined = font.underline ? 1 : 0;
  tm->tmStruckOut = font.strikeOut ? 1 : 0;
  // The "fixed pitch" bit means variable pitch.
  tm->tmPitchAndFamily = static_cast<BYTE>((f.fixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR |
                                           TMPF_TRUETYPE | (font.pitchAndFamily & 0xF0));
  tm->tmCharSet = font.charSet == DEFAULT_CHARSET ? static_cast<BYTE>(RUSSIAN_CHARSET) : font.charSet;
  return true;
}

int GetTextFace(HDC hdc, int size, char* name) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return 0;
  const char* face = dc->st.font->lf.lfFaceName;
  int len = static_cast<int>(strnlen(face, LF_FACESIZE));
  if (!name) return len + 1;
  int n = std::min(len, size - 1);
  if (n < 0) return 0;
  std::memcpy(name, face, static_cast<std::size_t>(n));
  name[n] = 0;
  return n;
}

std::string GetResolvedFontFamily(HDC hdc) {
  DCObj* dc = gdi::DCFrom(hdc);
  return dc ? FontOf(*dc).face->family : std::string();
}

UINT SetTextAlign(HDC hdc, UINT align) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return 0xFFFFFFFF;
  UINT old = dc->st.textAlign;
  dc->st.textAlign = align;
  return old;
}

UINT GetTextAlign(HDC hdc) {
  DCObj* dc = gdi::DCFrom(hdc);
  return dc ? dc->st.textAlign : 0xFFFFFFFF;
}

int SetTextCharacterExtra(HDC hdc, int extra) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return 0x80000000;
  int old = dc->st.charExtra;
  dc->st.charExtra = extra;
  return old;
}

int GetTextCharacterExtra(HDC hdc) {
  DCObj* dc = gdi::DCFrom(hdc);
  return dc ? dc->st.charExtra : 0x80000000;
}

bool SetTextJustification(HDC hdc, int extra, int breaks) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  dc->st.breakExtra = breaks > 0 ? extra : 0;
  dc->st.breakCount = breaks > 0 ? breaks : 0;
  return true;
}

namespace {

bool ExtentEx(HDC hdc, const Chars& ch, int maxExtent, int* fit, int* dx, TSize* size) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  std::vector<int> adv = Advances(*dc, ch.cps.data(), static_cast<int>(ch.cps.size()));
  int w = 0, fitted = 0, unit = 0;
  bool fitting = true;
  for (std::size_t i = 0; i < adv.size(); ++i) {
    w += adv[i];
    if (fitting && maxExtent >= 0 && w > maxExtent) fitting = false;
    if (fitting) fitted += ch.units[i];
    for (int k = 0; k < ch.units[i]; ++k) {
      if (dx) dx[unit] = w;
      ++unit;
    }
  }
  if (fit) *fit = fitted;
  if (size) {
    const FontFace& f = *FontOf(*dc).face;
    *size = {w, f.ascent + f.descent};
  }
  return true;
}

// `units` (the code units each character came from) is needed only with
// advances given per unit in `dx`.
bool Output(HDC hdc, int x, int y, UINT options, const TRect* rect, const char32_t* cps, int n, const int* units,
            const int* dx, TTextPlacer place = nullptr, const void* context = nullptr) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  Surface* s = dc->target();
  if (rect && (options & ETO_OPAQUE) && s) {
    TRect r = *rect;
    OffsetRect(&r, dc->dx(), dc->dy());
    FillRectRop3(*s, dc->effectiveClip(), r, SolidPaint(ToPixel(dc->st.bkColor)), 0xF0);
  }
  ResolvedFont& font = FontOf(*dc);
  PerChar<int> adv(n);
  // The glyphs looked up for the advances are those the run draws.
  PerChar<const Glyph*> glyphs(dx ? 0 : n);
  if (dx) {
    // One advance per code unit was given; a character takes the sum of its units.
    int unit = 0;
    for (int i = 0; i < n; ++i) {
      int a = 0;
      for (int k = 0; k < units[i]; ++k) a += dx[unit++];
      adv.data()[i] = a;
    }
  } else {
    font.face->glyphs(cps, n, glyphs.data());
    if (dc->st.charExtra == 0 && (dc->st.breakCount <= 0 || dc->st.breakExtra == 0)) {
      // Nothing set on the DC adds to an advance: each is the glyph's own.
      for (int i = 0; i < n; ++i)
        adv.data()[i] = cps[i] == '\r' || cps[i] == '\n' ? 0 : glyphs.data()[i]->advance;
    } else {
      int seen = 0;
      for (int i = 0; i < n; ++i) adv.data()[i] = AdvanceFrom(glyphs.data()[i]->advance, *dc, cps[i], seen);
    }
  }
  int width = 0;
  for (int i = 0; i < n; ++i) width += adv.data()[i];
  if (place) {
    const TTextPlacement at = place(context, width);
    x = at.X;
    y = at.Y;
    rect = at.Clip;
    options = at.Clip ? static_cast<UINT>(ETO_CLIPPED) : 0u;
  }
  int height = font.face->ascent + font.face->descent;
  UINT align = dc->st.textAlign;
  if (align & TA_UPDATECP) {
    x = dc->st.curPos.X;
    y = dc->st.curPos.Y;
  }
  int du = 0, dv = 0;
  if ((align & TA_CENTER) == TA_CENTER) du = -width / 2;
  else if (align & TA_RIGHT) du = -width;
  if ((align & TA_BASELINE) == TA_BASELINE) dv = -font.face->ascent;
  else if (align & TA_BOTTOM) dv = -height;
  // The alignment offsets are along the text's own direction (for text
  // along the baseline, as nearly all is, they are the offsets themselves).
  Direction d = DirectionOf(font.escapement);
  int ox = du, oy = dv;
  if (font.escapement != 0) {
    ox = static_cast<int>(std::lround(du * d.c + dv * d.s));
    oy = static_cast<int>(std::lround(-du * d.s + dv * d.c));
  }
  RunOptions opt;
  opt.advances = adv.data();
  opt.glyphs = dx ? nullptr : glyphs.data();
  opt.opaque = dc->st.bkMode == OPAQUE;
  opt.clip = (rect && (options & ETO_CLIPPED)) ? rect : nullptr;
  DrawRun(*dc, x + ox, y + oy, cps, n, opt);
  if (align & TA_UPDATECP) {
    int move = (align & TA_CENTER) == TA_CENTER ? 0 : (align & TA_RIGHT) ? -width : width;
    dc->st.curPos.X += static_cast<int>(std::lround(move * d.c));
    dc->st.curPos.Y -= static_cast<int>(std::lround(move * d.s));
  }
  return true;
}

}  // namespace

bool GetTextExtentPoint32(HDC hdc, const char* text, int len, TSize* size) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  FontFace& face = *FontOf(*dc).face;
  const int w = gdi::Utf8Width(*dc, face, text, len);
  if (size) *size = {w, face.ascent + face.descent};
  return true;
}

bool GetTextExtentPoint32W(HDC hdc, const char16_t* text, int len, TSize* size) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  FontFace& face = *FontOf(*dc).face;
  const int w = gdi::Utf16Width(*dc, face, text, len);
  if (size) *size = {w, face.ascent + face.descent};
  return true;
}

bool GetTextExtentExPoint(HDC dc, const char* text, int len, int maxExtent, int* fit, int* dx,
                          TSize* size) {
  return ExtentEx(dc, DecodeUtf8(text, len), fit ? maxExtent : -1, fit, dx, size);
}

bool GetTextExtentExPointW(HDC dc, const char16_t* text, int len, int maxExtent, int* fit,
                           int* dx, TSize* size) {
  return ExtentEx(dc, DecodeUtf16(text, len), fit ? maxExtent : -1, fit, dx, size);
}

bool GetCharWidth32(HDC hdc, UINT first, UINT last, int* widths) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc || !widths || last < first) return false;
  FontFace& f = *FontOf(*dc).face;
  for (UINT c = first; c <= last; ++c) widths[c - first] = f.glyph(c).advance;
  return true;
}

namespace {

bool Output(HDC hdc, int x, int y, UINT options, const TRect* rect, const Chars& ch, const int* dx) {
  return Output(hdc, x, y, options, rect, ch.cps.data(), static_cast<int>(ch.cps.size()), ch.units.data(), dx);
}

// Wide text without advances per unit, as the grid's cells draw it, decoded
// where it is drawn rather than into lists.
bool OutputWide(HDC hdc, int x, int y, UINT options, const TRect* rect, const char16_t* text, int len,
                const int* dx) {
  if (dx || !text) return Output(hdc, x, y, options, rect, DecodeUtf16(text, len), dx);
  const std::size_t n = Utf16Length(text, len);
  PerChar<char32_t> cps(static_cast<int>(n));
  int k = 0;
  for (std::size_t i = 0; i < n;) cps.data()[k++] = NextUtf16(text, n, i);
  return Output(hdc, x, y, options, rect, cps.data(), k, nullptr, nullptr);
}

// UTF-8 text without advances per unit, as captions draw it, decoded where
// it is drawn rather than into lists.
bool OutputNarrow(HDC hdc, int x, int y, UINT options, const TRect* rect, const char* text, int len,
                  const int* dx, TTextPlacer place = nullptr, const void* context = nullptr) {
  if (dx || !text) return Output(hdc, x, y, options, rect, DecodeUtf8(text, len), dx);
  const std::size_t n = Utf8Length(text, len);
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  PerChar<char32_t> cps(static_cast<int>(n));
  int k = 0;
  for (std::size_t i = 0; i < n;) cps.data()[k++] = NextShortUtf8(s, n, i);
  return Output(hdc, x, y, options, rect, cps.data(), k, nullptr, nullptr, place, context);
}

}  // namespace

bool TextOut(HDC dc, int x, int y, const char* text, int len) {
  return OutputNarrow(dc, x, y, 0, nullptr, text, len, nullptr);
}

bool TextOutPlaced(HDC dc, const char* text, int len, TTextPlacer place, const void* context) {
  if (!text || !place) return false;
  return OutputNarrow(dc, 0, 0, 0, nullptr, text, len, nullptr, place, context);
}

bool TextOutW(HDC dc, int x, int y, const char16_t* text, int len) {
  return OutputWide(dc, x, y, 0, nullptr, text, len, nullptr);
}

bool ExtTextOut(HDC dc, int x, int y, UINT options, const TRect* rect, const char* text, int len,
                const int* dx) {
  return OutputNarrow(dc, x, y, options, rect, text, len, dx);
}

bool ExtTextOutW(HDC dc, int x, int y, UINT options, const TRect* rect, const char16_t* text,
                 int len, const int* dx) {
  return OutputWide(dc, x, y, options, rect, text, len, dx);
}

namespace {

// Width of the text with tabs moved to the tab stops; draws it when asked.
int Tabbed(HDC hdc, int x, int y, const char* text, int len, int tabCount, const int* tabStops,
           int tabOrigin, bool draw) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return 0;
  Chars ch = DecodeUtf8(text, len);
  const FontFace& f = *FontOf(*dc).face;
  int defaultTab = 8 * std::max(1, f.aveCharWidth);
  auto nextStop = [&](int pos) {
    int rel = pos - tabOrigin;
    if (tabCount <= 0 || !tabStops) return tabOrigin + (rel / defaultTab + 1) * defaultTab;
    if (tabCount == 1) {
      int step = std::max(1, std::abs(tabStops[0]));
      return tabOrigin + (rel / step + 1) * step;
    }
    for (int i = 0; i < tabCount; ++i)
      if (std::abs(tabStops[i]) > rel) return tabOrigin + std::abs(tabStops[i]);
    return pos;
  };
  int pos = x;
  std::size_t start = 0;
  auto flush = [&](std::size_t end) {
    if (end <= start) return;
    int n = static_cast<int>(end - start);
    if (draw) {
      RunOptions opt;
      opt.opaque = dc->st.bkMode == OPAQUE;
      pos += DrawRun(*dc, pos, y, ch.cps.data() + start, n, opt);
    } else {
      pos += TextWidth(*dc, ch.cps.data() + start, n);
    }
  };
  for (std::size_t i = 0; i < ch.cps.size(); ++i) {
    if (ch.cps[i] != '\t') continue;
    flush(i);
    int stop = nextStop(pos);
    if (draw && dc->st.bkMode == OPAQUE && stop > pos) {
      TRect gap{pos, y, stop, y + f.ascent + f.descent};
      OffsetRect(&gap, dc->dx(), dc->dy());
      if (Surface* s = dc->target())
        FillRectRop3(*s, dc->effectiveClip(), gap, SolidPaint(ToPixel(dc->st.bkColor)), 0xF0);
    }
    pos = stop;
    start = i + 1;
  }
  flush(ch.cps.size());
  return pos - x;
}

}  // namespace

LONG TabbedTextOut(HDC hdc, int x, int y, const char* text, int len, int tabCount,
                   const int* tabStops, int tabOrigin) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return 0;
  int w = Tabbed(hdc, x, y, text, len, tabCount, tabStops, tabOrigin, true);
  const FontFace& f = *FontOf(*dc).face;
  return static_cast<LONG>((static_cast<DWORD>(f.ascent + f.descent) << 16) | (w & 0xFFFF));
}

DWORD GetTabbedTextExtent(HDC hdc, const char* text, int len, int tabCount, const int* tabStops) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return 0;
  int w = Tabbed(hdc, 0, 0, text, len, tabCount, tabStops, 0, false);
  const FontFace& f = *FontOf(*dc).face;
  return (static_cast<DWORD>(f.ascent + f.descent) << 16) | (static_cast<DWORD>(w) & 0xFFFF);
}

}  // namespace platform
