// Parsing and writing ini text by the platform's reading rules.
#include "platform/rtl/inidocument.h"

#include <algorithm>

#include "platform/rtl/textcase.h"

namespace platform {

namespace {

// Erased sections are dropped once they outnumber the live ones.
constexpr std::size_t kErasedBeforeCompacting = 64;

bool IsIniBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Trim's rule (every character up to the space goes) without a copy.
std::string_view IniTrimmed(std::string_view text) {
    while (!text.empty() && IsIniBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsIniBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view IniUnquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

IniDocument::Line IniDocument::Entry(std::string_view key, std::string_view value) {
    Line line;
    line.isEntry = true;
    line.text.reserve(key.size() + 1 + value.size());
    line.text.append(key).append("=").append(value);
    line.keyLength = static_cast<std::uint32_t>(key.size());
    line.valueAt = static_cast<std::uint32_t>(key.size() + 1);
    line.valueLength = static_cast<std::uint32_t>(value.size());
    return line;
}

void IniDocument::Clear() {
    preamble_.clear();
    sections_.clear();
    index_.clear();
    erasedCount_ = 0;
    lastPlace_ = kNoSection;
}

void IniDocument::AddSection(Section section) {
    index_[AnsiFoldCase(section.name)].push_back(sections_.size());
    sections_.push_back(std::move(section));
    lastPlace_ = kNoSection;
}

void IniDocument::IndexKeys(Section& section) {
    section.keys.clear();
    for (std::size_t i = 0; i < section.lines.size(); ++i)
        if (section.lines[i].isEntry) section.keys.emplace(AnsiFoldCase(section.lines[i].Key()), i);
}

void IniDocument::Compact() {
    std::erase_if(sections_, [](const Section& s) { return s.erased; });
    erasedCount_ = 0;
    index_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) index_[AnsiFoldCase(sections_[i].name)].push_back(i);
    lastPlace_ = kNoSection;
}

void IniDocument::Parse(std::string_view text) {
    Clear();
    crlf_ = text.find("\r\n") != std::string_view::npos || text.find('\n') == std::string_view::npos;
    std::vector<Line>* current = &preamble_;
    Section* section = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view trimmed = IniTrimmed(raw);
        if (!trimmed.empty() && trimmed[0] == '[') {
            auto close = trimmed.find(']');
            Section fresh;
            fresh.name = std::string(
                IniTrimmed(trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
            fresh.header = std::string(raw);
            AddSection(std::move(fresh));
            section = &sections_.back();
            current = &section->lines;
            continue;
        }
        Line line;
        line.text = std::string(raw);
        if (!trimmed.empty() && trimmed[0] != ';') {
            line.isEntry = true;
            const auto eq = trimmed.find('=');
            const std::string_view key = IniTrimmed(trimmed.substr(0, eq));
            const std::string_view value =
                eq == std::string_view::npos ? std::string_view() : IniUnquoted(IniTrimmed(trimmed.substr(eq + 1)));
            line.keyAt = static_cast<std::uint32_t>(key.data() - raw.data());
            line.keyLength = static_cast<std::uint32_t>(key.size());
            line.valueAt = value.empty() ? 0 : static_cast<std::uint32_t>(value.data() - raw.data());
            line.valueLength = static_cast<std::uint32_t>(value.size());
        }
        if (section && line.isEntry) section->keys.emplace(AnsiFoldCase(line.Key()), current->size());
        current->push_back(std::move(line));
    }
}

std::vector<std::string> IniDocument::Lines() const {
    std::vector<std::string> lines;
    for (const Line& l : preamble_) lines.push_back(l.text);
    for (const Section& s : sections_) {
        if (s.erased) continue;
        lines.push_back(s.header);
        for (const Line& l : s.lines) lines.push_back(l.text);
    }
    return lines;
}

std::string IniDocument::Serialize() const {
    const std::string_view eol = crlf_ ? "\r\n" : "\n";
    std::size_t size = 0;
    for (const Line& l : preamble_) size += l.text.size() + eol.size();
    for (const Section& s : sections_) {
        if (s.erased) continue;
        size += s.header.size() + eol.size();
        for (const Line& l : s.lines) size += l.text.size() + eol.size();
    }
    std::string out;
    out.reserve(size);
    for (const Line& l : preamble_) out.append(l.text).append(eol);
    for (const Section& s : sections_) {
        if (s.erased) continue;
        out.append(s.header).append(eol);
        for (const Line& l : s.lines) out.append(l.text).append(eol);
    }
    return out;
}

std::size_t IniDocument::SectionPlace(std::string_view name) const {
    if (lastPlace_ != kNoSection && name == lastName_) return lastPlace_;
    const auto found = index_.find(AnsiFoldCase(name));
    if (found == index_.end()) return kNoSection;
    lastName_.assign(name);
    lastPlace_ = found->second.front();
    return lastPlace_;
}

IniDocument::Section* IniDocument::FindSection(std::string_view name) {
    const std::size_t place = SectionPlace(name);
    return place == kNoSection ? nullptr : &sections_[place];
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const {
    const std::size_t place = SectionPlace(name);
    return place == kNoSection ? nullptr : &sections_[place];
}

std::optional<std::string_view> IniDocument::Find(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s) return std::nullopt;
    const auto found = s->keys.find(AnsiFoldCase(key));
    if (found == s->keys.end()) return std::nullopt;
    return s->lines[found->second].Value();
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    Section* s = FindSection(section);
    if (!s) {
        Section* last = nullptr;
        for (auto it = sections_.rbegin(); it != sections_.rend() && !last; ++it)
            if (!it->erased) last = &*it;
        std::vector<Line>& previous = last ? last->lines : preamble_;
        if ((last && previous.empty()) || (!previous.empty() && !Trim(previous.back().text).empty()))
            previous.push_back(Line{});
        Section fresh;
        fresh.name = std::string(section);
        fresh.header = "[" + fresh.name + "]";
        AddSection(std::move(fresh));
        s = &sections_.back();
    }
    std::string folded = AnsiFoldCase(key);
    if (const auto found = s->keys.find(folded); found != s->keys.end()) {
        Line& l = s->lines[found->second];
        l = Entry(std::string(l.Key()), value);
        return;
    }
    // A new key goes after the section's last entry, before the blank lines
    // and comments that separate it from the next section: no entry moves.
    std::size_t at = s->lines.size();
    while (at > 0 && !s->lines[at - 1].isEntry) --at;
    if (at == 0) at = s->lines.size();
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), Entry(key, value));
    s->keys.emplace(std::move(folded), at);
}

bool IniDocument::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

std::vector<std::string> IniDocument::SectionNames() const {
    // In file order, each name once, as its first section spells it.
    std::vector<std::size_t> firsts;
    firsts.reserve(index_.size());
    for (const auto& [folded, places] : index_) firsts.push_back(places.front());
    std::sort(firsts.begin(), firsts.end());
    std::vector<std::string> names;
    names.reserve(firsts.size());
    for (std::size_t place : firsts) names.push_back(sections_[place].name);
    return names;
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    if (const Section* s = FindSection(section))
        for (const Line& l : s->lines)
            if (l.isEntry) keys.emplace_back(l.Key());
    return keys;
}

std::vector<std::string> IniDocument::KeyValues(std::string_view section) const {
    std::vector<std::string> values;
    if (const Section* s = FindSection(section))
        for (const Line& l : s->lines)
            if (l.isEntry) values.push_back(std::string(l.Key()).append("=").append(l.Value()));
    return values;
}

void IniDocument::EraseSection(std::string_view section) {
    const auto found = index_.find(AnsiFoldCase(section));
    if (found == index_.end()) return;
    for (std::size_t place : found->second) {
        sections_[place].erased = true;
        sections_[place].lines.clear();
        sections_[place].keys.clear();
    }
    erasedCount_ += found->second.size();
    index_.erase(found);
    lastPlace_ = kNoSection;
    if (erasedCount_ > kErasedBeforeCompacting && erasedCount_ > sections_.size() - erasedCount_) Compact();
}

void IniDocument::DeleteKey(std::string_view section, std::string_view key) {
    Section* s = FindSection(section);
    if (!s) return;
    const std::string folded = AnsiFoldCase(key);
    if (!s->keys.count(folded)) return;
    std::erase_if(s->lines, [&](const Line& l) { return l.isEntry && AnsiFoldCase(l.Key()) == folded; });
    IndexKeys(*s);
}

}  // namespace platform
