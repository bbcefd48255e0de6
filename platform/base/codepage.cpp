// Code page conversions on top of iconv; UTF-8 <-> UTF-16 by hand.
#include "platform/base/codepage.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace platform {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

std::string IconvName(unsigned codePage) {
  switch (codePage) {
    case 936: return "GBK";
    case 949: return "CP949";
    case 950: return "BIG5";
    default: return "CP" + std::to_string(codePage);
  }
}

// Length of the UTF-8 sequence that starts with `lead`, or 1 for a stray byte.
size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Decodes one code point at `i`, advancing it; malformed input yields U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  const size_t len = Utf8SequenceLength(b0);
  if (len == 1 || i + len > s.size()) {
    ++i;
    return b0 < 0x80 ? b0 : 0xFFFD;
  }
  char32_t c = b0 & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  i += len;
  if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
  return c;
}

}  // namespace

bool Utf8ToCodePage(std::string_view utf8, unsigned codePage, std::string& out,
                    std::string* badChar) {
  out.clear();
  Converter conv(IconvName(codePage).c_str(), "UTF-8");
  if (!conv.ok()) return false;
  std::string buffer(utf8.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* dst = buffer.data();
  size_t dstLeft = buffer.size();
  if (iconv(conv.get(), &in, &inLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) {
    if (badChar) {
      const size_t at = utf8.size() - inLeft;
      size_t next = at;
      NextCodePoint(utf8, next);
      badChar->assign(utf8.substr(at, next - at));
    }
    return false;
  }
  buffer.resize(buffer.size() - dstLeft);
  out = std::move(buffer);
  return true;
}

std::string CodePageToUtf8(std::string_view bytes, unsigned codePage) {
  std::string out;
  Converter conv("UTF-8", IconvName(codePage).c_str());
  if (!conv.ok()) {
    for (unsigned char b : bytes) AppendUtf8(out, b < 0x80 ? b : 0xFFFD);
    return out;
  }
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char chunk[256];
  while (inLeft > 0) {
    char* dst = chunk;
    size_t dstLeft = sizeof chunk;
    const size_t rc = iconv(conv.get(), &in, &inLeft, &dst, &dstLeft);
    out.append(chunk, sizeof chunk - dstLeft);
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // An undefined byte, or a double-byte lead with no trail: mark and skip it.
      AppendUtf8(out, 0xFFFD);
      ++in;
      --inLeft;
    }
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Runs of ASCII are copied eight bytes at a time and two-byte sequences
// (Cyrillic) decoded in place; the rest goes through NextCodePoint.
void Utf8ToUtf32(std::string_view utf8, std::u32string& out) {
  out.resize(utf8.size());
  char32_t* const first = out.data();
  char32_t* to = first;
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t size = utf8.size();
  for (size_t i = 0; i < size;) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      if (i + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        if ((word & 0x8080808080808080u) == 0) {
          for (size_t k = 0; k < 8; ++k) to[k] = bytes[i + k];
          to += 8;
          i += 8;
          continue;
        }
      }
      *to++ = lead;
      ++i;
    } else if (lead >= 0xC2 && lead < 0xE0 && i + 1 < size && (bytes[i + 1] & 0xC0) == 0x80) {
      *to++ = (char32_t(lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F);
      i += 2;
    } else {
      *to++ = NextCodePoint(utf8, i);
    }
  }
  out.resize(static_cast<size_t>(to - first));
}

std::u32string Utf8ToUtf32(std::string_view utf8) {
  std::u32string out;
  Utf8ToUtf32(utf8, out);
  return out;
}

std::string Utf32ToUtf8(std::u32string_view utf32) {
  std::string out;
  out.reserve(utf32.size());
  for (char32_t c : utf32) AppendUtf8(out, c);
  return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace platform
