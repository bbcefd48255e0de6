// The OpenDocument writer: the package rules an office suite relies on,
// and the body read back with an independent reader (texts, fonts, tables,
// widths, borders, alignment, shading).
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <set>
#include <string>

#include "app/odt/document.h"
#include "app/odt/writer.h"
#include "app/tests/odt_reader.h"

namespace app_test {
namespace {

// Shared by the package test and the look test, whose expected counts, texts and styles follow
// from these calls; a change here has to be carried over to both.
odt::TDocument Sample() {
    odt::TDocument doc;
    doc.Title = "Городской маршрут - 12А";
    doc.AddParagraph("Городской маршрут - 12А", {.Size = 14, .Bold = true});
    doc.AddParagraph("Параметры", {.Size = 12, .Bold = true, .Italic = true});
    odt::TTable& table = doc.AddTable(2, 3);
    // The settings for the whole table come first and row 1 is set after them, so row 1 is
    // expected at size 10, bold and centered, while row 2 keeps size 8 and the right alignment.
    table.SetFont({.Size = 8});
    table.SetColumnWidth(1, 50);
    table.SetColumnWidth(2, 62.5);
    table.SetColumnWidth(3, 120);
    table.SetAlignment(odt::THorzAlign::Right, odt::TVertAlign::Middle);
    table.SetRowFont(1, {.Size = 10, .Bold = true}, odt::THorzAlign::Center);
    table.Cell(1, 2).Text = "до 2";
    table.Cell(2, 1).Text = "от 1";
    table.Cell(2, 2).Text = "2,68р";
    table.Cell(2, 3).Shaded = true;
    // 217 is d9 in hexadecimal, hence the "#d9d9d9" expected on reading back.
    table.Cell(2, 3).Background = {217, 217, 217};
    doc.AddParagraph("Номер маршрута: 12А", {.Size = 10});
    return doc;
}

// Collects the paths of the entries that also carry a non-empty media type. An entry without one
// is left out, so the comparison with the package's parts fails for it as it would for a missing
// entry. A manifest that does not parse gives an empty set.
std::set<std::string> ManifestPaths(const std::string& manifest) {
    std::set<std::string> paths;
    xmlDoc* doc = xmlReadMemory(manifest.data(), static_cast<int>(manifest.size()), nullptr, nullptr, 0);
    if (!doc) return paths;
    for (xmlNode* n = xmlDocGetRootElement(doc)->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        xmlChar* path = xmlGetProp(n, reinterpret_cast<const xmlChar*>("full-path"));
        xmlChar* type = xmlGetProp(n, reinterpret_cast<const xmlChar*>("media-type"));
        if (path && type && *type) paths.insert(reinterpret_cast<const char*>(path));
        // xmlGetProp returns a copy that the caller owns, so both strings are released for each
        // entry, also when the path was not taken.
        xmlFree(path);
        xmlFree(type);
    }
    xmlFreeDoc(doc);
    return paths;
}

TEST(OdtWriterTest, ThePackageFollowsTheContainerRules) {
    const std::string bytes = odt::Package(Sample());
    // The media type can be read at a fixed offset of the file: the first
    // entry, named "mimetype", stored, without an extra field.
    ASSERT_GT(bytes.size(), 38u + std::strlen(odt::MediaType));
    // The signature of a ZIP local file header. The length is passed along with the literal so
    // that exactly these four bytes are compared.
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    // Bytes 28 and 29 hold the length of the extra field. With it zero, the 30 bytes of fixed
    // header and the 8 letters of "mimetype" put the media type at offset 38.
    EXPECT_EQ(bytes[28], 0);
    EXPECT_EQ(bytes[29], 0);
    EXPECT_EQ(bytes.substr(30, 8), "mimetype");
    EXPECT_EQ(bytes.substr(38, std::strlen(odt::MediaType)), odt::MediaType);

    const std::vector<TPackagePart> parts = ReadPackage(bytes);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0].Name, "mimetype");
    EXPECT_TRUE(parts[0].Stored);
    EXPECT_EQ(parts[0].Bytes, odt::MediaType);
    // "/" stands for the package itself and has no part of its own, so it is put in by hand. The
    // loop starts at 1 and passes over the manifest, so neither "mimetype" nor the manifest is
    // expected in the list.
    std::set<std::string> listed = {"/"};
    for (std::size_t i = 1; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i].Name);
        EXPECT_FALSE(parts[i].Stored);
        EXPECT_TRUE(ParsesAsXml(parts[i].Bytes));
        if (parts[i].Name != "META-INF/manifest.xml") {
            listed.insert(parts[i].Name);
            EXPECT_NE(parts[i].Bytes.find("office:version=\"1.2\""), std::string::npos);
        }
    }
    const TPackagePart* manifest = FindPart(parts, "META-INF/manifest.xml");
    ASSERT_NE(manifest, nullptr);
    // Comparing whole sets catches both a part the manifest forgets and a path it lists without a
    // part.
    EXPECT_EQ(ManifestPaths(manifest->Bytes), listed);
    EXPECT_NE(manifest->Bytes.find(std::string("manifest:media-type=\"") + odt::MediaType + "\""), std::string::npos);
    for (const char* part : {"content.xml", "styles.xml"})
        EXPECT_NE(FindPart(parts, part)->Bytes.find("<style:font-face style:name=\"Times New Roman\""),
                  std::string::npos)
            << part;
    EXPECT_NE(FindPart(parts, "meta.xml")->Bytes.find("<dc:title>Городской маршрут - 12А</dc:title>"),
              std::string::npos);
}

TEST(OdtWriterTest, TheBodyReadsBackWithItsLook) {
    const std::vector<TReadBlock> body = ReadBody(odt::ContentXml(Sample()));
    // Three paragraphs and a table were added; the fifth block is the empty paragraph that follows
    // the table.
    ASSERT_EQ(body.size(), 5u);
    EXPECT_EQ(body[0].Text, "Городской маршрут - 12А");
    EXPECT_EQ(body[0].Look.Font, "Times New Roman");
    EXPECT_EQ(body[0].Look.Size, 14);
    EXPECT_TRUE(body[0].Look.Bold);
    EXPECT_FALSE(body[0].Look.Italic);
    EXPECT_EQ(body[1].Look.Size, 12);
    EXPECT_TRUE(body[1].Look.Bold && body[1].Look.Italic);

    const TReadBlock& table = body[2];
    ASSERT_TRUE(table.IsTable);
    // Widths are compared as text: a whole number is written without a fraction and 62.5 keeps its
    // own.
    EXPECT_EQ(table.Widths, (std::vector<std::string>{"50pt", "62.5pt", "120pt"}));
    ASSERT_EQ(table.Rows.size(), 2u);
    for (const auto& row : table.Rows) {
        ASSERT_EQ(row.size(), 3u);
        for (const TReadCell& cell : row) {
            // Sample sets no border, so this is the one a table has by default.
            EXPECT_EQ(cell.Border, "0.5pt solid #000000");
            EXPECT_EQ(cell.Vertical, "middle");
        }
    }
    EXPECT_EQ(table.Rows[0][1].Text, "до 2");
    EXPECT_EQ(table.Rows[0][1].Look.Align, "center");
    EXPECT_TRUE(table.Rows[0][1].Look.Bold);
    EXPECT_EQ(table.Rows[0][1].Look.Size, 10);
    EXPECT_EQ(table.Rows[1][1].Text, "2,68р");
    // THorzAlign::Right is written as "end", not "right".
    EXPECT_EQ(table.Rows[1][1].Look.Align, "end");
    EXPECT_EQ(table.Rows[1][1].Look.Size, 8);
    EXPECT_FALSE(table.Rows[1][1].Look.Bold);
    // An unshaded cell has no background color in its style, which the reader gives as an empty
    // string.
    EXPECT_EQ(table.Rows[1][1].Background, "");
    EXPECT_EQ(table.Rows[1][2].Background, "#d9d9d9");
    // The paragraph mark after the table.
    EXPECT_FALSE(body[3].IsTable);
    EXPECT_EQ(body[3].Text, "");
    EXPECT_EQ(body[4].Text, "Номер маршрута: 12А");
}

// Each text goes through a paragraph and through a table cell, because the two are put together by
// different code and have to agree. The reader would return raw blanks just the same, so this test
// shows that texts survive; which elements carry the blanks is pinned by
// TheContentComesOutByteForByte.
TEST(OdtWriterTest, TextsKeepTheirBlanksAndLoseWhatXmlCannotHold) {
    struct Case {
        const char* written;
        const char* read;
    };
    // Control characters XML 1.0 forbids are dropped, and so is the carriage return, while tab and
    // line feed stay. Bytes that are not valid UTF-8 become U+FFFD, which is EF BF BD: one for the
    // lone lead byte D0, and two for C0 AF, one per byte.
    const Case cases[] = {
        {"a  b", "a  b"},
        {"  a", "  a"},
        {"a ", "a "},
        {"a\tb", "a\tb"},
        {"a\nb", "a\nb"},
        {"<&>\"'", "<&>\"'"},
        {"Стоимость: 2,68р\x0e", "Стоимость: 2,68р"},
        {"a\rb\x01", "ab"},
        {"\xD0", "\xEF\xBF\xBD"},
        {"a\xC0\xAF", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        odt::TDocument doc;
        doc.AddParagraph(c.written, {});
        doc.AddTable(1, 1).Cell(1, 1).Text = c.written;
        const std::string xml = odt::ContentXml(doc);
        // Checked before reading back, since ReadBody answers malformed XML with an empty list,
        // which would hide the reason for the failure.
        ASSERT_TRUE(ParsesAsXml(xml)) << c.written;
        const std::vector<TReadBlock> body = ReadBody(xml);
        // The paragraph, the table and the empty paragraph after it; the assertion also guards the
        // indexing below.
        ASSERT_EQ(body.size(), 3u);
        EXPECT_EQ(body[0].Text, c.read) << c.written;
        EXPECT_EQ(body[1].Rows[0][0].Text, c.read) << c.written;
    }
}

// Equal texts must not share a look: if a cell's markup were reused by its text alone, row 2 would
// come back bold and centered like row 1, or the shading of one cell would be lost or spread.
TEST(OdtWriterTest, CellsOfEqualTextsKeepTheirOwnLooks) {
    // A matrix repeats its texts over cells of different looks.
    odt::TDocument doc;
    odt::TTable& table = doc.AddTable(2, 3);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) table.Cell(r, c).Text = "<a>  2,68р";
    table.SetRowFont(1, {"Times New Roman", 10, true, false}, odt::THorzAlign::Center);
    table.Cell(2, 2).Shaded = true;
    table.Cell(2, 2).Background = {217, 217, 217};
    // An empty text with shading: the cell has to keep its background though there is nothing to
    // write in it.
    table.Cell(2, 3).Text = "";
    table.Cell(2, 3).Shaded = true;
    table.Cell(2, 3).Background = {217, 217, 217};
    const std::vector<TReadBlock> body = ReadBody(odt::ContentXml(doc));
    // The table and the empty paragraph after it.
    ASSERT_EQ(body.size(), 2u);
    const auto& rows = body[0].Rows;
    ASSERT_EQ(rows.size(), 2u);
    for (const TReadCell& head : rows[0]) {
        EXPECT_EQ(head.Text, "<a>  2,68р");
        EXPECT_TRUE(head.Look.Bold);
        EXPECT_EQ(head.Look.Align, "center");
        EXPECT_EQ(head.Background, "");
    }
    EXPECT_EQ(rows[1][0].Text, "<a>  2,68р");
    EXPECT_FALSE(rows[1][0].Look.Bold);
    EXPECT_EQ(rows[1][0].Background, "");
    EXPECT_EQ(rows[1][1].Text, "<a>  2,68р");
    EXPECT_EQ(rows[1][1].Background, "#d9d9d9");
    EXPECT_EQ(rows[1][2].Text, "");
    EXPECT_EQ(rows[1][2].Background, "#d9d9d9");
}

// The content byte for byte: the tables' markup is put together apart from
// the XML writer, so it must come out as the writer itself would write it.
TEST(OdtWriterTest, TheContentComesOutByteForByte) {
    // Styles are numbered by first use and shared between equal looks. The title takes P1, the
    // heading row P2, and the plain look P3, which then serves the other cells, the paragraphs
    // after the tables and the last line. The shaded cell is the only one with Ce2.
    odt::TDocument doc;
    doc.AddParagraph("Маршрут", {.Size = 14, .Bold = true});
    odt::TTable& matrix = doc.AddTable(3, 2);
    matrix.SetColumnWidth(1, 50);
    matrix.SetColumnWidth(2, 62.5);
    matrix.SetRowFont(1, {.Size = 10, .Bold = true}, odt::THorzAlign::Center);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c) matrix.Cell(r, c).Text = "2,68р";
    // Two blanks become one plain blank and a text:s element, the tab becomes text:tab, and "&",
    // "<" and ">" are escaped.
    matrix.Cell(3, 1).Text = "a  b\tc & <d>";
    matrix.Cell(3, 2).Shaded = true;
    matrix.Cell(3, 2).Background = {217, 217, 217};
    odt::TTable& single = doc.AddTable(1, 1);
    // The same width as the matrix's first column, so the second table is expected to reuse Co1
    // and not to get a style of its own.
    single.SetColumnWidth(1, 50);
    single.Cell(1, 1).Text = "2,68р";
    doc.AddParagraph("Конец", {});
    // The body, whose tables are put together apart; a cell or an element
    // to a line.
    std::string expected = R"(<office:body>
<office:text>
<text:p text:style-name="P1">Маршрут</text:p>
<table:table table:name="Table1" table:style-name="Table1">
<table:table-column table:style-name="Co1"/>
<table:table-column table:style-name="Co2"/>
<table:table-row>
<table:table-cell table:style-name="Ce1" office:value-type="string"><text:p text:style-name="P2">2,68р</text:p></table:table-cell>
<table:table-cell table:style-name="Ce1" office:value-type="string"><text:p text:style-name="P2">2,68р</text:p></table:table-cell>
</table:table-row>
<table:table-row>
<table:table-cell table:style-name="Ce1" office:value-type="string"><text:p text:style-name="P3">2,68р</text:p></table:table-cell>
<table:table-cell table:style-name="Ce1" office:value-type="string"><text:p text:style-name="P3">2,68р</text:p></table:table-cell>
</table:table-row>
<table:table-row>
<table:table-cell table:style-name="Ce1" office:value-type="string"><text:p text:style-name="P3">a <text:s/>b<text:tab/>c &amp; &lt;d&gt;</text:p></table:table-cell>
<table:table-cell table:style-name="Ce2" office:value-type="string"><text:p text:style-name="P3">2,68р</text:p></table:table-cell>
</table:table-row>
</table:table>
<text:p text:style-name="P3"></text:p>
<table:table table:name="Table2" table:style-name="Table2">
<table:table-column table:style-name="Co1"/>
<table:table-row>
<table:table-cell table:style-name="Ce1" office:value-type="string"><text:p text:style-name="P3">2,68р</text:p></table:table-cell>
</table:table-row>
</table:table>
<text:p text:style-name="P3"></text:p>
<text:p text:style-name="P3">Конец</text:p>
</office:text>
</office:body>
</office:document-content>)";
    // The line breaks are there only to make the literal readable; no text in this document has
    // one, so removing them all loses nothing.
    std::erase(expected, '\n');
    const std::string content = odt::ContentXml(doc);
    const std::size_t body = content.find("<office:body>");
    ASSERT_NE(body, std::string::npos);
    // Only the part from office:body on is compared, so the declarations and styles before it may
    // change without breaking this test. The content ends with a single line feed, which the erase
    // took from the literal's side.
    EXPECT_EQ(content.substr(body), expected + "\n");
}

}  // namespace
}  // namespace app_test
