#include "app/GameHooks.hpp"

#include <nlohmann/json.hpp>

#include "app/ScriptDriver.hpp"
#include "app/StateDump.hpp"
#include "battle/LevelManager.hpp"
#include "core/GameManager.hpp"
#include "core/GameManagerFields.hpp"
#include "enemies/EnemyBase.hpp"
#include "engine/UI.hpp"
#include "player/Player.hpp"
#include "services/NotificationStore.hpp"

namespace app {

namespace {

// The boss bar's fill (its "Line" image), or null while the bar is hidden.
nlohmann::json BossHpJson(const LevelManager& lm) {
    const engine::GameObject* bar = lm.bossHp.get();
    if (!bar || !bar->activeInHierarchy()) return nullptr;
    const engine::GameObject* line = bar->transform.Find("Line");
    const engine::Image* fill = line ? line->GetComponent<engine::Image>() : nullptr;
    return fill ? nlohmann::json(ShortestDouble(fill->fillAmount)) : nlohmann::json(nullptr);
}

// A scene has not arrived while the scene change's black screen still takes the taps: from the start
// of the fade to the end of the fade-in of the new scene.
std::string FadePending() {
    const GameManager* gm = GameManager::instance;
    const engine::Image* black = gm ? gm->blackScreen.get() : nullptr;
    if (black && black->gameObject().activeInHierarchy() && black->raycastTarget)
        return "its fade has not ended";
    return "";
}

// The running battle as the game state sees it; null outside a battle.
std::string BattleJson() {
    const GameManager* gm = GameManager::instance;
    const LevelManager* lm = gm ? gm->LM.get() : nullptr;
    if (!lm) return "null";
    nlohmann::json enemies = nlohmann::json::array();
    for (const auto& ref : gm->enemyArr) {
        const EnemyBase* e = ref.get();
        if (!e) continue;
        enemies.push_back({{"enemyId", e->enemyId},
                           {"kind", e->TypeName()},
                           {"x", e->transform().position().x},
                           {"curHp", e->curHp},
                           {"isActive", e->isActive}});
    }
    nlohmann::json player = nullptr;
    if (const Player* p = gm->player.get())
        player = {{"x", p->transform().position().x},
                  {"curHp", p->curHp},
                  {"maxHp", p->maxHp},
                  {"state", NameOf(p->state)}};
    const engine::GameObject* warning = lm->warning.get();
    const nlohmann::json battle = {
        {"state", NameOf(lm->state)}, {"curEn", lm->curEn},
        {"maxEn", lm->maxEn},         {"level_id", lm->level_id},
        {"enemies", enemies},         {"player", player},
        {"bossHp", BossHpJson(*lm)},  {"warning", warning && warning->activeInHierarchy()}};
    return battle.dump();
}

}  // namespace

GameHooks::GameHooks(engine::Engine& engine) {
    ScriptDriver::RegisterSetter("gm",
                                 [](const std::string& field, const std::string& value, std::string& error) {
                                     GameManager* gm = GameManager::instance;
                                     if (!gm) {
                                         error = "no game state yet";
                                         return false;
                                     }
                                     return SetGameManagerField(*gm, field, value, error);
                                 });
    StateDump::RegisterSection("gm", [] {
        const GameManager* gm = GameManager::instance;
        return gm ? GameManagerToJson(*gm) : std::string("null");
    });
    StateDump::RegisterSection("battle", BattleJson);
    ScriptDriver::RegisterArrivalCheck("fade", FadePending);
    // The store reads its file on first use, so a run that never scheduled still shows what is pending.
    StateDump::RegisterSection("notifications",
                               [&engine] { return engine.Sys<NotificationStore>().PendingJson(); });
}

GameHooks::~GameHooks() {
    ScriptDriver::UnregisterSetter("gm");
    StateDump::UnregisterSection("gm");
    StateDump::UnregisterSection("battle");
    ScriptDriver::UnregisterArrivalCheck("fade");
    StateDump::UnregisterSection("notifications");
}

}  // namespace app
