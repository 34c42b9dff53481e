/*
 * Reduces a button's flags to one state, from which its tint and picture follow, and on a click
 * runs the bound operation, then the listeners. Enabling adds the button to the UISystem;
 * disabling removes it.
 */
#include "engine/Button.hpp"

#include "engine/Log.hpp"
#include "engine/UISystem.hpp"

namespace engine {

Button::State Button::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    return hovered_ ? State::Hovered : State::Normal;
}

Color Button::CurrentTint() const {
    switch (CurrentState()) {
        case State::Disabled:
            return disabledColor;
        case State::Pressed:
            return pressedColor;
        case State::Hovered:
            return hoverColor;
        case State::Normal:
            break;
    }
    return normalColor;
}

const std::shared_ptr<Sprite>& Button::CurrentSprite(const std::shared_ptr<Sprite>& own) const {
    switch (CurrentState()) {
        case State::Pressed:
            return pressedSprite ? pressedSprite : own;
        case State::Hovered:
            return hoverSprite ? hoverSprite : own;
        case State::Normal:
        // Disabled has no picture of its own, so only the tint sets it apart from Normal.
        case State::Disabled:
            break;
    }
    return own;
}

void Button::Click() {
    if (!IsInteractable()) return;
    if (!binding.empty()) {
        // With a target set, only the operation part counts: "Door.Open" calls Open on the target.
        // A binding that does not split is passed whole.
        if (Component* t = target.get()) {
            std::string type, op;
            if (!SplitBinding(binding, type, op)) op = binding;
            t->CallOp(op, args);
        } else if (!engine().CallOperation(binding, args)) {
            Debug::LogWarning("Button '" + gameObject().name + "': nothing handles '" + binding + "'");
        }
    }
    // A copy: a listener may change the list.
    auto listeners = onClick;
    for (auto& fn : listeners)
        if (fn) fn();
}

void Button::OnEnable() {
    engine().Sys<UISystem>().Add(this);
}

void Button::OnDisable() {
    // Cleared here so that a button disabled while held does not come back reading Pressed.
    pressed_ = hovered_ = false;
    if (auto* ui = engine().FindSys<UISystem>()) ui->Remove(this);
}

}  // namespace engine
