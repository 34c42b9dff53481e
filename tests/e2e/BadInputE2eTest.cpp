// The real binary against bad outside input: a disk that fills during play, a read-only data dir,
// saves damaged or hostile in the ways a file can be, settings files of the wrong kinds, scripts of
// garbage or binary. Each ends in one clear line or a warning in the log, the game plays on where it
// can, and nothing that was saved is lost. (The time server's answers are in core/ServerTimeTest.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "E2eTest.hpp"
#include "RunVoltrex.hpp"
#include "SaveJournalReader.hpp"
#include "support/ExecSql.hpp"
#include "support/TestSupport.hpp"

namespace {

using nlohmann::json;
using namespace e2e;

using test_support::ExecSql;

// Runs the binary like RunVoltrex, but no file it writes may grow past `maxFileBytes`
// (RLIMIT_FSIZE): a write beyond fails as on a full disk. SIGXFSZ is ignored, as a full disk sends
// no signal either.
RunResult RunWithFileLimit(const std::vector<std::string>& args, const fs::path& scratch,
                           const std::map<std::string, std::string>& env, rlim_t maxFileBytes) {
    const fs::path outPath = scratch / ".stdout", errPath = scratch / ".stderr";
    const VoltrexCommand command(args, env);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    RunResult r;
    const pid_t pid = ::fork();
    if (pid == 0) {  // only async-signal-safe calls from here to the exec
        const rlimit limit{maxFileBytes, maxFileBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execve(VOLTREX_BINARY, command.argv(), command.envp());
        ::_exit(127);
    }
    ::close(out);
    ::close(err);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.out = ReadText(outPath);
    r.err = ReadText(errPath);
    return r;
}

// A small tmpfs, for the cases only a real file system shows (root only; nothing when mounting is
// not allowed here). Unmounted at the end.
class SmallDisk {
public:
    SmallDisk(const fs::path& at, const char* size) : at_(at) {
        fs::create_directories(at_);
        const std::string options = std::string("size=") + size;
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", at_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    bool MakeReadOnly() const {
        return ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Fills it up to `freeBytes` left with a file of its own.
    void FillLeaving(uintmax_t freeBytes) const {
        struct statvfs vfs {};
        ASSERT_EQ(::statvfs(at_.c_str(), &vfs), 0);
        const uintmax_t available = static_cast<uintmax_t>(vfs.f_bavail) * vfs.f_frsize;
        ASSERT_GT(available, freeBytes);
        std::ofstream(at_ / "filler", std::ios::binary) << std::string(available - freeBytes, 'f');
    }
    void Empty() const { fs::remove(at_ / "filler"); }

private:
    fs::path at_;
    bool mounted_ = false;
};

class BadInputE2e : public E2eTest {};

// ---- A full disk ---------------------------------------------------------------------------------

// The disk fills while the game saves again and again: the saves that fit are kept, the first one
// that does not is refused with a warning, the game plays on to the end of the script, the run ends
// with exit code 1 and one line, and the next start loads the last save that fit, whole.
TEST_F(BadInputE2e, ADiskThatFillsDuringPlayKeepsTheLastSaveThatFit) {
    std::string script = "wait-scene Map 30\n";
    for (int i = 0; i < 40; ++i)
        script += "set gm.scrap " + std::to_string(1000 + i) + "\ncall GameManager.SaveData\nwait 0.02\n";
    WriteText(dir / "s.txt", script + "quit\n");

    struct Disk {
        const char* name;
        fs::path data;
        std::function<RunResult(const std::vector<std::string>&, const std::map<std::string, std::string>&)>
            run;
        std::function<void()> freeSpace;
    };
    std::vector<Disk> disks;
    // Any user: no file may grow past 40 KiB. The store's shared-memory file (32 KiB) still fits, its
    // write-ahead log soon does not.
    disks.push_back({"a file size limit", dir / "limited",
                     [this](const auto& args, const auto& env) {
                         return RunWithFileLimit(args, dir.path(), env, 40 << 10);
                     },
                     [] {}});
    SmallDisk tmpfs(dir / "disk", "1m");
    if (tmpfs.mounted()) {
        disks.push_back({"a full tmpfs", dir / "disk" / "data",
                         [this, &tmpfs](const auto& args, const auto& env) {
                             tmpfs.FillLeaving(48 << 10);
                             return RunVoltrex(args, dir.path(), env);
                         },
                         [&tmpfs] { tmpfs.Empty(); }});
    }
    for (const Disk& disk : disks) {
        SCOPED_TRACE(disk.name);
        MakeSave(disk.data);
        const fs::path db = disk.data / "prefs.db";
        std::string readError;
        SaveHistory history(StoreContent(db, readError));
        ASSERT_EQ(readError, "");
        const fs::path journal = dir / (std::string(disk.name) + ".jsonl");
        RunResult r =
            disk.run({"--headless", "--autoplay", "--data-dir", disk.data.string(), "--script", At("s.txt")},
                     {{"VOLTREX_SAVE_JOURNAL", journal.string()}});
        disk.freeSpace();
        ExpectOneLine(r, 1, "cannot save the game to " + db.string() + ": ");
        EXPECT_NE(r.err.find("; the last save that worked is kept"), std::string::npos) << r.err;
        const SaveHistory::Run full = history.Follow(JournalLines(journal));
        for (const std::string& f : full.faults) ADD_FAILURE() << f;
        EXPECT_GT(full.failed, 0);

        // With room again: the next start loads the last save that fit, and plays and saves.
        const fs::path after = dir / (std::string(disk.name) + "-after.jsonl");
        r = RunVoltrex({"--headless", "--autoplay", "--data-dir", disk.data.string(), "--max-seconds", "3",
                        "--dump-state", At("after.json")},
                       dir.path(), {{"VOLTREX_SAVE_JOURNAL", after.string()}});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<json> lines = JournalLines(after);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0]["entries"].dump(), history.committed());
        const int scrap = json::parse(history.committed()).value("scrap", -1);
        EXPECT_TRUE(scrap == 0 || (scrap >= 1000 && scrap < 1040)) << scrap;
        EXPECT_EQ(Dump("after.json")["gm"]["scrap"], scrap);
        EXPECT_FALSE(fs::exists(db.string() + ".corrupt-1"));
    }
}

// ---- A read-only data dir ------------------------------------------------------------------------

TEST_F(BadInputE2e, AReadOnlyDataDirStopsTheStartAndKeepsTheSave) {
    SmallDisk tmpfs(dir / "disk", "1m");
    const fs::path data = tmpfs.mounted() ? dir / "disk" / "data" : dir / "data";
    MakeSave(data);
    const std::string before = ReadText(data / "prefs.db");
    if (tmpfs.mounted()) {
        ASSERT_TRUE(tmpfs.MakeReadOnly());
    } else if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes anywhere, and no file system can be mounted read-only here";
    } else {
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    }
    RunResult r = RunVoltrex({"--headless", "--autoplay", "--data-dir", data.string(), "--max-seconds", "3"},
                             dir.path());
    if (!tmpfs.mounted()) fs::permissions(data, fs::perms::owner_all);
    ExpectOneLine(r, 2, "data directory " + data.string() + " is not writable");
    EXPECT_EQ(ReadText(data / "prefs.db"), before);
}

// ---- Damaged and hostile saves -------------------------------------------------------------------

// A save from the game, changed behind its back: what can be trusted loads, the rest is corrected
// with a warning that names the key (and never copies a huge value whole), and the next save holds
// the game's keys only.
TEST_F(BadInputE2e, DamagedSavesLoadWhatIsGoodAndSayWhatIsNot) {
    struct Case {
        const char* name;
        std::string sql;
        const char* warning;  // a part of a warning in the log
        const char* field;    // a JSON pointer into the dump's gm, and its value after the start
        int value;
        const char* scene = "Map";  // where the start leads
    };
    const std::string huge(5'000'000, '7');
    const Case cases[] = {
        {"a text where a number belongs", "UPDATE prefs SET type = 2, value = 'lots' WHERE key = 'armor_id'",
         "key 'armor_id' held the text 'lots', using 0", "/armor_id", 0},
        {"a real where a number belongs", "UPDATE prefs SET type = 1, value = 3.5 WHERE key = 'box'",
         "key 'box' held the float 3.500000, using 0", "/box", 0},
        {"a value of no type", "UPDATE prefs SET type = 9 WHERE key = 'weapon_id'",
         "skipped 1 unreadable entries", "/weapon_id", 0},
        {"a blob where a number belongs", "UPDATE prefs SET value = x'00ff' WHERE key = 'kills'",
         "skipped 1 unreadable entries", "/kills", 0},
        {"a huge text", "UPDATE prefs SET value = '" + huge + "' WHERE key = 'LastRandomItemAdWatched'",
         "(5000000 bytes)", "/lastTimeWhenRandomItemAdWasShown", 0},
        {"a huge foreign key", "INSERT INTO prefs VALUES ('" + huge + "', 2, '" + huge + "')", "", "/scrap",
         4321},
        // Never the nearest valid value: an id no game could write is the best item on its board.
        {"item ids out of range", "UPDATE prefs SET value = 57 WHERE key = 'helmet_id'",
         "key 'helmet_id' held 57, using 0", "/helmet_id", 0},
        {"a board cell out of range", "UPDATE prefs SET value = 99 WHERE key = 'weaponArr3'",
         "key 'weaponArr3' held 99, using -1", "/weaponArr/3", -1},
        // A new game's stage, not the last battle; a start at stage 0 leads to the intro.
        {"a stage out of range", "UPDATE prefs SET value = 2000000000 WHERE key = 'curStage'",
         "key 'curStage' held 2000000000, using 0", "/curStage", 0, "Intro"},
        {"many foreign keys",
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
         "INSERT INTO prefs SELECT 'junk' || i, 0, i FROM n",
         "", "/scrap", 4321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir / c.name;
        MakeSave(data);
        // Past the first stage, so the start goes to the map (and saves there), not to the intro.
        ExecSql(data / "prefs.db",
                "UPDATE prefs SET value = 4321 WHERE key = 'scrap';"
                "UPDATE prefs SET value = 1 WHERE key = 'curStage'");
        ExecSql(data / "prefs.db", c.sql);

        // No autoplay: a player on the map would spend the scrap this test follows.
        RunResult r = RunVoltrex(
            {"--headless", "--data-dir", data.string(), "--max-seconds", "3", "--dump-state", At("d.json")},
            dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const json d = Dump("d.json");
        EXPECT_EQ(d["scene"], c.scene);
        EXPECT_TRUE(LogHas(d, c.warning)) << d["log"];
        for (const auto& line : d["log"]) EXPECT_LT(line.get<std::string>().size(), 1100u);
        EXPECT_EQ(d["gm"].at(json::json_pointer(c.field)), c.value);
        EXPECT_EQ(d["gm"]["scrap"], 4321);  // the rest loads as saved
        // The arrival at the map saved: the game's keys only, the damage gone.
        std::set<std::string> keys;
        for (const auto& [key, value] : d["prefs"].items()) keys.insert(key);
        EXPECT_EQ(keys, test_support::SaveKeys());
        EXPECT_FALSE(fs::exists(data / "prefs.db.corrupt-1"));
    }
}

// ---- Settings files ------------------------------------------------------------------------------

TEST_F(BadInputE2e, SettingsOfTheWrongKindStopTheStartNamingTheKey) {
    fs::create_directories(dir / "folder.json");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"timeEndpoint": 443})", "timeEndpoint must be a string"},
        {R"({"timeApiKey": {"key": "s3cr3t"}})", "timeApiKey must be a string"},
        {R"({"requestTimeoutSeconds": "5"})", "requestTimeoutSeconds must be a number"},
        {R"({"requestTimeoutSeconds": true})", "requestTimeoutSeconds must be a number"},
        {R"({"devAccessCode": 120003})", "devAccessCode must be a string"},
        {R"({"fontPath": false})", "fontPath must be a string"},
        {R"({"privacyPolicyUrl": ["https://p.example"]})", "privacyPolicyUrl must be a string"},
        {R"({"ads": [1, 5, 0.01]})", "ads must be an object"},
        {R"({"ads": {"fillRate": "1.0"}})", "ads.fillRate must be a number"},
        {R"({"ads": {"adLengthSeconds": -1}})", "ads.adLengthSeconds must be from 0 to 3600"},
        {R"({"remoteConfig": [300]})", "remoteConfig must be an object"},
        {R"({"remoteConfig": {"randItemAdCdSec": {"s": 300}}})",
         "remoteConfig.randItemAdCdSec must be a string"},
        {R"("just a text")", "must be a JSON object"},
        {"", "not valid JSON"},
        {std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16), "not valid JSON (near byte 1)"},
        {"{\"timeApiKey\": \"s3cr3t\xFF\"}", "not valid JSON"},
        {std::string("\xFF\xFE{\x00}\x00", 6), "not valid JSON (near byte 1)"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(expected);
        WriteText(dir / "c.json", text);
        RunResult r =
            RunVoltrex({"--headless", "--data-dir", At("data"), "--config", At("c.json")}, dir.path());
        ExpectOneLine(r, 2, "voltrex: config " + At("c.json") + ": " + expected);
        EXPECT_EQ(r.err.find("s3cr3t"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "data"));
        // The data dir's own file the same way, and no save is begun.
        fs::create_directories(dir / "own");
        WriteText(dir / "own" / "settings.json", text);
        r = RunVoltrex({"--headless", "--data-dir", At("own")}, dir.path());
        ExpectOneLine(r, 2, "voltrex: settings " + At("own/settings.json") + ": " + expected);
        EXPECT_FALSE(fs::exists(dir / "own" / "prefs.db"));
    }
    RunResult r =
        RunVoltrex({"--headless", "--data-dir", At("data"), "--config", At("folder.json")}, dir.path());
    ExpectOneLine(r, 2, "folder.json: not a regular file");
}

// ---- Scripts -------------------------------------------------------------------------------------

// Garbage in a script fails the check before anything is created: one line naming the file and line,
// with the bytes that are not text shown as \xNN and a long line cut.
TEST_F(BadInputE2e, ScriptsOfGarbageOrBinaryFailAtOnceWithOneReadableLine) {
    std::mt19937 random(16);
    auto bytes = [&random](size_t n, bool withNul) {
        std::string out;
        while (out.size() < n) {
            const char c = static_cast<char>(random() & 0xFF);
            if ((c != '\0' || withNul) && c != '\n' && c != '#') out += c;
        }
        return out;
    };
    struct Case {
        const char* name;
        std::string content;
        const char* reason;  // a part of the failure line
    };
    const Case cases[] = {
        {"random bytes", bytes(4096, true), "s.bin:1: "},
        {"a megabyte on one line", bytes(1 << 20, false), "... [cut, 1048576 bytes]"},
        {"a picture", "\x89PNG\r\n\x1a\n" + bytes(2000, true), "s.bin:1: \\x89PNG"},
        {"UTF-16", std::string("w\0a\0i\0t\0 \0001\0\n\0", 14), "holds a NUL byte; a script is a text file"},
        {"bytes of no encoding", "wait 1\nwait \xFF\xFE\n",
         "s.bin:2: wait \\xFF\\xFE: '\\xFF\\xFE' is not a number"},
        {"a terminal's escapes", "\x1b]0;owned\x07\x1b[2J\n",
         "s.bin:1: \\x1B]0;owned\\x07\\x1B[2J: unknown command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(dir / "s.bin", c.content);
        RunResult r =
            RunVoltrex({"--headless", "--data-dir", At("data"), "--script", At("s.bin")}, dir.path());
        ExpectOneLine(r, 3, c.reason);
        for (const char ch : r.err.substr(0, r.err.size() - 1))
            EXPECT_TRUE((static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) || ch == '\t') << c.name;
        EXPECT_FALSE(fs::exists(dir / "data"));
    }
}

}  // namespace
