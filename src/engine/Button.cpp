#include "engine/Button.hpp"

#include "engine/Log.hpp"
#include "engine/UISystem.hpp"

namespace engine {

Color Button::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::Click() {
    if (!IsInteractable()) return;
    if (!binding.empty()) {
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
    pressed_ = false;
    if (auto* ui = engine().FindSys<UISystem>()) ui->Remove(this);
}

}  // namespace engine
