// Opening links by xdg-open: the scheme test and the start of a program
// by posix_spawn, its other descriptors closed, reaped by a waiting thread
// so that the message loop never waits for it.
#include "platform/user/open_link.h"

#include "platform/rtl/textcase.h"
#include "platform/rtl/thread.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>

extern char** environ;

namespace platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// The length of the link's scheme with its separator; 0 for another one.
std::size_t SchemeLength(std::string_view link) {
    for (std::string_view scheme : {"http://", "https://", "mailto:"})
        if (StartsWithNoCase(link, scheme)) return scheme.size();
    return 0;
}

bool SpawnDetached(const std::vector<std::string>& argv, std::function<void(bool succeeded)> ended) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The program inherits nothing of ours but the standard streams, with
    // nothing to read, and the default signal handling.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed) return false;
    std::thread([pid, ended = std::move(ended)] {
        int status = 0;
        pid_t waited;
        while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (!ended) return;
        const bool succeeded = waited == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        TThread::Queue(nullptr, [ended, succeeded] { ended(succeeded); });
    }).detach();
    return true;
}

std::mutex spawnerMutex;
TProgramSpawner& Spawner() {
    static TProgramSpawner spawner;
    return spawner;
}

}  // namespace

bool IsOpenableLink(std::string_view link) {
    const std::size_t scheme = SchemeLength(link);
    if (scheme == 0 || link.size() == scheme) return false;
    for (char c : link)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

bool HasOpenableScheme(std::string_view text) { return SchemeLength(text) != 0; }

void SetProgramSpawner(TProgramSpawner spawner) {
    std::lock_guard<std::mutex> lock(spawnerMutex);
    Spawner() = std::move(spawner);
}

bool StartProgram(const std::vector<std::string>& argv, std::function<void(bool succeeded)> ended) {
    TProgramSpawner spawner;
    {
        std::lock_guard<std::mutex> lock(spawnerMutex);
        spawner = Spawner();
    }
    return spawner ? spawner(argv) : SpawnDetached(argv, std::move(ended));
}

bool OpenLink(std::string_view link) {
    if (!IsOpenableLink(link)) return false;
    return StartProgram({"xdg-open", std::string(link)});
}

}  // namespace platform
