// The catalogue of the platform's own texts: the Russian one is a gettext
// .mo file compiled from po/ru.po at build time and embedded, read here
// into a table on first use.
#include "platform/user/ui_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// Generated from po/ru.po by msgfmt and the build.
extern const unsigned char RussianCatalogue[];
extern const std::size_t RussianCatalogueSize;

namespace {

UiLanguage currentLanguage = UiLanguage::English;

using Catalogue = std::unordered_map<std::string_view, const char*>;

// A .mo file: a header, then two tables of (length, offset) pairs for the
// original texts and their translations, every text ending in a NUL.
Catalogue Read(const unsigned char* data, std::size_t size) {
    Catalogue table;
    auto word = [&](std::size_t at, bool swap) -> std::uint32_t {
        if (at + 4 > size) return 0;
        std::uint32_t v;
        std::memcpy(&v, data + at, 4);
        return swap ? __builtin_bswap32(v) : v;
    };
    if (size < 20) return table;
    const bool swap = word(0, false) != 0x950412deU;
    if (swap && word(0, true) != 0x950412deU) return table;
    const std::uint32_t count = word(8, swap), originals = word(12, swap), translations = word(16, swap);
    auto text = [&](std::uint32_t table, std::uint32_t i, std::string_view& out) {
        const std::size_t entry = table + 8ULL * i;
        const std::uint32_t length = word(entry, swap), offset = word(entry + 4, swap);
        if (entry + 8 > size || offset >= size || length >= size - offset || data[offset + length] != 0) return false;
        out = std::string_view(reinterpret_cast<const char*>(data + offset), length);
        return true;
    };
    for (std::uint32_t i = 0; i < count && 8ULL * i < size; ++i) {
        std::string_view original, translation;
        // The entry with an empty original is the catalogue's header.
        if (text(originals, i, original) && text(translations, i, translation) && !original.empty() &&
            !translation.empty())
            table.emplace(original, translation.data());
    }
    return table;
}

const Catalogue& Russian() {
    static const Catalogue table = Read(RussianCatalogue, RussianCatalogueSize);
    return table;
}

bool Set(const char* value) { return value && *value; }

bool IsRussian(std::string_view name) { return name.substr(0, 2) == "ru"; }
bool IsEnglish(std::string_view name) { return name.substr(0, 2) == "en"; }

}  // namespace

UiLanguage UiLanguageFor(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
    const char* locale = Set(lcAll) ? lcAll : Set(lcMessages) ? lcMessages : Set(lang) ? lang : "";
    const std::string_view messages(locale);
    if (messages.empty() || messages == "C" || messages == "POSIX" || messages.substr(0, 2) == "C.")
        return UiLanguage::English;
    if (!Set(language)) return IsRussian(messages) ? UiLanguage::Russian : UiLanguage::English;
    // A list names the languages wanted, in order; one without texts here
    // is passed over, and English stands when none has any.
    std::string_view list(language);
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (IsRussian(entry)) return UiLanguage::Russian;
        if (IsEnglish(entry)) return UiLanguage::English;
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return UiLanguage::English;
}

UiLanguage UiLanguageFromEnvironment() {
    return UiLanguageFor(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                         std::getenv("LANG"));
}

void SetUiLanguage(UiLanguage language) { currentLanguage = language; }

UiLanguage GetUiLanguage() { return currentLanguage; }

const char* UiText(const char* english) {
    if (currentLanguage != UiLanguage::Russian) return english;
    const Catalogue& table = Russian();
    const auto it = table.find(english);
    return it == table.end() ? english : it->second;
}

const char* UiTextIn(const char* context, const char* english) {
    if (currentLanguage != UiLanguage::Russian) return english;
    // A .mo file keys a text with a context as the context, EOT, the text.
    const std::string key = std::string(context) + '\x04' + english;
    const Catalogue& table = Russian();
    const auto it = table.find(key);
    return it == table.end() ? english : it->second;
}

std::string UiText(const char* english, const std::string& argument) {
    std::string text = UiText(english);
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

}  // namespace platform
