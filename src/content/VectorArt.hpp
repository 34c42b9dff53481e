#pragma once
// The drawing kit of the game's art: shapes as polygons in design units (pixels at 100 per world
// unit, y down), painted anti-aliased onto a texture drawn `scale` times larger, each shape with a
// dark outline and two-tone shading (a darker crescent on its lower side, an optional highlight).
// The Canvas shapes the dinosaur and its gear, the HUD's and the menus' icons, the spells, its shots,
// effects and loot, the scenery and the intro's pictures; the robots and the bosses are painted pixel
// by pixel (DetailPainter) and finished with the same shading and ink rim (FinishDetailPicture), so
// the battle shares one look. The hub's, the craft board's, the panels' and the finale's pictures are
// painted on plain textures, with the kit's colour helpers (Shade, WithAlpha, Halo) where they need them.
//
//   art::Canvas c(120, 80, art::kArtScale);           // a 120 x 80 design, 1.6 x the pixels
//   c.Shape(art::Ellipse({60, 50}, 48, 28), {.fill = steel});
//   auto sprite = c.ToSprite("Helmets/Helmet_1", {0.5f, 0.1f});
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Graphics.hpp"
#include "engine/Math.hpp"

namespace content::art {

using engine::Color;
using engine::Vec2;

// Texture pixels per design unit: sprites stay crisp up to 2560 x 1440 (about 150 screen pixels
// per world unit) and are never scaled down by more than about half at 1280 x 720.
inline constexpr float kArtScale = 1.6f;
inline constexpr float kDesignPpu = 100;  // design units per world unit

inline const Color kInk = Color::Rgb(24, 26, 36);  // the outline of everything

using Path = std::vector<Vec2>;  // a closed polygon, design units

Path Ellipse(Vec2 centre, float rx, float ry, int segments = 40);
Path Circle(Vec2 centre, float r, int segments = 32);
Path Rect(float x, float y, float w, float h);
Path RoundRect(float x, float y, float w, float h, float radius);
// A bar from a to b with round ends of radius r.
Path Capsule(Vec2 a, Vec2 b, float r);
// A regular star or spiky ring: `points` tips at radius `outer`, notches at `inner`.
Path Star(Vec2 centre, int points, float outer, float inner, float rotationDeg = -90);
// Corners cut away `passes` times (Chaikin): a rough outline becomes a smooth curve.
Path Smooth(const Path& p, int passes = 2);
Path Moved(Path p, Vec2 by);
Path Rotated(Path p, Vec2 pivot, float degrees);  // clockwise on screen (y down)
Path Scaled(Path p, Vec2 pivot, Vec2 factor);
Path MirroredX(Path p, float axisX);

// Darker and lighter tones of a colour (alpha kept).
Color Darker(Color c, float amount = 0.28f);
Color Lighter(Color c, float amount = 0.35f);
// Each channel times `factor`, kept within 0..1 (alpha kept): below 1 a shade, above 1 a brighter tone.
Color Shade(Color c, float factor = 0.7f);
// The same colour at another opacity.
Color WithAlpha(Color c, float alpha);

// A draw from a..b of a picture's own generator (std::minstd_rand with a fixed seed per picture), so
// the art is the same every time and never touches the game's random draws.
float Uniform(std::minstd_rand& g, float a, float b);

// How a shape is painted. Unset tones are derived from the fill.
struct Look {
    Color fill = Color::White();
    float outline = 2.4f;     // design units of ink around the shape; 0 = none
    float shade = 0.28f;      // darkness of the lower crescent; 0 = flat
    Vec2 shadeShift{-2, -5};  // where the lit part sits relative to the shape (design units)
    float light = 0;          // strength of a highlight near the top left; 0 = none
    Color ink = kInk;
};

// An RGBA picture being painted.
class Canvas {
public:
    // `margin` design units of room around the design on every side, so outlines and glows at its
    // edge are not cut; the design's own coordinates are unchanged by it.
    Canvas(float designWidth, float designHeight, float scale = kArtScale, float margin = kMargin);
    static constexpr float kMargin = 4;

    // Outline (under), fill, shaded crescent, highlight.
    void Shape(const Path& p, const Look& look);
    // A flat, anti-aliased fill without outline.
    void Fill(const Path& p, Color c);
    // A line with round ends, `width` design units wide.
    void Stroke(Vec2 a, Vec2 b, float width, Color c);
    // The part of `p` that `p` moved by `shift` does not cover: a rim of light along one side.
    void Crescent(const Path& p, Vec2 shift, Color c);
    // A soft glow: a disc fading out from the centre.
    void Glow(Vec2 centre, float radius, Color c);
    // Everything painted until PopClip stays inside `p` (clips nest).
    void PushClip(const Path& p);
    void PopClip();
    // Shapes painted from now on are parts drawn in their own coordinates and placed: their point
    // `pivot` lands on `at`, turned `degrees` (clockwise on screen) and `scale` times larger, outlines
    // included. Unplace() paints as given again. The game icon assembles the dinosaur's head this way.
    void Place(Vec2 at, Vec2 pivot = {}, float degrees = 0, float scale = 1);
    void Unplace() { placed_ = false; }

    float scale() const { return scale_; }
    std::shared_ptr<engine::Texture> texture() const { return tex_; }
    // The texture as a sprite of the design's world size; `pivot` is 0..1 of the design area
    // ((0, 0) = bottom-left), the margin aside.
    std::shared_ptr<engine::Sprite> ToSprite(const std::string& name, Vec2 pivot) const;
    // The same for another number of design units per world unit.
    std::shared_ptr<engine::Sprite> ToSprite(const std::string& name, Vec2 pivot, float designPpu) const;

private:
    // Coverage 0..1 of a path over a box of pixels.
    struct Mask {
        int x0 = 0, y0 = 0, w = 0, h = 0;
        std::vector<float> a;
        float At(int x, int y) const {
            x -= x0;
            y -= y0;
            return x < 0 || y < 0 || x >= w || y >= h ? 0.f : a[static_cast<size_t>(y) * w + x];
        }
    };
    Mask Cover(const Path& p) const;
    void Paint(const Mask& m, Color c, const Mask* minus = nullptr, const Mask* times = nullptr);

    std::shared_ptr<engine::Texture> tex_;
    float designW_, designH_, margin_;
    int width_, height_;  // pixels
    float scale_;
    std::vector<std::vector<float>> clips_;  // full-canvas coverage, innermost last
    // Where a placed part's points go (Place); unplaced points stay as they are, exactly.
    Vec2 Put(Vec2 v) const;
    bool placed_ = false;
    Vec2 placeAt_, placePivot_;
    float placeCos_ = 1, placeSin_ = 0, placeScale_ = 1;
};

// Paints shapes given in picture pixels onto a texture `detail` times larger: the pictures drawn
// pixel by pixel (the robots, the bosses) keep their layouts and gain the resolution that keeps
// them crisp at 2560 x 1440.
class DetailPainter {
public:
    DetailPainter(engine::Texture& t, float detail) : t_(t), k_(detail) {}
    void FillRect(float x, float y, float w, float h, Color c);
    void FillCircle(float cx, float cy, float r, Color c);
    void FillEllipse(float cx, float cy, float rx, float ry, Color c);
    void FillPolygon(std::vector<Vec2> points, Color c);
    void DrawLine(Vec2 a, Vec2 b, float thickness, Color c);
    void Fill(Color c) { t_.Fill(c); }

private:
    int Px(float v) const;
    engine::Texture& t_;
    float k_;
};
// A texture for a w x h picture at `detail` texture pixels per picture pixel.
std::shared_ptr<engine::Texture> DetailTexture(float w, float h, float detail);

// The kit's two-tone shading for a picture painted pixel by pixel: every opaque pixel whose
// neighbour `toward` pixels away (down and right: away from the light) is clear takes a darker
// tone, and one whose neighbour as far the other way is clear a lighter one, so the silhouette gets
// the shaded crescent and the lit rim the shapes of the Canvas have. Call it before Outline.
void ShadeSilhouette(engine::Texture& t, Vec2 toward, float shade = 0.28f, float light = 0.18f);
// The finish of the robots and the bosses, painted at `detail` texture pixels per picture pixel:
// the silhouette's shading away from the light `toward` picture pixels, then the ink rim `rim`
// picture pixels wide.
void FinishDetailPicture(engine::Texture& t, float detail, Vec2 toward, float rim, Color ink);

// A soft round light on a texture (pixels): full `c` at (cx, cy), fading as (1 - d / radius)^power to
// nothing at `radius`, blended over what is there.
void Halo(engine::Texture& t, float cx, float cy, float radius, Color c, float power = 2);

// `p` grown outward by `by` design units (mitred corners, limited): the outline of a shape.
Path Inflated(const Path& p, float by);

}  // namespace content::art
