// The document opener: the path check and the start of xdg-open.
#include "platform/user/open_document.h"

#include <sys/stat.h>

#include <string>

#include "platform/user/open_link.h"

namespace platform {

// Checks that a path names an existing regular file, following symbolic links, before handing it
// to xdg-open through StartProgram.
bool IsOpenableDocument(std::string_view path) {
    if (path.empty() || path.front() != '/') return false;
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    struct stat info;
    return stat(std::string(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool OpenDocument(std::string_view path, std::function<void()> failed) {
    if (!IsOpenableDocument(path)) return false;
    // An empty callback is allowed. When StartProgram returns false nothing was started, and
    // failed is not called.
    return StartProgram({"xdg-open", std::string(path)}, [failed = std::move(failed)](bool succeeded) {
        if (!succeeded && failed) failed();
    });
}

}  // namespace platform
