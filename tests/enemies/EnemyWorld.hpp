#pragma once
// A battle reduced to what enemies touch: the game state with its tables, the sound object with
// the real clips, the pool with the battle's entries, a dinosaur that stands still (its behaviour
// switched off; its body collider, tag "Player", still takes shots) and a battle controller with
// its warning, progress bar and boss bar, whose own set-up is skipped. The controller's frame
// update runs only once a test puts it into "Battle".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/LevelManager.hpp"
#include "battle/ProgressBar.hpp"
#include "content/EffectTemplates.hpp"
#include "content/EnemyTemplates.hpp"
#include "content/SoundManagerPrefab.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/Boss_HP.hpp"
#include "enemies/EnemyBase.hpp"
#include "enemies/EnemyProjectiles.hpp"
#include "engine/Animator.hpp"
#include "engine/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Physics2D.hpp"
#include "engine/UI.hpp"
#include "player/Player.hpp"
#include "pool/ObjectPooler.hpp"
#include "support/ProgressBarHud.hpp"
#include "support/StatePrinting.hpp"
#include "support/TestSupport.hpp"

namespace enemies_test {

inline constexpr float kPlayerX = -2, kPlayerY = -1, kPlayerZ = 10;  // where the dinosaur stands in a battle
inline constexpr float kPlayerHp = 100000;  // enough never to fall, so the dinosaur never turns back

// The controller without its battle set-up (no level is generated).
class TestLevel final : public LevelManager {
public:
    void Start() override { state = LevelState::Stop; }
};

class EnemyWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
        sound = engine.Instantiate(content::SoundManagerPrefab())->GetComponent<SoundManager>();
        pool = engine.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
        pool->Pool = content::BattlePoolEntries();

        engine.BeginBuild();
        engine::GameObject* dino = engine.CreateObject("Player");
        dino->tag = "Player";
        dino->transform.localPosition = {kPlayerX, kPlayerY, kPlayerZ};
        player = dino->AddComponent<Player>();
        player->SetEnabled(false);
        body = dino->AddComponent<engine::BoxCollider2D>(engine::Vec2{2.4f, 2.2f}, engine::Vec2{0, 1.1f});
        engine.EndBuild();
        player->curHp = player->maxHp = kPlayerHp;
        gm->player = player;

        MakeLevel();
        engine.RunFrames(1);  // the pool builds its kinds, the controller starts
    }

    // Enemy `id` from its real template, `ahead` units right of the dinosaur on line `line`
    // (boss ids give the boss), initialised as the level's wave does.
    EnemyBase* Spawn(int id, float ahead, int line = 0) {
        const engine::Vec3 at{kPlayerX + ahead, static_cast<float>(line) * -0.4f - 0.3f, 20};
        engine::GameObject* go = engine.Instantiate(content::EnemyPrefab(id), at);
        auto* enemy = go->GetComponent<EnemyBase>();
        enemy->Init(line, 3);
        return enemy;
    }
    template <class T>
    T* SpawnAs(int id, float ahead, int line = 0) {
        auto* enemy = dynamic_cast<T*>(Spawn(id, ahead, line));
        EXPECT_NE(enemy, nullptr) << "enemy " << id << " is not a " << typeid(T).name();
        return enemy;
    }

    // Runs the clock for `seconds`, one frame at a time, calling `each` after every frame.
    void RunFor(double seconds, const std::function<void()>& each = {}) {
        const int frames = static_cast<int>(seconds * engine.fps() + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine.RunFrames(1);
            if (each) each();
        }
    }

    int PlaysOf(int soundNumber) { return test_support::PlaysOf(engine, *sound, soundNumber); }

    // Pieces of a pooled kind handed out now, in the order they were made.
    std::vector<engine::GameObject*> Active(PooledObjectType kind) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* child : pool->_poolMasters.at(kind)->transform.children())
            if (child->activeSelf()) out.push_back(child);
        return out;
    }
    int ActiveOf(PooledObjectType kind) { return static_cast<int>(Active(kind).size()); }

    bool Listed(const EnemyBase* enemy) const {
        for (const auto& e : gm->enemyArr)
            if (e.get() == enemy) return true;
        return false;
    }

    // Live shots of a kind (not yet being destroyed).
    template <class Shot>
    std::vector<Shot*> Shots() {
        std::vector<Shot*> out;
        for (Shot* s : engine.FindObjectsOfType<Shot>())
            if (!s->gameObject().isDestroying()) out.push_back(s);
        return out;
    }

    // Records the game time of every new shot of kind Shot seen after a frame.
    template <class Shot>
    struct ShotLog {
        std::vector<engine::Ref<Shot>> seen;
        std::vector<double> times;
        void Look(EnemyWorld& w) {
            for (Shot* s : w.engine.FindObjectsOfType<Shot>(true)) {
                bool known = false;
                for (auto& r : seen) known = known || r.get() == s;
                if (known) continue;
                seen.emplace_back(s);
                times.push_back(w.engine.time());
            }
        }
    };

    // The dinosaur's body stops catching shots; it stays where it is, so shots still aim at it.
    void DodgeEverything() { body->SetEnabled(false); }

    engine::Engine engine;
    GameManager* gm = nullptr;
    SoundManager* sound = nullptr;
    ObjectPooler* pool = nullptr;
    Player* player = nullptr;
    engine::BoxCollider2D* body = nullptr;
    TestLevel* level = nullptr;
    Boss_HP* bossBar = nullptr;

private:
    void MakeLevel() {
        engine.BeginBuild();
        engine::GameObject* cam = engine.CreateObject("Main Camera");
        level = cam->AddComponent<TestLevel>();
        engine::GameObject* canvas = engine::UI::CreateCanvas(engine, "HUD");
        level->progress = test_support::AddProgressBar(engine, canvas);
        engine::GameObject* warning = engine.CreateObject("Warning", canvas);
        level->warning = warning;
        engine::GameObject* boss = engine.CreateObject("BossHp", canvas);
        boss->tag = "BossHP";
        bossBar = boss->AddComponent<Boss_HP>();
        bossBar->line = engine::UI::CreateImage(boss, "Line", engine::Color::White());
        level->bossHp = boss;
        engine.EndBuild();
        warning->SetActive(false);
        boss->SetActive(false);
        gm->LM = level;
    }
};

}  // namespace enemies_test
