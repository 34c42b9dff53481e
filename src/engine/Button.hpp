#pragma once
// A control that calls a named operation when clicked (or its key is pressed), tinting its Image and,
// where it has pictures for them, showing another picture while hovered or pressed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"

namespace engine {

class Sprite;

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
    Color hoverColor = Color::White();  // under a mouse pointer (a finger never hovers)
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Pictures shown instead of the Image's own while hovered or pressed; none: the Image's own.
    std::shared_ptr<Sprite> hoverSprite, pressedSprite;

    // What the button looks like this frame; disabled wins over pressed, pressed over hovered.
    enum class State { Normal, Hovered, Pressed, Disabled };

    // Does what a real click does (when interactable): the operation, then the listeners.
    void Click();
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    State CurrentState() const;
    Color CurrentTint() const;
    // The picture of the current state: hoverSprite or pressedSprite when set for it, else `own`.
    const std::shared_ptr<Sprite>& CurrentSprite(const std::shared_ptr<Sprite>& own) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    bool pressed_ = false;
    bool hovered_ = false;  // set by the UI each frame from the mouse's position
};

}  // namespace engine
