#pragma once
// The pieces every screen scene is made of: a camera fitted to wide screens, a canvas whose content
// sits in a safe-area panel, a dark background, titles, panels and clearly readable buttons.
// Sizes and positions are reference units of the 1920x1080 canvas.
#include <string>

#include "content/Palette.hpp"
#include "engine/Engine.hpp"
#include "engine/UI.hpp"

namespace content::layout {

// The screens' colours, from the palette.
using palette::kAccentButton;
using palette::kBackground;
using palette::kButton;
using palette::kDimText;
using palette::kPanel;
using palette::kQuietButton;
using palette::kText;

// "Main Camera" with the wide-screen zoom; the screen's controller usually sits on it too.
engine::GameObject* CreateCamera(engine::Engine& e, engine::Color background = kBackground);

// A canvas with a full-screen background and a "SafeArea" panel; returns the panel, where the
// screen's content goes.
engine::GameObject* CreateCanvas(engine::Engine& e, const std::string& name = "Canvas", int sortingOrder = 0,
                                 engine::Color background = kBackground);

engine::Text* CreateTitle(engine::GameObject* parent, const std::string& text,
                          engine::Vec2 position = {0, 400}, int fontSize = 110);
engine::Text* CreateLabel(engine::GameObject* parent, const std::string& name, const std::string& text,
                          engine::Vec2 position, engine::Vec2 size = {900, 80}, int fontSize = 52,
                          engine::Color color = kText);
engine::Image* CreatePanel(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, engine::Color color = kPanel);
// A button named after its action, with a label; `target` (when given) receives the click directly.
engine::Button* CreateButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                             const std::string& binding, engine::Vec2 position,
                             engine::Vec2 size = {420, 130}, engine::Color color = kButton,
                             engine::Component* target = nullptr);
// Pins `c`'s rect to a point of its parent (0..1 each way, (0, 0) = bottom-left), with the rect's
// own matching corner at `offset` reference units from it, so it keeps to that corner of the safe area.
void PinTo(engine::Component* c, engine::Vec2 anchor, engine::Vec2 offset);
// The label child of a button made by CreateButton.
engine::Text* ButtonLabel(engine::Button* button);

// A picture from the resources ("Hub/Lock"), drawn in its rect and tinted by `color`; it catches no
// taps.
engine::Image* CreatePicture(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                             engine::Vec2 position, engine::Vec2 size,
                             engine::Color color = engine::Color::White());
// A button that is a picture, without a label.
engine::Button* CreateIconButton(engine::GameObject* parent, const std::string& name,
                                 const std::string& sprite, const std::string& binding, engine::Vec2 position,
                                 engine::Vec2 size, engine::Component* target = nullptr);
// A pop-up over the whole screen: a dimmed layer that catches every tap below it, and in its safe
// area a panel of `panelSize`. Created hidden; returns the layer (show and hide it) and the panel.
struct Overlay {
    engine::GameObject* root = nullptr;
    engine::GameObject* panel = nullptr;
};
Overlay CreateOverlay(engine::GameObject* canvas, const std::string& name, engine::Vec2 panelSize);
// The scrap count in the top-right corner of the safe area: the scrap picture and the number.
// Returns the number's label.
engine::Text* CreateScrapCounter(engine::GameObject* panel);

}  // namespace content::layout
