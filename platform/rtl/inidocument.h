// The parsed content of an ini file (internal to the settings-file classes):
// sections of lines that keep their original text until changed, found by
// their case-folded names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
    static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);

    // A line as written, kept in the document's text; an entry's key and
    // value (trimmed, unquoted) and a header's name are parts of it.
    struct Line {
        std::size_t at = 0;
        std::uint32_t length = 0;
        std::uint32_t keyAt = 0, keyLength = 0, valueAt = 0, valueLength = 0;
        // Of the folded key or name.
        std::uint32_t hash = 0;
        bool isEntry = false;
    };

    // Places (of sections or lines) by the hash of their folded names, in
    // one array: a file of many thousand sections costs no allocation per
    // name.
    class FoldedTable {
    public:
        // The first place inserted under `hash` that `matches`, or kNone.
        template <class Matches>
        std::uint32_t Find(std::uint32_t hash, const Matches& matches) const;
        void Insert(std::uint32_t hash, std::uint32_t place);
        void Erase(std::uint32_t hash, std::uint32_t place);
        void Clear();
        bool Empty() const { return count_ == 0; }

    private:
        struct Slot {
            std::uint32_t hash = 0;
            std::uint32_t place = kNone;
        };
        void Grow();
        std::vector<Slot> slots_;
        std::size_t count_ = 0;
    };

    struct Section {
        // Its key is the section's name.
        Line header;
        std::vector<Line> lines;
        // The first entry of each folded key, once the section has more
        // entries than a scan reads quickly.
        FoldedTable keys;
        std::size_t entries = 0;
        // The next live section of the same folded name; the first one
        // also knows the last.
        std::uint32_t nextSame = kNone;
        std::uint32_t lastSame = kNone;
        bool duplicate = false;
        // Erased sections stay in place until enough of them are gone.
        bool erased = false;
    };

    std::string_view Text(const Line& line) const { return std::string_view(text_).substr(line.at, line.length); }
    std::string_view Key(const Line& line) const { return Text(line).substr(line.keyAt, line.keyLength); }
    std::string_view Value(const Line& line) const { return Text(line).substr(line.valueAt, line.valueLength); }
    // Appends `text` (not of the document's own text) as a line.
    Line AppendLine(std::string_view text);
    // `hash` is that of the folded key.
    Line AppendEntry(std::string_view key, std::string_view value, std::uint32_t hash);
    void Discard(const Line& line) { garbage_ += line.length; }

    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;
    // Looks a name up by its folding, remembering the last name asked:
    // reads and writes go section by section.
    std::uint32_t SectionPlace(std::string_view name) const;
    std::uint32_t FindKey(const Section& section, std::string_view key, std::uint32_t hash) const;
    void AddSection(Section section);
    // Files an entry added at `line` of the section.
    void IndexEntry(Section& section, std::uint32_t line);
    void IndexKeys(Section& section);
    void IndexSections();
    void Compact();
    void CompactText();

    // The lines' characters; a changed line is appended and its old text
    // becomes garbage until the text is compacted.
    std::string text_;
    std::size_t garbage_ = 0;
    std::string scratch_;
    std::vector<Line> preamble_;
    std::vector<Section> sections_;
    // The first live section of each folded name.
    FoldedTable index_;
    std::size_t erasedCount_ = 0;
    bool crlf_ = true;
    mutable std::string lastName_;
    mutable std::uint32_t lastPlace_ = kNone;
};

}  // namespace platform
