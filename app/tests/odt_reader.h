// Reading an OpenDocument text back for the tests, independently of the
// writer's model: the package's entries in archive order, and the body of
// content.xml with its automatic styles resolved.
#pragma once

#include <string>
#include <vector>

namespace app_test {

struct TPackagePart {
    std::string Name;
    bool Stored = false;
    std::string Bytes;
};

// The entries in the archive's order; empty when libzip cannot read it.
std::vector<TPackagePart> ReadPackage(const std::string& bytes);
const TPackagePart* FindPart(const std::vector<TPackagePart>& parts, const std::string& name);
// Whether libxml2 parses the bytes as well-formed XML.
bool ParsesAsXml(const std::string& bytes);

struct TLook {
    std::string Font;
    double Size = 0;
    bool Bold = false;
    bool Italic = false;
    std::string Align;
};

struct TReadCell {
    std::string Text;
    TLook Look;
    std::string Border;
    std::string Vertical;
    std::string Background;
};

struct TReadBlock {
    bool IsTable = false;
    // A paragraph.
    std::string Text;
    TLook Look;
    // A table.
    std::vector<std::string> Widths;
    std::vector<std::vector<TReadCell>> Rows;
};

std::vector<TReadBlock> ReadBody(const std::string& contentXml);

}  // namespace app_test
