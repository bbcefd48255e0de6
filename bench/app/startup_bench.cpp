// Start-up of the editor under a private Xvfb: from starting the process to
// the first pixels of its main window on the server, against a Qt 5 Widgets
// program of the same shape and a bare Xlib window (the floor), started in
// alternating rounds within one run, the best of each kept. Each program
// reports its first paint by a byte on the descriptor named by
// TREVANTO_FIRST_PAINT_FD. The editor starts in a scratch directory holding a
// "Trevanto.ini", with the driver library beside it as installed.
// Built, never run as a test.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // The editor's ratio to this program must stay at most this; 0: none.
    double limit;
    double best = 1e9;
};

// Milliseconds from starting the program to its first paint; negative when
// it reported nothing within 30 seconds.
double TimeToFirstPaint(const Program& program, const std::string& display, const std::string& dir) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        setenv("TREVANTO_FIRST_PAINT_FD", std::to_string(fds[1]).c_str(), 1);
        execl(program.path.c_str(), program.path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    double ms = -1;
    pollfd ready{fds[0], POLLIN, 0};
    char byte;
    if (pid > 0 && poll(&ready, 1, 30000) == 1 && read(fds[0], &byte, 1) == 1)
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(fds[0]);
    return ms;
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

    std::vector<Program> programs{{"the editor", TREVANTO_PROGRAM, 0},
                                  {"Qt 5 Widgets main window", QT_PROGRAM, 1.0},
                                  {"bare Xlib window (the floor)", FLOOR_PROGRAM, 0}};
    if (programs[1].path.empty()) {
        std::printf("the Qt 5 peer is not built: run scripts/setup --bench and configure again\n");
        programs.erase(programs.begin() + 1);
    }
    constexpr int kRounds = 7;
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            Program& program = programs[(i + static_cast<std::size_t>(round)) % programs.size()];
            const double ms = TimeToFirstPaint(program, server.Display(), dir);
            if (ms < 0) {
                std::printf("%s reported no first paint\n", program.name);
                return 1;
            }
            if (ms < program.best) program.best = ms;
        }
    }
    std::filesystem::remove_all(dir);
    XCloseDisplay(keeper);
    const Program& ours = programs.front();
    for (std::size_t i = 1; i < programs.size(); ++i)
        bench::ReportRatio("start-up to the first paint", ours.best, programs[i].name, programs[i].best,
                           programs[i].limit);
    return 0;
}
