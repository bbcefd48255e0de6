// File dialog model tests: filter strings, pattern matching without case,
// folder listings, path joining, the default extension and what a typed
// name stands for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/user/file_dialog_model.h"

namespace platform::file_dialog {
namespace {

namespace fs = std::filesystem;

TEST(FileDialogModel, FilterStringsGiveNamesAndPatterns) {
  // Names and pattern lists alternate, each ended by a NUL. The literal's own terminator follows
  // the last \0, and that empty string marks the end of the list. Patterns are split at
  // semicolons, and the spaces around " *.mrc " are dropped.
  const char filter[] =
      "Файлы маршрутов и списков маршрутов\0*.mrc;*.mrl\0Файлы маршрутов\0 *.mrc \0Все\0*.*\0";
  std::vector<FileType> types = ParseFilter(filter);
  // An assertion, since the lines below index the three entries.
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[0].name, "Файлы маршрутов и списков маршрутов");
  EXPECT_EQ(types[0].patterns, (std::vector<std::string>{"*.mrc", "*.mrl"}));
  EXPECT_EQ(types[1].patterns, (std::vector<std::string>{"*.mrc"}));
  EXPECT_EQ(types[2].patterns, (std::vector<std::string>{"*.*"}));
  // A name without patterns ends the list; no filter gives no types.
  EXPECT_EQ(ParseFilter("Один\0*.a\0Висящий\0").size(), 1u);
  EXPECT_TRUE(ParseFilter(nullptr).empty());
  EXPECT_TRUE(ParseFilter("").empty());
}

// A pattern has to cover the whole name, so "route.mrcx" fails "*.mrc". "*.*" also takes names
// without a dot, while "*.mrc" still needs one. For "axxbyyb" against "a*b" the star must reach
// past the first b to the last one; stopping early would leave "yyb" unmatched.
TEST(FileDialogModel, PatternsMatchWithoutCaseInBothAlphabets) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  const Case cases[] = {
      {"route.mrc", "*.mrc", true},     {"ROUTE.MRC", "*.mrc", true},
      {"Город.Mrc", "*.mRC", true},     {"route.mrcx", "*.mrc", false},
      {"route.mrc.bak", "*.mrc", false}, {"a.mrc", "?.mrc", true},
      {"ab.mrc", "?.mrc", false},       {"ПРИГОРОД.mrc", "пригород.*", true},
      {"ёлка.txt", "Ё*", true},         {"README", "*.*", true},
      {"README", "*", true},            {"mrc", "*.mrc", false},
      {"a*b", "a*b", true},             {"axxbyyb", "a*b", true},
      {"axxbyyc", "a*b", false},        {"", "*", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches);
  }
  EXPECT_TRUE(MatchesAny("list.MRL", {"*.mrc", "*.mrl"}));
  EXPECT_FALSE(MatchesAny("list.txt", {"*.mrc", "*.mrl"}));
  // No patterns means no filtering, not that nothing matches.
  EXPECT_TRUE(MatchesAny("anything", {}));
}

// An absolute name replaces the folder. Empty parts, "." and a trailing slash vanish, and ".."
// removes the part before it but stops at the root: from /a/b the first two reach "/" and the
// other two change nothing.
TEST(FileDialogModel, PathsJoinAndNormalise) {
  struct Case {
    const char* folder;
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"/home/user", "route.mrc", "/home/user/route.mrc"},
      {"/home/user", "/etc/x", "/etc/x"},
      {"/home/user", "../other/Город.mrc", "/home/other/Город.mrc"},
      {"/home/user", "./a/./b/", "/home/user/a/b"},
      {"/", "..", "/"},
      {"/home//user/", "x", "/home/user/x"},
      {"/a/b", "../../../..", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
    EXPECT_EQ(JoinPath(c.folder, c.name), c.path);
  }
  EXPECT_EQ(ParentFolder("/home/user"), "/home");
  EXPECT_EQ(ParentFolder("/home"), "/");
  EXPECT_EQ(ParentFolder("/"), "/");
  EXPECT_EQ(BaseName("/home/Город.mrc"), "Город.mrc");
}

// Only a dot inside the last path component counts, so the one in "a.b" does not, nor does the
// leading dot of ".profile". The extension may be given with or without its dot, and an empty one
// adds nothing.
TEST(FileDialogModel, DefaultExtensionOnlyForNamesWithoutOne) {
  struct Case {
    const char* name;
    const char* extension;
    const char* result;
  };
  const Case cases[] = {
      {"route", "mrc", "route.mrc"},
      {"/tmp/Маршрут", "mrc", "/tmp/Маршрут.mrc"},
      {"route.mrl", "mrc", "route.mrl"},
      {"route", ".mrc", "route.mrc"},
      {"route", "", "route"},
      {"/tmp/a.b/route", "mrc", "/tmp/a.b/route.mrc"},
      {".profile", "mrc", ".profile.mrc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithDefaultExtension(c.name, c.extension), c.result);
  }
}

// Each test gets its own fresh folder, holding names in mixed case, dot entries and one file a
// level down, and it is removed afterwards.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the real name over the X characters in place.
    char pattern[] = "/tmp/filedlg-model-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    root = pattern;
    for (const char* name : {"Город.mrc", "пригород.MRC", "список.mrl", "readme.txt", ".скрытый.mrc", "Архив/старый.mrc"}) {
      // Opening a stream does not create folders, so the parent comes first; this is also what
      // makes "Архив".
      fs::create_directories(fs::path(root + "/" + name).parent_path());
      std::ofstream(root + "/" + name) << "x";
    }
    fs::create_directory(root + "/бумаги");
    fs::create_directory(root + "/.hidden");
  }
  void TearDown() override { fs::remove_all(root); }
  std::string root;
};

// Marks folders with a leading slash, so one list of strings checks both the order and the kind of
// each entry.
std::vector<std::string> Names(const std::vector<FolderEntry>& entries) {
  std::vector<std::string> out;
  for (const FolderEntry& e : entries) out.push_back((e.folder ? "/" : "") + e.name);
  return out;
}

// Patterns filter files only, so both folders stay in every listing. The same vector is passed
// again and must be refilled, not appended to. Without patterns the six entries are two folders
// and four files; the dot entries and the file inside "Архив" are not among them.
TEST_F(FolderTest, ListingPutsFoldersFirstAndHidesDotEntries) {
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder(root, {"*.mrc", "*.mrl"}, &entries));
  EXPECT_EQ(Names(entries),
            (std::vector<std::string>{"/Архив", "/бумаги", "Город.mrc", "пригород.MRC", "список.mrl"}));
  ASSERT_TRUE(ListFolder(root, {"*.mrl"}, &entries));
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"/Архив", "/бумаги", "список.mrl"}));
  ASSERT_TRUE(ListFolder(root, {}, &entries));
  EXPECT_EQ(entries.size(), 6u);
  // A folder that does not exist and a path that is a plain file both make the listing fail.
  EXPECT_FALSE(ListFolder(root + "/нет", {}, &entries));
  EXPECT_FALSE(ListFolder(root + "/readme.txt", {}, &entries));
}

// An existing folder or a trailing slash gives Folder, even for the missing "нет/". Wildcards give
// Patterns, with any path before them as the folder. Anything else is a file: quotes come off, the
// default extension is added, and an existing file is found without regard to case, so "ПРИГОРОД"
// becomes "ПРИГОРОД.mrc" and then the real "пригород.MRC".
TEST_F(FolderTest, TypedNamesAreFoldersPatternsOrFiles) {
  struct Case {
    std::string typed;
    TypedName::Kind kind;
    std::string where;  // the folder, or the file's path
    std::vector<std::string> patterns;
  };
  const Case cases[] = {
      {"", TypedName::Empty, "", {}},
      {"   ", TypedName::Empty, "", {}},
      {"Архив", TypedName::Folder, root + "/Архив", {}},
      {"..", TypedName::Folder, fs::path(root).parent_path().string(), {}},
      {root + "/бумаги/", TypedName::Folder, root + "/бумаги", {}},
      {"нет/", TypedName::Folder, root + "/нет", {}},
      {"*.txt", TypedName::Patterns, root, {"*.txt"}},
      {"Архив/*.mrc; *.mrl", TypedName::Patterns, root + "/Архив", {"*.mrc", "*.mrl"}},
      {"Город", TypedName::File, root + "/Город.mrc", {}},
      {"\"Новый маршрут\"", TypedName::File, root + "/Новый маршрут.mrc", {}},
      {"список.mrl", TypedName::File, root + "/список.mrl", {}},
      {"ПРИГОРОД", TypedName::File, root + "/пригород.MRC", {}},
      {"Список.MRL", TypedName::File, root + "/список.mrl", {}},
      {"Архив/старый", TypedName::File, root + "/Архив/старый.mrc", {}},
      {"/etc/passwd", TypedName::File, "/etc/passwd.mrc", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TypedName t = ResolveTypedName(root, c.typed, "mrc");
    EXPECT_EQ(t.kind, c.kind);
    // Only File fills path; the other kinds are checked by folder, which stays empty for Empty.
    EXPECT_EQ(c.kind == TypedName::File ? t.path : t.folder, c.where);
    EXPECT_EQ(t.patterns, c.patterns);
  }
}

}  // namespace
}  // namespace platform::file_dialog
