// The printing module's entry: the package made by the writer, its faults
// handed back as text, so that no exception crosses into the editor.
#include "app/odt/print_module.h"

#include <exception>
#include <type_traits>

#include "app/odt/writer.h"

// Exported under its versioned name alone.
extern "C" __attribute__((visibility("default"))) void PackageEntry(const odt::TDocument& document, std::string& bytes,
                                                                   std::string& error) __asm__(TREVANTO_PRINT_ENTRY);

void PackageEntry(const odt::TDocument& document, std::string& bytes, std::string& error) {
    try {
        bytes = odt::Package(document);
    } catch (const std::exception& e) {
        error = e.what();
    }
}

// The editor calls the entry through this type.
static_assert(std::is_same_v<decltype(&PackageEntry), TPackageDocumentEntry>);
