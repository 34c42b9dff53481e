// The real binary killed with SIGKILL at seeded moments of a save-heavy autoplay run, 200 times: after
// each kill the store on disk is one of the saves the game wrote, whole (never a mix of two, never
// empty once a save was made), the next start loads exactly that one, and notifications.json and
// settings.json are intact.
//
// Which saves were written comes from the game's save journal (VOLTREX_SAVE_JOURNAL, see
// engine/SaveJournal.hpp): a "saving" line with the whole content goes out before each transaction,
// a "saved" line after its commit. So after a kill the disk may hold the last save that committed
// or, when the kill came during a save, the one in flight; anything else is a fault. The kills run
// in eight chains side by side, each on a data dir of its own that carries over from kill to kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string_view>
#include <thread>

#include "RunVoltrex.hpp"
#include "SaveJournalReader.hpp"

namespace {

using nlohmann::json;
using namespace e2e;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kChains = 8;
constexpr int kKillsPerChain = 25;  // 200 kills in all
constexpr uint64_t kSeed = 20261224;
// The script's save loop: this many saves, one every few frames, far more than a run lives through.
constexpr int kScriptSaves = 400;
// How a kill moment is drawn: now and then during the start (at up to kStartKillPerMille / 1000 of
// the time from the spawn to the store's load, as this machine took it in the chain's last run),
// otherwise kInSaveDelayUs at most after the game began its k-th save of the run (k up to kMaxSave).
constexpr int kStartKillOneIn = 8;
constexpr int kStartKillPerMille = 1500;
constexpr auto kFirstLoadGuess = 100ms;
constexpr int kMaxSave = 24;
constexpr int kInSaveDelayUs = 1500;
// A run that neither reaches its moment nor exits within this much wall time has hung.
constexpr auto kRunLimit = 60s;

const char* const kSettings = R"({
  "requestTimeoutSeconds": 2,
  "ads": { "fillRate": 1.0, "adLengthSeconds": 0.5, "revenue": 0.02 },
  "remoteConfig": { "randItemAdCdSec": 300 }
}
)";

// The save-heavy script of one run: once the map is there (the save is loaded then), a save every
// few frames, each with other counters and another cell, so no two saves of a chain are alike.
std::string SaveHeavyScript(int run) {
    std::string s = "wait-scene Map 60\n";
    for (int j = 0; j < kScriptSaves; ++j) {
        const int n = run * 1000 + j;
        s += "set gm.scrap " + std::to_string(n) + "\nset gm.kills " + std::to_string(n) +
             "\nset gm.armorArr[" + std::to_string(j % 25) + "] " + std::to_string(j % 20) +
             "\ncall GameManager.SaveData\nwait 0.03\n";
    }
    return s;
}

// The game running beside the test, its output going to /dev/null.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::map<std::string, std::string>& env)
        : pid_(SpawnVoltrex(args, env, "/dev/null", "/dev/null")) {}
    ~Child() {
        if (pid_ > 0) Kill();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    // True (with the exit code) once the child has ended by itself.
    bool Exited(int& code) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        pid_ = -1;
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }
    // SIGKILL and reap; true when the signal is what ended it.
    bool Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        const bool reaped = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
};

// Counts the "saving" lines a journal has so far, reading only what was added since the last call.
class SavingCounter {
public:
    explicit SavingCounter(fs::path path) : path_(std::move(path)) {}
    int Count() {
        std::ifstream in(path_, std::ios::binary);
        if (!in) return count_;
        in.seekg(static_cast<std::streamoff>(read_));
        std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        read_ += chunk.size();
        pending_ += chunk;
        if (!firstLine_ && pending_.find('\n') != std::string::npos) firstLine_ = Clock::now();
        for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
            if (std::string_view(pending_).substr(0, end).ends_with("\"event\":\"saving\"}")) ++count_;
        return count_;
    }

    // When the first line (the store's load) was seen, if it was.
    std::optional<Clock::time_point> firstLine() const { return firstLine_; }

private:
    fs::path path_;
    std::optional<Clock::time_point> firstLine_;
    size_t read_ = 0;
    std::string pending_;
    int count_ = 0;
};

struct ChainResult {
    std::vector<std::string> faults;
    int kills = 0;         // runs that SIGKILL ended
    int killsInASave = 0;  // of those, the ones whose last whole journal line was "saving"
    int killsAtStart = 0;  // of those, the ones that came before the store was loaded
    int savesWritten = 0;  // "saved" lines over the chain
    int nextStartsChecked = 0;
};

class Chain {
public:
    Chain(int index, const fs::path& root) : index_(index), dir_(root / ("chain-" + std::to_string(index))) {}

    ChainResult Run() {
        fs::create_directories(dir_ / "data");
        WriteText(dir_ / "data" / "settings.json", kSettings);
        std::mt19937_64 random(kSeed + static_cast<uint64_t>(index_));
        for (int run = 0; run < kKillsPerChain && result_.faults.size() < 5; ++run) KillOnce(run, random);
        if (result_.faults.empty()) FinalStart();
        return std::move(result_);
    }

private:
    void Fault(int run, const std::string& what) {
        result_.faults.push_back("chain " + std::to_string(index_) + ", run " + std::to_string(run) + ": " +
                                 what);
    }
    fs::path Data() const { return dir_ / "data"; }
    std::vector<std::string> Args(int run, const fs::path& script) const {
        return {"--headless", "--autoplay", "--seed",        std::to_string(run + 1), "--data-dir",
                Data(),       "--script",   script.string(), "--max-seconds",         "100000"};
    }

    void KillOnce(int run, std::mt19937_64& random) {
        const fs::path script = dir_ / "s.txt",
                       journal = dir_ / ("journal-" + std::to_string(run) + ".jsonl");
        WriteText(script, SaveHeavyScript(run));
        const bool atStart = std::uniform_int_distribution<int>(1, kStartKillOneIn)(random) == 1;
        const int afterSave = std::uniform_int_distribution<int>(1, kMaxSave)(random);
        const int startPerMille = std::uniform_int_distribution<int>(0, kStartKillPerMille)(random);
        const int delayUs = std::uniform_int_distribution<int>(0, kInSaveDelayUs)(random);

        Child child(Args(run, script), {{"VOLTREX_SAVE_JOURNAL", journal.string()}});
        if (!child.started()) return Fault(run, "could not start the game");
        const auto spawned = Clock::now();
        SavingCounter savings(journal);
        int code = 0;
        bool exited = false;
        if (!atStart) {
            while (savings.Count() < afterSave && !(exited = child.Exited(code)) &&
                   Clock::now() - spawned < kRunLimit)
                std::this_thread::sleep_for(50us);
        }
        if (exited) return Fault(run, "the game ended by itself with exit code " + std::to_string(code));
        if (Clock::now() - spawned >= kRunLimit)
            return Fault(run, "the game did not get to its save in time");
        if (savings.firstLine()) loadTime_ = *savings.firstLine() - spawned;
        std::this_thread::sleep_until(atStart ? spawned + loadTime_ * startPerMille / 1000
                                              : Clock::now() + std::chrono::microseconds(delayUs));
        if (!child.Kill()) return Fault(run, "the game was not ended by the kill");
        ++result_.kills;
        CheckAfterKill(run, JournalLines(journal));
    }

    // Follows the journal of the run that was just killed, then looks at what it left on disk.
    void CheckAfterKill(int run, const std::vector<json>& lines) {
        const SaveHistory::Run seen = history_.Follow(lines);
        for (const std::string& f : seen.faults) Fault(run, f);
        if (seen.loaded) ++result_.nextStartsChecked;
        if (!seen.loaded) ++result_.killsAtStart;
        if (seen.last == "saving") ++result_.killsInASave;
        result_.savesWritten += seen.saved;

        std::string error;
        const std::string onDisk = StoreContent(Data() / "prefs.db", error);
        if (!error.empty()) Fault(run, "the store cannot be read: " + error);
        if (!history_.Allows(onDisk))
            Fault(run, "the store holds a save that was never written: " + onDisk.substr(0, 300));
        if (onDisk == "{}" && everSaved_) Fault(run, "the store is empty");
        everSaved_ = everSaved_ || onDisk != "{}";
        history_.Seen(onDisk);  // what the next start must load
        CheckOtherFiles(run);
    }

    void CheckOtherFiles(int run) {
        if (ReadText(Data() / "settings.json") != kSettings) Fault(run, "settings.json changed");
        const fs::path notifications = Data() / "notifications.json";
        std::error_code ec;
        if (fs::exists(notifications, ec)) {
            const json n = json::parse(ReadText(notifications), nullptr, false);
            if (n.is_discarded() || !n.is_object() || !n.contains("channels") || !n["channels"].is_array() ||
                !n.contains("pending") || !n["pending"].is_array())
                Fault(run, "notifications.json is damaged");
            notificationsSeen_ = true;
        } else if (notificationsSeen_) {
            Fault(run, "notifications.json is gone");
        }
        int stray = 0;
        for (const auto& entry : fs::directory_iterator(Data())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos) Fault(run, "a file was moved aside: " + name);
            stray += name.find(".tmp-") != std::string::npos;
        }
        // A kill may leave the file it was writing; the next start clears it, so they never pile up.
        if (stray > 1) Fault(run, std::to_string(stray) + " temporary files left in the data dir");
    }

    // A normal start after the last kill loads what is on disk and ends well.
    void FinalStart() {
        const fs::path journal = dir_ / "journal-final.jsonl";
        RunResult r = RunVoltrex({"--headless", "--data-dir", Data().string(), "--max-seconds", "0.5"}, dir_,
                                 {{"VOLTREX_SAVE_JOURNAL", journal.string()}});
        if (r.exitCode != 0) return Fault(kKillsPerChain, "the last start failed: " + r.err);
        const std::vector<json> lines = JournalLines(journal);
        if (lines.empty() || lines[0].value("event", "") != "loaded" ||
            lines[0]["entries"].dump() != history_.committed())
            Fault(kKillsPerChain, "the last start did not load the save on disk");
        else
            ++result_.nextStartsChecked;
    }

    int index_;
    fs::path dir_;
    ChainResult result_;
    SaveHistory history_;
    Clock::duration loadTime_ = kFirstLoadGuess;  // from the spawn to the store's load, last seen
    bool everSaved_ = false;
    bool notificationsSeen_ = false;
};

TEST(CrashE2e, KilledAtAnyMomentTheGameKeepsOneWholeSave) {
    TempDir dir;
    std::vector<ChainResult> results(kChains);
    std::vector<std::thread> threads;
    for (int c = 0; c < kChains; ++c)
        threads.emplace_back(
            [&results, &dir, c] { results[static_cast<size_t>(c)] = Chain(c, dir.path()).Run(); });
    for (auto& t : threads) t.join();

    ChainResult all;
    for (const ChainResult& r : results) {
        for (const std::string& f : r.faults) ADD_FAILURE() << f;
        all.kills += r.kills;
        all.killsInASave += r.killsInASave;
        all.killsAtStart += r.killsAtStart;
        all.savesWritten += r.savesWritten;
        all.nextStartsChecked += r.nextStartsChecked;
    }
    std::cout << all.kills << " kills: " << all.killsInASave << " during a save, " << all.killsAtStart
              << " before the store was loaded; " << all.savesWritten << " saves written; "
              << all.nextStartsChecked << " starts loaded the save on disk\n";
    EXPECT_EQ(all.kills, kChains * kKillsPerChain);
    // The moments must reach into saves and into the start, or the test proves little.
    EXPECT_GT(all.killsInASave, 0);
    EXPECT_GT(all.killsAtStart, 0);
    EXPECT_GT(all.nextStartsChecked, all.kills / 2);
}

}  // namespace
