#include "Row110Fight.hpp"

#include "battle/LevelManager.hpp"
#include "content/Content.hpp"
#include "content/GameManagerPrefab.hpp"
#include "content/SoundManagerPrefab.hpp"
#include "core/GameManager.hpp"
#include "core/GameManagerFields.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Animator.hpp"
#include "player/ActionBtnBase.hpp"
#include "player/Player.hpp"
#include "player/WeaponController.hpp"
#include "pool/ObjectPooler.hpp"

using namespace engine;

namespace bench {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr uint64_t kFightSeed = 110;
constexpr int kRowStage = 22;  // row 110: five levels a stage
constexpr int kRowLevel = 0;
constexpr int kRow = 110;
// The dinosaur of a player at the endless row: the best armour, a helmet and a gun of the upper middle
// (gun 14: plasma, the electro field and the plasma spikes), spells at level 12. Its gun clears the
// nearest enemies as they come, but the shooters among them wear it down: with the armour's own
// 4500 hit points it falls after about 150 s with some 140 of the 200 enemies left. The benchmark
// gives the armour four times its hit points (what `set gm.hp_power[19] 18000` does in a script),
// so the frames it times lie in a fight that goes on; nothing else about the fight changes.
constexpr int kHelmet = 12;
constexpr int kArmor = 19;
constexpr int kWeapon = 14;
constexpr int kSpellLevel = 12;
constexpr int kHpFactor = 4;
// Virtual seconds of fighting at least before the timed frames: the wave has long created its 200
// enemies (that takes about 55 s) and some 50 have died; the dinosaur is at about a fifth below its
// hit points.
constexpr double kWarmUpSeconds = 120;
constexpr double kMaxDriveSeconds = 300;  // giving up on reaching the fight (virtual seconds)
// Scene objects of the spells and the drone (the pooled speed-attack shots count as shots).
constexpr const char* kSpellObjects[] = {"Garpun",        "SpellElectro", "SpellFire", "SpellLaser",
                                         "SpellMegaBomb", "SpellSpike",   "Dron",      "DronBullet"};

int ActiveOfKind(const ObjectPooler& pool, PooledObjectType kind) {
    auto it = pool._poolMasters.find(kind);
    if (it == pool._poolMasters.end() || !it->second) return 0;
    int n = 0;
    for (GameObject* child : it->second->transform.children()) n += child->activeSelf();
    return n;
}

bool IsSpellObject(const std::string& name) {
    for (const char* spell : kSpellObjects)
        if (name == spell) return true;
    return false;
}

bool Fail(std::string& error, std::string what) {
    error = std::move(what);
    return false;
}

}  // namespace

Row110Fight::~Row110Fight() = default;

bool Row110Fight::Start(std::string& error) {
    engine_.reset();  // the single instances of the last fight go first
    engine_ = std::make_unique<Engine>();
    Engine& e = *engine_;
    e.platform().screenWidth = screenW_;
    e.platform().screenHeight = screenH_;
    e.platform().safeArea = Rect{0, 0, static_cast<float>(screenW_), static_cast<float>(screenH_)};
    e.random().Seed(kFightSeed);
    content::RegisterContent(e);
    e.Instantiate(content::GameManagerPrefab());
    e.Instantiate(content::SoundManagerPrefab());
    GameManager* gm = GameManager::instance;
    if (!gm) return Fail(error, "no game state");
    gm->Init_vars();
    gm->curStage = kRowStage;
    gm->curLevel = kRowLevel;
    gm->helmet_id = kHelmet;
    gm->armor_id = kArmor;
    gm->weapon_id = kWeapon;
    gm->spell_levels_arr.fill(kSpellLevel);
    const std::string hpCell = "hp_power[" + std::to_string(kArmor) + "]";
    const int armourHp = gm->hp_power.size() > static_cast<size_t>(kArmor) ? gm->hp_power[kArmor] : 0;
    if (std::string err; !SetGameManagerField(*gm, hpCell, std::to_string(armourHp * kHpFactor), err))
        return Fail(error, "cannot set " + hpCell + ": " + err);
    e.LoadSceneNow("Battle");
    e.RunFrames(1);
    LevelManager* lm = gm->LM.get();
    if (!lm || lm->level_id != kRow) return Fail(error, "the battle did not set up row 110");

    double battleSince = -1;
    for (;;) {
        if (e.time() >= kMaxDriveSeconds || (lm->state != LevelState::Start && !InFight()))
            return Fail(error, "the fight was not reached: " + Describe());
        Frame();
        if (battleSince < 0 && lm->state == LevelState::Battle) battleSince = e.time();
        if (battleSince < 0 || e.time() < battleSince + kWarmUpSeconds) continue;
        const FightCounts c = Count();
        if (c.attacking > 0 && c.shots > 0 && c.spells > 0) break;
    }
    framesLeft_ = kFramesPerFight;
    fightSeconds_ = e.time() - battleSince;
    return true;
}

void Row110Fight::Frame() {
    PressReadyButtons();
    engine_->Frame(kFrameSeconds);
    --framesLeft_;
}

bool Row110Fight::InFight() const {
    GameManager* gm = GameManager::instance;
    LevelManager* lm = gm ? gm->LM.get() : nullptr;
    Player* p = gm ? gm->player.get() : nullptr;
    if (!lm || !p || lm->state != LevelState::Battle || p->state != PlayerState::Attack) return false;
    return p->curHp > 0 && !gm->enemyArr.empty();
}

FightCounts Row110Fight::Count() const {
    FightCounts c;
    GameManager* gm = GameManager::instance;
    Player* p = gm ? gm->player.get() : nullptr;
    if (!gm || !p) return c;
    const float px = p->transform().position().x;
    for (const auto& ref : gm->enemyArr) {
        EnemyBase* en = ref.get();
        if (!en) continue;
        ++c.enemiesAlive;
        if (!en->isActive) continue;
        ++c.enemiesActive;
        c.inReach += en->transform().position().x - px < en->attackDistanse;
        if (Animator* a = en->animator.get()) c.attacking += a->CurrentState().ends_with("_Attack");
    }
    if (const ObjectPooler* pool = ObjectPooler::Instance) {
        for (PooledObjectType kind :
             {PooledObjectType::Bullet, PooledObjectType::Plasma, PooledObjectType::Laser,
              PooledObjectType::Rocket, PooledObjectType::SpellBullet, PooledObjectType::GunBomb})
            c.shots += ActiveOfKind(*pool, kind);
        c.scrap = ActiveOfKind(*pool, PooledObjectType::Scrap);
        c.numbers = ActiveOfKind(*pool, PooledObjectType::Damage);
    }
    for (const auto& go : engine_->objects()) {
        if (!go->activeInHierarchy()) continue;
        ++c.objects;
        c.spells += IsSpellObject(go->name);
    }
    return c;
}

std::string Row110Fight::Describe() const {
    GameManager* gm = GameManager::instance;
    LevelManager* lm = gm ? gm->LM.get() : nullptr;
    Player* p = gm ? gm->player.get() : nullptr;
    const FightCounts c = Count();
    return "t=" + std::to_string(engine_->time()) + " battle=" + (lm ? NameOf(lm->state) : "none") +
           " player=" + (p ? NameOf(p->state) + std::string(" hp ") + std::to_string(p->curHp) : "none") +
           " alive=" + std::to_string(c.enemiesAlive) + " active=" + std::to_string(c.enemiesActive) +
           " inReach=" + std::to_string(c.inReach) + " attacking=" + std::to_string(c.attacking) +
           " shots=" + std::to_string(c.shots) + " scrap=" + std::to_string(c.scrap) +
           " numbers=" + std::to_string(c.numbers) + " spells=" + std::to_string(c.spells);
}

void Row110Fight::PressReadyButtons() {
    GameManager* gm = GameManager::instance;
    Player* p = gm ? gm->player.get() : nullptr;
    if (!p) return;
    WeaponController* gun = p->weapon.get();
    for (ActionBtnBase* b : {p->btn_1.get(), gun ? gun->btn_2.get() : nullptr,
                             gun ? gun->btn_3.get() : nullptr, gun ? gun->btn_4.get() : nullptr})
        if (b && b->isAvaliable && b->gameObject().activeInHierarchy()) b->Action();
}

}  // namespace bench
