// The report's directory, name and file.
#include "app/report_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace app {

namespace {

// Keeps the name well under the usual limit of 255 bytes.
constexpr std::size_t MaxNameBytes = 200;

bool Forbidden(unsigned char c) {
    // Bytes of a multi-byte UTF-8 character are 0x80 or above and match nothing here, so only
    // ASCII characters are replaced.
    return c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr;
}

}  // namespace

std::string ReportFileName(const std::string& caption) {
    std::string name;
    for (std::size_t i = 0; i < caption.size();) {
        // A whole character at a time, so a cut never splits one.
        std::size_t n = 1;
        while (i + n < caption.size() && (static_cast<unsigned char>(caption[i + n]) & 0xC0) == 0x80) ++n;
        // The limit leaves out the extension: 100 two-byte letters fill the 200 bytes, the next
        // one ends the loop, and the result has 204.
        if (name.size() + n > MaxNameBytes) break;
        name += Forbidden(static_cast<unsigned char>(caption[i])) ? std::string("_") : caption.substr(i, n);
        i += n;
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    // Neither hidden nor empty.
    if (!name.empty() && name.front() == '.') name.front() = '_';
    // A caption that is empty or holds only spaces and dots, such as "...", has been trimmed to
    // nothing by now.
    if (name.empty()) name = "Отчет";
    return name + ".odt";
}

std::string TempDir() {
    const char* tmp = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as unset.
    return tmp && *tmp ? std::string(tmp) : std::string("/tmp");
}

std::string MakeReportDir(const std::string& parent, std::string& error) {
    std::string pattern = parent;
    if (pattern.empty() || pattern.back() != '/') pattern += '/';
    pattern += "trevanto-report-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable, zero-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp makes it with mode 0700.
    if (!mkdtemp(buffer.data())) {
        error = std::strerror(errno);
        return {};
    }
    return buffer.data();
}

std::string WriteNewFile(const std::string& path, std::string_view bytes) {
    // O_EXCL makes an existing path, even a symbolic link, an error; that return comes before the
    // unlink below, so the existing file stays.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    std::string error;
    for (std::size_t done = 0; done < bytes.size() && error.empty();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write may take only part of the bytes, so the loop goes on from `done`; a result of
        // zero becomes EIO, or it could repeat forever.
        if (n <= 0) error = std::strerror(n < 0 ? errno : EIO);
        else done += static_cast<std::size_t>(n);
    }
    // Closing can report a write failure too, but an earlier error is kept as the cause.
    if (close(fd) != 0 && error.empty()) error = std::strerror(errno);
    if (!error.empty()) unlink(path.c_str());
    return error;
}

}  // namespace app
