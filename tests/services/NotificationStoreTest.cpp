// The desktop notification service: what one run schedules, the next one finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "services/NotificationStore.hpp"

namespace {

namespace fs = std::filesystem;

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

    fs::path dir;
    const LocalNotification reminder{7,        "main_channel", "Voltrex", "\U0001F996 hi", 1'700'003'600,
                                     "icon_0", "icon_1"};
};

TEST_F(NotificationStoreTest, PendingAndChannelsSurviveTheRun) {
    {
        engine::Engine run;
        run.platform().dataDir = dir.string();
        NotificationStore& store = run.Sys<NotificationStore>();
        store.RegisterChannel({"main_channel", "Game notifications", "Various", 3});
        store.Send(reminder);
        store.Send({8, "main_channel", "Voltrex", "later", 1'700'082'800, "", ""});
        store.Cancel(8);
    }
    EXPECT_FALSE(fs::exists(dir / "notifications.json.tmp"));
    engine::Engine next;
    next.platform().dataDir = dir.string();
    const NotificationStore& store = next.Sys<NotificationStore>();
    ASSERT_EQ(store.Pending().size(), 1u);
    const LocalNotification& n = store.Pending()[0];
    EXPECT_EQ(n.id, 7);
    EXPECT_EQ(n.channel, "main_channel");
    EXPECT_EQ(n.title, "Voltrex");
    EXPECT_EQ(n.text, "\U0001F996 hi");
    EXPECT_EQ(n.fireTime, 1'700'003'600);
    EXPECT_EQ(n.largeIcon, "icon_1");
    ASSERT_EQ(store.Channels().size(), 1u);
    EXPECT_EQ(store.Channels()[0].name, "Game notifications");
    EXPECT_EQ(
        store.PendingJson(),
        R"([{"channel":"main_channel","fireTime":1700003600,"id":7,"text":"🦖 hi","title":"Voltrex"}])");
}

TEST_F(NotificationStoreTest, SendingAnIdAgainReplacesIt) {
    engine::Engine run;
    NotificationStore& store = run.Sys<NotificationStore>();
    store.Send(reminder);
    LocalNotification moved = reminder;
    moved.fireTime += 600;
    store.Send(moved);
    ASSERT_EQ(store.Pending().size(), 1u);
    EXPECT_EQ(store.Pending()[0].fireTime, reminder.fireTime + 600);
}

TEST_F(NotificationStoreTest, WithoutADataDirNothingIsWritten) {
    engine::Engine run;
    NotificationStore& store = run.Sys<NotificationStore>();
    store.Send(reminder);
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
    EXPECT_TRUE(fs::exists(dir / "notifications.json.corrupt"));
    store.Send(reminder);
    EXPECT_TRUE(fs::exists(dir / "notifications.json"));
}

}  // namespace
