// Replays through the real binary: a run recorded and played back ends in the same game, the kept
// whole-game replay still plays to its end with its checksums, and a bad replay stops with one line.
#include "E2eTest.hpp"

namespace e2e {
namespace {

const std::map<std::string, std::string> kWindow = {{"SDL_VIDEODRIVER", "dummy"},
                                                    {"SDL_AUDIODRIVER", "dummy"}};

class ReplayE2e : public E2eTest {
protected:
    // The game state a replay must reproduce (the log and the clocks of the process aside).
    static nlohmann::json Game(const nlohmann::json& dump) {
        return {{"scene", dump["scene"]},   {"gameTime", dump["gameTime"]},
                {"gm", dump["gm"]},         {"prefs", dump["prefs"]},
                {"battle", dump["battle"]}, {"notifications", dump["notifications"]}};
    }
    // Plays `replay` headless with TMPDIR in the test's folder; its temporary data dir is gone after.
    RunResult Play(const std::string& replay, const std::string& dump) {
        RunResult r =
            RunVoltrex({"--replay", replay, "--dump-state", At(dump)}, dir.path(), {{"TMPDIR", At("tmp")}});
        for (const auto& e : fs::directory_iterator(dir / "tmp"))
            ADD_FAILURE() << "left behind: " << e.path();
        return r;
    }
    void SetUp() override { fs::create_directories(dir / "tmp"); }
    // A recorded autoplay of 40 s: consent, intro, map and a battle.
    void Record() {
        RunResult r = RunVoltrex({"--headless", "--data-dir", Data(), "--autoplay", "--max-seconds", "40",
                                  "--record", At("r.replay"), "--dump-state", At("recorded.json")},
                                 dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    std::string Edited(const std::string& from, const std::string& to) {
        std::string text = ReadText(dir / "r.replay");
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        WriteText(dir / "edited.replay", text);
        return At("edited.replay");
    }
};

TEST_F(ReplayE2e, APlaybackEndsInTheRecordedGameAndAgainInTheSame) {
    MakeSave();  // the recording starts from a save, which the replay carries
    Record();
    const std::string save = ReadText(dir / "data" / "prefs.db");
    RunResult r = Play(At("r.replay"), "played.json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Game(Dump("played.json")), Game(Dump("recorded.json")));
    EXPECT_EQ(Dump("recorded.json")["scene"], "Battle");
    r = Play(At("r.replay"), "again.json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Game(Dump("again.json")), Game(Dump("played.json")));
    EXPECT_EQ(ReadText(dir / "data" / "prefs.db"), save);  // the player's save is not touched
}

TEST_F(ReplayE2e, TheKeptWholeGameReplayPlaysToItsEnd) {
    // Recorded with `voltrex --headless --autoplay --record whole-game.replay` from a fresh data dir;
    // a change of the game's rules makes it diverge: record it again then, and say why in the commit.
    RunResult r = Play(std::string(VOLTREX_SOURCE_DIR) + "/tests/e2e/replays/whole-game.replay", "end.json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Dump("end.json")["gm"]["curStage"], 20);
}

TEST_F(ReplayE2e, ABadReplayStopsWithOneLine) {
    Record();
    ExpectOneLine(Play(Edited("version 1", "version 0.0."), "x.json"), 2,
                  "cannot play replay " + At("edited.replay") + ": it was recorded by voltrex 0.0.");
    ExpectOneLine(Play(Edited("build linux", "build web"), "x.json"), 2, "recorded by the web build");
    ExpectOneLine(Play(Edited("\nf 0.0", "\nf -0.0"), "x.json"), 2, "is damaged: line ");
    ExpectOneLine(Play(Edited("\nc 300 ", "\nc 300 0"), "x.json"), 2, "bad checksum line");
    ExpectOneLine(Play(At("nowhere.replay"), "x.json"), 2, "cannot read replay");
    // Recording over the game's own save is refused before anything is written.
    const std::string save = ReadText(dir / "data" / "prefs.db");
    ExpectOneLine(
        RunVoltrex({"--headless", "--data-dir", Data(), "--record", Data() + "/prefs.db"}, dir.path()), 2,
        "would replace one of the game's own files");
    EXPECT_EQ(ReadText(dir / "data" / "prefs.db"), save);
    // A checksum that does not match: the frame is named, and the dump shows that moment.
    std::string text = ReadText(dir / "r.replay");
    const size_t c = text.find("\nc 600 ") + 7;
    text[c] = text[c] == '0' ? '1' : '0';
    WriteText(dir / "edited.replay", text);
    ExpectOneLine(Play(At("edited.replay"), "diverged.json"), 5, "diverged at frame 600");
    EXPECT_NEAR(Dump("diverged.json")["loopTime"].get<double>(), 10.0, 1e-6);
}

TEST_F(ReplayE2e, AKilledRunPlaysToItsLastWholeFrame) {
    Record();
    std::string text = ReadText(dir / "r.replay");
    text.resize(text.find("\nc 1200 "));  // the kill came in the middle of a line
    text.resize(text.size() - 3);
    WriteText(dir / "cut.replay", text);
    ExpectOneLine(Play(At("cut.replay"), "cut.json"), 0, "was cut short");
    EXPECT_GT(Dump("cut.json")["loopTime"].get<double>(), 19.0);
}

TEST_F(ReplayE2e, TheWindowKeepsAReplayOfTheLastRun) {
    MakeSave();
    RunResult r = RunVoltrex(
        {"--data-dir", Data(), "--autoplay", "--max-seconds", "3", "--dump-state", At("window.json")},
        dir.path(), kWindow);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(fs::exists(dir / "data" / "last-run.replay"));
    r = Play((dir / "data" / "last-run.replay").string(), "played.json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Game(Dump("played.json")), Game(Dump("window.json")));
    // Turned off in the settings, the window writes none.
    fs::remove(dir / "data" / "last-run.replay");
    WriteText(dir / "data" / "settings.json", R"({"lastRunReplay": false})");
    r = RunVoltrex({"--data-dir", Data(), "--max-seconds", "1"}, dir.path(), kWindow);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir / "data" / "last-run.replay"));
}

}  // namespace
}  // namespace e2e
