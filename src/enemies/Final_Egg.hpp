#pragma once
// The egg of the finale: it stands still until the dinosaur arrives, then plays "Egg_open" (it
// rocks, cracks and bursts) and, when that clip ends, "Baby", and tells the finale to end.
#include "engine/Engine.hpp"
#include "engine/PlayedState.hpp"

class ScreenFinal;
namespace engine {
class Animator;
}

class Final_Egg final : public engine::Component {
public:
    const char* TypeName() const override { return "Final_Egg"; }

    static constexpr const char* kOpenState = "Egg_open";
    static constexpr const char* kBabyState = "Baby";
    static constexpr engine::PlayedState kPlayed[] = {
        {kOpenState, {"Crack", "Hatch", "StopAnimation"}},
        {kBabyState, {}},
    };
    const engine::OpTable* GetOps() const override;

    // First frame: its animator switched off, so the egg stands still.
    void Start() override;
    // The dinosaur has arrived: "Egg_open".
    void Open();
    // Called by "Egg_open" when it ends: "Baby", then ScreenFinal.End().
    void StopAnimation();
    // Called by "Egg_open" at each crack and when the shell bursts: their sounds.
    void Crack();
    void Hatch();

    engine::Ref<engine::Animator> animator;
    engine::Ref<ScreenFinal> screenFinal;
    int crackSound = -1;  // sound numbers, -1 = none (configured)
    int hatchSound = -1;
};
