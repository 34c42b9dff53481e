/*
 * Looks up the current GameManager afresh on each call; without one it returns null, logging a
 * warning unless already done.
 */
#include "core/GameStateRef.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "engine/Log.hpp"

GameManager* GameStateRef::get() const {
    GameManager* gm = GameManager::instance;
    if (!gm && !warned_) {
        warned_ = true;
        engine::Debug::LogWarning(std::string(holder_.TypeName()) + " '" + holder_.gameObject().name +
                                  "': no game state");
    }
    return gm;
}
