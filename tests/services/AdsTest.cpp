// The ad façade over a scripted service: loading and back-off, rewards, revenue reports, the single
// instance, and the scrap button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <variant>

#include "FakeAdService.hpp"
#include "content/GameManagerPrefab.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "services/AnalyticsServices.hpp"
#include "services/MaxIntegration.hpp"
#include "services/RewardedButton.hpp"
#include "services/ScrapUI.hpp"

namespace Debug = engine::Debug;

namespace {

// What the tests keep of an ad event. The service name is left out because the callback in SetUp
// already checks it on every event.
struct AdEvent {
    std::string action, adType, placement;
};

// Puts the façade between two recorders. FakeAdService lists the calls it receives and raises
// notifications through Fire, while the report callbacks collect what the façade passes on to
// analytics. A test fires a notification and then compares both sides.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        ads = engine.CreateObject("MaxIntegration")->AddComponent<MaxIntegration>();
        // The report callbacks are set before the service is connected, so events raised while it
        // starts are recorded too.
        ads->reports.adEvent = [this](const std::string& a, const std::string& t, const std::string& sdk,
                                      const std::string& p) {
            EXPECT_EQ(sdk, "test-ads");  // the connected service names itself
            adEvents.push_back({a, t, p});
        };
        ads->reports.appEvent = [this](const std::string& name, const AnalyticsParams& params) {
            appEvents.emplace_back(name, params);
        };
        ads->reports.adRevenue = [this](const std::string& source, double revenue,
                                        const std::string& currency, const std::string& network,
                                        const std::string& unit, const std::string& placement) {
            revenues.push_back({source, revenue, currency, network, unit, placement});
        };
        auto service = std::make_unique<FakeAdService>();
        // The plain pointer has to be taken before the move below, which leaves service empty. The
        // façade owns the fake from then on, so the pointer is usable only as long as the façade
        // keeps it.
        fake = service.get();
        setUpLines = Debug::LineCount();
        ads->UseService(std::move(service));
        fake->FinishInit();
    }

    // Looks only at lines written after the mark, so older messages cannot satisfy a check. With a
    // mark of 10 and 13 lines now, the last 3 are searched, and the text may stand anywhere within
    // a line.
    bool Logged(size_t since, const std::string& line) const {
        auto lines = Debug::LastLines(Debug::LineCount() - since);
        return std::any_of(lines.begin(), lines.end(),
                           [&](auto& l) { return l.find(line) != std::string::npos; });
    }

    engine::Engine engine;
    MaxIntegration* ads = nullptr;
    FakeAdService* fake = nullptr;
    size_t setUpLines = 0;  // log lines before the service was connected
    std::vector<AdEvent> adEvents;
    std::vector<std::pair<std::string, AnalyticsParams>> appEvents;
    std::vector<AdRevenueReport> revenues;
};

// Comparing the whole list fixes the order as well as the contents: the opt-out and the account
// key are set before the service starts, and the loads come after it.
TEST_F(AdsTest, InitialisationOrderAndFirstLoads) {
    const std::vector<std::string> expected = {"SetDataSaleOptOut false", "SetAccountKey ", "StartService",
                                               "LoadInterstitial android-interstitial",
                                               "LoadRewardedAd android-rewarded"};
    EXPECT_EQ(fake->calls, expected);  // the banner is off by default
    EXPECT_TRUE(ads->isInitialized());
}

// Events and logs name the service that is connected, never a fixed one.
TEST_F(AdsTest, TheConnectedServiceNamesItselfInTheLogAndEveryReport) {
    EXPECT_TRUE(Logged(setUpLines, "Ad service initialised: test-ads"));
    EXPECT_EQ(ads->ServiceName(), "test-ads");
    fake->interstitialReady = true;
    ASSERT_TRUE(ads->ShowInterstitial("fight_to_map_inter"));  // the sdk name is checked in SetUp
    fake->Fire(AdKind::Interstitial, AdNotification::RevenuePaid,
               {"unit", {"unit", "interstitial", "Net", "p", 0.1}});
    // The request for the interstitial was reported through adEvent, so the paid impression is the
    // only entry here.
    ASSERT_EQ(appEvents.size(), 1u);
    EXPECT_EQ(std::get<std::string>(appEvents[0].second[0].value), "test-ads");
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].source, "test-ads");
}

TEST_F(AdsTest, BannerIsOpaqueBlackAndWiderOnTablets) {
    for (bool tablet : {false, true}) {
        // The list is compared whole, so the calls left by SetUp and by the previous pass have to
        // go first.
        fake->calls.clear();
        fake->tablet = tablet;
        // The banner is off by default, so it is started by hand, after the tablet flag that
        // decides its width has been set.
        ads->InitializeBannerAds();
        const std::vector<std::string> expected = {
            "CreateBanner android-banner", tablet ? "SetBannerWidth 728" : "SetBannerWidth 320",
            "SetBannerBackgroundColor 0.000000/1.000000", "ShowBanner"};
        EXPECT_EQ(fake->calls, expected) << tablet;
    }
}

// Consecutive failures wait 2, 4, 8, 16, 32 s, then 64 s; a success starts again at 2 s.
TEST_F(AdsTest, FailedLoadsBackOffAndASuccessResets) {
    // Lets interstitial and rewarded ads go through the same steps; load is the call counted in
    // the fake service and failLog the message expected after each failure.
    struct Kind {
        AdKind kind;
        const char* load;
        const char* failLog;
    };
    for (const Kind& k :
         {Kind{AdKind::Interstitial, "LoadInterstitial", "Interstitial failed to load with error code: NoAd"},
          Kind{AdKind::Rewarded, "LoadRewardedAd", "Rewarded ad failed to load with error code: NoAd"}}) {
        // Fires one failure and checks the retry from both sides. For a wait of 2 s there must be
        // no new load at 1.95 s and exactly one at 2.05 s.
        auto failAndExpectRetryAfter = [&](double seconds) {
            const int loads = fake->Count(k.load);
            const size_t lines = Debug::LineCount();
            fake->Fire(k.kind, AdNotification::LoadFailed, {"unit", {}, AdErrorCode::NoAd});
            EXPECT_TRUE(Logged(lines, k.failLog));
            engine.RunFor(seconds - 0.05);
            EXPECT_EQ(fake->Count(k.load), loads) << k.load << " early at " << seconds;
            engine.RunFor(0.1);
            EXPECT_EQ(fake->Count(k.load), loads + 1) << k.load << " after " << seconds;
        };
        // The wait doubles with each failure in a row and stays at 64 s from the sixth on, which
        // is why 64 stands here twice.
        for (double s : {2, 4, 8, 16, 32, 64, 64}) failAndExpectRetryAfter(s);
        fake->Fire(k.kind, AdNotification::Loaded);
        // This leaves the interstitial with one failure counted. The rewarded pass must still
        // begin at 2 s, so the two kinds need separate counters; a shared one would make it wait 4
        // s.
        failAndExpectRetryAfter(2);
    }
}

// No engine time passes between a notification and the check, so the new load has to be requested
// while the notification is handled, without the wait used after a failed load.
TEST_F(AdsTest, DisplayFailureAndCloseReloadAtOnce) {
    for (AdNotification what : {AdNotification::DisplayFailed, AdNotification::Hidden}) {
        const int inter = fake->Count("LoadInterstitial"), rewarded = fake->Count("LoadRewardedAd");
        fake->Fire(AdKind::Interstitial, what, {"unit", {}, AdErrorCode::NotLoaded});
        fake->Fire(AdKind::Rewarded, what, {"unit", {}, AdErrorCode::NotLoaded});
        EXPECT_EQ(fake->Count("LoadInterstitial"), inter + 1);
        EXPECT_EQ(fake->Count("LoadRewardedAd"), rewarded + 1);
    }
}

// The fake has no ad ready, so both calls must return false. A refused call must not keep its
// callback either, or the next reward to arrive would run it.
TEST_F(AdsTest, NothingIsShownOrRememberedWithoutALoadedAd) {
    bool watched = false;
    EXPECT_FALSE(ads->ShowRewardedAd("box", [&] { watched = true; }));
    EXPECT_FALSE(ads->ShowInterstitial("fight_to_map_inter"));
    fake->Fire(AdKind::Rewarded, AdNotification::RewardReceived);  // a stray reward of an earlier ad
    EXPECT_FALSE(watched);
    EXPECT_EQ(fake->Count("Show"), 0);
    EXPECT_TRUE(
        std::none_of(adEvents.begin(), adEvents.end(), [](auto& e) { return e.action == "Request"; }));
}

// The two callbacks add different amounts so that the total tells which one ran: 10 means only the
// second, while 11 would mean that the callback of the closed ad had survived.
TEST_F(AdsTest, TheRewardComesOnlyWhenEarned) {
    fake->rewardedReady = true;
    int watched = 0;
    ASSERT_TRUE(ads->ShowRewardedAd("box", [&] { ++watched; }));
    EXPECT_EQ(fake->Count("ShowRewardedAd android-rewarded box"), 1);
    ASSERT_EQ(adEvents.size(), 1u);
    EXPECT_EQ(adEvents[0].action, "Request");
    EXPECT_EQ(adEvents[0].adType, "RewardedVideo");

    // Closed early: nothing granted, the next ad is on its way.
    const int loads = fake->Count("LoadRewardedAd");
    fake->Fire(AdKind::Rewarded, AdNotification::Hidden);
    EXPECT_EQ(watched, 0);
    // Closing early adds no event; the one counted is still the request.
    EXPECT_EQ(adEvents.size(), 1u);
    EXPECT_EQ(fake->Count("LoadRewardedAd"), loads + 1);

    // Watched to the end.
    ASSERT_TRUE(ads->ShowRewardedAd("double_box_reward", [&] { watched += 10; }));
    const size_t lines = Debug::LineCount();
    fake->Fire(AdKind::Rewarded, AdNotification::RewardReceived);
    EXPECT_EQ(watched, 10);
    EXPECT_TRUE(Logged(lines, "Rewarded ad received reward"));
    // Two requests and one reward. The reward has to carry the placement of the second ad, not
    // that of the one closed early.
    ASSERT_EQ(adEvents.size(), 3u);
    EXPECT_EQ(adEvents[2].action, "RewardReceived");
    EXPECT_EQ(adEvents[2].adType, "RewardedVideo");
    EXPECT_EQ(adEvents[2].placement, "double_box_reward");
    // The stored placement is emptied once the reward has been reported, so it cannot be attached
    // to a later one.
    EXPECT_EQ(ads->lastRewardedPlacementName, "");
}

// The placement has to arrive in two places: in the call to the service, next to the ad unit, and
// in the reported request.
TEST_F(AdsTest, AnInterstitialIsShownUnderItsPlacement) {
    fake->interstitialReady = true;
    EXPECT_TRUE(ads->ShowInterstitial("fight_to_map_inter"));
    EXPECT_EQ(fake->Count("ShowInterstitial android-interstitial fight_to_map_inter"), 1);
    ASSERT_EQ(adEvents.size(), 1u);
    EXPECT_EQ(adEvents[0].adType, "Interstitial");
    EXPECT_EQ(adEvents[0].placement, "fight_to_map_inter");
}

// Each payment leads to an "ad_impression" event with the revenue as it came, even 0 or -1. The
// separate revenue report is sent only above 0; otherwise a log line takes its place.
TEST_F(AdsTest, EveryPaidImpressionIsLoggedAndOnlyPositiveRevenueIsAttributed) {
    struct Case {
        AdKind kind;
        double revenue;
        bool attributed;
    };
    for (const Case& c : {Case{AdKind::Interstitial, 0.0, false}, Case{AdKind::Rewarded, -1.0, false},
                          Case{AdKind::Rewarded, 0.02, true}, Case{AdKind::Interstitial, 0.5, true}}) {
        // The lists are emptied on every pass because the checks below count entries and read the
        // first one.
        appEvents.clear();
        revenues.clear();
        const size_t lines = Debug::LineCount();
        fake->Fire(c.kind, AdNotification::RevenuePaid,
                   {"unit", {"unit-1", "interstitial", "Net", "place", c.revenue}});
        ASSERT_EQ(appEvents.size(), 1u);
        EXPECT_EQ(appEvents[0].first, "ad_impression");
        const AnalyticsParams& p = appEvents[0].second;
        // An assertion is needed here because the lines below index into the list, which must not
        // be shorter than expected.
        ASSERT_EQ(p.size(), 7u);
        const std::vector<std::string> names = {"ad_platform",  "ad_source", "ad_unit_name", "ad_format",
                                                "ad_placement", "value",     "currency"};
        for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(p[i].name, names[i]);
        // std::get throws when the variant holds another type, so these lines check the type of
        // each value along with its content. The revenue, for one, has to be passed as a double
        // and not as text.
        EXPECT_EQ(std::get<std::string>(p[0].value), "test-ads");
        EXPECT_EQ(std::get<std::string>(p[1].value), "Net");
        EXPECT_EQ(std::get<std::string>(p[2].value), "unit-1");
        EXPECT_EQ(std::get<std::string>(p[4].value), "place");
        EXPECT_EQ(std::get<double>(p[5].value), c.revenue);
        EXPECT_EQ(std::get<std::string>(p[6].value), "USD");
        EXPECT_EQ(revenues.size(), c.attributed ? 1u : 0u) << c.revenue;
        EXPECT_EQ(Logged(lines,
                         "Failed to parse valid revenue value from ad info or revenue is not greater than 0"),
                  !c.attributed);
        if (c.attributed) {
            EXPECT_EQ(revenues[0].source, "test-ads");
            EXPECT_EQ(revenues[0].revenue, c.revenue);
            EXPECT_EQ(revenues[0].currency, "USD");
            EXPECT_EQ(revenues[0].network, "Net");
            EXPECT_EQ(revenues[0].placement, "place");
        }
    }
}

// Counts initialisations and never reports itself initialised, so every Init() shows.
class CountingProgress final : public ProgressAnalytics {
public:
    // Saying false even after Initialize means that a caller which asks first will still go ahead,
    // so inits counts every attempt.
    bool IsInitialized() const override { return false; }
    void Initialize() override { ++inits; }
    void NewAdEvent(AdAction, AdType, const std::string&, const std::string&) override {}
    void NewProgressionEvent(ProgressionStatus, const std::string&) override {}
    void RequestTrackingPermission(std::function<void(TrackingAnswer)>) override {}
    bool IsRemoteConfigReady() const override { return true; }
    // Hands back the caller's own default, as if no remote value had been set.
    std::string GetRemoteConfigValue(const std::string&, const std::string& def) const override {
        return def;
    }
    int inits = 0;
};

TEST_F(AdsTest, ASecondFacadeGoesAwayButStillStartsTheAnalytics) {
    auto progress = std::make_shared<CountingProgress>();
    // The double is put in place after SetUp has created the first façade, so the one
    // initialisation counted below belongs to the second.
    engine.Sys<AnalyticsServices>().progression = progress;
    auto* second = engine.CreateObject("MaxIntegration2")->AddComponent<MaxIntegration>();
    EXPECT_EQ(progress->inits, 1);
    EXPECT_EQ(MaxIntegration::Instance(), ads);
    // Destruction is deferred: the object is only marked at first and is gone after the next
    // frame. Until then Instance must already lead to the first façade.
    EXPECT_TRUE(second->gameObject().isDestroying());
    engine.RunFrames(1);
    EXPECT_EQ(engine.FindObjectsOfType<MaxIntegration>().size(), 1u);
}

// ---- the scrap button and label ----

class RewardedButtonTest : public AdsTest {
protected:
    // Builds a button with one object to enable, one to disable and a counter for its actions. The
    // base SetUp runs first because the button's ads go through the façade that it connects.
    void SetUp() override {
        AdsTest::SetUp();
        gm = engine.Instantiate(content::GameManagerPrefab())->GetComponent<GameManager>();
        gm->Init_vars();
        // Set after Init_vars, so the tests start from 100 whatever that call puts there.
        gm->scrap = 100;
        hidden = engine.CreateObject("Hidden");
        shown = engine.CreateObject("Shown");
        shown->SetActive(false);
        GameObject* go = engine.CreateObject("RewardButton");
        // The object stays inactive while the component is added and its fields are filled, and is
        // switched on at the end. Start-up work done on activation then finds its lists complete.
        go->SetActive(false);
        button = go->AddComponent<RewardedButton>();
        button->rewardAmount = 50;
        button->toEnable = {shown};
        button->toDisableWhenAd = {hidden};
        // The second action is empty on purpose: running the list has to pass over it and still
        // run the first.
        button->onAdCompleteActions = {[this] { ++actions; }, nullptr};
        go->SetActive(true);
        changedId = GameManager::OnScrapChanged.Add([this] { ++changed; });
    }
    // OnScrapChanged is a static member of GameManager and outlives the test, while the handler
    // captures this. Left subscribed, it would be called on a fixture that no longer exists.
    void TearDown() override { GameManager::OnScrapChanged.Remove(changedId); }

    using GameObject = engine::GameObject;
    GameManager* gm = nullptr;
    GameObject* hidden = nullptr;
    GameObject* shown = nullptr;
    RewardedButton* button = nullptr;
    int actions = 0, changed = 0, changedId = 0;
};

// The button enables its object on activation, before any press. A press hides the other object
// even when no ad can be shown, and the reward fired afterwards must find no callback waiting.
TEST_F(RewardedButtonTest, WithoutAnAdItHidesItsObjectsAndGrantsNothing) {
    EXPECT_TRUE(shown->activeSelf());
    button->WatchAd();
    EXPECT_FALSE(hidden->activeSelf());
    fake->Fire(AdKind::Rewarded, AdNotification::RewardReceived);
    EXPECT_EQ(gm->scrap, 100);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(changed, 0);
}

TEST_F(RewardedButtonTest, AWatchedAdGrantsScrapRunsTheActionsAndTellsTheLabel) {
    GameObject* label = engine.CreateObject("ScrapLabel");
    // As with the button, the label is activated only after scrapText is set, because it writes
    // the current amount at that moment: "100" appears before any change is announced.
    label->SetActive(false);
    auto* ui = label->AddComponent<ScrapUI>();
    ui->scrapText = label->AddComponent<engine::Text>();
    label->SetActive(true);
    EXPECT_EQ(ui->scrapText->text, "100");

    fake->rewardedReady = true;
    button->WatchAd();
    EXPECT_EQ(fake->Count("ShowRewardedAd android-rewarded scrap_rewarded"), 1);
    EXPECT_FALSE(hidden->activeSelf());
    fake->Fire(AdKind::Rewarded, AdNotification::RewardReceived);
    // The reward of 50 is added to the 100 from SetUp. One watched ad must run the actions once
    // and announce the change once, and that announcement is what brings the label to "150".
    EXPECT_EQ(gm->scrap, 150);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(ui->scrapText->text, "150");

    label->SetActive(false);  // unsubscribed: the label keeps its text
    // The amount is changed to 7 and announced by hand, so a label that was still subscribed would
    // show "7" instead of keeping "150".
    gm->scrap = 7;
    GameManager::OnScrapChanged.Invoke();
    EXPECT_EQ(ui->scrapText->text, "150");
}

}  // namespace
