// Parsing and writing ini text by the platform's reading rules.
#include "platform/rtl/inidocument.h"

#include <algorithm>

#include "platform/rtl/textcase.h"

namespace platform {

namespace {

// Erased sections are dropped once they outnumber the live ones.
constexpr std::size_t kErasedBeforeCompacting = 64;

std::string Unquoted(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

void IniDocument::Clear() {
    preamble_.clear();
    sections_.clear();
    index_.clear();
    erasedCount_ = 0;
}

void IniDocument::AddSection(Section section) {
    index_[AnsiFoldCase(section.name)].push_back(sections_.size());
    sections_.push_back(std::move(section));
}

void IniDocument::IndexKeys(Section& section) {
    section.keys.clear();
    for (std::size_t i = 0; i < section.lines.size(); ++i)
        if (section.lines[i].isEntry) section.keys.emplace(AnsiFoldCase(section.lines[i].key), i);
}

void IniDocument::Compact() {
    std::erase_if(sections_, [](const Section& s) { return s.erased; });
    erasedCount_ = 0;
    index_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) index_[AnsiFoldCase(sections_[i].name)].push_back(i);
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
        std::string trimmed = Trim(raw);
        if (!trimmed.empty() && trimmed[0] == '[') {
            auto close = trimmed.find(']');
            Section fresh;
            fresh.name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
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
            auto eq = trimmed.find('=');
            if (eq == std::string::npos) {
                line.key = trimmed;
            } else {
                line.key = Trim(std::string_view(trimmed).substr(0, eq));
                line.value = Unquoted(Trim(std::string_view(trimmed).substr(eq + 1)));
            }
        }
        if (section && line.isEntry) section->keys.emplace(AnsiFoldCase(line.key), current->size());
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
    std::string out;
    const char* eol = crlf_ ? "\r\n" : "\n";
    for (const std::string& line : Lines()) {
        out += line;
        out += eol;
    }
    return out;
}

IniDocument::Section* IniDocument::FindSection(std::string_view name) {
    const auto found = index_.find(AnsiFoldCase(name));
    return found == index_.end() ? nullptr : &sections_[found->second.front()];
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const {
    const auto found = index_.find(AnsiFoldCase(name));
    return found == index_.end() ? nullptr : &sections_[found->second.front()];
}

const std::string* IniDocument::Find(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s) return nullptr;
    const auto found = s->keys.find(AnsiFoldCase(key));
    return found == s->keys.end() ? nullptr : &s->lines[found->second].value;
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
        l.value = std::string(value);
        l.text = l.key + "=" + l.value;
        return;
    }
    // A new key goes after the section's last entry, before the blank lines
    // and comments that separate it from the next section: no entry moves.
    std::size_t at = s->lines.size();
    while (at > 0 && !s->lines[at - 1].isEntry) --at;
    if (at == 0) at = s->lines.size();
    Line line;
    line.isEntry = true;
    line.key = std::string(key);
    line.value = std::string(value);
    line.text = line.key + "=" + line.value;
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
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
            if (l.isEntry) keys.push_back(l.key);
    return keys;
}

std::vector<std::string> IniDocument::KeyValues(std::string_view section) const {
    std::vector<std::string> values;
    if (const Section* s = FindSection(section))
        for (const Line& l : s->lines)
            if (l.isEntry) values.push_back(l.key + "=" + l.value);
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
    if (erasedCount_ > kErasedBeforeCompacting && erasedCount_ > sections_.size() - erasedCount_) Compact();
}

void IniDocument::DeleteKey(std::string_view section, std::string_view key) {
    Section* s = FindSection(section);
    if (!s) return;
    const std::string folded = AnsiFoldCase(key);
    if (!s->keys.count(folded)) return;
    std::erase_if(s->lines, [&](const Line& l) { return l.isEntry && AnsiFoldCase(l.key) == folded; });
    IndexKeys(*s);
}

}  // namespace platform
