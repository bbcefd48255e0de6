// Loading the printing module, which packs the report with libzip and
// libxml2, on the first print: the editor starts without those libraries.
// Once loaded it stays for the rest of the process.
#pragma once

#include <string>
#include <vector>

#include "app/odt/print_module.h"

namespace app {

// The module's file name.
extern const char* const PrintModuleFile;

// Where the module is looked for, in order: beside the program (as built),
// then in the program's own folder under the library directory (as
// installed, `installedDir` relative to the program's directory).
std::vector<std::string> PrintModuleCandidates(const std::string& executableDir, const std::string& installedDir);

// Opens the module from the first candidate that loads and finds its entry
// in `entry`; "" then, else the message the user is shown: the file, where
// it was looked for and, for a file that is there but did not load, why.
std::string OpenPrintModule(const std::vector<std::string>& candidates, TPackageDocumentEntry& entry);
// Loads the module from the program's own places, once for the process;
// "" once it is loaded, else the message as above.
std::string LoadPrintModule();

// The document's package made by the module, loading it first when it is
// not loaded; throws std::runtime_error naming the fault.
std::string PackageDocument(const odt::TDocument& document);

}  // namespace app
