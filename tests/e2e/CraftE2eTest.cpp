// The real binary on the craft screen, driven like a player with the positions its dump reports:
// a merge by dragging, a tap that opens the dialog, the trash refusing the best item and taking a
// lower one, and Sort.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "E2eTest.hpp"
#include "RunVoltrex.hpp"

namespace {

using nlohmann::json;
using namespace e2e;

// Two headless runs check the craft grid. The first only opens the weapon tab and dumps it,
// because a script is complete text before the game starts, so the coordinates for its drags must
// come from an earlier run. The second run puts known items in the grid, replays the gestures at
// those points and dumps after each step, and the test then compares the dumps in script order. A
// separate short test looks at the dump of another scene.
class CraftE2e : public E2eTest {
protected:
    // Each script runs on a new game of its own.
    RunResult Play(const std::string& name, const std::string& script) {
        // The script's name also names its data dir, as in "data-look.txt", so two calls share a
        // save only if they share a name. The dumps all land in the common folder and need names
        // of their own.
        WriteText(dir / name, script);
        return RunVoltrex({"--headless", "--data-dir", (dir / ("data-" + name)).string(), "--script",
                           (dir / name).string()},
                          dir.path());
    }
};

// Gives "x y" with six decimals, the form in which the script's tap and drag lines below take a
// point.
std::string Point(const json& p) {
    return std::to_string(p["x"].get<double>()) + " " + std::to_string(p["y"].get<double>());
}

// The list must hold at least n entries, since indexing a const json array past its end is
// undefined.
std::vector<int> Head(const json& list, size_t n) {
    std::vector<int> out;
    for (size_t i = 0; i < n; ++i) out.push_back(list[i].get<int>());
    return out;
}

TEST_F(CraftE2e, MergeTapTrashAndSortWithThePositionsOfTheDump) {
    // Ends on the map, not on the craft screen, so that a run can set cells before it opens Craft.
    const std::string toCraft =
        "wait 0.1\n"
        "press ScreenLoader.StartLoading\n"
        "wait-scene Intro 3\n"
        "press ScreenIntro.Skip\n"
        "wait-scene Map 3\n";
    RunResult r = Play("look.txt", toCraft +
                                       "press ScreenMap.Craft\n"
                                       "wait-scene Craft 3\n"
                                       "press ScreenCraft.Open_Weapon\n"
                                       "dump " +
                                       At("look.json") + "\n");
    // Fatal, because a failed run may leave no dump to parse, and the sizes below must hold before
    // slots 0 to 2 are indexed.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json look = Dump("look.json")["craft"];
    ASSERT_EQ(look["tab"], "weapon");
    ASSERT_EQ(look["slots"].size(), 25u);
    ASSERT_EQ(look["cells"].size(), 25u);
    const std::string slot0 = Point(look["slots"][0]), slot1 = Point(look["slots"][1]),
                      slot2 = Point(look["slots"][2]), trash = Point(look["trash"]);

    // Two equal weapons to merge, a lower one for the trash, and helmets 0, 0, 0, 0, 3 for Sort.
    r = Play("play.txt", toCraft +
                             "set gm.weaponArr[0] 5\nset gm.weaponArr[1] 5\nset gm.weaponArr[2] 2\n"
                             "set gm.helmetArr[0] 0\nset gm.helmetArr[1] 0\nset gm.helmetArr[2] 0\n"
                             "set gm.helmetArr[3] 0\nset gm.helmetArr[4] 3\n"
                             "press ScreenMap.Craft\n"
                             "wait-scene Craft 3\n"
                             "press ScreenCraft.Open_Weapon\n"
                             "wait 0.5\n"  // the fade-in blocks every touch until it is over
                             "drag " +
                             slot1 + " " + slot0 +
                             "\n"
                             "dump " +
                             At("merged.json") +
                             "\n"
                             "tap " +
                             slot0 +
                             "\n"
                             "wait 0.2\n"  // a look at the dialog before its button
                             "dump " +
                             At("dialog.json") +
                             "\n"
                             "press NewItemCraftDialog.Close\n"
                             "drag " +
                             slot0 + " " + trash +
                             "\n"
                             "dump " +
                             At("best.json") +
                             "\n"
                             "drag " +
                             slot2 + " " + trash +
                             "\n"
                             "dump " +
                             At("lower.json") +
                             "\n"
                             "press ScreenCraft.Open_Helmet\n"
                             "press ScreenCraft.Sort\n"
                             "dump " +
                             At("sorted.json") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const json merged = Dump("merged.json");
    // The drag went from slot 1 to slot 0: 5 and 5 become one 6 in the target, the source is left
    // empty as -1, and the 2 is untouched.
    EXPECT_EQ(Head(merged["gm"]["weaponArr"], 3), (std::vector<int>{6, -1, 2}));
    EXPECT_EQ(Head(merged["craft"]["cells"], 3), (std::vector<int>{6, -1, 2}));
    EXPECT_GE(merged["gm"]["weapon_id"].get<int>(), 6);

    const json dialog = Dump("dialog.json");
    EXPECT_EQ(dialog["craft"]["localstate"], "Dialog");
    // The tap must only open the dialog, without moving or using up an item.
    EXPECT_EQ(dialog["gm"]["weaponArr"], merged["gm"]["weaponArr"]);

    const json best = Dump("best.json");
    EXPECT_EQ(best["craft"]["localstate"], "Normal");
    // The 6 dragged to the trash is still in slot 0, while the 2 dragged there next leaves -1.
    EXPECT_EQ(Head(best["gm"]["weaponArr"], 3), (std::vector<int>{6, -1, 2}));
    const json lower = Dump("lower.json");
    EXPECT_EQ(Head(lower["gm"]["weaponArr"], 3), (std::vector<int>{6, -1, -1}));

    const json sorted = Dump("sorted.json");
    EXPECT_EQ(sorted["craft"]["tab"], "helmet");
    // Sort merges as well as orders: four 0s make two 1s, those make one 2, and the 3 has no
    // partner, which leaves 3, 2 and then empty cells.
    EXPECT_EQ(Head(sorted["gm"]["helmetArr"], 3), (std::vector<int>{3, 2, -1}));
    EXPECT_EQ(Head(sorted["craft"]["cells"], 3), (std::vector<int>{3, 2, -1}));
    EXPECT_EQ(sorted["prefs"]["weaponArr2"], -1) << "every change is in the game state the save writes";
}

TEST_F(CraftE2e, TheCraftSectionIsNullElsewhere) {
    RunResult r = Play("map.txt",
                       "wait 0.1\npress ScreenLoader.StartLoading\nwait-scene Intro 3\n"
                       "dump " +
                           At("intro.json") + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Dump("intro.json")["craft"].is_null());
}

}  // namespace
