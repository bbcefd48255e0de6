// Case mapping and comparison through ICU.
#include "platform/rtl/textcase.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>

#include <unicode/ucasemap.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

namespace platform {

namespace {

// Maps case, compares, trims and builds sort keys for UTF-8 text. The plain forms change ASCII
// letters only; the Ansi forms go through ICU, with shortcuts for text that needs no tables. Each
// thread keeps its own collators and case map, together with the generation number they were built
// for, and rebuilds them when the global number has moved on. SetCollationLocale stores the name
// first and raises the number second. A case-mapping shortcut is used only after its result has
// been compared with ICU's for the current locale.
std::mutex localeMutex;
// Guarded by localeMutex. Empty means not determined yet; CurrentLocale fills it on first use.
std::string collationLocale;
// Raised at each locale change. It starts at 0 and the per-thread copies at -1, so the first use
// on a thread builds its objects.
std::atomic<int> localeGeneration{0};

// The first variable that is set and not empty decides. "ru_RU.UTF-8" is cut to "ru_RU"; "C",
// "POSIX" or "C.UTF-8" ends the search, even if a later variable names a language, and gives "ru".
std::string EnvironmentCollationLocale() {
    for (const char* var : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string name = v;
        if (name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) break;
        auto cut = name.find_first_of(".@");
        if (cut != std::string::npos) name.erase(cut);
        return name;
    }
    return "ru";
}

// Returns a copy, because another thread may replace the string as soon as the lock is released.
std::string CurrentLocale() {
    std::lock_guard lock(localeMutex);
    if (collationLocale.empty()) collationLocale = EnvironmentCollationLocale();
    return collationLocale;
}

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// One collator per thread and strength; rebuilt when the locale changes.
UCollator* Collator(bool ignoreCase) {
    // Slot 0 tells case apart, slot 1 does not. The thread keeps ownership, so callers must not
    // close the pointer or hold it across a locale change.
    thread_local std::unique_ptr<UCollator, CollatorCloser> collators[2];
    thread_local int generation = -1;
    // The number is read before the name. If the locale changes in between, the new name is kept
    // under the old number, and the next call simply rebuilds.
    int current = localeGeneration.load();
    if (generation != current) {
        collators[0].reset();
        collators[1].reset();
        generation = current;
    }
    auto& slot = collators[ignoreCase ? 1 : 0];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open(CurrentLocale().c_str(), &status);
        if (U_FAILURE(status)) {
            // ICU functions return at once when the status they are given already holds an error,
            // so it is cleared before the root collation is tried.
            status = U_ZERO_ERROR;
            c = ucol_open("", &status);
        }
        // Latin before Cyrillic whatever the locale's script order, as the
        // platform's comparison sorts.
        ucol_setReorderCodes(c, nullptr, 0, &status);
        status = U_ZERO_ERROR;
        // Secondary strength leaves out the level on which case differs; accents still count.
        if (ignoreCase) ucol_setStrength(c, UCOL_SECONDARY);
        slot.reset(c);
    }
    return slot.get();
}

std::u16string ToUtf16(std::string_view text) {
    // UTF-16 never needs more units than UTF-8 has bytes, so the text's size plus one for the
    // closing zero is enough. Broken sequences become U+FFFD, and a failed conversion gives an
    // empty string.
    std::u16string out(text.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                         &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD,
                         nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

struct CaseMapCloser {
    void operator()(UCaseMap* m) const { ucasemap_close(m); }
};

// A case map of the collation locale, kept per thread: opening one costs
// more than mapping a short text.
struct CaseMap {
    std::unique_ptr<UCaseMap, CaseMapCloser> map;
    // The locale maps ASCII letters as the plain forms do (not so in Turkish,
    // where "i" upper-cases to a dotted capital), so ASCII text needs no ICU.
    bool plainAscii = false;
    // The same for the Russian letters and the rest of U+0400..U+045F, which
    // are most of the program's text: they map within two-byte sequences.
    bool plainCyrillic = false;
};

// The simple upper-case form of one character of U+0000..U+045F: ASCII as a
// byte, the basic Cyrillic block as its two UTF-8 bytes. False for every other
// character or a broken sequence; `used` gives the bytes read.
bool SimpleUpper(std::string_view text, std::size_t at, char (&out)[2], std::size_t& used) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        out[0] = lead >= 'a' && lead <= 'z' ? static_cast<char>(lead - 32) : static_cast<char>(lead);
        used = 1;
        return true;
    }
    // U+0400 to U+047F start with 0xD0 or 0xD1. A lead byte at the very end of the text has no
    // partner and is refused.
    if ((lead != 0xD0 && lead != 0xD1) || at + 1 >= text.size()) return false;
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    if (trail < 0x80 || trail > 0xBF) return false;
    // For "я", bytes D1 8F, this gives 0x440 + 0x0F = 0x44F. Less 0x20 that is 0x42F, written back
    // as D0 AF, "Я".
    unsigned code = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);  // U+0400..U+047F
    if (code > 0x45F) return false;
    // The higher range is tested first because its codes also pass the test for 0x430. Codes below
    // 0x430 are capitals and stay as they are.
    if (code >= 0x450) code -= 0x50;       // ѐ..џ
    else if (code >= 0x430) code -= 0x20;  // а..я
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    used = 2;
    return true;
}

// SimpleUpper over the whole text, in place: false at the first character
// outside its range, the text before it already mapped. Each character
// keeps its length, so no byte moves.
bool SimpleUpperCaseInPlace(std::string& text) {
    auto* p = reinterpret_cast<unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            if (lead >= 'a' && lead <= 'z') p[i] = static_cast<unsigned char>(lead - 32);
            continue;
        }
        if (i + 1 >= n) return false;
        const unsigned char trail = p[i + 1];
        if (lead == 0xD0 && trail >= 0x80 && trail <= 0xBF) {  // U+0400..U+043F
            // The letters а to п share the lead byte 0xD0 with their capitals, so only the second
            // byte moves, from B0..BF to 90..9F.
            if (trail >= 0xB0) p[i + 1] = static_cast<unsigned char>(trail - 0x20);
        } else if (lead == 0xD1 && trail >= 0x80 && trail <= 0x9F) {  // U+0440..U+045F
            // The capitals of this range all start with 0xD0. р to я go from 80..8F to A0..AF, and
            // ѐ to џ from 90..9F to 80..8F: "ё", D1 91, becomes D0 81, "Ё".
            p[i] = 0xD0;
            p[i + 1] = static_cast<unsigned char>(trail <= 0x8F ? trail + 0x20 : trail - 0x10);
        } else {
            return false;
        }
        // Steps over the second byte; the loop's own increment steps over the first.
        ++i;
    }
    return true;
}

// The upper-case form by SimpleUpper, or false when a character lies outside
// its range.
bool SimpleUpperCase(std::string_view text, std::string& out) {
    out.assign(text);
    return SimpleUpperCaseInPlace(out);
}

// The lower-case form of the basic Cyrillic block, for checking the locale.
std::string CyrillicLetters() {
    std::string letters;
    // The range holds capitals as well as small letters, so the comparison with ICU also shows
    // that capitals map to themselves.
    for (unsigned code = 0x400; code <= 0x45F; ++code) {
        letters += static_cast<char>(0xC0 | (code >> 6));
        letters += static_cast<char>(0x80 | (code & 0x3F));
    }
    return letters;
}

template <typename Mapper>
bool MapInto(UCaseMap* map, Mapper mapper, std::string_view text, std::string& out) {
    UErrorCode status = U_ZERO_ERROR;
    // A first guess at the room. If it is too small, ICU reports the length it needs and the
    // second pass uses exactly that; the missing closing zero is then only a warning, which
    // U_FAILURE does not count.
    out.assign(text.size() * 3 + 4, '\0');
    int32_t length = mapper(map, out.data(), static_cast<int32_t>(out.size()), text.data(),
                            static_cast<int32_t>(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.assign(static_cast<std::size_t>(length), '\0');
        length = mapper(map, out.data(), length, text.data(), static_cast<int32_t>(text.size()),
                        &status);
    }
    // After a failure `out` still holds the working buffer, so callers must use it only when the
    // result is true.
    if (U_FAILURE(status)) return false;
    out.resize(static_cast<std::size_t>(length));
    return true;
}

bool MapsAsciiPlainly(UCaseMap* map) {
    // Both directions are tried over both alphabets, because the flag serves upper-casing and
    // lower-casing alike. Turkish fails on "i" and "I".
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string upper, lower;
    return MapInto(map, ucasemap_utf8ToUpper, letters, upper) &&
           upper == "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ" &&
           MapInto(map, ucasemap_utf8ToLower, letters, lower) &&
           lower == "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz";
}

const CaseMap& ThreadCaseMap() {
    thread_local CaseMap cache;
    thread_local int generation = -1;
    const int current = localeGeneration.load();
    if (generation != current) {
        UErrorCode status = U_ZERO_ERROR;
        cache.map.reset(ucasemap_open(CurrentLocale().c_str(), 0, &status));
        // Without a map both flags stay false and MapCase returns its text unchanged. The
        // generation is stored all the same, so opening is tried again only after the next locale
        // switch.
        if (U_FAILURE(status)) cache.map.reset();
        cache.plainAscii = cache.map && MapsAsciiPlainly(cache.map.get());
        cache.plainCyrillic = false;
        // The Cyrillic shortcut maps ASCII letters too, so it needs the ASCII check to have
        // passed. Only upper-casing is compared, as no lower-casing code reads this flag.
        if (cache.plainAscii) {
            const std::string letters = CyrillicLetters();
            std::string byIcu, bySimple;
            cache.plainCyrillic = MapInto(cache.map.get(), ucasemap_utf8ToUpper, letters, byIcu) &&
                                  SimpleUpperCase(letters, bySimple) && byIcu == bySimple;
        }
        generation = current;
    }
    return cache;
}

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

template <typename Mapper>
std::string MapCase(std::string_view text, Mapper mapper, std::string (*plainForm)(std::string_view)) {
    const CaseMap& cache = ThreadCaseMap();
    // The same pass serves both directions: plainForm is UpperCase or LowerCase, to match the
    // mapper.
    if (cache.plainAscii && IsAscii(text)) return plainForm(text);
    std::string out;
    if (!cache.map || !MapInto(cache.map.get(), mapper, text, out)) return std::string(text);
    return out;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int Collate(std::string_view a, std::string_view b, bool ignoreCase) {
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = ucol_strcollUTF8(Collator(ignoreCase), a.data(),
                                          static_cast<int32_t>(a.size()), b.data(),
                                          static_cast<int32_t>(b.size()), &status);
    // If ICU cannot compare the texts, the byte-wise forms decide, which know the case of ASCII
    // letters only.
    if (U_FAILURE(status)) return ignoreCase ? CompareText(a, b) : CompareStr(a, b);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
// Covers the space and the control characters below it. The cast matters where char is signed:
// bytes of Cyrillic text would be negative there and would be trimmed.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiUpper(c);
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

int CompareStr(std::string_view a, std::string_view b) { return Sign(a.compare(b)); }

// Compares bytes as unsigned values after upper-casing ASCII letters. If one text is the start of
// the other, the shorter comes first.
int CompareText(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(AsciiUpper(a[i]));
        auto y = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

std::string AnsiUpperCase(std::string_view text) {
    if (ThreadCaseMap().plainCyrillic) {
        // When the shortcut meets a character outside its range, this partial result is dropped
        // and the whole text is mapped again from the start.
        std::string out;
        if (SimpleUpperCase(text, out)) return out;
    }
    return MapCase(text, ucasemap_utf8ToUpper, UpperCase);
}

void AnsiUpperCaseInPlace(std::string& text) {
    // Upper case maps an upper-cased prefix to itself, so a stop half way
    // leaves text the full mapping finishes the same.
    if (ThreadCaseMap().plainCyrillic && SimpleUpperCaseInPlace(text)) return;
    text = AnsiUpperCase(text);
}

// Answers as if text were upper-cased first and then compared, but mostly without building that
// string. upperPrefix must already be in upper case; it is compared as it stands.
bool AnsiStartsWithUpper(std::string_view text, std::string_view upperPrefix) {
    if (ThreadCaseMap().plainCyrillic) {
        std::size_t i = 0;
        for (; i < text.size() && i < upperPrefix.size();) {
            char mapped[2];
            std::size_t used;
            // Breaking here leaves i below both sizes, so neither check after the loop applies and
            // the full mapping below decides.
            if (!SimpleUpper(text, i, mapped, used)) break;
            for (std::size_t k = 0; k < used; ++k) {
                // The prefix may end inside a two-byte character. It is compared as bytes: for "ж"
                // and the prefix "\xD0", the first byte of "Ж" matches and the prefix is used up.
                if (i + k >= upperPrefix.size()) return true;
                if (mapped[k] != upperPrefix[i + k]) return false;
            }
            i += used;
        }
        if (i >= upperPrefix.size()) return true;
        if (i >= text.size()) return false;
    }
    const std::string upper = AnsiUpperCase(text);
    // The comparison covers at most the prefix's length, so an upper-cased text shorter than the
    // prefix is unequal.
    return upper.compare(0, upperPrefix.size(), upperPrefix) == 0;
}
// Has a shortcut for ASCII text only; Cyrillic text always goes through ICU here.
std::string AnsiLowerCase(std::string_view text) { return MapCase(text, ucasemap_utf8ToLower, LowerCase); }

int AnsiCompareStr(std::string_view a, std::string_view b) {
    int r = Collate(a, b, false);
    // Texts the collation cannot tell apart still differ: keep a total order.
    return r != 0 ? r : CompareStr(a, b);
}

// Gives 0 for texts that differ in case alone, so 0 does not mean equal bytes.
int AnsiCompareText(std::string_view a, std::string_view b) { return Collate(a, b, true); }

// Comparing two keys byte by byte gives the order of AnsiCompareText without collating again. Keys
// built before a locale switch must not be compared with keys built after it.
std::string AnsiTextSortKey(std::string_view text) {
    const std::u16string units = ToUtf16(text);
    const auto* source = reinterpret_cast<const UChar*>(units.data());
    const auto length = static_cast<int32_t>(units.size());
    UCollator* collator = Collator(true);
    std::string key(units.size() * 4 + 16, '\0');
    int32_t size = ucol_getSortKey(collator, source, length, reinterpret_cast<uint8_t*>(key.data()),
                                   static_cast<int32_t>(key.size()));
    // ICU returns the size the key needs, closing zero included, even when the buffer is too
    // small. The content is then not usable, and the key is built again at that size.
    if (size > static_cast<int32_t>(key.size())) {
        key.assign(static_cast<std::size_t>(size), '\0');
        size = ucol_getSortKey(collator, source, length, reinterpret_cast<uint8_t*>(key.data()), size);
    }
    // The key ends with its only zero byte, which adds nothing to the order.
    key.resize(size > 0 ? static_cast<std::size_t>(size) - 1 : 0);
    return key;
}

bool AnsiSameText(std::string_view a, std::string_view b) {
    // A quick yes for texts that differ in ASCII case at most. A mismatch settles nothing: "Тариф"
    // and "ТАРИФ" differ here and match only after folding.
    if (a.size() == b.size() && CompareText(a, b) == 0) return true;
    std::u16string x = ToUtf16(a), y = ToUtf16(b);
    UErrorCode status = U_ZERO_ERROR;
    // Folds by Unicode's default rules, not by the collation locale, so a locale switch does not
    // change the answer. "ß" folds to "ss", so texts of unequal length can match. An ICU error
    // counts as different.
    return u_strCaseCompare(reinterpret_cast<const UChar*>(x.data()), static_cast<int32_t>(x.size()),
                            reinterpret_cast<const UChar*>(y.data()), static_cast<int32_t>(y.size()),
                            U_FOLD_CASE_DEFAULT, &status) == 0 &&
           U_SUCCESS(status);
}

// Folds by the same default rules as AnsiSameText, so texts which that function calls the same
// give equal strings, usable as lookup keys.
std::string AnsiFoldCase(std::string_view text) {
    std::string folded(text);
    bool ascii = true;
    for (char& c : folded) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            // The letters lowered so far are dropped; the steps below start again from `text`.
            ascii = false;
            break;
        }
        if (byte >= 'A' && byte <= 'Z') c = static_cast<char>(byte + ('a' - 'A'));
    }
    if (ascii) return folded;
    UErrorCode status = U_ZERO_ERROR;
    std::u16string units(text.size() + 1, u'\0');
    int32_t length = 0;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(units.data()), static_cast<int32_t>(units.size()), &length,
                         text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    units.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    // Full folding may lengthen a text up to three times.
    std::u16string foldedUnits(units.size() * 3 + 1, u'\0');
    status = U_ZERO_ERROR;
    length = u_strFoldCase(reinterpret_cast<UChar*>(foldedUnits.data()), static_cast<int32_t>(foldedUnits.size()),
                           reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()),
                           U_FOLD_CASE_DEFAULT, &status);
    foldedUnits.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    // One UTF-16 unit takes at most three UTF-8 bytes, and a surrogate pair takes four for its two
    // units; the extra one is for the closing zero.
    folded.assign(foldedUnits.size() * 3 + 1, '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(folded.data(), static_cast<int32_t>(folded.size()), &length,
                       reinterpret_cast<const UChar*>(foldedUnits.data()), static_cast<int32_t>(foldedUnits.size()),
                       0xFFFD, nullptr, &status);
    folded.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return folded;
}

// Agrees with AnsiCompareStr, which returns 0 only for equal bytes because it falls back on
// CompareStr.
bool AnsiSameStr(std::string_view a, std::string_view b) { return a == b; }

void SetCollationLocale(const std::string& icuLocaleName) {
    {
        std::lock_guard lock(localeMutex);
        // An empty name goes back to the environment's locale, read anew at each such call.
        collationLocale = icuLocaleName.empty() ? EnvironmentCollationLocale() : icuLocaleName;
    }
    // Raised only after the new name is stored. The other way round, a thread could see the new
    // number, build from the old name and keep that until the next switch.
    ++localeGeneration;
}

std::string CollationLocale() { return CurrentLocale(); }

std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::string TrimLeft(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsTrimmed(text[i])) ++i;
    return std::string(text.substr(i));
}

std::string TrimRight(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && IsTrimmed(text[n - 1])) --n;
    return std::string(text.substr(0, n));
}

}  // namespace platform
