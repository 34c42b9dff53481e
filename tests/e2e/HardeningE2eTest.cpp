// The real binary against what a hostile tester does to it: settings with numbers beyond a double,
// saves that cannot be written or read or were cut off by a kill, counters at the top of int, dump
// and screenshot paths that are not files, two copies on one data dir, the signals that end a run,
// and a run ended on the craft screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "E2eTest.hpp"
#include "RunVoltrex.hpp"
#include "engine/PrefsStore.hpp"
#include "support/ExecSql.hpp"
#include "support/HeldSaveLock.hpp"
#include "support/HotJournal.hpp"

namespace {

using nlohmann::json;
using namespace e2e;
using namespace std::chrono_literals;

// A copy of the game running beside the test, for tests that act on it while it plays.
class RunningVoltrex {
public:
    // Each instance gets its own stderr file, ".stderr-1", ".stderr-2" and so on, because
    // RunVoltrex writes and then removes ".stderr" in the same scratch folder while this copy may
    // still be running.
    RunningVoltrex(const std::vector<std::string>& args, const fs::path& scratch,
                   const std::map<std::string, std::string>& env = {})
        : errPath_(scratch / (".stderr-" + std::to_string(++serial_))),
          pid_(SpawnVoltrex(args, env, "/dev/null", errPath_)) {}
    // Ends a child that was not waited for, so an ASSERT that leaves the test early does not leave
    // a game running. SIGKILL cannot be caught, so the Wait after it does not hang on a game that
    // ignores signals.
    ~RunningVoltrex() {
        // After Wait, or when the start failed, pid_ is -1, and kill(-1, ...) would signal every
        // process this user may signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    pid_t pid() const { return pid_; }
    void Signal(int sig) const { ::kill(pid_, sig); }
    // The exit code; -1 when it did not exit normally.
    int Wait() {
        int status = 0;
        const bool exited = ::waitpid(pid_, &status, 0) == pid_;
        // The pid is reaped here and the system may give it to another process, so the destructor
        // must not signal it again.
        pid_ = -1;
        // A game killed by the signal itself gives -1, so a test that expects 0 after Signal
        // proves that the game caught the signal and shut down by itself.
        return exited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string err() const { return ReadText(errPath_); }

private:
    static inline int serial_ = 0;
    // Must stay declared before pid_: members are initialised in this order, and SpawnVoltrex
    // needs the finished path.
    fs::path errPath_;
    pid_t pid_ = -1;
};

// Waits (real time, bounded) until `path` exists.
bool AppearsWithin(const fs::path& path, std::chrono::seconds limit) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        std::error_code ec;
        // An error while looking counts as "not there yet" and is tried again. True says only that
        // the file exists, so callers use it as a sign of progress and do not read the content on
        // the strength of it.
        if (fs::exists(path, ec)) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

class HardeningE2e : public E2eTest {};

// ---- Settings ------------------------------------------------------------------------------------

TEST_F(HardeningE2e, SettingsNumbersBeyondADoubleStopTheStartNamingTheKey) {
    // The literals are valid JSON but lie beyond the largest double, about 1.8e308. One of them
    // sits under a key the game does not know, so the range check has to cover unknown keys as
    // well.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"requestTimeoutSeconds":1e999})", "requestTimeoutSeconds holds a number out of range"},
        {R"({"unknownKey":-1e400})", "unknownKey holds a number out of range"},
        {R"({"devAccessCode":9e99999})", "devAccessCode holds a number out of range"},
    };
    for (const auto& [text, expected] : cases) {
        WriteText(dir / "c.json", text);
        RunResult r = RunVoltrex({"--headless", "--data-dir", Data(), "--config", At("c.json")}, dir.path());
        ExpectOneLine(r, 2, expected);
        // The message may name the key but not repeat its value; this matters for the
        // devAccessCode case, the one whose text holds this number.
        EXPECT_EQ(r.err.find("9e99999"), std::string::npos) << r.err;
        // The stop comes before the data directory is made, so a bad settings file leaves nothing
        // behind.
        EXPECT_FALSE(fs::exists(dir / "data"));

        // The data dir's own settings file the same way.
        fs::create_directories(dir / "own");
        WriteText(dir / "own" / "settings.json", text);
        // Without --config the settings come from settings.json in the data directory, which
        // therefore has to exist beforehand; the sign of an early stop is now that no prefs.db
        // appears in it.
        r = RunVoltrex({"--headless", "--data-dir", At("own")}, dir.path());
        ExpectOneLine(r, 2, expected);
        EXPECT_FALSE(fs::exists(dir / "own" / "prefs.db"));
    }
}

TEST_F(HardeningE2e, APlainHttpTimeEndpointIsWarnedAboutAtTheStart) {
    // Two faults of the milder kind: an http address and a misspelt key inside "ads". Both are
    // only logged, and the run still ends with 0.
    WriteText(dir / "c.json", R"({"timeEndpoint": "http://time.example/now", "ads": {"fillRat": 1}})");
    RunResult r = RunVoltrex({"--headless", "--data-dir", Data(), "--config", At("c.json"), "--max-seconds",
                              "0.1", "--dump-state", At("d.json")},
                             dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json d = Dump("d.json");
    EXPECT_TRUE(LogHas(d, "warning: settings: timeEndpoint: time endpoint must use https://")) << d["log"];
    EXPECT_TRUE(LogHas(d, "unknown setting 'ads.fillRat' ignored")) << d["log"];

    WriteText(dir / "c.json", R"({"timeEndpoint": "https://time.example/now"})");
    // The second run dumps to e.json, so the log checked below cannot be the one left by the first
    // run.
    r = RunVoltrex({"--headless", "--data-dir", Data(), "--config", At("c.json"), "--max-seconds", "0.1",
                    "--dump-state", At("e.json")},
                   dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(LogHas(Dump("e.json"), "timeEndpoint:"));
}

// ---- Saves ---------------------------------------------------------------------------------------

TEST_F(HardeningE2e, ASaveThatCannotBeWrittenEndsWithExitOneAndKeepsTheOldSave) {
    MakeSave();
    const fs::path db = dir / "data" / "prefs.db";
    // The store refuses every write part-way, as a full disk or a read-only file does.
    test_support::HeldSaveLock refuse(db.string());
    // Reading works while the lock is held, so the lock stops writers only. The content is taken
    // now to compare with after the run.
    const auto before = engine::PrefsStore::ReadFile(db.string());
    // Without this, two failed reads would both give nothing and the comparison below would pass.
    ASSERT_FALSE(before.empty());

    // The script changes the scrap before it saves, so a write that got through would show as a
    // difference in the store.
    WriteText(dir / "s.txt", "wait-scene Map 5\nset gm.scrap 4321\ncall GameManager.SaveData\n");
    RunResult r = RunVoltrex({"--headless", "--data-dir", Data(), "--autoplay", "--max-seconds", "3",
                              "--script", At("s.txt"), "--dump-state", At("d.json")},
                             dir.path());
    ExpectOneLine(r, 1, "cannot save the game to " + db.string() + ": database is locked");
    EXPECT_EQ(engine::PrefsStore::ReadFile(db.string()), before);
    const json d = Dump("d.json");  // written all the same
    // The dump shows the game's memory, where the new scrap did arrive, while the store still has
    // the old entries: only the saving failed, not the play.
    EXPECT_EQ(d["gm"]["scrap"], 4321);
    EXPECT_TRUE(LogHas(d, "warning: Save: progress cannot be saved; told the player")) << d["log"];
}

TEST_F(HardeningE2e, ASaveThatExistsButCannotBeReadIsNeverPlayedOver) {
    // A directory where the save should be.
    fs::create_directories(dir / "data" / "prefs.db");
    RunResult r =
        RunVoltrex({"--headless", "--data-dir", Data(), "--autoplay", "--max-seconds", "3"}, dir.path());
    ExpectOneLine(r, 2, "cannot read " + (dir / "data" / "prefs.db").string() + ": it is not a regular file");
    EXPECT_TRUE(fs::is_directory(dir / "data" / "prefs.db"));
    // Still empty, so the game did not put a file of its own inside the directory either.
    EXPECT_TRUE(fs::is_empty(dir / "data" / "prefs.db"));

    if (::geteuid() == 0) return;  // root reads any file
    // Removes the empty directory so that MakeSave can put a real file under the same name.
    fs::remove(dir / "data" / "prefs.db");
    MakeSave();
    const fs::path db = dir / "data" / "prefs.db";
    // Read before the permissions go, since this process is bound by them too; for the same reason
    // they are restored before the bytes are compared.
    const std::string bytes = ReadText(db);
    fs::permissions(db, fs::perms::none);
    r = RunVoltrex({"--headless", "--data-dir", Data(), "--autoplay", "--max-seconds", "3"}, dir.path());
    fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write);
    ExpectOneLine(r, 2, "stopping so that the save is not replaced");
    EXPECT_EQ(ReadText(db), bytes);
}

TEST_F(HardeningE2e, ADamagedSaveIsMovedAsideAndANewGameBegins) {
    fs::create_directories(dir / "data");
    // 3000 equal letters lack the header of an SQLite database, so the file cannot be opened as a
    // store.
    const std::string garbage(3000, 'g');
    WriteText(dir / "data" / "prefs.db", garbage);
    RunResult r = RunVoltrex({"--headless", "--data-dir", Data(), "--autoplay", "--max-seconds", "3.5",
                              "--dump-state", At("d.json")},
                             dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The old file is kept under a new name with its bytes unchanged, so a player could still try
    // to rescue it.
    EXPECT_EQ(ReadText(dir / "data" / "prefs.db.corrupt-1"), garbage);
    const json d = Dump("d.json");
    EXPECT_EQ(d["scene"], "Map");
    EXPECT_EQ(d["prefs"]["saveLabel"], "Dina_6");
}

// A kill inside a transaction of a store in rollback-journal mode (the first start making its store,
// in the versions that made it so) leaves a hot journal; the next start rolls it back and plays.
TEST_F(HardeningE2e, AJournalLeftByAKillIsRolledBackAndTheGamePlays) {
    for (const bool hadASave : {false, true}) {
        SCOPED_TRACE(hadASave ? "killed in a save" : "killed while the first start made the store");
        const fs::path data = dir / (hadASave ? "saved" : "first");
        const fs::path db = data / "prefs.db";
        fs::create_directories(data);
        if (hadASave) {
            MakeSave(data);
            test_support::ExecSql(db, "UPDATE prefs SET value = 0.25 WHERE key = 'soundVolume'");
        }
        test_support::LeaveHotJournal(db.string());
        RunResult r = RunVoltrex({"--headless", "--data-dir", data.string(), "--autoplay", "--max-seconds",
                                  "3.5", "--dump-state", At("d.json")},
                                 dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_FALSE(fs::exists(data / "prefs.db-journal"));
        const json d = Dump("d.json");
        EXPECT_EQ(d["prefs"]["saveLabel"], "Dina_6");
        EXPECT_FLOAT_EQ(d["gm"]["soundVolume"].get<float>(), hadASave ? 0.25f : 0.4f);  // the save's own
    }
}

// The damage statistics are not saved; a long enough play carries them as far as a script sets them.
constexpr const char* kStats[] = {"stat_bullet", "stat_punch",   "stat_jaw",
                                  "stat_speed",  "stat_spell_1", "stat_spell_2"};

TEST_F(HardeningE2e, CountersAtTheTopOfIntStopThere) {
    MakeSave();
    const fs::path db = dir / "data" / "prefs.db";
    test_support::ExecSql(db, "UPDATE prefs SET value = 2147483647 WHERE key IN ('scrap', 'kills')");
    // Straight into a battle: a player who spent the scrap on the map first would prove nothing.
    std::string script =
        "wait-scene Intro 30\nwait 0.5\npress ScreenIntro.Skip\nwait-scene Map 30\nset gm.isGod true\n";
    for (const char* stat : kStats) script += std::string("set gm.") + stat + " 2147483000\n";
    script += "press ScreenMap.Attack\nwait-scene Battle 30\nwait 40\ndump " + At("d.json") + "\n";
    WriteText(dir / "s.txt", script);
    RunResult r =
        RunVoltrex({"--headless", "--seed", "7", "--data-dir", Data(), "--script", At("s.txt")}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json d = Dump("d.json");
    EXPECT_GE(d["gm"]["curLevel"].get<int>(), 1) << "no enemy was beaten";
    EXPECT_EQ(d["gm"]["scrap"], 999999999);
    EXPECT_EQ(d["gm"]["kills"], 999999999);
    EXPECT_TRUE(LogHas(d, "warning: Save: key 'scrap' held 2147483647, using 999999999")) << d["log"];
    for (const char* stat : kStats) EXPECT_GE(d["gm"][stat].get<int>(), 2147483000) << stat;
    EXPECT_EQ(d["gm"]["stat_bullet"], 2147483647) << "the gun never hit";
}

// ---- Dump and screenshot paths -------------------------------------------------------------------

TEST_F(HardeningE2e, DumpAndScreenshotReplaceOnlyRegularFiles) {
    fs::create_directories(dir / "folder");
    // Opening a pipe for writing normally blocks until someone reads it, so a game that opened the
    // path before looking at its type would hang here.
    ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", dir / "to-null");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"folder", "it is a directory"},
        {"pipe", "it is a named pipe"},
        {"to-null", "it is a symbolic link to a character device"},
        {"dangling", "it is a symbolic link that leads nowhere"},
    };
    for (const auto& [name, expected] : cases) {
        // Each name is tried with both flags, where the run ends with 1, and then once from a
        // script, where the same reason ends it with 3.
        for (const char* flag : {"--dump-state", "--screenshot"}) {
            RunResult r = RunVoltrex(
                {"--headless", "--data-dir", Data(), "--max-seconds", "0.1", flag, At(name)}, dir.path());
            ExpectOneLine(r, 1, "cannot write " + At(name) + ": " + expected);
        }
        // A script's dump and screenshot are script commands: they fail the script.
        WriteText(dir / "s.txt", "dump " + At(name) + "\n");
        RunResult r = RunVoltrex({"--headless", "--data-dir", Data(), "--script", At("s.txt")}, dir.path());
        ExpectOneLine(r, 3, expected);
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    EXPECT_EQ(fs::read_symlink(dir / "to-null"), "/dev/null");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Writing through the dangling link would have created its target.
    EXPECT_FALSE(fs::exists(dir / "nowhere"));

    // A link to a regular file is followed: the link stays, the file gets the dump.
    WriteText(dir / "real.json", "old");
    fs::create_symlink(dir / "real.json", dir / "link.json");
    RunResult r = RunVoltrex(
        {"--headless", "--data-dir", Data(), "--max-seconds", "0.1", "--dump-state", At("link.json")},
        dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
    // Read by the target's own name, which shows that the dump replaced the text "old" there.
    EXPECT_EQ(Dump("real.json")["scene"], "Loader");
    // No temporary file is left beside either.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// ---- One copy per data dir, and signals ----------------------------------------------------------

TEST_F(HardeningE2e, ASecondCopyOnTheSameDataDirStopsWhileTheFirstPlaysOn) {
    WriteText(dir / "s.txt", "wait 0.2\ndump " + At("ready.json") + "\n");
    // The script ends soon after ready.json, but the large --max-seconds keeps this copy playing,
    // so it is still there for the second one and ends only by the signal.
    RunningVoltrex first({"--headless", "--data-dir", Data(), "--autoplay", "--script", At("s.txt"),
                          "--max-seconds", "100000", "--dump-state", At("first.json")},
                         dir.path());
    // Once the script has dumped, the first copy is past its start and holds the data directory;
    // starting the second earlier would make it a race.
    ASSERT_TRUE(AppearsWithin(dir / "ready.json", 30s)) << first.err();

    RunResult second = RunVoltrex(
        {"--headless", "--data-dir", Data(), "--max-seconds", "1", "--dump-state", At("second.json")},
        dir.path());
    ExpectOneLine(second, 2,
                  "data directory " + Data() + " is in use by another Voltrex (pid " +
                      std::to_string(first.pid()) + ")");
    // The refused copy stops before its end-of-run dump, unlike a run that fails later on.
    EXPECT_FALSE(fs::exists(dir / "second.json"));

    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0) << first.err();
    // The script's dump came at 0.2 seconds, so a later time shows that the first copy went on
    // playing after it.
    EXPECT_TRUE(Dump("first.json")["loopTime"].get<double>() > 0.2);
    EXPECT_FALSE(fs::exists(dir / "data" / "voltrex.lock"));  // taken back at the end

    // Free again.
    second = RunVoltrex({"--headless", "--data-dir", Data(), "--max-seconds", "0.1"}, dir.path());
    EXPECT_EQ(second.exitCode, 0) << second.err;
}

TEST_F(HardeningE2e, SignalsEndARunNormallyInBothBuilds) {
    struct Case {
        int signal;
        const char* name;
        bool headless;
    };
    // Three signals, each with and without --headless, make six runs.
    const Case cases[] = {{SIGINT, "SIGINT", true},  {SIGTERM, "SIGTERM", true},  {SIGHUP, "SIGHUP", true},
                          {SIGINT, "SIGINT", false}, {SIGTERM, "SIGTERM", false}, {SIGHUP, "SIGHUP", false}};
    for (const Case& c : cases) {
        // A tag such as "SIGINT-headless" names the data directory and outputs of its run, so each
        // run starts without a save and meets the consent pop-up that the script accepts.
        const std::string tag = std::string(c.name) + (c.headless ? "-headless" : "-window");
        SCOPED_TRACE(tag);
        const fs::path ready = dir / (tag + "-ready.json");
        // Consent, then the save of that moment; then play on until the signal.
        WriteText(dir / "s.txt",
                  "wait 0.1\npress Accept\nwait-scene Intro 5\nset gm.scrap 321\n"
                  "call GameManager.SaveData\ndump " +
                      ready.string() + "\n");
        std::vector<std::string> args{"--data-dir",    At("data-" + tag), "--script",     At("s.txt"),
                                      "--max-seconds", "100000",          "--dump-state", At(tag + ".json"),
                                      "--screenshot",  At(tag + ".png")};
        if (c.headless) args.insert(args.begin(), "--headless");
        // SDL's dummy drivers let the windowed runs work on a machine without a display or sound
        // device.
        RunningVoltrex run(args, dir.path(), {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
        // The script writes this file after its save command, so the signal cannot arrive before
        // the save was asked for.
        ASSERT_TRUE(AppearsWithin(ready, 30s)) << run.err();
        run.Signal(c.signal);
        ASSERT_EQ(run.Wait(), 0) << run.err();
        const json d = Dump(tag + ".json");
        EXPECT_TRUE(LogHas(d, std::string("stopping on ") + c.name)) << d["log"];
        EXPECT_EQ(d["prefs"]["scrap"], 321);
        EXPECT_EQ(d["prefs"]["gdpr_accept_qx"], 1);
        // A missing picture fails as well, since file_size then throws.
        EXPECT_GT(fs::file_size(dir / (tag + ".png")), 0u);
    }
}

// A merge made on the craft screen is saved when the run ends there (the script's quit, a stop
// signal) as the screen's own way back would save it, and the next start has it.
TEST_F(HardeningE2e, AMergeOnTheCraftScreenSurvivesTheEndOfTheRunThere) {
    for (const bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "SIGTERM" : "quit");
        const std::string data = At(bySignal ? "data-signal" : "data-quit");
        const fs::path merged = dir / (bySignal ? "merged-signal.json" : "merged-quit.json");
        // Two equal guns in slots 0 and 1 (1280x720: the board's slots as the dump gives them).
        WriteText(
            dir / "s.txt",
            "wait 0.1\npress Accept\nwait-scene Intro 5\nset gm.weaponArr[0] 5\nset gm.weaponArr[1] 5\n"
            "press Skip\nwait-scene Map 5\npress Craft\nwait-scene Craft 5\npress ScreenCraft.Open_Weapon\n"
            "wait 0.6\ndrag 625 211 537 211\ndump " +
                merged.string() + (bySignal ? "\nwait 100000\n" : "\nquit\n"));
        RunningVoltrex run({"--headless", "--data-dir", data, "--script", At("s.txt")}, dir.path());
        ASSERT_TRUE(AppearsWithin(merged, 30s)) << run.err();
        if (bySignal) run.Signal(SIGTERM);
        ASSERT_EQ(run.Wait(), 0) << run.err();
        const json d = json::parse(ReadText(merged));
        ASSERT_EQ(d["gm"]["weaponArr"][0], 6) << "the drag did not merge";
        EXPECT_EQ(d["prefs"]["weaponArr0"], 5) << "merged in memory only until the screen is left";

        const auto saved = engine::PrefsStore::ReadFile(data + "/prefs.db");
        ASSERT_TRUE(saved.contains("weaponArr0"));
        EXPECT_EQ(saved.at("weaponArr0").i, 6);
        EXPECT_EQ(saved.at("weaponArr1").i, -1);
        EXPECT_EQ(saved.at("weapon_id").i, 6);
    }
}

}  // namespace
