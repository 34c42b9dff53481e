/*
 * Hands the drawing and writing to Renderer2D and passes its reason on, or, when it gives none,
 * one that names the path.
 */
#include "app/Screenshot.hpp"

#include "engine/Engine.hpp"
#include "engine/Renderer2D.hpp"

namespace app {

bool WriteScreenshot(engine::Engine& engine, const std::string& path, std::string& error) {
    const engine::PlatformInfo& p = engine.platform();
    std::string why;
    if (engine::Renderer2D::SaveScreenshot(engine, path, p.screenWidth, p.screenHeight, &why)) return true;
    error = why.empty() ? "cannot write screenshot " + path + ": no frame was rendered" : why;
    return false;
}

}  // namespace app
