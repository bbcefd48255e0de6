// The registry substitute: hierarchical keys kept as sections of one
// settings file in the user's configuration directory.
#include "platform/rtl/inifiles.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unordered_set>

#include "platform/rtl/inidocument.h"
#include "platform/rtl/textcase.h"

namespace platform {

namespace {

// Presents one settings file as a tree of keys, in which a section name such as A\B\C is a whole
// key path. An object is rooted at keyPath_, and section names are resolved against it before the
// document is searched. Parent keys need no section of their own: listing and erasing work by
// comparing case-folded name prefixes. Changes pass through Changed, which creates the directories
// before the base class does its part.
std::string Trimmed(std::string path) {
    while (!path.empty() && path.front() == '\\') path.erase(0, 1);
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

// Both folded (AnsiFoldCase): each section name is folded once per call,
// not compared through ICU once per sub-key.
bool StartsWithFolded(const std::string& folded, const std::string& foldedPrefix) {
    return folded.size() >= foldedPrefix.size() && folded.compare(0, foldedPrefix.size(), foldedPrefix) == 0;
}

// Creates each parent of a file path, outermost first. The search starts at 1 to skip the root
// slash, and the part after the last slash is left for the file itself. The result of mkdir is
// ignored because most parents usually exist already.
void MakeDirectories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0700);
}

}  // namespace

std::string TRegistryIniFile::StorePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // Only an absolute path is accepted here; a relative or unset one falls back to the home
    // directory.
    if (config && *config == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.config";
    }
    return base + "/trevanto/registry.ini";
}

TRegistryIniFile::TRegistryIniFile(const std::string& keyPath)
    : TIniFile(StorePath(), CodePageUtf8), keyPath_(Trimmed(keyPath)) {}

std::string TRegistryIniFile::ResolveSection(const std::string& section) const {
    // A leading backslash makes the name absolute, so keyPath_ is not applied.
    if (!section.empty() && section.front() == '\\') return Trimmed(section);
    const std::string sub = Trimmed(section);
    if (keyPath_.empty()) return sub;
    return sub.empty() ? keyPath_ : keyPath_ + "\\" + sub;
}

std::vector<std::string> TRegistryIniFile::ReadSections() {
    const std::string rawPrefix = keyPath_.empty() ? std::string() : keyPath_ + "\\";
    const std::string prefix = AnsiFoldCase(rawPrefix);
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const std::string& section : Document(false).SectionNames()) {
        // The size test drops the key's own section, which has no child part.
        if (section.size() <= rawPrefix.size() || !StartsWithFolded(AnsiFoldCase(section), prefix)) continue;
        std::string child = section.substr(rawPrefix.size());
        // Keeps one level only: under key A, both A\B\C and A\B\D give B, and the folded set lets
        // it through once, in the spelling met first.
        child = child.substr(0, child.find('\\'));
        if (!child.empty() && seen.insert(AnsiFoldCase(child)).second) names.push_back(child);
    }
    return names;
}

void TRegistryIniFile::EraseSection(const std::string& section) {
    const std::string key = AnsiFoldCase(ResolveSection(section));
    // The trailing backslash keeps a sibling such as Apple from matching when App is erased.
    const std::string subKeys = key + "\\";
    IniDocument& document = Document(true);
    for (const std::string& name : document.SectionNames()) {
        const std::string folded = AnsiFoldCase(name);
        // An empty key is the root, so every section goes.
        if (key.empty() || folded == key || StartsWithFolded(folded, subKeys)) document.EraseSection(name);
    }
    Changed();
}

void TRegistryIniFile::Changed() {
    MakeDirectories(FileName());
    TIniFile::Changed();
}

}  // namespace platform
