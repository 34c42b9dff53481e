#pragma once
// What the four bosses share. A boss is created by the level's wave like any enemy, but it hides
// for its first 7 seconds while the level flashes the warning and brings up the boss bar; then it
// enters 16 units ahead of the camera, offers the dinosaur its front as the target, and takes damage
// without knock-back. When its hit points run out the dinosaur stands still, twenty explosions go
// off 0.3 s apart, and the boss leaves the enemy list (its scene object stays) so the level can end.
// A boss pays no scrap, counts no kill and rolls no loot.
#include "enemies/EnemyBase.hpp"

class Boss_HP;
enum class PlayerState;

// The state of bosses 1 to 3 (Boss_4 has none): waiting for the next attack (and while the
// explosions go off), attacking, the die clip, and off the list after it.
enum class BossState { Wait, Attack, Die, Stop };
constexpr const char* NameOf(BossState s) {
    switch (s) {
        case BossState::Wait:
            return "Wait";
        case BossState::Attack:
            return "Attack";
        case BossState::Die:
            return "Die";
        case BossState::Stop:
            return "Stop";
    }
    return nullptr;
}

class BossBase : public EnemyBase {
public:
    const engine::OpTable* GetOps() const override;

    engine::Ref<Boss_HP> boss_hp;  // found when the boss enters
    int numExplosion = 20;         // explosions still to come in the death sequence
    bool isAlive = true;           // false from the moment the hit points run out

    // Stats from the table (all but "dist"), drawn in front of every line, into the enemy list,
    // hidden; starts the level's boss warning and schedules the entry 7 s later.
    void Init(int curLine, int curNum) override;
    // The entry: placed 16 units ahead of the camera at the boss's height, shown, and active; the
    // first attack can start no sooner than twice attackDelay later.
    virtual void AddtoScene();
    // Three scrap pieces and the boss bar; no knock-back, no damage number.
    void Damage_Physical(float n, float punch) override;
    // Offers the front as the dinosaur's target; starts the death when the hit points are gone.
    void UpdateData() override;

protected:
    // The operations every boss publishes; a boss that adds its own starts from a copy.
    static const engine::OpTable& BossOps();

    // World y of the boss after its entry.
    virtual float EntryY() const = 0;
    // How far left of its x the boss's front is: the dinosaur's target.
    virtual float TargetOffset() const = 0;
    virtual bool PlaysWaitOnEntry() const { return true; }
    // The hit points have just run out: end the attack under way (each boss its own way).
    virtual void EndAttack() = 0;
    // The closing step of the explosions, when none are left.
    virtual void ExplosionsOver() {}

    // What bosses 1 to 3 share at the end of each clip, before their own steps: once dying, the
    // death's steps; in "Wait", the wait clip again while the boss is inactive or its attack is not
    // due. True when that settled the clip's end; false when the boss takes it on (an attack is due
    // in "Wait", or one is under way).
    bool StopAnimationSettled(BossState& state);
    // Out of enemyArr (last match from the end; the scene object stays) and the dinosaur runs on.
    void LeaveBattle();
    // Sets the dinosaur's state, unless it is beaten (then it keeps retreating).
    void SetPlayerState(PlayerState state);
    // attackTime is due.
    bool AttackDue() const;

private:
    // Once dying, at the end of each clip: the wait clip while explosions remain, then the die clip,
    // and at its end off the list with the dinosaur running on.
    void StopAnimationWhileDying(BossState& state);
    engine::Routine Explosion();
    void ReadStats();
    Boss_HP* FindBar();
};
