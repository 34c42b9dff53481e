/*
 * Registers the scenes, then the FPS label, and names the loader as the first scene.
 */
#include "content/Content.hpp"

#include "content/Scenes.hpp"
#include "core/FpsLabel.hpp"

namespace content {

void RegisterContent(engine::Engine& engine) {
    RegisterScenes(engine);
    InstallFpsLabel(engine);
}

std::string StartScene() {
    return kLoaderScene;
}

}  // namespace content
