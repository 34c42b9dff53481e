/*
 * Saves the current frame at the platform's screen size; a failed save becomes a message naming
 * the path.
 */
#include "app/Screenshot.hpp"

#include "engine/Engine.hpp"
#include "engine/Renderer2D.hpp"

namespace app {

bool WriteScreenshot(engine::Engine& engine, const std::string& path, std::string& error) {
    const engine::PlatformInfo& p = engine.platform();
    if (engine::Renderer2D::SaveScreenshot(engine, path, p.screenWidth, p.screenHeight)) return true;
    error = "cannot write screenshot " + path;
    return false;
}

}  // namespace app
