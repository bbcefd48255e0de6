// Case mapping, comparison and trimming of the program's UTF-8 text: the
// plain forms work on ASCII letters only, the Ansi forms follow the locale
// (ICU collation and case mapping).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// ASCII letters only; other bytes are kept.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// Byte order; negative, zero or positive.
int CompareStr(std::string_view a, std::string_view b);
// Byte order after ASCII letters are upper-cased.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// Every letter of every script, by the collation locale's rules.
std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);
// AnsiUpperCase into the same string, without allocating for Russian and
// ASCII text.
void AnsiUpperCaseInPlace(std::string& text);
// AnsiUpperCase(text) begins with `upperPrefix` (itself upper-cased); Russian
// and ASCII text is compared in place.
bool AnsiStartsWithUpper(std::string_view text, std::string_view upperPrefix);
// The locale's collation order; case decides only between otherwise equal
// texts (lower before upper).
int AnsiCompareStr(std::string_view a, std::string_view b);
// The locale's collation order ignoring case.
int AnsiCompareText(std::string_view a, std::string_view b);
// Bytes ordered as AnsiCompareText orders the texts: compared as unsigned
// bytes, a key that is a prefix of another first; equal texts, equal keys.
std::string AnsiTextSortKey(std::string_view text);
// Equal after full case folding ("Ключ" and "КЛЮЧ" are the same).
bool AnsiSameText(std::string_view a, std::string_view b);
// The full case folding: equal for exactly the texts AnsiSameText finds the
// same, so it can key a lookup. ASCII text folds without ICU.
std::string AnsiFoldCase(std::string_view text);
bool AnsiSameStr(std::string_view a, std::string_view b);

// The collation locale: LC_ALL, LC_COLLATE or LANG, else Russian. Changing
// it affects later comparisons on every thread.
void SetCollationLocale(const std::string& icuLocaleName);
std::string CollationLocale();

// Remove characters up to and including the space (control characters too).
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

}  // namespace platform
