#pragma once
// What a finger can reach. Reach applies the pointer rule of UISystem.hpp to one element at the
// centre of its rect; the script driver's `press` and the state dump's lists use it, so nothing
// reaches what a finger cannot.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/UISystem.hpp"

namespace engine {

// What a finger could do with one UI element right now, judged at the centre of its rect.
struct Reach {
    enum class Kind {
        Reachable,   // a tap at the centre goes to the element (for a plain part: lands on it)
        Hidden,      // inactive, on no active canvas, being destroyed, or a rect of no size
        OffScreen,   // the centre lies outside the screen
        NotStarted,  // created this frame: a finger's tap cannot arrive before its first frame
        Covered,     // something drawn above it takes the tap (`cover`)
        NoTarget,    // nothing of it catches the pointer at its centre
    };
    Kind kind = Kind::Hidden;
    Rect rect;              // screen pixels, origin top-left
    Vec2 centre;            // screen pixels
    Ref<GameObject> cover;  // Covered: what the tap goes to instead

    bool reachable() const { return kind == Kind::Reachable; }
    // Why it is out of reach, for messages: "covered by Back on HUD", "hidden", "" when reachable.
    std::string Why() const;
};

// One layout of the screen, for many questions in a row (a listing asks about every button). It
// reflects the hierarchy at its creation; take a new one once anything has run.
class PointerView {
public:
    explicit PointerView(UISystem& ui);

    // The topmost raycast target at a point (screen pixels), or nullptr.
    GameObject* HitAt(Vec2 px) const;
    Reach ReachOf(const GameObject& go) const;
    // Does the element answer a touch: an interactable button or slider, or a game component on an
    // object whose own image or text catches the pointer. Plain parts and disabled controls do not.
    static bool RespondsToTouch(const GameObject& go);
    // The elements that answer a touch and are within reach, in drawing order.
    std::vector<GameObject*> Touchables() const;
    // Every drawn UI object with this name, in drawing order.
    std::vector<GameObject*> Named(const std::string& name) const;

private:
    std::vector<UISystem::Visited> order_;  // drawing order
    // Per entry of order_: 1 it catches the pointer, 0 it does not, -1 not asked yet (a hit test
    // stops at the first entry from the top that catches it, so most are never asked).
    mutable std::vector<signed char> catches_;
    std::unordered_map<const GameObject*, size_t> index_;
    float width_ = 0, height_ = 0;
};

// Whether pointer events stop at the object: it holds something besides plain UI parts (rect,
// image, text, canvas, safe area, layout). Otherwise they pass up to what holds it.
bool TakesPointerEvents(const GameObject& go);
// An enabled image or text of the object itself that catches the pointer.
bool CatchesPointer(const GameObject& go);

}  // namespace engine
