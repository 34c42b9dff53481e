#pragma once
// Screen-space UI drawn after the world: canvases with a reference resolution (1920x1080, scaled to
// match the screen height), rect transforms anchored in their parent's rect, images, texts, buttons,
// sliders and a grid layout. UI elements are descendants of a Canvas object. Rects are computed in
// screen pixels (origin top-left); anchors and pivots follow the usual engines ((0, 0) = bottom-left).
//
// The pieces, one header each: Canvas, RectTransform, SafeArea, Image, Text, Button, Slider,
// GridLayoutGroup; UISystem routes keys and the pointer to them, PointerView says what a finger can
// reach. This header brings them all, and the builders below.
#include <memory>
#include <string>

#include "engine/Button.hpp"
#include "engine/Canvas.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/GridLayoutGroup.hpp"
#include "engine/Image.hpp"
#include "engine/PointerView.hpp"
#include "engine/RectTransform.hpp"
#include "engine/SafeArea.hpp"
#include "engine/Slider.hpp"
#include "engine/Text.hpp"
#include "engine/UISystem.hpp"

namespace engine {

// Builders that keep scene code short. Each creates the object (under `parent`) with its
// RectTransform; positions and sizes are reference units, anchors centred unless given.
namespace UI {
GameObject* CreateCanvas(Engine& e, const std::string& name, int sortingOrder = 0);
RectTransform* CreateRect(GameObject* parent, const std::string& name, Vec2 anchoredPosition = {0, 0},
                          Vec2 size = {100, 100});
Image* CreateImage(GameObject* parent, const std::string& name, Color color, Vec2 anchoredPosition = {0, 0},
                   Vec2 size = {100, 100}, std::shared_ptr<Sprite> sprite = nullptr);
Text* CreateText(GameObject* parent, const std::string& name, const std::string& text, int fontSize = 40,
                 Color color = Color::White(), Vec2 anchoredPosition = {0, 0}, Vec2 size = {400, 100},
                 TextAnchor alignment = TextAnchor::MiddleCenter);
// A button with an Image background and a stretched "Text" child showing `label` (none when empty).
Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label,
                     const std::string& binding, Vec2 anchoredPosition = {0, 0}, Vec2 size = {300, 100},
                     Color background = Color::Rgb(60, 60, 60), int labelFontSize = 40);
// Background image, "Fill" child (stretched up to the value) and "Handle" child.
Slider* CreateSlider(GameObject* parent, const std::string& name, Vec2 anchoredPosition = {0, 0},
                     Vec2 size = {600, 40}, float minValue = 0, float maxValue = 1, float value = 0);
// Sets the anchors of `rt` (and zeroes its offsets when stretching both axes).
void SetAnchors(RectTransform* rt, Vec2 anchorMin, Vec2 anchorMax);
}  // namespace UI

}  // namespace engine
