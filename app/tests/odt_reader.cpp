// The tests' reader of OpenDocument packages.
#include "app/tests/odt_reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace app_test {

namespace {

// The name is compared without its prefix, because libxml2 keeps the namespace apart from
// node->name. The element check matters: libxml2 names its character data nodes "text", so without
// it Child(body, "text") could stop at a run of blanks before office:text.
bool Is(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Matched by local name too, so "name" finds style:name. A missing attribute and one without a
// text node both give an empty string.
std::string Attr(const xmlNode* node, const char* name) {
    for (const xmlAttr* a = node->properties; a; a = a->next)
        if (std::strcmp(reinterpret_cast<const char*>(a->name), name) == 0 && a->children)
            return reinterpret_cast<const char*>(a->children->content);
    return {};
}

// Turns the blank markup back into characters: an "s" element stands for as many blanks as its "c"
// says, or one without it, so "a <text:s/>b" has two blanks between the letters. Other elements
// add the text found inside them, by recursion.
std::string TextOf(const xmlNode* node) {
    std::string text;
    for (const xmlNode* n = node->children; n; n = n->next) {
        if (n->type == XML_TEXT_NODE) text += reinterpret_cast<const char*>(n->content);
        else if (Is(n, "s")) text.append(Attr(n, "c").empty() ? 1 : std::atoi(Attr(n, "c").c_str()), ' ');
        else if (Is(n, "tab")) text += '\t';
        else if (Is(n, "line-break")) text += '\n';
        else text += TextOf(n);
    }
    return text;
}

// One automatic style of whatever kind. Only the fields its property elements fill are set, so a
// column style leaves Look and Border empty.
struct TStyle {
    TLook Look;
    std::string Border, Vertical, Background, Width;
};

// Keyed by the name alone, so names have to differ between kinds of style, as P1, Ce1 and Co1 do.
// A null node gives an empty map.
std::map<std::string, TStyle> Styles(const xmlNode* automatic) {
    std::map<std::string, TStyle> styles;
    for (const xmlNode* s = automatic ? automatic->children : nullptr; s; s = s->next) {
        if (!Is(s, "style")) continue;
        TStyle& style = styles[Attr(s, "name")];
        for (const xmlNode* p = s->children; p; p = p->next) {
            if (Is(p, "text-properties")) {
                style.Look.Font = Attr(p, "font-name");
                // atof stops at the unit, so "14pt" gives 14; a missing size gives 0.
                style.Look.Size = std::atof(Attr(p, "font-size").c_str());
                style.Look.Bold = Attr(p, "font-weight") == "bold";
                style.Look.Italic = Attr(p, "font-style") == "italic";
            } else if (Is(p, "paragraph-properties")) {
                style.Look.Align = Attr(p, "text-align");
            } else if (Is(p, "table-cell-properties")) {
                style.Border = Attr(p, "border");
                style.Vertical = Attr(p, "vertical-align");
                style.Background = Attr(p, "background-color");
            } else if (Is(p, "table-column-properties")) {
                style.Width = Attr(p, "column-width");
            }
        }
    }
    return styles;
}

// Null in gives null out, so lookups can be chained down the tree without a check at each step.
const xmlNode* Child(const xmlNode* node, const char* name) {
    for (const xmlNode* n = node ? node->children : nullptr; n; n = n->next)
        if (Is(n, name)) return n;
    return nullptr;
}

}  // namespace

std::vector<TPackagePart> ReadPackage(const std::string& bytes) {
    std::vector<TPackagePart> parts;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads from bytes itself, which has to
    // outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) return parts;
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        // Only a successful open takes over the source; after a failed one it is still ours to
        // free.
        zip_source_free(source);
        return parts;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) < 0) break;
        TPackagePart part;
        part.Name = stat.name;
        part.Stored = stat.comp_method == ZIP_CM_STORE;
        part.Bytes.resize(static_cast<std::size_t>(stat.size));
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!file) break;
        const zip_int64_t read = zip_fread(file, part.Bytes.data(), stat.size);
        zip_fclose(file);
        // A short read drops this entry and ends the loop, so the caller gets the entries before
        // it.
        if (read != static_cast<zip_int64_t>(stat.size)) break;
        parts.push_back(std::move(part));
    }
    zip_discard(archive);
    return parts;
}

// The result points into the vector and is valid only while that lives unchanged.
const TPackagePart* FindPart(const std::vector<TPackagePart>& parts, const std::string& name) {
    for (const TPackagePart& part : parts)
        if (part.Name == name) return &part;
    return nullptr;
}

bool ParsesAsXml(const std::string& bytes) {
    // No recovery option is given, so malformed input yields null and not a repaired tree.
    xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return false;
    xmlFreeDoc(doc);
    return true;
}

std::vector<TReadBlock> ReadBody(const std::string& contentXml) {
    std::vector<TReadBlock> blocks;
    xmlDoc* doc = xmlReadMemory(contentXml.data(), static_cast<int>(contentXml.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return blocks;
    const xmlNode* root = xmlDocGetRootElement(doc);
    const std::map<std::string, TStyle> styles = Styles(Child(root, "automatic-styles"));
    const auto style = [&](const xmlNode* n) {
        const auto it = styles.find(Attr(n, "style-name"));
        // An unknown style name reads as an empty style, which a test sees as an empty font or
        // border.
        return it == styles.end() ? TStyle{} : it->second;
    };
    const xmlNode* text = Child(Child(root, "body"), "text");
    for (const xmlNode* n = text ? text->children : nullptr; n; n = n->next) {
        TReadBlock block;
        if (Is(n, "p")) {
            block.Text = TextOf(n);
            block.Look = style(n).Look;
        } else if (Is(n, "table")) {
            block.IsTable = true;
            for (const xmlNode* c = n->children; c; c = c->next) {
                if (Is(c, "table-column")) block.Widths.push_back(style(c).Width);
                if (!Is(c, "table-row")) continue;
                std::vector<TReadCell>& row = block.Rows.emplace_back();
                for (const xmlNode* cell = c->children; cell; cell = cell->next) {
                    if (!Is(cell, "table-cell")) continue;
                    const TStyle cellStyle = style(cell);
                    // The alignment and font come from the cell's first paragraph, the border and
                    // shading from the cell's own style.
                    const xmlNode* p = Child(cell, "p");
                    row.push_back({p ? TextOf(p) : "", p ? style(p).Look : TLook{}, cellStyle.Border,
                                   cellStyle.Vertical, cellStyle.Background});
                }
            }
        } else {
            continue;
        }
        blocks.push_back(std::move(block));
    }
    // The nodes belong to the document, so it is freed only after the blocks hold their own copies
    // of the strings.
    xmlFreeDoc(doc);
    return blocks;
}

}  // namespace app_test
