#include "content/Content.hpp"

#include "content/SampleScene.hpp"
#include "content/Scenes.hpp"
#include "core/FpsLabel.hpp"

namespace content {

void RegisterContent(engine::Engine& engine) {
    RegisterScenes(engine);
    // Kept for the engine's own checks; the game never goes there.
    RegisterSampleScene(engine);
    InstallFpsLabel(engine);
}

std::string StartScene() {
    return kLoaderScene;
}

}  // namespace content
