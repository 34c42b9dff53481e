// The map's one-time request for a store review.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/Content.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "services/StoreReview.hpp"
#include "support/StartFromLoader.hpp"

namespace {

// Drives the Map scene through a real engine and checks when it asks the store for a review and
// what it records afterwards. A fake store, shared between the fixture and the service, counts
// requests and launches and can fail or stall either step. The tests set platform, run time and
// the fake's answers before opening the map, because the outcome is read a few frames after each
// load. The last test needs no engine and calls the desktop store directly.
class StoreReviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        StoreReview::Use(review);
        gm = test_support::StartFromLoader(engine);
        // A fatal failure here skips the test body, so the tests use gm unchecked; TearDown still
        // runs.
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override {
        StoreReview::Use(nullptr);
        engine::Debug::SetEcho(true);
    }

    // Lets the run time pass the review delay quickly (one frame per second).
    void PassTheReviewDelay() {
        // At one frame per second a 420-second delay costs about 420 frames; at 60 it would cost
        // 25,200.
        engine.SetFps(1);
        engine.RunFor(kReviewDelaySeconds);
        engine.SetFps(60);
    }
    void OpenMap() {
        engine.LoadSceneNow("Map");
        // The request runs as a routine across frames, so the counters are read only after a few
        // have passed.
        engine.RunFrames(3);
    }
    static bool Logged(const std::string& text) {
        const auto lines = engine::Debug::LastLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::shared_ptr<FakeStoreReview> review = std::make_shared<FakeStoreReview>();
    engine::Engine engine;
    GameManager* gm = nullptr;
};

TEST_F(StoreReviewTest, NoReviewInTheFirst420SecondsEvenOnAndroidThenOnceForGood) {
    engine.platform().platform = engine::PlatformKind::Android;
    OpenMap();
    EXPECT_EQ(review->requests, 0);

    PassTheReviewDelay();
    OpenMap();
    EXPECT_EQ(review->requests, 1);
    EXPECT_EQ(review->launches, 1);
    EXPECT_EQ(review->launchedToken, "review-1");  // launched with what the request returned
    EXPECT_TRUE(gm->askedForAndroidReview);
    EXPECT_EQ(engine.prefs().GetInt(GameManager::ASKED_FOR_REVIEW_KEY, 0), 1);
    EXPECT_TRUE(Logged("In app review popup displayed"));

    OpenMap();
    EXPECT_EQ(review->requests, 1);  // asked once, never again
}

TEST_F(StoreReviewTest, OnlyAndroidAsks) {
    // With the delay already over, the platform alone can explain the zero requests.
    PassTheReviewDelay();
    for (auto platform :
         {engine::PlatformKind::Desktop, engine::PlatformKind::IOS, engine::PlatformKind::Web}) {
        engine.platform().platform = platform;
        OpenMap();
    }
    EXPECT_EQ(review->requests, 0);
}

TEST_F(StoreReviewTest, ErrorsAreLoggedAndTheNextVisitTriesAgain) {
    PassTheReviewDelay();
    engine.platform().platform = engine::PlatformKind::Android;

    review->requestError = ReviewError::Offline;
    OpenMap();
    EXPECT_EQ(review->launches, 0);
    EXPECT_TRUE(Logged("Failed to request review object Offline"));
    EXPECT_FALSE(gm->askedForAndroidReview);

    // The offline visit stopped before launching, so this visit makes request 2 and launch 1, and
    // the clean one below makes request 3.
    review->requestError = ReviewError::None;
    review->launchError = ReviewError::NoStore;
    OpenMap();
    EXPECT_EQ(review->launches, 1);
    EXPECT_TRUE(Logged("Failed to launch review flow NoStore"));
    EXPECT_FALSE(gm->askedForAndroidReview);

    review->launchError = ReviewError::None;
    OpenMap();
    EXPECT_EQ(review->requests, 3);
    EXPECT_TRUE(gm->askedForAndroidReview);
}

TEST_F(StoreReviewTest, TheRoutineWaitsForEachCallOfTheStore) {
    PassTheReviewDelay();
    engine.platform().platform = engine::PlatformKind::Android;
    // Both store calls now stay pending until the test completes them, which exposes the state
    // between the steps.
    review->finishAtOnce = false;
    OpenMap();
    ASSERT_EQ(review->requests, 1);
    EXPECT_EQ(review->launches, 0);

    review->pendingRequest->Complete(ReviewError::None, ReviewInfo{"flow"});
    engine.RunFrames(2);
    ASSERT_EQ(review->launches, 1);
    EXPECT_EQ(review->launchedToken, "flow");
    EXPECT_FALSE(gm->askedForAndroidReview);

    // Only a finished launch sets the flag; a successful request alone left it false.
    review->pendingLaunch->Complete(ReviewError::None);
    engine.RunFrames(2);
    EXPECT_TRUE(gm->askedForAndroidReview);
}

TEST_F(StoreReviewTest, AProgressResetAllowsAskingAgain) {
    PassTheReviewDelay();
    engine.platform().platform = engine::PlatformKind::Android;
    gm->askedForAndroidReview = true;
    OpenMap();
    EXPECT_EQ(review->requests, 0);

    // Clears the flag but leaves the run time past the delay, so the next visit asks without
    // another wait.
    gm->Init_vars();
    OpenMap();
    EXPECT_EQ(review->requests, 1);
}

TEST(DesktopStoreReview, LogsAndSucceeds) {
    engine::Debug::SetEcho(false);
    DesktopStoreReview desktop;
    const size_t before = engine::Debug::LineCount();
    auto request = desktop.RequestReviewFlow();
    // No frames run here, so both calls must be complete when they return.
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->error, ReviewError::None);
    EXPECT_GT(engine::Debug::LineCount(), before);
    auto launch = desktop.LaunchReviewFlow(request->info);
    ASSERT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->error, ReviewError::None);
    engine::Debug::SetEcho(true);
}

}  // namespace
