// Parsing and writing ini text by the platform's reading rules.
#include "platform/rtl/inidocument.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "platform/rtl/textcase.h"

namespace platform {

namespace {

// Erased sections are dropped once they outnumber the live ones.
constexpr std::size_t kErasedBeforeCompacting = 64;
// Replaced text is dropped once it outweighs the live text and this.
constexpr std::size_t kGarbageBeforeCompacting = 64 * 1024;
// Sections of up to this many entries find a key by scanning their hashes.
constexpr std::size_t kScannedKeys = 16;

// The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 letters, would be
// negative there and count as blanks.
bool IsIniBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Trim's rule (every character up to the space goes) without a copy.
std::string_view IniTrimmed(std::string_view text) {
    while (!text.empty() && IsIniBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsIniBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view IniUnquoted(std::string_view value) {
    // A lone quote must not pair with itself, hence the size check. One pair goes: "a" gives a,
    // two quotes give an empty value, and a value whose first and last quotes differ stays whole.
    // Parse trims before this call, so blanks inside the quotes survive.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::uint32_t Length32(std::size_t length) {
    // A line keeps its length and the offsets inside it in 32 bits; a longer one throws here
    // instead of being cut by the cast.
    if (length > UINT32_MAX) throw std::length_error("A line of the settings file is too long");
    return static_cast<std::uint32_t>(length);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool IsAsciiByte(char c) { return static_cast<unsigned char>(c) < 0x80; }

// The hash of `text` with ASCII letters lowered; none when `asciiOnly` and
// the text holds another character.
std::optional<std::uint32_t> HashLowered(std::string_view text, bool asciiOnly) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        if (asciiOnly && !IsAsciiByte(c)) return std::nullopt;
        hash = (hash ^ static_cast<unsigned char>(AsciiLower(c))) * 16777619u;
    }
    // The low bits pick the slot: mix the high ones in.
    hash ^= hash >> 16;
    hash *= 0x85ebca6bu;
    hash ^= hash >> 13;
    return hash;
}

// ASCII text folds byte by byte; any other goes through the full folding,
// which may also give ASCII ("K", the Kelvin sign, folds to "k").
std::uint32_t FoldedHash(std::string_view text) {
    // Names with equal foldings must get equal hashes whichever path computes them. Both paths
    // hash folded bytes with ASCII letters lowered, so "k" and the Kelvin sign start their search
    // at the same slot.
    if (const std::optional<std::uint32_t> hash = HashLowered(text, true)) return *hash;
    return *HashLowered(AnsiFoldCase(text), false);
}

bool FoldedEqual(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // A folding may be shorter than its text (the Kelvin sign takes three bytes, "k" one), so
        // places no longer line up from here on and the whole texts are folded and compared.
        if (!IsAsciiByte(a[i]) || !IsAsciiByte(b[i])) return AnsiFoldCase(a) == AnsiFoldCase(b);
        // An ASCII character folds to one character of its own: the
        // foldings differ at this place.
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    // No character folds to nothing: what is left makes the longer folding
    // longer.
    return a.size() == b.size();
}

}  // namespace

// ---- The table of folded names ------------------------------------------------

template <class Matches>
std::uint32_t IniDocument::FoldedTable::Find(std::uint32_t hash, const Matches& matches) const {
    // Without slots there is no mask: the size less one would wrap round.
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    // Collisions go to the next slot, wrapping at the end. A free slot ends the search, and there
    // is one to meet because Insert keeps at least half the slots free.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.place == kNone) return kNone;
        // Comparing the stored hashes first spares most name comparisons; equal hashes alone do
        // not prove equal names.
        if (slot.hash == hash && matches(slot.place)) return slot.place;
    }
}

// Does not look for an equal name itself: AddSection, IndexEntry and IndexKeys call Find first,
// which keeps the first place of a name the indexed one.
void IniDocument::FoldedTable::Insert(std::uint32_t hash, std::uint32_t place) {
    // At most half the slots are used: 16 slots take 8 places, and the ninth doubles them to 32.
    // The mask is taken after this because growing changes it.
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].place != kNone) i = (i + 1) & mask;
    slots_[i] = Slot{hash, place};
    ++count_;
}

void IniDocument::FoldedTable::Erase(std::uint32_t hash, std::uint32_t place) {
    if (slots_.empty()) return;
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    // The search is for the place, since another name may share the hash. Meeting a free slot
    // first means the place is not filed, and nothing changes.
    while (slots_[i].place != place) {
        if (slots_[i].place == kNone) return;
        i = (i + 1) & mask;
    }
    // Later slots of the run move back into the hole unless their own
    // start lies between the hole and them: every place stays reachable.
    for (std::size_t j = (i + 1) & mask; slots_[j].place != kNone; j = (j + 1) & mask) {
        const std::size_t home = slots_[j].hash & mask;
        // With the hole at 3, a slot at 5 whose home is 4 stays, while one whose home is 3 moves.
        // The second form serves runs that wrap: of 16 slots, with the hole at 15 and the slot at
        // 1, home 0 stays and home 15 moves.
        const bool staysPut = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (staysPut) continue;
        slots_[i] = slots_[j];
        i = j;
    }
    slots_[i] = Slot{};
    --count_;
}

void IniDocument::FoldedTable::Clear() {
    slots_.clear();
    count_ = 0;
}

// A slot depends on the mask, so the places are filed anew instead of copied. Sizes start at 16
// and double, which keeps them the powers of two that masking needs. The Insert calls below cannot
// grow the table again: the old places fill at most a quarter of it.
void IniDocument::FoldedTable::Grow() {
    std::vector<Slot> old(std::max<std::size_t>(16, slots_.size() * 2));
    old.swap(slots_);
    count_ = 0;
    for (const Slot& slot : old)
        if (slot.place != kNone) Insert(slot.hash, slot.place);
}

// ---- Lines and sections -----------------------------------------------------------

IniDocument::Line IniDocument::AppendLine(std::string_view text) {
    Line line;
    // Both fields are set before the append: `at` must be the old end of the text, and a line that
    // is too long throws while the text is still unchanged.
    line.at = text_.size();
    line.length = Length32(text.size());
    text_.append(text);
    return line;
}

IniDocument::Line IniDocument::AppendEntry(std::string_view key, std::string_view value, std::uint32_t hash) {
    // `key` may lie in the text the line is appended to: it is copied first.
    scratch_.assign(key).append("=").append(value);
    Line line = AppendLine(scratch_);
    line.isEntry = true;
    // AppendLine has refused any line over 32 bits, so its parts fit too. The key starts at 0, the
    // default: "Size" and "10" make Size=10, with the value at 5.
    line.keyLength = static_cast<std::uint32_t>(key.size());
    line.valueAt = static_cast<std::uint32_t>(key.size() + 1);
    line.valueLength = static_cast<std::uint32_t>(value.size());
    line.hash = hash;
    return line;
}

void IniDocument::Clear() {
    text_.clear();
    garbage_ = 0;
    preamble_.clear();
    sections_.clear();
    index_.Clear();
    erasedCount_ = 0;
    lastPlace_ = kNone;
}

// The index holds only the first section of a name; later ones hang on it as a chain in file
// order. With the same name at places 0, 2 and 5, section 0 links to 2, 2 links to 5, and section
// 0 keeps 5 as its last, so that adding another needs no walk. Look-ups read the first section,
// while EraseSection follows the chain.
void IniDocument::AddSection(Section section) {
    const auto place = static_cast<std::uint32_t>(sections_.size());
    const std::string_view name = Key(section.header);
    const std::uint32_t first = index_.Find(
        section.header.hash, [&](std::uint32_t p) { return FoldedEqual(Key(sections_[p].header), name); });
    if (first == kNone) {
        index_.Insert(section.header.hash, place);
    } else {
        Section& head = sections_[first];
        sections_[head.lastSame == kNone ? first : head.lastSame].nextSame = place;
        head.lastSame = place;
        section.duplicate = true;
    }
    sections_.push_back(std::move(section));
    lastPlace_ = kNone;
}

// Places are positions in `sections_`, so the index and the chains are built anew by adding the
// sections again in their order. The key tables move along unchanged, as they hold line numbers
// within their own section.
void IniDocument::IndexSections() {
    index_.Clear();
    std::vector<Section> sections;
    sections.swap(sections_);
    sections_.reserve(sections.size());
    for (Section& section : sections) {
        section.nextSame = section.lastSame = kNone;
        section.duplicate = false;
        AddSection(std::move(section));
    }
}

std::uint32_t IniDocument::FindKey(const Section& section, std::string_view key, std::uint32_t hash) const {
    // An empty table means the section is small enough to scan, not that it has no keys. Both ways
    // give the first entry of the name.
    if (!section.keys.Empty())
        return section.keys.Find(hash, [&](std::uint32_t p) { return FoldedEqual(Key(section.lines[p]), key); });
    for (std::size_t i = 0; i < section.lines.size(); ++i) {
        const Line& line = section.lines[i];
        if (line.isEntry && line.hash == hash && FoldedEqual(Key(line), key)) return static_cast<std::uint32_t>(i);
    }
    return kNone;
}

void IniDocument::IndexEntry(Section& section, std::uint32_t line) {
    if (++section.entries <= kScannedKeys) return;
    if (section.keys.Empty()) {
        // The entry that passes the limit, the seventeenth, makes the table for all entries at
        // once; later ones are filed singly.
        IndexKeys(section);
        return;
    }
    const Line& entry = section.lines[line];
    if (FindKey(section, Key(entry), entry.hash) == kNone) section.keys.Insert(entry.hash, line);
}

void IniDocument::IndexKeys(Section& section) {
    // Cleared before the early return below: a section that has shrunk to the limit must be left
    // with an empty table, or FindKey would use outdated line numbers.
    section.keys.Clear();
    section.entries = static_cast<std::size_t>(
        std::count_if(section.lines.begin(), section.lines.end(), [](const Line& l) { return l.isEntry; }));
    if (section.entries <= kScannedKeys) return;
    for (std::size_t i = 0; i < section.lines.size(); ++i) {
        const Line& line = section.lines[i];
        if (!line.isEntry) continue;
        const std::string_view key = Key(line);
        const auto same = [&](std::uint32_t p) { return FoldedEqual(Key(section.lines[p]), key); };
        if (section.keys.Find(line.hash, same) == kNone) section.keys.Insert(line.hash, static_cast<std::uint32_t>(i));
    }
}

void IniDocument::Compact() {
    std::erase_if(sections_, [](const Section& s) { return s.erased; });
    erasedCount_ = 0;
    IndexSections();
}

void IniDocument::CompactText() {
    // Both bounds must be reached: with 200,000 bytes of text, 90,000 of garbage stay and 100,000
    // are dropped. Copying the text this rarely keeps many small changes cheap.
    if (garbage_ < kGarbageBeforeCompacting || garbage_ < text_.size() / 2) return;
    std::string text;
    text.reserve(text_.size() - garbage_);
    const auto keep = [&](Line& line) {
        const std::size_t at = text.size();
        text.append(text_, line.at, line.length);
        line.at = at;
    };
    for (Line& line : preamble_) keep(line);
    for (Section& section : sections_) {
        // The offsets of an erased section go stale here. Nothing may read them again, which holds
        // because its place has left the index.
        if (section.erased) continue;
        keep(section.header);
        for (Line& line : section.lines) keep(line);
    }
    text_.swap(text);
    garbage_ = 0;
}

// ---- Reading and writing text ------------------------------------------------------

void IniDocument::Parse(std::string_view text) {
    // Copied before Clear, as `text` may be a view into this document's own text.
    std::string own(text);
    Clear();
    text_ = std::move(own);
    const std::string_view all(text_);
    // Only a file whose line breaks are all bare line feeds is written back with them; a mixed
    // file, or one without a break, gets CR LF throughout.
    crlf_ = all.find("\r\n") != std::string_view::npos || all.find('\n') == std::string_view::npos;
    // Each section's lines are gathered first, so that its vector is
    // allocated once at its size.
    std::vector<Line> pending;
    std::uint32_t section = kNone;
    // Closes the section being gathered, or the preamble before the first header. It goes by
    // number, not by reference, because adding sections may move them in memory.
    const auto finish = [&] {
        std::vector<Line>& lines = section == kNone ? preamble_ : sections_[section].lines;
        lines.assign(pending.begin(), pending.end());
        pending.clear();
        if (section != kNone) IndexKeys(sections_[section]);
    };
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view raw = all.substr(start, end - start);
        // A break at the very end starts no further line: "a=1" with its break is one line, and a
        // second break adds one empty line.
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        Line line;
        line.at = static_cast<std::size_t>(raw.data() - all.data());
        line.length = Length32(raw.size());
        const std::string_view trimmed = IniTrimmed(raw);
        if (!trimmed.empty() && trimmed[0] == '[') {
            const auto close = trimmed.find(']');
            // The name ends at the first "]", or at the line's end if there is none: "[ Main ] x"
            // and "[Main" both name Main. The rest of the line is kept in the text and written
            // back.
            const std::string_view name =
                IniTrimmed(trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            line.keyAt = static_cast<std::uint32_t>(name.data() - raw.data());
            line.keyLength = static_cast<std::uint32_t>(name.size());
            line.hash = FoldedHash(name);
            finish();
            Section fresh;
            fresh.header = line;
            AddSection(std::move(fresh));
            section = static_cast<std::uint32_t>(sections_.size() - 1);
            continue;
        }
        // Blank lines and comments are kept as lines but are not entries, so no look-up sees them.
        // A line without "=" is an entry whose key is the whole line and whose value is empty.
        if (!trimmed.empty() && trimmed[0] != ';') {
            line.isEntry = true;
            const auto eq = trimmed.find('=');
            const std::string_view key = IniTrimmed(trimmed.substr(0, eq));
            const std::string_view value =
                eq == std::string_view::npos ? std::string_view() : IniUnquoted(IniTrimmed(trimmed.substr(eq + 1)));
            line.keyAt = static_cast<std::uint32_t>(key.data() - raw.data());
            line.keyLength = static_cast<std::uint32_t>(key.size());
            // Without "=" the value is a default view that points nowhere, so its offset cannot be
            // computed; 0 does for any empty value.
            line.valueAt = value.empty() ? 0 : static_cast<std::uint32_t>(value.data() - raw.data());
            line.valueLength = static_cast<std::uint32_t>(value.size());
            line.hash = FoldedHash(key);
        }
        pending.push_back(line);
    }
    finish();
}

std::vector<std::string> IniDocument::Lines() const {
    std::vector<std::string> lines;
    for (const Line& l : preamble_) lines.emplace_back(Text(l));
    for (const Section& s : sections_) {
        if (s.erased) continue;
        lines.emplace_back(Text(s.header));
        for (const Line& l : s.lines) lines.emplace_back(Text(l));
    }
    return lines;
}

std::string IniDocument::Serialize() const {
    const std::string_view eol = crlf_ ? "\r\n" : "\n";
    std::size_t size = 0;
    // The sizes are summed first so that the output is allocated once; this pass must skip the
    // same sections as the writing one below.
    for (const Line& l : preamble_) size += l.length + eol.size();
    for (const Section& s : sections_) {
        if (s.erased) continue;
        size += s.header.length + eol.size();
        for (const Line& l : s.lines) size += l.length + eol.size();
    }
    std::string out;
    out.reserve(size);
    for (const Line& l : preamble_) out.append(Text(l)).append(eol);
    for (const Section& s : sections_) {
        if (s.erased) continue;
        out.append(Text(s.header)).append(eol);
        for (const Line& l : s.lines) out.append(Text(l)).append(eol);
    }
    return out;
}

// ---- Look-ups and changes --------------------------------------------------------

std::uint32_t IniDocument::SectionPlace(std::string_view name) const {
    // Only the exact spelling last asked takes this way; another case of it goes through the index
    // to the same place. A missing name is not remembered. Since this const method writes the
    // memory, even reads of one document from several threads need a lock.
    if (lastPlace_ != kNone && name == lastName_) return lastPlace_;
    const std::uint32_t place =
        index_.Find(FoldedHash(name), [&](std::uint32_t p) { return FoldedEqual(Key(sections_[p].header), name); });
    if (place == kNone) return kNone;
    lastName_.assign(name);
    lastPlace_ = place;
    return place;
}

IniDocument::Section* IniDocument::FindSection(std::string_view name) {
    const std::uint32_t place = SectionPlace(name);
    return place == kNone ? nullptr : &sections_[place];
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const {
    const std::uint32_t place = SectionPlace(name);
    return place == kNone ? nullptr : &sections_[place];
}

// Only the first section of the name is searched: a key that stands solely in a later section of
// the same name is not found.
std::optional<std::string_view> IniDocument::Find(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s) return std::nullopt;
    const std::uint32_t line = FindKey(*s, key, FoldedHash(key));
    if (line == kNone) return std::nullopt;
    return Value(s->lines[line]);
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    Section* s = FindSection(section);
    if (!s) {
        std::vector<Line>* previous = &preamble_;
        bool afterSection = false;
        for (auto it = sections_.rbegin(); it != sections_.rend(); ++it)
            if (!it->erased) {
                previous = &it->lines;
                afterSection = true;
                break;
            }
        // A new section is set off by one blank line, which belongs to the section before it. None
        // is added if the text already ends in a blank line or the document is empty; a header
        // without lines does get one after it.
        if ((afterSection && previous->empty()) || (!previous->empty() && !Trim(Text(previous->back())).empty()))
            previous->push_back(AppendLine({}));
        scratch_.assign("[").append(section).append("]");
        Section fresh;
        fresh.header = AppendLine(scratch_);
        fresh.header.keyAt = 1;
        fresh.header.keyLength = static_cast<std::uint32_t>(section.size());
        fresh.header.hash = FoldedHash(section);
        AddSection(std::move(fresh));
        // The next keys mostly go to the same section.
        lastName_.assign(section);
        // Set after AddSection, which forgets the remembered place.
        lastPlace_ = static_cast<std::uint32_t>(sections_.size() - 1);
        s = &sections_.back();
    }
    const std::uint32_t hash = FoldedHash(key);
    if (const std::uint32_t found = FindKey(*s, key, hash); found != kNone) {
        // The key keeps its spelling in the file.
        Line& line = s->lines[found];
        Discard(line);
        // The entry stays at its place in the section, but its line is written afresh: `Key = "1"`
        // set to 2 becomes `Key=2`, without the blanks and quotes.
        line = AppendEntry(Key(line), value, hash);
        CompactText();
        return;
    }
    // A new key goes after the section's last entry, before the blank lines
    // and comments that separate it from the next section: no entry moves.
    std::size_t at = s->lines.size();
    while (at > 0 && !s->lines[at - 1].isEntry) --at;
    // A section without entries takes its first one after all its comments and blank lines.
    if (at == 0) at = s->lines.size();
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), AppendEntry(key, value, hash));
    // The line numbers already in the key table stay right, since only blank lines and comments
    // stood after the insertion point.
    IndexEntry(*s, static_cast<std::uint32_t>(at));
}

bool IniDocument::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

std::vector<std::string> IniDocument::SectionNames() const {
    // In file order, each name once, as its first section spells it.
    std::vector<std::string> names;
    for (const Section& s : sections_)
        if (!s.erased && !s.duplicate) names.emplace_back(Key(s.header));
    return names;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    if (const Section* s = FindSection(section))
        for (const Line& l : s->lines)
            if (l.isEntry) keys.emplace_back(Key(l));
    return keys;
}

std::vector<std::string> IniDocument::KeyValues(std::string_view section) const {
    std::vector<std::string> values;
    if (const Section* s = FindSection(section))
        for (const Line& l : s->lines)
            if (l.isEntry) values.push_back(std::string(Key(l)).append("=").append(Value(l)));
    return values;
}

// Takes every section of the name, not only the one that look-ups read; otherwise the next of them
// would show its old values under the erased name.
void IniDocument::EraseSection(std::string_view section) {
    const std::uint32_t first = SectionPlace(section);
    if (first == kNone) return;
    index_.Erase(sections_[first].header.hash, first);
    for (std::uint32_t place = first; place != kNone;) {
        Section& s = sections_[place];
        // Read before the links are reset below, or the walk would end after the first section.
        place = s.nextSame;
        s.erased = true;
        Discard(s.header);
        for (const Line& line : s.lines) Discard(line);
        s.lines = {};
        s.keys.Clear();
        s.nextSame = s.lastSame = kNone;
        ++erasedCount_;
    }
    lastPlace_ = kNone;
    // Erased sections must also outnumber the live ones: 65 of 129 are dropped, 65 of 130 wait.
    // Compacting moves sections, so no pointer to one may be used after it.
    if (erasedCount_ > kErasedBeforeCompacting && erasedCount_ > sections_.size() - erasedCount_) Compact();
    CompactText();
}

// Removes each entry of that key in the first section of the name, so that a repeated key does not
// come back with its second value. Comments and blank lines stay.
void IniDocument::DeleteKey(std::string_view section, std::string_view key) {
    Section* s = FindSection(section);
    if (!s) return;
    const std::uint32_t hash = FoldedHash(key);
    if (FindKey(*s, key, hash) == kNone) return;
    std::vector<Line> kept;
    kept.reserve(s->lines.size());
    for (const Line& line : s->lines) {
        if (line.isEntry && line.hash == hash && FoldedEqual(Key(line), key))
            Discard(line);
        else
            kept.push_back(line);
    }
    s->lines.swap(kept);
    // Lines after a removed one have new numbers, so the key table is built again.
    IndexKeys(*s);
    CompactText();
}

}  // namespace platform
