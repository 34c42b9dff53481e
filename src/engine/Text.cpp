/*
 * Turns a label's stored text into readable UTF-8 and finds the pixel size to draw it at. With
 * bestFit on, PixelSizeFor measures the block at candidate sizes and keeps its last answer in
 * mutable fields, which a const method may write.
 */
#include "engine/Text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/TextCodec.hpp"

namespace engine {

std::string Text::DisplayedText() const {
    return DecodeGameText(text);
}

float Text::ShadowOffset(int pixelSize) {
    // 40 px gives 2.5, rounded away from zero to 3; below 24 px the result is 1.
    return std::max(1.f, std::round(static_cast<float>(pixelSize) / 16));
}

int Text::PixelSizeFor(float scale, Rect rectPx) const {
    int base = static_cast<int>(std::lround(fontSize * scale));
    if (!bestFit || text.empty() || base <= 1) return base;
    if (fitText_ == text && fitW_ == rectPx.w && fitH_ == rectPx.h && fitScale_ == scale &&
        fitFontSize_ == fontSize)
        return fitResult_;
    int lo = std::max(1, static_cast<int>(std::lround(std::min(minFontSize, fontSize) * scale)));
    auto fits = [&](int px) {
        Vec2 size = RenderContext::MeasureText(text, px, wrap ? rectPx.w : 0);
        return size.x <= rectPx.w + 0.5f && size.y <= rectPx.h + 0.5f;
    };
    int best = lo;
    if (fits(base)) {
        best = base;
    } else {
        int hi = base - 1;  // the largest size that fits lies in lo..hi
        // Halving relies on a larger size never fitting where a smaller one fails. With lo 10 and
        // base 40 it tries 24, then 32 or 16. If nothing fits, best stays at the minimum size.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    fitText_ = text;
    fitW_ = rectPx.w;
    fitH_ = rectPx.h;
    fitScale_ = scale;
    fitFontSize_ = fontSize;
    fitResult_ = best;
    return best;
}

}  // namespace engine
