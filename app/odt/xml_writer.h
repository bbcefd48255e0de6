// A thin guard over libxml2's text writer into memory: every call checked,
// text made fit for XML (no control characters, valid UTF-8).
#pragma once

#include <string>
#include <string_view>

struct _xmlBuffer;
struct _xmlTextWriter;

namespace odt {

class TXmlWriter {
public:
    TXmlWriter();
    ~TXmlWriter();
    TXmlWriter(const TXmlWriter&) = delete;
    TXmlWriter& operator=(const TXmlWriter&) = delete;

    void Start(const char* name);
    void End();
    void Attribute(const char* name, std::string_view value);
    void Text(std::string_view text);
    // Ends the document and hands over its bytes.
    std::string Finish();

private:
    _xmlBuffer* buffer_;
    _xmlTextWriter* writer_;
};

// The text with what XML cannot hold left out: control characters other
// than tab and line feed; bytes that are not UTF-8 become U+FFFD.
std::string XmlSafe(std::string_view text);

}  // namespace odt
