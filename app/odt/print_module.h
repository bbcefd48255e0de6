// The entry of the printing module (trevanto-print.so), which holds the
// OpenDocument writer with libzip and libxml2: the editor loads it on the
// first print and looks the entry up by this name. The name carries the
// version, so that an editor left running across an upgrade does not call
// a module built for another program.
#pragma once

#include <string>

namespace odt {
class TDocument;
}

#define TREVANTO_PRINT_ENTRY "TrevantoPackageDocument_" TREVANTO_VERSION

// Makes the document's package into `bytes`; on a fault leaves `bytes` as
// it was and names the fault in `error`.
using TPackageDocumentEntry = void (*)(const odt::TDocument& document, std::string& bytes, std::string& error);
