// The desktop ad service behind the real façade: fill rate, the full-screen overlay, a reward only
// after the real-time countdown, and the paid revenue.
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "engine/UI.hpp"
#include "services/DesktopAdService.hpp"
#include "services/MaxIntegration.hpp"

namespace {

// The tests run the real MaxIntegration façade on top of a DesktopAdService and move engine time
// forward to see ads load, show, pay and close. CreateFacade connects the two and replaces the
// façade's reports, so that revenue adds up in paid and the other events go nowhere. Loading takes
// some engine time, which is why tests run for a second before they show an ad. The ad settings
// are shared by the whole process, so the fixture saves them before each test and restores them
// afterwards.
class DesktopAdServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        saved = engine::Settings::Current();
        // Sets a fill rate of 1, an ad length of 3 seconds and a revenue of 0.25 per impression;
        // the tests' times and sums build on these values.
        engine::Settings::Current().ads = {1.0f, 3.0f, 0.25};
    }
    void TearDown() override { engine::Settings::Current() = saved; }

    MaxIntegration* CreateFacade() {
        auto* ads = engine.CreateObject("MaxIntegration")->AddComponent<MaxIntegration>();
        // The reports are replaced before the service is connected, so nothing it triggers reaches
        // the real analytics.
        ads->reports.adEvent = [](const std::string&, const std::string&, const std::string&,
                                  const std::string&) {};
        ads->reports.appEvent = [](const std::string&, const AnalyticsParams&) {};
        ads->reports.adRevenue = [this](const std::string&, double revenue, const std::string&,
                                        const std::string&, const std::string&,
                                        const std::string&) { paid += revenue; };
        auto service = std::make_unique<DesktopAdService>(engine);
        // Taken before the move, which leaves the unique_ptr empty. The façade owns the service
        // from then on.
        desktop = service.get();
        ads->UseService(std::move(service));
        return ads;
    }

    engine::Settings saved;
    engine::Engine engine;
    // Does not own the service; it is valid only while the façade that holds it exists.
    DesktopAdService* desktop = nullptr;
    double paid = 0;
};

TEST_F(DesktopAdServiceTest, LoadsFollowTheFillRate) {
    // At a fill rate of 0 every load fails, so after one second each ad kind has a single failed
    // attempt behind it.
    engine::Settings::Current().ads.fillRate = 0;
    MaxIntegration* ads = CreateFacade();
    engine.RunFor(1);
    EXPECT_TRUE(ads->isInitialized());
    EXPECT_EQ(ads->interstitialRetryAttempt(), 1);
    EXPECT_EQ(ads->rewardedRetryAttempt(), 1);
    EXPECT_FALSE(ads->ShowInterstitial("fight_to_map_inter"));

    // Changed under the running service: the rate has to be looked up at the next load and not
    // remembered from the start.
    engine::Settings::Current().ads.fillRate = 1;
    engine.RunFor(2.6);  // the retry after 2 s, then the load itself
    // A successful load sets the attempt counter back to 0.
    EXPECT_EQ(ads->interstitialRetryAttempt(), 0);
    EXPECT_TRUE(ads->ShowInterstitial("fight_to_map_inter"));
}

TEST_F(DesktopAdServiceTest, ImpressionsNameTheDesktopService) {
    MaxIntegration* ads = CreateFacade();
    std::string platform, source;
    ads->reports.appEvent = [&](const std::string&, const AnalyticsParams& p) {
        // The platform is expected as the first parameter; std::get throws if that value is not
        // text.
        platform = std::get<std::string>(p.at(0).value);
    };
    ads->reports.adRevenue = [&](const std::string& s, double, const std::string&, const std::string&,
                                 const std::string&, const std::string&) { source = s; };
    engine.RunFor(1);
    ASSERT_TRUE(ads->ShowInterstitial("fight_to_map_inter"));
    engine.RunFrames(1);
    EXPECT_EQ(desktop->Name(), "desktop");
    EXPECT_EQ(platform, "desktop");
    EXPECT_EQ(source, "desktop");
}

TEST_F(DesktopAdServiceTest, TheRewardNeedsTheWholeCountdownInRealTime) {
    MaxIntegration* ads = CreateFacade();
    engine.RunFor(1);
    int watched = 0;
    ASSERT_TRUE(ads->ShowRewardedAd("box", [&] { ++watched; }));
    engine.SetTimeScale(0);  // a paused game does not pause the ad
    engine.RunFrames(1);
    engine::GameObject* close = engine.Find("AdClose");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->activeInHierarchy());
    ASSERT_NE(engine.Find("AdCard"), nullptr);
    // The revenue is booked when the ad is shown, long before the reward is earned.
    EXPECT_DOUBLE_EQ(paid, 0.25);

    // The frame above and these 2.9 seconds stay just under the 3 second countdown; the next 0.2
    // seconds carry it past the end.
    engine.RunFor(2.9);
    EXPECT_EQ(watched, 0);
    engine.RunFor(0.2);
    EXPECT_EQ(watched, 1);
    close->GetComponent<engine::Button>()->Click();
    engine.RunFrames(2);
    EXPECT_FALSE(desktop->IsShowing());
    EXPECT_EQ(engine.Find("AdClose"), nullptr);
    // Closing after the reward must not grant it a second time.
    EXPECT_EQ(watched, 1);
}

TEST_F(DesktopAdServiceTest, TheRewardComesOnTheFrameTheCountdownEnds) {
    MaxIntegration* ads = CreateFacade();
    int watched = 0;
    // The engine runs 60 frames a second here, so 3 seconds are 180 frames and half a second is
    // 30. A length of zero still needs one frame, the first after the show.
    const struct {
        float seconds;
        int frames;  // from the show to the frame of the reward
    } cases[] = {{3.0f, 180}, {0.5f, 30}, {0.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        engine::Settings::Current().ads.adLengthSeconds = c.seconds;
        engine.RunFor(1);  // a rewarded ad is loaded
        // The counter runs on through all cases, so each one compares with its own starting value.
        const int before = watched;
        ASSERT_TRUE(ads->ShowRewardedAd("box", [&] { ++watched; }));
        engine.RunFrames(c.frames - 1);
        EXPECT_EQ(watched, before);
        // In the zero case no frame has run since the show at this point, so there is no countdown
        // label to read.
        if (c.frames > 1) {
            // One frame before the end only a fraction of a second is left, and the label rounds
            // it up to 1 instead of showing 0.
            EXPECT_EQ(engine.Find("AdCountdown")->GetComponent<engine::Text>()->text, "1");
        }
        engine.RunFrames(1);
        EXPECT_EQ(watched, before + 1);
        EXPECT_EQ(engine.Find("AdCountdown")->GetComponent<engine::Text>()->text, "Reward earned");
        // Only one ad can be open at a time, so this one has to go before the next case shows its
        // own.
        desktop->CloseAd();
        engine.RunFrames(2);
    }
}

TEST_F(DesktopAdServiceTest, TheCloseButtonIsWithinReachOnEveryScreenShape) {
    struct Shape {
        int w, h;
        float inset;  // notch pixels at either side
    };
    MaxIntegration* ads = CreateFacade();
    engine.RunFor(1);
    ASSERT_TRUE(ads->ShowInterstitial("fight_to_map_inter"));
    for (const Shape s :
         {Shape{1024, 768, 0}, Shape{1280, 720, 0}, Shape{2560, 1080, 0}, Shape{2400, 1080, 90}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        engine.platform().screenWidth = s.w;
        engine.platform().screenHeight = s.h;
        // On the last shape the safe area starts at 90 and is 2400 - 180 = 2220 wide, so the
        // button has to end at 2310 or before.
        engine.platform().safeArea = {s.inset, 0, s.w - 2 * s.inset, static_cast<float>(s.h)};
        // The same ad stays open through all the shapes; this frame lets its layout follow the new
        // size.
        engine.RunFrames(1);
        engine::GameObject* close = engine.Find("AdClose");
        ASSERT_NE(close, nullptr);
        const engine::Reach reach = engine::PointerView(engine.Sys<engine::UISystem>()).ReachOf(*close);
        EXPECT_TRUE(reach.reachable()) << reach.Why();
        EXPECT_GE(reach.rect.x, s.inset);
        EXPECT_GE(reach.rect.y, 0);
        EXPECT_LE(reach.rect.x + reach.rect.w, s.w - s.inset);
    }
}

TEST_F(DesktopAdServiceTest, ClosingEarlyGrantsNothingAndLoadsTheNextAd) {
    MaxIntegration* ads = CreateFacade();
    engine.RunFor(1);
    int watched = 0;
    ASSERT_TRUE(ads->ShowRewardedAd("box", [&] { ++watched; }));
    engine.RunFor(1);
    EXPECT_FALSE(ads->ShowRewardedAd("box", nullptr));  // one at a time
    // About one of the three seconds has passed, so the reward is still outstanding.
    engine.Find("AdClose")->GetComponent<engine::Button>()->Click();
    // Five seconds outlast what was left of the countdown, so a reward that came despite the
    // closing would show, and they leave time for the next ad to load.
    engine.RunFor(5);
    EXPECT_EQ(watched, 0);
    EXPECT_TRUE(ads->ShowRewardedAd("box", nullptr));
}

TEST_F(DesktopAdServiceTest, TheFacadeTakesItsServiceAndOverlayAlong) {
    MaxIntegration* ads = CreateFacade();
    engine.RunFor(1);
    ASSERT_TRUE(ads->ShowInterstitial("fight_to_map_inter"));
    engine.RunFrames(1);
    ASSERT_NE(engine.Find("AdClose"), nullptr);
    // Destroying the façade destroys the service it owns, and the open overlay has to go with it
    // instead of staying on screen with nobody to close it.
    engine.Destroy(&ads->gameObject());
    engine.RunFrames(2);
    EXPECT_EQ(MaxIntegration::Instance(), nullptr);
    EXPECT_EQ(engine.Find("AdClose"), nullptr);
    EXPECT_EQ(engine.Find("DesktopAds"), nullptr);
}

}  // namespace
