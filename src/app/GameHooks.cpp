#include "app/GameHooks.hpp"

#include "app/ScriptDriver.hpp"
#include "app/StateDump.hpp"
#include "core/GameManager.hpp"
#include "core/GameManagerFields.hpp"
#include "services/NotificationStore.hpp"

namespace app {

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
    // The store reads its file on first use, so a run that never scheduled still shows what is pending.
    StateDump::RegisterSection("notifications",
                               [&engine] { return engine.Sys<NotificationStore>().PendingJson(); });
}

GameHooks::~GameHooks() {
    ScriptDriver::UnregisterSetter("gm");
    StateDump::UnregisterSection("gm");
    StateDump::UnregisterSection("notifications");
}

}  // namespace app
