#pragma once
// The enemy world with its battle controller running the battle loop, for the bosses: each frame
// it updates the enemies and ends the level when none is left.
#include <gtest/gtest.h>

#include "EnemyWorld.hpp"
#include "enemies/BossBase.hpp"

namespace enemies_test {

inline constexpr double kHidden = 7;  // seconds from Init to the entry

class BossWorld : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        level->state = LevelState::Battle;
    }

    // Boss `id` made by the level's wave (where exactly does not matter: it enters on its own).
    template <class B>
    B* MakeBoss(int id) {
        B* boss = SpawnAs<B>(id, 20);
        initAt = engine.time();
        return boss;
    }
    // Until the boss's entry, 7 s after its Init.
    void RunToEntry() { RunFor(kHidden - (engine.time() - initAt)); }
    void Kill(BossBase* boss) { boss->Damage_Physical(boss->maxHp, 0); }

    double initAt = 0;
};

}  // namespace enemies_test
