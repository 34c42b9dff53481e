// The desktop notification service: what one run schedules, the next one finds.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "services/NotificationStore.hpp"

namespace {

namespace fs = std::filesystem;

// The tests write a store file, or let one engine write it, and then check what a
// NotificationStore in a new engine makes of it. Open covers the common case: it puts a text on
// disk, starts a new engine on that folder and returns its store, which reads the file as it comes
// up. What the store rejects is measured by the warnings added to the debug log and by the files
// moved aside. Each test works in a folder named after it, emptied before and removed after.
class NotificationStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        dir = fs::temp_directory_path() /
              ("voltrex-notifications-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes `text` as the store file and opens it in a new run.
    NotificationStore& Open(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the engine below looks for it.
        std::ofstream(dir / "notifications.json", std::ios::binary) << text;
        // Replaces the engine of an earlier Open, so a store reference returned by that call must
        // no longer be used.
        run = std::make_unique<engine::Engine>();
        // Set before the first request for the store, because the store loads from this folder
        // when it is created.
        run->platform().dataDir = dir.string();
        return run->Sys<NotificationStore>();
    }
    // Takes an earlier LineCount() and counts the warnings among the lines added since; other
    // kinds of line are ignored.
    static size_t WarningsSince(size_t lines) {
        size_t n = 0;
        for (const std::string& l : engine::Debug::LastLines(engine::Debug::LineCount() - lines))
            n += l.rfind("warning: ", 0) == 0;
        return n;
    }
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("notifications.json.corrupt", 0) == 0) names.push_back(name);
        }
        // A directory listing has no fixed order, so the names are sorted to make them comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    std::unique_ptr<engine::Engine> run;
    // The text holds a character outside ASCII on purpose, so a round trip through the file also
    // tests its encoding.
    const LocalNotification reminder{1,        "main_channel", "Voltrex", "\U0001F996 hi", 1'700'003'600,
                                     "icon_0", "icon_1"};
};

TEST_F(NotificationStoreTest, PendingAndChannelsSurviveTheRun) {
    {
        engine::Engine run;
        run.platform().dataDir = dir.string();
        NotificationStore& store = run.Sys<NotificationStore>();
        store.RegisterChannel({"main_channel", "Game notifications", "Various", 3});
        store.Send(reminder);
        store.Send({2, "main_channel", "Voltrex", "later", 1'700'082'800, "", ""});
        // Number 2 is sent and then cancelled, so the next run must find only number 1: the
        // cancelling has to reach the file too.
        store.Cancel(2);
    }
    EXPECT_FALSE(fs::exists(dir / "notifications.json.tmp"));
    engine::Engine next;
    next.platform().dataDir = dir.string();
    const NotificationStore& store = next.Sys<NotificationStore>();
    ASSERT_EQ(store.Pending().size(), 1u);
    const LocalNotification& n = store.Pending()[0];
    EXPECT_EQ(n.id, 1);
    EXPECT_EQ(n.channel, "main_channel");
    EXPECT_EQ(n.title, "Voltrex");
    EXPECT_EQ(n.text, "\U0001F996 hi");
    EXPECT_EQ(n.fireTime, 1'700'003'600);
    EXPECT_EQ(n.largeIcon, "icon_1");
    ASSERT_EQ(store.Channels().size(), 1u);
    EXPECT_EQ(store.Channels()[0].name, "Game notifications");
    // This form has its keys in alphabetical order, keeps the emoji as it is instead of escaping
    // it, and leaves the icons out.
    EXPECT_EQ(
        store.PendingJson(),
        R"([{"channel":"main_channel","fireTime":1700003600,"id":1,"text":"🦖 hi","title":"Voltrex"}])");
}

TEST_F(NotificationStoreTest, SendingAnIdAgainReplacesIt) {
    engine::Engine run;
    NotificationStore& store = run.Sys<NotificationStore>();
    store.Send(reminder);
    LocalNotification moved = reminder;
    moved.fireTime += 600;
    // The id decides: the entry with id 1 is overwritten with the time 600 seconds later, and no
    // second one appears.
    store.Send(moved);
    ASSERT_EQ(store.Pending().size(), 1u);
    EXPECT_EQ(store.Pending()[0].fireTime, reminder.fireTime + 600);
}

TEST_F(NotificationStoreTest, WithoutADataDirNothingIsWritten) {
    engine::Engine run;
    NotificationStore& store = run.Sys<NotificationStore>();
    store.Send(reminder);
    // An empty path marks a store that lives in memory only; scheduling still works for the length
    // of the run.
    EXPECT_EQ(store.Path(), "");
    EXPECT_EQ(store.Pending().size(), 1u);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(NotificationStoreTest, ABrokenFileIsMovedAsideAndTheStoreStartsEmpty) {
    std::ofstream(dir / "notifications.json") << "{\"pending\": [";
    engine::Engine run;
    run.platform().dataDir = dir.string();
    const size_t before = engine::Debug::LineCount();
    NotificationStore& store = run.Sys<NotificationStore>();
    EXPECT_TRUE(store.Pending().empty());
    EXPECT_GT(engine::Debug::LineCount(), before);
    EXPECT_TRUE(fs::exists(dir / "notifications.json.corrupt-1"));
    store.Send(reminder);
    // The damaged file has left its name free, so the first change can write a new store there.
    EXPECT_TRUE(fs::exists(dir / "notifications.json"));
}

// A kill between the write of the temporary file and its rename leaves the file behind; the next
// start removes it (one copy of the game per data dir), and nothing else that only looks alike.
TEST_F(NotificationStoreTest, TemporaryFilesOfAKilledRunAreRemovedAtTheNextStart) {
    const std::vector<std::string> left = {"notifications.json.tmp-4242-1", "notifications.json.tmp-17-305"};
    // Near misses that have to stay: a suffix that is not a number, one with only a single number,
    // another base name, and a damaged store that was set aside.
    const std::vector<std::string> kept = {"notifications.json.tmp-x-1", "notifications.json.tmp-12",
                                           "other.json.tmp-4242-1", "notifications.json.corrupt-1"};
    for (const auto& name : left) std::ofstream(dir / name) << "{\"channels\": [], \"pen";
    for (const auto& name : kept) std::ofstream(dir / name) << "x";
    NotificationStore& store = Open(R"({"channels": [], "pending": []})");
    store.Send(reminder);
    for (const auto& name : left) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_EQ(store.Pending().size(), 1u);
}

// Each pending entry is checked field by field; a bad one is dropped with a warning, the good one
// beside it stays, and the file is written again without the bad one.
TEST_F(NotificationStoreTest, InvalidPendingEntriesAreDroppedWithAWarning) {
    const std::string good =
        R"({"id":1,"channel":"main_channel","title":"Voltrex","text":"hi","fireTime":1700003600})";
    struct Case {
        const char* what;
        std::string entry;
    };
    // Handling this with one nested call per level would need a million stack frames, so the entry
    // also shows that depth alone cannot bring the run down.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    // Some values are picked for what a careless conversion would make of them: 4294967298 is 2^32
    // + 2 and would shrink to the valid id 2 in 32 bits, and 18446744073709551615 would turn into
    // -1 as a signed 64-bit number.
    const Case cases[] = {
        {"huge real id and time", R"({"id":1e300,"channel":"main_channel","fireTime":1e300})"},
        {"real id", R"({"id":2.0,"channel":"main_channel","fireTime":1700003600})"},
        {"text id", R"({"id":"2","channel":"main_channel","fireTime":1700003600})"},
        {"foreign id", R"({"id":3,"channel":"main_channel","fireTime":1700003600})"},
        {"id past int", R"({"id":4294967298,"channel":"main_channel","fireTime":1700003600})"},
        {"second entry for id 1", R"({"id":1,"channel":"main_channel","fireTime":1700009999})"},
        {"huge real time", R"({"id":2,"channel":"main_channel","fireTime":1e300})"},
        {"fractional time", R"({"id":2,"channel":"main_channel","fireTime":1700003600.5})"},
        {"negative time", R"({"id":2,"channel":"main_channel","fireTime":-5})"},
        {"time past any date", R"({"id":2,"channel":"main_channel","fireTime":18446744073709551615})"},
        {"no time", R"({"id":2,"channel":"main_channel"})"},
        {"number channel", R"({"id":2,"channel":5,"fireTime":1700003600})"},
        {"empty channel", R"({"id":2,"channel":"","fireTime":1700003600})"},
        {"list title", R"({"id":2,"channel":"main_channel","title":[],"fireTime":1700003600})"},
        {"number icon", R"({"id":2,"channel":"main_channel","fireTime":1700003600,"largeIcon":1})"},
        {"not an object", "42"},
        {"a list nested a million deep", deep},
        {"an id nested a million deep",
         R"({"id":)" + deep + R"(,"channel":"main_channel","fireTime":1700003600})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = engine::Debug::LineCount();
        NotificationStore& store = Open(R"({"channels":[],"pending":[)" + good + "," + c.entry + "]}");
        ASSERT_EQ(store.Pending().size(), 1u);
        EXPECT_EQ(store.Pending()[0].id, 1);
        // For the repeated id 1 this shows which entry wins: the first one, with its own time.
        EXPECT_EQ(store.Pending()[0].fireTime, 1'700'003'600);
        EXPECT_EQ(WarningsSince(before), 1u);
        // One bad entry does not make the file a damaged one, so it is repaired in place and not
        // set aside.
        EXPECT_TRUE(MovedAside().empty());
        // Ends the run before another engine opens the same folder.
        run.reset();
        engine::Engine again;  // the dropped entry is gone from the file too
        again.platform().dataDir = dir.string();
        EXPECT_EQ(again.Sys<NotificationStore>().Pending().size(), 1u);
    }
}

TEST_F(NotificationStoreTest, InvalidChannelsAreDroppedWithAWarning) {
    const std::string good = R"({"id":"main_channel","name":"Game notifications","importance":3})";
    for (const std::string bad : {R"({"id":"other","importance":1e300})",
                                  R"({"id":"other","importance":"3"})", R"({"id":"other","importance":99})",
                                  R"({"name":"no id"})", R"({"id":"other","description":false})"}) {
        SCOPED_TRACE(bad);
        const size_t before = engine::Debug::LineCount();
        NotificationStore& store = Open(R"({"channels":[)" + good + "," + bad + R"(],"pending":[]})");
        ASSERT_EQ(store.Channels().size(), 1u);
        EXPECT_EQ(store.Channels()[0].id, "main_channel");
        EXPECT_EQ(WarningsSince(before), 1u);
    }
}

// Runs `body` in a child process as a user whose reads the file permissions govern (root reads any
// file, so under root the child takes an unprivileged user's ids). The child's exit code.
int RunAsAPlainUser(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // The group is changed first, because after giving up the root user the process may no
        // longer change it. Exit code 100 reports that the switch failed, so bodies should not use
        // it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        // _exit skips the exit handlers and the flushing of buffers that the child copied from the
        // test process; those belong to the parent.
        _exit(body());
    }
    int status = 0;
    // A child ended by a signal has no exit code and is reported as -1, the same as a failed fork.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A file that cannot be opened gives an empty text, so a comparison with the expected content
// fails instead of passing unnoticed.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A store this run cannot read may hold reminders that are fine: it is kept aside as a damaged one
// is, never replaced by the first change; where it cannot be moved either, nothing is written over it.
TEST_F(NotificationStoreTest, AStoreThatCannotBeReadIsKeptAsideNotReplaced) {
    const std::string original = R"({"channels":[],"pending":[]})";
    for (const bool dirWritable : {true, false}) {
        SCOPED_TRACE(dirWritable ? "moved aside" : "a folder it cannot be moved in");
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "notifications.json";
        std::ofstream(file, std::ios::binary) << original;
        fs::permissions(file, fs::perms::none);
        // Renaming a file needs write permission on its folder, not on the file. In the second
        // round others may only read and enter the folder, so the store can neither move the file
        // nor create a new one.
        fs::permissions(dir, dirWritable
                                 ? fs::perms::all
                                 : fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        // The child has its own copy of memory, so failed expectations in there would not reach
        // this test. It answers with exit codes instead: 1 for a store that did not start empty, 2
        // for a reminder that was not kept.
        const int code = RunAsAPlainUser([this] {
            engine::Engine e;
            e.platform().dataDir = dir.string();
            NotificationStore& store = e.Sys<NotificationStore>();
            if (!store.Pending().empty()) return 1;
            store.Send(reminder);
            return store.Pending().size() == 1 ? 0 : 2;
        });
        EXPECT_EQ(code, 0);
        // Access is given back so that the checks below and the removal of the folder can work.
        fs::permissions(dir, fs::perms::owner_all);
        if (dirWritable) {
            ASSERT_EQ(MovedAside(), std::vector<std::string>{"notifications.json.corrupt-1"});
            fs::permissions(dir / "notifications.json.corrupt-1", fs::perms::owner_read);
            EXPECT_EQ(Bytes(dir / "notifications.json.corrupt-1"), original);
            // The new store took the free name and holds the reminder sent by the child.
            EXPECT_NE(Bytes(file).find("\"id\": 1"), std::string::npos) << Bytes(file);
        } else {
            EXPECT_TRUE(MovedAside().empty());
            fs::permissions(file, fs::perms::owner_read);
            EXPECT_EQ(Bytes(file), original);
        }
    }
}

// Only the game's own channel is kept, once: a file grown to a hundred thousand channels is not
// carried along and rewritten by every change, and its drops take a handful of log lines.
TEST_F(NotificationStoreTest, OnlyTheGamesChannelIsKept) {
    std::string channels = R"({"id":"main_channel","name":"Game notifications","importance":3})";
    // Even numbers add foreign channels, odd ones repeat the game's own id under another name:
    // 50,000 of each, and all of them have to go.
    for (int i = 0; i < 100'000; ++i)
        channels +=
            i % 2 ? R"(,{"id":"main_channel","name":"again"})" : R"(,{"id":"c)" + std::to_string(i) + "\"}";
    const size_t before = engine::Debug::LineCount();
    NotificationStore& store = Open(R"({"channels":[)" + channels + R"(],"pending":[]})");
    ASSERT_EQ(store.Channels().size(), 1u);
    // The first entry for the id wins over the 50,000 later ones named "again".
    EXPECT_EQ(store.Channels()[0].name, "Game notifications");
    EXPECT_LE(WarningsSince(before), 6u);
    EXPECT_LT(fs::file_size(dir / "notifications.json"), 1000u);  // written again without them

    const size_t mark = engine::Debug::LineCount();
    // The same rule holds for registering at run time: a foreign channel is refused with one
    // warning.
    store.RegisterChannel({"other_channel", "Other", "", 3});
    EXPECT_EQ(store.Channels().size(), 1u);
    EXPECT_EQ(WarningsSince(mark), 1u);
}

// A warning shows a bad value, but never all of a huge one.
TEST_F(NotificationStoreTest, AWarningCutsALongValue) {
    const std::string huge(100'000, 'x');
    const size_t before = engine::Debug::LineCount();
    // The time is given as a text of 100,000 characters, so the entry is dropped for its type and
    // the warning has to quote a value of that length.
    Open(R"({"channels":[],"pending":[{"id":1,"channel":"main_channel","fireTime":")" + huge + R"("}]})");
    const std::vector<std::string> lines = engine::Debug::LastLines(engine::Debug::LineCount() - before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].size(), 300u);
}

// Only the game's two reminders can be pending: anything else would never be cancelled.
TEST_F(NotificationStoreTest, AForeignIdIsNotScheduled) {
    engine::Engine e;
    NotificationStore& store = e.Sys<NotificationStore>();
    const size_t before = engine::Debug::LineCount();
    LocalNotification foreign = reminder;
    foreign.id = 7;
    store.Send(foreign);
    EXPECT_TRUE(store.Pending().empty());
    EXPECT_EQ(WarningsSince(before), 1u);
}

// Every damaged file is kept under a name of its own; only the newest three are kept.
TEST_F(NotificationStoreTest, DamagedFilesAreKeptApartAndOnlyTheNewestThree) {
    for (int damage = 1; damage <= 5; ++damage) {
        // Every text is cut off in the middle of a list and thus damaged, and the digit at its end
        // tells later which one it was.
        Open("{\"pending\": [" + std::to_string(damage));
        run.reset();
    }
    const std::vector<std::string> kept = MovedAside();
    ASSERT_EQ(kept.size(), 3u);
    std::vector<std::string> contents;
    // The contents are compared and not the names, as only they prove that files 3, 4 and 5
    // survived and 1 and 2 were given up.
    for (const std::string& name : kept) {
        std::ifstream in(dir / name, std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents,
              (std::vector<std::string>{"{\"pending\": [3", "{\"pending\": [4", "{\"pending\": [5"}));
}

}  // namespace
