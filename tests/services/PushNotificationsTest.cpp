// The two reminders: scheduled from the device clock, replaced on every visit, set up once, cleared.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "services/NotificationStore.hpp"
#include "services/PushNotifications.hpp"

namespace {

// Checks reminders through the notification store of a live engine, without waiting for them to
// fire. The fixture replaces the device clock with its own `now`, so a test moves time by changing
// that member and can compare fire times exactly. The singleton is fetched once the engine exists,
// and what it schedules is read back from that engine's store. Platform set-up is tested outside
// the fixture, because each case there needs a fresh engine.
constexpr int64_t kHour = 3600;  // seconds

class PushNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        push = PushNotifications::Instance();
        ASSERT_NE(push, nullptr);
        // The lambda reads `now` at each call, so a later change to the member moves the clock.
        push->deviceClock = [this] { return now; };
    }
    const std::vector<LocalNotification>& Pending() { return engine.Sys<NotificationStore>().Pending(); }

    engine::Engine engine;
    PushNotifications* push = nullptr;
    int64_t now = 1'700'000'000;  // Unix seconds
};

TEST_F(PushNotificationsTest, InstanceIsOnePersistentObject) {
    EXPECT_EQ(PushNotifications::Instance(), push);
    EXPECT_EQ(push->gameObject().name, "PushNotificationSingleton");
    EXPECT_TRUE(push->gameObject().isPersistent());
}

TEST_F(PushNotificationsTest, ThreeVisitsLeaveExactlyTheTwoRemindersOfTheLast) {
    for (int visit = 0; visit < 3; ++visit) {
        push->ScheduleAndroidNotifications();
        now += 600;
    }
    // The loop adds 600 after the last visit too. Visits at 1,700,000,000, +600 and +1,200 leave
    // `now` at +1,800, so `last` is 1,700,001,200 and the reminders are due at 1,700,004,800 and
    // 1,700,084,000.
    const int64_t last = now - 600;
    ASSERT_EQ(Pending().size(), 2u);
    const LocalNotification& first = Pending()[0];
    const LocalNotification& second = Pending()[1];
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.channel, "main_channel");
    EXPECT_EQ(first.title, "Voltrex");
    EXPECT_EQ(first.text, "\U0001F996 Your Voltrex is ready for combat");
    EXPECT_EQ(first.fireTime, last + kHour);
    EXPECT_EQ(first.smallIcon, "icon_0");
    EXPECT_EQ(first.largeIcon, "icon_1");
    EXPECT_EQ(second.id, 2);
    EXPECT_EQ(second.channel, "main_channel");
    EXPECT_EQ(second.title, "Voltrex");
    EXPECT_EQ(second.text, "\U0001F91C Get back to action on Voltrex");
    EXPECT_EQ(second.fireTime, last + 23 * kHour);
}

TEST_F(PushNotificationsTest, ScheduleNotificationsIsTheAndroidScheduling) {
    push->ScheduleNotifications();
    ASSERT_EQ(Pending().size(), 2u);
    EXPECT_EQ(Pending()[0].fireTime, now + kHour);
}

TEST_F(PushNotificationsTest, ClearCancelsBothReminders) {
    push->ScheduleAndroidNotifications();
    push->ClearScheduledNotifications();
    EXPECT_TRUE(Pending().empty());
}

// Compares whole lines, so a message with a prefix or suffix does not count.
size_t LogCount(const std::string& line) {
    const auto lines = engine::Debug::LastLines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST(PushNotificationsSetUp, RunsOncePerPlatform) {
    engine::Debug::SetEcho(false);
    struct Case {
        engine::PlatformKind platform;
        size_t logLines;           // "Push notification setup was called"
        int channelRegistrations;  // of "main_channel"
    };
    const Case cases[] = {
        {engine::PlatformKind::Desktop, 1, 0},
        {engine::PlatformKind::Android, 0, 1},
        {engine::PlatformKind::IOS, 0, 0},
        {engine::PlatformKind::Web, 0, 0},
    };
    for (const Case& c : cases) {
        engine::Engine run;  // a fresh run for each platform
        run.platform().platform = c.platform;
        // The log outlives each engine: without this, the desktop case's line would still be
        // counted for Android, which expects 0.
        engine::Debug::Clear();
        PushNotifications* p = PushNotifications::Instance();
        ASSERT_NE(p, nullptr);
        p->SetUpNotifications();
        // Set-up that ran again here would give 2 log lines on desktop or 2 registrations on
        // Android.
        p->SetUpNotifications();
        EXPECT_EQ(LogCount("Push notification setup was called"), c.logLines);
        const NotificationStore& store = run.Sys<NotificationStore>();
        EXPECT_EQ(store.channelRegistrations(), c.channelRegistrations);
        if (c.channelRegistrations == 1) {
            ASSERT_EQ(store.Channels().size(), 1u);
            const NotificationChannel& ch = store.Channels()[0];
            EXPECT_EQ(ch.id, "main_channel");
            EXPECT_EQ(ch.name, "Game notifications");
            EXPECT_EQ(ch.description, "Various notifications about the game");
            EXPECT_EQ(ch.importance, 3);
        }
        EXPECT_TRUE(store.Pending().empty());  // set-up schedules nothing
    }
}

}  // namespace
