#include <gtest/gtest.h>

#include <functional>

#include "app/Buttons.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/UI.hpp"

namespace {

// Matching only looks at names and bindings; the handles stay empty here.
const std::vector<app::ButtonEntry> kButtons = {
    {"Punch", "Player.Action", {}, {}},
    {"SpeedAttack", "Player.Action", {}, {}},
    {"Continue", "ScreenMap.Attack", {}, {}},
    {"Settings", "ScreenMap.OpenSettings", {}, {}},
};

TEST(MatchButton, NamesABindingAnObjectOrBoth) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"ScreenMap.Attack", 2},          {"Continue", 2}, {"Continue:ScreenMap.Attack", 2},
        {"SpeedAttack:Player.Action", 1}, {"Punch", 0},    {"Settings", 3},
    };
    for (const auto& [what, index] : cases) {
        std::string error;
        EXPECT_EQ(app::MatchButton(kButtons, what, error), index) << what << ": " << error;
    }
}

TEST(MatchButton, FailsWhenNothingOrSeveralMatch) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ScreenMap.Leave", "no active button"},
        {"Punch:ScreenMap.Attack", "no active button"},
        {"Player.Action",
         "ambiguous, 2 active buttons match (Punch:Player.Action, SpeedAttack:Player.Action)"},
    };
    for (const auto& [what, expected] : cases) {
        std::string error;
        EXPECT_EQ(app::MatchButton(kButtons, what, error), -1) << what;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

}  // namespace

// ---------------------------------------------------------------- a finger's reach

namespace {

namespace UI = engine::UI;

// A menu on 1280x720 (canvas scale 2/3): Play in the middle, Options under an inactive panel, Far
// off the right edge, and an overlay canvas whose shade the tests switch on.
class FingerReach : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine.RegisterScene("Menu", [this](engine::Engine& e) {
            engine::GameObject* canvas = UI::CreateCanvas(e, "Canvas");
            UI::CreateButton(canvas, "Play", "Play", "Menu.Play", {0, 0}, {300, 150});
            engine::GameObject* panel = &UI::CreateRect(canvas, "Panel")->gameObject();
            UI::CreateButton(panel, "Options", "", "Menu.Options", {0, -300});
            panel->SetActive(false);
            UI::CreateButton(canvas, "Far", "", "Menu.Far", {1500, 0});
            engine::GameObject* overlay = UI::CreateCanvas(e, "Overlay", 10);
            engine::Image* shade = UI::CreateImage(overlay, "Shade", engine::Color{0, 0, 0, 0.5f});
            shade->gameObject().GetComponent<engine::RectTransform>()->Stretch();
            shade->gameObject().SetActive(false);
        });
        engine.LoadSceneNow("Menu");
        engine.RunFrames(1);
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (const app::ButtonEntry& b : app::ActiveButtons(engine)) out.push_back(b.Label());
        return out;
    }
    std::string WhyNot(const std::string& what) {
        std::string error;
        const auto buttons = app::InteractableButtons(engine);
        EXPECT_LT(app::PickButton(buttons, what, error), 0) << what;
        return error;
    }
    engine::GameObject* Find(const std::string& path) { return engine.Find(path); }

    engine::Engine engine;
};

TEST_F(FingerReach, OnlyWhatAFingerCanTapIsListed) {
    EXPECT_EQ(Labels(), std::vector<std::string>{"Play:Menu.Play"});  // Options hidden, Far off screen
    EXPECT_EQ(WhyNot("Menu.Far"), "off the screen");
    EXPECT_EQ(WhyNot("Menu.Options"), "no active button");  // its panel is inactive
    // Play's label catches the pointer at its centre and passes it to the button: within reach.
    engine::Vec2 centre;
    std::string error;
    ASSERT_TRUE(app::ElementCentre(engine, "Play", true, centre, error)) << error;
    EXPECT_EQ(engine.Sys<engine::UISystem>().Raycast(centre), Find("Canvas/Play/Text"));
}

TEST_F(FingerReach, AnOverlayCoversWhatIsUnderItAndIsNamed) {
    Find("Overlay/Shade")->SetActive(true);
    EXPECT_EQ(Labels(), std::vector<std::string>{});
    EXPECT_EQ(WhyNot("Menu.Play"), "covered by Shade on Overlay");
    EXPECT_EQ(app::TouchableElements(engine).size(), 0u);
    // The same rule for a tap by name; the end of a drag may lie under the overlay.
    engine::Vec2 centre;
    std::string error;
    EXPECT_FALSE(app::ElementCentre(engine, "Play", true, centre, error));
    EXPECT_EQ(error, "covered by Shade on Overlay");
    EXPECT_TRUE(app::ElementCentre(engine, "Play", false, centre, error)) << error;
    // A shade that lets the pointer through covers nothing.
    Find("Overlay/Shade")->GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(Labels(), std::vector<std::string>{"Play:Menu.Play"});
}

TEST_F(FingerReach, AButtonShownThisFrameIsReachedFromItsFirstFrameOn) {
    engine::GameObject* panel = Find("Canvas/Panel");
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    EXPECT_EQ(WhyNot("Options"), "not started yet (it appeared this frame)");
    engine.RunFrames(1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Play:Menu.Play", "Options:Menu.Options"}));
}

TEST_F(FingerReach, ACoveredTwinLeavesTheReachableOneUnambiguous) {
    engine::GameObject* overlay = Find("Overlay");
    UI::CreateButton(overlay, "Play", "", "Menu.Play", {0, 0}, {300, 150});
    Find("Overlay/Shade")->SetActive(true);  // drawn before the new button: it covers only the old one
    engine.RunFrames(1);
    const auto buttons = app::InteractableButtons(engine);
    std::string error;
    const int index = app::PickButton(buttons, "Menu.Play", error);
    ASSERT_GE(index, 0) << error;
    EXPECT_EQ(buttons[static_cast<size_t>(index)].button->gameObject().transform.parent(), overlay);
}

TEST_F(FingerReach, ButtonsAreListedInCreationOrderWhateverOrderTheyWereShownIn) {
    engine::GameObject* play = Find("Canvas/Play");
    play->SetActive(false);
    Find("Canvas/Panel")->SetActive(true);
    play->SetActive(true);  // enabled after Options, created before it
    engine.RunFrames(1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Play:Menu.Play", "Options:Menu.Options"}));
    engine.Destroy(play);  // gone for a finger at once, from the registry at the end of the frame
    EXPECT_EQ(Labels(), std::vector<std::string>{"Options:Menu.Options"});
}

TEST_F(FingerReach, AskingForOneBindingGivesWhatTheWholeListingHoldsForIt) {
    Find("Canvas/Panel")->SetActive(true);
    engine.RunFrames(1);
    for (bool covered : {false, true}) {
        Find("Overlay/Shade")->SetActive(covered);
        engine.RunFrames(1);
        for (const std::string binding : {"Menu.Play", "Menu.Options", "Menu.Far", "Menu.None"}) {
            std::vector<std::string> whole, asked;
            for (const app::ButtonEntry& b : app::ActiveButtons(engine))
                if (b.binding == binding) whole.push_back(b.Label());
            for (const app::ButtonEntry& b : app::ActiveButtons(engine, binding)) asked.push_back(b.Label());
            EXPECT_EQ(asked, whole) << binding << (covered ? " covered" : "");
        }
    }
    EXPECT_EQ(app::ActiveButtons(engine, "Menu.Play").size(), 0u);  // the shade is still up
}

// The filter picks among the buttons of the binding; reach is judged as ever for those it keeps.
TEST_F(FingerReach, AskingWithAFilterGivesTheWantedOnesOfTheBindingWithinReach) {
    UI::CreateButton(Find("Canvas"), "Again", "", "Menu.Play", {0, 200}, {300, 150});
    engine.RunFrames(1);
    auto labels = [this](const std::function<bool(const engine::Button&)>& wanted) {
        std::vector<std::string> out;
        for (const app::ButtonEntry& b : app::ActiveButtons(engine, "Menu.Play", wanted))
            out.push_back(b.Label());
        return out;
    };
    auto named = [](const char* name) {
        return [name](const engine::Button& b) { return b.gameObject().name == name; };
    };
    EXPECT_EQ(labels([](const engine::Button&) { return true; }),
              (std::vector<std::string>{"Play:Menu.Play", "Again:Menu.Play"}));
    EXPECT_EQ(labels(named("Again")), std::vector<std::string>{"Again:Menu.Play"});
    EXPECT_EQ(labels(named("Far")), std::vector<std::string>{});  // another binding
    Find("Overlay/Shade")->SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(labels(named("Again")), std::vector<std::string>{});  // wanted, but covered
}

TEST_F(FingerReach, TouchableElementsCarryTheirScreenRects) {
    const auto elements = app::TouchableElements(engine);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].name, "Play");
    EXPECT_EQ(elements[0].binding, "Menu.Play");
    // 300x150 reference units at 2/3 px each, centred on 640, 360.
    EXPECT_NEAR(elements[0].rect.x, 540, 1e-3);
    EXPECT_NEAR(elements[0].rect.y, 310, 1e-3);
    EXPECT_NEAR(elements[0].rect.w, 200, 1e-3);
    EXPECT_NEAR(elements[0].rect.h, 100, 1e-3);
}

}  // namespace
