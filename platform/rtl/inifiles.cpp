// The settings-file classes over the shared ini document.
#include "platform/rtl/inifiles.h"

#include <algorithm>
#include <atomic>

#include <sys/stat.h>

#include "platform/base/codepage.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/inidocument.h"
#include "platform/rtl/numtext.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/stringlist.h"

namespace platform {

namespace {

// UTF-8 goes through UTF-16 and back, so the document gets text the converter has written, not the
// file's raw bytes.
std::string Decode(const std::string& bytes, unsigned codePage) {
    if (codePage == CodePageUtf8) return Utf16ToUtf8(Utf8ToUtf16(bytes));
    return CodePageToUtf8(bytes, codePage);
}

// Takes both cases of the letters; -1 marks any other character and ends the reading in
// ReadBinaryStream.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The message is made only when the check fails: names are checked on
// every write.
template <class Message>
void RequireValidSetting(bool ok, Message message) {
    if (!ok) throw EIniFileException(message());
}

// Two scans of memchr: find_first_of of a set looks the set up per byte.
bool HasLineBreak(const std::string& text) {
    return text.find('\n') != std::string::npos || text.find('\r') != std::string::npos;
}

constexpr unsigned kIniProgramCodePage = 1251;

bool IsAsciiSetting(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void CheckName(const std::string& text, const char* what, bool isSection) {
    RequireValidSetting(!HasLineBreak(text),
            [&] { return std::string("A settings ") + what + " cannot contain a line break"; });
    if (isSection) {
        // Parse ends a section name at the first "]", so the rest of such a name would be lost on
        // the next reading.
        RequireValidSetting(text.find(']') == std::string::npos,
                [&] { return std::string("A settings section name cannot contain \"]\": ") + text; });
    } else {
        // Parse splits an entry at its first "=", so the key "a=b" would be read back as key "a".
        RequireValidSetting(text.find('=') == std::string::npos,
                [&] { return std::string("A settings key cannot contain \"=\": ") + text; });
        const auto first = text.find_first_not_of(" \t");
        // A key starting with "[" would be read back as a section header and one starting with ";"
        // as a comment, even after blanks. An empty or blank key is refused first, before its
        // first character is looked at.
        RequireValidSetting(first != std::string::npos && text[first] != '[' && text[first] != ';',
                [&] { return "Invalid settings key: \"" + text + "\""; });
    }
}

}  // namespace

TCustomIniFile::TCustomIniFile(std::string fileName, unsigned codePage)
    : fileName_(std::move(fileName)), codePage_(codePage) {}

TCustomIniFile::~TCustomIniFile() = default;

// Serves two callers: the file writers use the bytes, while WriteString calls it only for the
// exception, to refuse text the code page cannot hold.
std::string TCustomIniFile::Encode(const std::string& utf8) const {
    if (codePage_ == CodePageUtf8) return utf8;
    std::string bytes, bad;
    if (!Utf8ToCodePage(utf8, codePage_, bytes, &bad))
        throw EIniFileException("The character \"" + bad + "\" cannot be stored in the settings file " +
                                fileName_);
    return bytes;
}

std::string TCustomIniFile::ReadString(const std::string& section, const std::string& ident,
                                       const std::string& defaultValue) {
    const std::optional<std::string_view> value = Document(false).Find(ResolveSection(section), ident);
    // The view lasts only until the document's next change, so it is copied. The default stands in
    // for a missing key alone: a key with an empty value gives the empty string.
    return value ? std::string(*value) : defaultValue;
}

void TCustomIniFile::WriteString(const std::string& section, const std::string& ident,
                                 const std::string& value) {
    // All checks come before the document is touched, so a refused write changes neither it nor
    // the file.
    CheckName(section, "section name", true);
    CheckName(ident, "key", false);
    RequireValidSetting(!HasLineBreak(value), [] { return std::string("A settings value cannot contain a line break"); });
    // The program's own page holds every ASCII character as itself.
    for (const std::string* text : {&section, &ident, &value})
        if (codePage_ != kIniProgramCodePage || !IsAsciiSetting(*text)) Encode(*text);
    // Asking for the document for writing lets TIniFile refuse when the present file cannot be
    // read.
    Document(true).Set(ResolveSection(section), ident, value);
    Changed();
}

int TCustomIniFile::ReadInteger(const std::string& section, const std::string& ident, int defaultValue) {
    return StrToIntDef(ReadString(section, ident, ""), defaultValue);
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
    WriteString(section, ident, IntToStr(value));
}

// Any number but 0 is true, so "2" and "-1" are too; text that is not a number, such as "yes",
// gives the default.
bool TCustomIniFile::ReadBool(const std::string& section, const std::string& ident, bool defaultValue) {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

// Tries the current decimal separator and then the other one, so "1.5" and "1,5" can both be read,
// even if the file was written under another setting.
double TCustomIniFile::ReadFloat(const std::string& section, const std::string& ident,
                                 double defaultValue) {
    const std::string text = ReadString(section, ident, "");
    double value;
    if (TryStrToFloat(text, value)) return value;
    TFormatSettings other = FormatSettings();
    // Changes a copy; the program's own format settings stay as they are.
    other.DecimalSeparator = other.DecimalSeparator == '.' ? ',' : '.';
    if (TryStrToFloat(text, value, other)) return value;
    return defaultValue;
}

void TCustomIniFile::WriteFloat(const std::string& section, const std::string& ident, double value) {
    WriteString(section, ident, FloatToStr(value));
}

TDateTime TCustomIniFile::ReadDate(const std::string& section, const std::string& ident, TDateTime defaultValue) {
    TDateTime value;
    return TryStrToDate(ReadString(section, ident, ""), value) ? value : defaultValue;
}

TDateTime TCustomIniFile::ReadDateTime(const std::string& section, const std::string& ident,
                                       TDateTime defaultValue) {
    TDateTime value;
    return TryStrToDateTime(ReadString(section, ident, ""), value) ? value : defaultValue;
}

TDateTime TCustomIniFile::ReadTime(const std::string& section, const std::string& ident, TDateTime defaultValue) {
    TDateTime value;
    return TryStrToTime(ReadString(section, ident, ""), value) ? value : defaultValue;
}

void TCustomIniFile::WriteDate(const std::string& section, const std::string& ident, TDateTime value) {
    WriteString(section, ident, DateToStr(value));
}

void TCustomIniFile::WriteDateTime(const std::string& section, const std::string& ident, TDateTime value) {
    WriteString(section, ident, DateTimeToStr(value));
}

void TCustomIniFile::WriteTime(const std::string& section, const std::string& ident, TDateTime value) {
    WriteString(section, ident, TimeToStr(value));
}

int TCustomIniFile::ReadBinaryStream(const std::string& section, const std::string& ident, TStream& value) {
    const std::string text = ReadString(section, ident, "");
    std::string bytes;
    bytes.reserve(text.size() / 2);
    // Two digits make a byte, the high one first. An odd last digit is ignored and the first bad
    // pair ends the data: "4A4B5" gives 2 bytes, "4AG1" gives 1.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) break;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    // The bytes are written at the stream's current position, which is then restored so that the
    // caller can read them at once.
    const std::int64_t start = value.Position();
    value.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    value.SetPosition(start);
    return static_cast<int>(bytes.size());
}

// Reads from the stream's current position to its end and leaves it there. A byte 0x4A becomes
// "4A", the order ReadBinaryStream expects; a stream with nothing left writes an empty value.
void TCustomIniFile::WriteBinaryStream(const std::string& section, const std::string& ident, TStream& value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    unsigned char buffer[4096];
    for (;;) {
        const std::int64_t n = value.Read(buffer, sizeof buffer);
        if (n <= 0) break;
        for (std::int64_t i = 0; i < n; ++i) {
            text += digits[buffer[i] >> 4];
            text += digits[buffer[i] & 15];
        }
    }
    WriteString(section, ident, text);
}

bool TCustomIniFile::SectionExists(const std::string& section) {
    return Document(false).HasSection(ResolveSection(section));
}

bool TCustomIniFile::ValueExists(const std::string& section, const std::string& ident) {
    return Document(false).Find(ResolveSection(section), ident).has_value();
}

std::vector<std::string> TCustomIniFile::ReadSection(const std::string& section) {
    return Document(false).Keys(ResolveSection(section));
}

std::vector<std::string> TCustomIniFile::ReadSections() { return Document(false).SectionNames(); }

std::vector<std::string> TCustomIniFile::ReadSectionValues(const std::string& section) {
    return Document(false).KeyValues(ResolveSection(section));
}

// Changed is called even if there was no such section, so a TIniFile is written then as well.
void TCustomIniFile::EraseSection(const std::string& section) {
    Document(true).EraseSection(ResolveSection(section));
    Changed();
}

void TCustomIniFile::DeleteKey(const std::string& section, const std::string& ident) {
    Document(true).DeleteKey(ResolveSection(section), ident);
    Changed();
}

// ---------------------------------------------------------------------------

TMemIniFile::TMemIniFile(std::string fileName, unsigned codePage)
    : TCustomIniFile(std::move(fileName), codePage), document_(std::make_unique<IniDocument>()) {
    Load();
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::Load() {
    // Emptied first, so a failed read does not leave the content of an earlier file behind.
    document_->Clear();
    // Without a file name the settings live in memory only; UpdateFile does nothing then either.
    if (fileName_.empty()) return;
    std::string bytes, error;
    bool exists;
    if (!ReadWholeFile(fileName_, bytes, exists, error))
        throw EFOpenError("Cannot open file \"" + fileName_ + "\". " + error);
    document_->Parse(Decode(bytes, codePage_));
}

// Changes stay in memory until this is called. Encode runs before the file is replaced, so a
// character the code page lacks, which SetStrings does not check for, throws with the file
// untouched.
void TMemIniFile::UpdateFile() {
    if (fileName_.empty()) return;
    const std::string error = ReplaceFileContent(fileName_, Encode(document_->Serialize()));
    if (!error.empty()) throw EIniFileException("Unable to write to " + fileName_ + ": " + error);
}

void TMemIniFile::Clear() { document_->Clear(); }

// Without `reload` the content is kept, and the next UpdateFile writes it under the new name.
void TMemIniFile::Rename(const std::string& fileName, bool reload) {
    fileName_ = fileName;
    if (reload) Load();
}

std::vector<std::string> TMemIniFile::GetStrings() const { return document_->Lines(); }

// The lines are joined and parsed as a file would be, so a line holding a break becomes two. The
// breaks added here also make the document write CR LF.
void TMemIniFile::SetStrings(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    document_->Parse(text);
}

void TMemIniFile::GetStrings(TStrings& lines) const {
    lines.BeginUpdate();
    lines.Clear();
    for (const std::string& line : document_->Lines()) lines.Add(line);
    lines.EndUpdate();
}

void TMemIniFile::SetStrings(const TStrings& lines) { SetStrings(lines.ToVector()); }

// The file is not looked at again: changes made to it on disk show only after Load.
IniDocument& TMemIniFile::Document(bool) { return *document_; }

// ---------------------------------------------------------------------------

namespace {
// Counts the writes of all TIniFile objects, which may run in different threads; hence the atomic.
std::atomic<int> fileWrites{0};
}  // namespace

// Reads nothing yet: the first call of Document loads the file.
TIniFile::TIniFile(std::string fileName, unsigned codePage)
    : TCustomIniFile(std::move(fileName), codePage), document_(std::make_unique<IniDocument>()) {}

TIniFile::~TIniFile() = default;

// The inode is taken beside size and time because a file put in place of another may share both
// with it.
TIniFile::Stamp TIniFile::CurrentStamp() const {
    Stamp stamp;
    struct stat st;
    if (::stat(fileName_.c_str(), &st) == 0) {
        stamp.exists = true;
        stamp.size = st.st_size;
        // Seconds and nanoseconds join in one number: 5 s and 250 ns give 5000000250. The cast
        // makes the product 64 bits wide.
        stamp.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
        stamp.inode = static_cast<long long>(st.st_ino);
    }
    return stamp;
}

IniDocument& TIniFile::Document(bool forWrite) {
    // Taken before the file is read: if another program writes in between, the kept stamp is the
    // older one and the next call reads the file again.
    const Stamp now = CurrentStamp();
    if (loaded_ && now == stamp_) return *document_;
    std::string bytes, error;
    bool exists;
    if (!ReadWholeFile(fileName_, bytes, exists, error)) {
        // Reads of an unreadable file give the defaults; a change must not
        // replace a file whose content is unknown.
        if (forWrite) throw EIniFileException("Unable to write to " + fileName_ + ": " + error);
        document_->Clear();
        // Keeps the empty document from passing for the file's content: the next call tries to
        // read again.
        loaded_ = false;
        return *document_;
    }
    document_->Parse(Decode(bytes, codePage_));
    stamp_ = now;
    loaded_ = true;
    return *document_;
}

// While an update is open the change is only noted, so many writes cost one replacement of the
// file, made by EndUpdate.
void TIniFile::Changed() {
    if (updateCount_ > 0) {
        pending_ = true;
        return;
    }
    WriteFile();
}

void TIniFile::WriteFile() {
    const std::string error = ReplaceFileContent(fileName_, Encode(document_->Serialize()));
    if (!error.empty()) {
        // The document now holds changes the file lacks; the next access reads the file again and
        // drops them.
        loaded_ = false;
        throw EIniFileException("Unable to write to " + fileName_ + ": " + error);
    }
    ++writeCount_;
    ++fileWrites;
    // Without a new stamp the object's own write would look like another program's, and the next
    // access would read the file again.
    stamp_ = CurrentStamp();
}

int TIniFile::FileWriteCount() { return fileWrites; }

void TIniFile::EndUpdate() {
    // Updates nest: with two open, the first call lowers the count to 1 and returns, and the
    // second writes if anything changed. A call without an open update does nothing, so the count
    // cannot fall below zero.
    if (updateCount_ == 0 || --updateCount_ > 0 || !pending_) return;
    // Reset before the write, which may throw; a later EndUpdate then does not try these changes
    // again.
    pending_ = false;
    WriteFile();
}

// Only the outermost call discards. A cancel inside another update just lowers the count, and its
// changes are still written if the outer one finishes with EndUpdate.
void TIniFile::CancelUpdate() {
    if (updateCount_ == 0 || --updateCount_ > 0) return;
    // The next read takes the file as it is on disk.
    pending_ = false;
    loaded_ = false;
}

}  // namespace platform
