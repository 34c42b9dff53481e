#pragma once
// The game's scenes, by name. "Loader" is the first; every other scene sends a start without the
// game state back to it.
namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kLoaderScene = "Loader";

// Registers the builders of "Loader", "Intro", "Map", "Battle", "LastBattle", "Final", "Craft",
// "Upgrade" and "Boxes".
void RegisterScenes(engine::Engine& engine);

// One builder per scene (Scenes.cpp registers them).
void BuildLoaderScene(engine::Engine& e);
void BuildIntroScene(engine::Engine& e);
void BuildMapScene(engine::Engine& e);
void BuildBattleScene(engine::Engine& e);
void BuildLastBattleScene(engine::Engine& e);
void BuildFinalScene(engine::Engine& e);
void BuildCraftScene(engine::Engine& e);
void BuildUpgradeScene(engine::Engine& e);
void BuildBoxesScene(engine::Engine& e);

}  // namespace content
