/*
 * Binds each scene name to the function that builds it. The names are literals except the
 * loader's, which comes from kLoaderScene; a new scene needs a builder and a line here.
 */
#include "content/Scenes.hpp"

#include "engine/Engine.hpp"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kLoaderScene, BuildLoaderScene);
    engine.RegisterScene("Intro", BuildIntroScene);
    engine.RegisterScene("Map", BuildMapScene);
    engine.RegisterScene("Battle", BuildBattleScene);
    engine.RegisterScene("LastBattle", BuildLastBattleScene);
    engine.RegisterScene("Final", BuildFinalScene);
    engine.RegisterScene("Craft", BuildCraftScene);
    engine.RegisterScene("Upgrade", BuildUpgradeScene);
    engine.RegisterScene("Boxes", BuildBoxesScene);
}

}  // namespace content
