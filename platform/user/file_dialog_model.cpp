// The file dialogs' filters, pattern matching, folder listing and the
// meaning of a typed name, on the file system of the host.
#include "platform/user/file_dialog_model.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/base/codepage.h"
#include "platform/user/dialog_manager.h"

namespace platform::file_dialog {
namespace fs = std::filesystem;

namespace {

// Folding works on one UTF-16 unit at a time. ListFolder sorts by this folded form and
// ExistingSpelling searches by it, so both agree with the pattern matching on which letters are
// equal.
std::u16string Folded(std::string_view utf8) {
  std::u16string s = Utf8ToUtf16(utf8);
  for (char16_t& ch : s) ch = FoldMnemonic(ch);
  return s;
}

// Both arguments must already be folded, and the pattern has to cover the whole name. With "*a"
// against "aba" the star first takes nothing and 'a' matches, but the name goes on; the star then
// grows to "a" and to "ab", after which the last 'a' ends both.
bool Match(std::u16string_view name, std::u16string_view pattern) {
  // Greedy matching with one remembered star: linear enough for file names.
  std::size_t n = 0, p = 0, starP = std::u16string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u16string_view::npos) {
      // The star takes one more character of the name, and the rest of the pattern is tried again
      // from there.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// "*.c; *.h;" gives "*.c" and "*.h": blanks around a pattern and empty pieces are dropped. The
// pieces are copies, so they outlive the text they were cut from.
std::vector<std::string> SplitPatterns(std::string_view list) {
  std::vector<std::string> out;
  while (!list.empty()) {
    std::size_t semi = list.find(';');
    std::string_view one = Trimmed(list.substr(0, semi));
    if (!one.empty()) out.emplace_back(one);
    if (semi == std::string_view::npos) break;
    list.remove_prefix(semi + 1);
  }
  return out;
}

}  // namespace

// For "Text\0*.txt;*.log\0\0" the name has 4 bytes, so the pointer moves on 5 to the patterns and
// then 11 to the closing zero. That second zero is the only end mark, so a filter without it would
// be read past its end.
std::vector<FileType> ParseFilter(const char* filter) {
  std::vector<FileType> types;
  if (!filter) return types;
  while (*filter) {
    FileType type;
    type.name = filter;
    filter += type.name.size() + 1;
    if (!*filter) break;
    std::string patterns = filter;
    filter += patterns.size() + 1;
    type.patterns = SplitPatterns(patterns);
    types.push_back(std::move(type));
  }
  return types;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // "*.*" stands for every file, with an extension or without, as users know it.
  if (pattern == "*.*") pattern = "*";
  return Match(Folded(name), Folded(pattern));
}

bool MatchesAny(std::string_view name, const std::vector<std::string>& patterns) {
  // A type whose pattern text held only blanks or semicolons has an empty list and therefore shows
  // every file.
  if (patterns.empty()) return true;
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& p) { return MatchesPattern(name, p); });
}

bool ListFolder(const std::string& folder, const std::vector<std::string>& patterns,
                std::vector<FolderEntry>* entries) {
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder), ec);
  if (ec) return false;
  std::vector<std::pair<std::u16string, FolderEntry>> found;
  // A failed increment also turns the iterator into the end iterator, so the loop stops by itself
  // and the test of ec after it tells an error from a finished listing.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code typeError;
    // An entry whose type cannot be read counts as a file and must match the patterns; it does not
    // fail the listing. Folders skip the patterns, so the user can still move through them.
    bool folderEntry = it->is_directory(typeError);
    if (!folderEntry && !MatchesAny(name, patterns)) continue;
    found.push_back({Folded(name), FolderEntry{name, folderEntry}});
  }
  if (ec) return false;
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.second.folder != b.second.folder) return a.second.folder;
    // Names equal but for case are ordered by their exact spelling, which keeps the order the same
    // from one listing to the next.
    return a.first != b.first ? a.first < b.first : a.second.name < b.second.name;
  });
  // The caller's list is replaced only here, so a folder that cannot be read leaves it as it was.
  entries->clear();
  for (auto& f : found) entries->push_back(std::move(f.second));
  return true;
}

// The work is done on the text alone: links are not followed and the path need not exist.
// "/a/./b/../c/" becomes "/a/c".
std::string NormalizePath(std::string_view path) {
  std::string start;
  if (path.empty() || path[0] != '/') {
    std::error_code ec;
    start = fs::current_path(ec).string();
    start += '/';
  }
  start += path;
  // These views point into start, which must stay unchanged until out has been built.
  std::vector<std::string_view> parts;
  std::string_view rest = start;
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part == "..") {
      // A ".." at the root has nothing to remove and is ignored, so "/../a" gives "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  std::string out;
  for (std::string_view part : parts) {
    out += '/';
    out += part;
  }
  return out.empty() ? "/" : out;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (!name.empty() && name[0] == '/') return NormalizePath(name);
  std::string joined(folder);
  joined += '/';
  joined += name;
  return NormalizePath(joined);
}

// "/a/b" is joined to "/a/b/.." and normalised to "/a".
std::string ParentFolder(std::string_view path) { return JoinPath(path, ".."); }

std::string_view BaseName(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string WithDefaultExtension(std::string_view name, std::string_view extension) {
  std::string out(name);
  std::string_view base = BaseName(name);
  if (extension.empty() || base.empty()) return out;
  if (extension.front() == '.') extension.remove_prefix(1);
  // The search starts at the second character, so the leading dot of ".profile" is not taken for
  // the start of an extension.
  if (base.find('.', 1) != std::string_view::npos) return out;
  out += '.';
  out += extension;
  return out;
}

TypedName ResolveTypedName(std::string_view folder, std::string_view typed,
                           std::string_view defaultExtension) {
  TypedName result;
  typed = Trimmed(typed);
  if (typed.size() >= 2 && typed.front() == '"' && typed.back() == '"') {
    typed = Trimmed(typed.substr(1, typed.size() - 2));
  }
  if (typed.empty()) return result;
  if (typed.find_first_of("*?") != std::string_view::npos) {
    std::size_t slash = typed.rfind('/');
    std::string_view dir = slash == std::string_view::npos ? std::string_view() : typed.substr(0, slash + 1);
    result.kind = TypedName::Patterns;
    result.folder = dir.empty() ? NormalizePath(folder) : JoinPath(folder, dir);
    result.patterns = SplitPatterns(typed.substr(dir.size()));
    return result;
  }
  std::string path = JoinPath(folder, typed);
  // The typed text is tested for its trailing slash because JoinPath has already removed it from
  // path. Such a name counts as a folder even when none exists there, so the folder may still fail
  // to list.
  if (typed.back() == '/' || typed == "." || typed == ".." || IsFolder(path)) {
    result.kind = TypedName::Folder;
    result.folder = path;
    return result;
  }
  result.kind = TypedName::File;
  // The extension goes on first, so the search for an existing spelling compares the complete file
  // name.
  result.path = ExistingSpelling(WithDefaultExtension(path, defaultExtension));
  return result;
}

std::string ExistingSpelling(const std::string& path) {
  if (Exists(path)) return path;
  std::string folder = ParentFolder(path);
  std::u16string wanted = Folded(BaseName(path));
  std::error_code ec;
  // The first match in directory order wins, and that order is not sorted. An unreadable folder
  // ends the loop and leaves the path as typed.
  for (fs::directory_iterator it(fs::path(folder), ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (Folded(name) == wanted) return JoinPath(folder, name);
  }
  return path;
}

bool IsFolder(const std::string& path) {
  // The error code overload keeps a failed query from throwing; it answers false instead.
  std::error_code ec;
  return fs::is_directory(fs::path(path), ec);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::path(path), ec);
}

}  // namespace platform::file_dialog
