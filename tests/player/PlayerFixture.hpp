#pragma once
// A small battle without the battle loop: the game state with its tables, a sound object with
// silent clips, the dinosaur from its template with its HUD, and enemies that stand still and
// note every hit. 50 frames per second, so every frame runs exactly one fixed step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/SilentSoundManager.hpp"
#include "battle/LevelManager.hpp"
#include "content/PlayerHud.hpp"
#include "content/PlayerTemplate.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Animator.hpp"
#include "engine/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/UI.hpp"
#include "player/Player.hpp"
#include "support/StatePrinting.hpp"
#include "support/TestSupport.hpp"

namespace player_test {

// An enemy that notes the blows it takes and never moves.
class RecordingEnemy final : public EnemyBase {
public:
    struct Hit {
        float n, punch;
    };
    std::vector<Hit> hits;
    void Damage_Physical(float n, float punch) override { hits.push_back({n, punch}); }
    void FixedUpdate() override {}
};

// The battle loop reduced to what the player touches: its state, the pause flag and Results.
class RecordingLevel final : public LevelManager {
public:
    int results = 0;
    void Awake() override {}
    void Start() override {}
    void Update() override {}
    void LateUpdate() override {}
    void Results() override { ++results; }
};

class PlayerWorld : public ::testing::Test {
protected:
    static constexpr int kFps = 50;  // one fixed step of 0.02 s per frame

    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine.SetFps(kFps);
        gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        gm->Init_vars();
        gm->spell_levels_arr[0] = 0;
        sm = MakeSound();
        gm->SM = sm;
    }

    // The dinosaur and its HUD; its Start runs in the first frame.
    Player* Spawn(bool start = true) {
        engine::GameObject* go = engine.Instantiate(content::PlayerPrefab());
        player = go->GetComponent<Player>();
        canvas = engine::UI::CreateCanvas(engine, "HUD");
        content::BuildPlayerHud(canvas, player);
        if (start) engine.RunFrames(1);
        return player;
    }

    RecordingLevel* MakeLevel(LevelState state = LevelState::Battle) {
        auto* lm = engine.CreateObject("Main Camera")->AddComponent<RecordingLevel>();
        lm->state = state;
        lm->isPauseAvaliable = true;
        gm->LM = lm;
        return lm;
    }

    // An enemy `ahead` units in front of the dinosaur's feet, on depth line 1, counted as alive.
    RecordingEnemy* AddEnemy(float ahead) {
        engine::GameObject* go = engine.CreateObject("Enemy");
        go->tag = "Enemy";
        const engine::Vec3 p = player->transform().position();
        go->transform.SetPosition({p.x + ahead, -0.7f, 20});
        go->AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1.6f}, engine::Vec2{0, 0.8f});
        auto* enemy = go->AddComponent<RecordingEnemy>();
        gm->enemyArr.push_back(enemy);
        return enemy;
    }

    void PlaceAt(float x) { player->transform().SetPosition({x, -1, 10}); }
    float X() const { return player->transform().position().x; }
    engine::Animator& Anim() { return *player->animator; }

    // How often sound number n was played so far.
    int PlaysOf(int n) { return test_support::PlaysOf(engine, *sm, n); }

    engine::Engine engine;
    GameManager* gm = nullptr;
    SoundManager* sm = nullptr;
    Player* player = nullptr;
    engine::GameObject* canvas = nullptr;

private:
    SoundManager* MakeSound() { return core_test::MakeSilentSoundManager(engine); }
};

}  // namespace player_test
