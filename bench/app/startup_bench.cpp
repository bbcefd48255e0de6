// Start-up of the editor under a private Xvfb: from starting the process to
// the first pixels of its main window on the server, and the memory resident
// at that moment, against a Qt 5 Widgets program of the same shape (with its
// GL integration off, the lean set-up, and as Qt sets itself up by default)
// and a bare Xlib window (the floor), started in alternating rounds within
// one run, the best of each kept. Each program reports its first paint by a
// byte on the descriptor named by TREVANTO_FIRST_PAINT_FD. The editor starts
// in a scratch directory holding a "Trevanto.ini", with the driver library
// beside it as installed. Built, never run as a test.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "platform/backend/tests/xvfb_server.h"

namespace {

struct Program {
    const char* name;
    std::string path;
    // The editor's ratios to this program must stay at most these; 0: none.
    double timeLimit;
    double memoryLimit;
    // A variable set for this program alone, "NAME=value"; empty: none.
    const char* environment = "";
    double best = 1e9;
    double leastResident = 1e9;
};

struct Start {
    // Negative when the program reported nothing within 30 seconds.
    double milliseconds = -1;
    double residentMegabytes = 0;
};

// The process's resident set as /proc says, in megabytes; 0 when unread.
double ResidentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// From starting the program to its first paint, and its memory then.
Start StartToFirstPaint(const Program& program, const std::string& display, const std::string& dir) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        setenv("TREVANTO_FIRST_PAINT_FD", std::to_string(fds[1]).c_str(), 1);
        unsetenv("QT_XCB_GL_INTEGRATION");
        if (*program.environment) putenv(const_cast<char*>(program.environment));
        execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    Start result;
    pollfd ready{fds[0], POLLIN, 0};
    char byte;
    if (pid > 0 && poll(&ready, 1, 30000) == 1 && read(fds[0], &byte, 1) == 1) {
        result.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        result.residentMegabytes = ResidentMegabytes(pid);
    }
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(fds[0]);
    return result;
}

}  // namespace

int main() {
    platform::testing::XvfbServer server(1280, 1024);
    if (server.Display().empty()) {
        std::printf("no Xvfb: %s\n", server.Problem().c_str());
        return server.Missing() ? 77 : 1;
    }
    // The server starts afresh whenever its last client leaves: one stays.
    Display* keeper = XOpenDisplay(server.Display().c_str());
    if (!keeper) return 1;
    char dirTemplate[] = "/tmp/trevanto-startup-XXXXXX";
    if (!mkdtemp(dirTemplate)) return 1;
    const std::string dir = dirTemplate;
    std::ofstream(dir + "/Trevanto.ini") << "[Port]\nPortNum=1\n[Tarifs]\nNameTarif0=Полный\nTarif0=25\n";

    std::vector<Program> programs{
        {"the editor", TREVANTO_PROGRAM, 0, 0},
        {"Qt 5 Widgets, GL integration off", QT_PROGRAM, 0.6, 0.9, "QT_XCB_GL_INTEGRATION=none"},
        {"Qt 5 Widgets, default set-up", QT_PROGRAM, 0, 0},
        {"bare Xlib window (the floor)", FLOOR_PROGRAM, 0, 0}};
    if (programs[1].path.empty()) {
        std::printf("the Qt 5 peer is not built: run scripts/setup --bench and configure again\n");
        programs.erase(programs.begin() + 1, programs.begin() + 3);
    }
    constexpr int kRounds = 7;
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            Program& program = programs[(i + static_cast<std::size_t>(round)) % programs.size()];
            const Start start = StartToFirstPaint(program, server.Display(), dir);
            if (start.milliseconds < 0) {
                std::printf("%s reported no first paint\n", program.name);
                return 1;
            }
            program.best = std::min(program.best, start.milliseconds);
            program.leastResident = std::min(program.leastResident, start.residentMegabytes);
        }
    }
    std::filesystem::remove_all(dir);
    XCloseDisplay(keeper);
    const Program& ours = programs.front();
    for (std::size_t i = 1; i < programs.size(); ++i) {
        bench::ReportRatio("start-up to the first paint", ours.best, programs[i].name, programs[i].best,
                           programs[i].timeLimit);
        bench::ReportRatio("resident memory at the first paint", ours.leastResident, programs[i].name,
                           programs[i].leastResident, programs[i].memoryLimit, "MB");
    }
    return 0;
}
