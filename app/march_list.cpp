// The route list and its file.
#include "app/march_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "app/file_problem.h"
#include "app/message_dialog.h"
#include "platform/base/codepage.h"
#include "platform/rtl/atomicfile.h"
#include "routes/app_services.h"
#include "routes/exchange_jobs.h"
#include "routes/file_error.h"
#include "routes/kkm_commands.h"
#include "routes/march_data.h"
#include "routes/march_file.h"

namespace app {

using namespace platform;

namespace {

constexpr unsigned ListCodePage = 1251;
// A list whose files are mostly gone is told in a box that still fits.
constexpr std::size_t MaxLeftOutShown = 10;
constexpr std::size_t FirstNameCut = 18, NameCut = 35;

std::string Cut(const std::string& utf8, std::size_t characters) {
    // No more bytes than characters allowed: no more characters either.
    if (utf8.size() <= characters) return utf8;
    const std::u32string text = Utf8ToUtf32(utf8);
    return text.size() <= characters ? utf8 : Utf32ToUtf8(text.substr(0, characters));
}

// A regular file, through links; asked before a file is opened, as opening a
// pipe or a device would wait or read without end. A NUL ends the name the
// system sees, so a path holding one names no file of its own.
bool IsExistingFile(const std::string& path) {
    struct stat status {};
    return path.find('\0') == std::string::npos && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The message naming the file and why: what a look at its path found, else
// the system's reason for the failure.
std::string FileError(const char* text, const std::string& path, const std::string& found,
                      const std::string& reason) {
    if (!found.empty()) return std::string(text) + "\n" + found;
    return routes::FileMessage(text, path, routes::SystemReasonOf(reason));
}

// Why a line names no file to read: what the system says of the path; a
// line holding a NUL names what comes before it, no file of its own.
std::string MissingCause(const std::string& path) {
    const std::size_t nul = path.find('\0');
    if (nul != std::string::npos) return path.substr(0, nul) + ": в строке есть нулевой символ";
    const std::string problem = OpenProblem(path);
    return problem.empty() ? path + ": нет такого файла" : problem;
}

// A line of the list file as a path: ASCII stands in every code page as it
// is, so only a line with other bytes is converted.
std::string LinePath(std::string_view line) {
    const bool ascii = std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? std::string(line) : CodePageToUtf8(line, ListCodePage);
}

// The line starting at `start`, moving `start` past its end: CR LF, LF or
// CR; the last line may have none.
std::string_view NextLine(std::string_view text, std::size_t& start) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (end < text.size() && text[end] == '\r') ++end;
    if (end < text.size() && text[end] == '\n') ++end;
    start = end;
    return line;
}

// Stands in front of the program's services while it lives: the port stays
// the program's own, what becomes of the messages is the descendant's.
class TServicesInFront : public routes::TAppServices {
public:
    TServicesInFront() : program_(routes::AppServices()) { routes::SetAppServices(this); }
    ~TServicesInFront() override { routes::SetAppServices(&program_); }
    TServicesInFront(const TServicesInFront&) = delete;
    TServicesInFront& operator=(const TServicesInFront&) = delete;

    std::uint8_t GetPortNum() override { return program_.GetPortNum(); }
    void SetPortNum(std::uint8_t number) override { program_.SetPortNum(number); }

protected:
    routes::TAppServices& program_;
};

// Holds back the route data's messages while a load is tried, so that a
// failed try can be read again the usual way and show the usual messages.
class THeldMessages final : public TServicesInFront {
public:
    bool Any() const { return any_; }

    routes::TModalResult ShowMessageDlg(const std::string&, routes::TMsgDlgType, routes::TMsgDlgButtons,
                                        int) override {
        any_ = true;
        return routes::mrCancel;
    }
    void ShowError(const std::string&) override { any_ = true; }
    void ShowInfo(const std::string&) override { any_ = true; }

private:
    bool any_ = false;
};

// Names the file under each error of the route data, so that a message
// about one route of many tells which.
class TNamedMessages final : public TServicesInFront {
public:
    explicit TNamedMessages(std::string fileName) : fileName_(std::move(fileName)) {}

    routes::TModalResult ShowMessageDlg(const std::string& text, routes::TMsgDlgType kind,
                                        routes::TMsgDlgButtons buttons, int helpContext) override {
        return program_.ShowMessageDlg(text, kind, buttons, helpContext);
    }
    // The route data names the file in most of its messages already.
    void ShowError(const std::string& text) override {
        program_.ShowError(text.find(fileName_) == std::string::npos ? text + "\n" + fileName_ : text);
    }
    void ShowInfo(const std::string& text) override { program_.ShowInfo(text); }

private:
    std::string fileName_;
};

// The route as the row shows it: a sound file is read once, its kind taken
// from the load; any other has its kind read first, as its messages tell.
bool LoadRoute(const std::string& fileName, routes::TMarchData& march) {
    march.FileName = fileName;
    {
        THeldMessages held;
        if (march.LoadFromFile() && !held.Any()) return true;
    }
    const std::uint8_t kind = routes::GetMarchFileTyp(fileName);
    if (kind >= routes::MarchKindCount) return false;
    march = routes::TMarchData(kind);
    march.FileName = fileName;
    return march.LoadFromFile();
}

}  // namespace

bool TMarchList::Add(const std::string& fileName) {
    if (Count() >= MaxMarchListRows) return false;
    TMarchListRow row;
    row.FileName = fileName;
    rows_.push_back(std::move(row));
    FillRow(Count() - 1);
    return true;
}

void TMarchList::Delete(int index) {
    if (index >= 0 && index < Count()) rows_.erase(rows_.begin() + index);
}

bool TMarchList::MoveUp(int index) {
    if (index <= 0 || index >= Count()) return false;
    std::swap(rows_[index - 1], rows_[index]);
    return true;
}

bool TMarchList::MoveDown(int index) {
    if (index < 0 || index + 1 >= Count()) return false;
    std::swap(rows_[index], rows_[index + 1]);
    return true;
}

void TMarchList::FillRow(int index) {
    TMarchListRow& row = rows_.at(index);
    if (!IsExistingFile(row.FileName)) {
        TMarchListRow missing;
        missing.FileName = row.FileName;
        missing.Missing = true;
        row = std::move(missing);
        return;
    }
    routes::TMarchData march(routes::mkGorod);
    if (!LoadRoute(row.FileName, march)) return;
    const std::uint8_t kind = march.Kind();
    row.NumMarch = march.NumMarchText();
    if (kind >= routes::mkGorodM)
        row.NameMarch = Cut(Cut(march.NameMarch1Text() + "-", FirstNameCut) + march.NameMarch2Text(), NameCut);
    else
        row.NameMarch.clear();
    row.Typ = kind;
    row.OstCount = march.OstCount();
    row.Size = static_cast<int>(march.KKMSize());
    row.Missing = false;
}

bool TMarchList::RowFileGone(int index) {
    const std::string& fileName = rows_.at(index).FileName;
    if (IsExistingFile(fileName)) return false;
    const std::string problem = OpenProblem(fileName);
    FillRow(index);
    ShowError(std::string(routes::MsgCannotOpen) + "\n" + (problem.empty() ? fileName : problem));
    return true;
}

std::uint8_t TMarchList::RowKind(int index) {
    if (rows_.at(index).Typ < 0) FillRow(index);
    const int kind = rows_[index].Typ;
    if (kind < 0) {
        ShowError("Тип маршрута не определен");
        return 255;
    }
    return static_cast<std::uint8_t>(kind);
}

TMarchList::TWriteStop TMarchList::WriteToKKM(std::uint8_t port) {
    std::vector<routes::TMarchCopy> copies;
    for (int i = 0; i < Count(); ++i) {
        if (RowFileGone(i)) return {i, false};
        const std::uint8_t kind = RowKind(i);
        if (kind >= routes::MarchKindCount) return {i, false};
        routes::TMarchData march(kind);
        march.FileName = rows_[i].FileName;
        {
            TNamedMessages named(march.FileName);
            if (!march.LoadFromFile()) return {i, false};
        }
        // The check also computes the fares of the computed kinds.
        if (!march.CheckForKKM()) return {i, true};
        copies.push_back(routes::DriverCopy(march));
    }
    if (copies.empty()) return {};
    routes::TVemtar9Marchs records;
    for (routes::TMarchCopy& copy : copies) records.push_back(copy.Rec());
    routes::WriteMarchsToKKM(port, records, static_cast<std::uint8_t>(records.size()));
    return {};
}

void TMarchList::RefreshRows() {
    for (int i = 0; i < Count(); ++i) FillRow(i);
}

bool TMarchList::LoadFromFile(const std::string& fileName) {
    std::string bytes, reason;
    bool exists = false;
    if (!ReadWholeFile(fileName, bytes, exists, reason) || !exists) {
        const std::string problem = OpenProblem(fileName);
        ShowError(FileError(routes::MsgCannotOpen, fileName, problem, reason));
        return false;
    }
    rows_.clear();
    std::vector<std::string> missing;
    int line = 0, firstUnread = 0, lastUnread = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        ++line;
        // Taken as it stands: a path may begin or end with blanks.
        const std::string path = LinePath(NextLine(bytes, start));
        if (path.empty()) continue;
        if (Count() >= MaxMarchListRows) {
            if (firstUnread == 0) firstUnread = line;
            lastUnread = line;
        } else if (IsExistingFile(path)) {
            Add(path);
        } else {
            missing.push_back("строка " + std::to_string(line) + ": " + MissingCause(path));
        }
    }
    leftOut_.clear();
    for (std::size_t i = 0; i < missing.size() && i < MaxLeftOutShown; ++i) leftOut_ += missing[i] + "\n";
    if (missing.size() > MaxLeftOutShown)
        leftOut_ += "и ещё строк с такими файлами: " + std::to_string(missing.size() - MaxLeftOutShown) + "\n";
    if (firstUnread != 0) {
        const std::string first = std::to_string(firstUnread), last = std::to_string(lastUnread);
        leftOut_ += (firstUnread == lastUnread ? "строка " + first : "строки " + first + "–" + last) +
                    ": в списке не больше " + std::to_string(MaxMarchListRows) + " маршрутов\n";
    }
    if (!leftOut_.empty()) leftOut_.pop_back();
    return true;
}

bool TMarchList::SaveToFile(const std::string& fileName) const {
    std::string bytes;
    for (const TMarchListRow& row : rows_) {
        std::string line, badChar;
        if (!Utf8ToCodePage(row.FileName, ListCodePage, line, &badChar)) {
            ShowError("Не могу сохранить файл: в пути \"" + row.FileName + "\" есть символ \"" + badChar +
                      "\", которого нет в кодировке файла списка маршрутов");
            return false;
        }
        bytes += line;
        bytes += "\r\n";
    }
    if (const std::string reason = ReplaceFileContent(fileName, bytes); !reason.empty()) {
        const std::string problem = SaveProblem(fileName);
        ShowError(FileError(routes::MsgCannotSave, fileName, problem, reason));
        return false;
    }
    return true;
}

}  // namespace app
