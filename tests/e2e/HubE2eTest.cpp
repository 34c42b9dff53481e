// The real binary between battles: a purchase saved on the way back, the spells a weapon unlocks, and
// the built-in player opening a box through the minigame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "E2eTest.hpp"
#include "RunVoltrex.hpp"

namespace {

using nlohmann::json;
using namespace e2e;

// Fixture for scripted starts of the binary. Every Run in one test uses the same data directory,
// so a second Run begins from what the first one saved, and a test can check what survives a
// restart.
class HubE2e : public E2eTest {
protected:
    // Writes the script to play.txt, replacing the one from an earlier Run while the data
    // directory stays. With autoplay the built-in player acts alongside the script; without it the
    // script has to press every button itself.
    RunResult Run(const std::string& script, bool autoplay) {
        WriteText(dir / "play.txt", script);
        std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--script",
                                         (dir / "play.txt").string()};
        if (autoplay) args.push_back("--autoplay");
        return RunVoltrex(args, dir.path());
    }
    // Counts the filled cells of the three boards, where -1 marks an empty one. All three keys
    // must be in the dump, because operator[] on a const json must not be given a missing key.
    static int Items(const json& gm) {
        int n = 0;
        for (const char* board : {"helmetArr", "armorArr", "weaponArr"})
            for (const auto& cell : gm[board]) n += cell.get<int>() != -1;
        // The comparison binds tighter than +=, so a cell adds 1 or 0: cells 4, -1, 0 give 2.
        return n;
    }
};

// The order of the script matters: bought.json is dumped only once the map is back, as the save
// happens on that way. The weapon is set after that dump, and the visit to Craft makes the map
// start again, which opens the spells.
TEST_F(HubE2e, APurchaseIsSavedOnTheWayBackAndTheWeaponUnlocksItsSpells) {
    RunResult r =
        Run("wait 0.1\n"
            "press ScreenLoader.StartLoading\n"
            "wait-scene Intro\n"
            "press ScreenIntro.Skip\n"
            "wait-scene Map\n"
            "set gm.scrap 30000\n"
            "set gm.spell_levels_arr[0] 18\n"
            "press ScreenMap.Upgrade\n"
            "wait-scene Upgrade\n"
            "press Upgrade_0\n"
            "press ScreenUpgrade.Back\n"
            "wait-scene Map\n"
            "dump " +
                At("bought.json") +
                "\n"
                "set gm.weapon_id 7\n"
                "press ScreenMap.Craft\n"
                "wait-scene Craft\n"
                "press ScreenCraft.Quit\n"
                "wait-scene Map\n"
                "dump " +
                At("unlocked.json") + "\n",
            false);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const json bought = Dump("bought.json");
    // Read from prefs, not gm: the purchase raises level 18 to 19 in memory at once, and only
    // prefs shows that it was saved. The scrap falls from 30000 to 0 in the same way.
    EXPECT_EQ(bought["prefs"]["spell_levels_arr0"], 19);
    EXPECT_EQ(bought["prefs"]["scrap"], 0);

    const json unlocked = Dump("unlocked.json");
    // An entry of -1 is still locked and 0 is open but not bought. Weapon 7 leaves entries 1, 2,
    // 4, 6 and 8 open beside the bought entry 0, the same indices as the rows expected after the
    // restart.
    EXPECT_EQ(unlocked["gm"]["spell_levels_arr"], json({19, 0, 0, -1, 0, -1, 0, -1, 0, -1}));
    // The next start's map opens them again from the saved weapon, and the upgrade screen offers the
    // rows of exactly the open entries (the punch at its top level still has its button).
    r =
        Run("wait-scene Intro\n"  // still the first stage
            "press ScreenIntro.Skip\n"
            "wait-scene Map\n"
            "press ScreenMap.Upgrade\n"
            "wait-scene Upgrade\n"
            "wait 0.1\n"
            "dump " +
                At("rows.json") + "\n",
            false);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json offered = Dump("rows.json");
    std::vector<std::string> rows;
    // Keeps the buy buttons in dump order. The comparison below is exact, so a row for a locked
    // entry fails it just as a missing row does.
    for (const auto& b : offered["buttons"])
        if (b.get<std::string>().find(":UpgradeField.Buy") != std::string::npos)
            rows.push_back(b.get<std::string>());
    EXPECT_EQ(rows, (std::vector<std::string>{"Upgrade_0:UpgradeField.Buy", "Upgrade_1:UpgradeField.Buy",
                                              "Upgrade_2:UpgradeField.Buy", "Upgrade_4:UpgradeField.Buy",
                                              "Upgrade_6:UpgradeField.Buy", "Upgrade_8:UpgradeField.Buy"}));
}

TEST_F(HubE2e, EscapeClosesTheFrontPanelAndLeavesTheHubScreensAsTheirBackButtonsDo) {
    // Upgrade, Boxes and Craft have no dump of their own: the wait for Map after each Escape is
    // their check, and it reaches the test through the exit code.
    RunResult r =
        Run("wait 0.1\n"
            "press ScreenLoader.StartLoading\n"
            "wait-scene Intro\n"
            "press ScreenIntro.Skip\n"
            "wait-scene Map\n"
            "key Escape\n"  // nothing open: nothing happens
            "wait 0.2\n"
            "dump " +
                At("map.json") +
                "\n"
                "press ScreenSettings.Init\n"
                "wait 0.5\n"
                "dump " +
                At("settings.json") +
                "\n"
                "key Escape\n"
                "wait 0.5\n"
                "dump " +
                At("closed.json") +
                "\n"
                "press ScreenCredits.Init\n"
                "wait 0.5\n"
                "key Escape\n"
                "wait 0.5\n"
                "dump " +
                At("credits-closed.json") +
                "\n"
                "press ScreenMap.Upgrade\n"
                "wait-scene Upgrade\n"
                "key Escape\n"
                "wait-scene Map\n"
                "press ScreenMap.Boxes\n"
                "wait-scene Boxes\n"
                "key Escape\n"
                "wait-scene Map\n"
                "press ScreenMap.Craft\n"
                "wait-scene Craft\n"
                "key Escape\n"
                "wait-scene Map\n",
            false);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The map's own buttons are reachable exactly when no panel covers them.
    const std::vector<std::string> mapButtons = {
        "Craft:ScreenMap.Craft",   "Upgrade:ScreenMap.Upgrade",    "Boxes:ScreenMap.Boxes",
        "Attack:ScreenMap.Attack", "Settings:ScreenSettings.Init", "Credits:ScreenCredits.Init"};
    EXPECT_EQ(Dump("map.json")["buttons"], mapButtons);
    // Shows that the panel really opened; otherwise the check on closed.json would also pass if
    // the settings had never appeared.
    EXPECT_NE(Dump("settings.json")["buttons"], mapButtons);
    EXPECT_EQ(Dump("closed.json")["buttons"], mapButtons);
    EXPECT_EQ(Dump("credits-closed.json")["buttons"], mapButtons);
}

TEST_F(HubE2e, TheBuiltInPlayerOpensAWaitingBoxThroughTheMinigame) {
    // The script only places the box and takes the dumps; the player finds its own way to Boxes
    // and back to the map.
    RunResult r =
        Run("wait-scene Intro\n"
            "set gm.box 1\n"
            "wait-scene Boxes 30\n"
            "dump " +
                At("before.json") +
                "\n"
                "wait-scene Map 60\n"
                "dump " +
                At("after.json") + "\n",
            true);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json before = Dump("before.json"), after = Dump("after.json");
    // The box is still unopened here, so the item count in this dump is a baseline without any
    // reward.
    EXPECT_EQ(before["gm"]["box"], 1);
    EXPECT_EQ(after["gm"]["box"], 0);
    // Ten items from the box, ten more from the double-reward ad the player then watches to its end.
    EXPECT_EQ(Items(after["gm"]), Items(before["gm"]) + 20);
    // The used box must be gone from the saved values too, not just from the running game.
    EXPECT_EQ(after["prefs"]["box"], 0);
    // The box itself opened through the minigame: the one rewarded ad is the double reward.
    int rewarded = 0;
    for (const auto& line : after["log"]) {
        const std::string text = line.get<std::string>();
        if (text.find("showing rewarded ad") == std::string::npos) continue;
        ++rewarded;
        EXPECT_NE(text.find("'double_box_reward'"), std::string::npos) << text;
    }
    // Exactly one: 0 would mean the double reward was never offered by an ad, and 2 that another
    // ad was shown as well.
    EXPECT_EQ(rewarded, 1);
}

}  // namespace
