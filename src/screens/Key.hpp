#pragma once
// One bar of the unlock minigame. An arrow runs between the bar's ends p1 and p2; the player stops
// it with the key's button and reports to the Unlocker whether it stood inside the target window
// (p3..p4, placed at random by Init). p1..p4, the arrow and the window are children of the key, so
// their local x share one space; movement is in world units (CanvasWorld.hpp).
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

class Unlocker;

class Key final : public engine::Component {
public:
    // Bar width the window formula is written for (local units).
    static constexpr float kReferenceBarWidth = 260.f;
    static constexpr float kWindowHeight = 26.f;  // local units

    const char* TypeName() const override { return "Key"; }
    const engine::OpTable* GetOps() const override;

    // First frame: takes the arrow's position.
    void Start() override;
    // Each fixed step while moving: the arrow runs on and turns at the ends.
    void FixedUpdate() override;

    // Sets the speed and places a window one `part`-th of the bar wide at random.
    void Init(int part, float mSpeed);
    // Moves the arrow again from where it stopped.
    void Launch();
    // The key's button: stops the arrow and reports a hit or a miss; nothing once stopped.
    void Stop();

    bool moving() const { return isMove; }

    // Configured in the scene.
    engine::Ref<engine::GameObject> p1, p2;  // left and right ends of the bar
    engine::Ref<engine::GameObject> p3, p4;  // left and right edges of the window (placed by Init)
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::RectTransform> line;  // the visible window; pivot on its left edge
    engine::Ref<Unlocker> unlocker;
    // What the player sees of a stop (optional): the arrow turns green for a hit and red for a miss,
    // and a mark stays where it stopped. A hit's mark goes when the keys run again; a miss's stays a
    // moment after the restart and the bar flashes red, so the player sees which key missed, and where.
    engine::Ref<engine::Image> arrowImage, mark, bar;

    float speed = 0;  // world units per fixed step
    bool isRight = false;
    bool isMove = true;
    engine::Vec3 pos;  // the arrow's world position

    static constexpr float kMissShownSeconds = 1.0f;  // game seconds a miss stays marked

private:
    void ShowStop(bool inside);
    void HideMiss();
    engine::Color barColour_;  // the bar's own colour, restored after a miss's flash
    bool missShown_ = false;
};
