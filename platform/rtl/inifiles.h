// Settings files in the platform's INI format: the abstract settings file
// with its typed reads and writes, the in-memory ini file (saved on
// UpdateFile) and the ini file (every write goes to disk at once).
//
// Reading rules: sections and keys match ignoring case (any script); the
// first of duplicate sections or keys wins; key and value are trimmed and a
// value enclosed in a matching pair of quotes loses them; ";" starts a
// comment line; lines before the first section are kept but not readable.
// Comments, blank lines and untouched entries are written back unchanged.
//
// The file keeps a single-byte code page (1251 by default; 65001 means
// UTF-8); the program sees UTF-8. A character the code page cannot hold is
// refused with EIniFileException, as are keys, sections and values that
// would break the file's structure (line breaks, "=" in a key, "]" in a
// section name). A file is always saved by writing a temporary file beside
// it and renaming it, so a failed save leaves the previous file intact.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/datetime.h"

namespace platform {

class IniDocument;
class TStream;
class TStrings;

constexpr unsigned CodePageUtf8 = 65001;

class TCustomIniFile {
public:
    explicit TCustomIniFile(std::string fileName, unsigned codePage = 1251);
    virtual ~TCustomIniFile();
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const std::string& FileName() const { return fileName_; }
    unsigned CodePage() const { return codePage_; }

    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue);
    void WriteString(const std::string& section, const std::string& ident, const std::string& value);
    // Decimal, or hexadecimal with "0x" or "$"; the default for anything else.
    int ReadInteger(const std::string& section, const std::string& ident, int defaultValue);
    void WriteInteger(const std::string& section, const std::string& ident, int value);
    // Any integer but 0 is true; written as "1" or "0".
    bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue);
    void WriteBool(const std::string& section, const std::string& ident, bool value);
    // Text of FloatToStr under the current format settings. A value written
    // with the other decimal separator ("." against ",") is read too, so a
    // change of locale loses no setting.
    double ReadFloat(const std::string& section, const std::string& ident, double defaultValue);
    void WriteFloat(const std::string& section, const std::string& ident, double value);
    // Text of DateToStr, DateTimeToStr and TimeToStr under the current format
    // settings; the default when the text does not convert.
    TDateTime ReadDate(const std::string& section, const std::string& ident, TDateTime defaultValue);
    TDateTime ReadDateTime(const std::string& section, const std::string& ident, TDateTime defaultValue);
    TDateTime ReadTime(const std::string& section, const std::string& ident, TDateTime defaultValue);
    void WriteDate(const std::string& section, const std::string& ident, TDateTime value);
    void WriteDateTime(const std::string& section, const std::string& ident, TDateTime value);
    void WriteTime(const std::string& section, const std::string& ident, TDateTime value);

    // Binary blocks as two upper-case hexadecimal digits per byte. Reading
    // writes the bytes at the stream's position, leaves the position there
    // and returns the count; writing takes the stream from its position on.
    int ReadBinaryStream(const std::string& section, const std::string& ident, TStream& value);
    void WriteBinaryStream(const std::string& section, const std::string& ident, TStream& value);

    bool SectionExists(const std::string& section);
    bool ValueExists(const std::string& section, const std::string& ident);
    // Keys of a section in file order (empty when the section is missing).
    std::vector<std::string> ReadSection(const std::string& section);
    virtual std::vector<std::string> ReadSections();
    // "key=value" lines of a section.
    std::vector<std::string> ReadSectionValues(const std::string& section);
    virtual void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& ident);
    virtual void UpdateFile() = 0;

protected:
    // Brings the document up to date before a read (`forWrite` false) or a
    // change (true); returns it.
    virtual IniDocument& Document(bool forWrite) = 0;
    // Called after every change of the document.
    virtual void Changed() = 0;
    // The section the document holds for a section name of the interface.
    virtual std::string ResolveSection(const std::string& section) const { return section; }
    std::string Encode(const std::string& utf8) const;
    std::string fileName_;
    unsigned codePage_;
};

// Reads the file once; changes stay in memory until UpdateFile.
class TMemIniFile : public TCustomIniFile {
public:
    // Raises EFOpenError when the file exists but cannot be read.
    explicit TMemIniFile(std::string fileName, unsigned codePage = 1251);
    ~TMemIniFile() override;

    // Raises EIniFileException when the file cannot be written. Does
    // nothing for an empty file name.
    void UpdateFile() override;
    void Clear();
    // Takes another file name and, when `reload`, that file's content.
    void Rename(const std::string& fileName, bool reload);
    // The whole file as lines (UTF-8), and its replacement by such lines.
    std::vector<std::string> GetStrings() const;
    void SetStrings(const std::vector<std::string>& lines);
    void GetStrings(TStrings& lines) const;
    void SetStrings(const TStrings& lines);

protected:
    IniDocument& Document(bool forWrite) override;
    void Changed() override {}

private:
    void Load();
    std::unique_ptr<IniDocument> document_;
};

// Every change is written to the file at once; reads see changes other
// programs made to the file since. Inside an update bracket the changes
// wait in memory and the last EndUpdate writes the file once (replacing it
// whole, so a failed write keeps the old file).
class TIniFile : public TCustomIniFile {
public:
    explicit TIniFile(std::string fileName, unsigned codePage = 1251);
    ~TIniFile() override;
    // Nothing to do: every change is already on disk.
    void UpdateFile() override {}
    void BeginUpdate() { ++updateCount_; }
    // The last one writes the waiting changes.
    void EndUpdate();
    // Ends a bracket dropping its changes: the file stays as it was.
    void CancelUpdate();
    // How many times this object has written its file.
    int WriteCount() const { return writeCount_; }
    // How many files every such object of the process has written.
    static int FileWriteCount();

protected:
    IniDocument& Document(bool forWrite) override;
    void Changed() override;

private:
    struct Stamp {
        bool exists = false;
        long long size = 0, mtimeNs = 0, inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp CurrentStamp() const;
    void WriteFile();
    std::unique_ptr<IniDocument> document_;
    Stamp stamp_;
    bool loaded_ = false;
    int updateCount_ = 0;
    bool pending_ = false;
    int writeCount_ = 0;
};

// The registry substitute: keys under the current user's root kept in one
// settings file, "trevanto/registry.ini" in the user's configuration
// directory ($XDG_CONFIG_HOME, else ~/.config), in UTF-8. The object is opened
// at a key path ("Software\Vendor\Program"); a section name is a sub-key
// of it, or a path from the root when it begins with "\". ReadSections lists
// the direct sub-keys of the opened key; EraseSection removes a key with all
// its sub-keys. Writes go to disk at once, as with TIniFile.
class TRegistryIniFile : public TIniFile {
public:
    explicit TRegistryIniFile(const std::string& keyPath);
    const std::string& KeyPath() const { return keyPath_; }
    std::vector<std::string> ReadSections() override;
    void EraseSection(const std::string& section) override;
    // The settings file that holds the keys.
    static std::string StorePath();

protected:
    void Changed() override;
    std::string ResolveSection(const std::string& section) const override;

private:
    std::string keyPath_;
};

}  // namespace platform
