#pragma once
// Pointer (mouse or one touch) and keys, as seen by this frame. Backends and the script driver feed
// events; the engine applies them at the start of a frame, so "down this frame" and "up this frame"
// are stable for the whole frame. Key names are case-insensitive SDL names ("Escape", "Space", "Q").
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

// The buttons of a game controller the game listens to, by their place on the pad (the bottom face
// button is A on most pads).
enum class GamepadButton { A, B, X, Y, Start, Back };

// A pointer event for UI and object callbacks; positions in screen pixels, origin top-left.
struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
};

class Input {
public:
    // Frame state.
    bool GetKeyDown(const std::string& name) const;
    bool GetKey(const std::string& name) const;
    bool GetKeyUp(const std::string& name) const;
    bool PointerDown() const { return pointerDown_; }  // pressed this frame
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerUp() const { return pointerUp_; }  // released this frame
    Vec2 PointerPosition() const { return pointerPos_; }
    Vec2 PointerDelta() const { return pointerDelta_; }
    // A mouse rests over the window at PointerPosition (never a finger: a touch has no hover).
    bool PointerHovering() const { return hovering_; }
    bool AnyKeyDown() const { return !keysDown_.empty(); }

    // Event feeding (backends, script driver). Applied by BeginFrame in arrival order; a press and
    // release queued for the same frame are spread over two frames so both are seen.
    void QueuePointerDown(Vec2 pos);
    void QueuePointerMove(Vec2 pos);
    void QueuePointerUp(Vec2 pos);
    // A mouse moved over the window: the pointer moves and hovers there until a touch or
    // QueuePointerLeave (the mouse left the window).
    void QueuePointerHover(Vec2 pos);
    void QueuePointerLeave();
    void QueueKeyDown(const std::string& name);
    void QueueKeyUp(const std::string& name);
    // A controller button stands for a key (GamepadKeyName), so everything a key presses, the pad
    // presses too; buttons without a key do nothing.
    void QueueGamepadButton(GamepadButton button, bool down);
    // "1".."4" for A, B, X, Y (the four action buttons of a battle), "Escape" for Start (pause and
    // resume); "" for the others.
    static const char* GamepadKeyName(GamepadButton button);

    // Called by the engine at step 1 of each frame.
    void BeginFrame();

    static std::string Normalize(const std::string& name);

    // One fed event; `key` normalized, `pos` for the pointer's.
    enum class Kind { PointerDown, PointerMove, PointerUp, PointerHover, PointerLeave, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        Vec2 pos;
        std::string key;
    };
    // The events the last BeginFrame applied, in order: what this frame saw (a replay records them).
    const std::vector<Event>& Applied() const { return applied_; }
    // Drops the events fed since the last frame (a replay ignores the real ones).
    void DropQueued() { queue_.clear(); }

private:
    std::deque<Event> queue_;
    std::vector<Event> applied_;
    std::set<std::string> keysHeld_, keysDown_, keysUp_;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false, hovering_ = false;
    Vec2 pointerPos_, pointerDelta_;
};

}  // namespace engine
