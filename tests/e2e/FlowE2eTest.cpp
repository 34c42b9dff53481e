// The real binary walks the scene table: consent, intro, map, craft and back, a whole stage of battle
// levels, and a second launch that remembers consent and goes straight to the map.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "E2eTest.hpp"
#include "RunVoltrex.hpp"
#include "support/TestSupport.hpp"

namespace {

using nlohmann::json;
using namespace e2e;

using test_support::SaveKeys;

bool Has(const json& list, const std::string& value) {
    for (const auto& v : list)
        if (v.get<std::string>() == value) return true;
    return false;
}

class FlowE2e : public E2eTest {
protected:
    RunResult Play(const std::string& name, const std::string& script) {
        WriteText(dir / name, script);
        return RunVoltrex(
            {"--headless", "--data-dir", (dir / "data").string(), "--script", (dir / name).string()},
            dir.path());
    }
};

TEST_F(FlowE2e, FromConsentThroughAStageAndBackWithoutAskingAgain) {
    // A battle level is finished once the fade into it is over, as its last kill would; the next
    // level is the same scene again.
    std::string winLevel = "wait 1.2\ncall LevelManager.NextStage\n";
    std::string first =
        "wait 0.1\n"
        "dump " +
        At("consent.json") +
        "\n"
        "press ScreenLoader.StartLoading\n"
        "wait-scene Intro 3\n"
        "press ScreenIntro.Skip\n"
        "wait-scene Map 3\n"
        "press ScreenMap.Craft\n"
        "wait-scene Craft 3\n"
        "press ScreenCraft.Quit\n"
        "wait-scene Map 3\n"
        "press ScreenMap.Attack\n"
        "wait-scene Battle 5\n";
    for (int level = 0; level < 5; ++level) first += winLevel;
    // The stage is summed up in the battle; a tap once the report unlocks leads to the map.
    first +=
        "wait 2.1\n"
        "press ScreenReport.Continue\n"
        "wait-scene Map 3\n"
        "wait 0.5\n"
        "dump " +
        At("map.json") +
        "\n"
        "set gm.curStage 3\n"
        "call GameManager.SaveData\n";
    RunResult r = Play("first.txt", first);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const json consent = Dump("consent.json");
    EXPECT_EQ(consent["scene"], "Loader");
    EXPECT_TRUE(Has(consent["buttons"], "Accept:ScreenLoader.StartLoading"));

    const json map = Dump("map.json");
    EXPECT_EQ(map["scene"], "Map");
    EXPECT_EQ(map["gm"]["curStage"], 1);  // the five levels of stage 1 were won
    EXPECT_EQ(map["gm"]["curLevel"], 0);
    // No ad network on the desktop: no interstitial on the way back (a setting can ask for them).
    EXPECT_FALSE(Has(map["log"], "Desktop ad service: showing interstitial 'fight_to_map_inter'"));
    std::set<std::string> keys;
    for (const auto& [key, value] : map["prefs"].items()) keys.insert(key);
    EXPECT_EQ(keys, SaveKeys());
    EXPECT_EQ(map["prefs"]["saveLabel"], "Dina_6");
    EXPECT_EQ(map["prefs"]["gdpr_accept_qx"], 1);
    EXPECT_EQ(map["prefs"]["curStage"], 1);
    // The map scheduled the two reminders.
    ASSERT_EQ(map["notifications"].size(), 2u);
    EXPECT_EQ(map["notifications"][0]["id"], 1);
    EXPECT_EQ(map["notifications"][1]["id"], 2);

    r = Play("second.txt",
             "wait 0.1\n"
             "dump " +
                 At("start.json") +
                 "\n"
                 "wait-scene Map 3\n"
                 "wait 0.1\n"
                 "dump " +
                 At("again.json") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json start = Dump("start.json");
    EXPECT_EQ(start["scene"], "Loader");
    EXPECT_EQ(start["buttons"], json::array());        // no consent pop-up
    EXPECT_EQ(start["notifications"], json::array());  // the reminders of the last run were cleared
    const json again = Dump("again.json");
    EXPECT_EQ(again["gm"]["curStage"], 3);
    EXPECT_EQ(again["notifications"].size(), 2u);
}

}  // namespace
