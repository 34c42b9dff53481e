#pragma once
// Screens started on their own (without the game state the loader creates) go to "Loader" at once,
// without a fade.
namespace engine {
class Component;
}

// True when the game state exists; otherwise requests "Loader" and returns false.
bool RequireGameState(engine::Component& screen);
