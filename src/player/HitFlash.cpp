/*
 * Compares the player's health with the last value seen and answers a drop with a brief tint and a
 * pop-up number. Start records the base colours that Tint works from and later restores.
 */
#include "player/HitFlash.hpp"

#include <cmath>

#include "battle/LevelManager.hpp"
#include "core/GameManager.hpp"
#include "engine/Renderer2D.hpp"
#include "player/Player.hpp"
#include "pool/ObjectPooler.hpp"
#include "pool/PopDamage.hpp"

void HitFlash::AddPart(engine::SpriteRenderer* renderer) {
    configured_.push_back(renderer);
}

void HitFlash::Start() {
    // Runs once, so a part added afterwards is not tinted.
    for (auto& ref : configured_)
        if (auto* sr = ref.get()) parts_.push_back({sr, sr->color});
}

void HitFlash::Tint(bool on) {
    // Starting from the stored colour keeps repeated hits from darkening a sprite further.
    for (Part& p : parts_)
        if (auto* sr = p.renderer.get()) sr->color = on ? engine::Multiply(p.color, kTint) : p.color;
}

void HitFlash::LateUpdate() {
    // Comes before the player check, so a running tint still ends when the player is gone.
    if (flashing_ && flashEnd_.IsDue(engine().time())) {
        flashing_ = false;
        Tint(false);
    }
    Player* p = player.get();
    if (!p) return;
    const float hp = p->curHp;
    const float lost = lastHp_ - hp;
    // Heals move the baseline too: 80 up to 100, then down to 90, counts as a loss of 10.
    lastHp_ = hp;
    if (lost <= 0) return;  // the first look, a heal, or nothing happened

    flashing_ = true;
    flashEnd_.Start(engine().time(), kFlashSeconds);
    Tint(true);
    if (ObjectPooler* pool = ObjectPooler::Instance) {
        engine::Vec3 at = p->transform().position();
        at.x += numberOffset.x;
        at.y += numberOffset.y;
        if (engine::GameObject* go = pool->SpawnFromPool(PooledObjectType::Damage, at, 0))
            if (auto* number = go->GetComponent<PopDamage>()) {
                const GameManager* gm = GameManager::instance;
                const LevelManager* level = gm ? gm->LM.get() : nullptr;
                number->Init(static_cast<int>(std::lround(lost)), PopDamage::kFrontLayer,
                             level ? level->NumberCeiling() : PopDamage::kNoCeiling);
                number->SetColor(kNumberColor);
            }
    }
}
