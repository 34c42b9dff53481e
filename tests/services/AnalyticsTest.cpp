// Game events fanned out to the analytics services, the starters of the services, and the desktop
// event log.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "../battle/BattleFixture.hpp"
#include "AnalyticsRecorder.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "services/AnalyticsServices.hpp"
#include "services/AppServicesManager.hpp"
#include "services/AttributionController.hpp"
#include "services/EventManagement.hpp"
#include "services/ProgressAnalyticsStarter.hpp"

namespace {

using analytics_test::Recorders;
using analytics_test::TextPairs;

// The tests send events through EventManagement or bring up a component, then read back which
// calls arrived at which service and with what parameters. AnalyticsTest installs a set of
// recorders into the engine before each test body, so the assertions look calls up by service and
// call name. The AnalyticsDesktopTest cases leave the engine's own desktop services in place and
// look at their state, at the settings or at the JSON lines they log. EventLogFileTest drives
// EventLog directly in a temporary folder, through torn, cut and rotated files. Settings and the
// debug log are process-wide, so tests put the former back and clear or measure the latter.
bool LogHas(const std::string& text) {
    // The search covers the newest 400 lines; a message pushed further back than that would count
    // as missing.
    for (const std::string& line : engine::Debug::LastLines(400))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Fixture for the tests that need recorded calls. The recorders are in the engine before the test
// body runs, so whatever a body creates already finds them there.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The debug log is reached through static calls and outlives a single test; emptying it
        // keeps LogHas from matching a line that an earlier test wrote.
        engine::Debug::Clear();
        rec.Install(engine);
    }
    // Declared before rec and therefore destroyed after it, since members are torn down in reverse
    // order.
    engine::Engine engine;
    Recorders rec;
};

// The status travels to the progression service both as text and as a number (Start is 1, Complete
// is 2), while the other two get an event named progression_event with the text alone.
TEST_F(AnalyticsTest, ProgressionEventReachesAllThreeServices) {
    struct Case {
        const char* status;
        const char* text;
        const char* number;
    };
    for (const Case& c : {Case{"Start", "Level 0", "1"}, Case{"Complete", "Level 4", "2"}}) {
        // The recorder keeps adding up across the loop, so without this the second case would find
        // two calls where the size checks expect one.
        rec.calls->Clear();
        EventManagement::NewProgressionEvent(c.status, c.text);
        auto progression = rec.calls->Of("progression", "NewProgressionEvent");
        // ASSERT rather than EXPECT, because the next statement reads element 0 and must not run
        // on an empty list.
        ASSERT_EQ(progression.size(), 1u) << c.status;
        EXPECT_EQ(progression[0].params,
                  (TextPairs{{"status", c.status}, {"statusNumber", c.number}, {"progression01", c.text}}));
        const TextPairs event{{"status", c.status}, {"progression01", c.text}};
        auto app = rec.calls->Of("appAnalytics", "LogEvent:progression_event");
        auto social = rec.calls->Of("social", "LogAppEvent:progression_event");
        ASSERT_EQ(app.size(), 1u);
        ASSERT_EQ(social.size(), 1u);
        EXPECT_EQ(app[0].params, event);
        EXPECT_EQ(social[0].params, event);
    }
}

// The table pins the numbers that go with the names: Request is 5 and RewardReceived is 4,
// Interstitial is 4 and RewardedVideo is 2. Actions and ad types are numbered separately, so the
// same 4 can stand for either, depending on the field.
TEST_F(AnalyticsTest, AdEventReachesProgressionAndSocialServices) {
    struct Case {
        const char* action;
        const char* actionNumber;
        const char* adType;
        const char* adTypeNumber;
        const char* placement;
    };
    for (const Case& c : {Case{"Request", "5", "Interstitial", "4", "fight_to_map_inter"},
                          Case{"Request", "5", "RewardedVideo", "2", "box"},
                          Case{"RewardReceived", "4", "RewardedVideo", "2", "scrap_rewarded"}}) {
        rec.calls->Clear();
        EventManagement::AddNewAdEvent(c.action, c.adType, "test-ads", c.placement);
        auto progression = rec.calls->Of("progression", "NewAdEvent");
        ASSERT_EQ(progression.size(), 1u);
        EXPECT_EQ(progression[0].params, (TextPairs{{"action", c.action},
                                                    {"actionNumber", c.actionNumber},
                                                    {"adType", c.adType},
                                                    {"adTypeNumber", c.adTypeNumber},
                                                    {"sdkName", "test-ads"},
                                                    {"adPlacementName", c.placement}}));
        // The social service gets the names without their numbers, so four parameters here against
        // six above.
        auto social = rec.calls->Of("social", "LogAppEvent:ad_event");
        ASSERT_EQ(social.size(), 1u);
        EXPECT_EQ(social[0].params, (TextPairs{{"action", c.action},
                                               {"adType", c.adType},
                                               {"sdkName", "test-ads"},
                                               {"adPlacementName", c.placement}}));
        // Ad events differ from progression events in this: app analytics receives nothing under
        // the name ad_event.
        EXPECT_TRUE(rec.calls->Of("appAnalytics", "LogEvent:ad_event").empty());
    }
}

TEST_F(AnalyticsTest, ImpressionEventKeepsItsParameterOrderAndRevenueGoesToAttribution) {
    // This overload takes one list in which text and numbers mix, and the order of that list has
    // to come out unchanged: platform, value, currency.
    EventManagement::LogAppEvent("ad_impression", AnalyticsParams{{"ad_platform", std::string("test-ads")},
                                                                  {"value", 0.25},
                                                                  {"currency", std::string("USD")}});
    // This overload takes texts and numbers as two separate lists; the recorded call has the texts
    // first and the numbers after them.
    EventManagement::LogAppEvent("ad_impression", {{"ad_source", "net"}}, {{"value", 0.5}});
    EventManagement::ReportAdRevenue("mediation", 0.25, "USD", "net", "unit-1", "box");

    auto app = rec.calls->Of("appAnalytics", "LogEvent:ad_impression");
    ASSERT_EQ(app.size(), 2u);
    // The recorder holds parameters as text. The amounts 0.25 and 0.5 are exact in binary, so
    // their text form has no rounding tail to allow for.
    EXPECT_EQ(app[0].params,
              (TextPairs{{"ad_platform", "test-ads"}, {"value", "0.25"}, {"currency", "USD"}}));
    EXPECT_EQ(app[1].params, (TextPairs{{"ad_source", "net"}, {"value", "0.5"}}));
    // One entry is expected although two ad_impression events were sent before: the events do not
    // count as revenue, only the ReportAdRevenue call does.
    auto revenue = rec.calls->Of("attribution", "TrackAdRevenue");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].params, (TextPairs{{"source", "mediation"},
                                            {"revenue", "0.25"},
                                            {"currency", "USD"},
                                            {"network", "net"},
                                            {"adUnit", "unit-1"},
                                            {"placement", "box"}}));
}

// Init may be called from several places in a run, so repeating it has to be harmless. The second
// half shows that each service is judged by its own state and not by one flag for both.
TEST_F(AnalyticsTest, SecondInitInitialisesNothingAgain) {
    EventManagement::Init();
    EventManagement::Init();
    EXPECT_EQ(rec.calls->Of("progression", "Initialize").size(), 1u);
    EXPECT_EQ(rec.calls->Of("social", "Init").size(), 1u);

    // A service already started elsewhere is left alone.
    Recorders fresh;
    // The flag has to be set before Init runs, as it is what marks the service as started. The
    // social recorder is left untouched and so still gets its one Init.
    fresh.progression->initialized = true;
    // Puts the fresh recorders in the place of the fixture's, so the next Init is seen by them.
    fresh.Install(engine);
    EventManagement::Init();
    EXPECT_TRUE(fresh.calls->Of("progression", "Initialize").empty());
    EXPECT_EQ(fresh.calls->Of("social", "Init").size(), 1u);
}

// Android initialises without asking for tracking permission, while Desktop and Web do neither.
// iOS, where the answer has to come first, has its own test below.
TEST_F(AnalyticsTest, ProgressStarterFollowsThePlatform) {
    struct Case {
        engine::PlatformKind platform;
        bool asksTracking;
        bool initialises;
    };
    for (const Case& c :
         {Case{engine::PlatformKind::Android, false, true}, Case{engine::PlatformKind::Desktop, false, false},
          Case{engine::PlatformKind::Web, false, false}}) {
        rec.calls->Clear();
        // Set before the starter is added, so that it meets the right platform whenever it looks.
        engine.platform().platform = c.platform;
        engine.CreateObject("Starter")->AddComponent<ProgressAnalyticsStarter>();
        // Adding the component alone must start nothing; the work belongs to the first frame,
        // which leaves other code time to initialise the service before it.
        EXPECT_TRUE(rec.calls->Of("progression", "Initialize").empty()) << "waits for the first frame";
        engine.RunFrames(1);
        EXPECT_EQ(rec.calls->Of("progression", "RequestTrackingPermission").size(), c.asksTracking ? 1u : 0u);
        EXPECT_EQ(rec.calls->Of("progression", "Initialize").size(), c.initialises ? 1u : 0u);
    }
}

// The ad façade's EventManagement.Init() runs in the loader before the starter's first frame; the
// starter then finds the service started and leaves it so (one initialisation per run).
TEST_F(AnalyticsTest, ProgressStarterLeavesAnAlreadyInitialisedServiceAlone) {
    for (engine::PlatformKind platform : {engine::PlatformKind::Android, engine::PlatformKind::IOS}) {
        rec.calls->Clear();
        // The recorder lives through both rounds, so the mark left by the first has to be taken
        // back for the second.
        rec.progression->initialized = false;
        engine.platform().platform = platform;
        // Plays the part of the loader and makes the one initialisation that the count below
        // allows.
        EventManagement::Init();
        engine.CreateObject("Starter")->AddComponent<ProgressAnalyticsStarter>();
        engine.RunFrames(1);
        // Where a tracking question is open, answering it must not start the service a second time
        // either. Where none was asked there is nothing to call, hence the check.
        if (rec.progression->pendingTracking) rec.progression->pendingTracking(TrackingAnswer::Denied);
        // The one call comes from EventManagement::Init; a starter that ignored the running
        // service would raise the count to 2.
        EXPECT_EQ(rec.calls->Of("progression", "Initialize").size(), 1u) << static_cast<int>(platform);
    }
}

// The answer decides when the service starts, not whether it does: nothing happens while the
// question is open, and each of the four answers leads to one Initialize.
TEST_F(AnalyticsTest, IosInitialisesAfterAnyTrackingAnswerEvenDenied) {
    engine.platform().platform = engine::PlatformKind::IOS;
    for (TrackingAnswer answer : {TrackingAnswer::Denied, TrackingAnswer::Undecided,
                                  TrackingAnswer::Restricted, TrackingAnswer::Allowed}) {
        rec.calls->Clear();
        rec.progression->initialized = false;  // a fresh run each time
        engine.CreateObject("Starter")->AddComponent<ProgressAnalyticsStarter>();
        engine.RunFrames(1);
        ASSERT_EQ(rec.calls->Of("progression", "RequestTrackingPermission").size(), 1u);
        EXPECT_TRUE(rec.calls->Of("progression", "Initialize").empty()) << "not before the answer";
        // The stored callback is invoked on the next line, so the test has to stop here if the
        // starter handed none over.
        ASSERT_TRUE(rec.progression->pendingTracking);
        // The recorder holds the answer back until the test delivers it, which is what makes the
        // state between question and answer visible at all.
        rec.progression->pendingTracking(answer);
        EXPECT_EQ(rec.calls->Of("progression", "Initialize").size(), 1u) << ToString(answer);
    }
}

// Runs without the fixture, so the engine supplies its own desktop services and no recorder stands
// in between.
TEST(AnalyticsDesktopTest, DesktopTrackingDoubleAnswersDeniedAndStillInitialises) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    engine.platform().platform = engine::PlatformKind::IOS;
    AnalyticsServices& services = engine.Sys<AnalyticsServices>();
    // The cast is unchecked and holds only because nothing was installed in place of the desktop
    // service. The answer is set before the frame in which the question is asked.
    static_cast<DesktopProgressAnalytics&>(*services.progression).trackingAnswer = TrackingAnswer::Denied;
    engine.CreateObject("Starter")->AddComponent<ProgressAnalyticsStarter>();
    // One frame covers the question, the answer and the start, because this service answers by
    // itself and needs no delivery by hand as the recorder does.
    engine.RunFrames(1);
    EXPECT_TRUE(services.progression->IsInitialized());
}

// Follows the manager through its whole life: the check starts as soon as the component is added,
// its success sets up the crash reporter and messaging and logs a session start, and destroying
// the manager takes its listeners away again.
TEST_F(AnalyticsTest, DependencyCheckCompletesOnAWorkerThreadAndOnlyConfiguresAndLogs) {
    auto* manager = engine.CreateObject("AppServicesManager")->AddComponent<AppServicesManager>();
    ASSERT_EQ(rec.calls->Of("appAnalytics", "CheckAndFixDependencies").size(), 1u);
    EXPECT_TRUE(manager->gameObject().isPersistent());
    EXPECT_FALSE(manager->isInitialized());
    // Marks where the completion's calls begin in the recorded list; the loop below starts from
    // this index and so skips the check itself.
    const size_t callsBefore = rec.calls->Calls().size();

    // The lines below read the result without waiting, so this call may return only once the
    // callback has finished on the worker.
    rec.app->CompleteOnWorker(AppServicesStatus::Available);

    EXPECT_TRUE(manager->isInitialized());
    const auto calls = rec.calls->Calls();
    std::vector<std::string> made;
    for (size_t i = callsBefore; i < calls.size(); ++i) {
        made.push_back(calls[i].service + "." + calls[i].call);
        // Ties every call of the completion to the worker's thread id; one that was handed over to
        // the main thread would fail here.
        EXPECT_EQ(calls[i].thread, rec.app->workerId) << made.back();
    }
    // The order counts as well: crash reporting is configured first, then both listeners are
    // added, and session_start comes last.
    EXPECT_EQ(made, (std::vector<std::string>{"crashReporter.SetReportUncaughtExceptionsAsFatal",
                                              "messaging.AddTokenListener", "messaging.AddMessageListener",
                                              "appAnalytics.LogEvent:session_start"}));
    EXPECT_EQ(rec.calls->Of("crashReporter", "SetReportUncaughtExceptionsAsFatal")[0].params,
              (TextPairs{{"fatal", "true"}}));
    EXPECT_TRUE(rec.calls->Of("appAnalytics", "LogEvent:session_start")[0].params.empty());

    // Messages are only logged; the token's value never is.
    rec.messaging->DeliverToken("tok-SECRET-123");
    rec.messaging->DeliverMessage("Come back", "Your dinosaur misses you");
    // The token must be absent from the log as a whole, so each line is searched instead of one
    // expected message.
    for (const std::string& line : engine::Debug::LastLines(400))
        EXPECT_EQ(line.find("tok-SECRET-123"), std::string::npos) << line;
    EXPECT_TRUE(LogHas("Received a new push notification!"));
    EXPECT_TRUE(LogHas("Title: Come back"));
    EXPECT_TRUE(LogHas("Body: Your dinosaur misses you"));

    engine.Destroy(&manager->gameObject());
    // Destroy takes effect with the next frame, so the listeners can be counted only after it.
    engine.RunFrames(1);
    // Two removals answer the two additions, one for the token listener and one for the message
    // listener.
    EXPECT_EQ(rec.calls->Of("messaging", "RemoveListener").size(), 2u);
    EXPECT_EQ(rec.messaging->listenerCount(), 0u);
}

// With the status Missing, none of the four calls of the successful path may follow, and the
// manager stays uninitialised.
TEST_F(AnalyticsTest, FailedDependencyCheckOnlyLogsTheStatus) {
    auto* manager = engine.CreateObject("AppServicesManager")->AddComponent<AppServicesManager>();
    const size_t callsBefore = rec.calls->Calls().size();
    rec.app->CompleteOnWorker(AppServicesStatus::Missing);
    EXPECT_FALSE(manager->isInitialized());
    // Equal totals show that the completion reached no service at all, whichever one it might have
    // been.
    EXPECT_EQ(rec.calls->Calls().size(), callsBefore);
    EXPECT_TRUE(LogHas("error: ") && LogHas("Missing"));
}

// The check can outlast the object that started it. The callback then runs with the manager
// already destroyed and must not add listeners that nobody would remove.
TEST_F(AnalyticsTest, CheckCompletingAfterTheManagerIsGoneSubscribesNothing) {
    auto* manager = engine.CreateObject("AppServicesManager")->AddComponent<AppServicesManager>();
    engine.Destroy(&manager->gameObject());
    engine.RunFrames(1);
    rec.app->CompleteOnWorker(AppServicesStatus::Available);
    EXPECT_EQ(rec.messaging->listenerCount(), 0u);
}

TEST_F(AnalyticsTest, SecondManagerDestroysItselfWithoutASecondCheck) {
    auto* first = engine.CreateObject("AppServicesManager")->AddComponent<AppServicesManager>();
    engine.CreateObject("AppServicesManager2")->AddComponent<AppServicesManager>();
    // Gives the second manager the frame in which its destruction is carried out.
    engine.RunFrames(1);
    EXPECT_EQ(AppServicesManager::Instance(), first);
    // The check starts on AddComponent, so the second manager has to notice the first before that
    // point; removing itself later would already have cost a second check.
    EXPECT_EQ(rec.calls->Of("appAnalytics", "CheckAndFixDependencies").size(), 1u);
}

TEST_F(AnalyticsTest, TestCrashWritesTheCrashLogThenThrows) {
    auto* manager = engine.CreateObject("AppServicesManager")->AddComponent<AppServicesManager>();
    try {
        manager->TriggerTestCrash();
        // Reached only when nothing was thrown. An exception of another type would pass the catch
        // below and fail the test as well.
        FAIL() << "no error raised";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "test exception please ignore");
    }
    // Looked up after the throw: the line can be here only if it was written before the exception
    // left the method.
    auto log = rec.calls->Of("crashReporter", "Log");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].params, (TextPairs{{"line", "Test crash triggered"}}));
}

TEST_F(AnalyticsTest, AttributionStartsWithTheAndroidTokenFromTheSettings) {
    // A copy, not a reference: Current() hands out the shared settings themselves, which the next
    // lines change.
    engine::Settings saved = engine::Settings::Current();
    engine::Settings::Current().attributionAppTokenAndroid = "android-token";
    // The two tokens differ, so picking the wrong one would show in the comparison below.
    engine::Settings::Current().attributionAppTokenIOS = "ios-token";
    engine::Settings::Current().socialAppId = "1234";
    engine.CreateObject("Attribution")->AddComponent<AttributionController>();
    // Put back before the first assertion, because a failing ASSERT leaves the test at once and
    // would otherwise carry the changed settings into later tests.
    engine::Settings::Current() = saved;

    auto init = rec.calls->Of("attribution", "Initialize");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].params, (TextPairs{{"appToken", "android-token"},
                                         {"environment", "production"},
                                         {"socialAppId", "1234"},
                                         {"logLevel", "verbose"},
                                         {"consentWaitingSeconds", "30"}}));
}

TEST(AnalyticsDesktopTest, RemoteConfigurationComesFromTheSettingsWithItsDefault) {
    engine::Engine engine;
    engine::Settings saved = engine::Settings::Current();
    AnalyticsServices& services = engine.Sys<AnalyticsServices>();
    // With the entry gone the lookup has to fall back on the default passed in, which gives "180".
    engine::Settings::Current().remoteConfig.erase("randItemAdCdSec");
    EXPECT_EQ(services.RemoteConfigValue(AnalyticsServices::kRandItemAdCdSecKey,
                                         AnalyticsServices::kRandItemAdCdSecDefault),
              "180");
    // Now both a stored value and a default exist, and the stored "300" has to win.
    engine::Settings::Current().remoteConfig["randItemAdCdSec"] = "300";
    EXPECT_EQ(services.RemoteConfigValue("randItemAdCdSec", "180"), "300");
    engine::Settings::Current() = saved;
}

TEST(AnalyticsDesktopTest, EventLogWritesOneJsonLinePerCallWithoutSecrets) {
    engine::Debug::SetEcho(false);
    // The process id keeps two test runs on the same machine out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("voltrex_events_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        engine::Engine engine;
        // Has to be set before the services are first requested, so that the event log knows its
        // folder when it is created.
        engine.platform().dataDir = dir.string();
        AnalyticsServices& s = engine.Sys<AnalyticsServices>();
        EventManagement::Init();                                   // 2 calls
        EventManagement::NewProgressionEvent("Start", "Level 2");  // 3 calls
        AttributionConfig config;
        config.appToken = "very-secret-token";
        s.attribution->Initialize(config);  // 1 call
    }
    // Read after the block above has ended and taken the engine with it, so nothing is writing to
    // the file any more.
    std::ifstream in(dir / EventLog::kFileName);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searches the raw text, so the token is found in whatever field it might have slipped into.
    EXPECT_EQ(text.find("very-secret-token"), std::string::npos);

    std::istringstream lines(text);
    std::vector<nlohmann::json> parsed;
    // parse throws on a line that is not whole JSON, which fails the test without a check of its
    // own.
    for (std::string line; std::getline(lines, line);) parsed.push_back(nlohmann::json::parse(line));
    // 2 calls from Init, 3 from the progression event and 1 from the attribution make 6. Entries 0
    // and 1 are therefore the Init calls, 2 to 4 the event, and 5 the attribution.
    ASSERT_EQ(parsed.size(), 6u);
    for (const auto& j : parsed) {
        EXPECT_TRUE(j["service"].is_string());
        EXPECT_TRUE(j["call"].is_string());
        EXPECT_TRUE(j["params"].is_object());
        EXPECT_TRUE(j["time"].is_number_integer());
    }
    EXPECT_EQ(parsed[2]["service"], "progression");
    EXPECT_EQ(parsed[2]["call"], "NewProgressionEvent");
    EXPECT_EQ(parsed[2]["params"]["status"], "Start");
    EXPECT_EQ(parsed[2]["params"]["progression01"], "Level 2");
    // The log says that a token was set, as the text "true", in place of the token itself.
    EXPECT_EQ(parsed[5]["params"]["appTokenSet"], "true");
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsDesktopTest, WithoutDataDirTheLinesStayInMemoryAndTheCheckCompletesOffTheMainThread) {
    engine::Debug::SetEcho(false);
    EventLog log("");
    // A fixed clock makes the time predictable, so the whole line can be compared below, key order
    // included.
    log.clock = [] { return int64_t{1234}; };
    log.Append("social", "Init");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], R"({"service":"social","call":"Init","params":{},"time":1234})");

    auto shared = std::make_shared<EventLog>("");
    std::thread::id completedOn;
    DesktopAppAnalytics app(shared);
    app.CheckAndFixDependencies([&](AppServicesStatus status) {
        EXPECT_EQ(status, AppServicesStatus::Available);
        completedOn = std::this_thread::get_id();
    });
    // A default id would mean that the callback had not run. It is read with no wait, so the
    // callback has to be over when CheckAndFixDependencies returns.
    EXPECT_NE(completedOn, std::thread::id{});
    EXPECT_NE(completedOn, std::this_thread::get_id());
}

// ---- the event log on disk: whole lines, a torn tail mended, a bounded size ----

class EventLogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The process id and the test's name together give each test a folder of its own, even
        // when several run at once.
        dir = std::filesystem::temp_directory_path() /
              ("voltrex-eventlog-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Reads in binary so that the bytes are seen as written. getline also returns a last line
    // without a newline, so a torn tail counts as a line, while a closing newline adds no empty
    // one.
    std::vector<std::string> LinesOf(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    std::string TextOf(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Takes the value of LineCount() from an earlier moment; the difference to the current count
    // is the number of lines added since. rfind with position 0 tests whether the line begins with
    // the warning prefix.
    size_t WarningsSince(size_t lines, const std::string& text) const {
        size_t n = 0;
        for (const std::string& l : engine::Debug::LastLines(engine::Debug::LineCount() - lines))
            n += l.rfind("warning: ", 0) == 0 && l.find(text) != std::string::npos;
        return n;
    }
    static std::string Call(const nlohmann::json& line) { return line["call"].get<std::string>(); }

    std::filesystem::path dir;
};

// A run that died mid-line (a full disk) left a torn tail: the next run starts on a new line,
// says so once, and every line it writes is whole JSON.
TEST_F(EventLogFileTest, ATornLastLineIsClosedBeforeTheFirstNewLineAndReportedOnce) {
    const std::string torn = R"({"service":"social","call":"Init","params":{},"time":1})"
                             "\n"
                             R"({"service":"soc)";
    // The stream is a temporary that closes at the end of this statement, so the torn text is on
    // disk before EventLog opens the file.
    std::ofstream(dir / EventLog::kFileName, std::ios::binary) << torn;
    const size_t before = engine::Debug::LineCount();
    EventLog log(dir.string());
    log.Append("progression", "Initialize");
    log.Append("social", "Init");

    const std::string text = TextOf(EventLog::kFileName);
    ASSERT_EQ(text.rfind(torn + "\n", 0), 0u) << text;  // the old text kept as it was
    const std::vector<std::string> lines = LinesOf(EventLog::kFileName);
    // The whole old line, the closed fragment and the two new lines make four. The fragment at
    // index 1 is not parsed, as it can never become valid JSON.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(Call(nlohmann::json::parse(lines[2])), "Initialize");
    EXPECT_EQ(Call(nlohmann::json::parse(lines[3])), "Init");
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(WarningsSince(before, "events.jsonl"), 1u);
}

// The disk fills in the middle of a line (here a file-size limit cuts the write short): the next
// line, once there is room again, starts on a line of its own.
TEST_F(EventLogFileTest, ALineCutShortDuringTheRunIsFollowedByAWholeLine) {
    EventLog log(dir.string());
    log.Append("social", "Init");
    const auto size = std::filesystem::file_size(dir / EventLog::kFileName);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error instead.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
    // again without special rights.
    tight.rlim_cur = size + 10;  // room for ten more bytes
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    log.Append("progression", "NewProgressionEvent", {{"status", std::string("Start")}});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    // Confirms that the write was really cut after ten bytes; without a torn line the rest of the
    // test would prove nothing.
    ASSERT_EQ(std::filesystem::file_size(dir / EventLog::kFileName), size + 10);

    log.Append("social", "LogAppEvent");
    const std::vector<std::string> lines = LinesOf(EventLog::kFileName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].size(), 10u);  // the cut line, kept apart
    EXPECT_EQ(Call(nlohmann::json::parse(lines[2])), "LogAppEvent");
}

// The log is rotated before it would pass its size: the newest lines are in events.jsonl, the ones
// before them in events.1.jsonl, older ones are gone; no line is ever split between files.
TEST_F(EventLogFileTest, RotatesAtItsSizeAndKeepsTheNewestLines) {
    // Small enough to force several rotations: with its number, each line takes at least 61 bytes
    // with the newline, so a file holds at most 6 of them and both files together at most 12 of
    // the 40.
    const uintmax_t limit = 400;  // bytes
    const int total = 40;
    {
        EventLog log(dir.string());
        log.rotateBytes = limit;
        log.clock = [] { return int64_t{1}; };
        // The counter is written as a parameter, which lets the check below tell exactly which
        // lines survived and in what order.
        for (int i = 0; i < total / 2; ++i) log.Append("social", "Init", {{"n", static_cast<double>(i)}});
    }
    EventLog reopened(dir.string());  // a later run counts what is on disk already
    reopened.rotateBytes = limit;
    reopened.clock = [] { return int64_t{1}; };
    for (int i = total / 2; i < total; ++i)
        reopened.Append("social", "Init", {{"n", static_cast<double>(i)}});

    std::vector<int> kept;
    // The previous file is read first because it holds the older lines, so the numbers collected
    // in kept should rise.
    for (const char* name : {EventLog::kPreviousFileName, EventLog::kFileName}) {
        EXPECT_LE(std::filesystem::file_size(dir / name), limit) << name;
        EXPECT_EQ(TextOf(name).back(), '\n') << name;
        for (const std::string& line : LinesOf(name))
            kept.push_back(nlohmann::json::parse(line)["params"]["n"].get<int>());
    }
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), total - 1);
    EXPECT_GT(kept.front(), 0);  // the oldest lines were dropped
    // Each number has to follow the one before it. A gap or a repeat would point to a line lost or
    // doubled at a rotation or at the reopening.
    for (size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] + 1);
    // Counts the folder's entries: the current and the previous file, with no further generation
    // left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
              2);
}

// The battle's first frame starts the services and reports the level start.
class AnalyticsBattleTest : public battle_test::BattleWorld {};

TEST_F(AnalyticsBattleTest, LevelStartSendsStartWithTheLevelNumber) {
    Recorders rec;
    rec.Install(engine);
    // Chosen before the level is made; the number goes into the event as it is, so 3 becomes
    // "Level 3".
    gm->curLevel = 3;
    MakeLevel<LevelManager>();
    engine.RunFrames(1);
    // Nothing in this test calls Init, so both services were started by the battle itself.
    EXPECT_EQ(rec.calls->Of("progression", "Initialize").size(), 1u);
    EXPECT_EQ(rec.calls->Of("social", "Init").size(), 1u);
    auto start = rec.calls->Of("progression", "NewProgressionEvent");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].params,
              (TextPairs{{"status", "Start"}, {"statusNumber", "1"}, {"progression01", "Level 3"}}));
}

}  // namespace
