/*
 * Drops a bomb with steady acceleration and turns it into an explosion at ground height. Init must
 * run before the landing, because Explode takes the blast area and the power from the fields it
 * fills. FixedUpdate moves the object until isFree is set.
 */
#include "player/SpellMegaBomb.hpp"

#include "battle/LevelManager.hpp"
#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "engine/Particles.hpp"
#include "engine/Physics2D.hpp"
#include "player/SpellHelpers.hpp"

namespace {
constexpr float kGravity = 0.01f;               // world units per fixed step gained each step
constexpr float kSpellMegaBombGroundY = -1.3f;  // explodes once below this
constexpr size_t kSpellMegaBombRoom = 10;       // colliders the blast looks at
constexpr float kShake = 0.5f;
constexpr float kLinger = 2;  // seconds the explosion stays before the object goes
}  // namespace

void SpellMegaBomb::Init(int mpower) {
    pos = transform().position();
    power = mpower;
    col = gameObject().GetComponent<engine::BoxCollider2D>();
}

void SpellMegaBomb::FixedUpdate() {
    if (isFree) return;
    pos = transform().position();
    // Speed grows before the move, so a bomb starting at rest falls 0.01, 0.02, 0.03 and so on:
    // 2.1 units after 20 steps.
    speed += kGravity;
    pos.y -= speed;
    transform().SetPosition(pos);
    if (pos.y < kSpellMegaBombGroundY) Explode();
}

void SpellMegaBomb::Explode() {
    // Ends the fall; without it FixedUpdate would explode the bomb again on each step until the
    // delayed destruction.
    isFree = true;
    if (engine::BoxCollider2D* area = col.get())
        spells::HitEnemiesIn(*area, kSpellMegaBombRoom, power, "MegaBomb");
    if (SoundManager::instance) SoundManager::instance->PlaySound(sounds::kMegaBomb);
    GameManager* gm = GameManager::instance;
    if (gm && gm->LM) gm->LM->Shake(kShake);
    if (engine::GameObject* b = bomb.get()) b->SetActive(false);
    if (engine::ParticleSystem* fx = ps.get()) {
        fx->gameObject().SetActive(true);
        fx->Play();
    }
    InvokeFn([this] { engine().Destroy(&gameObject()); }, kLinger, "Destroy");
}
