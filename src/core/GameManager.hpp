#pragma once
// The one game-state object: progress, settings, craft-board storage, tuning tables and the
// references of the running battle. Created in the "Loader" scene and kept for the whole run;
// everyone reaches it through GameManager::instance and reads or writes its fields directly.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"

namespace engine {
class Image;
}

class SoundManager;
class LevelManager;
class Player;
class EnemyBase;
class ScreenInfo;
class ServerTimeResult;

// The craft screen's state (GameManager::localstate): the board takes drags, or the new-item dialog
// is open over it.
enum class CraftState { Normal, Dialog };
constexpr const char* NameOf(CraftState s) {
    switch (s) {
        case CraftState::Normal:
            return "Normal";
        case CraftState::Dialog:
            return "Dialog";
    }
    return nullptr;
}

// An event without arguments (the scrap counter listens to OnScrapChanged).
class GameEvent {
public:
    using Handler = std::function<void()>;
    // Returns an id for Remove.
    int Add(Handler h);
    void Remove(int id);
    void Invoke();
    void Clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};

class GameManager final : public engine::Component {
public:
    static constexpr int kItemIds = 20;     // ids 0..19 of each item kind
    static constexpr int kBoardCells = 25;  // cells of a craft board
    static constexpr int kSpellSlots = 10;  // entries of spell_levels_arr
    static constexpr int kMaxSpellLevel = 19;
    static constexpr const char* ASKED_FOR_REVIEW_KEY = "ASKED_FOR_ANDROID_REVIEW";

    GameManager();
    const char* TypeName() const override { return "GameManager"; }
    const engine::OpTable* GetOps() const override;

    // Becomes the instance and survives scene loads, or destroys itself when one exists.
    void Awake() override;
    // First frame: the save label and the language from the device.
    void Start() override;
    void OnDestroy() override;
    // The window gained or lost focus: isFocus follows, so a battle pauses itself when the player
    // switches away.
    void OnApplicationFocus(bool focus) override;

    // ---- single instance and static members ----
    static GameManager* instance;
    static GameEvent OnScrapChanged;

    // ---- references (not saved) ----
    engine::Ref<SoundManager> SM;  // set by Preloader_3; sound is played through SoundManager::instance
    engine::Ref<LevelManager> LM;
    engine::Ref<Player> player;
    std::vector<engine::Ref<EnemyBase>> enemyArr;
    engine::Ref<ScreenInfo> screenInfo;
    engine::Ref<engine::Image> blackScreen;

    // ---- scene transition ----
    std::string sceenName;  // the scene being loaded
    std::string oldName;    // the scene loaded before it
    bool isMusicChenged = false;

    // ---- settings ----
    std::string language = "EN";  // "RU" or "EN", from the device at every start; not saved
    float soundVolume = 0.4f;     // 0..1
    float musVolume = 0.4f;       // 0..1
    std::string saveLabel = "Dina_6";

    // ---- progress (saved) ----
    int curStage = 0;  // 0..19 regular stages; 20 = the last battle is open
    int scrap = 0;
    int box = 0;  // 1 while a chest waits to be opened
    int kills = 0;
    int helmet_id = 0, armor_id = 0, weapon_id = 0;
    std::array<int, kBoardCells> helmetArr{}, armorArr{}, weaponArr{};  // -1 empty, else item id
    std::array<int, kSpellSlots> spell_levels_arr{};                    // -1 locked, else 0..19
    bool askedForAndroidReview = false;
    uint32_t lastTimeWhenRandomItemAdWasShown = 0;       // server time, seconds
    uint32_t lastTimeWhenRandomItemAdWasShownLocal = 0;  // device Unix time, seconds

    // ---- current battle (not saved) ----
    int curLevel = 0;  // 0..4 (0..9 in the last battle)
    int curMap = 0;    // 0..3
    int newScrap = 0;
    std::vector<std::array<int, 2>> lootFromBattle;  // [item id, item kind number]
    int extraKills = 0;
    float camPosX = 0;
    float enPos = 10000;
    float enHeight = 0;
    bool isTouch = false;
    CraftState localstate = CraftState::Normal;
    int stat_bullet = 0, stat_punch = 0, stat_jaw = 0, stat_speed = 0, stat_spell_1 = 0, stat_spell_2 = 0;

    // ---- developer flags (not saved) ----
    bool isSecret = false;
    bool isGod = false;
    bool isFocus = true;  // follows the application focus

    // ---- tuning tables (rebuilt by Init_vars, never saved) ----
    std::vector<int> weapon_damages_arr;
    std::vector<float> weapon_delay_arr;  // seconds
    std::vector<int> bite_power;
    std::vector<int> punch_power;
    std::vector<int> hp_power;
    std::vector<int> dpm;
    std::vector<int> spell_pricess;  // 21 entries, index = current level
    std::map<int, std::map<std::string, int>> EnStat;
    std::array<std::array<int, 10>, 21> loot_boxesArr{};

    // ---- game state ----
    void Init_vars();
    void ShowPopInfo(const std::string& txt);

    // ---- save data ----
    void Init_Data();
    void LoadData();
    // Saves; when the store cannot write, the previous save stays on disk and the player sees the
    // save notice (core/SaveNotice.hpp), once per run.
    void SaveData();
    void Reset_Data();

    // ---- start-up steps and scene flow ----
    void Preloader_1();
    void Preloader_2();
    void Preloader_3();
    void Preloader_4();
    void Preloader_5();
    void TransitionToScene(const std::string& txt, float time, bool isMusicChenge);
    void LoadScene();
    void SceneComplete();

    // ---- server time ----
    // Starts a query of the server's clock and returns at once; await the result on the main thread
    // (co_await engine::WaitFor(result)). Defined in core/ServerTime.cpp.
    std::shared_ptr<ServerTimeResult> GetCurrentTime();

private:
    void BuildTables();
    void ShowSaveNotice();
    bool saveNoticeShown_ = false;  // the notice comes once per run
    // Transition counter: only the latest fade may stop the black image blocking input.
    int fadeSerial_ = 0;
};
