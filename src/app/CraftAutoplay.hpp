#pragma once
// The built-in player's part on the craft screen. Like a person it looks at the board on show,
// drags one item onto its twin until no pair is left, sorts a crowded board, moves on to the next
// tab, and goes back to the map when all three are done. It acts only through the pointer, at the
// positions the screen shows (the same ones the state dump reports), never on the arrays.
//
// The map's routine asks WantsVisit() to decide whether the craft button is worth a tap, and calls
// Step() at every frame boundary while "Craft" is the scene.
#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "screens/CraftItems.hpp"

namespace engine {
class Engine;
}

class ScreenCraft;

namespace app {

class CraftAutoplay final {
public:
    static constexpr int kCrowded = 18;  // items on a board from which it gets sorted

    explicit CraftAutoplay(engine::Engine& engine) : engine_(engine) {}

    // Some board holds a pair that can be merged, and the boards changed since the last visit.
    bool WantsVisit() const;
    // One step of the visit: a drag under way moves on, otherwise the next action once the player
    // has looked at the board for a moment.
    void Step();

    int merges() const { return merges_; }  // drags onto a twin so far
    int sorts() const { return sorts_; }

private:
    struct Drag {
        bool active = false;
        engine::Vec2 from, to;
        double start = 0;  // loop seconds
    };
    struct Boards {
        craft::BoardArray helmet{}, armor{}, weapon{};
        bool operator==(const Boards&) const = default;
    };

    // A fresh visit (another screen object) starts with no tab done.
    void Arrive(ScreenCraft& screen);
    bool NextAction(ScreenCraft& screen);
    bool MergeOnePair(ScreenCraft& screen);
    void StepDrag();
    bool Tap(const char* binding);
    static Boards Snapshot();

    engine::Engine& engine_;
    engine::Ref<ScreenCraft> visit_;
    int tabsDone_ = 0;        // tabs finished this visit, in the order helmet, armour, weapon
    bool sortedTab_ = false;  // the tab on show was sorted this visit
    bool leaving_ = false;
    Drag drag_;
    double nextActionAt_ = 0;  // loop seconds
    Boards lastSeen_;
    bool visited_ = false;
    int merges_ = 0, sorts_ = 0;
};

}  // namespace app
