#pragma once
// A picture of a UI element: a sprite or a flat colour, tinted, optionally filled only in part.
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Reference units of a canvas per world unit: a UI sprite's pixelsPerUnit counts its texture pixels
// per this many reference units (what a sliced image's border is measured in).
inline constexpr float kReferenceUnitsPerWorldUnit = 100;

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
    // Nine-slice, in reference units (0 = the whole sprite stretched): the sprite's outer part this
    // wide on every side holds its corners and edges, drawn at this size on any rect (smaller only
    // when the rect is too small for two), and only the middle stretches; so a rounded plate keeps
    // round corners at every size. Its border in the texture is sliceBorder * pixelsPerUnit /
    // kReferenceUnitsPerWorldUnit pixels.
    float sliceBorder = 0;

    void SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
};

// Draws the image into `rect` (screen pixels), its colour multiplied by `tint` (a button's state):
// `sprite` (the image's own, or a button state's) or a flat colour when there is none, fitted when
// it keeps its aspect, sliced at `scale` screen pixels per reference unit, filled up to its
// fillAmount.
void DrawImage(RenderContext& ctx, const Image& img, const std::shared_ptr<Sprite>& sprite, Rect rect,
               Color tint, float scale);

}  // namespace engine
