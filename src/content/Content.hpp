#pragma once
// The game's content: scene builders, templates, procedural art. The driver calls RegisterContent
// once at start-up and then loads StartScene().
#include <string>

namespace engine {
class Engine;
}

namespace content {

// Registers every scene (and the templates and resources they use) with the engine.
void RegisterContent(engine::Engine& engine);
// The scene a fresh start loads.
std::string StartScene();

}  // namespace content
