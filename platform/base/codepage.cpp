// Code page conversions on top of iconv (the program's own page 1251 by a
// table taken from it); UTF-8 <-> UTF-16 by hand.
#include "platform/base/codepage.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

std::string IconvName(unsigned codePage) {
  switch (codePage) {
    case 936: return "GBK";
    case 949: return "CP949";
    case 950: return "BIG5";
    default: return "CP" + std::to_string(codePage);
  }
}

// Opening a descriptor looks the page's tables up by name, which costs far
// more than converting a settings value: each thread keeps the descriptors
// it opened (a descriptor is not shared between threads) and resets one to
// its initial state before each use. A page iconv does not know is
// remembered too, so it is not looked up again.
class CodePageDescriptors {
 public:
  explicit CodePageDescriptors(bool& gone) : gone_(gone) {}
  ~CodePageDescriptors() {
    gone_ = true;
    for (const Entry& entry : entries_) Close(entry.descriptor);
  }
  CodePageDescriptors(const CodePageDescriptors&) = delete;
  CodePageDescriptors& operator=(const CodePageDescriptors&) = delete;

  // Null when iconv cannot convert between UTF-8 and the page.
  iconv_t Get(unsigned codePage, bool toPage) {
    for (const Entry& entry : entries_)
      if (entry.codePage == codePage && entry.toPage == toPage) return Reset(entry.descriptor);
    if (entries_.size() == kMaxEntries) {
      Close(entries_.front().descriptor);
      entries_.erase(entries_.begin());
    }
    entries_.push_back({codePage, toPage, Open(codePage, toPage)});
    return Reset(entries_.back().descriptor);
  }

  static iconv_t Open(unsigned codePage, bool toPage) {
    const std::string page = IconvName(codePage);
    const iconv_t descriptor = toPage ? iconv_open(page.c_str(), "UTF-8") : iconv_open("UTF-8", page.c_str());
    return descriptor == reinterpret_cast<iconv_t>(-1) ? nullptr : descriptor;
  }
  static void Close(iconv_t descriptor) {
    if (descriptor) iconv_close(descriptor);
  }

 private:
  struct Entry {
    unsigned codePage;
    bool toPage;
    iconv_t descriptor;
  };
  static constexpr size_t kMaxEntries = 16;

  static iconv_t Reset(iconv_t descriptor) {
    if (descriptor) iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    return descriptor;
  }

  bool& gone_;
  std::vector<Entry> entries_;
};

// The calling thread's descriptor, or one opened for this call alone (null
// when the page is unknown) once the thread's own have been closed at its
// exit.
class CodePageConverter {
 public:
  CodePageConverter(unsigned codePage, bool toPage) {
    thread_local bool gone = false;
    if (!gone) {
      thread_local CodePageDescriptors descriptors(gone);
      descriptor_ = descriptors.Get(codePage, toPage);
    } else {
      descriptor_ = owned_ = CodePageDescriptors::Open(codePage, toPage);
    }
  }
  ~CodePageConverter() { CodePageDescriptors::Close(owned_); }
  CodePageConverter(const CodePageConverter&) = delete;
  CodePageConverter& operator=(const CodePageConverter&) = delete;
  iconv_t get() const { return descriptor_; }

 private:
  iconv_t descriptor_ = nullptr;
  iconv_t owned_ = nullptr;
};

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

// The program's own page, 1251, converts by table. The table is what iconv
// gives for each byte, taken once, and what iconv refuses the table has
// not: the results are iconv's.
class SingleBytePage {
 public:
  // Null when iconv does not know the page or the page is not one
  // character a byte, each byte another.
  static const SingleBytePage* For(unsigned codePage) {
    if (codePage != 1251) return nullptr;
    static const SingleBytePage* const page = Build(codePage).release();
    return page;
  }

  // False at the first character that is malformed or not on the page, its
  // offset in `failedAt`.
  bool Encode(std::string_view utf8, std::string& out, size_t& failedAt) const {
    out.clear();
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
      const auto lead = static_cast<unsigned char>(utf8[i]);
      if (lead < 0x80 && asciiAsItself_) {
        out += static_cast<char>(lead);
        ++i;
        continue;
      }
      const size_t at = i;
      // U+FFFD stands for malformed input too; no table holds it.
      const char32_t c = NextCodePoint(utf8, i);
      const auto found = std::lower_bound(encoded_.begin(), encoded_.end(), std::make_pair(c, std::uint8_t{0}));
      if (c == 0xFFFD || found == encoded_.end() || found->first != c) {
        failedAt = at;
        return false;
      }
      out += static_cast<char>(found->second);
    }
    return true;
  }

  void Decode(std::string_view bytes, std::string& out) const {
    out.reserve(out.size() + bytes.size() * 2);
    for (unsigned char byte : bytes) {
      const std::string& character = decoded_[byte];
      if (character.empty())
        AppendUtf8(out, 0xFFFD);
      else
        out += character;
    }
  }

 private:
  static std::unique_ptr<SingleBytePage> Build(unsigned codePage) {
    const CodePageConverter conv(codePage, false);
    if (!conv.get()) return nullptr;
    auto page = std::make_unique<SingleBytePage>();
    for (int byte = 0; byte < 256; ++byte) {
      iconv(conv.get(), nullptr, nullptr, nullptr, nullptr);
      char single = static_cast<char>(byte);
      char* in = &single;
      size_t inLeft = 1;
      char character[8];
      char* to = character;
      size_t toLeft = sizeof character;
      if (iconv(conv.get(), &in, &inLeft, &to, &toLeft) == static_cast<size_t>(-1)) {
        if (errno == EILSEQ) continue;
        return nullptr;
      }
      const std::string_view utf8(character, sizeof character - toLeft);
      size_t end = 0;
      const char32_t c = utf8.empty() ? 0xFFFD : NextCodePoint(utf8, end);
      if (c == 0xFFFD || end != utf8.size()) return nullptr;
      page->decoded_[byte] = std::string(utf8);
      page->encoded_.emplace_back(c, static_cast<std::uint8_t>(byte));
      if (byte < 0x80 && c != static_cast<char32_t>(byte)) page->asciiAsItself_ = false;
    }
    std::sort(page->encoded_.begin(), page->encoded_.end());
    const auto same = [](const auto& a, const auto& b) { return a.first == b.first; };
    if (std::adjacent_find(page->encoded_.begin(), page->encoded_.end(), same) != page->encoded_.end())
      return nullptr;
    return page;
  }

  std::string decoded_[256];
  std::vector<std::pair<char32_t, std::uint8_t>> encoded_;
  bool asciiAsItself_ = true;
};

// The character at `at` the page refused, whole.
std::string RefusedCharacter(std::string_view utf8, size_t at) {
  size_t next = at;
  NextCodePoint(utf8, next);
  return std::string(utf8.substr(at, next - at));
}

}  // namespace

bool Utf8ToCodePage(std::string_view utf8, unsigned codePage, std::string& out,
                    std::string* badChar) {
  out.clear();
  if (const SingleBytePage* page = SingleBytePage::For(codePage)) {
    size_t failedAt = 0;
    if (page->Encode(utf8, out, failedAt)) return true;
    if (badChar) *badChar = RefusedCharacter(utf8, failedAt);
    return false;
  }
  const CodePageConverter conv(codePage, true);
  if (!conv.get()) return false;
  std::string buffer(utf8.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* dst = buffer.data();
  size_t dstLeft = buffer.size();
  if (iconv(conv.get(), &in, &inLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) {
    if (badChar) *badChar = RefusedCharacter(utf8, utf8.size() - inLeft);
    return false;
  }
  buffer.resize(buffer.size() - dstLeft);
  out = std::move(buffer);
  return true;
}

std::string CodePageToUtf8(std::string_view bytes, unsigned codePage) {
  std::string out;
  if (const SingleBytePage* page = SingleBytePage::For(codePage)) {
    page->Decode(bytes, out);
    return out;
  }
  const CodePageConverter conv(codePage, false);
  if (!conv.get()) {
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

namespace {

// Eight bytes from i, when all are ASCII, as eight units.
template <typename Unit>
bool CopyEightAscii(const unsigned char* bytes, size_t& i, size_t size, Unit*& to) {
  if (i + 8 > size) return false;
  std::uint64_t word;
  std::memcpy(&word, bytes + i, sizeof word);
  if ((word & 0x8080808080808080u) != 0) return false;
  for (size_t k = 0; k < 8; ++k) to[k] = bytes[i + k];
  to += 8;
  i += 8;
  return true;
}

}  // namespace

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
      if (CopyEightAscii(bytes, i, size, to)) continue;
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

// As Utf8ToUtf32: ASCII runs eight bytes at a time, two-byte sequences in
// place, the rest through NextCodePoint. No sequence gives more units than
// it has bytes, so the units are written without a capacity check each and
// the text cut to them after. The string only grows before that cut: one
// kept for text after text is allocated again only for a text longer than
// any before.
void Utf8ToUtf16(std::string_view utf8, std::u16string& out) {
  if (out.size() < utf8.size()) out.resize(utf8.size());
  char16_t* const first = out.data();
  char16_t* to = first;
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t size = utf8.size();
  for (size_t i = 0; i < size;) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      if (CopyEightAscii(bytes, i, size, to)) continue;
      // The rest of a run shorter than eight bytes, without going round
      // the outer loop for each.
      do *to++ = bytes[i++];
      while (i < size && bytes[i] < 0x80);
    } else if (lead >= 0xC2 && lead < 0xE0 && i + 1 < size && (bytes[i + 1] & 0xC0) == 0x80) {
      *to++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
      i += 2;
    } else {
      const char32_t c = NextCodePoint(utf8, i);
      if (c >= 0x10000) {
        *to++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        *to++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        *to++ = static_cast<char16_t>(c);
      }
    }
  }
  out.resize(static_cast<size_t>(to - first));
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  Utf8ToUtf16(utf8, out);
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
