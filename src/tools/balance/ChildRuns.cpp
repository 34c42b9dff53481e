#include "tools/balance/ChildRuns.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/RegularFile.hpp"

extern char** environ;

namespace balance {

namespace fs = std::filesystem;

namespace {

constexpr int kNormalEnd = 0;          // the program's exit code when a run ended normally (a time limit too)
constexpr uint64_t kTailBytes = 4096;  // of a run's stderr, for its last line

// The last line a child printed on stderr (its reason, when it failed), from the file's tail.
std::string LastLine(const fs::path& path) {
    engine::RegularFile file(path.string(), engine::RegularFile::Mode::Read);
    const uint64_t from = file.size() > kTailBytes ? file.size() - kTailBytes : 0;
    std::string tail(static_cast<size_t>(file.size() - from), '\0');
    if (!file.ReadAt(from, tail.data(), tail.size())) return {};
    while (!tail.empty() && tail.back() == '\n') tail.pop_back();
    const size_t start = tail.rfind('\n');
    return start == std::string::npos ? tail : tail.substr(start + 1);
}

}  // namespace

StopSignalWait::StopSignalWait() {
    sigemptyset(&stops_);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops_, signal);
    held_ = stops_;
    sigaddset(&held_, SIGCHLD);
    pthread_sigmask(SIG_BLOCK, &held_, &before_);
}

StopSignalWait::~StopSignalWait() {
    const timespec now{0, 0};
    while (sigtimedwait(&stops_, nullptr, &now) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

int StopSignalWait::Next() {
    // SIGCHLD wakes the wait when a run ends; the timeout covers one that was merged with another.
    const timespec moment{0, 200'000'000};
    const int signal = sigtimedwait(&held_, nullptr, &moment);
    return signal > 0 && sigismember(&stops_, signal) ? signal : 0;
}

pid_t Spawn(const std::string& exe, const Request& request, uint64_t seed, const fs::path& dir) {
    std::vector<std::string> args = {
        exe,          "--headless",           "--autoplay", "--seed", std::to_string(seed),
        "--data-dir", (dir / "data").string()};
    if (request.maxSeconds) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", *request.maxSeconds);
        args.insert(args.end(), {"--max-seconds", buf});
    }
    if (request.fps != 60) args.insert(args.end(), {"--fps", std::to_string(request.fps)});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (dir / "stdout.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (dir / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The run hears stop signals as any run does, whatever this process holds back.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

void Collect(RunSummary& run, int status, const fs::path& dir) {
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!ReadRunRecord((dir / "data" / "autoplay.jsonl").string(), run) && run.problem.empty())
        run.problem = "no record";
    // A run that a time limit ended is a normal exit: its stderr still says why it stopped early.
    if (run.exitCode != kNormalEnd || !run.reachedEnd) {
        const std::string why = LastLine(dir / "stderr.txt");
        run.problem = !why.empty()          ? why
                      : WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                      : run.exitCode == kNormalEnd
                          ? (run.problem.empty() ? std::string("not ended") : run.problem)
                          : "exit code " + std::to_string(run.exitCode);
    }
}

}  // namespace balance
