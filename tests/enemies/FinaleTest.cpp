// The finale: the walk to the egg counted in frames, the dinosaur dressed as the player, the egg
// that opens and shows the baby, the texts sliding into place in 0.3 s, and the way back.
#include <gtest/gtest.h>

#include <string>

#include "../core/SilentSoundManager.hpp"
#include "../support/TestSupport.hpp"
#include "content/Content.hpp"
#include "content/SoundBank.hpp"
#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "enemies/FinalDino.hpp"
#include "enemies/Final_Egg.hpp"
#include "enemies/ScreenFinal.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/TextCodec.hpp"
#include "engine/UI.hpp"

namespace {

class FinaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        content::RegisterContent(engine);
        gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        gm->Init_vars();
        gm->language = "EN";
        sound = core_test::MakeSilentSoundManager(engine);
    }
    // The scene, before its first frame.
    ScreenFinal* Load() {
        engine.LoadSceneNow("Final");
        screen = engine.FindObjectOfType<ScreenFinal>();
        return screen;
    }
    float DinoX() const { return screen->dino->transform().position().x; }
    int Sounds(int n) { return test_support::PlaysOf(engine, *sound, n); }
    // Runs frames until the egg has opened and the texts are on their way; false after `limit`.
    bool RunUntilEnded(int limit = 1200) {
        for (int i = 0; i < limit && !screen->btnBack->activeSelf(); ++i) engine.RunFrames(1);
        return screen->btnBack->activeSelf();
    }

    engine::Engine engine;
    GameManager* gm = nullptr;
    SoundManager* sound = nullptr;
    ScreenFinal* screen = nullptr;
};

TEST_F(FinaleTest, TheDinosaurWalksFromMinusFourteenAndStopsAtTheEggAfter387Steps) {
    ASSERT_NE(Load(), nullptr);
    engine.RunFrames(1);
    EXPECT_NEAR(DinoX(), -14 + 0.03f, 1e-4);  // placed on the first frame, then the first step
    EXPECT_EQ(screen->dino->transform().position().y, -0.92f);
    EXPECT_EQ(screen->dino->animator->CurrentState(), "PlayerRun");
    EXPECT_FALSE(screen->egg->animator->enabled());  // the egg stands still

    int frames = 1;
    while (screen->state == FinalState::Walk && frames < 1000) {
        engine.RunFrames(1);
        ++frames;
    }
    // 387 steps of 0.03 take x from -14 to -2.39; the frame after them sees it and stops.
    EXPECT_EQ(frames, 388);
    EXPECT_NEAR(DinoX(), -2.39f, 1e-3);
    EXPECT_GE(DinoX(), -2.4f);
    EXPECT_EQ(screen->dino->animator->CurrentState(), "PlayerBreathe");
    EXPECT_TRUE(screen->egg->animator->enabled());
    EXPECT_EQ(screen->egg->animator->CurrentState(), "Egg_open");
    engine.RunFor(0.5);
    EXPECT_NEAR(DinoX(), -2.39f, 1e-3);  // standing
}

TEST_F(FinaleTest, TheWalkTakesTheSameGameTimeAtEveryFrameRate) {
    // 388 frames at 60 fps; another display sees the dinosaur at the egg within a frame of that (the
    // frame that sees it stop is one of its own).
    for (int fps : {30, 60, 144, 240}) {
        engine.SetFps(fps);
        ASSERT_NE(Load(), nullptr);
        const double start = engine.time();
        while (screen->state == FinalState::Walk && engine.time() - start < 20) engine.RunFrames(1);
        EXPECT_NEAR(engine.time() - start, 388.0 / 60, 1.0 / 60 + 1.0 / fps) << fps << " fps";
        EXPECT_NEAR(DinoX(), -2.39f, 0.03f * 60 / fps + 1e-3) << fps << " fps";
    }
}

TEST_F(FinaleTest, TheDinosaurWearsThePlayersItemsAndItsOwnJawFromHelmetEightOn) {
    struct Case {
        int helmet, armor, weapon;
        const char* jaw;
    };
    const Case cases[] = {
        {0, 0, 0, "Player/Jaw"},
        {6, 3, 11, "Player/Jaw"},  // helmet 7 keeps the bare jaw
        {7, 9, 14, "Helmets/Jaw_8"},
        {19, 19, 19, "Helmets/Jaw_20"},
    };
    auto& resources = engine.Sys<engine::Resources>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.helmet);
        gm->helmet_id = c.helmet;
        gm->armor_id = c.armor;
        gm->weapon_id = c.weapon;
        Load();
        engine.RunFrames(1);
        FinalDino& dino = *screen->dino;
        EXPECT_EQ(dino.helmet->sprite,
                  resources.LoadSprite("Helmets/Helmet_" + std::to_string(c.helmet + 1)));
        EXPECT_EQ(dino.armor->sprite, resources.LoadSprite("Armor/Armor_" + std::to_string(c.armor + 1)));
        EXPECT_EQ(dino.weapon->sprite, resources.LoadSprite("Guns/Gun_" + std::to_string(c.weapon + 1)));
        EXPECT_EQ(dino.jaw->sprite, resources.LoadSprite(c.jaw));
        EXPECT_TRUE(dino.radar->activeSelf());
    }
}

TEST_F(FinaleTest, TheTextsAreTheGamesOwnInEachLanguage) {
    struct Case {
        const char* language;
        const char *congr, *thanx;
    };
    const Case cases[] = {
        {"EN", "CONGRATULATIONS!", "Thank you for playing!"},
        {"RU", "ÏÎÇÄĞÀÂËßÅÌ!", "Ñïàñèáî çà èãğó!"},  // stored as the game keeps them
    };
    for (const Case& c : cases) {
        gm->language = c.language;
        Load();
        engine.RunFrames(1);
        EXPECT_EQ(screen->txtCongr->text, c.congr);
        EXPECT_EQ(screen->txtThanx->text, c.thanx);
        gm->language = "DE";
        screen->Translate();  // another language keeps them
        EXPECT_EQ(screen->txtThanx->text, c.thanx);
    }
    EXPECT_EQ(engine::DecodeGameText("ÏÎÇÄĞÀÂËßÅÌ!"), "ПОЗДРАВЛЯЕМ!");
    EXPECT_EQ(engine::DecodeGameText("Ñïàñèáî çà èãğó!"), "Спасибо за игру!");
}

TEST_F(FinaleTest, TheEggOpensShowsTheBabyAndTheTextsSlideIntoPlaceInAThirdOfASecond) {
    Load();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(screen->egg->animator->CurrentState(), "Baby");
    EXPECT_EQ(Sounds(sounds::kEggCrack), 3);
    EXPECT_EQ(Sounds(sounds::kEggHatch), 1);
    EXPECT_EQ(Sounds(sounds::kFinaleFanfare), 1);
    EXPECT_TRUE(screen->celebration->activeSelf());
    EXPECT_TRUE(screen->txtCongr->gameObject().activeSelf());
    EXPECT_TRUE(screen->txtThanx->gameObject().activeSelf());

    const float congrEnd = screen->p1->transform.position().y, thanxEnd = screen->p2->transform.position().y;
    EXPECT_GT(screen->txtCongr->transform().position().y, congrEnd);  // still sliding down
    engine.RunFrames(17);                                             // 0.283 s
    EXPECT_GT(screen->txtCongr->transform().position().y, congrEnd);
    engine.RunFrames(1);  // 0.3 s
    EXPECT_FLOAT_EQ(screen->txtCongr->transform().position().y, congrEnd);
    EXPECT_FLOAT_EQ(screen->txtThanx->transform().position().y, thanxEnd);
    EXPECT_GT(congrEnd, thanxEnd);  // the congratulation above the thanks
}

TEST_F(FinaleTest, TheBackButtonLeadsToTheMapWithAShortFadeAndTheMapsMusicOnce) {
    Load();
    ASSERT_TRUE(RunUntilEnded());
    auto* back = screen->btnBack->GetComponent<engine::Button>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->binding, "ScreenFinal.ToMap");
    back->Click();
    EXPECT_EQ(gm->sceenName, "Map");
    EXPECT_TRUE(gm->isMusicChenged);
    gm->isMusicChenged = false;
    back->Click();  // one press only: no second transition
    EXPECT_FALSE(gm->isMusicChenged);
    engine.RunFrames(1);  // 0.017 s: still fading
    EXPECT_EQ(engine.ActiveScene(), "Final");
    engine.RunFrames(1);  // 0.033 s: the 0.02 s fade is over and the map loaded
    EXPECT_EQ(engine.ActiveScene(), "Map");
}

TEST_F(FinaleTest, TheBattleMusicGivesWayToTheFinalesTheme) {
    sound->PlayMusic(sounds::kBattleMusic);
    Load();
    engine.RunFor(0.55);
    EXPECT_EQ(sound->musName, 0);
    engine.RunFor(0.1);
    EXPECT_EQ(sound->musName, sounds::kFinaleTheme);
}

TEST_F(FinaleTest, StartedWithoutTheGameStateItGoesToTheLoader) {
    engine.Destroy(&gm->gameObject());
    engine.RunFrames(1);
    ASSERT_EQ(GameManager::instance, nullptr);
    Load();
    engine.RunFrames(1);
    EXPECT_EQ(engine.ActiveScene(), "Loader");
}

}  // namespace
