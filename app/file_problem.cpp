// Looking at a route file's path the way the system will judge writing or
// reading it. Nothing is opened or created.
#include "app/file_problem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/user/ui_text.h"
#include "routes/file_error.h"

namespace app {

namespace {

// Finds the reason why writing or reading a path would fail. SaveProblem and OpenProblem each ask
// a cause function and pass its answer to Named, which puts the path in front or keeps an empty
// answer empty. When a system call fails, its errno goes straight to Denied, before another call
// can change it.
std::string Denied(int error) {
    switch (error) {
    case ENOENT: return platform::UiText("no such folder");
    case ENOTDIR: return platform::UiText("not a folder");
    case EACCES:
    case EPERM: return platform::UiText("permission denied");
    case EROFS: return platform::UiText("read-only file system");
    default: return routes::SystemReason(error);
    }
}

std::string Folder(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent part and lies in the current directory.
    return parent.empty() ? "." : parent;
}

std::string WriteCause(const std::string& path) {
    struct stat info;
    // A failed stat is passed over here, because a file that does not exist yet can still be
    // written.
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return platform::UiText("is a folder");
    const std::string folder = Folder(path);
    if (::stat(folder.c_str(), &info) != 0) return Denied(errno);
    if (!S_ISDIR(info.st_mode)) return Denied(ENOTDIR);
    // Creating a file in a folder takes both write and search permission; AT_EACCESS tests them
    // for the effective user.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return Denied(errno);
    return {};
}

std::string ReadCause(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return platform::UiText("no such file");
        return Denied(errno);
    }
    if (!S_ISREG(info.st_mode)) return platform::UiText("not a regular file");
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0) return Denied(errno);
    return {};
}

std::string Named(const std::string& path, const std::string& cause) {
    return cause.empty() ? std::string() : path + ": " + cause;
}

}  // namespace

std::string SaveProblem(const std::string& path) { return Named(path, WriteCause(path)); }

std::string OpenProblem(const std::string& path) { return Named(path, ReadCause(path)); }

}  // namespace app
