/*
 * Runs the gun as a small state machine around one queue of action names. Init loads the numbers,
 * To_Normal_Attack starts the burst routine, and Update takes the oldest queued name, stops the
 * bursts and passes it to StartAction. Timed actions run as routines that count numShot down,
 * while other spells are separate objects that receive their damage when started. Normal fire
 * comes back through To_Normal_Attack, and until then the state stays Spell and the queue waits.
 * Stop halts the routines and delayed calls but keeps the queue and the burst count.
 */
#include "player/WeaponController.hpp"

#include <algorithm>
#include <array>

#include "content/SoundNumbers.hpp"
#include "core/ArtPaths.hpp"
#include "core/GameManager.hpp"
#include "core/SoundManager.hpp"
#include "core/TableAt.hpp"
#include "engine/Animator.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Particles.hpp"
#include "engine/Renderer2D.hpp"
#include "player/ActionBtnBase.hpp"
#include "player/BulletBase.hpp"
#include "player/Dron.hpp"
#include "player/Garpun.hpp"
#include "player/GunBomb.hpp"
#include "player/GunKinds.hpp"
#include "player/Player.hpp"
#include "player/SpellElectro.hpp"
#include "player/SpellFire.hpp"
#include "player/SpellLaser.hpp"
#include "player/SpellMegaBomb.hpp"
#include "player/SpellSpike.hpp"
#include "pool/ObjectPooler.hpp"

namespace {

constexpr int kWeaponCount = 20;
constexpr int kGodGunFactor = 1000;

constexpr float kShotPause = 0.3f;   // seconds between two shots of a burst
constexpr float kSpeedStep = 0.1f;   // seconds between two speed-attack shots
constexpr float kVolleyStep = 0.2f;  // seconds between two bombs or two spikes
constexpr int kSpeedShots = 10;
constexpr int kBombs = 5;
constexpr int kSpikes = 3;
constexpr float kDronReturn = 1;  // seconds from the drone's launch to normal fire
constexpr float kMegaReturn = 2;  // seconds from the mega bomb's creation to normal fire

// Bomb landing points relative to the gun's aim (units): ahead by 4..8, below by 1..2.
constexpr float kBombAheadMin = 4, kBombAheadMax = 8;
constexpr float kBombDropMin = 1, kBombDropMax = 2;
// Spikes rise from just behind the gun, low on the screen (units).
constexpr float kSpikeBackX = 0.3f, kSpikeStartY = 0.56f, kSpikeZ = 10;
constexpr float kSpikeBaseHeight = 1.6f;
// The mega bomb drops from high above, ahead of the dinosaur (units).
constexpr float kMegaAheadX = 6, kMegaStartY = 8.8f, kMegaZ = 10;

constexpr float kReloadSpeed = 15, kReloadSlot1 = 20, kReloadSlot2 = 30;  // seconds

const char* const kOpNormalAttack = "To_Normal_Attack";

// Damage of a spell: the bite table at the spell's level, scaled by num/den and cut toward zero;
// 0 for a spell not learned yet (level -1).
int SpellPower(const GameManager& gm, int spell, int num, int den) {
    const int level = gm.spell_levels_arr[static_cast<size_t>(spell)];
    if (level < 0) return 0;
    // The product is formed in long long so that a large table value times num does not overflow
    // int before the division. A base of 25 at 7/10 gives 175 / 10, cut to 17.
    const long long base = TableAt(gm.bite_power, level);
    return static_cast<int>(base * num / den);
}

void SetShown(const engine::Ref<ActionBtnBase>& btn, bool shown) {
    if (auto* b = btn.get()) b->gameObject().SetActive(shown);
}

}  // namespace

// These names are looked up as text: Invoke uses To_Normal_Attack through kOpNormalAttack, and the
// laser clip lists LaserAttack and To_Normal_Attack as its events. A renamed entry has to be
// changed in those places too.
const engine::OpTable* WeaponController::GetOps() const {
    static const engine::OpTable ops = {
        {"Init", engine::Op(&WeaponController::Init)},
        {"To_Normal_Attack", engine::Op(&WeaponController::To_Normal_Attack)},
        {"Stop", engine::Op(&WeaponController::Stop)},
        {"AddSpell", engine::Op(&WeaponController::AddSpell)},
        {"LaserAttack", engine::Op(&WeaponController::LaserAttack)},
    };
    return &ops;
}

// Has to run before the first To_Normal_Attack: until then maxShot is 0, and the burst loop would
// only repeat its pause without firing. It does not touch state, curShot or the queue.
void WeaponController::Init() {
    GameManager* gm = GameManager::instance;
    if (!gm) {
        engine::Debug::LogWarning("WeaponController.Init: no game state");
        return;
    }
    gunAnimation = gameObject().GetComponent<engine::Animator>();
    gunSprite = gameObject().GetComponent<engine::SpriteRenderer>();
    // An id outside the table is pulled to the nearest end, so 25 becomes 19. Everything below
    // uses this clamped id, not the raw one.
    const int weaponId = std::clamp(gm->weapon_id, 0, kWeaponCount - 1);
    if (auto* sr = gunSprite.get())
        sr->sprite = engine().Sys<engine::Resources>().LoadSprite(art::GunPicture(weaponId));

    gunPower = TableAt(gm->weapon_damages_arr, weaponId);
    // Only the normal shot gets this factor; the spell powers below are computed without it.
    if (gm->isGod) gunPower *= kGodGunFactor;
    shotDelay = TableAt(gm->weapon_delay_arr, weaponId);
    // Index into spell_levels_arr, then the multiplier as a fraction.
    powerSpeedSpell = SpellPower(*gm, 1, 1, 1);
    garpunPower = SpellPower(*gm, 2, 1, 1);
    electroPower = SpellPower(*gm, 4, 1, 1);
    dronPower = SpellPower(*gm, 6, 7, 10);
    firePower = SpellPower(*gm, 8, 2, 5);  // / 2.5: the flame ticks about nine times
    bombPower = SpellPower(*gm, 3, 2, 1);
    spikePower = SpellPower(*gm, 5, 3, 2);
    laserPower = SpellPower(*gm, 7, 5, 12);  // / 2.4: the beam ticks about twelve times
    megaPower = SpellPower(*gm, 9, 5, 1);

    if (auto* g = garpun.get()) g->Deactivate();
    if (auto* s = spellElectro.get()) s->Deactivate();
    if (auto* s = spellfire.get()) s->Deactivate();

    if (auto* b = btn_2.get())
        b->Init(art::SpellIconName(kSpeedAttackIcon, true), art::SpellIconName(kSpeedAttackIcon, false),
                kReloadSpeed);

    // The four gun kinds repeat through the weapon ids, so id 13 gives index 1 here and typeWeapon
    // 2 below. The id itself, not the kind, decides which slots are open.
    const GunKind& kind = kGunKinds[static_cast<size_t>(weaponId % 4)];
    spell_1 = weaponId >= kFirstWithSlot1 ? kind.spell1 : "no";
    spell_2 = weaponId >= kFirstWithSlot2 ? kind.spell2 : "no";
    if (spell_1 != "no")
        if (auto* b = btn_3.get())
            b->Init(art::SpellIconName(kind.spell1Icon, true), art::SpellIconName(kind.spell1Icon, false),
                    kReloadSlot1);
    if (spell_2 != "no")
        if (auto* b = btn_4.get())
            b->Init(art::SpellIconName(kind.spell2Icon, true), art::SpellIconName(kind.spell2Icon, false),
                    kReloadSlot2);

    typeWeapon = weaponId % 4 + 1;
    bullet_type = kind.bullet;
    idSound = kind.sound;
    maxShot = kind.shots;

    // A slot holding "no" has its button hidden, and its Init above was skipped, so the reload
    // time is set only for slots in use.
    SetShown(btn_3, spell_1 != "no");
    SetShown(btn_4, spell_2 != "no");
}

// Common way back to normal fire: the volley routines call it when they run out, the drone and the
// mega bomb reach it through Invoke, and the laser through its clip event.
void WeaponController::To_Normal_Attack() {
    // Already firing: a second burst loop would double the rate of fire.
    if (state == WeaponState::NormalAttack && IsRoutineRunning("NormalAttack")) return;
    state = WeaponState::NormalAttack;
    // curShot is not reset here, so a burst cut off by a spell or by Stop goes on with the shots
    // it had left.
    StartRoutine("NormalAttack", NormalAttack());
}

void WeaponController::Stop() {
    if (auto* g = garpun.get()) g->Deactivate();
    if (auto* s = spellElectro.get()) s->Deactivate();
    if (auto* s = spellfire.get()) s->Deactivate();
    // Ends a half-fired volley as well. The numShot it leaves behind does no harm, since each
    // volley sets its own count before it starts.
    StopAllRoutines();
    // The return to normal fire after a drone or a mega bomb, and the end of a laser animation,
    // would start the gun while the dinosaur walks or retreats.
    CancelInvoke();
    if (auto* anim = gunAnimation.get(); anim && anim->CurrentState() == GunClips::Laser)
        anim->Play(GunClips::Idle);
    state = WeaponState::Stop;
}

// The name is not checked here; an unknown one is reported only when StartAction reaches it.
// Duplicates are kept, so the same name queued twice runs twice.
void WeaponController::AddSpell(const std::string& nameId) {
    spellArr.push_back(nameId);
}

int WeaponController::SlotOf(const std::string& spellName) const {
    // An empty slot stores "no", so without this test asking for "no" would report a slot that has
    // no spell.
    if (spellName.empty() || spellName == "no") return 0;
    if (spell_1 == spellName) return 1;
    if (spell_2 == spellName) return 2;
    return 0;
}

void WeaponController::Update() {
    if (spellArr.empty() || state != WeaponState::NormalAttack) return;
    StopRoutine("NormalAttack");
    // Set before StartAction, so that a return to normal fire made while the action starts would
    // not be overwritten afterwards.
    state = WeaponState::Spell;
    // A copy, not a reference: the erase on the next line destroys the front element.
    const std::string name = spellArr.front();
    spellArr.erase(spellArr.begin());
    StartAction(name);
}

// The button's reload starts here, when the action leaves the queue, and not in AddSpell. An
// action that waits behind another therefore starts its reload later.
void WeaponController::StartAction(const std::string& name) {
    if (name == "SpeedAttack") {
        numShot = kSpeedShots;
        StartRoutine("SpeedAttack", SpeedAttack());
        if (auto* b = btn_2.get()) b->StartReload();
    } else if (name == "Spell_1") {
        if (auto* b = btn_3.get()) b->StartReload();
        CastSlot1();
    } else if (name == "Spell_2") {
        if (auto* b = btn_4.get()) b->StartReload();
        CastSlot2();
    } else {
        // Normal fire stays off until the next To_Normal_Attack.
        engine::Debug::LogWarning("WeaponController: unknown action '" + name + "'");
    }
}

// Garpun, Electro and Fire are only activated here and no return is scheduled for them, so the
// state stays Spell until To_Normal_Attack is called from elsewhere. The drone gets a timed return
// instead.
void WeaponController::CastSlot1() {
    if (spell_1 == "Garpun") {
        if (auto* g = garpun.get()) g->Activate(garpunPower);
    } else if (spell_1 == "Electro") {
        if (auto* s = spellElectro.get()) s->Activate(electroPower);
    } else if (spell_1 == "Fire") {
        if (auto* s = spellfire.get()) s->Activate(firePower);
    } else if (spell_1 == "Dron") {
        if (dronPrefab)
            if (engine::GameObject* go = engine().Instantiate(dronPrefab))
                if (auto* d = go->GetComponentInChildren<Dron>(true)) d->Init(dronPower);
        // Stands outside the prefab checks, so the gun resumes after a second even when no drone
        // could be created.
        Invoke(kOpNormalAttack, kDronReturn);
    }
}

void WeaponController::CastSlot2() {
    if (spell_2 == "Laser") {
        if (auto* anim = gunAnimation.get()) {
            anim->Reset();
            anim->Play(GunClips::Laser);  // its events fire the beam and end the spell
        }
    } else if (spell_2 == "Bombardir") {
        numShot = kBombs;
        StartRoutine("Bombardir", Bombardir());
    } else if (spell_2 == "PlasmaSpike") {
        numShot = kSpikes;
        StartRoutine("PlasmaSpike", PlasmaSpike());
    } else if (spell_2 == "MegaBomb") {
        // The gun's own x serves when there is no player to measure from. With the player at x 3
        // the bomb appears at x 9, y 8.8.
        float x = transform().position().x;
        if (GameManager* gm = GameManager::instance)
            if (Player* p = gm->player.get()) x = p->transform().position().x;
        if (megaBombPrefab)
            if (engine::GameObject* go =
                    engine().Instantiate(megaBombPrefab, {x + kMegaAheadX, kMegaStartY, kMegaZ}))
                if (auto* m = go->GetComponentInChildren<SpellMegaBomb>(true)) m->Init(megaPower);
        Invoke(kOpNormalAttack, kMegaReturn);
    }
}

void WeaponController::LaserAttack() {
    if (laserPrefab)
        if (engine::GameObject* go = engine().Instantiate(laserPrefab))
            if (auto* l = go->GetComponentInChildren<SpellLaser>(true)) l->Init(laserPower);
    // The long laser sound has its own channel so other effects do not cut it.
    if (SoundManager* sm = SoundManager::instance) sm->PlaySuperSound(sounds::kLaserBeam);
}

// With maxShot 3 and shotDelay 1.1, shots leave at about 0, 0.3 and 0.6 s, the burst ends at 0.9 s
// and the next begins at 2.0 s. As curShot starts at 0, the very first run goes through the pause
// before it fires.
engine::Routine WeaponController::NormalAttack() {
    for (;;) {
        if (curShot <= 0) {
            PlaySound(sounds::kBurstEnd);
            // Refilled before the wait, so a pause that is interrupted leaves a full burst, and
            // the next To_Normal_Attack fires at once.
            curShot = maxShot;
            co_await engine::WaitForSeconds(shotDelay);
            continue;
        }
        --curShot;
        if (ObjectPooler* pool = ObjectPooler::Instance)
            if (engine::GameObject* go = pool->SpawnFromPool(bullet_type, Muzzle(), 0))
                if (auto* b = go->GetComponent<BulletBase>()) b->Init(gunPower);
        PlayGunClip(GunClips::Shot);
        if (auto* fx = shotFX.get()) fx->Play();
        PlaySound(idSound);
        co_await engine::WaitForSeconds(kShotPause);
    }
}

// StartAction sets numShot to 10 first, so the attack lasts about one second, including the wait
// after the last shot.
engine::Routine WeaponController::SpeedAttack() {
    while (numShot > 0) {
        PlayGunClip(GunClips::Shot);
        if (ObjectPooler* pool = ObjectPooler::Instance)
            if (engine::GameObject* go = pool->SpawnFromPool(PooledObjectType::SpellBullet, Muzzle(), 0))
                if (auto* b = go->GetComponent<BulletBase>()) b->Init(powerSpeedSpell);
        --numShot;
        PlaySound(sounds::kBlasterShot);
        co_await engine::WaitForSeconds(kSpeedStep);
    }
    // The state is still Spell here, so the guard in To_Normal_Attack lets the call through and a
    // new burst routine starts.
    To_Normal_Attack();
}

engine::Routine WeaponController::Bombardir() {
    while (numShot > 0) {
        PlayGunClip(GunClips::Bombardir);
        const engine::Vec3 gun = AimOrigin();
        auto& rnd = engine().random();
        const float ahead = rnd.Range(kBombAheadMin, kBombAheadMax);
        const float drop = rnd.Range(kBombDropMin, kBombDropMax);
        // Each bomb draws its own landing point, measured from the aim although the bomb leaves
        // from the muzzle. With the aim at (2, 1) it lands at x 6 to 10 and y -1 to 0.
        const engine::Vec3 target{gun.x + ahead, gun.y - drop, 0};
        const engine::Vec3 start = Muzzle();
        if (ObjectPooler* pool = ObjectPooler::Instance)
            if (engine::GameObject* go = pool->SpawnFromPool(PooledObjectType::GunBomb, start, 0))
                if (auto* bomb = go->GetComponent<GunBomb>()) bomb->Init(start, target, bombPower);
        --numShot;
        PlaySound(sounds::kBomberLaunch);
        co_await engine::WaitForSeconds(kVolleyStep);
    }
    To_Normal_Attack();
}

engine::Routine WeaponController::PlasmaSpike() {
    while (numShot > 0) {
        // Counted down before the height is worked out: the first spike sees 2, and 2 + 1.6 gives
        // 3.6. Moved below that line, it would make each spike rise one unit higher.
        --numShot;
        const engine::Vec3 start{transform().position().x - kSpikeBackX, kSpikeStartY, kSpikeZ};
        // Heights 3.6, 2.6 and 1.6: the first spike rises highest.
        const float height = static_cast<float>(numShot) + kSpikeBaseHeight;
        if (spikePrefab)
            if (engine::GameObject* go = engine().Instantiate(spikePrefab, start))
                if (auto* s = go->GetComponentInChildren<SpellSpike>(true))
                    s->Init(start, height, spikePower);
        PlaySound(sounds::kPlasmaSpike);
        co_await engine::WaitForSeconds(kVolleyStep);
    }
    To_Normal_Attack();
}

// Without a wired aim the gun's own position is used, so bombs still get a target; Muzzle falls
// back in the same way.
engine::Vec3 WeaponController::AimOrigin() const {
    if (auto* a = aim.get()) return a->transform.position();
    return transform().position();
}

engine::Vec3 WeaponController::Muzzle() const {
    if (auto* p = shotPoint.get()) return p->transform.position();
    return transform().position();
}

void WeaponController::PlayGunClip(const char* clip) {
    if (auto* anim = gunAnimation.get()) {
        anim->Reset();
        anim->Play(clip);
    }
}

void WeaponController::PlaySound(int n) const {
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(n);
}
