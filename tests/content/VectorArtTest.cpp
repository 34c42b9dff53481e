// The drawing kit: coverage is exact where it can be, outlines grow outward whatever the winding,
// clips hold, and the scenery it paints tiles without a seam.
#include <gtest/gtest.h>

#include <cmath>

#include "content/SceneryArt.hpp"
#include "content/VectorArt.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"

using engine::Color;
using engine::Vec2;

namespace {

// Sum of alpha over the texture, in pixels.
double Coverage(const engine::Texture& t) {
    // The sum is kept in double because thousands of float alphas are added. A half covered pixel
    // adds 0.5, so at scale 1 the result for opaque paint estimates the painted area in design
    // units.
    double sum = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) sum += t.GetPixel(x, y).a;
    return sum;
}

TEST(VectorArt, FillsCoverTheirAreaWithSoftEdges) {
    struct Case {
        const char* name;
        content::art::Path path;
        double area;  // design units squared
    };
    // The mirror line at x 35 is the middle of the square that spans x 20 to 50, so mirroring maps
    // it onto itself and only turns its winding round. The area stays 30 * 30 = 900 and must not
    // come out negative or empty.
    const Case cases[] = {
        {"rect on pixel edges", content::art::Rect(10, 10, 40, 20), 800},
        {"rect between pixels", content::art::Rect(10.5f, 10.25f, 30.5f, 20.5f), 30.5 * 20.5},
        {"ellipse", content::art::Ellipse({50, 40}, 30, 20, 96), 3.14159265 * 30 * 20},
        {"reversed winding", content::art::MirroredX(content::art::Rect(20, 20, 30, 30), 35), 900},
    };
    for (const Case& c : cases) {
        content::art::Canvas canvas(100, 80, 1, 0);
        canvas.Fill(c.path, Color::White());
        // The tolerance is relative, 8 pixels for the first rectangle. It leaves room for a curve
        // that is stored as a list of points.
        EXPECT_NEAR(Coverage(*canvas.texture()), c.area, c.area * 0.01) << c.name;
    }
    // At twice the scale, four times the pixels.
    content::art::Canvas big(100, 80, 2, 0);
    // 40 by 20 units at scale 2 cover 80 by 40 pixels, which makes 3200.
    big.Fill(content::art::Rect(10, 10, 40, 20), Color::White());
    EXPECT_NEAR(Coverage(*big.texture()), 3200, 1);
    // An edge between pixels is blended, not stepped.
    content::art::Canvas soft(20, 20, 1, 0);
    // The right edge lies at 2 + 10.5 = 12.5, so pixel 12 is covered by half and must hold an
    // alpha near 0.5.
    soft.Fill(content::art::Rect(2, 2, 10.5f, 10), Color::White());
    EXPECT_NEAR(soft.texture()->GetPixel(12, 5).a, 0.5f, 0.02f);
}

TEST(VectorArt, OutlinesGrowOutwardForEitherWinding) {
    const content::art::Path square = content::art::Rect(10, 10, 20, 20);
    // Mirroring at x 20, the middle of the square, keeps its extent of 10 to 30 but reverses its
    // points. An offset that took its direction from the winding alone would shrink one of the
    // two.
    for (const content::art::Path& p : {square, content::art::MirroredX(square, 20)}) {
        const content::art::Path grown = content::art::Inflated(p, 3);
        // The extremes start far outside the shape, so the first point replaces both. Growing by 3
        // must then give 10 - 3 = 7 and 30 + 3 = 33.
        float minX = 1e9f, maxX = -1e9f;
        for (const Vec2& v : grown) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
        }
        EXPECT_NEAR(minX, 7, 0.01f);
        EXPECT_NEAR(maxX, 33, 0.01f);
    }
    // A shape with an outline: ink around, fill inside.
    content::art::Canvas c(40, 40, 1, 0);
    // The outline of 3 lies outside the square, on x 7 to 10. Pixel 8 samples that band, pixel 20
    // the fill and pixel 3 the untouched canvas. With shade at 0 the fill can be compared with
    // plain white exactly.
    c.Shape(content::art::Rect(10, 10, 20, 20), {.fill = Color::White(), .outline = 3, .shade = 0});
    EXPECT_EQ(c.texture()->GetPixel(8, 20), content::art::kInk);
    EXPECT_EQ(c.texture()->GetPixel(20, 20), Color::White());
    EXPECT_EQ(c.texture()->GetPixel(3, 20).a, 0);
}

TEST(VectorArt, AClipKeepsPaintInsideAndNests) {
    content::art::Canvas c(60, 20, 1, 0);
    // The clips span x 0 to 30 and x 10 to 50, so paint may land only in their overlap, 20 by 20
    // units. Pixel 5 lies in the first clip alone and pixel 40 in the second alone, which shows
    // that a nested clip narrows the outer one instead of replacing it.
    c.PushClip(content::art::Rect(0, 0, 30, 20));
    c.PushClip(content::art::Rect(10, 0, 40, 20));
    c.Fill(content::art::Rect(0, 0, 60, 20), Color::White());
    c.PopClip();
    c.PopClip();
    EXPECT_NEAR(Coverage(*c.texture()), 20 * 20, 1);  // only x 10..30
    EXPECT_EQ(c.texture()->GetPixel(5, 10).a, 0);
    EXPECT_EQ(c.texture()->GetPixel(20, 10).a, 1);
    EXPECT_EQ(c.texture()->GetPixel(40, 10).a, 0);
}

TEST(VectorArt, TonesStayInRangeAndKeepTheirOpacity) {
    const Color c{0.8f, 0.5f, 0.1f, 0.6f};
    const Color brighter = content::art::Shade(c, 1.5f);
    EXPECT_FLOAT_EQ(brighter.r, 1);  // clamped, not 1.2
    EXPECT_FLOAT_EQ(brighter.g, 0.75f);
    EXPECT_FLOAT_EQ(brighter.a, 0.6f);
    // Without a factor Shade uses 0.7, which turns 0.8 into 0.56 and leaves the alpha alone.
    const Color darker = content::art::Shade(c);
    EXPECT_FLOAT_EQ(darker.r, 0.8f * 0.7f);
    EXPECT_FLOAT_EQ(darker.a, 0.6f);
    // The colour channels must survive even at zero opacity.
    const Color faded = content::art::WithAlpha(c, 0);
    EXPECT_FLOAT_EQ(faded.b, 0.1f);
    EXPECT_FLOAT_EQ(faded.a, 0);
}

TEST(VectorArt, AHaloIsFullAtItsCentreAndFadesToNothingAtItsRadius) {
    auto t = engine::Texture::Create(64, 64);
    content::art::Halo(*t, 32, 32, 20, Color::White(), 2);
    EXPECT_GT(t->GetPixel(32, 32).a, 0.9f);
    // Starting from full opacity lets the first sample pass. Each later one, at x 36, 40, 44 and
    // 48, is held against the sample before it.
    float last = 1;
    for (int x = 32; x < 52; x += 4) {  // outward along a row, never brighter
        EXPECT_LE(t->GetPixel(x, 32).a, last) << x;
        last = t->GetPixel(x, 32).a;
    }
    EXPECT_EQ(t->GetPixel(52, 32).a, 0);  // at the radius and beyond: untouched
    EXPECT_EQ(t->GetPixel(0, 0).a, 0);
}

// Every pixel of two textures of one size, as bytes.
bool SameArtPixels(const engine::Texture& a, const engine::Texture& b, float tolerance = 0) {
    // The sizes are compared first because the loop reads both textures with the bounds of the
    // first.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            // One channel beyond the tolerance rejects the pair. With the default of 0 the
            // channels must be equal.
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                std::abs(p.b - q.b) > tolerance || std::abs(p.a - q.a) > tolerance)
                return false;
        }
    return true;
}

TEST(VectorArt, APlacedPartLandsWhereItsPivotIsPut) {
    namespace art = content::art;
    const art::Path part = art::Smooth({{0, 0}, {30, 4}, {26, 20}, {4, 16}}, 1);
    const art::Look look{.fill = Color::Rgb(90, 180, 90), .light = 0.4f};
    // Each drawing gets a new canvas of the same size and scale, so the results can be compared
    // pixel by pixel. The canvas ends with the call, and the returned handle is what the checks go
    // on using.
    auto paint = [&](auto&& draw) {
        art::Canvas c(100, 80, 1.5f);
        draw(c);
        return c.texture();
    };
    // Moved: exactly the shape drawn where it was moved to, its glow too.
    const auto placed = paint([&](art::Canvas& c) {
        // The second point is the pivot within the part and the first is where it lands, so
        // everything shifts by (40 - 10, 30 - 8) = (30, 22). The glow centred on the pivot
        // therefore ends up at (40, 30).
        c.Place({40, 30}, {10, 8});
        c.Shape(part, look);
        c.Glow({10, 8}, 12, Color::Rgb(255, 220, 90, 160));
    });
    const auto moved = paint([&](art::Canvas& c) {
        c.Shape(art::Moved(part, {30, 22}), look);
        c.Glow({40, 30}, 12, Color::Rgb(255, 220, 90, 160));
    });
    EXPECT_TRUE(SameArtPixels(*placed, *moved));
    // Turned about its pivot: the turned outline, to rounding (its shading turns with it).
    const auto turned = paint([&](art::Canvas& c) {
        // Target and pivot are the same point, so the part turns without moving.
        c.Place({10, 8}, {10, 8}, 30);
        c.Fill(part, Color::White());
    });
    const auto rotated = paint([&](art::Canvas& c) {
        c.Fill(art::Rotated(part, {10, 8}, 30), Color::White());
    });
    EXPECT_TRUE(SameArtPixels(*turned, *rotated, 2.f / 255));
    // Twice as large: four times the paint, outline included; Unplace paints as given again.
    const auto twice = paint([&](art::Canvas& c) {
        // Scale 2 turns the 10 by 10 square into 400 square units. The second square, drawn after
        // Unplace, adds 100, and the canvas scale of 1.5 makes that 500 * 2.25 = 1125 pixels. Were
        // the placement still active, the second square would start at x 120, off the 100 wide
        // canvas.
        c.Place({0, 0}, {0, 0}, 0, 2);
        c.Fill(art::Rect(5, 5, 10, 10), Color::White());
        c.Unplace();
        c.Fill(art::Rect(60, 5, 10, 10), Color::White());
    });
    EXPECT_NEAR(Coverage(*twice), (400 + 100) * 1.5 * 1.5, 1);
    EXPECT_EQ(twice->GetPixel(static_cast<int>(65 * 1.5f), static_cast<int>(10 * 1.5f)).a, 1.f);
}

TEST(VectorArt, AStarStartsWithATipStraightUp) {
    const content::art::Path star = content::art::Star({50, 50}, 5, 40, 16);
    // Five tips and five notches alternate, so there are ten points. The check stops the test here
    // because the points are indexed below.
    ASSERT_EQ(star.size(), 10u);
    EXPECT_NEAR(star[0].x, 50, 1e-4f);
    EXPECT_NEAR(star[0].y, 10, 1e-4f);  // y down: up is smaller y
    EXPECT_NEAR(std::hypot(star[1].x - 50, star[1].y - 50), 16, 1e-4f);
}

TEST(SceneryArt, EveryLayerOfEveryMapTilesAcrossItsWidth) {
    engine::Engine e;
    content::RegisterSceneryArt(e);
    auto& res = e.Sys<engine::Resources>();
    for (int map = 1; map <= 4; ++map)
        for (const char* layer : {"Sky_", "Back_", "Ground_", "Front_"}) {
            // Paths look like "Backgraunds/Sky_1". The spelling is part of the lookup key.
            const std::string path = std::string("Backgraunds/") + layer + std::to_string(map);
            auto material = res.LoadMaterial(path);
            ASSERT_TRUE(material) << path;
            // The texture has to be fetched before the scale is read, since fetching it sets the
            // scale.
            const engine::Texture& t = *material->texture();  // paints it, and sets its scale
            EXPECT_EQ(material->textureScale.x, content::SceneryRepeats()) << path;
            // The last column runs on into the first as neighbouring columns run into each other.
            double seam = 0, inside = 0;
            for (int y = 0; y < t.height(); ++y) {
                const Color a = t.GetPixel(t.width() - 1, y), b = t.GetPixel(0, y), c = t.GetPixel(1, y);
                seam += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
                inside +=
                    std::abs(b.r - c.r) + std::abs(b.g - c.g) + std::abs(b.b - c.b) + std::abs(b.a - c.a);
            }
            // Both sums are averaged per row, so the height of the texture does not matter. The
            // slack of 0.02 covers all four channels together.
            EXPECT_LE(seam / t.height(), inside / t.height() + 0.02) << path;
        }
}

TEST(SceneryArt, EachMapHasAMoodOfItsOwn) {
    engine::Engine e;
    content::RegisterSceneryArt(e);
    auto& res = e.Sys<engine::Resources>();
    std::vector<Color> skies;
    for (int map = 1; map <= 4; ++map) {
        const engine::Texture& t = *res.LoadMaterial("Backgraunds/Sky_" + std::to_string(map))->texture();
        skies.push_back(t.GetPixel(t.width() / 3, t.height() / 2));
    }
    // Each pair of maps is compared once, six pairs for four maps. The distance adds up three
    // channels, so a difference of 0.06 in each gives 0.18 and passes.
    for (size_t i = 0; i < skies.size(); ++i)
        for (size_t j = i + 1; j < skies.size(); ++j) {
            const float d = std::abs(skies[i].r - skies[j].r) + std::abs(skies[i].g - skies[j].g) +
                            std::abs(skies[i].b - skies[j].b);
            EXPECT_GT(d, 0.15f) << "maps " << i + 1 << " and " << j + 1;
        }
}

}  // namespace
