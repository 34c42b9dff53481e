#pragma once
// The info pop-up: a short message with a close button, kept with the game state so every scene
// can show it (GameManager::ShowPopInfo).
#include <string>

#include "engine/Engine.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ScreenInfo final : public engine::Component {
public:
    const char* TypeName() const override { return "ScreenInfo"; }
    const engine::OpTable* GetOps() const override;

    engine::Ref<engine::Text> label;          // the message
    engine::Ref<engine::Image> touchBlocker;  // full-screen catcher: no tap reaches what lies below

    // Shows the pop-up with this message.
    void ShowInfo(const std::string& txt);
    // The close button.
    void Close();
};
