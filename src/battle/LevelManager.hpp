#pragma once
// The battle controller on the battle camera: sets a level up from the level tables, creates its
// enemies one slot at a time, drives every live enemy each frame, follows and shakes the camera,
// counts kills and loot, and ends the level (next level, stage completion, finale or the map).
#include <array>
#include <string>
#include <vector>

#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"

class ProgressBar;
class BackGround;
class HudBand;
class ScreenPause;
class ScreenReport;

// Where the level is: the dinosaur walking in, the fight, the last enemy down (the next level is
// on its way), or quit.
enum class LevelState { Start, Battle, End, Stop };
constexpr const char* NameOf(LevelState s) {
    switch (s) {
        case LevelState::Start:
            return "Start";
        case LevelState::Battle:
            return "Battle";
        case LevelState::End:
            return "End";
        case LevelState::Stop:
            return "Stop";
    }
    return nullptr;
}

class LevelManager : public engine::Component {
public:
    const char* TypeName() const override { return "LevelManager"; }
    const engine::OpTable* GetOps() const override;

    // Redirects to "Loader" when the game state is missing.
    void Awake() override;
    // Battle set-up.
    void Start() override;
    // Frame update: enemies, camera follow, state changes.
    void Update() override;
    // Camera shake.
    void LateUpdate() override;

    // ---- generation (level tables) ----
    GameStateRef GM{*this};  // the game state
    int level_id = 0;
    static const std::array<std::array<int, 5>, 111> enData;
    std::array<int, 12> lineArr{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2};
    std::array<int, 12> arrType{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    std::array<int, 10> loot_arr{};
    int loot_chance = 23;       // percent per kill
    std::vector<int> levelArr;  // 0 empty slot, 1..5 enemy type
    int curCreateId = 0, maxCreateId = 0;
    int curEn = 0, maxEn = 0;
    float posX = 15;
    int enemyGroup = 0;
    std::vector<engine::Prefab> prefabsArr;  // index type + 5 * group (1..20; 0 unused)
    engine::Vec3 pos{};
    int curLine = 0;
    int curNum = 0;  // sorting order handed to every enemy (configured)
    engine::Ref<BackGround> backGround;
    engine::Ref<ProgressBar> progress;
    engine::Ref<engine::GameObject> kills;  // kill counter, last battle only
    engine::Ref<HudBand> hudBand;           // the HUD's top row, which the damage numbers keep below

    // ---- battle loop ----
    LevelState state = LevelState::Start;
    bool isFollow = false;
    engine::Vec3 camPos{0, 0, -10};
    bool isShake = false;
    float ang = 0, ampletuda = 0;
    bool isPause = false;
    bool isPauseAvaliable = false;
    bool isResult = false;
    engine::Ref<engine::GameObject> warning;
    engine::Ref<engine::GameObject> bossHp;
    engine::Ref<engine::GameObject> back;
    engine::Ref<ScreenPause> pauseScreen;
    // The report a battle ending with a result opens; without one the battle goes straight to the map.
    engine::Ref<ScreenReport> reportScreen;
    // The last battle: its report shows the kills of the run instead of the progress.
    bool isExtra = false;
    // Templates of the falling box and chest (loot).
    engine::Prefab boxPrefab, chestPrefab;

    // ---- virtual operations ----
    virtual void SelectMap();
    virtual void InitProgressLine();
    virtual void InitKills();
    virtual void UpdateKills(int n);
    virtual void NextStage();
    virtual void ToMap();
    // The end of the battle, once: a quit goes straight to the map; a win or a defeat opens the
    // report (before the loot list is emptied), whose tap then saves and goes to the map.
    virtual void Results();

    void Init_Loot();
    void GenerationLevel();
    void InitBoss();
    void Show_Warning();
    void UpdateProgres();
    void Shake(float angA);
    void Pause();
    void Continue();
    void Quit();
    void CheckLoot(engine::Vec3 pos, const std::string& layName);
    // World y the floating damage numbers keep below: the floor of the HUD's top row as the camera
    // shows it now (+infinity without a HUD).
    float NumberCeiling() const;
    void SaveLoot(int id, std::array<int, 25>& arr);

protected:
    engine::Routine CreateWave();
    engine::Routine Boss();

private:
    // Analytics of the level start: the progression service and the social app events.
    void InitAnalytics();
    void ReportLevelStart();
    // Frame update of the "Battle" state: every live enemy, then the end of the level.
    void UpdateBattle();
};
