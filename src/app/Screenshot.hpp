#pragma once
// Screenshots of the current frame at the platform's screen size, drawn by the software renderer so
// they look the same with or without a window.
#include <string>

namespace engine {
class Engine;
}

namespace app {

// Writes a PNG; false with a one-line `error` (no partial file is left behind).
bool WriteScreenshot(engine::Engine& engine, const std::string& path, std::string& error);

}  // namespace app
