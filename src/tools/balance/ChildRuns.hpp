#pragma once
// The report's runs: this program started on one seed in a child process (its arguments an argv
// array, no shell), and what its exit and its record say once it ends.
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

// Starts this program on one seed; the child's output goes to files in its folder.
pid_t Spawn(const std::string& exe, const Request& request, uint64_t seed, const std::filesystem::path& dir);
// Fills `run` from the child's exit status and what it left in its folder.
void Collect(RunSummary& run, int status, const std::filesystem::path& dir);

}  // namespace balance
