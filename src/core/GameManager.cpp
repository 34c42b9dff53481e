#include "core/GameManager.hpp"

#include <algorithm>
#include <cctype>

#include "core/ScreenInfo.hpp"
#include "engine/Log.hpp"

GameManager* GameManager::instance = nullptr;
GameEvent GameManager::OnScrapChanged;

// ---------------------------------------------------------------- GameEvent

int GameEvent::Add(Handler h) {
    const int id = next_++;
    handlers_.emplace_back(id, std::move(h));
    return id;
}

void GameEvent::Remove(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void GameEvent::Invoke() {
    // A copy: a listener may add or remove listeners while the event runs.
    const auto handlers = handlers_;
    for (const auto& [id, handler] : handlers)
        if (handler) handler();
}

// ---------------------------------------------------------------- tables

namespace {

// Enemy statistics by id; ids 5, 10, 15 and 20 are the bosses.
struct EnemyRow {
    int id, hp, delay, power, punch, exp, coin, dist;
};
// clang-format off
constexpr EnemyRow kEnemyStats[] = {
    // id    hp  delay power punch exp coin dist
    {1,     10,   10,    5,    0,  10,   5,  5},
    {2,     45,   15,   15,    0,  20,  10,  5},
    {3,     90,   25,   25,    0,  30,  20,  5},
    {4,    130,   33,   30,    0,  30,  40,  5},
    {5,   1500,   30,   30,    5, 100, 300,  5},
    {6,    130,   15,   30,    0,  40,  50,  5},
    {7,    150,   25,   15,    0,  50,  60,  8},
    {8,    250,   23,   35,    2,  60,  70,  5},
    {9,    350,   33,   20,    0,  70,  80,  8},
    {10,  3000,   20,    5,    2, 250, 100,  5},
    {11,   300,   15,   30,    0,  80, 100, 10},
    {12,   400,   20,   35,    0,  90, 150,  5},
    {13,   500,   30,   40,    0, 100, 200, 10},
    {14,   600,   30,   45,    0, 100, 250,  8},
    {15,  8000,   30,   50,    9, 500, 500,  5},
    {16,   500,   20,   25,    0, 200, 200, 10},
    {17,   600,   22,   40,    0, 250, 250,  8},
    {18,   700,   27,   50,    0, 350, 300,  8},
    {19,   900,   25,   60,    0, 350, 350, 10},
    {20, 15000,   25,   10,    7, 500, 300,  5},
};

// Candidate item ids of a drop, by stage (row 20 serves the last battle).
constexpr std::array<std::array<int, 10>, 21> kLootBoxes = {{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 1, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 1, 1, 1, 1, 1},
    {0, 0, 0, 1, 1, 1, 1, 2, 2, 2},
    {0, 0, 0, 1, 1, 1, 1, 2, 2, 2},
    {0, 0, 1, 1, 1, 2, 2, 2, 3, 3},
    {0, 0, 1, 1, 1, 2, 2, 2, 3, 3},
    {1, 1, 2, 2, 2, 3, 3, 3, 4, 4},
    {1, 1, 2, 2, 2, 3, 3, 3, 4, 4},
    {2, 2, 2, 3, 3, 3, 3, 3, 4, 4},
    {2, 2, 2, 3, 3, 3, 3, 3, 4, 4},
    {3, 3, 3, 4, 4, 4, 5, 5, 5, 5},
    {4, 4, 5, 5, 5, 5, 5, 5, 6, 6},
    {6, 6, 6, 6, 6, 5, 7, 7, 7, 7},
    {7, 7, 7, 8, 8, 8, 9, 9, 9, 9},
    {8, 8, 8, 8, 8, 8, 9, 9, 9, 9},
    {8, 8, 8, 8, 8, 8, 9, 10, 10, 10},
    {9, 9, 9, 9, 10, 10, 10, 10, 10, 10},
    {10, 10, 10, 10, 10, 10, 11, 11, 11, 11},
    {10, 11, 12, 13, 13, 10, 11, 12, 13, 13},
}};

// Per item id (or upgrade level) 0..19, ten to a line.
const std::vector<int> kWeaponDamages = {2, 5, 6, 22, 6, 15, 18, 66, 16, 35,
                                         38, 130, 30, 70, 75, 245, 55, 110, 115, 370};
const std::vector<float> kWeaponDelays = {1.0f, 1.5f, 2.0f, 2.5f, 1.0f, 1.5f, 2.0f, 2.5f, 1.0f, 1.5f,
                                          2.0f, 2.5f, 1.0f, 1.5f, 2.0f, 2.5f, 1.0f, 1.5f, 2.0f, 2.5f};  // seconds
const std::vector<int> kBitePower = {10, 15, 20, 25, 30, 35, 40, 50, 60, 75,
                                     90, 105, 120, 137, 160, 185, 220, 242, 264, 290};
// Index 8 (80) is below index 7 (90); the game has always played that way.
const std::vector<int> kPunchPower = {20, 25, 30, 40, 60, 70, 80, 90, 80, 100,
                                      120, 140, 170, 200, 230, 260, 300, 350, 400, 450};
const std::vector<int> kHpPower = {150, 200, 250, 350, 400, 500, 600, 700, 900, 1100,
                                   1300, 1500, 1800, 2100, 2400, 2700, 3000, 3500, 4000, 4500};
const std::vector<int> kDpm = {115, 150, 200, 240, 340, 450, 550, 730, 920, 1050,
                               1250, 1450, 1680, 2100, 2320, 2700, 3000, 3300, 3800, 4100};
// Scrap price of the next level, by the current level 0..20.
const std::vector<int> kSpellPrices = {50, 250, 500, 750, 1300, 1500, 2100, 2500, 3000, 4000,
                                       5000, 6000, 8000, 10000, 12000, 15000, 20000, 25000, 30000, 40000,
                                       50000};
// clang-format on

std::map<int, std::map<std::string, int>> BuildEnemyStats() {
    std::map<int, std::map<std::string, int>> out;
    for (const EnemyRow& r : kEnemyStats) {
        out[r.id] = {{"hp", r.hp},   {"delay", r.delay}, {"power", r.power}, {"punch", r.punch},
                     {"exp", r.exp}, {"coin", r.coin},   {"dist", r.dist}};
    }
    return out;
}

// The device reports a language name ("Russian") or a locale code ("ru", "uk_UA").
bool SpeaksRussian(const std::string& deviceLanguage) {
    std::string lower;
    for (char c : deviceLanguage) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "russian" || lower == "ukrainian" || lower == "belarusian") return true;
    const std::string code = lower.substr(0, lower.find_first_of("_-.@"));
    return code == "ru" || code == "uk" || code == "be";
}

}  // namespace

// ---------------------------------------------------------------- GameManager

GameManager::GameManager() {
    // Until Init_vars runs (start-up step 1) the boards and levels are all zeros and only the
    // enemy and loot tables exist.
    weapon_delay_arr.assign(kItemIds, 0.0f);
    EnStat = BuildEnemyStats();
    loot_boxesArr = kLootBoxes;
}

const engine::OpTable* GameManager::GetOps() const {
    static const engine::OpTable ops = {
        {"Init_vars", engine::Op(&GameManager::Init_vars)},
        {"Init_Data", engine::Op(&GameManager::Init_Data)},
        {"LoadData", engine::Op(&GameManager::LoadData)},
        {"SaveData", engine::Op(&GameManager::SaveData)},
        {"Reset_Data", engine::Op(&GameManager::Reset_Data)},
        {"Preloader_1", engine::Op(&GameManager::Preloader_1)},
        {"Preloader_2", engine::Op(&GameManager::Preloader_2)},
        {"Preloader_3", engine::Op(&GameManager::Preloader_3)},
        {"Preloader_4", engine::Op(&GameManager::Preloader_4)},
        {"Preloader_5", engine::Op(&GameManager::Preloader_5)},
        {"ShowPopInfo", engine::Op(&GameManager::ShowPopInfo)},
        // Arguments: scene name, fade time in seconds, music change ("true"/"false" or 1/0).
        {"TransitionToScene",
         [](engine::Component& c, const engine::OpArgs& a) {
             const std::string music = a.Str(2);
             static_cast<GameManager&>(c).TransitionToScene(a.Str(0), a.Float(1),
                                                            music == "true" || a.Int(2) != 0);
         }},
        {"LoadScene", engine::Op(&GameManager::LoadScene)},
        {"SceneComplete", engine::Op(&GameManager::SceneComplete)},
    };
    return &ops;
}

// Runs when the object is created in a scene, before its first frame.
void GameManager::Awake() {
    if (instance && instance != this) {
        // The first scene was entered again: the state we already have wins.
        engine().Destroy(&gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(&gameObject());
}

// First frame of the instance.
void GameManager::Start() {
    saveLabel = "Dina_6";
    language = SpeaksRussian(engine().platform().language) ? "RU" : "EN";
}

// End of the frame in which the object was destroyed.
void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// When the window gains or loses focus.
void GameManager::OnApplicationFocus(bool focus) {
    isFocus = focus;
}

void GameManager::Init_vars() {
    curStage = 0;
    box = 0;
    scrap = 0;
    kills = 0;
    helmet_id = 0;
    armor_id = 0;
    weapon_id = 0;
    askedForAndroidReview = false;

    soundVolume = 0.4f;
    musVolume = 0.4f;

    // Punch and speed attack are open from the start; the board holds the equipped items.
    spell_levels_arr.fill(-1);
    spell_levels_arr[0] = 0;
    spell_levels_arr[1] = 0;
    for (auto* board : {&helmetArr, &armorArr, &weaponArr}) {
        board->fill(-1);
        (*board)[0] = 0;
    }

    BuildTables();
}

void GameManager::BuildTables() {
    weapon_damages_arr = kWeaponDamages;
    weapon_delay_arr = kWeaponDelays;
    bite_power = kBitePower;
    punch_power = kPunchPower;
    hp_power = kHpPower;
    spell_pricess = kSpellPrices;
    dpm = kDpm;
}

void GameManager::ShowPopInfo(const std::string& txt) {
    if (ScreenInfo* info = screenInfo.get()) info->ShowInfo(txt);
}
