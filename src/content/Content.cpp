#include "content/Content.hpp"

#include "content/SampleScene.hpp"

namespace content {

void RegisterContent(engine::Engine& engine) { RegisterSampleScene(engine); }

// The sample scene stands in until the game's own scenes exist.
std::string StartScene() { return kSampleSceneName; }

}  // namespace content
