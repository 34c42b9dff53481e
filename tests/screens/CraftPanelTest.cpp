// The merge board: taps, moves, merges, the trash, the order of the slots, sorting, the pointing
// hand and the reward cell, driven with a finger at the positions the screen reports.
#include <set>

#include "CraftFixture.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/Tween.hpp"
#include "screens/SlotGrid.hpp"
#include "screens/Target.hpp"
#include "support/StatePrinting.hpp"

namespace {

using craft_test::CraftWorld;
using engine::Vec2;
using engine::Vec3;

using CraftBoard = CraftWorld;

// The cases 9 and 11 lie on either side of the ten-unit limit. Whichever way it goes, the cell
// must end exactly on its slot and the array must stay as it was.
TEST_F(CraftBoard, AReleaseUnderTenUnitsFromItsSlotOpensTheDialogAndChangesNothing) {
    struct Case {
        float units;  // how far the finger moved, board units
        bool dialog;
    };
    for (const Case c : {Case{0, true}, Case{9, true}, Case{11, false}}) {
        OpenWeapons({5, 3});
        const Vec2 from = SlotPx(0);
        // The target is worked out in board units and then turned into pixels, so the limit is
        // tested the same way at whatever scale the screen has.
        const Vec2 to = BoardPx(Board("weapon")->posXY[0] + Vec3{c.units, 0, 0});
        // Marked after the screen has opened, so sounds from opening it are not counted.
        MarkSounds();
        if (c.units == 0)
            Tap(from);
        else
            Drag(from, to);
        EXPECT_EQ(gm->localstate, c.dialog ? CraftState::Dialog : CraftState::Normal) << c.units;
        EXPECT_EQ(Values(gm->weaponArr, 3), (std::vector<int>{5, 3, -1})) << c.units;
        EXPECT_EQ(CellAt("weapon", 0)->transform().localPosition, Board("weapon")->posXY[0]) << c.units;
        // Picked up (8); a tap puts it down with a sound (9), a slightly longer slide back is silent.
        EXPECT_EQ(SoundsSinceMark(), c.dialog ? (std::vector<int>{8, 9}) : (std::vector<int>{8})) << c.units;
    }
}

// A drop has three outcomes: equal ids below the top one merge into id + 1, a free slot takes the
// item, and anything else sends the cell back. Each "after" list covers only the leading slots
// that the case is about.
TEST_F(CraftBoard, ADropOnASlotMovesMergesOrReturns) {
    struct Case {
        std::vector<int> items;  // slots 0, 1, ...
        int from, to;
        std::vector<int> after;
        std::vector<int> sounds;  // after the pick-up (8)
    };
    const Case cases[] = {
        {{5, 5}, 1, 0, {6, -1}, {7}},        // a merge: one 6 in the target, the source free
        {{19, 19}, 1, 0, {19, 19}, {9}},     // the best items do not merge
        {{5, 4}, 1, 0, {5, 4}, {9}},         // different items: back to its slot
        {{5, 4}, 0, 2, {-1, 4, 5}, {9}},     // a free slot: moved
        {{0, 0, 7}, 0, 1, {-1, 1, 7}, {7}},  // merges work for id 0 too
    };
    for (const Case& c : cases) {
        OpenWeapons(c.items);
        MarkSounds();
        Drag(SlotPx(c.from), SlotPx(c.to));
        EXPECT_EQ(Values(gm->weaponArr, c.after.size()), c.after) << c.from << "->" << c.to;
        // The cells keep their own ids apart from the saved array, so both are compared; a drop
        // that updated only one would leave the picture and the data out of step.
        std::vector<int> cells = Cells("weapon");
        cells.resize(c.after.size());
        EXPECT_EQ(cells, c.after) << "cells follow the array";
        std::vector<int> sounds = {8};
        sounds.insert(sounds.end(), c.sounds.begin(), c.sounds.end());
        EXPECT_EQ(SoundsSinceMark(), sounds) << c.from << "->" << c.to;
        for (int k = 0; k < craft::kSlots; ++k)
            if (Cell* cell = CellAt("weapon", k)) {
                // A cell's index must follow it to its new slot, because it names the slot the
                // cell stands for.
                EXPECT_EQ(cell->index, k);
                EXPECT_EQ(cell->transform().localPosition, Board("weapon")->posXY[k]);
            }
    }
}

TEST_F(CraftBoard, ADropFarFromEverySlotAndFromTheTrashReturnsSilently) {
    OpenWeapons({5, 3});
    MarkSounds();
    // Below the board, well left of the trash: no slot within 50 units, the trash far away.
    Drag(SlotPx(1), BoardPx(Board("weapon")->posXY[21] + Vec3{0, -180, 0}));
    EXPECT_EQ(Values(gm->weaponArr, 2), (std::vector<int>{5, 3}));
    EXPECT_EQ(CellAt("weapon", 1)->transform().localPosition, Board("weapon")->posXY[1]);
    EXPECT_EQ(SoundsSinceMark(), (std::vector<int>{8}));
    // The flag has to be cleared even when the drop comes to nothing, since a set flag blocks the
    // next pick-up.
    EXPECT_FALSE(gm->isTouch);
}

// In {7, 7, 3} only the 3 may go. In {0, 1} the 0 is a real item and can be thrown away; an empty
// slot is -1. Sound 10 goes with an accepted item and 49 with a refusal.
TEST_F(CraftBoard, TheTrashRefusesTheBestIdAndTheLastItemAndTakesALowerOne) {
    struct Case {
        std::vector<int> items;
        int slot;
        bool taken;
    };
    const Case cases[] = {
        {{7, 7, 3}, 0, false},  // the best id, though another 7 lies there
        {{7, 7, 3}, 1, false}, {{7, 7, 3}, 2, true}, {{3}, 0, false},  // the last item
        {{0, 1}, 0, true},
    };
    for (const Case& c : cases) {
        OpenWeapons(c.items);
        const int equipped = gm->weapon_id;
        MarkSounds();
        Drag(SlotPx(c.slot), TrashPx());
        std::vector<int> after = c.items;
        if (c.taken) after[static_cast<size_t>(c.slot)] = -1;
        EXPECT_EQ(Values(gm->weaponArr, after.size()), after) << c.slot;
        EXPECT_EQ(SoundsSinceMark(), (std::vector<int>{8, c.taken ? 10 : 49})) << c.slot;
        // A destroyed cell can still be reachable for a moment, so one that is being destroyed
        // counts as gone.
        EXPECT_EQ(CellAt("weapon", c.slot) != nullptr && !CellAt("weapon", c.slot)->isDestroying(), !c.taken);
        // One more frame gives the screen the chance to update the equipped id from the changed
        // board before it is compared.
        engine.RunFrames(1);
        EXPECT_EQ(gm->weapon_id, equipped) << "throwing away never lowers the equipped id";
    }
}

TEST_F(CraftBoard, TheFirstSlotInSlotOrderWithinReachDecidesNotTheNearest) {
    // Slots 60 units apart in a row, so a release can be within 50 of two of them.
    SetBoard(gm->weaponArr, {-1, -1, -1, -1, -1, -1, -1, 4});
    RecordAdAt(clocks.serverNow, clocks.deviceNow);
    ScreenCraft::selectType = "weapon";
    // The steps of Open are written out here because the slots must be moved after the scene is
    // loaded but before its first frame, when the boards take their positions.
    engine.LoadSceneNow("Craft");
    screen = ScreenCraft::OnMainCamera();
    screen->clocks = clocks.Make();
    engine::GameObject* base = screen->basefield.get();
    // The grid is switched off so that it does not lay the slots out again over the positions set
    // by hand.
    base->GetComponent<SlotGrid>()->SetEnabled(false);
    // Slot k lands at 60k - 700, so slot 2 is at -580 and slot 3 at -520. A release at -545 is
    // then 35 units from the first and 25 from the second.
    for (int k = 0; k < craft::kSlots; ++k)
        base->transform.GetChild(static_cast<size_t>(k))->transform.localPosition = {k * 60.f - 700, 0, 0};
    engine.RunFrames(1);
    // Checks that the boards really took the hand-made row; without it the drop below would prove
    // nothing about slot order.
    ASSERT_EQ(Board("weapon")->posXY[3], (Vec3{-520, 0, 0}));

    // From slot 7 to 35 units past slot 2: slot 3 is nearer (25), slot 2 comes first (35).
    Drag(SlotPx(7), BoardPx({-545, 0, 0}));
    EXPECT_EQ(gm->weaponArr[2], 4);
    EXPECT_EQ(gm->weaponArr[3], -1);
    EXPECT_EQ(gm->weaponArr[7], -1);
}

TEST_F(CraftBoard, TheCellFollowsTheFingerAtItsPickUpOffsetInTheSameFrame) {
    OpenWeapons({5});
    Cell* cell = CellAt("weapon", 0);
    const float perPx = BoardUnitsPerPixel();
    // Gripping the cell off its centre shows that it keeps its distance to the finger and does not
    // jump to centre itself under it.
    const Vec2 grab = SlotPx(0) + Vec2{20, -15};  // off the centre
    engine.input().QueuePointerMove(grab);
    engine.input().QueuePointerDown(grab);
    engine.RunFrames(1);
    ASSERT_TRUE(cell->isMoved);
    EXPECT_TRUE(gm->isTouch);
    // Each step is measured from the grab point, not from the step before, so an error that built
    // up between moves would show. A single frame follows each move, which leaves no room for lag.
    for (Vec2 step : {Vec2{37, 0}, Vec2{-80, 55}, Vec2{300, 120}}) {
        engine.input().QueuePointerMove(grab + step);
        engine.RunFrames(1);
        // Pixel y grows downward and board y upward, hence the minus sign: a step of (-80, 55)
        // moves the cell left and down.
        const Vec3 expected = Board("weapon")->posXY[0] + Vec3{step.x * perPx, -step.y * perPx, 0};
        EXPECT_NEAR(cell->transform().localPosition.x, expected.x, 0.05f);
        EXPECT_NEAR(cell->transform().localPosition.y, expected.y, 0.05f);
    }
    engine.input().QueuePointerUp(grab + Vec2{300, 120});
    engine.RunFrames(1);
    EXPECT_FALSE(cell->isMoved);
    EXPECT_FALSE(gm->isTouch);
}

// The two 5s would merge if the drag were accepted, so an unchanged pair means that the pick-up
// was refused.
TEST_F(CraftBoard, NothingIsPickedUpWhileTheDialogIsOpenOrAnotherTouchIsUnderWay) {
    OpenWeapons({5, 5});
    gm->isTouch = true;
    Drag(SlotPx(1), SlotPx(0));
    EXPECT_EQ(Values(gm->weaponArr, 2), (std::vector<int>{5, 5}));
    gm->isTouch = false;
    Tap(SlotPx(1));
    ASSERT_EQ(gm->localstate, CraftState::Dialog);
    // The dialog's shade covers the board; the state alone would refuse the pick-up too.
    Drag(SlotPx(1), SlotPx(0));
    EXPECT_EQ(Values(gm->weaponArr, 2), (std::vector<int>{5, 5}));
    EXPECT_FALSE(CellAt("weapon", 0)->isMoved);
}

// Merging repeats until no pair is left. In {4, 1, 0, 0, 2} the zeros make a 1, the two 1s make a
// 2 and the two 2s make a 3, which leaves {4, 3}. In {19, 19, 18, 18} the 18s make a third 19, and
// top items stay apart. Gaps close up, and the freed slots at the end become -1.
TEST_F(CraftBoard, SortMergesEveryPairFromSlotZeroThenOrdersBestFirst) {
    struct Case {
        std::vector<int> items;
        std::vector<int> sorted;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 3}, {3, 2}},
        {{19, 19, 18, 18}, {19, 19, 19}},
        {{-1, 2, -1, 7, 2}, {7, 3}},
        {{4, 1, 0, 0, 2}, {4, 3}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        craft::BoardArray arr;
        SetBoard(arr, c.items);
        SortBoard(arr);
        std::vector<int> expected = c.sorted;
        expected.resize(craft::kSlots, -1);
        EXPECT_EQ(Values(arr), expected);
    }
    // The same sort is now run through the screen's operation, which must also bring the cells
    // into line with the array.
    OpenWeapons({0, 0, 0, 0, 3});
    MarkSounds();
    ASSERT_TRUE(engine.CallOperation("ScreenCraft.Sort"));
    engine.RunFrames(1);
    EXPECT_EQ(Values(gm->weaponArr, 3), (std::vector<int>{3, 2, -1}));
    std::vector<int> cells = Cells("weapon");
    EXPECT_EQ((std::vector<int>{cells[0], cells[1], cells[2]}), (std::vector<int>{3, 2, -1}));
    EXPECT_EQ(SoundsSinceMark(), (std::vector<int>{25}));
}

TEST_F(CraftBoard, TheHandShowsAPairWhileTheWeaponIsBelowTwoAndGoesAwayAfter) {
    // Set before the screen opens, because the hand is already expected once the first frame has
    // run.
    gm->weapon_id = 0;
    OpenWeapons({1, 0, 1});
    CraftPanel* board = Board("weapon");
    engine::GameObject* hand = board->hand.get();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(board->isHand);
    EXPECT_EQ(board->firstVec3, board->posXY[0]);
    EXPECT_EQ(board->secondVec3, board->posXY[2]);
    // The hand takes about a second each way: after one second it is over the second item of the
    // pair, after two it is back over the first. The 0 in slot 1 has no partner and is passed
    // over.
    engine.RunFor(1.0);
    EXPECT_NEAR(hand->transform.localPosition.x, board->posXY[2].x, 0.5f);
    engine.RunFor(1.0);
    EXPECT_NEAR(hand->transform.localPosition.x, board->posXY[0].x, 0.5f);
    EXPECT_EQ(Board("helmet")->hand.get(), nullptr) << "a lone helmet has no pair: no hand";

    // The merge lifts the weapon to 2: the next check removes the hand.
    Drag(SlotPx(2), SlotPx(0));
    // Merging two 1s gives a 2, which becomes the equipped id. The flag drops at once, while the
    // hand object itself is gone only after another frame.
    EXPECT_EQ(gm->weapon_id, 2);
    EXPECT_FALSE(board->isHand);
    engine.RunFrames(1);
    EXPECT_EQ(board->hand.get(), nullptr);
}

// ---------------------------------------------------------------- the reward cell

TEST_F(CraftBoard, ARewardCellTakesTheFirstFreeSlotAndAFullBoardGetsNone) {
    // Slot 4 is the only gap on a board otherwise filled with 3s, so there is just one place for
    // the box to go.
    std::vector<int> full(craft::kSlots, 3);
    full[4] = -1;
    OpenWeapons(full);
    Board("weapon")->EnableRandomRewardItem();
    EXPECT_EQ(Cells("weapon")[4], -2);
    // The array still says the slot is free while the box lies there, so code looking for room has
    // to check the cells as well.
    EXPECT_EQ(gm->weaponArr[4], -1) << "the reward cell is never written into the array";
    Board("weapon")->EnableRandomRewardItem();
    EXPECT_EQ(Board("weapon")->RewardSlot(), 4) << "no room left: no second one";
    for (int k = 0; k < craft::kSlots; ++k) {
        if (k == 4) continue;
        EXPECT_EQ(Cells("weapon")[static_cast<size_t>(k)], 3);
    }
}

// The weapon tab is the one showing, so it alone is sorted and loses its box. The other boards
// keep theirs in slot 1, behind the item in slot 0.
TEST_F(CraftBoard, ASortRemovesThatBoardsRewardCellOnly) {
    OpenWeapons({2, 2});
    for (const char* type : craft::kTypes) Board(type)->EnableRandomRewardItem();
    ASSERT_TRUE(engine.CallOperation("ScreenCraft.Sort"));
    engine.RunFrames(1);
    EXPECT_EQ(Board("weapon")->RewardSlot(), -1);
    EXPECT_EQ(Values(gm->weaponArr, 2), (std::vector<int>{3, -1}));
    EXPECT_EQ(Board("helmet")->RewardSlot(), 1);
    EXPECT_EQ(Board("armor")->RewardSlot(), 1);
}

TEST_F(CraftBoard, TappingTheBoxShowsTheAdAndTheRewardBecomesAnItemBelowTheEquippedOne) {
    OpenWeapons({7});
    for (const char* type : craft::kTypes) Board(type)->EnableRandomRewardItem();
    const int slot = Board("weapon")->RewardSlot();
    ASSERT_EQ(slot, 1);
    // Both clocks are changed after opening, which recorded a time of its own, so the values found
    // later can only come from the tap.
    clocks.serverNow = 4321;
    clocks.deviceNow = 98765;
    Tap(SlotPx(slot));
    EXPECT_EQ(fakeAds->Count("ShowRewardedAd android-rewarded randomItemRewarded"), 1);
    engine.RunFrames(1);
    EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShown, 4321u) << "recorded at the tap";
    EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShownLocal, 98765u);
    EXPECT_EQ(engine.prefs().GetString("LastRandomItemAdWatched"), "4321") << "and saved";
    EXPECT_EQ(Cells("weapon")[static_cast<size_t>(slot)], -2) << "nothing until the ad was watched";

    MarkSounds();
    fakeAds->Fire(AdKind::Rewarded, AdNotification::RewardReceived);
    engine.RunFrames(1);
    const int id = gm->weaponArr[static_cast<size_t>(slot)];
    // With 7 equipped the draw covers 0 to 6, so a reward does not match or beat what the player
    // already has.
    EXPECT_GE(id, 0);
    EXPECT_LE(id, 6);
    EXPECT_EQ(Cells("weapon")[static_cast<size_t>(slot)], id);
    EXPECT_FALSE(CellAt("weapon", slot)->rewardedImage->activeSelf());
    EXPECT_EQ(engine.prefs().GetInt("weaponArr" + std::to_string(slot)), id) << "saved at once";
    EXPECT_EQ(Board("helmet")->RewardSlot(), -1) << "the other boxes go";
    EXPECT_EQ(Board("armor")->RewardSlot(), -1);
    EXPECT_EQ(SoundsSinceMark(), (std::vector<int>{7}));

    // A second notice of the same reward grants nothing more.
    fakeAds->Fire(AdKind::Rewarded, AdNotification::RewardReceived);
    // By now the box is an ordinary item, so a repeated notice must neither draw again nor change
    // its id.
    engine.RunFrames(1);
    EXPECT_EQ(gm->weaponArr[static_cast<size_t>(slot)], id);
}

// The time is recorded by the tap and does not depend on an ad being shown. The box stays a box
// and the array keeps -1, so no item is given without an ad.
TEST_F(CraftBoard, WithoutAnAdReadyTheTapStillRecordsTheTimeAndTheBoxStays) {
    OpenWeapons({7});
    fakeAds->rewardedReady = false;
    Board("weapon")->EnableRandomRewardItem();
    clocks.serverNow = 5555;
    Tap(SlotPx(1));
    engine.RunFrames(1);
    EXPECT_EQ(fakeAds->Count("ShowRewardedAd"), 0);
    EXPECT_EQ(gm->lastTimeWhenRandomItemAdWasShown, 5555u);
    EXPECT_EQ(Cells("weapon")[1], -2);
    EXPECT_EQ(gm->weaponArr[1], -1);
}

TEST_F(CraftBoard, RandomItemsLieBelowTheEquippedIdAndAreZeroWithNothingBetter) {
    OpenWeapons({7});
    std::set<int> seen;
    // Each pass puts a box in the next free slot and turns it into an item, so the loop fills the
    // board beside the 7 in slot 0. The draws stay below 7 and leave the range as it was.
    for (int n = 1; n < craft::kSlots; ++n) {
        Board("weapon")->EnableRandomRewardItem();
        Cell* box = CellAt("weapon", Board("weapon")->RewardSlot());
        box->GenerateRandomItem();
        ASSERT_GE(box->id, 0);
        ASSERT_LE(box->id, 6);
        seen.insert(box->id);
    }
    EXPECT_GT(seen.size(), 1u) << "a draw, not a fixed id";

    SetBoard(gm->armorArr, {0});
    // Nothing lies below id 0, so the draw must stop at 0; going one lower would give -1, which
    // means an empty slot.
    gm->armor_id = 0;
    Board("armor")->EnableRandomRewardItem();
    Cell* box = CellAt("armor", 1);
    box->GenerateRandomItem();
    EXPECT_EQ(box->id, 0);
    EXPECT_EQ(gm->armorArr[1], 0);
}

// The 4 and the box trade places: the item goes from slot 1 to slot 2 and the box from 2 to 1. The
// box counts as free room for a drop, so sound 9 is the one for a plain move.
TEST_F(CraftBoard, AnItemDroppedOnTheBoxTakesItsSlotAndTheBoxMovesAsideSoTheRewardOverwritesNothing) {
    OpenWeapons({9, 4});
    gm->weapon_id = 9;
    Board("weapon")->EnableRandomRewardItem();
    ASSERT_EQ(Board("weapon")->RewardSlot(), 2);
    MarkSounds();
    Drag(SlotPx(1), SlotPx(2));
    EXPECT_EQ(Values(gm->weaponArr, 3), (std::vector<int>{9, -1, 4}));
    EXPECT_EQ(Cells("weapon")[1], -2) << "the box took the slot the item left";
    EXPECT_EQ(CellAt("weapon", 1)->index, 1);
    EXPECT_EQ(CellAt("weapon", 1)->transform().localPosition, Board("weapon")->posXY[1]);
    EXPECT_EQ(SoundsSinceMark(), (std::vector<int>{8, 9}));

    // The reward is written at the box's index. Had that stayed at 2 after the swap, the new item
    // would have replaced the 4.
    CellAt("weapon", 1)->GenerateRandomItem();
    EXPECT_EQ(gm->weaponArr[2], 4) << "the item stays";
    EXPECT_GE(gm->weaponArr[1], 0);
    EXPECT_EQ(Cells("weapon")[1], gm->weaponArr[1]);
}

// ---------------------------------------------------------------- a plain draggable

TEST_F(CraftBoard, ATargetFollowsTheFingerAndStaysWhereItIsLetGo) {
    Open();
    engine::GameObject* go = engine.CreateObject("Token");
    go->transform.localPosition = {-6, 3, 0};
    auto* target = go->AddComponent<Target>();
    engine.RunFrames(1);
    engine::Camera* cam = engine::Camera::main();
    const Vec2 grab = cam->WorldToScreenPoint({-5.8f, 3.1f, 0});
    engine.input().QueuePointerMove(grab);
    engine.input().QueuePointerDown(grab);
    engine.RunFrames(1);
    ASSERT_TRUE(target->isMoved);
    // The offset is the object's position minus the grab point: (-6, 3) - (-5.8, 3.1) = (-0.2,
    // -0.1). Added to the release point (-3.8, 0.1), it gives the final (-4, 0).
    EXPECT_NEAR(target->delta.x, -0.2f, 1e-3f);
    EXPECT_NEAR(target->delta.y, -0.1f, 1e-3f);
    const Vec2 to = cam->WorldToScreenPoint({-3.8f, 0.1f, 0});
    // The last move and the release are queued together, so the object must take up the new
    // position before the release ends the drag.
    engine.input().QueuePointerMove(to);
    engine.input().QueuePointerUp(to);
    engine.RunFrames(2);
    EXPECT_FALSE(target->isMoved);
    EXPECT_NEAR(go->transform.position().x, -4, 1e-3f);
    EXPECT_NEAR(go->transform.position().y, 0, 1e-3f);
    EXPECT_FALSE(gm->isTouch) << "a plain draggable is not a craft touch";
}

}  // namespace
