#include "core/GameManager.hpp"

#include <algorithm>
#include <cctype>

#include "core/ScreenInfo.hpp"
#include "core/TuningTables.hpp"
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

// ---------------------------------------------------------------- helpers

namespace {

// One column of the per-item table.
template <class T>
std::vector<T> ItemColumn(T tuning::ItemRow::*column) {
    std::vector<T> out;
    for (const tuning::ItemRow& row : tuning::kItemRows) out.push_back(row.*column);
    return out;
}

std::vector<int> SpellPrices() {
    std::vector<int> out;
    for (const tuning::PriceRow& row : tuning::kSpellPrices) out.push_back(row.scrap);
    return out;
}

std::array<std::array<int, 10>, 21> LootBoxes() {
    std::array<std::array<int, 10>, 21> out{};
    static_assert(std::size(tuning::kLootBoxes) == out.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = tuning::kLootBoxes[i].ids;
    return out;
}

std::map<int, std::map<std::string, int>> BuildEnemyStats() {
    std::map<int, std::map<std::string, int>> out;
    for (const tuning::EnemyRow& r : tuning::kEnemyStats) {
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
    loot_boxesArr = LootBoxes();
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
    weapon_damages_arr = ItemColumn(&tuning::ItemRow::weaponDamage);
    weapon_delay_arr = ItemColumn(&tuning::ItemRow::weaponDelay);
    bite_power = ItemColumn(&tuning::ItemRow::bite);
    punch_power = ItemColumn(&tuning::ItemRow::punch);
    hp_power = ItemColumn(&tuning::ItemRow::hp);
    spell_pricess = SpellPrices();
    dpm = ItemColumn(&tuning::ItemRow::dpm);
}

void GameManager::ShowPopInfo(const std::string& txt) {
    if (ScreenInfo* info = screenInfo.get()) info->ShowInfo(txt);
}
