#pragma once
// The whole game started in a test as a returning player starts it: consent given already, the
// content registered, the first scene "Loader" run for 1 s (its loading steps, then the fade into
// the next scene).
#include "content/Content.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/PrefsStore.hpp"

namespace test_support {

// Returns the game state the loader made (null if it made none).
inline GameManager* StartFromLoader(engine::Engine& engine) {
    engine.prefs().SetInt("gdpr_accept_qx", 1);
    content::RegisterContent(engine);
    engine.LoadSceneNow("Loader");
    engine.RunFor(1.0);
    return GameManager::instance;
}

}  // namespace test_support
