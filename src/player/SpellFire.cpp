#include "player/SpellFire.hpp"

#include "core/SoundManager.hpp"
#include "engine/Due.hpp"
#include "engine/Physics2D.hpp"
#include "player/SpellHelpers.hpp"

namespace {
constexpr float kSpellFireLifetime = 3.5f;   // seconds
constexpr float kSpellFireTickDelay = 0.4f;  // seconds between burns
constexpr size_t kSpellFireRoom = 10;        // colliders one burn looks at
constexpr int kFlameSound = 37;
}  // namespace

void SpellFire::Activate(int mpower) {
    gameObject().SetActive(true);
    if (!col) col = gameObject().GetComponent<engine::Collider2D>();
    power = mpower;
    timer = static_cast<float>(engine().time()) + kSpellFireLifetime;
    if (SoundManager::instance) SoundManager::instance->PlaySound(kFlameSound);
    StartRoutine("Damage", Damage());
}

void SpellFire::Deactivate() { gameObject().SetActive(false); }

engine::Routine SpellFire::Damage() {
    while (!engine::IsDueFloat(static_cast<float>(engine().time()), timer)) {
        if (engine::Collider2D* area = col.get()) spells::HitEnemiesIn(*area, kSpellFireRoom, power, "Fire");
        co_await engine::WaitForSeconds(kSpellFireTickDelay);
    }
    spells::ResumeNormalFire();
    Deactivate();
}
