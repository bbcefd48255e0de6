// Parsing and writing ini text by the platform's reading rules.
#include "platform/rtl/inidocument.h"

#include "platform/rtl/textcase.h"

namespace platform {

namespace {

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
}

void IniDocument::Parse(std::string_view text) {
    Clear();
    crlf_ = text.find("\r\n") != std::string_view::npos || text.find('\n') == std::string_view::npos;
    std::vector<Line>* current = &preamble_;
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
            Section section;
            section.name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            section.header = std::string(raw);
            sections_.push_back(std::move(section));
            current = &sections_.back().lines;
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
        current->push_back(std::move(line));
    }
}

std::vector<std::string> IniDocument::Lines() const {
    std::vector<std::string> lines;
    for (const Line& l : preamble_) lines.push_back(l.text);
    for (const Section& s : sections_) {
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
    for (Section& s : sections_)
        if (AnsiSameText(s.name, name)) return &s;
    return nullptr;
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const {
    for (const Section& s : sections_)
        if (AnsiSameText(s.name, name)) return &s;
    return nullptr;
}

const std::string* IniDocument::Find(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s) return nullptr;
    for (const Line& l : s->lines)
        if (l.isEntry && AnsiSameText(l.key, key)) return &l.value;
    return nullptr;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    Section* s = FindSection(section);
    if (!s) {
        std::vector<Line>& previous = sections_.empty() ? preamble_ : sections_.back().lines;
        if ((!sections_.empty() && previous.empty()) ||
            (!previous.empty() && !Trim(previous.back().text).empty()))
            previous.push_back(Line{});
        Section fresh;
        fresh.name = std::string(section);
        fresh.header = "[" + fresh.name + "]";
        sections_.push_back(std::move(fresh));
        s = &sections_.back();
    }
    for (Line& l : s->lines) {
        if (l.isEntry && AnsiSameText(l.key, key)) {
            l.value = std::string(value);
            l.text = l.key + "=" + l.value;
            return;
        }
    }
    // A new key goes after the section's last entry, before the blank lines
    // and comments that separate it from the next section.
    std::size_t at = s->lines.size();
    while (at > 0 && !s->lines[at - 1].isEntry) --at;
    if (at == 0) at = s->lines.size();
    Line line;
    line.isEntry = true;
    line.key = std::string(key);
    line.value = std::string(value);
    line.text = line.key + "=" + line.value;
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

bool IniDocument::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

std::vector<std::string> IniDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const Section& s : sections_) {
        bool seen = false;
        for (const std::string& n : names) seen = seen || AnsiSameText(n, s.name);
        if (!seen) names.push_back(s.name);
    }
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
    std::erase_if(sections_, [&](const Section& s) { return AnsiSameText(s.name, section); });
}

void IniDocument::DeleteKey(std::string_view section, std::string_view key) {
    if (Section* s = FindSection(section))
        std::erase_if(s->lines, [&](const Line& l) { return l.isEntry && AnsiSameText(l.key, key); });
}

}  // namespace platform
