// The real binary against what a player's or a packager's files and limits can hold: pipes and
// devices where the game keeps its own files, a sound cache of absurd size, line breaks in texts that
// reach a message, a file-size limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "E2eTest.hpp"
#include "RunVoltrex.hpp"
#include "content/SoundCache.hpp"
#include "support/ExecSql.hpp"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

class OutsideFilesE2e : public E2eTest {
protected:
    // The exit code of `pid`, or -1 when it did not exit normally or was still going after `limit` of
    // real time (it is then killed): a run that hangs fails the test instead of hanging it.
    static int WaitWithin(pid_t pid, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        pid_t done = 0;
        while (pid > 0 && (done = ::waitpid(pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(10ms);
        if (pid > 0 && done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        return done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // RunVoltrex within `limit` (WaitWithin).
    RunResult RunWithin(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                        std::chrono::seconds limit) const {
        const fs::path outPath = dir / ".stdout", errPath = dir / ".stderr";
        RunResult r;
        r.exitCode = WaitWithin(SpawnVoltrex(args, env, outPath, errPath), limit);
        r.out = ReadText(outPath);
        r.err = ReadText(errPath);
        return r;
    }
    // Waits (real time, bounded) until `ready` holds.
    template <class Ready>
    static bool Within(std::chrono::seconds limit, Ready ready) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!ready()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }
    // RunVoltrex in a child set up as a shell would: stderr to `errPath`, appended to (2>>) or
    // emptied first (2>), and a file-size limit (ulimit -f) when `maxFileBytes` is given.
    RunResult RunRedirected(const std::vector<std::string>& args, const fs::path& errPath, bool appendErr,
                            rlim_t maxFileBytes = RLIM_INFINITY) const {
        const VoltrexCommand command(args, {});
        const fs::path outPath = dir / ".stdout";
        RunResult r;
        const pid_t pid = ::fork();
        if (pid == 0) {  // only what is safe between fork and exec
            const rlimit limit{maxFileBytes, maxFileBytes};
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err =
                ::open(errPath.c_str(), O_WRONLY | O_CREAT | (appendErr ? O_APPEND : O_TRUNC), 0644);
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || out < 0 || err < 0 || ::dup2(out, 1) < 0 ||
                ::dup2(err, 2) < 0)
                ::_exit(127);
            ::execve(command.argv()[0], command.argv(), command.envp());
            ::_exit(127);
        }
        r.exitCode = WaitWithin(pid, 120s);
        r.out = ReadText(outPath);
        r.err = ReadText(errPath);
        return r;
    }
    // No line of stderr is one a file wrote.
    static void ExpectNoForgedLine(const std::string& err) {
        for (const std::string& line : Lines(err)) EXPECT_NE(line.rfind("voltrex: forged", 0), 0u) << err;
    }
};

// ---- Files that are not regular files -------------------------------------------------------------

// A named pipe where the game keeps a file of its own blocked its open for ever (a stop signal
// included), and a link to /dev/zero was read without end. Each is now left alone with a warning
// naming it, and the game plays on without that file.
TEST_F(OutsideFilesE2e, PipesAndDevicesInPlaceOfTheGamesOwnFilesAreLeftAlone) {
    struct Case {
        std::string file;  // in the data dir, or the journal's path
        bool journal;      // VOLTREX_SAVE_JOURNAL names it
        std::string warning;
    };
    const Case cases[] = {
        {"notifications.json", false, "Notifications: cannot read notifications.json: not a regular file"},
        {"events.jsonl", false, "Analytics event log could not be written: "},
        {"autoplay.jsonl", false, "autoplay: cannot write "},
        {"journal.jsonl", true, "save journal: cannot write "},
    };
    for (const Case& c : cases) {
        for (const bool pipe : {true, false}) {
            SCOPED_TRACE(c.file + (pipe ? " as a named pipe" : " as a link to /dev/zero"));
            const fs::path data = dir / (c.file + (pipe ? "-pipe" : "-zero"));
            fs::create_directories(data);
            const fs::path special = c.journal ? dir / (c.file + (pipe ? ".pipe" : ".zero")) : data / c.file;
            if (pipe)
                ASSERT_EQ(::mkfifo(special.c_str(), 0600), 0);
            else
                fs::create_symlink("/dev/zero", special);
            const RunResult r = RunWithin(
                {"--headless", "--autoplay", "--data-dir", data.string(), "--max-seconds", "30",
                 "--dump-state", At("d.json")},
                c.journal ? std::map<std::string, std::string>{{"VOLTREX_SAVE_JOURNAL", special.string()}}
                          : std::map<std::string, std::string>{},
                60s);
            ASSERT_EQ(r.exitCode, 0) << r.err;
            const nlohmann::json d = Dump("d.json");
            EXPECT_TRUE(LogHas(d, "warning: " + c.warning)) << d["log"];
            EXPECT_TRUE(LogHas(d, pipe ? "(a named pipe)" : "(a character device)")) << d["log"];
            EXPECT_NE(d["scene"], "Loader");  // it played on
            if (pipe)
                EXPECT_TRUE(fs::is_fifo(fs::symlink_status(special)));
            else
                EXPECT_EQ(fs::read_symlink(special), "/dev/zero");
        }
    }
}

// A pipe named on the command line stops the start at once with one line (the replay's open waited
// for a writer for ever).
TEST_F(OutsideFilesE2e, PipesNamedOnTheCommandLineStopTheStartAtOnce) {
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
    for (const char* flag : {"--script", "--config", "--replay"}) {
        SCOPED_TRACE(flag);
        std::vector<std::string> args{"--headless", flag, At("pipe")};
        if (std::string(flag) != "--replay")
            args.insert(args.end(), {"--data-dir", Data()});  // it makes its own
        const RunResult r = RunWithin(args, {}, 60s);
        ExpectOneLine(r, 2, At("pipe") + ": not a regular file (a named pipe)");
    }
    EXPECT_TRUE(fs::is_fifo(At("pipe")));
}

// The lock file is the data dir's own too: a pipe there is refused (the lock could not hold on it),
// and left as it is.
TEST_F(OutsideFilesE2e, APipeInPlaceOfTheLockFileStopsTheStart) {
    fs::create_directories(dir / "data");
    const fs::path lock = dir / "data" / "voltrex.lock";
    ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
    const RunResult r = RunWithin({"--headless", "--data-dir", Data(), "--max-seconds", "0.1"}, {}, 60s);
    ExpectOneLine(r, 2,
                  "cannot lock data directory " + Data() + ": " + lock.string() +
                      ": it is a named pipe, not a regular file");
    EXPECT_TRUE(fs::is_fifo(lock));
}

// A sound cache of 64 GB (a sparse file, a damaged disk) was read whole at every window start and
// ended it with bad_alloc. It is refused by its size and the sounds are synthesized again.
TEST_F(OutsideFilesE2e, AHugeSoundCacheIsSynthesizedAgain) {
    const fs::path cache = dir / "cache" / "voltrex";
    fs::create_directories(cache);
    const fs::path bank = cache / ("sounds-" + content::SoundCacheKey() + ".bin");
    WriteText(bank, "");
    std::error_code ec;
    fs::resize_file(bank, 64ull << 30, ec);
    if (ec) GTEST_SKIP() << "no sparse file of 64 GB here: " << ec.message();
    const RunResult r = RunWithin(
        {"--data-dir", Data(), "--max-seconds", "0.5"},
        {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"XDG_CACHE_HOME", At("cache")}}, 60s);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("warning: sound cache " + bank.string() +
                         ": too big (68719476736 bytes); synthesizing again"),
              std::string::npos)
        << r.err;
    // The bank synthesized in its place is the one the next start reads.
    EXPECT_LT(fs::file_size(bank), 64u << 20);
}

// ---- Output files behind an open descriptor ------------------------------------------------------

// `--dump-state /dev/stderr 2>>log.txt` once replaced log.txt with the dump (the path leads to it
// through /proc and the dump was renamed over it). A file behind a descriptor is written through it:
// log.txt keeps its first line and gets the dump after it, and stays the same file.
TEST_F(OutsideFilesE2e, ADumpToAStreamTheShellRedirectedIsWrittenInPlace) {
    for (const std::string& target :
         {std::string("/dev/stderr"), std::string("/proc/self/fd/2"), At("log.txt")}) {
        SCOPED_TRACE(target);
        const fs::path log = dir / "log.txt";
        WriteText(log, "first line\n");
        struct stat before {};
        ASSERT_EQ(::stat(log.c_str(), &before), 0);
        const RunResult r = RunRedirected(
            {"--headless", "--data-dir", Data(), "--max-seconds", "0.1", "--dump-state", target}, log,
            /*appendErr=*/true);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.err.rfind("first line\n", 0), 0u) << r.err.substr(0, 200);
        const nlohmann::json d = nlohmann::json::parse(r.err.substr(std::string("first line\n").size()));
        EXPECT_EQ(d["scene"], "Loader");
        struct stat after {};
        ASSERT_EQ(::stat(log.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "log.txt was replaced";
    }
    // A screenshot the same way: the PNG follows the first line.
    const fs::path log = dir / "log.txt";
    WriteText(log, "first line\n");
    const RunResult r = RunRedirected(
        {"--headless", "--data-dir", Data(), "--max-seconds", "0.1", "--screenshot", "/dev/stderr"}, log,
        true);
    ASSERT_EQ(r.exitCode, 0) << r.err.substr(0, 200);
    EXPECT_EQ(r.err.rfind("first line\n\x89PNG", 0), 0u);
}

// ---- Texts from files in messages ----------------------------------------------------------------

TEST_F(OutsideFilesE2e, ALineBreakInASettingsKeyStaysInItsOwnLine) {
    // A key the start stops at: the one line on stderr names it with the break shown as \x0A.
    WriteText(dir / "c.json", "{\"remoteConfig\": {\"k\\nvoltrex: forged\": {}}}");
    RunResult r = RunVoltrex({"--headless", "--data-dir", Data(), "--config", At("c.json")}, dir.path());
    ExpectOneLine(r, 2, "remoteConfig.k\\x0Avoltrex: forged must be a string");

    // A key that is only warned about, with the log echoed to stderr.
    fs::create_directories(dir / "data");
    WriteText(dir / "data" / "settings.json", "{\"a\\nvoltrex: forged\\r\": 1}");
    r = RunVoltrex({"--headless", "--data-dir", Data(), "--max-seconds", "0.1"}, dir.path(),
                   {{"VOLTREX_ECHO_LOG", "1"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectNoForgedLine(r.err);
    EXPECT_NE(r.err.find("unknown setting 'a\\x0Avoltrex: forged\\x0D' ignored\n"), std::string::npos)
        << r.err;
}

TEST_F(OutsideFilesE2e, ALineBreakInASavedTextStaysInItsOwnLine) {
    MakeSave();
    test_support::ExecSql(
        (dir / "data" / "prefs.db").string(),
        "UPDATE prefs SET value = 'old' || char(10) || 'voltrex: forged' WHERE key = 'saveLabel'");
    RunResult r = RunVoltrex({"--headless", "--data-dir", Data(), "--autoplay", "--max-seconds", "3"},
                             dir.path(), {{"VOLTREX_ECHO_LOG", "1"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectNoForgedLine(r.err);
    EXPECT_NE(r.err.find("held the text 'old\\x0Avoltrex: forged'"), std::string::npos) << r.err;
}

// ---- Limits --------------------------------------------------------------------------------------

// The store outgrows a file-size limit: that write fails like one to a full disk (the player's
// notice, then exit 1 with one line) instead of the signal killing the program. The limit is below
// the 32 KiB of the store's shared-memory index, so the store cannot be made: a limit above it is
// never reached in play now that the log is moved into the file at every scene change.
TEST_F(OutsideFilesE2e, AFileSizeLimitIsAFullDiskNotAKill) {
    const RunResult r = RunRedirected({"--headless", "--autoplay", "--data-dir", Data(), "--max-seconds",
                                       "600", "--dump-state", At("d.json")},
                                      dir / ".stderr", false, 16 * 1024);
    ExpectOneLine(r, 1, "cannot save the game to " + At("data/prefs.db") + ": ");
    EXPECT_NE(r.out.find("autoplay: seed 1: out of time"), std::string::npos) << r.out;
    EXPECT_TRUE(LogHas(Dump("d.json"), "Save: progress cannot be saved; told the player"));
}

// ---- Stop signals --------------------------------------------------------------------------------

// A whole-game autoplay that a signal ends says so, not that it ran out of time.
TEST_F(OutsideFilesE2e, AnAutoplayStoppedByASignalSaysSo) {
    for (const auto& [signal, name] : {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGHUP, "SIGHUP"}}) {
        SCOPED_TRACE(name);
        const fs::path data = dir / (std::string("data-") + name);
        const pid_t pid = SpawnVoltrex({"--headless", "--autoplay", "--data-dir", data.string()}, {},
                                       dir / ".stdout", dir / ".stderr");
        ASSERT_TRUE(Within(30s, [&] { return fs::exists(data / "autoplay.jsonl"); }));
        ::kill(pid, signal);
        const int code = WaitWithin(pid, 60s);
        const std::string out = ReadText(dir / ".stdout"), err = ReadText(dir / ".stderr");
        EXPECT_EQ(code, 0) << err;
        EXPECT_EQ(err, std::string("voltrex: the autoplay was stopped by ") + name +
                           " before the end of the game\n");
        EXPECT_EQ(out.rfind(std::string("autoplay: seed 1: stopped by ") + name + ": ", 0), 0u) << out;
    }
}

// A signal to a balance report reaches its runs: they end, it waits for them and removes its
// temporary folder, and no report is written. Before, the runs played on as orphans and the folder
// stayed.
TEST_F(OutsideFilesE2e, ABalanceReportPassesAStopSignalToItsRunsAndCleansUp) {
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    const pid_t pid = SpawnVoltrex({"--headless", "--balance-report", At("r.md"), "--seeds", "1-2"},
                                   {{"TMPDIR", tmp.string()}}, dir / ".stdout", dir / ".stderr");
    // The runs' pids, from the locks they hold on their data dirs.
    std::vector<pid_t> runs;
    const bool started = Within(60s, [&] {
        runs.clear();
        std::error_code ec;
        for (const auto& work : fs::directory_iterator(tmp, ec))
            for (const char* seed : {"seed-1", "seed-2"}) {
                const std::string text = ReadText(work.path() / seed / "data" / "voltrex.lock");
                if (!text.empty() && text.back() == '\n') runs.push_back(std::stoi(text));
            }
        return runs.size() == 2;
    });
    ::kill(pid, SIGTERM);
    const int code = WaitWithin(pid, 60s);
    std::vector<pid_t> orphans;
    for (const pid_t run : runs)
        if (::kill(run, 0) == 0) orphans.push_back(run);
    for (const pid_t run : orphans) ::kill(run, SIGKILL);  // none should be left; never leave one
    ASSERT_TRUE(started) << ReadText(dir / ".stderr");
    EXPECT_EQ(code, 4) << ReadText(dir / ".stderr");
    EXPECT_TRUE(orphans.empty()) << orphans.size() << " runs still playing";
    EXPECT_TRUE(fs::is_empty(tmp)) << "the temporary folder is left";
    EXPECT_FALSE(fs::exists(dir / "r.md"));
    const auto lines = Lines(ReadText(dir / ".stderr"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(
        lines[0],
        "voltrex: --balance-report stopped by SIGTERM; its runs were stopped and no report was written");
}

}  // namespace
