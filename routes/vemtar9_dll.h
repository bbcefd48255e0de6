// The binding to the register driver library: the library loaded by name at
// run time and its entry points looked up by name (the 34 of the interface and
// its later additions), and the program-wide binding the editor's register
// commands go through.
#pragma once

#include <string>
#include <vector>

#include "vemtar9.h"

namespace routes {

class TVemtar9Dll {
public:
    // Loads the library and looks up every entry. Raises platform::Exception
    // with "Не могу загрузить " + the file looked for when the library cannot
    // be loaded (for "x.dll", "libx.so" and the places searched, and why a
    // file that is there did not load), and with "Ошибка загрузки " + name
    // when the lookups fail. An entry the library does not export stays null.
    explicit TVemtar9Dll(const std::string& fileName);
    ~TVemtar9Dll();
    TVemtar9Dll(const TVemtar9Dll&) = delete;
    TVemtar9Dll& operator=(const TVemtar9Dll&) = delete;

    void* Handle = nullptr;
    decltype(&::GetErrorDesc) GetErrorDesc = nullptr;
    decltype(&::GetNumKKM) GetNumKKM = nullptr;
    decltype(&::GetTypeKKM) GetTypeKKM = nullptr;
    decltype(&::GetTypeKKMDesc) GetTypeKKMDesc = nullptr;
    decltype(&::GetMarchMaxSize) GetMarchMaxSize = nullptr;
    decltype(&::GetMarchMaxRecCount) GetMarchMaxRecCount = nullptr;
    decltype(&::GetProgressPosition) GetProgressPosition = nullptr;
    decltype(&::GetProgressMax) GetProgressMax = nullptr;
    decltype(&::StopProgress) StopProgress = nullptr;
    decltype(&::GetTovarBaseType) GetTovarBaseType = nullptr;
    decltype(&::GetTovarBaseMaxRecCount) GetTovarBaseMaxRecCount = nullptr;
    decltype(&::LoadTovarBase) LoadTovarBase = nullptr;
    decltype(&::SaveTovarBase) SaveTovarBase = nullptr;
    decltype(&::ClearTovarBase) ClearTovarBase = nullptr;
    decltype(&::GetCardBaseType) GetCardBaseType = nullptr;
    decltype(&::GetCardBaseMaxRecCount) GetCardBaseMaxRecCount = nullptr;
    decltype(&::LoadCardBase) LoadCardBase = nullptr;
    decltype(&::SaveCardBase) SaveCardBase = nullptr;
    decltype(&::ClearCardBase) ClearCardBase = nullptr;
    decltype(&::SetCardBaseSize) SetCardBaseSize = nullptr;
    decltype(&::LoadProperties) LoadProperties = nullptr;
    decltype(&::SaveProperties) SaveProperties = nullptr;
    decltype(&::LoadMarch) LoadMarch = nullptr;
    decltype(&::SaveMarch) SaveMarch = nullptr;
    decltype(&::SaveMarchs) SaveMarchs = nullptr;
    decltype(&::DeleteMarch) DeleteMarch = nullptr;
    decltype(&::ClearAllMarch) ClearAllMarch = nullptr;
    decltype(&::LoadMarchInfo) LoadMarchInfo = nullptr;
    decltype(&::LoadMarchTarif) LoadMarchTarif = nullptr;
    decltype(&::SaveMarchTarif) SaveMarchTarif = nullptr;
    decltype(&::GetSmenaInfo) GetSmenaInfo = nullptr;
    decltype(&::LoadKLTransp) LoadKLTransp = nullptr;
    decltype(&::Load) Load = nullptr;
    decltype(&::Save) Save = nullptr;
    // Later additions to the interface; null with an older library.
    decltype(&::GetErrorCode) GetErrorCode = nullptr;
    decltype(&::GetMarchIncomplete) GetMarchIncomplete = nullptr;
};

// The files tried, in order, for a library name. A name of the form "x.dll"
// (the name the editor asks for) stands for "libx.so" in `executableDir`,
// where the build puts it beside the program, then for the library of the
// interface version `soVersion` by the system's library search:
// "libx.so.<soVersion>", the name an installed library is found by without
// its development link ("libx.so" when `soVersion` is empty). A name with a
// directory part is used as it stands.
std::vector<std::string> LibraryCandidates(const std::string& fileName, const std::string& executableDir,
                                           const std::string& soVersion);

// The directory of the running program.
std::string ExecutableDir();

// The program's binding; null while the library is not loaded.
extern TVemtar9Dll* Vemtar9Dll;

// Makes the program's binding. On failure shows the text in the error box
// and leaves the program without a binding.
void LoadVemtar9Dll(const std::string& fileName);
// Why the last LoadVemtar9Dll made no binding (the text it showed: the file
// and where it was looked for); empty after a binding was made or before any.
const std::string& Vemtar9DllFailure();
void FreeVemtar9Dll();

} // namespace routes
