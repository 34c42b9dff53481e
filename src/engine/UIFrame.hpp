#pragma once
// How rect transforms map to the screen, for the layout of rects, the walk of the canvases and the
// grids.
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"

namespace engine {

class RectTransform;

// How a subtree maps its layout rectangles to the screen: layout rects are pixels with y up from the
// bottom of the screen, before the scales of the transforms above; screen = a * layout + b per axis.
struct UIFrame {
    Rect layout;
    float ax = 1, bx = 0, ay = 1, by = 0;
    float scale = 1;  // pixels per reference unit
};

UIFrame ScreenFrame(float w, float h, float scale);
// The frame of `rt` inside its parent's frame.
UIFrame ChildFrame(const UIFrame& parent, const RectTransform& rt);
// The frame's own rectangle on screen: pixels, origin top-left.
Rect ScreenRectOf(const UIFrame& f, float screenH);
// Pixels per reference unit at `go`: its nearest canvas's, else the default reference height's.
float ScaleAt(const GameObject& go, float screenH);

}  // namespace engine
