// The document model's tables and the order of its blocks.
#include "app/odt/document.h"

#include <stdexcept>

namespace odt {

// Keeps paragraphs and tables in two separate stores, tied together by a list of blocks that gives
// their order: a block holds a kind and an index into that store. A table's cells lie in one
// array, row by row, and the row and column setters reach them through the same checked 1-based
// lookup.
TTable::TTable(int rows, int columns)
    : rows_(rows), columns_(columns), widths_(static_cast<std::size_t>(columns), 50.0),
      cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {
    if (rows < 1 || columns < 1) throw std::invalid_argument("a table needs a row and a column");
}

TCell& TTable::Cell(int row, int column) {
    return const_cast<TCell&>(static_cast<const TTable&>(*this).Cell(row, column));
}

const TCell& TTable::Cell(int row, int column) const {
    if (row < 1 || row > rows_ || column < 1 || column > columns_) throw std::out_of_range("no such table cell");
    // With 3 columns, row 2, column 1 is (2 - 1) * 3 + 0 = index 3.
    return cells_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(column - 1)];
}

void TTable::SetFont(const TFont& font) {
    for (TCell& cell : cells_) cell.Font = font;
}

void TTable::SetRowFont(int row, const TFont& font, THorzAlign horz) {
    for (int c = 1; c <= columns_; ++c) {
        Cell(row, c).Font = font;
        Cell(row, c).Horz = horz;
    }
}

void TTable::SetColumnFont(int column, const TFont& font, THorzAlign horz) {
    for (int r = 1; r <= rows_; ++r) {
        Cell(r, column).Font = font;
        Cell(r, column).Horz = horz;
    }
}

void TTable::SetAlignment(THorzAlign horz, TVertAlign vert) {
    for (TCell& cell : cells_) {
        cell.Horz = horz;
        cell.Vert = vert;
    }
}

// The reference holds only until the next paragraph is added, by AddTable too, since the vector
// may then move its elements.
TParagraph& TDocument::AddParagraph(std::string text, const TFont& font) {
    blocks_.push_back({false, paragraphs_.size()});
    paragraphs_.push_back({std::move(text), font, THorzAlign::Left});
    return paragraphs_.back();
}

TTable& TDocument::AddTable(int rows, int columns) {
    tables_.emplace_back(rows, columns);
    blocks_.push_back({true, tables_.size() - 1});
    // Adds to paragraphs_ and blocks_ but not to tables_, so the table is still the last one
    // there.
    AddParagraph("", TFont{});
    return tables_.back();
}

}  // namespace odt
