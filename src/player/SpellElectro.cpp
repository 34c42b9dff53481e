#include "player/SpellElectro.hpp"

#include "core/SoundManager.hpp"
#include "engine/Due.hpp"
#include "engine/Physics2D.hpp"
#include "player/SpellHelpers.hpp"

namespace {
constexpr float kLifetime = 1.5f;  // seconds
constexpr float kTickDelay = 0.5f;  // seconds between shocks
constexpr size_t kRoom = 10;        // colliders one shock looks at
constexpr int kShockSound = 30;
}  // namespace

void SpellElectro::Activate(int mpower) {
    gameObject().SetActive(true);
    if (!col) col = gameObject().GetComponent<engine::Collider2D>();
    power = mpower;
    timer = static_cast<float>(engine().time()) + kLifetime;
    StartRoutine("Damage", Damage());
}

void SpellElectro::Deactivate() { gameObject().SetActive(false); }

engine::Routine SpellElectro::Damage() {
    while (!engine::IsDueFloat(static_cast<float>(engine().time()), timer)) {
        if (engine::Collider2D* area = col.get()) spells::HitEnemiesIn(*area, kRoom, power, "Electro");
        if (SoundManager::instance) SoundManager::instance->PlaySound(kShockSound);
        co_await engine::WaitForSeconds(kTickDelay);
    }
    spells::ResumeNormalFire();
    Deactivate();
}
