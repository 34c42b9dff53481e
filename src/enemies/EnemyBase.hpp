#pragma once
// The shared behaviour of every enemy, boss or not: waits until the player comes near, attacks on
// its own clock when its clips end, takes damage and knock-back, and bursts into scrap when its hit
// points are gone. Enemies never walk; only blows push them back.
#include <span>
#include <string>
#include <vector>

#include "content/SoundNumbers.hpp"
#include "core/GameStateRef.hpp"
#include "engine/Deadline.hpp"
#include "engine/Engine.hpp"
#include "engine/PlayedState.hpp"

class ObjectPooler;
class EnHp;
class Player;
class LevelManager;
class SoundManager;
namespace engine {
class Animator;
class SortingGroup;
}  // namespace engine

// The enemies' animator states, as suffixes of "En_" + enemyId ("En_7" + Wait = "En_7_Wait").
namespace EnemyClips {
inline constexpr const char* Wait = "_Wait";
inline constexpr const char* Attack = "_Attack";
inline constexpr const char* Attack_1 = "_Attack_1";
inline constexpr const char* Attack_2 = "_Attack_2";
inline constexpr const char* Return = "_Return";
inline constexpr const char* Die = "_Die";
inline constexpr const char* Body = "_Body";  // boss 4's body, on an animator of its own
}  // namespace EnemyClips

class EnemyBase : public engine::Component {
public:
    EnemyBase();
    const char* TypeName() const override { return "EnemyBase"; }
    const engine::OpTable* GetOps() const override;

    // ---- fields, in declaration order ----
    GameStateRef GM{*this};          // the game state, read fresh at each use
    engine::Ref<ObjectPooler> pool;  // taken at Init and only there; the code reads FindPool()
    bool isFree = false;             // removed already; guards a second removal
    bool isActive = false;           // the player came near; may attack
    engine::Ref<EnHp> hpLine;        // health bar above the enemy (template)
    int enemyId = 1;                 // 1..20 (template)
    float maxHp = 0;
    float curHp = 0;                         // never below 0
    float curSpeed = 0;                      // knock-back, world units per fixed step
    engine::Deadline attackTime;             // no new attack starts before this is due (game time)
    float attackDelay = 0;                   // seconds
    engine::Ref<engine::Animator> animator;  // taken at Init
    int power = 0;
    float punch = 0.5f;   // knock-back given to the player, units per fixed step
    std::string layName;  // "Layer_" + line
    int exp = 30;
    int coins = 30;
    int numSound = sounds::kDroneDeployed;
    float attackDistanse = 0;             // world units
    std::vector<engine::Color> colorArr;  // two scrap colours (template)
    int numColor = 0;

    // ---- virtual operations, in slot order ----
    virtual void Init(int curLine, int curNum);
    virtual void UpdateData();
    virtual void Free();
    virtual void Damage_Physical(float n, float punch);
    virtual void Attack();
    virtual void StopAnimation();
    virtual void Activation();
    virtual void SoundDie();
    virtual void Stop();
    void DethEffect();

    // The states this kind plays (names are EnemyClips suffixes), with the operations it counts on
    // their clips to call. The base behaviour: a waiting bob that ends in StopAnimation (the next
    // move is chosen there) and an attack whose blow or shot lands at Attack.
    virtual std::span<const engine::PlayedState> PlayedStates() const { return kPlayed; }
    static constexpr engine::PlayedState kPlayed[] = {
        {EnemyClips::Wait, {"StopAnimation"}},
        {EnemyClips::Attack, {"Attack", "StopAnimation"}},
    };
    // "En_" + enemyId + suffix.
    std::string StateName(const char* suffix) const;

    // Knock-back slide, each fixed step.
    void FixedUpdate() override;

protected:
    // One Scrap piece from the pool, colours alternating.
    void ThrowScrap();
    engine::Routine Wait_Activation();

    // The operations every enemy publishes; derived classes that add their own start from a copy.
    static const engine::OpTable& BaseOps();

    // The other single instances this enemy reaches, read fresh at each use (the pool and the
    // battle's references do not outlive the battle). nullptr, with one warning per enemy and
    // kind, when one is missing.
    ObjectPooler* FindPool();
    Player* FindPlayer();
    LevelManager* FindLevel();
    SoundManager* FindSound();
    // dx = x of the enemy minus x of the player; false (dx untouched) when there is no player.
    bool DistanceToPlayer(float& dx);
    // "En_" + enemyId + suffix on the animator; nothing without one.
    void PlayState(const char* suffix);
    // Takes this enemy's own entry out of enemyArr (the last match from the end). The battle walks
    // the list from its end while enemies remove themselves: only this entry goes, so the entries
    // still to be visited keep their places.
    void LeaveEnemyList();

private:
    enum Missing : unsigned { kNoPool = 1, kNoPlayer = 2, kNoLevel = 4, kNoSound = 8 };
    void WarnMissing(Missing what, const char* name);
    unsigned warnedMissing_ = 0;  // Missing bits already reported
};

// The plain melee enemy: nothing beyond the base behaviour.
class Enemy_1 final : public EnemyBase {
public:
    const char* TypeName() const override { return "Enemy_1"; }
};
