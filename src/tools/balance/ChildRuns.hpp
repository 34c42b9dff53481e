#pragma once
// The report's runs: this program started on one seed in a child process (its arguments an argv
// array, no shell), and what its exit and its record say once it ends.
#include <signal.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/balance/BalanceReport.hpp"
#include "tools/balance/RunRecord.hpp"

namespace balance {

struct Child {
    pid_t pid = -1;
    size_t run = 0;  // index into the runs
};

// SIGINT, SIGTERM and SIGHUP (and SIGCHLD) held back while the report runs, so they reach it only
// through Next: no handler, nothing that can come between a check and a wait. The runs start with
// nothing held back. A stop signal still pending at the end is dropped.
class StopSignalWait final {
public:
    StopSignalWait();
    ~StopSignalWait();
    StopSignalWait(const StopSignalWait&) = delete;
    StopSignalWait& operator=(const StopSignalWait&) = delete;

    // Waits until a run may have ended (at most a moment): the stop signal that came meanwhile, or 0.
    int Next();

private:
    sigset_t held_{}, stops_{}, before_{};
};

// Starts this program on one seed; the child's output goes to files in its folder.
pid_t Spawn(const std::string& exe, const Request& request, uint64_t seed, const std::filesystem::path& dir);
// Fills `run` from the child's exit status and what it left in its folder.
void Collect(RunSummary& run, int status, const std::filesystem::path& dir);

}  // namespace balance
