// The real binary against what a player's or a packager's files and limits can hold: line breaks in
// texts that reach a message, a file-size limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "E2eTest.hpp"
#include "RunVoltrex.hpp"
#include "support/ExecSql.hpp"

namespace {

using namespace e2e;

class OutsideFilesE2e : public E2eTest {
protected:
    // RunVoltrex with the file-size limit `maxFileBytes` (ulimit -f) on the run.
    RunResult RunWithFileSizeLimit(const std::vector<std::string>& args, rlim_t maxFileBytes) const {
        const VoltrexCommand command(args, {});
        const fs::path outPath = dir / ".stdout", errPath = dir / ".stderr";
        RunResult r;
        const pid_t pid = ::fork();
        if (pid == 0) {  // only what is safe between fork and exec
            const rlimit limit{maxFileBytes, maxFileBytes};
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 || out < 0 || err < 0 || ::dup2(out, 1) < 0 ||
                ::dup2(err, 2) < 0)
                ::_exit(127);
            ::execve(command.argv()[0], command.argv(), command.envp());
            ::_exit(127);
        }
        int status = 0;
        if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            r.exitCode = WEXITSTATUS(status);
        r.out = ReadText(outPath);
        r.err = ReadText(errPath);
        return r;
    }

    // No line of stderr is one a file wrote.
    static void ExpectNoForgedLine(const std::string& err) {
        for (const std::string& line : Lines(err)) EXPECT_NE(line.rfind("voltrex: forged", 0), 0u) << err;
    }
};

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

// The save outgrows a file-size limit as the game goes on: that write fails like one to a full disk
// (the player's notice, then exit 1 with one line) instead of the signal killing the program.
TEST_F(OutsideFilesE2e, AFileSizeLimitIsAFullDiskNotAKill) {
    const RunResult r = RunWithFileSizeLimit({"--headless", "--autoplay", "--data-dir", Data(),
                                              "--max-seconds", "600", "--dump-state", At("d.json")},
                                             40 * 1024);
    ExpectOneLine(r, 1, "cannot save the game to " + At("data/prefs.db") + ": ");
    EXPECT_NE(r.out.find("autoplay: seed 1: out of time"), std::string::npos) << r.out;
    EXPECT_TRUE(LogHas(Dump("d.json"), "Save: progress cannot be saved; told the player"));
}

}  // namespace
