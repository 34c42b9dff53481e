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
// The drop shadow of titles and labels (Shadow).
inline constexpr engine::Color kTextShadow = engine::Color::Rgb(10, 12, 20, 200);
// The smallest text the menus draw, reference units: 14 pixels on a 390-pixel-high phone.
inline constexpr int kMinMenuFont = 39;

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
// The menus' plates (MenuArt), sliced so their corners keep their size on any rect, tinted by
// `color`: a pop-up's frame, a dark recess (rows, tracks, the back of a picture), the HUD's dark
// plate under a title or a count. They catch no taps.
engine::Image* CreateFrame(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size);
engine::Image* CreateWell(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                          engine::Vec2 size, engine::Color color = engine::Color::White());
engine::Image* CreatePlate(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size);
// Gives `img` one of those sliced plates ("Menu/Frame", "Menu/Well", ...) instead of its picture.
void UsePlate(engine::Image* img, const std::string& sprite, float border);
// Makes `button`'s image a raised plate of its colour, with its hovered and pushed-in pictures.
void UseButtonPlate(engine::Button* button);
// A slider of the menus: a recess with a glossy green fill and a round knob.
void StyleSlider(engine::Slider* slider);
// A drop shadow under a text, so it stands off a plate as the HUD's letters do.
void Shadow(engine::Text* text);
// The text shrinks to fit its rect, but never below kMinMenuFont.
void Fit(engine::Text* text);
// The way back of a screen in its top-left corner: a quiet plate with an arrow and the word "Back"
// (its label, which the screen translates); Escape presses it too.
engine::Button* CreateBackButton(engine::GameObject* panel, const std::string& binding,
                                 engine::Component* target);
// A button named after its action, with a label, on a raised plate of `color` (hovered and pushed-in
// pictures too); `target` (when given) receives the click directly.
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
