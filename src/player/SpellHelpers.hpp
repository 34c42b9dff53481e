#pragma once
// Helpers every spell of the gun shares: hitting the enemies in an area, counting spell damage
// toward the statistics, and handing the gun back to normal fire.
#include <cstddef>

namespace engine {
class Collider2D;
}

namespace spells {
// Asks which colliders overlap `area` (at most `room` of them, whatever they are) and deals `power`
// without knock-back to each one tagged "Enemy", counting the damage toward the statistics of the
// slot that holds `spellName`. Returns how many enemies were hit.
int HitEnemiesIn(const engine::Collider2D& area, size_t room, int power, const char* spellName);
// Adds `damage` to the statistics counter of the slot (1 or 2) the equipped gun keeps `spellName` in.
void CountSpellDamage(const char* spellName, int damage);
// Hands the gun back to normal fire; nothing when there is no player or gun.
void ResumeNormalFire();
}  // namespace spells
