/*
 * Runs short scripts through app::ScriptDriver against a real engine and checks the final status,
 * the error text and the exact number of frames used. Make parses a script into a driver, and Run
 * alternates the driver's Step with one engine frame of 1/60 s until the script stops. Tests watch
 * input or change conditions through onFrame, which runs after each of those frames. The menu
 * fixture adds a scene whose pop-up appears only once it runs, for the commands that press, tap
 * and drag. Setters, arrival checks and dump sections are registered statically, so they have to
 * be removed again after use.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ScriptDriver.hpp"
#include "app/StateDump.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/UI.hpp"

namespace {

using Status = app::ScriptDriver::Status;

class ScriptDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine.RegisterScene("Empty", [](engine::Engine&) {});
        engine.LoadSceneNow("Empty");
    }
    // The setter is held by the class, not by a driver, and the one registered here refers to a
    // local of its test. Left in place it would outlive that local, and SetWithoutAnOwnerFails
    // could find an owner.
    void TearDown() override { app::ScriptDriver::UnregisterSetter("gm"); }

    // The name t.txt given to the parser is the one that opens the expected errors, as in
    // "t.txt:3: ...". A script that does not parse fails the test but still yields a driver.
    std::unique_ptr<app::ScriptDriver> Make(const std::string& text) {
        app::Script script;
        std::string error;
        EXPECT_TRUE(app::ParseScript(text, "t.txt", script, error)) << error;
        return std::make_unique<app::ScriptDriver>(engine, std::move(script), nullptr, nullptr);
    }
    // The App's loop: commands at each boundary, then a 1/60 s frame. Returns the final status.
    Status Run(app::ScriptDriver& driver, int maxFrames = 600) {
        // Step comes before the frame, so a script that ends or fails at once uses no frame at
        // all. The cap of 600 frames is 10 s of game time; a script still going then returns
        // Running, which fails the caller's check instead of hanging the test.
        for (int i = 0; i < maxFrames; ++i) {
            if (driver.Step() != Status::Running) return driver.status();
            engine.Frame(1.0 / 60);
            if (onFrame) onFrame();
        }
        return driver.status();
    }

    engine::Engine engine;
    std::function<void()> onFrame;
};

TEST_F(ScriptDriverTest, WaitRunsExactlyItsFrames) {
    auto driver = Make("wait 0.5\nwait 0.25\n");
    EXPECT_EQ(Run(*driver), Status::Finished);
    // 0.5 s is 30 frames and 0.25 s is 15. A frame lost or added between the two commands would
    // show as 44 or 46.
    EXPECT_EQ(engine.frameCount(), 45u);
}

TEST_F(ScriptDriverTest, SetGoesToTheRegisteredOwnerWhichMayRefuse) {
    std::vector<std::pair<std::string, std::string>> calls;
    app::ScriptDriver::RegisterSetter(
        "gm", [&](const std::string& field, const std::string& value, std::string& err) {
            if (field == "bad") {
                err = "no field 'bad'";
                return false;
            }
            calls.emplace_back(field, value);
            return true;
        });
    // The owner gets the field as written after "gm.", index included, and the value without its
    // quotes. The third line is refused, so the wait behind it is never reached.
    auto driver = Make("set gm.coins 5\nset gm.helmetArr[3] \"a b\"\nset gm.bad x\nwait 1\n");
    EXPECT_EQ(Run(*driver), Status::Failed);
    EXPECT_EQ(driver->error(), "t.txt:3: set gm.bad x: no field 'bad'");
    EXPECT_EQ(calls,
              (std::vector<std::pair<std::string, std::string>>{{"coins", "5"}, {"helmetArr[3]", "a b"}}));
    EXPECT_EQ(engine.frameCount(), 0u);  // sets take no frame
}

TEST_F(ScriptDriverTest, SetWithoutAnOwnerFails) {
    auto driver = Make("set gm.x 1\n");
    EXPECT_EQ(Run(*driver), Status::Failed);
    EXPECT_EQ(driver->error(), "t.txt:1: set gm.x 1: no game state to set under 'gm'");
}

TEST_F(ScriptDriverTest, WaitSceneFailsAtItsTimeout) {
    // The first wait lasts Empty's first frame, the second half a second from there.
    auto driver = Make("wait-scene Empty\nwait-scene Map 0.5\n");
    EXPECT_EQ(Run(*driver), Status::Failed);
    // One frame for the first wait and 0.5 * 60 = 30 for the second.
    EXPECT_EQ(engine.frameCount(), 31u);
    EXPECT_NE(driver->error().find("t.txt:2: wait-scene Map 0.5: timed out; the scene is 'Empty'"),
              std::string::npos)
        << driver->error();
}

TEST_F(ScriptDriverTest, DragPressesMovesForItsDurationAndReleasesAtTheEnd) {
    std::vector<float> xs;
    int downs = 0, ups = 0;
    onFrame = [&] {
        engine::Input& in = engine.input();
        downs += in.PointerDown();
        ups += in.PointerUp();
        xs.push_back(in.PointerPosition().x);
    };
    auto driver = Make("drag 0 10 120 10 0.5\nquit\n");
    EXPECT_EQ(Run(*driver), Status::Quit);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // 0.5 s is 30 frames, and the release adds one. The press must be at the start point and the
    // release at the end point, with no step backwards between them.
    ASSERT_GE(xs.size(), 31u);
    EXPECT_EQ(xs.front(), 0);
    EXPECT_EQ(xs.back(), 120);
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    EXPECT_NEAR(engine.unscaledTime(), 0.5 + 1.0 / 60, 1e-6);  // 0.5 s from the press, then the release frame
}

TEST_F(ScriptDriverTest, KeyIsSeenDownThenUp) {
    std::vector<std::string> seen;
    onFrame = [&] {
        // The two spellings differ on purpose: key names match whatever their case.
        if (engine.input().GetKeyDown("escape")) seen.push_back("down");
        if (engine.input().GetKeyUp("Escape")) seen.push_back("up");
    };
    auto driver = Make("key Escape\n");
    EXPECT_EQ(Run(*driver), Status::Finished);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

// A menu whose first frame shows its pop-up (as the consent does): Start activates it.
class PopUpShower final : public engine::Component {
public:
    const char* TypeName() const override { return "PopUpShower"; }
    // Runs with the scene's first frame, not when the component is added, so the scene builder can
    // still set popUp after AddComponent returns.
    void Start() override {
        if (engine::GameObject* p = popUp.get()) p->SetActive(true);
    }
    engine::Ref<engine::GameObject> popUp;
};

class ScriptDriverMenuTest : public ScriptDriverTest {
protected:
    void SetUp() override {
        ScriptDriverTest::SetUp();
        engine.RegisterScene("Menu", [this](engine::Engine& e) {
            namespace UI = engine::UI;
            engine::GameObject* canvas = UI::CreateCanvas(e, "Canvas");
            // 1280x720 at 2/3 px per unit: Left centred on 440, 360, Right on 973.33, 360; the pop-up
            // spans 340 .. 940 and covers Left.
            UI::CreateButton(canvas, "Left", "", "Menu.Left", {-300, 0}, {150, 150});
            // Right spans 923.33 .. 1023.33, so the pop-up covers its left edge up to 940 but not
            // its centre, and a touch at the centre gets through.
            UI::CreateButton(canvas, "Right", "", "Menu.Right", {500, 0}, {150, 150});
            engine::Image* popUp =
                UI::CreateImage(canvas, "PopUp", engine::Color::Black(), {0, 0}, {900, 300});
            // The only button with a handler, so clicks records presses of Ok alone. No place is
            // given; it sits in the middle of the pop-up, at 640, 360.
            UI::CreateButton(&popUp->gameObject(), "Ok", "OK", "Menu.Ok")->onClick.push_back([this] {
                clicks.push_back("Ok");
            });
            popUp->gameObject().SetActive(false);
            canvas->AddComponent<PopUpShower>()->popUp = &popUp->gameObject();
        });
    }
    void TearDown() override {
        // The check registered by a test refers to a local of that test, so it must not stay
        // behind for the next one.
        app::ScriptDriver::UnregisterArrivalCheck("test");
        ScriptDriverTest::TearDown();
    }
    std::vector<std::string> clicks;
};

TEST_F(ScriptDriverMenuTest, WaitSceneEndsWhenWhatTheFirstFrameShowsCanBePressed) {
    engine.LoadScene("Menu");  // at the end of the first frame
    auto driver = Make("wait-scene Menu\npress Menu.Ok\n");
    EXPECT_EQ(Run(*driver), Status::Finished) << driver->error();
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
    // Loaded in frame 1, its first frame 2 shows the pop-up, whose button starts in frame 3; the press
    // then takes frame 4.
    EXPECT_EQ(engine.frameCount(), 4u);
}

TEST_F(ScriptDriverMenuTest, WaitSceneWaitsForTheGamesArrivalChecks) {
    bool fading = true;
    // The check answers with the reason the scene is not ready, or with an empty text once it is.
    // That reason ends up in the timeout's message below.
    app::ScriptDriver::RegisterArrivalCheck(
        "test", [&] { return fading ? std::string("its fade has not ended") : ""; });
    engine.LoadSceneNow("Menu");
    // Runs after the frame is counted, so fading turns false at the end of frame 10 and the next
    // Step finishes the wait.
    onFrame = [&] { fading = engine.frameCount() < 10; };
    auto driver = Make("wait-scene Menu\n");
    EXPECT_EQ(Run(*driver), Status::Finished);
    EXPECT_EQ(engine.frameCount(), 10u);

    fading = true;
    // With nothing left to clear it, fading stays true and the 0.1 s run out.
    onFrame = nullptr;
    driver = Make("wait-scene Menu 0.1\n");
    EXPECT_EQ(Run(*driver), Status::Failed);
    EXPECT_EQ(driver->error(),
              "t.txt:1: wait-scene Menu 0.1: timed out; the scene is 'Menu' but its fade has not ended");
}

TEST_F(ScriptDriverMenuTest, PressOfACoveredButtonFailsNamingTheCover) {
    engine.LoadSceneNow("Menu");
    // The wait gives the pop-up time to show. Left's centre, 440, then lies within its 340 .. 940.
    auto driver = Make("wait 0.1\npress Menu.Left\n");
    EXPECT_EQ(Run(*driver), Status::Failed);
    EXPECT_EQ(driver->error(), "t.txt:2: press Menu.Left: covered by PopUp on Canvas");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScriptDriverMenuTest, TapAndDragTakeNamesForTheirPoints) {
    engine.LoadSceneNow("Menu");
    std::vector<engine::Vec2> downs, ups;
    onFrame = [&] {
        if (engine.input().PointerDown()) downs.push_back(engine.input().PointerPosition());
        if (engine.input().PointerUp()) ups.push_back(engine.input().PointerPosition());
    };
    // Here names are those of the objects, Ok and not Menu.Ok, and may stand for either end of a
    // drag. The last tap fails on purpose, after the three gestures before it have each given one
    // press and one release.
    auto driver = Make("wait 0.1\ntap Ok\ndrag Right 100 50 0\ndrag 10 20 Right 0\ntap Nowhere\n");
    EXPECT_EQ(Run(*driver), Status::Failed);
    EXPECT_EQ(driver->error(), "t.txt:5: tap Nowhere: no visible element named 'Nowhere'");
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});  // the tap went through the real pointer
    const float right = 640 + 500.f * 2 / 3;
    const std::vector<engine::Vec2> expectedDowns{{640, 360}, {right, 360}, {10, 20}};
    const std::vector<engine::Vec2> expectedUps{{640, 360}, {100, 50}, {right, 360}};
    ASSERT_EQ(downs.size(), 3u);
    ASSERT_EQ(ups.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(downs[i].x, expectedDowns[i].x, 1e-3) << i;
        EXPECT_NEAR(downs[i].y, expectedDowns[i].y, 1e-3) << i;
        EXPECT_NEAR(ups[i].x, expectedUps[i].x, 1e-3) << i;
        EXPECT_NEAR(ups[i].y, expectedUps[i].y, 1e-3) << i;
    }
}

TEST_F(ScriptDriverMenuTest, ATapByNameKeepsAFingersRules) {
    engine.LoadSceneNow("Menu");
    auto driver = Make("wait 0.1\ntap Left\n");
    EXPECT_EQ(Run(*driver), Status::Failed);
    EXPECT_EQ(driver->error(), "t.txt:2: tap Left: covered by PopUp on Canvas");
}

TEST_F(ScriptDriverTest, DumpSectionsComeFromTheirOwners) {
    using nlohmann::json;
    json before = json::parse(app::StateDump::Build(engine));
    EXPECT_TRUE(before["gm"].is_null());
    app::StateDump::RegisterSection("gm", [] { return std::string(R"({"coins": 5})"); });
    app::StateDump::RegisterSection("battle", [] { return std::string("{broken"); });
    // The broken section becomes null and leaves the others intact. Its warning is already in this
    // same dump, so the log has to be collected after the sections are built.
    json after = json::parse(app::StateDump::Build(engine));
    app::StateDump::UnregisterSection("gm");
    app::StateDump::UnregisterSection("battle");
    EXPECT_EQ(after["gm"]["coins"], 5);
    EXPECT_TRUE(after["battle"].is_null());
    EXPECT_EQ(after["log"].back(), "warning: state dump: section 'battle' is not valid JSON");
    EXPECT_EQ(after["scene"], "Empty");
}

}  // namespace
