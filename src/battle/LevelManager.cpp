#include "battle/LevelManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/BackGround.hpp"
#include "battle/Box.hpp"
#include "battle/HudBand.hpp"
#include "battle/LevelTables.hpp"
#include "battle/ProgressBar.hpp"
#include "battle/ScreenPause.hpp"
#include "battle/ScreenReport.hpp"
#include "content/SoundNumbers.hpp"
#include "core/Counters.hpp"
#include "core/GameManager.hpp"
#include "core/GameShape.hpp"
#include "core/SoundManager.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/Log.hpp"
#include "player/Player.hpp"
#include "services/EventManagement.hpp"

namespace {

constexpr int kMaxLoot = 10;              // drops per battle
constexpr int kChestKills = 50;           // counted kills before the chest (it drops on the next one)
constexpr int kFirstChestStage = 2;       // kills count toward a chest from the third stage on
constexpr float kLootGroundBelow = 0.9f;  // world units from an enemy's position to its feet
constexpr double kWaveStepSeconds = 0.03;
constexpr double kBossStepSeconds = 0.5;
constexpr float kNextStageDelay = 2.5f;  // seconds of game time after the last kill
constexpr float kSlotWidth = 0.5f;       // world units between two entries of levelArr
constexpr float kLineStep = -0.4f, kFirstLineY = -0.3f, kEnemyZ = 20;
constexpr float kBattleAreaLead = 3;  // the battle starts when the player's x + this passes 0
constexpr float kNoEnemy = 10000;
constexpr float kShakeDecay = 0.01f;  // amplitude lost per 60 Hz frame
constexpr float kShakeEnd = 0.001f;
constexpr float kTransitionSeconds = 0.1f;

}  // namespace

const levels::Table LevelManager::enData = levels::BuildEnData();

const engine::OpTable* LevelManager::GetOps() const {
    static const engine::OpTable ops = {
        {"Pause", engine::Op(&LevelManager::Pause)},
        {"Continue", engine::Op(&LevelManager::Continue)},
        {"Quit", engine::Op(&LevelManager::Quit)},
        {"Shake", engine::Op(&LevelManager::Shake)},
        {"UpdateProgres", engine::Op(&LevelManager::UpdateProgres)},
        {"InitBoss", engine::Op(&LevelManager::InitBoss)},
        {"Show_Warning", engine::Op(&LevelManager::Show_Warning)},
        // For scripts and tests: finish the level as if its last enemy had just died.
        {"NextStage", engine::Op(&LevelManager::NextStage)},
    };
    return &ops;
}

// ------------------------------------------------------------------ set-up

// When the scene is created: a battle started on its own goes to the loader instead.
void LevelManager::Awake() {
    if (!GM.get()) engine().LoadScene("Loader");
}

// First frame: the battle set-up, in this order.
void LevelManager::Start() {
    GameManager* gm = GM.get();
    if (!gm) return;  // the loader is on its way

    InitAnalytics();
    gm->LM = this;
    gm->camPosX = 0;
    if (SoundManager* sm = SoundManager::instance) sm->InitSound();
    gm->enemyArr.clear();
    gm->camPosX = 0;
    gm->enPos = 0;
    // The report sums up the whole trip from the map, five levels of a stage or a last-battle run,
    // as it does the loot: the count starts again only with the first level.
    if (gm->curLevel == 0) gm->newScrap = 0;
    isShake = false;
    isFollow = false;

    level_id = gm->curLevel + gm->curStage * shape::kLevelsPerStage;
    InitKills();
    InitProgressLine();
    ReportLevelStart();
    state = LevelState::Start;

    camPos = {0, 0, -10};
    transform().SetPosition(camPos);
    SelectMap();
    if (BackGround* bg = backGround.get()) bg->Init(gm->curMap);

    Init_Loot();
    GenerationLevel();
    UpdateKills(0);
    isPauseAvaliable = false;
    loot_chance = 23;
}

void LevelManager::InitAnalytics() {
    // The progression analytics and the social app events; each starts only once per run.
    EventManagement::Init();
}

void LevelManager::ReportLevelStart() {
    GameManager* gm = GM.get();
    if (!gm) return;
    EventManagement::NewProgressionEvent("Start", "Level " + std::to_string(gm->curLevel));
}

void LevelManager::SelectMap() {
    GameManager* gm = GM.get();
    if (!gm) return;
    gm->curMap = shape::MapOfStage(gm->curStage);
}

void LevelManager::InitProgressLine() {
    GameManager* gm = GM.get();
    ProgressBar* bar = progress.get();
    if (!gm || !bar) return;
    const std::string title = gm->language == "RU" ? "Уровень " : "Stage ";
    bar->Init(title + std::to_string(gm->curStage + 1) + "-" + std::to_string(gm->curLevel + 1));
}

void LevelManager::InitKills() {
    if (engine::GameObject* k = kills.get()) k->SetActive(false);
}

void LevelManager::UpdateKills(int /*n*/) {}

void LevelManager::Init_Loot() {
    GameManager* gm = GM.get();
    if (!gm) return;
    const int rows = static_cast<int>(gm->loot_boxesArr.size());
    int stage = gm->curStage;
    if (stage < 0 || stage >= rows) {
        engine::Debug::LogWarning("LevelManager: no loot row for stage " + std::to_string(stage));
        stage = std::clamp(stage, 0, rows - 1);
    }
    loot_arr = gm->loot_boxesArr[static_cast<size_t>(stage)];
}

void LevelManager::GenerationLevel() {
    const int rows = static_cast<int>(enData.size());
    if (level_id < 0 || level_id >= rows) {
        // A save from elsewhere could point past the tables; play the nearest level instead.
        engine::Debug::LogWarning("LevelManager: no level " + std::to_string(level_id));
        level_id = std::clamp(level_id, 0, rows - 1);
    }
    engine::Random& random = engine().random();

    std::vector<int> pool;
    maxEn = 0;
    for (int t = 1; t <= shape::kEnemiesPerMap; ++t) {
        const int count = enData[static_cast<size_t>(level_id)][static_cast<size_t>(t - 1)];
        pool.insert(pool.end(), static_cast<size_t>(count), t);
        maxEn += count;
    }
    curEn = 0;

    levelArr.clear();
    while (!pool.empty()) {
        levelArr.insert(levelArr.end(), static_cast<size_t>(random.Range(1, 15)), 0);
        const int index = random.Range(0, static_cast<int>(pool.size()) - 1);
        levelArr.push_back(pool[static_cast<size_t>(index)]);
        pool.erase(pool.begin() + index);
    }
    curCreateId = 0;
    maxCreateId = static_cast<int>(levelArr.size());
    posX = 15;

    GameManager* gm = GM.get();
    const int stage = gm ? gm->curStage : 0;
    const int map = gm ? gm->curMap : 0;
    enemyGroup = stage >= shape::kStages ? shape::kMaps - 1 : map;
    StartRoutine("CreateWave", CreateWave());
}

engine::Routine LevelManager::CreateWave() {
    while (curCreateId < maxCreateId) {
        const int t = levelArr[static_cast<size_t>(curCreateId)];
        if (t != 0) {
            curLine = lineArr[static_cast<size_t>(engine().random().Range(0, 11))];
            pos = {posX + kSlotWidth * static_cast<float>(curCreateId),
                   static_cast<float>(curLine) * kLineStep + kFirstLineY, kEnemyZ};
            const size_t index = static_cast<size_t>(t + shape::kEnemiesPerMap * enemyGroup);
            if (index < prefabsArr.size() && prefabsArr[index]) {
                engine::GameObject* go = engine().Instantiate(prefabsArr[index], pos, 0);
                if (auto* enemy = go ? go->GetComponent<EnemyBase>() : nullptr) enemy->Init(curLine, curNum);
            } else {
                engine::Debug::LogWarning("LevelManager: no enemy template " + std::to_string(index));
            }
        }
        curCreateId += 1;
        co_await engine::WaitForSeconds(kWaveStepSeconds);
    }
}

// ------------------------------------------------------------------ the running battle

// Every frame: camera follow, state changes and the enemies.
void LevelManager::Update() {
    GameManager* gm = GM.get();
    if (!gm) return;
    gm->enPos = kNoEnemy;
    gm->enHeight = 0;

    if (isFollow) {
        camPos.x = gm->camPosX;
        if (!gm->isFocus && isPauseAvaliable) Pause();
    }
    transform().SetPosition(camPos);

    Player* player = gm->player.get();
    switch (state) {
        case LevelState::Start:
            if (player && player->transform().position().x + kBattleAreaLead > 0) {
                isFollow = true;
                state = LevelState::Battle;
                isPauseAvaliable = true;
                player->ChangeState(PlayerState::Attack);
            }
            break;
        case LevelState::Battle:
            UpdateBattle();
            break;
        case LevelState::End:
        case LevelState::Stop:
            break;
    }
}

void LevelManager::UpdateBattle() {
    GameManager* gm = GM.get();
    if (!gm) return;
    auto& enemies = gm->enemyArr;
    // An enemy whose object went away without freeing itself no longer holds the level open.
    std::erase_if(enemies, [](const engine::Ref<EnemyBase>& e) { return !e; });
    if (!enemies.empty()) {
        // From the end: an enemy may remove itself (only itself) while we walk.
        for (size_t i = enemies.size(); i-- > 0;) {
            if (i >= enemies.size()) continue;
            if (EnemyBase* e = enemies[i].get()) e->UpdateData();
        }
        return;
    }
    Player* player = gm->player.get();
    if (player && player->isDie) return;
    if (player) player->ChangeState(PlayerState::Run);
    state = LevelState::End;
    StopRoutine("CreateWave");
    isPauseAvaliable = false;
    InvokeFn([this] { NextStage(); }, kNextStageDelay, "NextStage");
}

// After every frame: the camera shake.
void LevelManager::LateUpdate() {
    if (isShake) {
        camPos.y = std::sin(ang) * ampletuda;
        const auto frames = static_cast<float>(engine().frames60());
        ang += frames;  // one radian per 60 Hz frame
        ampletuda -= kShakeDecay * frames;
        if (ampletuda < kShakeEnd) {
            isShake = false;
            camPos.y = 0;
        }
    }
    transform().SetPosition(camPos);
}

void LevelManager::Shake(float angA) {
    if (isShake) return;
    ang = 0;
    isShake = true;
    ampletuda = angA;
}

void LevelManager::InitBoss() {
    StartRoutine("Boss", Boss());
}

engine::Routine LevelManager::Boss() {
    // Five flashes of the warning, then the boss bar takes the progress bar's place.
    for (int step = 0; step < 10; ++step) {
        if (step == 9) {
            if (engine::GameObject* w = warning.get()) w->SetActive(false);
            if (engine::GameObject* bar = bossHp.get()) bar->SetActive(true);
            if (ProgressBar* p = progress.get()) p->gameObject().SetActive(false);
        } else if (step % 2 == 0) {
            Show_Warning();
        } else if (engine::GameObject* w = warning.get()) {
            w->SetActive(false);
        }
        co_await engine::WaitForSeconds(kBossStepSeconds);
    }
}

void LevelManager::Show_Warning() {
    if (engine::GameObject* w = warning.get()) w->SetActive(true);
    if (SoundManager* sm = SoundManager::instance) sm->PlaySound(sounds::kWarning);
}

void LevelManager::UpdateProgres() {
    curEn += 1;
    if (ProgressBar* bar = progress.get())
        bar->UpdateLine(maxEn > 0 ? static_cast<float>(curEn) / static_cast<float>(maxEn) : 1.f);
}

// ------------------------------------------------------------------ pause

void LevelManager::Pause() {
    // A finished battle is not paused: its report (or the way to the map) is already up.
    if (isPause || isResult) return;
    isPause = true;
    if (engine::GameObject* b = back.get()) b->SetActive(true);
    if (ScreenPause* screen = pauseScreen.get()) screen->Init();
    if (SoundManager* sm = SoundManager::instance) sm->Click2();
    engine().SetTimeScale(0);
}

void LevelManager::Continue() {
    if (engine::GameObject* b = back.get()) b->SetActive(false);
    if (ScreenPause* screen = pauseScreen.get()) screen->gameObject().SetActive(false);
    engine().SetTimeScale(1);
    isPause = false;
}

void LevelManager::Quit() {
    engine().SetTimeScale(1);
    CancelInvoke();  // a pending NextStage
    state = LevelState::Stop;
    GameManager* gm = GM.get();
    if (!gm) return;
    if (Player* player = gm->player.get()) player->ChangeState(PlayerState::Back);
    auto& enemies = gm->enemyArr;
    for (size_t i = enemies.size(); i-- > 0;) {
        if (i >= enemies.size()) continue;
        if (EnemyBase* e = enemies[i].get()) e->Stop();
    }
    Results();
}

// ------------------------------------------------------------------ end of the battle

void LevelManager::Results() {
    if (isResult) return;
    isResult = true;
    isPauseAvaliable = false;
    // Quitting leaves at once; a battle won or lost is summed up first. Lost: the dinosaur was beaten.
    ScreenReport* report = state == LevelState::Stop ? nullptr : reportScreen.get();
    GameManager* gm = GM.get();
    const Player* player = gm ? gm->player.get() : nullptr;
    if (report) report->Init(isExtra, player && player->isDie);
    // The items were stored as they dropped.
    if (gm) gm->lootFromBattle.clear();
    if (!report) ToMap();
}

void LevelManager::ToMap() {
    isPauseAvaliable = false;
    if (GameManager* gm = GM.get()) gm->TransitionToScene("Map", kTransitionSeconds, true);
}

void LevelManager::NextStage() {
    GameManager* gm = GM.get();
    if (!gm) return;
    const bool stageDone = gm->curLevel == shape::kLevelsPerStage - 1;
    gm->curLevel += 1;
    std::string target = "Battle";
    if (stageDone) {
        gm->curStage += 1;
        gm->curLevel = 0;
        gm->SaveData();
        if (gm->curStage != shape::kLastBattleStage) {
            Results();
            return;
        }
        target = "Final";
    }
    isPauseAvaliable = false;
    gm->TransitionToScene(target, kTransitionSeconds, false);
}

// ------------------------------------------------------------------ loot

void LevelManager::CheckLoot(engine::Vec3 pos, const std::string& layName) {
    GameManager* gm = GM.get();
    if (!gm) return;
    UpdateKills(1);
    engine::Random& random = engine().random();
    const int r = random.Range(0, 99);
    const float ground = pos.y - kLootGroundBelow;

    if (r < loot_chance && static_cast<int>(gm->lootFromBattle.size()) < kMaxLoot) {
        const int id = loot_arr[static_cast<size_t>(random.Range(0, 9))];
        const int kind = arrType[static_cast<size_t>(random.Range(0, 11))];
        if (boxPrefab) {
            if (engine::GameObject* go = engine().Instantiate(boxPrefab, pos, 0))
                if (Box* box = go->GetComponent<Box>()) box->Init(ground, layName, kind, id);
        }
        gm->lootFromBattle.push_back({id, kind});
        SaveLoot(id, kind == 0 ? gm->helmetArr : kind == 1 ? gm->armorArr : gm->weaponArr);
    }

    if (gm->box == 0 && gm->curStage >= kFirstChestStage) {
        gm->kills = AddToCounter(gm->kills, 1);
        if (gm->kills > kChestKills) {
            if (chestPrefab) {
                if (engine::GameObject* go = engine().Instantiate(chestPrefab, pos, 0))
                    if (Box* chest = go->GetComponent<Box>()) chest->Init(ground, layName, 0, 0);
            }
            gm->kills = 0;
            gm->box = 1;
        }
    }
}

void LevelManager::SaveLoot(int id, std::array<int, 25>& arr) {
    for (int& cell : arr) {
        if (cell == -1) {
            cell = id;
            return;
        }
    }
    // A full board loses the item.
}

float LevelManager::NumberCeiling() const {
    const HudBand* band = hudBand.get();
    return band ? band->WorldFloor() : std::numeric_limits<float>::infinity();
}
