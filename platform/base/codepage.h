// Conversions between the program's UTF-8 text, UTF-16 and the single- and
// double-byte code pages that files and the register use (1251, 866, ...).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Converts UTF-8 text into code page `codePage`. Returns false, leaving `out`
// unspecified, when the text is not valid UTF-8 or holds a character the page
// cannot hold; `badChar` then receives that character (UTF-8) when given.
bool Utf8ToCodePage(std::string_view utf8, unsigned codePage, std::string& out,
                    std::string* badChar = nullptr);

// Converts text in code page `codePage` to UTF-8. Bytes the page leaves
// undefined become U+FFFD.
std::string CodePageToUtf8(std::string_view bytes, unsigned codePage);

// Invalid UTF-8 sequences and lone surrogates become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// The same into `out` (replacing its contents), for callers that reuse one
// buffer.
void Utf8ToUtf16(std::string_view utf8, std::u16string& out);
std::string Utf16ToUtf8(std::u16string_view utf16);

// One code point per character; invalid sequences become U+FFFD.
std::u32string Utf8ToUtf32(std::string_view utf8);
// The same into `out` (replacing its contents), for callers that reuse one
// buffer.
void Utf8ToUtf32(std::string_view utf8, std::u32string& out);
std::string Utf32ToUtf8(std::u32string_view utf32);
// Appends one character as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace platform
