/*
 * Runs the dinosaur as a state machine around GameManager's shared battle data. Start reads
 * equipment and levels from there and enters Run; FixedUpdate then moves the body and the camera
 * target by state, while ChangeState sets the gun and the clip that go with each state. In Attack
 * the clips drive the fight: their events call StopAnimation, which picks the next clip, and
 * TeethAttack or PunchAttack, which deal the damage. Damage_Physical only lowers the hit points
 * and sets the knock-back; Update notices the zero and starts the retreat.
 */
#include "player/Player.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "battle/LevelManager.hpp"
#include "content/SoundNumbers.hpp"
#include "core/ArtPaths.hpp"
#include "core/Counters.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "core/TableAt.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Particles.hpp"
#include "engine/Physics2D.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/StateNames.hpp"
#include "player/ActionBtnBase.hpp"
#include "player/HpBar.hpp"
#include "player/WeaponController.hpp"

namespace {

const engine::Vec3 kStartPosition{-15, -1, 10};  // world units, off screen to the left
constexpr float kGodSpeedX = 0.2f;               // units per fixed step
constexpr int kGodBiteFactor = 1000;
constexpr int kPunchFactor = 2;
constexpr int kMaxPunchLevel = 19;
constexpr float kStandOff = 3;    // the dinosaur never stands closer to the nearest enemy (units)
// One unit more than kStandOff, so a dinosaur halted at the stand-off line can bite, even after
// being knocked back a little.
constexpr float kBiteReach = 4;   // the bite needs the enemy this close (units)
constexpr float kCameraLead = 3;  // camera target ahead of the dinosaur (units)
constexpr float kBackSpeedFactor = 0.5f;
constexpr float kResultsDistance = 7;  // units behind the camera target that end the battle
constexpr float kPunchDecay = 0.05f;   // knock-back lost per fixed step (units per step)
constexpr size_t kBiteResults = 5;
constexpr size_t kPunchResults = 10;
constexpr float kBiteSearchStart = 1000;  // units: a bite target must be nearer than this
constexpr float kBiteKnockBack = 0.4f;    // units per fixed step
constexpr float kPunchKnockMin = 0.40f, kPunchKnockMax = 0.70f;

// General decimal format with up to 7 significant digits: whole numbers without a point.
std::string FormatFloat(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    return buf;
}

std::string HpText(float cur, float max) {
    return FormatFloat(cur) + "/" + FormatFloat(max);
}

void LoadInto(engine::Engine& e, const engine::Ref<engine::SpriteRenderer>& slot, const std::string& path) {
    if (auto* sr = slot.get()) sr->sprite = e.Sys<engine::Resources>().LoadSprite(path);
}

// The enemy a collider belongs to (its object or the nearest ancestor that is an enemy).
EnemyBase* EnemyOf(engine::Collider2D* c) {
    // The tag is read from the collider's own object only, while the component may sit on an
    // ancestor; an untagged child of an enemy is therefore not found.
    if (!c || !c->gameObject().CompareTag("Enemy")) return nullptr;
    for (engine::GameObject* go = &c->gameObject(); go; go = go->transform.parent())
        if (auto* enemy = go->GetComponent<EnemyBase>()) return enemy;
    return nullptr;
}

bool AnyEnemyAlive(const GameManager& gm) {
    // Empty references do not count, so a list with entries can still mean that nobody is left.
    return std::any_of(gm.enemyArr.begin(), gm.enemyArr.end(),
                       [](const engine::Ref<EnemyBase>& e) { return static_cast<bool>(e); });
}

}  // namespace

const engine::OpTable* Player::GetOps() const {
    static const engine::OpTable ops = {
        {"TeethAttack", engine::Op(&Player::TeethAttack)},
        {"PunchAttack", engine::Op(&Player::PunchAttack)},
        {"StopAnimation", engine::Op(&Player::StopAnimation)},
        {"StopGunSpell", engine::Op(&Player::StopGunSpell)},
        {"AddAction", engine::Op(&Player::AddAction)},
        {"ChangeState",
         [](engine::Component& c, const engine::OpArgs& a) {
             const std::string name = a.Str(0);
             if (const std::optional<PlayerState> next = engine::StateNamed<PlayerState>(name))
                 static_cast<Player&>(c).ChangeState(*next);
             else
                 engine::Debug::LogWarning("Player.ChangeState: '" + name + "' is not " +
                                           engine::StateNameList<PlayerState>());
         }},
        {"Damage_Physical",
         [](engine::Component& c, const engine::OpArgs& a) {
             static_cast<Player&>(c).Damage_Physical(a.Float(0), a.Float(1));
         }},
    };
    return &ops;
}

void Player::Start() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // Spell statistics and the return to normal fire reach the gun through this pointer.
    gm->player = this;
    animator = gameObject().GetComponent<engine::Animator>();

    if (auto* r = radar.get()) r->SetActive(true);

    // Helmets 1..7 have no jaw piece of their own; the bare jaw of the template stays.
    LoadInto(engine(), helmet, art::HelmetPicture(gm->helmet_id));
    if (art::HasOwnJaw(gm->helmet_id)) LoadInto(engine(), jaw, art::JawPicture(gm->helmet_id));
    LoadInto(engine(), armor, art::ArmorPicture(gm->armor_id));

    maxHp = static_cast<float>(TableAt(gm->hp_power, gm->armor_id));
    curHp = maxHp;
    bitePower = TableAt(gm->bite_power, gm->helmet_id);
    if (gm->isGod) bitePower *= kGodBiteFactor;
    // The level is capped before the lookup: level 25, say, reads entry 19, and that entry is then
    // doubled.
    punchPower = TableAt(gm->punch_power, std::min(gm->spell_levels_arr[0], kMaxPunchLevel)) * kPunchFactor;
    speedX = gm->isGod ? kGodSpeedX : 0.1f;

    if (auto* bar = hpBar.get()) bar->UpdateHp(1, HpText(curHp, maxHp));
    if (auto* w = weapon.get()) w->Init();
    if (auto* b = btn_1.get()) b->Init(art::SpellIconName(1, true), art::SpellIconName(1, false), 10);

    transform().SetPosition(kStartPosition);
    // Needs curHp already filled: at zero hit points Run is refused, and neither the clip nor the
    // gun's stop would follow.
    ChangeState(PlayerState::Run);
}

void Player::FixedUpdate() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    engine::Vec3 pos = transform().position();
    switch (state) {
        case PlayerState::Run:
            pos.x += speedX;
            gm->camPosX = pos.x + kCameraLead;
            break;
        case PlayerState::Attack:
            // Knock-back comes before walking, and the decay before the move: a value of 0.4
            // shifts the dinosaur by 0.35, 0.30 and so on down to 0, about 1.4 units in all.
            if (punchSpeed > 0) {
                // Clamped at 0 so the last step of a knock-back never nudges the dinosaur forward.
                punchSpeed = std::max(punchSpeed - kPunchDecay, 0.f);
                pos.x -= punchSpeed;
            } else if (isRun && pos.x < gm->enPos - kStandOff) {
                pos.x += speedX;
            }
            // Applies even when the dinosaur did not step, so an enemy that advances pushes it
            // back. With enPos at 10, a step from 6.95 to 7.05 ends at 7.
            if (pos.x > gm->enPos - kStandOff) pos.x = gm->enPos - kStandOff;
            gm->camPosX = pos.x + kCameraLead;
            break;
        case PlayerState::Wait:
            break;
        case PlayerState::Back:
            // The camera target is left alone here, so the gap grows from the usual 3 units to 7.
            // At the normal speed of 0.1 that takes about 80 fixed steps of 0.05.
            pos.x -= speedX * kBackSpeedFactor;
            if (gm->camPosX - pos.x > kResultsDistance)
                if (LevelManager* lm = gm->LM.get()) lm->Results();  // acts only once
            break;
    }
    transform().SetPosition(pos);
}

void Player::Update() {
    GameManager* gm = GameManager::instance;
    // The exact comparison with zero works because Damage_Physical clamps at 0. Leaving Attack
    // also keeps this from firing again on the next frame.
    if (!gm || curHp != 0 || state != PlayerState::Attack) return;
    if (LevelManager* lm = gm->LM.get(); lm && lm->state == LevelState::Battle)
        ChangeState(PlayerState::Back);
}

void Player::ChangeState(PlayerState next) {
    engine::Animator* anim = animator.get();
    auto play = [anim](const char* clip) {
        if (anim) anim->Play(clip);
    };
    WeaponController* gun = weapon.get();

    switch (next) {
        case PlayerState::Run:
            // Returns before state is written, so a beaten dinosaur told to run on keeps
            // retreating.
            if (curHp <= 0) return;
            state = next;
            if (gun) gun->Stop();
            play(PlayerClips::Run);
            break;
        case PlayerState::Attack: {
            // Must be read before state is overwritten. The running clip ends its cycle in
            // StopAnimation, which acts once the state is Attack and chooses the first move.
            const bool wasRunning = state == PlayerState::Run;
            state = next;
            if (gun) gun->To_Normal_Attack();
            if (!wasRunning) play(PlayerClips::Run);  // otherwise the running clip simply goes on
            break;
        }
        case PlayerState::Wait:
            state = next;
            if (gun) gun->Stop();
            play(PlayerClips::Wait);
            break;
        case PlayerState::Back:
            state = next;
            // Defeat, as opposed to quitting: the battle loop must not count the level as won when
            // its last enemy dies while the beaten dinosaur walks off.
            if (curHp <= 0) isDie = true;
            if (gun) gun->Stop();
            play(PlayerClips::Back);
            if (GameManager* gm = GameManager::instance)
                if (LevelManager* lm = gm->LM.get()) lm->isPauseAvaliable = false;
            break;
    }
}

void Player::AddAction(const std::string& nameId) {
    // Only raises a flag, which StopAnimation uses up at the end of the current cycle; several
    // requests before then give a single punch.
    if (nameId == "Punch") {
        isPunch = true;
        return;
    }
    if (auto* gun = weapon.get()) gun->AddSpell(nameId);
}

void Player::Damage_Physical(float n, float punch) {
    GameManager* gm = GameManager::instance;
    // Leaves before the knock-back as well, so in this mode a blow neither hurts nor moves the
    // dinosaur.
    if (gm && gm->isGod) return;
    curHp = std::max(curHp - n, 0.f);
    // With 60 of 80 hit points left the bar gets 0.75 and "60/80"; a maximum of zero gives an
    // empty bar instead of a division by zero.
    if (auto* bar = hpBar.get()) bar->UpdateHp(maxHp > 0 ? curHp / maxHp : 0, HpText(curHp, maxHp));
    // Spent only in Attack: a knock-back taken in another state stays stored until then.
    punchSpeed = punch;  // a new knock-back replaces a running one
}

// Bites one enemy at most. The effect plays in every case, and the sound also when the bite
// misses, but not when no enemy is left.
void Player::TeethAttack() {
    if (auto* fx = teethFX.get()) fx->Play();
    GameManager* gm = GameManager::instance;
    if (!gm || !AnyEnemyAlive(*gm)) return;

    if (auto* box = attackBox.get()) {
        const auto hits = engine().Sys<engine::Physics2D>().OverlapCollider(*box, kBiteResults);
        const float x = transform().position().x;
        float nearest = kBiteSearchStart;
        EnemyBase* target = nullptr;
        // From the last result to the first: on a tie the later result keeps the bite.
        for (size_t i = hits.size(); i-- > 0;) {
            EnemyBase* enemy = EnemyOf(hits[i]);
            if (!enemy) continue;
            // Signed distance along x: of enemies 2 and 3.5 units ahead the first is bitten, and
            // one behind the dinosaur would come before both.
            const float ahead = hits[i]->transform().position().x - x;
            if (ahead < nearest) {
                nearest = ahead;
                target = enemy;
            }
        }
        if (target) {
            target->Damage_Physical(static_cast<float>(bitePower), kBiteKnockBack);
            gm->stat_jaw = AddToCounter(gm->stat_jaw, bitePower, kTopOfInt);
        }
    }
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sounds::kBite);
}

void Player::PunchAttack() {
    isContactPunch = false;
    auto* box = attackBox.get();
    if (!box) return;
    GameManager* gm = GameManager::instance;
    const auto hits = engine().Sys<engine::Physics2D>().OverlapCollider(*box, kPunchResults);
    // Unlike the bite, the punch strikes for every enemy collider found, each time with a
    // knock-back of its own.
    for (engine::Collider2D* c : hits) {
        EnemyBase* enemy = EnemyOf(c);
        if (!enemy) continue;
        const float k = engine().random().Range(kPunchKnockMin, kPunchKnockMax);
        enemy->Damage_Physical(static_cast<float>(punchPower), k);
        isContactPunch = true;
        if (gm) gm->stat_punch = AddToCounter(gm->stat_punch, punchPower, kTopOfInt);
    }
    // A punch that meets nobody stays silent and shows no effect.
    if (!isContactPunch) return;
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sounds::kPunch);
    if (auto* fx = teethFX.get()) fx->Play();
}

// Chooses the next clip in a fixed priority: a requested punch, a bite that is due, walking
// closer, then waiting. Outside Attack it does nothing, so the clip set by ChangeState goes on.
void Player::StopAnimation() {
    if (state != PlayerState::Attack) return;
    GameManager* gm = GameManager::instance;
    engine::Animator* anim = animator.get();
    if (!gm || !anim) return;
    // Cleared on each choice and set again only with the walking clip, so FixedUpdate does not
    // slide the dinosaur forward during a bite, punch or wait.
    isRun = false;

    if (isPunch) {
        isPunch = false;
        anim->Play(PlayerClips::Punch);
        if (auto* b = btn_1.get()) b->StartReload();
        return;
    }
    const float x = transform().position().x;
    const double now = engine().time();
    // With enPos at 10 a bite needs x of at least 6. The delay restarts only when a bite begins,
    // so one that falls due out of reach is kept until the dinosaur arrives.
    if (attackTime.IsDue(now) && AnyEnemyAlive(*gm) && x >= gm->enPos - kBiteReach) {
        attackTime.Start(now, attackDelay);
        anim->Play(PlayerClips::Attack);
        return;
    }
    if (x < gm->enPos - kBiteReach) {
        anim->Play(PlayerClips::Run);
        isRun = true;
        return;
    }
    // Close enough, but the bite is not due or nobody is alive. This clip ends in StopAnimation
    // too, so the choice is made again after each cycle.
    anim->Play(PlayerClips::Wait);
}

void Player::StopGunSpell() {
    if (auto* gun = weapon.get()) gun->To_Normal_Attack();
}
