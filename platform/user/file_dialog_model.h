// What the file dialogs know without a window: the filter list, pattern
// matching, the listing of a folder and what a typed name stands for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::file_dialog {

// One entry of the type list: its caption and its patterns ("*.mrc").
struct FileType {
  std::string name;
  std::vector<std::string> patterns;
};

// Reads a filter given as "Name\0pattern;pattern\0...\0\0"; a name without
// its patterns ends the list.
std::vector<FileType> ParseFilter(const char* filter);

// Whether a file name matches a pattern of "*" and "?", letters compared
// without case (Latin and Cyrillic); "*.*" and "*" match every name.
bool MatchesPattern(std::string_view name, std::string_view pattern);
bool MatchesAny(std::string_view name, const std::vector<std::string>& patterns);

struct FolderEntry {
  std::string name;
  bool folder = false;
};

// The folders and then the files of a folder that match the patterns (all
// files without patterns), each part sorted by name without case; hidden
// (dot) entries are left out. False when the folder cannot be read.
bool ListFolder(const std::string& folder, const std::vector<std::string>& patterns,
                std::vector<FolderEntry>* entries);

// An absolute path with "." and ".." taken out and no trailing slash
// (except the root).
std::string NormalizePath(std::string_view path);
// The path of a name typed relative to a folder, or the name itself when
// it is absolute; normalised.
std::string JoinPath(std::string_view folder, std::string_view name);
// The folder holding a path; the root for the root.
std::string ParentFolder(std::string_view path);
// The last part of a path.
std::string_view BaseName(std::string_view path);

// The name with "." and the extension added when its last part has no
// extension of its own and an extension is given.
std::string WithDefaultExtension(std::string_view name, std::string_view extension);

// What the text of the name field asks for.
struct TypedName {
  enum Kind { Empty, Folder, Patterns, File } kind = Empty;
  std::string folder;                 // the folder to show (Folder, Patterns)
  std::vector<std::string> patterns;  // Patterns
  std::string path;                   // File: the full path, default extension added,
                                      // spelled as an existing file is
};
TypedName ResolveTypedName(std::string_view folder, std::string_view typed,
                           std::string_view defaultExtension);

// The path of an existing file whose name differs only in case, for names
// typed as users of case-blind systems do; the path itself when it exists
// or nothing matches.
std::string ExistingSpelling(const std::string& path);

bool IsFolder(const std::string& path);
bool Exists(const std::string& path);

}  // namespace platform::file_dialog
