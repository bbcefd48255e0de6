// Writing a document as an OpenDocument text: the XML parts and the package
// that any office suite opens (the media type stored first, uncompressed,
// then the content, styles, meta data and the manifest).
#pragma once

#include <string>

namespace odt {

class TDocument;

extern const char* const MediaType;

std::string ContentXml(const TDocument& document);
std::string StylesXml();
std::string MetaXml(const TDocument& document);
std::string ManifestXml();

// The package's bytes; throws std::runtime_error naming the fault when the
// archive cannot be made.
std::string Package(const TDocument& document);

}  // namespace odt
