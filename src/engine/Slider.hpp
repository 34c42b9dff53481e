#pragma once
// A control that holds a value in a range, set by a press or a drag along its rect.
#include <functional>

#include "engine/Engine.hpp"
#include "engine/RectTransform.hpp"

namespace engine {

class Slider final : public Component {
public:
    const char* TypeName() const override { return "Slider"; }

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    // Shown by the slider: fill's rect spans up to the value, handle's rect sits at it.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); calls onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    void UpdateVisuals();

    void Awake() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    void SetFromPointer(Vec2 px);
    float Constrain(float v) const;
    float value_ = 0;
};

}  // namespace engine
