/*
 * Turns queued key and pointer events into state that stays fixed for a frame. The Queue calls
 * only append to queue_; nothing a getter reads changes until BeginFrame, which clears the
 * one-frame edges and then applies events in arrival order until one conflicts with an edge
 * already set. Held keys, the held pointer, its position and hovering carry over between frames.
 * Key names are lowercased both when queued and when queried, so both sides use one spelling.
 */
#include "engine/Input.hpp"

#include <algorithm>
#include <cctype>

namespace engine {

// Works byte by byte; taking unsigned char keeps bytes above 0x7F from reaching tolower as
// negative values, which would be undefined.
std::string Input::Normalize(const std::string& name) {
    std::string out = name;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool Input::GetKeyDown(const std::string& name) const {
    return keysDown_.count(Normalize(name)) > 0;
}
// True from the frame of the press until the one before the release: in the release frame
// BeginFrame has already erased the key, and GetKeyUp reports it instead.
bool Input::GetKey(const std::string& name) const {
    return keysHeld_.count(Normalize(name)) > 0;
}
bool Input::GetKeyUp(const std::string& name) const {
    return keysUp_.count(Normalize(name)) > 0;
}

void Input::QueuePointerDown(Vec2 pos) {
    queue_.push_back({Kind::PointerDown, pos, {}});
}
void Input::QueuePointerMove(Vec2 pos) {
    queue_.push_back({Kind::PointerMove, pos, {}});
}
void Input::QueuePointerUp(Vec2 pos) {
    queue_.push_back({Kind::PointerUp, pos, {}});
}
void Input::QueuePointerHover(Vec2 pos) {
    queue_.push_back({Kind::PointerHover, pos, {}});
}
void Input::QueuePointerLeave() {
    queue_.push_back({Kind::PointerLeave, {}, {}});
}
void Input::QueueKeyDown(const std::string& name) {
    queue_.push_back({Kind::KeyDown, {}, Normalize(name)});
}
void Input::QueueKeyUp(const std::string& name) {
    queue_.push_back({Kind::KeyUp, {}, Normalize(name)});
}

const char* Input::GamepadKeyName(GamepadButton button) {
    struct Binding {
        GamepadButton button;
        const char* key;
    };
    // Face buttons in reading order of the action buttons: punch, speed attack, spell 1, spell 2.
    static constexpr Binding kBindings[] = {{GamepadButton::A, "1"},
                                            {GamepadButton::B, "2"},
                                            {GamepadButton::X, "3"},
                                            {GamepadButton::Y, "4"},
                                            {GamepadButton::Start, "Escape"}};
    for (const Binding& b : kBindings)
        if (b.button == button) return b.key;
    return "";
}

void Input::QueueGamepadButton(GamepadButton button, bool down) {
    const std::string key = GamepadKeyName(button);
    if (key.empty()) return;
    if (down)
        QueueKeyDown(key);
    else
        QueueKeyUp(key);
}

void Input::BeginFrame() {
    keysDown_.clear();
    keysUp_.clear();
    pointerDown_ = pointerUp_ = false;
    applied_.clear();
    Vec2 before = pointerPos_;
    // Apply events until one would undo something already seen this frame (a release after a press
    // of the same key or pointer): that one waits for the next frame.
    while (!queue_.empty()) {
        Event& e = queue_.front();
        // A break inside the switch leaves only the switch, so this flag carries the decision out
        // to the loop. The blocked event stays at the front and holds back all behind it, which
        // keeps arrival order: down Q, up Q, down W gives Q down in one frame, then Q up and W
        // down in the next.
        bool stop = false;
        switch (e.kind) {
            case Kind::PointerDown:
                if (pointerUp_ || pointerDown_) {
                    stop = true;
                    break;
                }
                pointerDown_ = pointerHeld_ = true;
                pointerPos_ = e.pos;
                break;
            case Kind::PointerMove:
                pointerPos_ = e.pos;
                break;
            case Kind::PointerHover:
                pointerPos_ = e.pos;
                hovering_ = true;
                break;
            case Kind::PointerLeave:
                hovering_ = false;
                break;
            case Kind::PointerUp:
                if (pointerDown_ || pointerUp_) {
                    stop = true;
                    break;
                }
                pointerUp_ = true;
                pointerHeld_ = false;
                pointerPos_ = e.pos;
                break;
            case Kind::KeyDown:
                if (keysDown_.count(e.key) || keysUp_.count(e.key)) {
                    stop = true;
                    break;
                }
                // A repeated down for a key held since an earlier frame sets no edge, so
                // auto-repeat does not look like a fresh press.
                if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
                keysHeld_.insert(e.key);
                break;
            case Kind::KeyUp:
                if (keysDown_.count(e.key) || keysUp_.count(e.key)) {
                    stop = true;
                    break;
                }
                // Releasing a key that was not held raises no up edge.
                if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
                break;
        }
        if (stop) break;
        applied_.push_back(std::move(e));
        // A move after a press in the same frame is fine; a move after release starts a new frame
        // only if a press follows (handled by the checks above).
        queue_.pop_front();
    }
    // Net movement over the whole frame, including a jump made by a press or release position.
    pointerDelta_ = pointerPos_ - before;
}

}  // namespace engine
