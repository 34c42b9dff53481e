#pragma once
// A walk through the whole game for the art checks: every scene as a player meets it, the battle
// once with each item id on the dinosaur (and on each map), and every template the running game
// holds instantiated: the battle's enemies and loot, the pooled kinds (the pool builds them on its
// first frame), the weapon's spells, the drone's shot, the enemies' shots and rockets. `visit` runs
// while each of these is alive, so it can look at every object the game builds.
#include <functional>
#include <vector>

#include "battle/LevelManager.hpp"
#include "content/Content.hpp"
#include "core/ArtPaths.hpp"
#include "core/GameManager.hpp"
#include "core/GameShape.hpp"
#include "enemies/Boss4gun.hpp"
#include "enemies/Boss_1.hpp"
#include "enemies/Boss_2.hpp"
#include "enemies/Boss_4.hpp"
#include "enemies/Enemy_Shooter.hpp"
#include "enemies/Enemy_Shooter_2.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "player/Dron.hpp"
#include "player/Player.hpp"
#include "player/WeaponController.hpp"
#include "screens/CraftItems.hpp"

namespace game_walk {

using Visit = std::function<void(engine::Engine&)>;

// The templates an object holds in its own fields.
inline std::vector<engine::Prefab> HeldTemplates(const engine::GameObject& go) {
    std::vector<engine::Prefab> out;
    for (auto* c : go.GetComponentsInChildren<Enemy_Shooter>(true)) out.push_back(c->shot);
    for (auto* c : go.GetComponentsInChildren<Enemy_Shooter_2>(true)) out.push_back(c->shot);
    for (auto* c : go.GetComponentsInChildren<Boss_1>(true)) out.push_back(c->rocket);
    for (auto* c : go.GetComponentsInChildren<Boss_2>(true)) out.push_back(c->shot);
    for (auto* c : go.GetComponentsInChildren<Boss_4>(true)) out.push_back(c->rocket);
    for (auto* c : go.GetComponentsInChildren<Boss4gun>(true)) out.push_back(c->shot);
    for (auto* c : go.GetComponentsInChildren<Dron>(true)) out.push_back(c->bulletPrefab);
    for (auto* c : go.GetComponentsInChildren<WeaponController>(true))
        for (const engine::Prefab* p : {&c->spikePrefab, &c->dronPrefab, &c->laserPrefab, &c->megaBombPrefab})
            out.push_back(*p);
    return out;
}

// Instantiates the prefab and, once, every template it holds in turn.
inline void InstantiateAll(engine::Engine& e, const engine::Prefab& prefab, int depth = 0) {
    if (!prefab || depth > 3) return;
    engine::GameObject* go = e.Instantiate(prefab);
    if (!go) return;
    for (const engine::Prefab& held : HeldTemplates(*go)) InstantiateAll(e, held, depth + 1);
}

inline void Load(engine::Engine& e, const char* scene, const Visit& visit) {
    e.LoadSceneNow(scene);
    e.RunFrames(2);  // every object has started; the pool has built its kinds
    visit(e);
}

inline void Walk(engine::Engine& e, const Visit& visit) {
    engine::Debug::SetEcho(false);
    content::RegisterContent(e);
    Load(e, "Loader", visit);
    for (const char* scene : {"Intro", "Map", "Upgrade", "Boxes", "LastBattle", "Final"})
        Load(e, scene, visit);

    // The boards hold one item of every id and a reward cell.
    if (GameManager* gm = GameManager::instance)
        for (auto* board : {&gm->helmetArr, &gm->armorArr, &gm->weaponArr}) {
            for (int k = 0; k < art::kItemsPerKind; ++k) (*board)[static_cast<size_t>(k)] = k;
            (*board)[art::kItemsPerKind] = craft::kRewardCellId;
        }
    Load(e, "Craft", visit);
    for (const char* tab : {"ScreenCraft.Open_Armor", "ScreenCraft.Open_Weapon"}) {
        e.CallOperation(tab, {{"false"}});
        e.RunFrames(2);
        visit(e);
    }

    GameManager* gm = GameManager::instance;
    if (!gm) return;
    for (int id = 0; id < art::kItemsPerKind; ++id) {
        gm->helmet_id = gm->armor_id = gm->weapon_id = id;
        gm->curMap = id % shape::kMaps;
        e.LoadSceneNow("Battle");
        e.RunFrames(2);
        if (id == 0) {
            if (LevelManager* lm = gm->LM.get()) {
                for (const engine::Prefab& p : lm->prefabsArr) InstantiateAll(e, p);
                InstantiateAll(e, lm->boxPrefab);
                InstantiateAll(e, lm->chestPrefab);
            }
            if (Player* player = gm->player.get())
                for (const engine::Prefab& held : HeldTemplates(player->gameObject()))
                    InstantiateAll(e, held);
            e.RunFrames(1);
        }
        visit(e);
    }
}

}  // namespace game_walk
