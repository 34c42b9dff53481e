#pragma once
// A control that calls a named operation when clicked (or its key is pressed), tinting its Image.
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"

namespace engine {

class Button final : public Component {
public:
    const char* TypeName() const override { return "Button"; }

    bool interactable = true;
    // The named operation a click calls, "Component.Operation"; the script driver finds buttons by it
    // (and by object name).
    std::string binding;
    OpArgs args;                                 // passed along with the operation
    Ref<Component> target;                       // when set, a click calls target->CallOp(operation)
    std::vector<std::function<void()>> onClick;  // further listeners, after the operation
    std::string keyName;                         // a key that presses the button too ("Escape")
    // Tints multiplied into the Image on the same object.
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Does what a real click does (when interactable): the operation, then the listeners.
    void Click();
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }
    Color CurrentTint() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    bool pressed_ = false;
};

}  // namespace engine
