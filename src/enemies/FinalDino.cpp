/*
 * Dresses the finale's dinosaur from the item ids in the game state and switches it from its run
 * to its breathing clip when told to stop; its position is set from outside.
 */
#include "enemies/FinalDino.hpp"

#include <string>

#include "core/ArtPaths.hpp"
#include "core/GameManager.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Renderer2D.hpp"

namespace {

// A slot without a renderer is skipped before anything is loaded for it.
void LoadDinoPart(engine::Engine& e, const engine::Ref<engine::SpriteRenderer>& slot,
                  const std::string& path) {
    if (engine::SpriteRenderer* sr = slot.get()) sr->sprite = e.Sys<engine::Resources>().LoadSprite(path);
}

}  // namespace

const engine::OpTable* FinalDino::GetOps() const {
    static const engine::OpTable ops = {
        {"Stop", engine::Op(&FinalDino::Stop)},
        {"StopAnimation", engine::Op(&FinalDino::StopAnimation)},
    };
    return &ops;
}

void FinalDino::Start() {
    // An animator assigned beforehand is kept; otherwise the one on this object is used.
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.get()) a->Play(PlayerClips::Run);
    // The run has already started here, so without a game state it still plays, undressed and with
    // the radar untouched.
    const GameManager* gm = GM.get();
    if (!gm) return;
    // Dressed the way the player is in battle.
    LoadDinoPart(engine(), helmet, art::HelmetPicture(gm->helmet_id));
    if (art::HasOwnJaw(gm->helmet_id)) LoadDinoPart(engine(), jaw, art::JawPicture(gm->helmet_id));
    LoadDinoPart(engine(), armor, art::ArmorPicture(gm->armor_id));
    LoadDinoPart(engine(), weapon, art::GunPicture(gm->weapon_id));
    if (engine::GameObject* r = radar.get()) r->SetActive(true);
}

void FinalDino::Stop() {
    if (engine::Animator* a = animator.get()) a->Play(PlayerClips::Breathe);
}

void FinalDino::StopAnimation() {}
