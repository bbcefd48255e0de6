// The route list: route files in the order they go into the register, each
// row showing what its file holds; read from and written to a route-list
// file (code page 1251, one path per line ended by CR LF, nothing else).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The register holds no more routes.
constexpr int MaxMarchListRows = 255;

struct TMarchListRow {
    std::string FileName;
    std::string NumMarch;
    std::string NameMarch;
    // -1 while the file's kind could not be read.
    int Typ = -1;
    int OstCount = 0;
    int Size = 0;
    // The file was gone when the row was last filled: the row holds nothing
    // of the route it named.
    bool Missing = false;
};

class TMarchList {
public:
    int Count() const { return static_cast<int>(rows_.size()); }
    const TMarchListRow& Row(int index) const { return rows_.at(index); }
    const std::vector<TMarchListRow>& Rows() const { return rows_; }

    // Appends a row for the file and fills it; false, changing nothing,
    // when the list is full.
    bool Add(const std::string& fileName);
    void Delete(int index);
    void Clear() { rows_.clear(); }
    // False, changing nothing, for the first row up or the last one down.
    bool MoveUp(int index);
    bool MoveDown(int index);

    // Fills the row from its file. A file that is gone empties the row and
    // marks it missing, saying nothing; one whose kind or content cannot be
    // read (its message shown) leaves the row as it was.
    void FillRow(int index);
    // True, with the row marked missing and "Не могу открыть файл" naming
    // the file and the cause, when the row's file is gone.
    bool RowFileGone(int index);
    void RefreshRows();

    // The row's route kind 0..5. A row whose kind could not be read when it
    // was filled is read again; still unknown, "Тип маршрута не определен"
    // is shown and 255 returned.
    std::uint8_t RowKind(int index);

    // Where writing the list into the register stopped: the row, -1 when
    // nothing stopped it; whether that row's route failed its checks (the
    // user mends it in an editor) rather than being unreadable.
    struct TWriteStop {
        int Row = -1;
        bool CheckFailed = false;
    };
    // Loads and checks every row's route in order; only when all pass
    // writes them all into the register in one exchange. A row that stops
    // it has shown its message, naming its file when the file is gone or
    // cannot be read, and nothing is written.
    TWriteStop WriteToKKM(std::uint8_t port);

    // Replaces the rows by the file's existing routes, at most 255, each
    // filled. False after "Не могу открыть файл" naming the file and why
    // when the file cannot be read; the rows then stay as they were.
    bool LoadFromFile(const std::string& fileName);
    // The lines of the file last read that did not become rows, one per
    // line of text ("строка 3: <path>: <why>"), the routes past the 255th
    // together; empty lines name nothing and are not told. "" when every
    // line became a row.
    const std::string& LeftOut() const { return leftOut_; }
    // Writes the whole list at once: a failure leaves the previous file as
    // it was. False after its message: a path the list's code page cannot
    // hold is named; a failed write gives "Не могу сохранить файл" with the
    // file and why.
    bool SaveToFile(const std::string& fileName) const;

private:
    std::vector<TMarchListRow> rows_;
    std::string leftOut_;
};

}  // namespace app
