// The game icon at the sizes the packages install: square, the rounded tile's corners clear (a
// maskable one fills its square), and the dinosaur and the bolt in it at every size.
#include <gtest/gtest.h>

#include "content/GameIcon.hpp"

using engine::Color;

namespace {

struct Share {
    double green = 0, yellow = 0;  // of the pixels: the skin, the bolt
};

Share Colours(const engine::Texture& t) {
    Share s;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const Color c = t.GetPixel(x, y);
            if (c.a < 0.9f) continue;
            if (c.g > c.r + 0.15f && c.g > c.b + 0.15f) s.green += 1;
            if (c.r > 0.8f && c.g > 0.65f && c.b < 0.5f) s.yellow += 1;
        }
    const double n = static_cast<double>(t.width()) * t.height();
    return {s.green / n, s.yellow / n};
}

TEST(GameIcon, EverySizeShowsTheDinosaurAndTheBolt) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 192, 256, 512}) {
        for (bool maskable : {false, true}) {
            const auto icon = content::PaintGameIcon(size, maskable);
            ASSERT_EQ(icon->width(), size);
            ASSERT_EQ(icon->height(), size);
            const float corner = icon->GetPixel(0, 0).a;
            if (maskable)
                EXPECT_EQ(corner, 1.f) << size;
            else
                EXPECT_EQ(corner, 0.f) << size;
            EXPECT_EQ(icon->GetPixel(size / 2, size / 2).a, 1.f) << size;
            const Share s = Colours(*icon);
            EXPECT_GT(s.green, 0.15) << size << (maskable ? " maskable" : "");
            EXPECT_GT(s.yellow, 0.012) << size << (maskable ? " maskable" : "");
        }
    }
}

}  // namespace
