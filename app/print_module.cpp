// The printing module found, loaded once and called.
#include "app/print_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "routes/vemtar9_dll.h"

namespace app {

const char* const PrintModuleFile = "trevanto-print.so";

namespace {

// Set once a module loads, by the main thread that prints; the module is
// never unloaded.
TPackageDocumentEntry LoadedEntry = nullptr;

}  // namespace

std::vector<std::string> PrintModuleCandidates(const std::string& executableDir, const std::string& installedDir) {
    if (executableDir.empty()) return {};
    const std::filesystem::path here(executableDir);
    return {(here / PrintModuleFile).string(), (here / installedDir / PrintModuleFile).lexically_normal().string()};
}

std::string OpenPrintModule(const std::vector<std::string>& candidates, TPackageDocumentEntry& entry) {
    // A file that is there but does not load says why; a missing one says
    // nothing new.
    std::string refusal;
    for (const std::string& candidate : candidates) {
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            if (refusal.empty() && why && access(candidate.c_str(), F_OK) == 0) refusal = why;
            continue;
        }
        if ((entry = reinterpret_cast<TPackageDocumentEntry>(dlsym(handle, TREVANTO_PRINT_ENTRY)))) return {};
        // Another version's module, left by an upgrade while the editor ran.
        if (refusal.empty()) refusal = candidate + ": модуль печати не той версии, что программа";
        dlclose(handle);
    }
    std::string text = std::string("Не могу загрузить модуль печати ") + PrintModuleFile;
    if (!candidates.empty()) {
        text += "\nИскал в каталогах";
        for (std::size_t i = 0; i < candidates.size(); ++i)
            text += (i ? ", " : " ") + std::filesystem::path(candidates[i]).parent_path().string();
    }
    if (!refusal.empty()) text += "\n" + refusal;
    return text;
}

std::string LoadPrintModule() {
    if (LoadedEntry) return {};
    return OpenPrintModule(PrintModuleCandidates(routes::ExecutableDir(), TREVANTO_PRINT_MODULE_DIR), LoadedEntry);
}

std::string PackageDocument(const odt::TDocument& document) {
    if (const std::string problem = LoadPrintModule(); !problem.empty()) throw std::runtime_error(problem);
    std::string bytes, error;
    LoadedEntry(document, bytes, error);
    if (!error.empty()) throw std::runtime_error(error);
    return bytes;
}

}  // namespace app
