#pragma once
// The buttons a player could click right now, and how a script names one of them. "Could" is a
// finger's rule (engine::Reach): a button covered by an overlay (an ad, the pause backdrop, the
// fade), hidden, off the screen or not started yet is out of reach, for `press`, for the dump's
// `buttons` and for the built-in player alike.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/UI.hpp"

namespace engine {
class Engine;
}  // namespace engine

namespace app {

struct ButtonEntry {
    std::string name;     // the button object's name
    std::string binding;  // "Component.Operation"
    engine::Ref<engine::Button> button;
    engine::Reach reach;  // what a tap at its centre would do
    std::string Label() const { return name + ":" + binding; }
};

// Active, interactable buttons within a finger's reach, in creation order.
std::vector<ButtonEntry> ActiveButtons(engine::Engine& engine);
// The same, only those whose binding is `binding` ("ScreenMap.Attack"). Judging a finger's reach
// takes a layout of the whole screen; when no button has that binding, none is made.
std::vector<ButtonEntry> ActiveButtons(engine::Engine& engine, const std::string& binding);
// The same, only those of `binding` that `wanted` accepts. `wanted` is asked first, so when it wants
// none no layout of the screen is made (the built-in player asks every frame which action buttons
// are ready; most frames none is).
std::vector<ButtonEntry> ActiveButtons(engine::Engine& engine, const std::string& binding,
                                       const std::function<bool(const engine::Button&)>& wanted);
// Every active, interactable button with its reach, in creation order (for telling why one is out
// of reach).
std::vector<ButtonEntry> InteractableButtons(engine::Engine& engine);

// Picks the button WHAT names: "Name:Component.Operation" (both must match), a binding, or an object
// name. Returns its index, or -1 with `error` set ("no active button", "ambiguous: ...").
int MatchButton(const std::vector<ButtonEntry>& buttons, const std::string& what, std::string& error);

// The button `press WHAT` clicks: one within reach, else -1 and `error` says why: "covered by Back on
// HUD" (or another reason) when WHAT names only buttons out of reach, "no active button" when it
// names none, "ambiguous ..." when it names several within reach. Indexes into `buttons`, which holds
// every interactable button (InteractableButtons).
int PickButton(const std::vector<ButtonEntry>& buttons, const std::string& what, std::string& error);

// A UI element a finger can touch (the dump's `ui`).
struct UiElement {
    std::string name;     // its object's name
    std::string binding;  // a button's "Component.Operation"; empty for other elements
    engine::Rect rect;    // screen pixels, origin top-left
};

// Every visible element that answers a touch and is within reach, in drawing order
// (engine::PointerView::Touchables).
std::vector<UiElement> TouchableElements(engine::Engine& engine);

// The on-screen centre of the UI object NAME names, for `tap NAME` and `drag`. A `start` point (a tap,
// the start of a drag) must be within a finger's reach; an end point only on the screen. Among
// several objects of that name the ones that qualify count, an element that answers a touch before a
// plain part; false with `error` ("no visible element named 'X'", "covered by ...", "ambiguous ...").
bool ElementCentre(engine::Engine& engine, const std::string& name, bool start, engine::Vec2& out,
                   std::string& error);

// The centre of a button's rectangle in screen pixels (origin top-left); false when it has none.
bool ButtonScreenCenter(engine::Engine& engine, engine::Button& button, engine::Vec2& out);

}  // namespace app
