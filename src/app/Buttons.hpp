#pragma once
// The buttons a player could click right now, and how a script names one of them.
#include <string>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace engine {
class Engine;
class Button;
}  // namespace engine

namespace app {

struct ButtonEntry {
    std::string name;     // the button object's name
    std::string binding;  // "Component.Operation"
    engine::Ref<engine::Button> button;
    std::string Label() const { return name + ":" + binding; }
};

// Active, interactable buttons in creation order.
std::vector<ButtonEntry> ActiveButtons(engine::Engine& engine);

// Picks the button WHAT names: "Name:Component.Operation" (both must match), a binding, or an object
// name. Returns its index, or -1 with `error` set ("no active button", "ambiguous: ...").
int MatchButton(const std::vector<ButtonEntry>& buttons, const std::string& what, std::string& error);

// The centre of a button's rectangle in screen pixels (origin top-left); false when it has none.
bool ButtonScreenCenter(engine::Engine& engine, engine::Button& button, engine::Vec2& out);

}  // namespace app
