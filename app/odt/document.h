// A text document as the route printout builds it: paragraphs with a font
// and tables with borders, column widths, cell texts, alignment and cell
// background, in the order they are added.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace odt {

struct TFont {
    std::string Name = "Times New Roman";
    double Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool operator==(const TFont&) const = default;
};

enum class THorzAlign : std::uint8_t { Left, Center, Right };
enum class TVertAlign : std::uint8_t { Top, Middle, Bottom };

struct TColor {
    std::uint8_t R = 255, G = 255, B = 255;
    bool operator==(const TColor&) const = default;
};

struct TParagraph {
    std::string Text;
    TFont Font;
    THorzAlign Align = THorzAlign::Left;
};

struct TCell {
    std::string Text;
    TFont Font;
    THorzAlign Horz = THorzAlign::Left;
    TVertAlign Vert = TVertAlign::Top;
    // No background when unset.
    bool Shaded = false;
    TColor Background;
};

// A table drawn with single lines inside and around it.
class TTable {
public:
    TTable(int rows, int columns);

    int RowCount() const { return rows_; }
    int ColumnCount() const { return columns_; }
    // Cells are numbered from 1, as a word processor's tables are.
    TCell& Cell(int row, int column);
    const TCell& Cell(int row, int column) const;
    // Width in points, 1-based.
    double ColumnWidth(int column) const { return widths_.at(column - 1); }
    void SetColumnWidth(int column, double points) { widths_.at(column - 1) = points; }

    // Font, alignment and background of every cell at once.
    void SetFont(const TFont& font);
    void SetRowFont(int row, const TFont& font, THorzAlign horz);
    void SetColumnFont(int column, const TFont& font, THorzAlign horz);
    void SetAlignment(THorzAlign horz, TVertAlign vert);

private:
    int rows_;
    int columns_;
    std::vector<double> widths_;
    std::vector<TCell> cells_;
};

// One block of the body: a paragraph or a table.
struct TBlock {
    bool IsTable = false;
    std::size_t Index = 0;
};

class TDocument {
public:
    std::string Title;

    TParagraph& AddParagraph(std::string text, const TFont& font);
    // A table at the document's end; a table is always followed by an empty
    // paragraph, so the next one never joins it.
    TTable& AddTable(int rows, int columns);

    const std::vector<TBlock>& Blocks() const { return blocks_; }
    const TParagraph& Paragraph(std::size_t i) const { return paragraphs_[i]; }
    const TTable& Table(std::size_t i) const { return tables_[i]; }
    std::size_t TableCount() const { return tables_.size(); }

private:
    std::vector<TBlock> blocks_;
    std::vector<TParagraph> paragraphs_;
    std::vector<TTable> tables_;
};

}  // namespace odt
