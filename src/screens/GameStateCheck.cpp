/*
 * Sends a screen to the loader when no game state exists; callers should stop their own setup on
 * false.
 */
#include "screens/GameStateCheck.hpp"

#include "core/GameManager.hpp"

bool RequireGameState(engine::Component& screen) {
    if (GameManager::instance) return true;
    screen.engine().LoadScene("Loader");
    return false;
}
