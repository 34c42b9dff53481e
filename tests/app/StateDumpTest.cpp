// The state dump built in-process: what it shows of the save, the settings and the screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/StateDump.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/Settings.hpp"
#include "engine/UI.hpp"

namespace {

using nlohmann::json;

// Gives each test an engine with an empty scene and the dump as parsed JSON; text that is not JSON
// throws in Dump and fails the test. The settings are shared by the whole process, so they are
// copied before a test and put back after it, which lets tests fill remoteConfig freely.
class StateDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        saved_ = engine::Settings::Current();
        engine.RegisterScene("Empty", [](engine::Engine&) {});
        engine.LoadSceneNow("Empty");
    }
    void TearDown() override { engine::Settings::Current() = saved_; }
    json Dump() { return json::parse(app::StateDump::Build(engine)); }

    engine::Engine engine;
    engine::Settings saved_;
};

TEST_F(StateDumpTest, LongTextsAreCutWithTheirLength) {
    const std::string huge(5 * 1024 * 1024, 'z');
    engine.prefs().SetString("playerName", huge);
    engine.prefs().SetString("short", "Rex");
    // 999 letters and a two-byte one make 1001 bytes. A cut at 1000 would leave half a letter,
    // which is not valid UTF-8, so the text is cut at 999 while the note still gives the full
    // 1001.
    engine.prefs().SetString("ru", std::string(999, 'x') + "\xD0\x96");  // a two-byte letter across the cut
    engine::Debug::Log("saved " + huge);
    const json d = Dump();
    EXPECT_EQ(d["prefs"]["short"], "Rex");
    EXPECT_EQ(d["prefs"]["playerName"], std::string(1000, 'z') + "... [cut, 5242880 bytes]");
    EXPECT_EQ(d["prefs"]["ru"], std::string(999, 'x') + "... [cut, 1001 bytes]");
    // The limit counts the whole line: 6 bytes of "saved " and 994 of z make 1000.
    EXPECT_EQ(d["log"].back(), "saved " + std::string(994, 'z') + "... [cut, 5242886 bytes]");
    EXPECT_LT(app::StateDump::Build(engine).size(), 100000u);
}

TEST_F(StateDumpTest, ManyRemoteConfigKeysAreAllShownInOrder) {
    // Ten thousand keys; a dump that searched its object on every insert would take seconds.
    auto& remote = engine::Settings::Current().remoteConfig;
    remote.clear();
    for (int i = 0; i < 10000; ++i) remote["key" + std::to_string(i)] = std::to_string(i);
    const json d = Dump();
    const json& shown = d["settings"]["remoteConfig"];
    ASSERT_EQ(shown.size(), 10000u);
    EXPECT_EQ(shown.begin().key(), "key0");
    EXPECT_EQ(shown["key9999"], "9999");
    std::string previous;
    for (const auto& [key, value] : shown.items()) {
        // The order is that of text, not of numbers: key10 comes before key2, and key9999 is last.
        // Being strict, the check also rules out a key shown twice.
        EXPECT_LT(previous, key);
        previous = key;
    }
}

// Long keys are cut like any text; those that cut to the same text are numbered in their order.
TEST_F(StateDumpTest, LongKeysAlikeAreCutAndNumbered) {
    auto& remote = engine::Settings::Current().remoteConfig;
    remote.clear();
    const std::string head(1000, 'k');
    // Counting from 10000 keeps five digits in each number, so text order is also number order. A
    // key has 1000 + 1 + 5 = 1006 bytes, and the differing part lies wholly behind the cut.
    for (int i = 0; i < 2000; ++i) remote[head + "-" + std::to_string(10000 + i)] = std::to_string(i);
    remote["short"] = "s";
    const json shown = Dump()["settings"]["remoteConfig"];
    ASSERT_EQ(shown.size(), 2001u);
    const std::string cut = head + "... [cut, 1006 bytes]";
    // The first of the equal keys keeps the plain cut text and entry i gets the number i + 1, so
    // the value 1999 is under #2000. Without the numbers, 2000 entries would fall together into
    // one.
    EXPECT_EQ(shown[cut], "0");
    EXPECT_EQ(shown[cut + " #2"], "1");
    EXPECT_EQ(shown[cut + " #2000"], "1999");
    EXPECT_EQ(shown["short"], "s");
}

TEST_F(StateDumpTest, UiListsTouchableElementsWithScreenRects) {
    namespace UI = engine::UI;
    engine::GameObject* canvas = UI::CreateCanvas(engine, "Canvas");
    UI::CreateButton(canvas, "Go", "Go", "Menu.Go", {0, 0}, {300, 150});
    engine::Slider* volume = UI::CreateSlider(canvas, "Volume", {0, -300}, {600, 60});
    UI::CreateImage(canvas, "Picture", engine::Color::White(), {0, 300});  // nothing answers its touch
    // One frame runs before the places are read. The screen shows 2/3 pixel per unit, so Go's 300
    // x 150 units are 200 x 100 pixels around 640, 360, with the corner at 540, 310.
    engine.RunFrames(1);
    const json ui = Dump()["ui"];
    ASSERT_EQ(ui.size(), 2u) << ui;
    EXPECT_EQ(ui[0],
              json::parse(R"({"name": "Go", "binding": "Menu.Go", "x": 540, "y": 310, "w": 200, "h": 100})"));
    EXPECT_EQ(ui[1]["name"], "Volume");
    EXPECT_TRUE(ui[1]["binding"].is_null());
    EXPECT_EQ(ui[1]["y"], 540);  // 300 units below the middle, 20 units half height: 360 + 200 - 20
    volume->interactable = false;
    // A slider that takes no input leaves the list at once, with no frame in between; Go remains.
    EXPECT_EQ(Dump()["ui"].size(), 1u);
}

}  // namespace
