#pragma once
// The gun on the dinosaur's back. It fires the equipped gun in bursts while the dinosaur fights and
// runs the button actions: the speed attack (every gun) and the two spell slots of the equipped gun.
// Presses arrive as action names in a queue; one queued action runs at a time with normal fire
// suspended, and the action hands the gun back to normal fire (To_Normal_Attack) when it ends.
// Every damage value is worked out once, in Init, from the game state's tables and spell levels.
#include <string>
#include <vector>

#include "content/SoundNumbers.hpp"
#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "engine/PlayedState.hpp"
#include "engine/Ref.hpp"
#include "pool/PooledObjectType.hpp"

class ActionBtnBase;
class Garpun;
class SpellElectro;
class SpellFire;
namespace engine {
class Animator;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

// What the gun is doing: nothing yet (named "", until the first To_Normal_Attack), burst fire, a
// queued action with normal fire suspended, or stopped.
enum class WeaponState { NotStarted, NormalAttack, Spell, Stop };
constexpr const char* NameOf(WeaponState s) {
    switch (s) {
        case WeaponState::NotStarted:
            return "";
        case WeaponState::NormalAttack:
            return "NormalAttack";
        case WeaponState::Spell:
            return "Spell";
        case WeaponState::Stop:
            return "Stop";
    }
    return nullptr;
}

// The gun's animator states. The laser's clip fires the beam (LaserAttack) and then hands back to
// normal fire (To_Normal_Attack).
namespace GunClips {
inline constexpr const char* Idle = "GunIdle";
inline constexpr const char* Shot = "GunShot";
inline constexpr const char* Bombardir = "GunBombardir";
inline constexpr const char* Laser = "GunLaser";
inline constexpr engine::PlayedState kPlayed[] = {
    {Idle, {}},
    {Shot, {}},
    {Bombardir, {}},
    {Laser, {"LaserAttack", "To_Normal_Attack"}},
};
}  // namespace GunClips

class WeaponController final : public engine::Component {
public:
    const char* TypeName() const override { return "WeaponController"; }
    const engine::OpTable* GetOps() const override;

    // ---- values (worked out by Init) ----
    float shotDelay = 1.1f;  // seconds of reload pause after a burst
    int numShot = 0;         // shots left in the running speed attack, bombardment or spike volley
    int gunPower = 0;        // damage of one normal shot
    int typeWeapon = 1;      // gun kind 1..4 (weapon id modulo 4, plus 1)
    int maxShot = 0;         // shots per burst
    int curShot = 0;         // shots left in the current burst; survives Stop
    int garpunPower = 0, electroPower = 0, dronPower = 0, firePower = 0;
    int bombPower = 0, spikePower = 0, laserPower = 0, megaPower = 0;
    int powerSpeedSpell = 0;                                  // damage of one speed-attack shot
    PooledObjectType bullet_type = PooledObjectType::Bullet;  // pooled kind of the normal shot
    int idSound = sounds::kBlasterShot;                       // sound of a normal shot
    std::string spell_1 = "no", spell_2 = "no";               // spell of each slot, "no" = none
    WeaponState state = WeaponState::NotStarted;
    std::vector<std::string> spellArr;  // requested actions, oldest first

    // ---- scene-wired parts ----
    engine::Ref<Garpun> garpun;              // fixed to the gun, hidden when idle
    engine::Ref<SpellElectro> spellElectro;  // fixed to the gun, hidden when idle
    engine::Ref<SpellFire> spellfire;        // fixed to the gun, hidden when idle
    engine::Prefab spikePrefab, dronPrefab, laserPrefab, megaBombPrefab;  // one object per use
    engine::Ref<ActionBtnBase> btn_2, btn_3, btn_4;                       // speed attack, slot 1, slot 2
    engine::Ref<engine::GameObject> aim;         // the gun's aim (WeaponFollow places it): bombs fall from it
    engine::Ref<engine::GameObject> shotPoint;   // muzzle on the aim: every shot and bomb starts here
    engine::Ref<engine::ParticleSystem> shotFX;  // muzzle flash
    engine::Ref<engine::Animator> gunAnimation;  // found by Init on this object
    engine::Ref<engine::SpriteRenderer> gunSprite;  // found by Init on this object

    // Start of the battle (called by the player): the gun's look, damage values, buttons and kind.
    void Init();
    // Burst fire; the queue is served again.
    void To_Normal_Attack();
    // No fire while the dinosaur walks, waits or retreats. Also drops a pending return to normal
    // fire (after the drone or the mega bomb) and a laser animation not yet finished, so a stopped
    // gun never starts firing by itself; the next To_Normal_Attack resumes it.
    void Stop();
    // Queues an action name: "SpeedAttack", "Spell_1" or "Spell_2".
    void AddSpell(const std::string& nameId);
    // Event of the "GunLaser" animation: the beam from the sky.
    void LaserAttack();
    // Slot (1 or 2) that holds the spell of this name on the equipped gun, 0 when none does.
    int SlotOf(const std::string& spellName) const;

    // Every frame: starts the first queued action while in normal fire.
    void Update() override;

private:
    engine::Routine NormalAttack();
    engine::Routine SpeedAttack();
    engine::Routine Bombardir();
    engine::Routine PlasmaSpike();

    void StartAction(const std::string& name);
    void CastSlot1();
    void CastSlot2();
    engine::Vec3 Muzzle() const;
    engine::Vec3 AimOrigin() const;
    void PlayGunClip(const char* clip);
    void PlaySound(int n) const;
};
