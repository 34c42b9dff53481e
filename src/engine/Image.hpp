#pragma once
// A picture of a UI element: a sprite or a flat colour, tinted, optionally filled only in part.
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Component {
public:
    const char* TypeName() const override { return "Image"; }

    std::shared_ptr<Sprite> sprite;  // none: a flat colour
    Color color = Color::White();
    bool raycastTarget = true;  // catches the pointer (even fully transparent)
    float fillAmount = 1;       // 0..1 of the rect drawn
    FillMethod fillMethod =
        FillMethod::Horizontal;   // from the left / from the bottom / clockwise from the top
    bool preserveAspect = false;  // fit the sprite's proportions inside the rect, centred

    void SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
};

// Draws the image into `rect` (screen pixels), its colour multiplied by `tint` (a button's state):
// the sprite or a flat colour, fitted when it keeps its aspect, filled up to its fillAmount.
void DrawImage(RenderContext& ctx, const Image& img, Rect rect, Color tint);

}  // namespace engine
