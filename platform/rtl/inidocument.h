// The parsed content of an ini file (internal to the settings-file classes):
// sections of lines that keep their original text until changed, found by
// their case-folded names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class IniDocument {
public:
    // `text` is UTF-8.
    void Parse(std::string_view text);
    std::string Serialize() const;
    void Clear();

    // The value of the first matching key of the first matching section;
    // valid until the next change.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);
    bool HasSection(std::string_view section) const;
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> Keys(std::string_view section) const;
    std::vector<std::string> KeyValues(std::string_view section) const;
    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);
    std::vector<std::string> Lines() const;

private:
    // The line as written; an entry's key and value (trimmed, unquoted)
    // are parts of it.
    struct Line {
        std::string text;
        std::uint32_t keyAt = 0, keyLength = 0, valueAt = 0, valueLength = 0;
        bool isEntry = false;
        std::string_view Key() const { return std::string_view(text).substr(keyAt, keyLength); }
        std::string_view Value() const { return std::string_view(text).substr(valueAt, valueLength); }
    };
    static Line Entry(std::string_view key, std::string_view value);
    struct Section {
        std::string name;
        std::string header;
        std::vector<Line> lines;
        // The first entry of each folded key.
        std::unordered_map<std::string, std::size_t> keys;
        // Erased sections stay in place until enough of them are gone.
        bool erased = false;
    };
    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;
    // Looks a name up by its folding, remembering the last name asked:
    // reads and writes go section by section.
    std::size_t SectionPlace(std::string_view name) const;
    void AddSection(Section section);
    static void IndexKeys(Section& section);
    void Compact();

    std::vector<Line> preamble_;
    std::vector<Section> sections_;
    // The live sections of each folded name, in file order.
    std::unordered_map<std::string, std::vector<std::size_t>> index_;
    std::size_t erasedCount_ = 0;
    bool crlf_ = true;
    mutable std::string lastName_;
    mutable std::size_t lastPlace_ = kNoSection;
    static constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);
};

}  // namespace platform
