// The checked XML writer and the text clean-up for XML.
#include "app/odt/xml_writer.h"

#include <libxml/xmlwriter.h>

#include <stdexcept>

namespace odt {

namespace {

void Check(int result, const char* what) {
    if (result < 0) throw std::runtime_error(std::string("XML writer failed: ") + what);
}

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// The length of a valid UTF-8 sequence at `i`, 0 when there is none.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    std::size_t n = 0;
    char32_t cp = 0;
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) n = 2, cp = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) n = 3, cp = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) n = 4, cp = b & 0x07;
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    // XML admits neither the surrogates nor U+FFFE and U+FFFF.
    if (overlong || surrogate || cp > 0x10FFFF || cp == 0xFFFE || cp == 0xFFFF) return 0;
    return n;
}

void AppendXmlSafe(std::string_view text, std::string& out) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8Length(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (n > 1 || c >= 0x20 || c == '\t' || c == '\n') {
            if (c != 0x7F) out.append(text.substr(i, n));
        }
        i += n;
    }
}

// The library's output goes straight into the writer's string.
int WriteBytes(void* context, const char* buffer, int length) {
    static_cast<std::string*>(context)->append(buffer, static_cast<std::size_t>(length));
    return length;
}

int CloseBytes(void*) { return 0; }

}  // namespace

std::string XmlSafe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendXmlSafe(text, out);
    return out;
}

TXmlWriter::TXmlWriter(TKind kind) : kind_(kind), writer_(nullptr) {
    xmlOutputBufferPtr out = xmlOutputBufferCreateIO(WriteBytes, CloseBytes, &bytes_, nullptr);
    if (!out) throw std::runtime_error("XML writer failed: no memory");
    // The writer owns the output from here on.
    writer_ = xmlNewTextWriter(out);
    if (!writer_) {
        xmlOutputBufferClose(out);
        throw std::runtime_error("XML writer failed: no memory");
    }
    if (kind_ == Document && xmlTextWriterStartDocument(writer_, "1.0", "UTF-8", nullptr) < 0) {
        xmlFreeTextWriter(writer_);
        throw std::runtime_error("XML writer failed: start");
    }
}

TXmlWriter::~TXmlWriter() {
    if (writer_) xmlFreeTextWriter(writer_);
}

const unsigned char* TXmlWriter::Safe(std::string_view text) {
    scratch_.clear();
    AppendXmlSafe(text, scratch_);
    return X(scratch_.c_str());
}

void TXmlWriter::Start(const char* name) { Check(xmlTextWriterStartElement(writer_, X(name)), name); }

void TXmlWriter::End() { Check(xmlTextWriterEndElement(writer_), "end of element"); }

void TXmlWriter::Attribute(const char* name, std::string_view value) {
    Check(xmlTextWriterWriteAttribute(writer_, X(name), Safe(value)), name);
}

void TXmlWriter::Text(std::string_view text) {
    Check(xmlTextWriterWriteString(writer_, Safe(text)), "text");
}

// The library closes the open start tag and hands over what it holds; the
// markup then goes straight into the string, not through its buffer.
void TXmlWriter::Raw(std::string_view xml) {
    Check(xmlTextWriterWriteRawLen(writer_, X(""), 0), "raw");
    Check(xmlTextWriterFlush(writer_), "flush");
    bytes_.append(xml);
}

std::string TXmlWriter::Take() {
    Check(xmlTextWriterFlush(writer_), "flush");
    std::string taken = std::move(bytes_);
    bytes_.clear();
    return taken;
}

std::string TXmlWriter::Finish() {
    if (kind_ == Document) Check(xmlTextWriterEndDocument(writer_), "end of document");
    // Flushes into the string and closes the output.
    xmlFreeTextWriter(writer_);
    writer_ = nullptr;
    return std::move(bytes_);
}

}  // namespace odt
