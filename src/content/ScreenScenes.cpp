// "Craft" is the craft screen's own build (CraftScene.cpp). Every other scene has a file of its own
// (LoaderScene.cpp, IntroScene.cpp, MapScene.cpp, BattleScene.cpp for "Battle" and "LastBattle",
// FinalScene.cpp, UpgradeScene.cpp, BoxesScene.cpp).
#include "content/CraftScene.hpp"
#include "content/Scenes.hpp"

namespace content {

void BuildCraftScene(engine::Engine& e) {
    BuildCraftScreen(e);
}

}  // namespace content
