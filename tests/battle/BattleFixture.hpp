#pragma once
// A battle scene reduced to what its controller touches: the game state with its tables, a sound
// object with silent clips ("s<n>" is sound n), empty stand-in scenes to transition into, and a
// LevelManager on a camera with its HUD pieces (progress bar, warning, boss bar, backdrop, pause
// screen). Enemies come from tiny templates whose enemyId is their index in prefabsArr.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/SilentSoundManager.hpp"
#include "battle/LevelManager.hpp"
#include "battle/ProgressBar.hpp"
#include "battle/ScreenPause.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/UI.hpp"
#include "player/Player.hpp"
#include "support/ProgressBarHud.hpp"
#include "support/StatePrinting.hpp"
#include "support/TestSupport.hpp"

namespace battle_test {

// An enemy that stays where it was made and remembers its Init call.
class StillEnemy final : public EnemyBase {
public:
    int line = -1, num = -1;
    void Init(int curLine, int curNum) override {
        line = curLine;
        num = curNum;
        EnemyBase::Init(curLine, curNum);
    }
    void FixedUpdate() override {}
};

// The controller without its own set-up and frame update, for tests that call its operations.
class IdleLevel final : public LevelManager {
public:
    void Start() override {}
    void Update() override {}
    void LateUpdate() override {}
};

class BattleWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        for (const char* name : {"Loader", "Map", "Battle", "Final"})
            engine.RegisterScene(name,
                                 [name](engine::Engine& e) { e.CreateObject(std::string(name) + "Root"); });
        engine.LoadSceneNow("Battle");
        gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        gm->Init_vars();
        gm->language = "EN";
        sm = MakeSound();
        gm->SM = sm;
    }

    // The controller and its HUD; `Level` = IdleLevel keeps Start and Update out of the way.
    template <class Level = LevelManager>
    Level* MakeLevel() {
        engine.BeginBuild();
        engine::GameObject* cam = engine.CreateObject("Main Camera");
        auto* lm = cam->AddComponent<Level>();
        lm->prefabsArr.assign(1, engine::Prefab{});
        for (int index = 1; index <= 20; ++index) lm->prefabsArr.push_back(EnemyTemplate(index));

        engine::GameObject* canvas = engine::UI::CreateCanvas(engine, "HUD");
        lm->progress = test_support::AddProgressBar(engine, canvas);
        lm->warning = Hidden(engine.CreateObject("Warning", canvas));
        lm->bossHp = Hidden(engine.CreateObject("BossHp", canvas));
        lm->back = Hidden(engine.CreateObject("Back", canvas));
        lm->kills = engine.CreateObject("Kills", canvas);
        engine::GameObject* pause = engine.CreateObject("ScreenPause", canvas);
        auto* screen = pause->AddComponent<ScreenPause>();
        screen->txt_pause = engine::UI::CreateText(pause, "Title", "");
        screen->txt_continue = engine::UI::CreateText(pause, "Continue", "");
        screen->txt_quit = engine::UI::CreateText(pause, "Quit", "");
        screen->stats = Hidden(engine.CreateObject("Stats", pause));
        lm->pauseScreen = screen;
        pause->SetActive(false);
        engine.EndBuild();
        gm->LM = lm;
        return lm;
    }

    // A bare dinosaur: walks in from x = -15 on its first frame.
    Player* MakePlayer() {
        player = engine.CreateObject("Player")->AddComponent<Player>();
        return player;
    }

    std::vector<StillEnemy*> Enemies() {
        std::vector<StillEnemy*> out;
        for (auto& ref : gm->enemyArr)
            if (auto* e = dynamic_cast<StillEnemy*>(ref.get())) out.push_back(e);
        return out;
    }

    // How often sound number n was played so far.
    int PlaysOf(int n) { return test_support::PlaysOf(engine, *sm, n); }

    engine::Engine engine;
    GameManager* gm = nullptr;
    SoundManager* sm = nullptr;
    Player* player = nullptr;

private:
    static engine::GameObject* Hidden(engine::GameObject* go) {
        go->SetActive(false);
        return go;
    }

    static engine::Prefab EnemyTemplate(int index) {
        return {"En_" + std::to_string(index), [index](engine::Engine& e) {
                    engine::GameObject* go = e.CreateObject("En_" + std::to_string(index));
                    go->tag = "Enemy";
                    go->AddComponent<StillEnemy>()->enemyId = index;
                    return go;
                }};
    }

    SoundManager* MakeSound() { return core_test::MakeSilentSoundManager(engine); }
};

}  // namespace battle_test
