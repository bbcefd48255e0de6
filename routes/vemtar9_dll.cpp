// Loading the register driver library and binding its entry points.
#include "routes/vemtar9_dll.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "platform/rtl/exceptions.h"
#include "routes/app_services.h"

namespace routes {

// Turns a library name into a list of files to try, opens the first one the dynamic loader accepts
// and fills one function pointer per entry point. LoadVemtar9Dll replaces the binding held here
// and keeps the text of a failed attempt in loadFailure, while FreeVemtar9Dll deletes the binding
// and sets the pointer back to null. The entry pointers work only while the binding object lives,
// because its destructor closes the library they point into. Code that copied one must fetch it
// again after a reload.
TVemtar9Dll* Vemtar9Dll = nullptr;

namespace {

std::string loadFailure;

// Entry is deduced from the member passed in, so the cast follows the type declared in the class.
// dlsym knows nothing of types: it matches the name alone and returns null for an unknown one, so
// callers must test a pointer that may be missing.
template <class Entry>
void Bind(void* handle, const char* name, Entry& entry)
{
    entry = reinterpret_cast<Entry>(dlsym(handle, name));
}

constexpr std::string_view DllSuffix = ".dll";

} // namespace

std::vector<std::string> LibraryCandidates(const std::string& fileName, const std::string& executableDir,
                                           const std::string& soVersion)
{
    // The strict size test keeps a bare ".dll" from becoming "lib.so". The suffix match is
    // case-sensitive, so "abc.DLL" is used as it stands.
    const bool dllName = fileName.size() > DllSuffix.size() && fileName.find('/') == std::string::npos &&
                         fileName.ends_with(DllSuffix);
    if (!dllName)
        return {fileName};
    // For "abc.dll" the last 4 of 7 characters are dropped, which gives "libabc.so".
    const std::string soName = "lib" + fileName.substr(0, fileName.size() - DllSuffix.size()) + ".so";
    std::vector<std::string> names;
    // A slash in the name makes dlopen open that very file instead of searching. With an empty
    // directory the result would be "/libabc.so" in the root, so this candidate is left out.
    if (!executableDir.empty())
        names.push_back(executableDir + "/" + soName);
    names.push_back(soVersion.empty() ? soName : soName + "." + soVersion);
    return names;
}

std::string ExecutableDir()
{
    char path[PATH_MAX];
    // readlink writes no terminating null, so the string below is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    const std::string exe(path, static_cast<std::size_t>(n));
    const std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

TVemtar9Dll::TVemtar9Dll(const std::string& fileName)
{
    const std::string executableDir = ExecutableDir();
    const std::vector<std::string> candidates = LibraryCandidates(fileName, executableDir, VEMTAR9_SOVERSION);
    // A file that is there but does not load says why; a missing one says nothing new.
    std::string refusal;
    for (const std::string& candidate : candidates) {
        // RTLD_NOW makes unresolved functions fail here and not at a later call; RTLD_LOCAL keeps
        // the library's symbols from resolving references in others loaded later.
        Handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (Handle)
            break;
        // The message must be fetched before the next dlopen, which can replace it.
        const char* why = dlerror();
        // A bare name is skipped because access would look in the current directory, not where the
        // loader searched.
        if (refusal.empty() && why && candidate.find('/') != std::string::npos && access(candidate.c_str(), F_OK) == 0)
            refusal = why;
    }
    if (!Handle) {
        // The file is the one a user would look for: the library's own name, not the name asked for nor the
        // interface version the system is asked for after the program's directory.
        const std::string file = candidates.size() > 1 ? std::filesystem::path(candidates.front()).filename().string()
                                                       : candidates.back();
        std::string text = "Не могу загрузить " + file;
        // The names differ only when a ".dll" name was translated, so the places searched are
        // listed only then.
        if (file != fileName)
            text += executableDir.empty() ? "\nИскал в каталогах библиотек системы"
                                          : "\nИскал в каталоге программы " + executableDir +
                                                " и в каталогах библиотек системы";
        if (!refusal.empty())
            text += "\n" + refusal;
        throw platform::Exception(text);
    }
    try {
        Bind(Handle, "GetErrorDesc", GetErrorDesc);
        Bind(Handle, "GetNumKKM", GetNumKKM);
        Bind(Handle, "GetTypeKKM", GetTypeKKM);
        Bind(Handle, "GetTypeKKMDesc", GetTypeKKMDesc);
        Bind(Handle, "GetMarchMaxSize", GetMarchMaxSize);
        Bind(Handle, "GetMarchMaxRecCount", GetMarchMaxRecCount);
        Bind(Handle, "GetProgressPosition", GetProgressPosition);
        Bind(Handle, "GetProgressMax", GetProgressMax);
        Bind(Handle, "StopProgress", StopProgress);
        Bind(Handle, "GetTovarBaseType", GetTovarBaseType);
        Bind(Handle, "GetTovarBaseMaxRecCount", GetTovarBaseMaxRecCount);
        Bind(Handle, "LoadTovarBase", LoadTovarBase);
        Bind(Handle, "SaveTovarBase", SaveTovarBase);
        Bind(Handle, "ClearTovarBase", ClearTovarBase);
        Bind(Handle, "GetCardBaseType", GetCardBaseType);
        Bind(Handle, "GetCardBaseMaxRecCount", GetCardBaseMaxRecCount);
        Bind(Handle, "LoadCardBase", LoadCardBase);
        Bind(Handle, "SaveCardBase", SaveCardBase);
        Bind(Handle, "ClearCardBase", ClearCardBase);
        Bind(Handle, "SetCardBaseSize", SetCardBaseSize);
        Bind(Handle, "LoadProperties", LoadProperties);
        Bind(Handle, "SaveProperties", SaveProperties);
        Bind(Handle, "LoadMarch", LoadMarch);
        Bind(Handle, "SaveMarch", SaveMarch);
        Bind(Handle, "SaveMarchs", SaveMarchs);
        Bind(Handle, "DeleteMarch", DeleteMarch);
        Bind(Handle, "ClearAllMarch", ClearAllMarch);
        Bind(Handle, "LoadMarchInfo", LoadMarchInfo);
        Bind(Handle, "LoadMarchTarif", LoadMarchTarif);
        Bind(Handle, "SaveMarchTarif", SaveMarchTarif);
        Bind(Handle, "GetSmenaInfo", GetSmenaInfo);
        Bind(Handle, "LoadKLTransp", LoadKLTransp);
        Bind(Handle, "Load", Load);
        Bind(Handle, "Save", Save);
        Bind(Handle, "GetErrorCode", GetErrorCode);
        Bind(Handle, "GetMarchIncomplete", GetMarchIncomplete);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the library is
        // closed here.
        dlclose(Handle);
        throw platform::Exception("Ошибка загрузки " + fileName);
    }
}

TVemtar9Dll::~TVemtar9Dll()
{
    if (Handle)
        dlclose(Handle);
}

void LoadVemtar9Dll(const std::string& fileName)
{
    // The old binding goes first, and the pointer is assigned only if the constructor returns, so
    // a failed load leaves it null.
    FreeVemtar9Dll();
    loadFailure.clear();
    try {
        Vemtar9Dll = new TVemtar9Dll(fileName);
    } catch (const platform::Exception& e) {
        loadFailure = e.Message();
        ShowError(e.Message());
    }
}

// The reference is to the live string, which the next LoadVemtar9Dll changes; copy it to keep the
// text.
const std::string& Vemtar9DllFailure()
{
    return loadFailure;
}

// Deleting null does nothing, so this may be called without a binding or twice. The failure text
// is left as it was.
void FreeVemtar9Dll()
{
    delete Vemtar9Dll;
    Vemtar9Dll = nullptr;
}

} // namespace routes
