// The rows inside a leaf band: each row holds banded columns side by side
// and is as many lines high as its tallest visible column; the rows stack
// into the band's height.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/object.h"

namespace grid {

class TcxGridBand;
class TcxGridBandedColumn;
class TcxGridBandRows;

class TcxGridBandRow : public platform::Derive<TcxGridBandRow, platform::TObject> {
public:
    explicit TcxGridBandRow(TcxGridBandRows* rows) : rows_(rows) {}
    TcxGridBandRows* Rows() const { return rows_; }

    int Count() const { return static_cast<int>(columns_.size()); }
    TcxGridBandedColumn* Items(int index) const { return columns_.at(static_cast<std::size_t>(index)); }
    int VisibleCount() const { return static_cast<int>(visibleColumns_.size()); }
    TcxGridBandedColumn* VisibleItems(int index) const {
        return visibleColumns_.at(static_cast<std::size_t>(index));
    }
    int Index() const;
    int VisibleIndex() const;
    bool IsFirst() const { return VisibleIndex() == 0; }
    bool IsLast() const;
    // The largest LineCount of the visible columns, at least 1.
    int LineCount() const;
    int LineOffset() const;
    // The sum of the visible columns' Width.
    int Width() const;
    int IndexOf(const TcxGridBandedColumn* column) const;
    void Insert(int index, TcxGridBandedColumn* column);
    void Move(int from, int to);
    // Frees the row when it became empty (the row is gone on return).
    void Delete(int index);
    void RefreshVisible();
    void FitToContent(bool checkSizing, bool fireEvents);

private:
    TcxGridBandRows* rows_;
    std::vector<TcxGridBandedColumn*> columns_;
    std::vector<TcxGridBandedColumn*> visibleColumns_;
};

class TcxGridBandRows : public platform::Derive<TcxGridBandRows, platform::TObject> {
public:
    explicit TcxGridBandRows(TcxGridBand* band) : band_(band) {}
    ~TcxGridBandRows() override;
    TcxGridBand* Band() const { return band_; }

    int Count() const { return static_cast<int>(rows_.size()); }
    TcxGridBandRow* Items(int index) const { return rows_.at(static_cast<std::size_t>(index)).get(); }
    int VisibleCount() const { return static_cast<int>(visibleRows_.size()); }
    TcxGridBandRow* VisibleItems(int index) const { return visibleRows_.at(static_cast<std::size_t>(index)); }
    TcxGridBandRow* FirstVisible() const { return visibleRows_.empty() ? nullptr : visibleRows_.front(); }
    TcxGridBandRow* LastVisible() const { return visibleRows_.empty() ? nullptr : visibleRows_.back(); }
    int IndexOf(const TcxGridBandRow* row) const;
    int VisibleIndexOf(const TcxGridBandRow* row) const;

    int LineCount() const;
    int TotalWidth() const;
    // The line at which the visible row starts.
    int LineOffset(int visibleRowIndex) const;
    // The visible row whose lines hold the line, -1 when none.
    int RowAtLine(int line) const;
    void SetCount(int count);
    TcxGridBandRow* Insert(int index);
    void FitToContent(bool checkSizing, bool fireEvents);
    // Moves the column to row r at column c (-1: the end of the row; r -1:
    // out of every row). A row left empty is freed.
    void MoveColumn(TcxGridBandedColumn* column, int row, int col);
    void RefreshVisible();
    // The row frees itself through here.
    void FreeRow(TcxGridBandRow* row);

private:
    TcxGridBand* band_;
    std::vector<std::unique_ptr<TcxGridBandRow>> rows_;
    std::vector<TcxGridBandRow*> visibleRows_;
};

}  // namespace grid
