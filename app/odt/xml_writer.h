// A thin guard over libxml2's text writer into memory: every call checked,
// text made fit for XML (no control characters, valid UTF-8).
#pragma once

#include <string>
#include <string_view>

struct _xmlTextWriter;

namespace odt {

class TXmlWriter {
public:
    // A whole document starts with the XML declaration; a fragment is a run
    // of elements to be put into a document later (see Raw).
    enum TKind { Document, Fragment };
    explicit TXmlWriter(TKind kind = Document);
    ~TXmlWriter();
    TXmlWriter(const TXmlWriter&) = delete;
    TXmlWriter& operator=(const TXmlWriter&) = delete;

    void Start(const char* name);
    void End();
    void Attribute(const char* name, std::string_view value);
    void Text(std::string_view text);
    // Room for about this many bytes, so that a long document is not copied
    // as it grows.
    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    // Complete elements written by a fragment writer, as they are.
    void Raw(std::string_view xml);
    // The bytes written since the last call, once the elements begun since
    // then are ended; the writer goes on. For a fragment writer only.
    std::string Take();
    // Ends the document and hands over its bytes.
    std::string Finish();

private:
    // The text as XML may hold it, ended by a zero for the library.
    const unsigned char* Safe(std::string_view text);

    TKind kind_;
    std::string bytes_;
    std::string scratch_;
    _xmlTextWriter* writer_;
};

// The text with what XML cannot hold left out: control characters other
// than tab and line feed; bytes that are not UTF-8 become U+FFFD.
std::string XmlSafe(std::string_view text);

}  // namespace odt
