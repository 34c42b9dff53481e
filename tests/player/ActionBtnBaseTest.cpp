/*
 * Presses the punch button of a spawned dinosaur and follows it from lock to unlock, at 50 frames
 * a second. Action, the key, a controller button and a click all send the same action, set
 * isAvaliable to false and empty the icon. A press alone does not start the refill: that takes
 * StartReload, or Reload to end the wait at once. The tests therefore read isAvaliable, the fill
 * of iconOn and the routine MyTimer side by side.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayerFixture.hpp"
#include "engine/Graphics.hpp"
#include "player/ActionBtnBase.hpp"
#include "player/WeaponController.hpp"

using namespace engine;
using player_test::PlayerWorld;

namespace {

class ActionBtnBaseTest : public PlayerWorld {
protected:
    // The base SetUp comes first, because Spawn needs the engine and the game state it makes. btn
    // only borrows the button, so it is valid as long as the HUD object is.
    void SetUp() override {
        PlayerWorld::SetUp();
        Spawn();
        btn = player->btn_1.get();
    }
    float Fill() const { return btn->iconOn->fillAmount; }

    ActionBtnBase* btn = nullptr;
};

TEST_F(ActionBtnBaseTest, AGameControllerButtonPressesItLikeItsKey) {
    ASSERT_EQ(btn->keyName, "1");
    engine.input().QueueGamepadButton(GamepadButton::A, true);
    engine.RunFrames(1);
    EXPECT_TRUE(player->isPunch);
    EXPECT_FALSE(btn->isAvaliable);
}

TEST_F(ActionBtnBaseTest, APressSendsTheActionAndLocksTheButtonEmpty) {
    EXPECT_TRUE(btn->isAvaliable);
    EXPECT_FLOAT_EQ(Fill(), 1);
    btn->Action();
    EXPECT_TRUE(player->isPunch);
    EXPECT_FALSE(btn->isAvaliable);
    EXPECT_FLOAT_EQ(Fill(), 0);
    EXPECT_FLOAT_EQ(btn->curTime, 0);
}

TEST_F(ActionBtnBaseTest, ASecondPressWhileLockedQueuesNothing) {
    // With this tag the press goes to the weapon's queue, where a second entry would show. A
    // second punch would only set the same flag again.
    btn->btnTag = "SpeedAttack";
    btn->Action();
    btn->Action();
    EXPECT_EQ(player->weapon->spellArr, std::vector<std::string>{"SpeedAttack"});
}

TEST_F(ActionBtnBaseTest, TheButtonStaysEmptyUntilItsActionBegins) {
    btn->btnTag = "Spell_1";
    btn->Action();
    // Three times the ten-second reload, so a refill started by the press itself would be long
    // over.
    engine.RunFor(30);
    EXPECT_FALSE(btn->isAvaliable);
    EXPECT_FLOAT_EQ(Fill(), 0);
}

TEST_F(ActionBtnBaseTest, ATenSecondReloadFillsInHalfSecondStepsAndUnlocksAtTen) {
    btn->Action();
    const double start = engine.time();
    btn->StartReload();
    // The first sample is taken before any frame runs, so it is the 0 of an empty icon. Later only
    // changes are kept: one step each 0.5 s of 10 s is 0.05.
    std::vector<float> fills{Fill()};
    double unlockedAt = -1;
    // Twelve seconds at most, so a timer that never unlocks fails the checks below instead of
    // looping for ever.
    for (int i = 0; i < 12 * kFps && unlockedAt < 0; ++i) {
        engine.RunFrames(1);
        if (Fill() != fills.back()) fills.push_back(Fill());
        if (btn->isAvaliable) unlockedAt = engine.time() - start;
    }
    ASSERT_EQ(fills.size(), 21u);  // 0, 0.05 .. 0.95, then full
    for (int k = 0; k < 20; ++k) EXPECT_NEAR(fills[k], k * 0.05f, 1e-6) << k;
    EXPECT_FLOAT_EQ(fills.back(), 1);
    EXPECT_NEAR(unlockedAt, 10.0, 1e-6);
    EXPECT_FALSE(btn->IsRoutineRunning("MyTimer"));
}

TEST_F(ActionBtnBaseTest, ReloadEndsTheWaitAtOnce) {
    btn->Action();
    btn->StartReload();
    engine.RunFor(2);
    btn->Reload();
    EXPECT_TRUE(btn->isAvaliable);
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_FALSE(btn->IsRoutineRunning("MyTimer"));
}

TEST_F(ActionBtnBaseTest, InitSetsTheIconsAndTheReloadTime) {
    btn->Init("BtnSpellOn0003", "BtnSpellOff0003", 20);
    auto& res = engine.Sys<Resources>();
    EXPECT_EQ(btn->iconOn->sprite, res.LoadSprite("Icon_Spell/BtnSpellOn0003"));
    EXPECT_EQ(btn->iconOff->sprite, res.LoadSprite("Icon_Spell/BtnSpellOff0003"));
    // If both names led to the same sprite, or to null, the two checks above would still hold.
    EXPECT_NE(btn->iconOn->sprite, btn->iconOff->sprite);
    EXPECT_FLOAT_EQ(btn->maxTime, 20);
}

TEST_F(ActionBtnBaseTest, ItsKeyAndItsOnScreenButtonPressItToo) {
    EXPECT_EQ(btn->gameObject().name, "Punch");
    EXPECT_EQ(btn->keyLabel->text, btn->keyName);
    engine.input().QueueKeyDown(btn->keyName);
    engine.RunFrames(1);
    EXPECT_TRUE(player->isPunch);
    EXPECT_FALSE(btn->isAvaliable);

    // Unlocks the button and clears the flag, so that only the click can set it again.
    btn->Reload();
    player->isPunch = false;
    btn->gameObject().GetComponent<Button>()->Click();
    EXPECT_TRUE(player->isPunch);
}

// The press reaches the dinosaur through gm->player. With that link empty nothing can be sent, and
// a locked button would wait for an action that never begins.
TEST_F(ActionBtnBaseTest, WithoutADinosaurAPressDoesNotLockTheButton) {
    gm->player = nullptr;
    btn->Action();
    EXPECT_TRUE(btn->isAvaliable);
    EXPECT_FLOAT_EQ(Fill(), 1);
}

}  // namespace
