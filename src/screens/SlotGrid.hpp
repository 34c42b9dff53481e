#pragma once
// The automatic layout of the craft screen's slot placeholders: its children in rows of `columns`,
// `spacing` apart in the object's own units, centred on the object. It keeps them placed while it is
// enabled; the screen switches it off before it measures the slots.
#include "engine/Engine.hpp"

class SlotGrid final : public engine::Component {
public:
    const char* TypeName() const override { return "SlotGrid"; }

    int columns = 5;
    engine::Vec2 spacing{132, 132};  // local units between slot centres

    void SetLayout();
    // When created and every frame while enabled.
    void Awake() override { SetLayout(); }
    void Update() override { SetLayout(); }
};
