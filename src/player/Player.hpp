#pragma once
// The dinosaur: dressed in the equipped helmet and armour, walks right, stops in front of the
// nearest enemy, bites on a timer and punches on demand, takes damage and retreats at 0 hit points.
#include <string>

#include "engine/Deadline.hpp"
#include "engine/Engine.hpp"
#include "engine/PlayedState.hpp"

class WeaponController;
class HpBar;
class ActionBtnBase;
namespace engine {
class SpriteRenderer;
class ParticleSystem;
class BoxCollider2D;
class Animator;
}  // namespace engine

// What the dinosaur is doing: walking right (into the battle, or on after it), fighting, standing
// still (while a beaten boss explodes), or retreating (beaten or quitting).
enum class PlayerState { Run, Attack, Wait, Back };
constexpr const char* NameOf(PlayerState s) {
    switch (s) {
        case PlayerState::Run:
            return "Run";
        case PlayerState::Attack:
            return "Attack";
        case PlayerState::Wait:
            return "Wait";
        case PlayerState::Back:
            return "Back";
    }
    return nullptr;
}

// The dinosaur's animator states. The walks and the stance end each cycle in StopAnimation (the
// next move is chosen there); the bite lands at TeethAttack, the punch at PunchAttack.
namespace PlayerClips {
inline constexpr const char* Run = "PlayerRun";
inline constexpr const char* Wait = "PlayerWait";
inline constexpr const char* Back = "PlayerBack";
inline constexpr const char* Attack = "PlayerAttack";
inline constexpr const char* Punch = "PlayerPunch";
inline constexpr const char* Breathe = "PlayerBreathe";  // the finale's rest
inline constexpr engine::PlayedState kPlayed[] = {
    {Run, {"StopAnimation"}},
    {Wait, {"StopAnimation"}},
    {Back, {}},
    {Attack, {"TeethAttack", "StopAnimation"}},
    {Punch, {"PunchAttack", "StopAnimation"}},
};
}  // namespace PlayerClips

class Player final : public engine::Component {
public:
    const char* TypeName() const override { return "Player"; }
    const engine::OpTable* GetOps() const override;

    // ---- scene-wired parts ----
    engine::Ref<WeaponController> weapon;
    engine::Ref<engine::SpriteRenderer> helmet, jaw, armor;
    engine::Ref<engine::GameObject> radar;
    engine::Ref<engine::ParticleSystem> teethFX;
    engine::Ref<engine::BoxCollider2D> attackBox;
    engine::Ref<HpBar> hpBar;
    engine::Ref<ActionBtnBase> btn_1;
    engine::Ref<engine::Animator> animator;  // found at Start

    // ---- values ----
    float curHp = 0, maxHp = 0;
    engine::Deadline attackTime = engine::Deadline::At(2);  // the earliest next bite (game time)
    float attackDelay = 2;                                  // seconds between bites
    float punchSpeed = 0;  // knock-back toward the left, units per fixed step
    float speedX = 0.1f;   // walking speed, units per fixed step
    int punchPower = 0;
    int bitePower = 0;
    bool isRun = true;
    bool isDie = false;
    bool isPunch = false;
    bool isContactPunch = false;
    PlayerState state = PlayerState::Run;

    // First frame of the battle: dressing, derived values, HUD, weapon, punch button, placement.
    void Start() override;
    // Movement by state.
    void FixedUpdate() override;
    // Turns back when the hit points are gone during the attack phase.
    void Update() override;

    // Enters a state (the operation "ChangeState" takes its name); "Run" is refused once the hit
    // points are gone.
    void ChangeState(PlayerState next);
    void AddAction(const std::string& nameId);
    void Damage_Physical(float n, float punch);
    // Animation events.
    void TeethAttack();
    void PunchAttack();
    void StopAnimation();
    void StopGunSpell();
};
