// The typed stream classes.
#include "ui/data/values/typed_streams.h"

#include "ui/data/values/variant_stream.h"
#include "ui/foundation/core/dx_stream.h"

namespace data {

// A filer reads the format marker when it is built, a writer as much as a reader, so the stream
// must already stand at it; later calls go on from there.
TcxFiler::TcxFiler(platform::TStream* stream)
    : stream_(stream), unicodeContent_(foundation::ReadStreamFormatMarker(*stream)) {}

std::string TcxReader::ReadAnsiString() { return cxReadAnsiString(*Stream()); }

std::int32_t TcxReader::ReadInteger() { return cxReadInteger(*Stream()); }

void TcxWriter::WriteAnsiString(const std::string& value) { cxWriteAnsiString(*Stream(), value); }

void TcxWriter::WriteInteger(std::int32_t value) { cxWriteInteger(*Stream(), value); }

}  // namespace data
