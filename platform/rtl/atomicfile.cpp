// Whole-file reading and crash-safe replacement.
#include "platform/rtl/atomicfile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Replaces a file by writing a temporary beside it and renaming that over the target, and reads
// whole files into a string. ReplaceFileContent resolves a symbolic link first, since rename would
// otherwise replace the link itself. A failed write, fsync, close or rename removes the temporary
// and returns the text of its errno.
std::string TargetOf(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take only part of the bytes, so the loop goes on with the rest; an interrupted
        // call is repeated.
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string ReplaceFileContent(const std::string& path, std::string_view bytes) {
    const std::string target = TargetOf(path);
    struct stat old;
    const bool hadFile = ::stat(target.c_str(), &old) == 0;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = target + ".~" + std::to_string(::getpid()) + "." + std::to_string(attempt);
        // O_EXCL refuses a name that exists, so no other file is overwritten; the next attempt
        // number is then tried, up to 100 names.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return std::strerror(errno);
    }
    if (fd < 0) return std::strerror(EEXIST);
    bool ok = WriteAll(fd, bytes);
    // errno is saved now because the later close and unlink may change it.
    int error = ok ? 0 : errno;
    if (ok && hadFile) ::fchmod(fd, old.st_mode & 07777);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    // The descriptor is closed even after a failure, but an earlier error is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return std::strerror(error);
    }
    return {};
}

bool ReadWholeFile(const std::string& path, std::string& bytes, bool& exists, std::string& error) {
    bytes.clear();
    exists = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return true;
        // Failures other than a missing path, such as denied permission, count as an existing file
        // that cannot be read.
        exists = true;
        error = std::strerror(errno);
        return false;
    }
    exists = true;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace platform
