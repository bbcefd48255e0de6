// The OpenDocument parts written through libxml2's writer and packed with
// libzip. Automatic styles are shared: one per distinct paragraph look,
// column width, and cell look.
#include "app/odt/writer.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "app/odt/deflate.h"
#include "app/odt/document.h"
#include "app/odt/xml_writer.h"

namespace odt {

// Turns a document into the bytes of an OpenDocument package. Package makes the XML parts as
// strings, deflates all but the media type, then hands them to an archive that is built and read
// back in memory. For the content, a first walk over the blocks names every style and a second
// writes the body with those names, because the styles must stand in the XML before the text that
// uses them. Cells refer to their look by number, and markup already made for the same look and
// text is copied. Faults of the archive surface as std::runtime_error.
const char* const MediaType = "application/vnd.oasis.opendocument.text";

namespace {

const char* const OfficeVersion = "1.2";

struct TNamespace {
    const char* prefix;
    const char* uri;
};

const TNamespace Namespaces[] = {
    {"xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {"xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {"xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {"xmlns:table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {"xmlns:fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
    {"xmlns:svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
    {"xmlns:meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0"},
    {"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
};

// Leaves the root element open: the caller adds the children and ends it. Every prefix is declared
// here, so the parts that start this way can use any of them further down.
void StartRoot(TXmlWriter& xml, const char* name) {
    xml.Start(name);
    for (const TNamespace& ns : Namespaces) xml.Attribute(ns.prefix, ns.uri);
    xml.Attribute("office:version", OfficeVersion);
}

// A length in points, without the locale's decimal separator.
std::string Points(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    // Two decimals are always written, so the zeros stop at the point and never eat into the whole
    // number: 100.00 becomes "100." and then "100pt", 12.50 becomes "12.5pt". The result also
    // serves as a style key, so lengths equal to two decimals share a style.
    std::string text(buffer, result.ptr);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + "pt";
}

std::string Hex(const TColor& color) {
    static const char digits[] = "0123456789abcdef";
    std::string text = "#";
    // High half of the byte first, then the low one: 255, 128, 0 gives "#ff8000".
    for (std::uint8_t v : {color.R, color.G, color.B}) {
        text += digits[v >> 4];
        text += digits[v & 15];
    }
    return text;
}

// The format's words follow the direction of the text, hence start and end for left and right. The
// word is also part of the paragraph style's key, so each alignment needs a word of its own.
const char* AlignName(THorzAlign align) {
    switch (align) {
    case THorzAlign::Center: return "center";
    case THorzAlign::Right: return "end";
    default: return "start";
    }
}

const char* VertName(TVertAlign align) {
    switch (align) {
    case TVertAlign::Middle: return "middle";
    case TVertAlign::Bottom: return "bottom";
    default: return "top";
    }
}

void FontFaces(TXmlWriter& xml, const std::vector<std::string>& names) {
    xml.Start("office:font-face-decls");
    for (const std::string& name : names) {
        xml.Start("style:font-face");
        xml.Attribute("style:name", name);
        // The family is quoted inside the attribute because a name may hold blanks, as 'Times New
        // Roman' does; style:name carries it bare, and that is what style:font-name refers to.
        xml.Attribute("svg:font-family", "'" + name + "'");
        xml.Attribute("style:font-family-generic", "roman");
        xml.Attribute("style:font-pitch", "variable");
        xml.End();
    }
    xml.End();
}

// Used for the paragraph styles and for the default style alike. Weight and style are written even
// when normal, so a paragraph style states its whole look and inherits none of it.
void TextProperties(TXmlWriter& xml, const TFont& font) {
    xml.Start("style:text-properties");
    xml.Attribute("style:font-name", font.Name);
    xml.Attribute("fo:font-size", Points(font.Size));
    xml.Attribute("fo:font-weight", font.Bold ? "bold" : "normal");
    xml.Attribute("fo:font-style", font.Italic ? "italic" : "normal");
    // Cyrillic is laid out with the western font; the complex-script one is
    // set alike so that no other face creeps in.
    xml.Attribute("style:font-name-complex", font.Name);
    xml.Attribute("style:font-size-complex", Points(font.Size));
    xml.Attribute("style:font-weight-complex", font.Bold ? "bold" : "normal");
    xml.Attribute("style:font-style-complex", font.Italic ? "italic" : "normal");
    xml.End();
}

// The automatic styles of one document, named in the order first met.
class TStyles {
public:
    // What a table's markup names: its columns' styles and the look of
    // each cell, row by row.
    struct TTableStyles {
        // The pointers lead to the names inside columns_, whose map nodes stay where they are as
        // further styles are added.
        std::vector<const std::string*> Columns;
        std::vector<std::uint32_t> CellLooks;
    };

    // The whole document is walked once, so all styles are known before any of them is written.
    // The document must outlive this object and stay unchanged, since cellNames_ points at its
    // cells.
    explicit TStyles(const TDocument& document) : tables_(document.TableCount()) {
        for (const TBlock& block : document.Blocks()) {
            if (!block.IsTable) {
                const TParagraph& p = document.Paragraph(block.Index);
                ParagraphStyle(p.Font, p.Align);
                continue;
            }
            const TTable& table = document.Table(block.Index);
            TTableStyles& named = tables_[block.Index];
            for (int c = 1; c <= table.ColumnCount(); ++c) named.Columns.push_back(&ColumnStyle(table.ColumnWidth(c)));
            named.CellLooks.reserve(static_cast<std::size_t>(table.RowCount()) *
                                    static_cast<std::size_t>(table.ColumnCount()));
            // Row by row, column by column: Table reads the looks back with a plain counter in
            // this same order.
            for (int r = 1; r <= table.RowCount(); ++r)
                for (int c = 1; c <= table.ColumnCount(); ++c) named.CellLooks.push_back(CellLook(table.Cell(r, c)));
        }
    }

    const TTableStyles& Table(std::size_t index) const { return tables_[index]; }
    std::size_t LookCount() const { return cellNames_.size(); }
    // The style names of a cell look and of its paragraph.
    std::pair<const std::string*, const std::string*> LookStyles(std::uint32_t look) const {
        return cellNames_[look].second;
    }

    // Meets a look for the first time only during the constructor's walk. Later calls, while the
    // body is written, find the name already there; a new look at that point would get a name
    // whose style was never written.
    const std::string& ParagraphStyle(const TFont& font, THorzAlign align) {
        // Bold 10 point Times New Roman aligned left gives "Times New Roman|10ptbstart". The bar
        // keeps a name that ends in digits apart from the size.
        const std::string key = font.Name + '|' + Points(font.Size) + (font.Bold ? "b" : "") +
                                (font.Italic ? "i" : "") + AlignName(align);
        return Name(paragraphs_, key, "P", [&] { paragraphLooks_.push_back({font, align}); });
    }
    const std::string& ColumnStyle(double width) {
        return Name(columns_, Points(width), "Co", [&] { columnWidths_.push_back(width); });
    }
    // A document has a handful of cell looks, each kept with its style
    // names. Neighbouring cells mostly share a look: the last one found is
    // tried first.
    std::uint32_t CellLook(const TCell& cell) {
        // The bound matters for the first cell, when there is no look yet to compare with.
        if (last_ < cellNames_.size() && SameLook(*cellNames_[last_].first, cell)) return last_;
        // The search runs on last_ itself. When nothing matches it ends equal to the size, which
        // is the very index the look pushed below receives.
        for (last_ = 0; last_ < cellNames_.size(); ++last_)
            if (SameLook(*cellNames_[last_].first, cell)) return last_;
        cellNames_.push_back({&cell, {&CellStyle(cell), &ParagraphStyle(cell.Font, cell.Horz)}});
        return last_;
    }
    // Only the vertical alignment and the background count here, the font and horizontal alignment
    // being the paragraph's. A middle cell shaded 192, 192, 192 has the key "middle#c0c0c0", an
    // unshaded one just "middle", so several looks may share one cell style.
    const std::string& CellStyle(const TCell& cell) {
        const std::string key = std::string(VertName(cell.Vert)) + (cell.Shaded ? Hex(cell.Background) : "");
        return Name(cells_, key, "Ce", [&] { cellLooks_.push_back(cell); });
    }

    // Looks through the paragraph styles alone, which is enough because each cell look registers
    // one for its text. Names come in the order first met, without repeats.
    std::vector<std::string> FontNames() const {
        std::vector<std::string> names;
        for (const auto& look : paragraphLooks_) {
            bool known = false;
            for (const std::string& n : names) known = known || n == look.first.Name;
            if (!known) names.push_back(look.first.Name);
        }
        return names;
    }

    // The names are rebuilt from the positions in the three vectors, so entry 0 must be the look
    // that Name called P1, Co1 or Ce1. Call it once all looks are registered.
    void Write(TXmlWriter& xml) const {
        for (std::size_t i = 0; i < paragraphLooks_.size(); ++i) {
            xml.Start("style:style");
            xml.Attribute("style:name", "P" + std::to_string(i + 1));
            xml.Attribute("style:family", "paragraph");
            xml.Attribute("style:parent-style-name", "Standard");
            xml.Start("style:paragraph-properties");
            xml.Attribute("fo:text-align", AlignName(paragraphLooks_[i].second));
            xml.End();
            TextProperties(xml, paragraphLooks_[i].first);
            xml.End();
        }
        for (std::size_t i = 0; i < columnWidths_.size(); ++i) {
            xml.Start("style:style");
            xml.Attribute("style:name", "Co" + std::to_string(i + 1));
            xml.Attribute("style:family", "table-column");
            xml.Start("style:table-column-properties");
            xml.Attribute("style:column-width", Points(columnWidths_[i]));
            xml.End();
            xml.End();
        }
        for (std::size_t i = 0; i < cellLooks_.size(); ++i) {
            const TCell& cell = cellLooks_[i];
            xml.Start("style:style");
            xml.Attribute("style:name", "Ce" + std::to_string(i + 1));
            xml.Attribute("style:family", "table-cell");
            xml.Start("style:table-cell-properties");
            xml.Attribute("fo:border", "0.5pt solid #000000");
            xml.Attribute("fo:padding", "1.5pt");
            xml.Attribute("style:vertical-align", VertName(cell.Vert));
            if (cell.Shaded) xml.Attribute("fo:background-color", Hex(cell.Background));
            xml.End();
            xml.End();
        }
    }

private:
    // Returns the style name kept for a key, or makes the next one. `add` records the look in the
    // vector that belongs to the map, so vector and map grow together and the number in the name
    // is the vector index plus one.
    template <class Add>
    const std::string& Name(std::map<std::string, std::string>& names, const std::string& key, const char* prefix,
                            Add add) {
        auto it = names.find(key);
        if (it == names.end()) {
            add();
            // The number is worked out before the insertion: with two names present the new one is
            // P3, matching index 2 in the vector.
            it = names.emplace(key, prefix + std::to_string(names.size() + 1)).first;
        }
        return it->second;
    }

    // The font's name is compared last: the rest tells most looks apart.
    static bool SameLook(const TCell& a, const TCell& b) {
        // Background is compared even for unshaded cells. Two of them may thus count as different
        // looks, yet CellStyle still gives both the same name.
        return a.Shaded == b.Shaded && a.Horz == b.Horz && a.Vert == b.Vert && a.Background == b.Background &&
               a.Font.Size == b.Font.Size && a.Font.Bold == b.Font.Bold && a.Font.Italic == b.Font.Italic &&
               a.Font.Name == b.Font.Name;
    }

    std::map<std::string, std::string> paragraphs_, columns_, cells_;
    // A sample cell from the document for each look, with its cell style and paragraph style
    // names; the index is the look's number.
    std::vector<std::pair<const TCell*, std::pair<const std::string*, const std::string*>>> cellNames_;
    std::uint32_t last_ = 0;
    std::vector<TTableStyles> tables_;
    std::vector<std::pair<TFont, THorzAlign>> paragraphLooks_;
    std::vector<double> columnWidths_;
    // Copies, of which Write uses just the vertical alignment and the shading.
    std::vector<TCell> cellLooks_;
};

// Blanks, tabs and line breaks as the format keeps them: a blank after
// other text stays text, every further blank of the run is counted.
void Spans(TXmlWriter& xml, std::string_view text) {
    std::string run;
    const auto element = [&](const char* name, std::size_t count) {
        xml.Text(run);
        run.clear();
        xml.Start(name);
        // A count of one is the format's default, so it is left out.
        if (count > 1) xml.Attribute("text:c", std::to_string(count));
        xml.End();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t') {
            element("text:tab", 1);
        } else if (c == '\n') {
            element("text:line-break", 1);
        } else if (c != ' ') {
            run += c;
        } else {
            std::size_t end = i;
            while (end < text.size() && text[end] == ' ') ++end;
            std::size_t count = end - i;
            // A blank at the start or after a tab or line break would be dropped by a reader as
            // leading white space, so there all blanks are counted. In "a", three blanks, "b" the
            // first blank stays text and the other two become a text:s with the count 2.
            if (i > 0 && text[i - 1] != '\t' && text[i - 1] != '\n') {
                run += ' ';
                --count;
            }
            if (count > 0) element("text:s", count);
            // The loop's own step then moves on to the first character after the blanks.
            i = end - 1;
        }
    }
    xml.Text(run);
}

void Paragraph(TXmlWriter& xml, const std::string& style, const std::string& text) {
    xml.Start("text:p");
    xml.Attribute("text:style-name", style);
    Spans(xml, text);
    xml.End();
}

// The markup of table cells: it depends only on the cell's look and its
// text, and most cells of a fare matrix repeat another's (the grey ones all
// alike), so each is written once and copied after.
class TCellMarkup {
public:
    // One map for each look is made here, so the styles must be complete: Get indexes known_ by
    // look without a check.
    explicit TCellMarkup(const TStyles& styles) : styles_(styles), known_(styles.LookCount()) {}

    // The reference stays good while further cells are added, since growth of the map does not
    // move its elements.
    const std::string& Get(std::uint32_t look, const std::string& text) {
        std::unordered_map<std::string, std::string>& known = known_[look];
        auto it = known.find(text);
        if (it != known.end()) return it->second;
        const auto [cellStyle, paragraphStyle] = styles_.LookStyles(look);
        // A single fragment writer serves all cells; Take hands over this cell's markup before the
        // next one is started.
        fragment_.Start("table:table-cell");
        fragment_.Attribute("table:style-name", *cellStyle);
        fragment_.Attribute("office:value-type", "string");
        Paragraph(fragment_, *paragraphStyle, text);
        fragment_.End();
        return known.emplace(text, fragment_.Take()).first->second;
    }

private:
    const TStyles& styles_;
    TXmlWriter fragment_{TXmlWriter::Fragment};
    // By look, the markup of each text.
    std::vector<std::unordered_map<std::string, std::string>> known_;
};

// The columns and rows are put together here and go to the writer in one
// piece, as it would write them (a table has a row and a column at least,
// and its columns close at once). Style names are the writer's own and need
// no escaping.
void Table(TXmlWriter& xml, const TStyles& styles, TCellMarkup& cells, const TTable& table, std::size_t index,
           std::string& body) {
    // TableStyles builds the same name from the same index, and that is all that links a table to
    // its style: the first table and its style are both "Table1".
    const std::string name = "Table" + std::to_string(index + 1);
    xml.Start("table:table");
    xml.Attribute("table:name", name);
    xml.Attribute("table:style-name", name);
    const TStyles::TTableStyles& named = styles.Table(index);
    // The caller's buffer is emptied, not made anew, so later tables can reuse the room of earlier
    // ones.
    body.clear();
    for (const std::string* column : named.Columns)
        body.append("<table:table-column table:style-name=\"").append(*column).append("\"/>");
    // Runs on across the rows, in step with the order in which TStyles stored the looks.
    std::size_t look = 0;
    for (int r = 1; r <= table.RowCount(); ++r) {
        body += "<table:table-row>";
        for (int c = 1; c <= table.ColumnCount(); ++c)
            body += cells.Get(named.CellLooks[look++], table.Cell(r, c).Text);
        body += "</table:table-row>";
    }
    xml.Raw(body);
    xml.End();
}

void TableStyles(TXmlWriter& xml, const TDocument& document) {
    for (std::size_t i = 0; i < document.TableCount(); ++i) {
        const TTable& table = document.Table(i);
        // The table's width is the sum of its columns: three at the default 50 points give
        // "150pt".
        double width = 0;
        for (int c = 1; c <= table.ColumnCount(); ++c) width += table.ColumnWidth(c);
        xml.Start("style:style");
        xml.Attribute("style:name", "Table" + std::to_string(i + 1));
        xml.Attribute("style:family", "table");
        xml.Start("style:table-properties");
        xml.Attribute("style:width", Points(width));
        xml.Attribute("table:align", "left");
        // Each cell has a border of its own; collapsing lets neighbours share one line where they
        // meet.
        xml.Attribute("table:border-model", "collapsing");
        xml.End();
        xml.End();
    }
}

struct ZipDeleter {
    // Drops the archive without writing it, for the paths that leave by an exception before
    // zip_close has succeeded.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceDeleter {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// The reason is copied into a string before the throw, because unwinding may free the archive or
// source that owns the error.
[[noreturn]] void ZipFailed(const char* what, zip_error_t* error) {
    const std::string reason = error ? zip_error_strerror(error) : "";
    throw std::runtime_error(std::string("cannot pack the document: ") + what + (reason.empty() ? "" : ": " + reason));
}

// The state behind one archive entry. `part` is borrowed; the reader itself is freed by the
// source's free command.
struct TDeflatedReader {
    const TDeflated* part;
    std::size_t position;
    zip_error_t error;
};

// Serves a part deflated ahead as data the archive stores as it is: the
// statistics name the method, sizes and check sum, so the archive neither
// compresses it again nor reads it twice.
zip_int64_t DeflatedSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* reader = static_cast<TDeflatedReader*>(state);
    switch (command) {
    // Every opening starts again at the first byte.
    case ZIP_SOURCE_OPEN: reader->position = 0; return 0;
    case ZIP_SOURCE_READ: {
        // Never more than what is left, so at the end n is 0, which tells libzip that the data is
        // finished.
        const std::size_t n = std::min<std::size_t>(length, reader->part->Bytes.size() - reader->position);
        std::memcpy(data, reader->part->Bytes.data() + reader->position, n);
        reader->position += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &reader->error);
        if (!stat) return -1;
        zip_stat_init(stat);
        // Only the fields flagged here count as known. `size` is the length before deflating,
        // comp_size the bytes actually served.
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        stat->size = reader->part->Size;
        stat->comp_size = reader->part->Bytes.size();
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->crc = reader->part->Crc;
        return sizeof(*stat);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, &reader->error);
        if (!attributes) return -1;
        // The flag bits that say "best compression", as the archive's own
        // compressor sets them.
        attributes->valid |= ZIP_FILE_ATTRIBUTES_VERSION_NEEDED | ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        attributes->version_needed = 20;
        attributes->general_purpose_bit_flags = 2;
        // The mask 6 covers bits 1 and 2, and the value 2 sets the first of them and clears the
        // second; other flags are left to the archive.
        attributes->general_purpose_bit_mask = 6;
        return sizeof(*attributes);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&reader->error, data, length);
    case ZIP_SOURCE_FREE:
        // The source owns the reader once it has been created, and this is where that ownership
        // ends.
        zip_error_fini(&reader->error);
        delete reader;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_GET_FILE_ATTRIBUTES, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&reader->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Takes over `source`, which may be null when its creation failed; that is reported here, for both
// kinds of entry.
void AddEntry(zip_t* archive, const char* name, zip_source_t* source, zip_int32_t method) {
    if (!source) ZipFailed(name, zip_get_error(archive));
    const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive owns the source only after a successful add, so on failure it is still ours
        // to free.
        zip_source_free(source);
        ZipFailed(name, zip_get_error(archive));
    }
    // The method has to agree with what the source reports: for a part already deflated this makes
    // the archive copy the bytes as they are.
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0) < 0)
        ZipFailed(name, zip_get_error(archive));
}

void AddStored(zip_t* archive, const char* name, const std::string& bytes) {
    // The final 0 leaves the buffer with the caller, and it is not copied: `bytes` must live until
    // the archive is closed.
    AddEntry(archive, name, zip_source_buffer(archive, bytes.data(), bytes.size(), 0), ZIP_CM_STORE);
}

// `part` stays until the archive is closed.
void AddDeflated(zip_t* archive, const char* name, const TDeflated& part) {
    auto* reader = new TDeflatedReader{&part, 0, {}};
    zip_error_init(&reader->error);
    zip_source_t* source = zip_source_function(archive, DeflatedSource, reader);
    // Without a source no free command will ever come, so the reader is released here; AddEntry
    // then throws for the null source.
    if (!source) {
        zip_error_fini(&reader->error);
        delete reader;
    }
    AddEntry(archive, name, source, ZIP_CM_DEFLATE);
}

}  // namespace

std::string ContentXml(const TDocument& document) {
    // Must come first: the fonts, the styles and the cell markup below all draw on the finished
    // walk.
    TStyles styles(document);
    TXmlWriter xml;
    // A cell takes some 140 bytes, a paragraph some 100.
    std::size_t cellCount = 0;
    for (std::size_t i = 0; i < document.TableCount(); ++i)
        cellCount += static_cast<std::size_t>(document.Table(i).RowCount()) *
                     static_cast<std::size_t>(document.Table(i).ColumnCount());
    // One table of 10 rows and 9 columns, with the empty paragraph after it, reserves 8192 + 160 *
    // 90 + 100 * 2 = 22792 bytes.
    xml.Reserve(8192 + 160 * cellCount + 100 * document.Blocks().size());
    StartRoot(xml, "office:document-content");
    FontFaces(xml, styles.FontNames());
    xml.Start("office:automatic-styles");
    styles.Write(xml);
    TableStyles(xml, document);
    xml.End();
    xml.Start("office:body");
    xml.Start("office:text");
    TCellMarkup cells(styles);
    std::string body;
    // The blocks alone give the order of the body; paragraphs and tables are fetched by their
    // index.
    for (const TBlock& block : document.Blocks()) {
        if (block.IsTable) {
            Table(xml, styles, cells, document.Table(block.Index), block.Index, body);
        } else {
            const TParagraph& p = document.Paragraph(block.Index);
            Paragraph(xml, styles.ParagraphStyle(p.Font, p.Align), p.Text);
        }
    }
    xml.End();
    xml.End();
    xml.End();
    return xml.Finish();
}

std::string StylesXml() {
    // A default font, so the document's base look follows the defaults of TFont.
    const TFont font;
    TXmlWriter xml;
    StartRoot(xml, "office:document-styles");
    FontFaces(xml, {font.Name});
    xml.Start("office:styles");
    xml.Start("style:default-style");
    xml.Attribute("style:family", "paragraph");
    TextProperties(xml, font);
    xml.End();
    // The parent of every P style in the content. It sets nothing of its own and so takes the
    // default style's font.
    xml.Start("style:style");
    xml.Attribute("style:name", "Standard");
    xml.Attribute("style:family", "paragraph");
    xml.Attribute("style:class", "text");
    xml.End();
    xml.End();
    xml.Start("office:automatic-styles");
    xml.Start("style:page-layout");
    xml.Attribute("style:name", "Page");
    xml.Start("style:page-layout-properties");
    // A4 portrait with margins that leave room for a matrix of nine columns.
    xml.Attribute("fo:page-width", "210mm");
    xml.Attribute("fo:page-height", "297mm");
    xml.Attribute("style:print-orientation", "portrait");
    // Leaves 180 mm, about 510 points, of text width; nine columns at the default 50 points take
    // 450.
    for (const char* margin : {"fo:margin-top", "fo:margin-bottom", "fo:margin-left", "fo:margin-right"})
        xml.Attribute(margin, "15mm");
    xml.End();
    xml.End();
    xml.End();
    xml.Start("office:master-styles");
    xml.Start("style:master-page");
    // Ties the pages to the layout named "Page" above; the two names must agree.
    xml.Attribute("style:name", "Standard");
    xml.Attribute("style:page-layout-name", "Page");
    xml.End();
    xml.End();
    xml.End();
    return xml.Finish();
}

std::string MetaXml(const TDocument& document) {
    TXmlWriter xml;
    StartRoot(xml, "office:document-meta");
    xml.Start("office:meta");
    xml.Start("meta:generator");
    xml.Text("Trevanto");
    xml.End();
    xml.Start("dc:title");
    xml.Text(document.Title);
    xml.End();
    xml.End();
    xml.End();
    return xml.Finish();
}

std::string ManifestXml() {
    TXmlWriter xml;
    // Not begun with StartRoot, since the manifest has a namespace and a version attribute of its
    // own.
    xml.Start("manifest:manifest");
    xml.Attribute("xmlns:manifest", "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
    xml.Attribute("manifest:version", OfficeVersion);
    const std::pair<const char*, const char*> entries[] = {
        {"/", MediaType},
        {"content.xml", "text/xml"},
        {"styles.xml", "text/xml"},
        {"meta.xml", "text/xml"},
    };
    for (const auto& [path, type] : entries) {
        xml.Start("manifest:file-entry");
        xml.Attribute("manifest:full-path", path);
        // Compared as text, since == on the bare pointers would compare addresses. The entry "/"
        // stands for the package as a whole and has the same media type as the mimetype part.
        if (std::string_view(path) == "/") xml.Attribute("manifest:version", OfficeVersion);
        xml.Attribute("manifest:media-type", type);
        xml.End();
    }
    xml.End();
    return xml.Finish();
}

std::string Package(const TDocument& document) {
    // Runs parallel to `names`. Both `parts` and `deflated` are declared before the archive and so
    // outlive it, as the entries read from them without copying.
    const std::string parts[] = {MediaType, ContentXml(document), StylesXml(), MetaXml(document), ManifestXml()};
    const char* const names[] = {"mimetype", "content.xml", "styles.xml", "meta.xml", "META-INF/manifest.xml"};
    // The parts are deflated before the archive is made: libzip would
    // compress the large content in one pass on one thread.
    TDeflated deflated[std::size(parts)];
    // Starts at 1 because the media type is stored, not deflated.
    for (std::size_t i = 1; i < std::size(parts); ++i) deflated[i] = Deflate(parts[i]);

    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceDeleter> memory(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!memory) ZipFailed("memory", &error);
    std::unique_ptr<zip_t, ZipDeleter> archive(zip_open_from_source(memory.get(), ZIP_TRUNCATE, &error));
    if (!archive) ZipFailed("archive", &error);
    // The archive takes a reference of its own; ours reads the result.
    zip_source_keep(memory.get());
    // The format wants mimetype first and uncompressed, so that the file's type can be read near
    // its start without unpacking.
    AddStored(archive.get(), names[0], parts[0]);
    for (std::size_t i = 1; i < std::size(parts); ++i) AddDeflated(archive.get(), names[i], deflated[i]);
    // The entries are read and the package is written only now; until then the archive merely
    // refers to them.
    if (zip_close(archive.get()) < 0) ZipFailed("close", zip_get_error(archive.get()));
    // A successful zip_close has already freed the archive, so the deleter must not run on it
    // again.
    archive.release();

    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size comes from the finished package and fixes the length of the string it is read into.
    if (zip_source_stat(memory.get(), &stat) < 0 || zip_source_open(memory.get()) < 0)
        ZipFailed("result", zip_source_error(memory.get()));
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_source_read(memory.get(), bytes.data(), stat.size);
    zip_source_close(memory.get());
    // Catches a short read as well as the -1 of a failed one.
    if (read != static_cast<zip_int64_t>(stat.size)) ZipFailed("result", zip_source_error(memory.get()));
    return bytes;
}

}  // namespace odt
