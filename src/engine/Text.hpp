#pragma once
// A label of a UI element, in the game's text; it may shrink to fit its rect.
#include <string>

#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"

namespace engine {

class Text final : public Component {
public:
    const char* TypeName() const override { return "Text"; }

    std::string text;   // the game's text, in either Russian form
    int fontSize = 40;  // line height in reference units
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;      // lines break to fit the rect's width
    bool bestFit = false;  // shrink (down to minFontSize) until the block fits the rect
    int minFontSize = 10;  // reference units
    bool raycastTarget = true;
    // A drop shadow under the letters, a sixteenth of the line height down and right (alpha 0: none);
    // its alpha follows the text's.
    Color shadowColor = Color::Clear();

    // The text as the player reads it (proper UTF-8).
    std::string DisplayedText() const;
    // The pixel size it is drawn at inside a rect of this size (bestFit applied).
    int PixelSizeFor(float scale, Rect rectPx) const;
    // How far the shadow lies from the letters at that pixel size (pixels, right and down).
    static float ShadowOffset(int pixelSize);

private:
    mutable std::string fitText_;
    mutable float fitW_ = -1, fitH_ = -1, fitScale_ = -1;
    mutable int fitFontSize_ = -1, fitResult_ = 0;
};

}  // namespace engine
