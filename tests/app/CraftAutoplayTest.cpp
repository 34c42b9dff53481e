// The built-in player on the craft screen: with nothing but the pointer it merges every pair on the
// three boards, sorts a crowded one, and goes back to the map; it asks to come back only when the
// boards hold something new to merge.
#include "../screens/CraftFixture.hpp"
#include "app/CraftAutoplay.hpp"
#include "support/StatePrinting.hpp"

namespace {

using craft_test::CraftWorld;

class CraftAutoplayTest : public CraftWorld {
protected:
    // Steps the bot before every frame, as the driver does, for `seconds` of loop time.
    void Play(app::CraftAutoplay& bot, double seconds) {
        const int frames = static_cast<int>(seconds * engine.fps());
        for (int i = 0; i < frames && engine.ActiveScene() == "Craft"; ++i) {
            bot.Step();
            engine.RunFrames(1);
        }
    }
    static int Count(const craft::BoardArray& arr) {
        int n = 0;
        for (int v : arr) n += v >= 0;
        return n;
    }
};

TEST_F(CraftAutoplayTest, MergesEveryPairOnEveryBoardByDraggingAndLeaves) {
    SetBoard(gm->helmetArr, {0, 1, 0});
    SetBoard(gm->armorArr, {5, 19, 19});
    SetBoard(gm->weaponArr, {3, 3, 2, 2, 4});
    app::CraftAutoplay bot(engine);
    EXPECT_TRUE(bot.WantsVisit());
    RecordAdAt(clocks.serverNow, clocks.deviceNow);
    Open();
    Play(bot, 30);
    EXPECT_EQ(Values(gm->helmetArr, 3), (std::vector<int>{2, -1, -1}));
    EXPECT_EQ(Values(gm->armorArr, 3), (std::vector<int>{5, 19, 19})) << "two of the best do not merge";
    EXPECT_EQ(Values(gm->weaponArr, 5), (std::vector<int>{5, -1, 3, -1, -1}));
    EXPECT_EQ(gm->weapon_id, 5);
    EXPECT_EQ(gm->helmet_id, 2);
    EXPECT_EQ(bot.merges(), 5);
    EXPECT_EQ(gm->sceenName, "Map") << "and back to the map";
    EXPECT_EQ(gm->localstate, CraftState::Normal);

    // Nothing new: no reason to come back.
    engine.RunFor(1);
    EXPECT_FALSE(bot.WantsVisit());
    gm->helmetArr[5] = 2;  // new loot
    EXPECT_TRUE(bot.WantsVisit());
}

TEST_F(CraftAutoplayTest, ACrowdedBoardIsSortedAfterTheMerges) {
    // Nineteen different items, worst first: nothing to merge, but crowded, so it sorts.
    std::vector<int> items;
    for (int id = 0; id < 19; ++id) items.push_back(id);
    SetBoard(gm->weaponArr, items);
    app::CraftAutoplay bot(engine);
    RecordAdAt(clocks.serverNow, clocks.deviceNow);
    Open();
    Play(bot, 60);
    EXPECT_EQ(bot.sorts(), 1);
    EXPECT_EQ(Count(gm->weaponArr), 19);
    EXPECT_EQ(gm->weaponArr[0], 18);
    for (int k = 1; k < craft::kSlots; ++k) {
        if (gm->weaponArr[k] < 0) continue;
        EXPECT_LE(gm->weaponArr[k], gm->weaponArr[k - 1]) << "sorted best first";
    }
    EXPECT_EQ(gm->weapon_id, 18);
    EXPECT_EQ(gm->sceenName, "Map");
}

}  // namespace
