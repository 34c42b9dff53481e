#include "enemies/BossBase.hpp"

#include <algorithm>
#include <string>

#include "battle/LevelManager.hpp"
#include "content/SoundNumbers.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "enemies/Boss_HP.hpp"
#include "engine/Animator.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"
#include "player/Player.hpp"
#include "pool/ObjectPooler.hpp"

namespace {
constexpr float kHiddenSeconds = 7;  // from Init to the entry
constexpr float kEntryAhead = 16;    // world units ahead of the camera
constexpr float kEntryZ = 20;
constexpr float kFirstAttackDelays = 2;  // the first attack waits this many attackDelays
constexpr float kBossAimAbove = 0.5f;    // the gun aims this far above the boss's position
constexpr int kBossScrapOnHit = 3;
constexpr double kExplosionStepSeconds = 0.3;
constexpr float kBlastMinX = -1, kBlastMaxX = 1;  // explosion offsets from the boss, world units
constexpr float kBlastMinY = -2, kBlastMaxY = 4;
constexpr const char* kBossLayer = "Layer_4";  // in front of every line, whatever the boss's line
constexpr const char* kBarTag = "BossHP";
}  // namespace

const engine::OpTable& BossBase::BossOps() {
    static const engine::OpTable ops = [] {
        engine::OpTable t = BaseOps();
        t["AddtoScene"] = engine::Op(&BossBase::AddtoScene);
        return t;
    }();
    return ops;
}

const engine::OpTable* BossBase::GetOps() const {
    return &BossOps();
}

// ------------------------------------------------------------------ set-up and entry

void BossBase::Init(int curLine, int /*curNum*/) {
    pool = FindPool();
    animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    ReadStats();

    layName = "Layer_" + std::to_string(curLine);  // where its scrap falls
    if (auto* group = gameObject().GetComponent<engine::SortingGroup>()) {
        group->sortingLayerName = kBossLayer;
        group->sortingOrder = 0;
    }
    if (GameManager* gm = GM.get()) gm->enemyArr.emplace_back(this);
    gameObject().SetActive(false);  // no collider, no clips: nothing can touch it while hidden
    if (LevelManager* level = FindLevel()) level->InitBoss();
    InvokeFn([this] { AddtoScene(); }, kHiddenSeconds, "AddtoScene");
}

// The stats of the table's row, as every enemy reads them but for the reach, which a boss has no use for.
void BossBase::ReadStats() {
    GameManager* gm = GM.get();
    if (!gm) return;
    auto row = gm->EnStat.find(enemyId);
    if (row == gm->EnStat.end()) {
        engine::Debug::LogWarning("BossBase: no stats for enemy " + std::to_string(enemyId));
        return;
    }
    // A key missing from the row keeps the field's current value.
    auto stat = [&row](const char* key, auto store) {
        auto it = row->second.find(key);
        if (it != row->second.end()) store(it->second);
    };
    stat("hp", [this](int v) { maxHp = static_cast<float>(v); });
    curHp = maxHp;
    stat("delay", [this](int v) { attackDelay = static_cast<float>(v) / 10; });  // tenths of a second
    stat("power", [this](int v) { power = v; });
    stat("punch", [this](int v) { punch = static_cast<float>(v) / 10; });
    stat("exp", [this](int v) { exp = v; });
    stat("coin", [this](int v) { coins = v; });
}

void BossBase::AddtoScene() {
    GameManager* gm = GM.get();
    const float x = (gm ? gm->camPosX : 0) + kEntryAhead;
    transform().SetPosition({x, EntryY(), kEntryZ});
    gameObject().SetActive(true);
    if (PlaysWaitOnEntry()) PlayState(EnemyClips::Wait);
    boss_hp = FindBar();
    isActive = true;
    attackTime.Start(engine().time(), kFirstAttackDelays * attackDelay);
}

Boss_HP* BossBase::FindBar() {
    for (engine::GameObject* go : engine().FindGameObjectsWithTag(kBarTag))
        if (auto* bar = go->GetComponent<Boss_HP>()) return bar;
    engine::Debug::LogWarning("BossBase '" + gameObject().name + "': no boss bar is shown");
    return nullptr;
}

// ------------------------------------------------------------------ damage and the frame update

void BossBase::Damage_Physical(float n, float /*punch*/) {
    for (int i = 0; i < kBossScrapOnHit; ++i) ThrowScrap();
    curHp = std::max(curHp - n, 0.f);
    // A boss without hit points configured shows an empty bar rather than dividing by zero.
    if (Boss_HP* bar = boss_hp.get()) bar->UpdateLine(maxHp > 0 ? curHp / maxHp : 0);
}

void BossBase::UpdateData() {
    if (!isActive) return;
    const engine::Vec3 p = transform().position();
    if (GameManager* gm = GM.get()) {
        const float front = p.x - TargetOffset();
        if (gm->enPos > front) {
            gm->enPos = front;
            gm->enHeight = p.y + kBossAimAbove;
        }
    }
    if (isAlive && curHp <= 0) {
        isAlive = false;
        StartRoutine("Explosion", Explosion());
        EndAttack();
        SetPlayerState(PlayerState::Wait);
    }
}

bool BossBase::AttackDue() const {
    return attackTime.IsDue(engine().time());
}

// ------------------------------------------------------------------ death

engine::Routine BossBase::Explosion() {
    while (numExplosion > 0) {
        engine::Random& random = engine().random();
        engine::Vec3 at = transform().position();
        at.x += random.Range(kBlastMinX, kBlastMaxX);
        at.y += random.Range(kBlastMinY, kBlastMaxY);
        if (ObjectPooler* objects = FindPool()) objects->SpawnFromPool(PooledObjectType::RocketEffect, at, 0);
        numExplosion -= 1;
        if (SoundManager* sound = FindSound()) sound->PlaySound(sounds::kBossExplosion);
        co_await engine::WaitForSeconds(kExplosionStepSeconds);
    }
    ExplosionsOver();
}

bool BossBase::StopAnimationSettled(BossState& state) {
    if (!isAlive) {
        StopAnimationWhileDying(state);
        return true;
    }
    if (state == BossState::Wait && !(isActive && AttackDue())) {
        PlayState(EnemyClips::Wait);
        return true;
    }
    return false;
}

void BossBase::StopAnimationWhileDying(BossState& state) {
    switch (state) {
        case BossState::Wait:
            if (numExplosion > 0) {
                PlayState(EnemyClips::Wait);  // the wait clip loops on while the explosions go off
            } else {
                PlayState(EnemyClips::Die);
                state = BossState::Die;
            }
            break;
        case BossState::Die:
            state = BossState::Stop;
            LeaveBattle();
            break;
        case BossState::Attack:  // EndAttack has ended it when the hit points ran out
        case BossState::Stop:    // off the list already
            break;
    }
}

void BossBase::LeaveBattle() {
    LeaveEnemyList();
    SetPlayerState(PlayerState::Run);
}

// A beaten dinosaur is left alone: told to stand still it would stop retreating, never reach the
// end of its retreat, and the battle would neither end in defeat nor, with its flag set, in victory.
void BossBase::SetPlayerState(PlayerState state) {
    Player* p = FindPlayer();
    if (!p || p->isDie || p->curHp <= 0) return;
    p->ChangeState(state);
}
