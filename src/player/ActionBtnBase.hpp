#pragma once
// One of the four battle action buttons (punch, speed attack, spell slots 1 and 2). A press sends
// its action name to the dinosaur and locks the button; the owner of the action starts the reload
// when the action actually begins, and the bright icon fills up again until the button unlocks.
#include <string>

#include "engine/Engine.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ActionBtnBase final : public engine::Component {
public:
    const char* TypeName() const override { return "ActionBtnBase"; }
    const engine::OpTable* GetOps() const override;

    std::string btnTag;                  // action name sent to the player ("Punch", "SpeedAttack", ...)
    engine::Ref<engine::Image> iconOn;   // bright icon; its fill shows the reload progress
    engine::Ref<engine::Image> iconOff;  // dark icon underneath
    float curTime = 0;                   // seconds of reload elapsed
    float maxTime = 5;                   // seconds a reload takes
    bool isAvaliable = true;             // can be pressed
    std::string keyName;                 // keyboard key that presses the button too ("" = none)
    engine::Ref<engine::Text> keyLabel;  // shows keyName on the button (optional)

    // Icons "Icon_Spell/<nameOn>" and "Icon_Spell/<nameOff>", reload time in seconds.
    void Init(const std::string& nameOn, const std::string& nameOff, float reloadTime);
    // The press (button click or key).
    void Action();
    // The action has begun: the icon fills in half-second steps.
    void StartReload();
    // Ends the reload at once: full icon, available.
    void Reload();

    // First frame: the key label.
    void Start() override;
    // Every frame: the key.
    void Update() override;

private:
    engine::Routine MyTimer();
};
