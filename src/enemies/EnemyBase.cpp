/*
 * Carries an enemy from sleep to removal. Init fills in its stats and enters it in the game
 * state's list, then a routine polls the distance to the player until Activation switches it on.
 * After that the battle's update handles death and the aiming point, the end of an animation clip
 * chooses the next move, and the fixed step slides the enemy after a blow. Damage lowers curHp and
 * sets curSpeed but removes nothing: the update does that once the slide is over.
 */
#include "enemies/EnemyBase.hpp"

#include <string>

#include "battle/LevelManager.hpp"
#include "core/Counters.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnHp.hpp"
#include "engine/Animator.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"
#include "player/Player.hpp"
#include "pool/ObjectPooler.hpp"
#include "pool/PopDamage.hpp"
#include "pool/Scrap.hpp"

namespace {
constexpr float kActivationDistance = 10;  // world units ahead of the player
constexpr double kActivationCheckSeconds = 0.5;
constexpr float kSlideDecay = 0.05f;         // world units per fixed step, per fixed step
constexpr float kScrapGroundBelow = 0.9f;    // the scrap's ground line under the enemy, world units
constexpr float kDamageNumberSpread = 0.5f;  // world units either way, x and y
constexpr float kAimAbove = 0.5f;            // the gun aims this far above the enemy's position
constexpr int kScrapOnHit = 2;
constexpr int kScrapOnDeath = 5;
}  // namespace

EnemyBase::EnemyBase() = default;

const engine::OpTable& EnemyBase::BaseOps() {
    static const engine::OpTable ops = {
        // Animation events.
        {"StopAnimation", engine::Op(&EnemyBase::StopAnimation)},
        {"Attack", engine::Op(&EnemyBase::Attack)},
        // The rest, for the battle and the script driver.
        {"Activation", engine::Op(&EnemyBase::Activation)},
        {"Stop", engine::Op(&EnemyBase::Stop)},
        {"SoundDie", engine::Op(&EnemyBase::SoundDie)},
        {"UpdateData", engine::Op(&EnemyBase::UpdateData)},
        {"Damage_Physical",
         [](engine::Component& c, const engine::OpArgs& a) {
             // Argument 0 is the damage, argument 1 the knock-back speed. The call is virtual, so
             // a derived enemy's override is reached.
             static_cast<EnemyBase&>(c).Damage_Physical(a.Float(0), a.Float(1));
         }},
    };
    return ops;
}

const engine::OpTable* EnemyBase::GetOps() const {
    return &BaseOps();
}

// ------------------------------------------------------------------ set-up and activation

void EnemyBase::Init(int curLine, int curNum) {
    pool = FindPool();
    animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    // Must follow the line that fetches the animator, since PlayState does nothing without one.
    PlayState(EnemyClips::Wait);

    if (GameManager* gm = GM.get()) {
        // Listed even when no stats are found below; LeaveEnemyList takes the entry out again.
        gm->enemyArr.emplace_back(this);
        auto stats = gm->EnStat.find(enemyId);
        if (stats != gm->EnStat.end()) {
            // A key missing from the row keeps the field's current value.
            const auto& row = stats->second;
            auto stat = [&row](const char* key, int& out) {
                auto it = row.find(key);
                if (it == row.end()) return false;
                out = it->second;
                return true;
            };
            int v = 0;
            if (stat("hp", v)) maxHp = static_cast<float>(v);
            // Outside the `if`, so a row without "hp" still starts the enemy at full health, with
            // the maxHp it already had.
            curHp = maxHp;
            // The cast comes before the division to keep the fraction: 25 in the table gives 2.5
            // s.
            if (stat("delay", v)) attackDelay = static_cast<float>(v) / 10;  // tenths of a second
            if (stat("power", v)) power = v;
            if (stat("punch", v)) punch = static_cast<float>(v) / 10;
            if (stat("exp", v)) exp = v;
            if (stat("coin", v)) coins = v;
            if (stat("dist", v)) attackDistanse = static_cast<float>(v);
        } else {
            engine::Debug::LogWarning("EnemyBase: no stats for enemy " + std::to_string(enemyId));
        }
    }

    // Kept in a field because scrap and loot are later handed the same layer name.
    layName = "Layer_" + std::to_string(curLine);
    if (auto* group = gameObject().GetComponent<engine::SortingGroup>()) {
        group->sortingLayerName = layName;
        group->sortingOrder = curNum;
    }
    // Asleep, nothing of the game looks at the parts the waiting bob moves (its shots leave from
    // them only once it is awake): only the drawing does, so the bob may wait for it.
    if (auto* anim = animator.get()) anim->SetUnwatched(true);
    StartRoutine("Wait_Activation", Wait_Activation());
}

// Ends after one activation. While there is no player it keeps polling, so a player who appears
// late still wakes the enemy.
engine::Routine EnemyBase::Wait_Activation() {
    while (true) {
        float dx = 0;
        // dx is signed: an enemy at x 10 with the player at 12 gives -2, so one that was already
        // passed wakes too.
        if (DistanceToPlayer(dx) && dx < kActivationDistance) {
            Activation();
            co_return;
        }
        co_await engine::WaitForSeconds(kActivationCheckSeconds);
    }
}

void EnemyBase::Activation() {
    isActive = true;
    if (auto* anim = animator.get()) anim->SetUnwatched(false);
    // The clock starts at waking, so the first attack comes no sooner than a full attackDelay
    // later.
    attackTime.Start(engine().time(), attackDelay);
}

// ------------------------------------------------------------------ frame update

void EnemyBase::UpdateData() {
    if (!isActive) return;
    // The exact comparison with 0 works because Damage_Physical clamps curHp there. A killing blow
    // with knock-back first lets FixedUpdate finish the slide, so the explosion happens where the
    // enemy comes to rest.
    if (curHp == 0 && curSpeed <= 0) {
        DethEffect();
        if (LevelManager* level = FindLevel()) level->UpdateProgres();
        Free();
        return;
    }
    GameManager* gm = GM.get();
    if (!gm) return;
    const engine::Vec3 p = transform().position();
    // Each active enemy can only lower the shared enPos: with 8 stored, one at x 6 replaces it and
    // one at 7 does not. The height is written together with it so that both describe the same
    // enemy.
    if (gm->enPos > p.x) {
        gm->enPos = p.x;
        gm->enHeight = p.y + kAimAbove;
    }
}

// ------------------------------------------------------------------ attacks

void EnemyBase::StopAnimation() {
    const double now = engine().time();
    float dx = 0;
    // Out of range the deadline is left alone and stays due, so the first clip end with the player
    // in range attacks. A distance equal to attackDistanse is still out of range.
    if (isActive && attackTime.IsDue(now) && DistanceToPlayer(dx) && attackDistanse > dx) {
        PlayState(EnemyClips::Attack);
        // Restarted as the clip begins, so attackDelay counts from one attack's start to the next
        // and includes the clip's own length.
        attackTime.Start(now, attackDelay);
    } else {
        PlayState(EnemyClips::Wait);
    }
}

void EnemyBase::Attack() {
    // No distance check here: the blow was decided when the clip started.
    if (Player* target = FindPlayer()) target->Damage_Physical(static_cast<float>(power), punch);
    if (SoundManager* sound = FindSound()) sound->PlaySound(numSound);
}

// ------------------------------------------------------------------ damage and knock-back

void EnemyBase::Damage_Physical(float n, float punchSpeed) {
    for (int i = 0; i < kScrapOnHit; ++i) ThrowScrap();

    curHp -= n;
    curSpeed = punchSpeed;  // a new blow replaces the slide in progress

    if (ObjectPooler* objects = FindPool()) {
        engine::Random& random = engine().random();
        engine::Vec3 at = transform().position();
        at.x += random.Range(-kDamageNumberSpread, kDamageNumberSpread);
        at.y += random.Range(-kDamageNumberSpread, kDamageNumberSpread);
        if (engine::GameObject* number = objects->SpawnFromPool(PooledObjectType::Damage, at, 0))
            if (auto* pop = number->GetComponent<PopDamage>()) {
                const LevelManager* level = FindLevel();
                // The shown number drops the fraction while curHp loses the full amount: a blow of
                // 12.7 shows 12.
                pop->Init(static_cast<int>(n), PopDamage::kFrontLayer,
                          level ? level->NumberCeiling() : PopDamage::kNoCeiling);
            }
    }

    // UpdateData recognises death by curHp being exactly 0, so an overshoot must not stay
    // negative.
    if (curHp < 0) curHp = 0;
    // An enemy without hit points configured shows an empty bar rather than dividing by zero.
    const float left = maxHp > 0 ? curHp / maxHp : 0;
    if (EnHp* bar = hpLine.get()) bar->UpdateHp(left);
}

void EnemyBase::FixedUpdate() {
    if (curSpeed > 0) {
        // Slows before moving: a blow of 0.2 slides about 0.15 + 0.1 + 0.05 = 0.3 units.
        curSpeed -= kSlideDecay;
        engine::Vec3 p = transform().position();
        p.x += curSpeed;
        transform().SetPosition(p);
    } else {
        curSpeed = 0;
    }
}

void EnemyBase::ThrowScrap() {
    ObjectPooler* objects = FindPool();
    if (!objects) return;
    const engine::Vec3 p = transform().position();
    engine::GameObject* piece = objects->SpawnFromPool(PooledObjectType::Scrap, p, 0);
    // Flipped before the piece is checked, so the colour alternates per attempt. Starting from 0,
    // the first piece takes entry 1; an entry the list lacks becomes white.
    numColor = numColor == 0 ? 1 : 0;
    if (!piece) return;
    auto* scrap = piece->GetComponent<Scrap>();
    if (!scrap) return;
    const engine::Color colour = numColor < static_cast<int>(colorArr.size())
                                     ? colorArr[static_cast<size_t>(numColor)]
                                     : engine::Color::White();
    // The ground line is relative to the enemy: at y 2 the scrap gets 2 - 0.9 = 1.1.
    scrap->Init(p.y - kScrapGroundBelow, layName, colour);
}

// ------------------------------------------------------------------ death and removal

void EnemyBase::DethEffect() {
    const engine::Vec3 p = transform().position();
    if (ObjectPooler* objects = FindPool()) objects->SpawnFromPool(PooledObjectType::DeathEffect, p, 0);
    for (int i = 0; i < kScrapOnDeath; ++i) ThrowScrap();
    if (SoundManager* sound = FindSound()) sound->ExplodeDestroy();
    if (LevelManager* level = FindLevel()) level->CheckLoot(p, layName);
    if (GameManager* gm = GM.get()) {
        gm->scrap = AddToCounter(gm->scrap, coins);
        gm->newScrap = AddToCounter(gm->newScrap, coins);
    }
}

void EnemyBase::Free() {
    if (isFree) return;
    // Set before anything else, so a second call in the same frame neither searches the list nor
    // destroys the object again.
    isFree = true;
    LeaveEnemyList();
    engine().Destroy(&gameObject());
}

void EnemyBase::LeaveEnemyList() {
    GameManager* gm = GM.get();
    if (!gm) return;
    auto& list = gm->enemyArr;
    // The index is unsigned, so it is tested before it is decremented: three entries are visited
    // as 2, 1, 0, and an empty list is skipped.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == this) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void EnemyBase::Stop() {
    isActive = false;
    // This also ends Wait_Activation, so an enemy stopped while asleep no longer wakes by
    // distance.
    StopAllRoutines();
    PlayState(EnemyClips::Wait);
}

// An empty hook for derived enemies; being in the operation table, it can be called by name on an
// enemy that has no such sound.
void EnemyBase::SoundDie() {}

// ------------------------------------------------------------------ helpers

void EnemyBase::WarnMissing(Missing what, const char* name) {
    // One bit per kind: after the pool (1) and the level (4) the mask is 5, and a further missing
    // level is silent. The finders run again and again, so the log would otherwise fill up.
    if (warnedMissing_ & what) return;
    warnedMissing_ |= what;
    engine::Debug::LogWarning("EnemyBase '" + gameObject().name + "': no " + name);
}

ObjectPooler* EnemyBase::FindPool() {
    ObjectPooler* objects = ObjectPooler::Instance;
    if (!objects) WarnMissing(kNoPool, "object pool");
    return objects;
}

Player* EnemyBase::FindPlayer() {
    GameManager* gm = GM.get();
    Player* p = gm ? gm->player.get() : nullptr;
    // Without a game state the result is nullptr too, but no warning is given and the player's bit
    // stays unused.
    if (gm && !p) WarnMissing(kNoPlayer, "player");
    return p;
}

LevelManager* EnemyBase::FindLevel() {
    GameManager* gm = GM.get();
    LevelManager* level = gm ? gm->LM.get() : nullptr;
    if (gm && !level) WarnMissing(kNoLevel, "level controller");
    return level;
}

SoundManager* EnemyBase::FindSound() {
    SoundManager* sound = SoundManager::instance;
    if (!sound) WarnMissing(kNoSound, "sound object");
    return sound;
}

bool EnemyBase::DistanceToPlayer(float& dx) {
    Player* p = FindPlayer();
    if (!p) return false;
    dx = transform().position().x - p->transform().position().x;
    return true;
}

std::string EnemyBase::StateName(const char* suffix) const {
    return "En_" + std::to_string(enemyId) + suffix;
}

void EnemyBase::PlayState(const char* suffix) {
    if (auto* anim = animator.get()) anim->Play(StateName(suffix));
}
