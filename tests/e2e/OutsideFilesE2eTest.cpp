// The real binary against what a player's or a packager's files can hold: line breaks in texts that
// reach a message.
#include <gtest/gtest.h>

#include <string>

#include "E2eTest.hpp"
#include "RunVoltrex.hpp"
#include "support/ExecSql.hpp"

namespace {

using namespace e2e;

class OutsideFilesE2e : public E2eTest {
protected:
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

}  // namespace
