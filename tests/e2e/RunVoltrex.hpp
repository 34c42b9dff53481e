#pragma once
// Runs the real `voltrex` binary in a child process with its own temporary folder, and reads back
// what it printed and wrote.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;  // -1 when the child did not exit normally (crash, signal)
    std::string out, err;
};

inline std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A temporary folder for one test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "voltrex-e2e-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// The argument and environment lists of one run of the binary, as exec takes them: the binary's
// path and `args`, and the test's own environment with `env` on top (an empty value unsets the
// variable).
class VoltrexCommand {
public:
    VoltrexCommand(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
        args_.push_back(VOLTREX_BINARY);
        args_.insert(args_.end(), args.begin(), args.end());
        for (char** e = environ; *e; ++e) {
            std::string var = *e;
            if (!env.count(var.substr(0, var.find('=')))) vars_.push_back(var);
        }
        for (const auto& [k, v] : env)
            if (!v.empty()) vars_.push_back(k + "=" + v);
        for (auto& a : args_) argv_.push_back(a.data());
        argv_.push_back(nullptr);
        for (auto& v : vars_) envp_.push_back(v.data());
        envp_.push_back(nullptr);
    }
    VoltrexCommand(const VoltrexCommand&) = delete;  // argv and envp point into its own strings
    VoltrexCommand& operator=(const VoltrexCommand&) = delete;

    char* const* argv() const { return argv_.data(); }
    char* const* envp() const { return envp_.data(); }

private:
    std::vector<std::string> args_, vars_;
    std::vector<char*> argv_, envp_;
};

// Starts the binary beside the test, its standard output and error going to the files `out` and
// `err` (made or emptied; "/dev/null" drops one). The child's pid, or -1 when it could not start.
inline pid_t SpawnVoltrex(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                          const fs::path& out, const fs::path& err) {
    const VoltrexCommand command(args, env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    if (posix_spawn(&pid, VOLTREX_BINARY, &actions, nullptr, command.argv(), command.envp()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Runs the binary with `args` and `env` (as VoltrexCommand) to its end. Output goes through files in
// `scratch`.
inline RunResult RunVoltrex(const std::vector<std::string>& args, const fs::path& scratch,
                            const std::map<std::string, std::string>& env = {}) {
    const fs::path outPath = scratch / ".stdout", errPath = scratch / ".stderr";
    RunResult r;
    const pid_t pid = SpawnVoltrex(args, env, outPath, errPath);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.out = ReadText(outPath);
    r.err = ReadText(errPath);
    std::error_code ec;
    fs::remove(outPath, ec);
    fs::remove(errPath, ec);
    return r;
}

}  // namespace e2e
