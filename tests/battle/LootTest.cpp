/*
 * Checks what a kill leaves behind. CheckLoot may pick an item, which goes into the battle's loot
 * list and onto the board of its kind in gm and appears as a Box, and it separately counts kills
 * toward a Chest. The level is an IdleLevel, so only the calls made here produce loot. Chance,
 * stage and counters have to be set before CheckLoot, which reads them. Boxes and chests are then
 * followed on their own through bounce, picture and disappearance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "BattleFixture.hpp"
#include "battle/Box.hpp"
#include "content/LootTemplates.hpp"
#include "engine/Graphics.hpp"
#include "engine/Renderer2D.hpp"

namespace {

using battle_test::BattleWorld;
using battle_test::IdleLevel;

const engine::Vec3 kEnemyAt{4, -0.7f, 20};

class LootTest : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        // With one step to a frame, the bounce can be followed step by step.
        engine.SetFps(50);  // one fixed step per frame
        lm = MakeLevel<IdleLevel>();
        lm->boxPrefab = content::BoxPrefab();
        lm->chestPrefab = content::ChestPrefab();
        // -1 marks an empty cell. Zero cannot, because 0 is the id of the first item.
        gm->helmetArr.fill(-1);
        gm->armorArr.fill(-1);
        gm->weaponArr.fill(-1);
    }

    // The loot objects of exactly this class (a Chest is a Box too).
    template <class T>
    std::vector<T*> Loot() {
        std::vector<T*> out;
        // A search for Box also finds chests, so these are dropped unless chests were asked for.
        // The cast alone is enough to sort out a search for Chest.
        for (Box* b : engine.FindObjectsOfType<Box>())
            if (auto* t = dynamic_cast<T*>(b); t && (std::is_same_v<T, Chest> || !dynamic_cast<Chest*>(b)))
                out.push_back(t);
        return out;
    }

    IdleLevel* lm = nullptr;
};

TEST_F(LootTest, ADropGoesIntoTheBoardOfItsKindAndPopsOutAsABox) {
    lm->loot_chance = 100;  // every kill drops
    gm->curStage = 4;
    // Called after the stage is set; it fills loot_arr, the ids that a drop may take.
    lm->Init_Loot();
    lm->CheckLoot(kEnemyAt, "Layer_1");

    ASSERT_EQ(gm->lootFromBattle.size(), 1u);
    // A loot entry is the pair of item id and kind, where kind 0 is a helmet, 1 armor and 2 a
    // weapon.
    const int id = gm->lootFromBattle[0][0], kind = gm->lootFromBattle[0][1];
    EXPECT_NE(std::find(lm->loot_arr.begin(), lm->loot_arr.end(), id), lm->loot_arr.end());
    ASSERT_GE(kind, 0);
    ASSERT_LE(kind, 2);
    const std::array<int, 25>* boards[] = {&gm->helmetArr, &gm->armorArr, &gm->weaponArr};
    // The item takes the first cell of its own board, and the other two boards stay empty.
    for (int k = 0; k < 3; ++k) EXPECT_EQ((*boards[k])[0], k == kind ? id : -1) << k;

    const auto boxes = Loot<Box>();
    ASSERT_EQ(boxes.size(), 1u);
    const char* icons[] = {"Icons_Helmet/h_", "Icons_Armor/a_", "Icons_Guns/g_"};
    // Picture names count from one and ids from zero, so id 0 shows picture 1.
    EXPECT_EQ(boxes[0]->sprite->sprite->name(), icons[kind] + std::to_string(id + 1));
    // The box lands 0.9 below the enemy's position: -0.7 - 0.9 = -1.6.
    EXPECT_FLOAT_EQ(boxes[0]->groundY, kEnemyAt.y - 0.9f);
    EXPECT_EQ(boxes[0]->gameObject().GetComponent<engine::SortingGroup>()->sortingLayerName, "Layer_1");
}

TEST_F(LootTest, TheEleventhDropIsRefusedButTheKillStillCounts) {
    lm->loot_chance = 100;
    gm->curStage = 2;
    gm->kills = 5;
    // Ten entries fill the battle's loot. The next drop must leave both list and board untouched,
    // while the kill count goes from 5 to 6.
    gm->lootFromBattle.assign(10, {0, 0});
    lm->CheckLoot(kEnemyAt, "Layer_0");
    EXPECT_EQ(gm->lootFromBattle.size(), 10u);
    EXPECT_TRUE(Loot<Box>().empty());
    EXPECT_EQ(gm->helmetArr[0], -1);
    EXPECT_EQ(gm->kills, 6);
}

TEST_F(LootTest, KillsCountTowardAChestFromTheThirdStageOn) {
    struct Case {
        int curStage, box, killsBefore, killsAfter, boxAfter;
        bool chest;
    };
    // Stages count from zero, so 2 is the third. With 50 kills already counted, one more brings
    // the chest, sets kills back to 0 and sets box to 1. While box is 1 the count stands still.
    const Case cases[] = {
        {0, 0, 50, 50, 0, false},  // stages 1 and 2 never count
        {1, 0, 50, 50, 0, false}, {2, 0, 10, 11, 0, false},
        {2, 0, 50, 0, 1, true},    // the 51st counted kill brings the chest
        {7, 1, 20, 20, 1, false},  // a chest waits to be opened: nothing counts
    };
    lm->loot_chance = 0;  // no item drops, only the chest count
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curStage);
        gm->curStage = c.curStage;
        gm->box = c.box;
        gm->kills = c.killsBefore;
        lm->CheckLoot(kEnemyAt, "Layer_2");
        EXPECT_EQ(gm->kills, c.killsAfter);
        EXPECT_EQ(gm->box, c.boxAfter);
        const auto chests = Loot<Chest>();
        EXPECT_EQ(chests.size(), c.chest ? 1u : 0u);
        for (Chest* chest : chests) {
            EXPECT_EQ(chest->sprite->sprite->name(), "Loot/Chest");
            // A chest left over would be counted again in the next case.
            engine.Destroy(&chest->gameObject());
        }
        engine.RunFrames(1);
    }
}

TEST_F(LootTest, SaveLootFillsTheLowestEmptyCell) {
    std::array<int, 25> arr;
    arr.fill(3);
    arr[6] = -1;
    arr[11] = -1;
    lm->SaveLoot(9, arr);
    // Cells 6 and 11 are empty and the item goes into the lower one alone.
    EXPECT_EQ(arr[6], 9);
    EXPECT_EQ(arr[11], -1);
    arr[11] = 4;
    const auto full = arr;
    lm->SaveLoot(9, arr);  // a full board loses the item
    EXPECT_EQ(arr, full);
}

TEST_F(LootTest, ABoxRisesBouncesThreeTimesAndVanishesAfterTenSeconds) {
    engine::GameObject* go = engine.Instantiate(content::BoxPrefab(), engine::Vec3{2, 0.5f, 20});
    Box* box = go->GetComponent<Box>();
    // Kind 1 is armor and id 4 is picture 5; -0.4 is the height at which the box lands.
    box->Init(-0.4f, "Layer_0", 1, 4);
    // The ten seconds count from Init, not from the end of the bouncing, so the start time is
    // kept.
    const double initAt = engine.time();
    EXPECT_EQ(box->sprite->sprite->name(), "Icons_Armor/a_5");

    // Launch speeds at each landing: 0.1, 0.05, 0.025, then it stays.
    std::vector<float> launches;
    float lastY = 0.5f;
    float peak = lastY;
    // The handle turns false once the object is destroyed, which a plain pointer could not show.
    engine::Ref<engine::GameObject> handle(go);
    // The limit of 200 steps makes a box that never settles fail the check below instead of
    // looping forever.
    for (int step = 0; step < 200 && box->isMove; ++step) {
        engine.RunFrames(1);
        const engine::Vec3 p = go->transform.position();
        EXPECT_FLOAT_EQ(p.x, 2);
        EXPECT_FLOAT_EQ(p.z, 20);
        EXPECT_GE(p.y, -0.4f);
        peak = std::max(peak, p.y);
        // A step may end exactly on the line without passing it; only going below bounces.
        if (p.y == -0.4f && box->speedY > 0) launches.push_back(box->speedY);
        lastY = p.y;
    }
    EXPECT_FALSE(box->isMove);
    EXPECT_FLOAT_EQ(lastY, -0.4f);
    // Four landings: three throw the box up again at half the speed each time, and after the
    // fourth it stays.
    ASSERT_EQ(launches.size(), 4u);
    EXPECT_FLOAT_EQ(launches[0], 0.1f);
    EXPECT_FLOAT_EQ(launches[1], 0.05f);
    EXPECT_FLOAT_EQ(launches[2], 0.025f);
    // The launch speed of 0.2 loses 0.01 before each move, so the rise is 0.19 down to 0.01, in
    // total 1.9, and the top is at 2.4.
    EXPECT_NEAR(peak, 0.5f + 1.9f, 1e-4);  // 0.19 + 0.18 + ... + 0.01 above the start

    // Runs up to 9.9 s after Init, however long the bouncing took. The box must exist there and be
    // gone at 10.1 s.
    engine.RunFor(9.9 - (engine.time() - initAt));
    ASSERT_TRUE(handle);
    engine.RunFor(0.2);  // ten seconds after Init
    EXPECT_FALSE(handle);
}

TEST_F(LootTest, AnUnknownKindKeepsTheCrateAndAChestKeepsItsPicture) {
    Box* crate = engine.Instantiate(content::BoxPrefab())->GetComponent<Box>();
    // Kind 5 has no picture folder, so the prefab's own crate picture stays.
    crate->Init(0, "Layer_0", 5, 3);
    EXPECT_EQ(crate->sprite->sprite->name(), "Loot/Box");
    Chest* chest = engine.Instantiate(content::ChestPrefab())->GetComponent<Chest>();
    // Kind and id are valid here, yet a chest ignores them for its picture. It is still thrown up
    // at 0.2 like a box.
    chest->Init(0, "Layer_1", 2, 7);
    EXPECT_EQ(chest->sprite->sprite->name(), "Loot/Chest");
    EXPECT_FLOAT_EQ(chest->speedY, 0.2f);
}

TEST(LootArt, EveryItemHasItsOwnIcon) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    content::RegisterLootSprites(engine);
    auto& res = engine.Sys<engine::Resources>();
    for (const char* prefix : {"Icons_Helmet/h_", "Icons_Armor/a_", "Icons_Guns/g_"}) {
        // Item ids 0 to 19 map to pictures 1 to 20, so 0 and 21 must not exist.
        for (int n = 1; n <= 20; ++n) EXPECT_TRUE(res.HasSprite(prefix + std::to_string(n))) << prefix << n;
        EXPECT_FALSE(res.HasSprite(std::string(prefix) + "21"));
        EXPECT_FALSE(res.HasSprite(std::string(prefix) + "0"));
    }
}

}  // namespace
