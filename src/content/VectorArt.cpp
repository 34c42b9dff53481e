/*
 * Turns polygons into pixel coverage and blends colours through it. The path functions build or
 * reshape point lists in design units; Canvas::Cover maps such a list to texture pixels
 * (placement, then margin, then scale) and measures how much of each pixel it fills, and
 * Canvas::Paint mixes a colour in by that amount. Shapes, strokes, crescents and glows all end in
 * Paint. The clip stack and the current placement are canvas state, so they affect whatever is
 * painted after they are set. The remaining functions treat whole textures or scale plain drawing
 * calls.
 */
#include "content/VectorArt.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::art {

namespace {

constexpr int kSubRows = 4;          // sub-scanlines per pixel row: vertical anti-aliasing
constexpr float kMiterLimit = 2.2f;  // an outline corner reaches at most this many widths out
constexpr float kVectorPi = std::numbers::pi_v<float>;

// Shoelace sum: the sign tells the winding, positive for clockwise on screen (y down). Rect(0, 0,
// 1, 1) sums to 2 and gives 1. An empty path gives 0.
float Area(const Path& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

Vec2 Normalized(Vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // Points that coincide have no direction: they give a zero vector instead of a division by
    // zero, and OffsetBy tests for it.
    return len > 1e-6f ? Vec2{v.x / len, v.y / len} : Vec2{0, 0};
}

uint8_t ToByte(float v) {
    // Adding a half before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1 stays
    // 255.
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace

Path Ellipse(Vec2 centre, float rx, float ry, int segments) {
    Path p;
    segments = std::max(8, segments);
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kVectorPi * static_cast<float>(i) / static_cast<float>(segments);
        // The last point stops one step short of the first, because a path closes itself.
        p.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return p;
}

Path Circle(Vec2 centre, float r, int segments) {
    return Ellipse(centre, r, r, segments);
}

Path Rect(float x, float y, float w, float h) {
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

Path RoundRect(float x, float y, float w, float h, float radius) {
    // No more than half the shorter side, or the corner arcs would overlap: a 40 x 10 box asked
    // for radius 8 gets 5, which makes its short ends half circles.
    radius = std::clamp(radius, 0.f, std::min(w, h) / 2);
    if (radius <= 0) return Rect(x, y, w, h);
    Path p;
    const Vec2 corners[4] = {{x + w - radius, y + radius},
                             {x + w - radius, y + h - radius},
                             {x + radius, y + h - radius},
                             {x + radius, y + radius}};
    constexpr int kSteps = 6;
    for (int c = 0; c < 4; ++c) {
        // Corners run clockwise from the top right, each arc a quarter turn starting where the
        // last one ended (-90, 0, 90, 180 degrees). The straight sides are simply the joins
        // between arcs, and the winding matches Rect.
        const float start = -kVectorPi / 2 + static_cast<float>(c) * kVectorPi / 2;
        for (int i = 0; i <= kSteps; ++i) {
            const float a = start + kVectorPi / 2 * static_cast<float>(i) / kSteps;
            p.push_back({corners[c].x + radius * std::cos(a), corners[c].y + radius * std::sin(a)});
        }
    }
    return p;
}

Path Capsule(Vec2 a, Vec2 b, float r) {
    const Vec2 d = Normalized(b - a);
    // When a and b coincide the direction is zero and the angle 0, so the two half circles close
    // into a full disc: a stroke of no length still leaves a dot.
    const float base = std::atan2(d.y, d.x);
    Path p;
    constexpr int kSteps = 10;
    for (int i = 0; i <= kSteps; ++i) {  // the end at b
        const float t = base - kVectorPi / 2 + kVectorPi * static_cast<float>(i) / kSteps;
        p.push_back({b.x + r * std::cos(t), b.y + r * std::sin(t)});
    }
    for (int i = 0; i <= kSteps; ++i) {  // the end at a
        // Starts half a turn after the first cap did, so the join from b to a is one long side and
        // the closing edge is the other.
        const float t = base + kVectorPi / 2 + kVectorPi * static_cast<float>(i) / kSteps;
        p.push_back({a.x + r * std::cos(t), a.y + r * std::sin(t)});
    }
    return p;
}

Path Star(Vec2 centre, int points, float outer, float inner, float rotationDeg) {
    Path p;
    points = std::max(2, points);
    for (int i = 0; i < points * 2; ++i) {
        const float a =
            rotationDeg * kVectorPi / 180 + kVectorPi * static_cast<float>(i) / static_cast<float>(points);
        // Even steps are tips and odd ones notches, half a tip's spacing apart: 5 points make 10
        // vertices, 36 degrees from one to the next.
        const float r = i % 2 == 0 ? outer : inner;
        p.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return p;
}

Path Smooth(const Path& p, int passes) {
    Path cur = p;
    // A pass replaces each edge by its points at one quarter and three quarters, so the old
    // corners vanish and the count doubles: 4 corners become 16 points after two passes. Keep
    // passes low, as the cost doubles too.
    for (int k = 0; k < passes && cur.size() >= 3; ++k) {
        Path next;
        for (size_t i = 0; i < cur.size(); ++i) {
            const Vec2 a = cur[i], b = cur[(i + 1) % cur.size()];
            next.push_back(a * 0.75f + b * 0.25f);
            next.push_back(a * 0.25f + b * 0.75f);
        }
        cur = std::move(next);
    }
    return cur;
}

Path Moved(Path p, Vec2 by) {
    for (Vec2& v : p) v = v + by;
    return p;
}

Path Rotated(Path p, Vec2 pivot, float degrees) {
    const float a = degrees * kVectorPi / 180, c = std::cos(a), s = std::sin(a);
    for (Vec2& v : p) {
        const Vec2 d = v - pivot;
        v = {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    }
    return p;
}

Path Scaled(Path p, Vec2 pivot, Vec2 factor) {
    for (Vec2& v : p) v = {pivot.x + (v.x - pivot.x) * factor.x, pivot.y + (v.y - pivot.y) * factor.y};
    return p;
}

Path MirroredX(Path p, float axisX) {
    for (Vec2& v : p) v.x = 2 * axisX - v.x;
    // Mirroring alone would flip the winding; reversing the order gives the path back the
    // direction it had.
    std::reverse(p.begin(), p.end());
    return p;
}

namespace {

// Moves each vertex along the bisector of its two edges' normals. With `side` 1 the normals point
// outward for a path that runs clockwise on screen, with -1 for the opposite winding.
Path OffsetBy(const Path& p, float by, float side) {
    Path out;
    out.reserve(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
        const Vec2 e0 = Normalized(cur - prev), e1 = Normalized(next - cur);
        const Vec2 n0{e0.y * side, -e0.x * side}, n1{e1.y * side, -e1.x * side};
        Vec2 n = Normalized(n0 + n1);
        // Where the path doubles straight back the two normals cancel out, so the outgoing edge's
        // normal stands in.
        if (n.x == 0 && n.y == 0) n = n1;
        const float cosHalf = n.x * n1.x + n.y * n1.y;
        // Dividing by the cosine keeps the moved edges a full `by` away: a square corner has
        // 0.707, so 2.4 reaches 3.39. Corners sharper than about 54 degrees would shoot far out
        // and stop at 2.2 times `by`, here 5.28.
        const float reach = cosHalf > 1.f / kMiterLimit ? by / cosHalf : by * kMiterLimit;
        out.push_back(cur + n * reach);
    }
    return out;
}

}  // namespace

Path Inflated(const Path& p, float by) {
    if (p.size() < 3 || by == 0) return p;
    // Which side is outward depends on the winding: the grown path is the one of larger area.
    Path out = OffsetBy(p, by, 1);
    if (std::abs(Area(out)) < std::abs(Area(p))) out = OffsetBy(p, by, -1);
    return out;
}

Color Darker(Color c, float amount) {
    const float k = 1 - amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color Lighter(Color c, float amount) {
    // Moves each channel the given share of the way to white: 0.5 with 0.35 becomes 0.675. Amounts
    // within 0..1 cannot push a channel out of range, so no clamp is needed.
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

Color Shade(Color c, float factor) {
    return {std::clamp(c.r * factor, 0.f, 1.f), std::clamp(c.g * factor, 0.f, 1.f),
            std::clamp(c.b * factor, 0.f, 1.f), c.a};
}

Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

float Uniform(std::minstd_rand& g, float a, float b) {
    // The distribution is made anew for each draw, so the generator alone carries state from one
    // to the next. `a` must not exceed `b`.
    return std::uniform_real_distribution<float>(a, b)(g);
}

int DetailPainter::Px(float v) const {
    return static_cast<int>(std::lround(v * k_));
}

void DetailPainter::FillRect(float x, float y, float w, float h, Color c) {
    const int x0 = Px(x), y0 = Px(y);
    // The edges are rounded and the size is taken from them, so rectangles that touch in picture
    // pixels still touch here. At detail 1.5, x 1 to 2 fills 2 to 3 and x 2 to 3 fills 3 to 5;
    // rounding the widths themselves would make both 2 wide and overlap.
    t_.FillRect(x0, y0, Px(x + w) - x0, Px(y + h) - y0, c);
}

void DetailPainter::FillCircle(float cx, float cy, float r, Color c) {
    t_.FillCircle(cx * k_, cy * k_, r * k_, c);
}

void DetailPainter::FillEllipse(float cx, float cy, float rx, float ry, Color c) {
    t_.FillEllipse(cx * k_, cy * k_, rx * k_, ry * k_, c);
}

void DetailPainter::FillPolygon(std::vector<Vec2> points, Color c) {
    for (Vec2& v : points) v = {v.x * k_, v.y * k_};
    t_.FillPolygon(points, c);
}

void DetailPainter::DrawLine(Vec2 a, Vec2 b, float thickness, Color c) {
    t_.DrawLine({a.x * k_, a.y * k_}, {b.x * k_, b.y * k_}, thickness * k_, c);
}

std::shared_ptr<engine::Texture> DetailTexture(float w, float h, float detail) {
    return engine::Texture::Create(static_cast<int>(std::lround(w * detail)),
                                   static_cast<int>(std::lround(h * detail)));
}

void ShadeSilhouette(engine::Texture& t, Vec2 toward, float shade, float light) {
    const int w = t.width(), h = t.height();
    std::vector<uint8_t> solid(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) solid[static_cast<size_t>(y) * w + x] = t.GetPixel(x, y).a >= 0.5f;
    auto opaque = [&](int x, int y) {
        // Anything beyond the texture counts as clear, so a picture that touches the border is
        // shaded there too.
        return x >= 0 && y >= 0 && x < w && y < h && solid[static_cast<size_t>(y) * w + x];
    };
    // Whole pixels from here on: an offset that rounds to (0, 0) compares each pixel with itself
    // and shades nothing.
    const int dx = static_cast<int>(std::lround(toward.x)), dy = static_cast<int>(std::lround(toward.y));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!opaque(x, y)) continue;
            // The shade wins where both tests hold. The light looks only half as far the other
            // way, in integer division, so an offset of 3 gives a rim 1 pixel deep and an offset
            // of 1 gives none.
            if (!opaque(x + dx, y + dy))
                t.SetPixel(x, y, Darker(t.GetPixel(x, y), shade));
            else if (light > 0 && !opaque(x - dx / 2, y - dy / 2))
                t.SetPixel(x, y, Lighter(t.GetPixel(x, y), light));
        }
}

void Halo(engine::Texture& t, float cx, float cy, float radius, Color c, float power) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            // Measured from the pixel's centre, as a share of the radius. With power 2 a pixel
            // halfway out gets a quarter of the colour's alpha.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            if (d >= 1) continue;
            Color p = c;
            p.a *= std::pow(1 - d, power);
            t.BlendPixel(x, y, p);
        }
}

void FinishDetailPicture(engine::Texture& t, float detail, Vec2 toward, float rim, Color ink) {
    // `toward` and `rim` are in picture pixels, hence the scaling. The shading must come first:
    // after the outline, the ink would be the silhouette's edge and take the tones meant for the
    // body.
    ShadeSilhouette(t, toward * detail, 0.26f, 0.16f);
    t.Outline(ink, static_cast<int>(std::lround(rim * detail)));
}

// ------------------------------------------------------------------ Canvas

Canvas::Canvas(float designWidth, float designHeight, float scale, float margin)
    : designW_(designWidth),
      designH_(designHeight),
      margin_(margin),
      width_(std::max(1, static_cast<int>(std::lround((designWidth + 2 * margin) * scale)))),
      height_(std::max(1, static_cast<int>(std::lround((designHeight + 2 * margin) * scale)))),
      scale_(scale) {
    // The margin counts on both sides: a 120 x 80 design with margin 4 at scale 1.6 makes 205 x
    // 141 pixels. At least one pixel each way, even for an empty design.
    tex_ = engine::Texture::Create(width_, height_);
}

// Scan conversion over the path's bounding box: four sample lines per pixel row, each adding the
// exact horizontal share of a pixel that lies inside. Paths of fewer than three points give an
// empty mask, which Paint ignores.
Canvas::Mask Canvas::Cover(const Path& path) const {
    Mask m;
    if (path.size() < 3) return m;
    std::vector<Vec2> pts(path.size());
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (size_t i = 0; i < path.size(); ++i) {
        // Placement works in design units, so it comes before the margin and the scale. Unplaced,
        // (10, 20) with margin 4 at scale 1.6 lands on (22.4, 38.4).
        pts[i] = ((placed_ ? Put(path[i]) : path[i]) + Vec2{margin_, margin_}) * scale_;
        minX = std::min(minX, pts[i].x);
        maxX = std::max(maxX, pts[i].x);
        minY = std::min(minY, pts[i].y);
        maxY = std::max(maxY, pts[i].y);
    }
    // The box is cut to the canvas here, which is what lets Paint and PushClip index pixels
    // without bounds checks of their own. x1 and y1 are exclusive.
    m.x0 = std::clamp(static_cast<int>(std::floor(minX)), 0, width_);
    m.y0 = std::clamp(static_cast<int>(std::floor(minY)), 0, height_);
    const int x1 = std::clamp(static_cast<int>(std::ceil(maxX)) + 1, 0, width_);
    const int y1 = std::clamp(static_cast<int>(std::ceil(maxY)) + 1, 0, height_);
    m.w = x1 - m.x0;
    m.h = y1 - m.y0;
    if (m.w <= 0 || m.h <= 0) return m;
    m.a.assign(static_cast<size_t>(m.w) * m.h, 0.f);

    // Edges sorted by their top; each sub-scanline looks only at the edges spanning it.
    struct Edge {
        float y0, y1, x0, slope;  // x at y0, and dx per dy
        int dir;
    };
    std::vector<Edge> edges;
    edges.reserve(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        // A level edge crosses no sample line, and its slope would divide by zero.
        if (a.y == b.y) continue;
        const bool down = b.y > a.y;
        const Vec2 top = down ? a : b, bottom = down ? b : a;
        edges.push_back({top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y), down ? 1 : -1});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.y0 < r.y0; });
    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Crossing> xs;
    // Points into `edges`, which must not grow or be reordered from here on.
    std::vector<const Edge*> active;
    size_t next = 0;
    constexpr float kRowShare = 1.f / kSubRows;
    for (int y = m.y0; y < y1; ++y) {
        float* row = &m.a[static_cast<size_t>(y - m.y0) * m.w];
        for (int k = 0; k < kSubRows; ++k) {
            // Samples lie in the middle of each quarter row: y + 0.125, 0.375, 0.625 and 0.875.
            // They only ever increase, so `next` never has to step back.
            const float sy = static_cast<float>(y) + (static_cast<float>(k) + 0.5f) * kRowShare;
            while (next < edges.size() && edges[next].y0 <= sy) active.push_back(&edges[next++]);
            // An edge counts from its top up to, but not including, its bottom, so a vertex shared
            // by two edges on the way down is crossed once, not twice.
            std::erase_if(active, [sy](const Edge* e) { return e->y1 <= sy; });
            xs.clear();
            for (const Edge* e : active)
                if (e->y0 <= sy) xs.push_back({e->x0 + (sy - e->y0) * e->slope, e->dir});
            std::sort(xs.begin(), xs.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            // Non-zero winding: a span is inside while the count is not zero.
            int winding = 0;
            float spanStart = 0;
            for (const Crossing& c : xs) {
                const int before = winding;
                winding += c.dir;
                if (before == 0 && winding != 0) {
                    spanStart = c.x;
                } else if (before != 0 && winding == 0) {
                    const float xa = std::max(spanStart, static_cast<float>(m.x0));
                    const float xb = std::min(c.x, static_cast<float>(x1));
                    if (xb <= xa) continue;
                    // `last` is the pixel that holds the right end; a span ending exactly on a
                    // boundary does not touch the pixel beyond. From 2.3 to 5.5, pixel 2 gets 0.7,
                    // pixels 3 and 4 get 1 and pixel 5 gets 0.5, each times a quarter for this
                    // sample line.
                    const int first = static_cast<int>(xa), last = static_cast<int>(std::ceil(xb)) - 1;
                    if (first == last) {
                        row[first - m.x0] += (xb - xa) * kRowShare;
                        continue;
                    }
                    row[first - m.x0] += (static_cast<float>(first + 1) - xa) * kRowShare;
                    for (int px = first + 1; px < last; ++px) row[px - m.x0] += kRowShare;
                    row[last - m.x0] += (xb - static_cast<float>(last)) * kRowShare;
                }
            }
        }
    }
    // Adding up the shares in floats can run slightly over 1.
    for (float& v : m.a) v = std::min(v, 1.f);
    return m;
}

// Blends `c` by coverage times its alpha. `minus` cuts its own shape out, `times` keeps what lies
// within its shape, and the innermost clip applies on top of both.
void Canvas::Paint(const Mask& m, Color c, const Mask* minus, const Mask* times) {
    if (m.a.empty() || c.a <= 0) return;
    SDL_Surface* s = tex_->surface();
    const std::vector<float>* clip = clips_.empty() ? nullptr : &clips_.back();
    const bool plain = !minus && !times && !clip;
    const float cr = c.r * 255.f, cg = c.g * 255.f, cb = c.b * 255.f;
    for (int y = m.y0; y < m.y0 + m.h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        const float* cover = &m.a[static_cast<size_t>(y - m.y0) * m.w];
        for (int x = m.x0; x < m.x0 + m.w; ++x) {
            float a = cover[x - m.x0];
            if (a <= 0) continue;
            if (!plain) {
                if (minus) a *= 1 - minus->At(x, y);
                if (times) a *= times->At(x, y);
                if (clip) a *= (*clip)[static_cast<size_t>(y) * width_ + x];
            }
            a *= c.a;
            // About half of one 1/255 step: too faint to matter.
            if (a <= 0.002f) continue;
            uint8_t* p = row + static_cast<size_t>(x) * 4;
            // Alpha stays at 255, so the division of the general case drops out: 200 over 100 at
            // 0.25 gives 50 + 75 = 125.
            if (p[3] == 255) {  // onto an opaque pixel: a plain mix
                const float keep = 1 - a;
                p[0] = static_cast<uint8_t>(cr * a + p[0] * keep + 0.5f);
                p[1] = static_cast<uint8_t>(cg * a + p[1] * keep + 0.5f);
                p[2] = static_cast<uint8_t>(cb * a + p[2] * keep + 0.5f);
                continue;
            }
            // Colours are stored unmultiplied, so an edge pixel keeps the full colour and its
            // coverage goes into alpha alone. Mixing with the clear pixel's colour would leave a
            // fringe.
            if (p[3] == 0) {  // onto nothing: the colour itself
                p[0] = static_cast<uint8_t>(cr + 0.5f);
                p[1] = static_cast<uint8_t>(cg + 0.5f);
                p[2] = static_cast<uint8_t>(cb + 0.5f);
                p[3] = ToByte(a);
                continue;
            }
            // Source-over for unmultiplied colours: both are weighed by their share of the final
            // alpha. At 0.5 over 0.5, outA is 0.75 and `under` 0.25, so the new colour counts for
            // two thirds.
            const float da = p[3] / 255.f;
            const float outA = a + da * (1 - a);
            const float under = da * (1 - a);
            p[0] = static_cast<uint8_t>(std::min(255.f, (cr * a + p[0] * under) / outA + 0.5f));
            p[1] = static_cast<uint8_t>(std::min(255.f, (cg * a + p[1] * under) / outA + 0.5f));
            p[2] = static_cast<uint8_t>(std::min(255.f, (cb * a + p[2] * under) / outA + 0.5f));
            p[3] = ToByte(outA);
        }
    }
    // The loop writes straight into the surface, so the texture is told once afterwards.
    tex_->MarkDirty();
}

void Canvas::Shape(const Path& p, const Look& look) {
    if (p.size() < 3) return;
    // The ink is a whole grown shape, not a ring; the body painted next hides its middle. With a
    // translucent fill the ink shows through.
    if (look.outline > 0) Paint(Cover(Inflated(p, look.outline)), look.ink);
    const Mask body = Cover(p);
    Paint(body, look.fill);
    if (look.shade > 0) {
        // The lit part is the shape itself, shifted; subtracting it leaves the darker crescent on
        // the side away from the shift. The shift happens before placement, so it turns and scales
        // with a placed part.
        const Mask lit = Cover(Moved(p, look.shadeShift));
        Paint(body, Darker(look.fill, look.shade), &lit);
    }
    if (look.light > 0) {
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const Vec2& v : p) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        const float w = maxX - minX, h = maxY - minY;
        // Sized from the bounding box: for Ellipse({60, 50}, 48, 28) the box is 96 x 56 from (12,
        // 22), so the shine sits at about (44.6, 37.1) with radii 19.2 and 6.2. Multiplying by the
        // body keeps it from spilling out of a narrow or hollow shape.
        const Mask shine = Cover(Ellipse({minX + w * 0.34f, minY + h * 0.27f}, w * 0.2f, h * 0.11f, 24));
        Color light = Lighter(look.fill, 0.6f);
        light.a = std::clamp(look.light, 0.f, 1.f);
        Paint(shine, light, nullptr, &body);
    }
}

void Canvas::Fill(const Path& p, Color c) {
    Paint(Cover(p), c);
}

void Canvas::Crescent(const Path& p, Vec2 shift, Color c) {
    const Mask moved = Cover(Moved(p, shift));
    Paint(Cover(p), c, &moved);
}

void Canvas::Stroke(Vec2 a, Vec2 b, float width, Color c) {
    Fill(Capsule(a, b, width / 2), c);
}

// Builds its mask directly instead of through Cover, so placement, margin and scale have to be
// applied here.
void Canvas::Glow(Vec2 centre, float radius, Color c) {
    if (placed_) {
        centre = Put(centre);
        radius *= placeScale_;
    }
    Mask m;
    const float cx = (centre.x + margin_) * scale_, cy = (centre.y + margin_) * scale_, r = radius * scale_;
    m.x0 = std::clamp(static_cast<int>(cx - r), 0, width_);
    m.y0 = std::clamp(static_cast<int>(cy - r), 0, height_);
    m.w = std::clamp(static_cast<int>(cx + r) + 1, 0, width_) - m.x0;
    m.h = std::clamp(static_cast<int>(cy + r) + 1, 0, height_) - m.y0;
    // Besides an off-canvas glow this stops a zero radius, which the falloff divides by.
    if (m.w <= 0 || m.h <= 0 || r <= 0) return;
    m.a.resize(static_cast<size_t>(m.w) * m.h);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            const float dx = static_cast<float>(m.x0 + x) + 0.5f - cx,
                        dy = static_cast<float>(m.y0 + y) + 0.5f - cy;
            // Squared falloff: 1 at the centre, 0.25 halfway out, 0 at the rim and in the box's
            // corners.
            const float t = std::clamp(1 - std::sqrt(dx * dx + dy * dy) / r, 0.f, 1.f);
            m.a[static_cast<size_t>(y) * m.w + x] = t * t;
        }
    Paint(m, c);
}

// Stores the path's coverage already multiplied by the enclosing clip, so Paint reads just the top
// of the stack: 0.5 inside 0.5 is kept as 0.25. The placement in force now is baked in; a later
// Place does not move the clip. A path of fewer than three points hides everything until it is
// popped.
void Canvas::PushClip(const Path& p) {
    const Mask m = Cover(p);
    std::vector<float> clip(static_cast<size_t>(width_) * height_, 0.f);
    for (int y = m.y0; y < m.y0 + m.h; ++y)
        for (int x = m.x0; x < m.x0 + m.w; ++x) {
            float a = m.a[static_cast<size_t>(y - m.y0) * m.w + (x - m.x0)];
            if (!clips_.empty()) a *= clips_.back()[static_cast<size_t>(y) * width_ + x];
            clip[static_cast<size_t>(y) * width_ + x] = a;
        }
    clips_.push_back(std::move(clip));
}

void Canvas::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Replaces the previous placement rather than adding to it. The sine and cosine are kept because
// Put runs for each point.
void Canvas::Place(Vec2 at, Vec2 pivot, float degrees, float scale) {
    const float a = degrees * kVectorPi / 180;
    placed_ = true;
    placeAt_ = at;
    placePivot_ = pivot;
    placeCos_ = std::cos(a);
    placeSin_ = std::sin(a);
    placeScale_ = scale;
}

Vec2 Canvas::Put(Vec2 v) const {
    // Turn and scale happen about the pivot, then the result moves to its place. With pivot (10,
    // 0), at (50, 50), 90 degrees and scale 2, the point (13, 0) goes to (3, 0), (0, 3), (0, 6)
    // and lands on (50, 56).
    const Vec2 d = v - placePivot_;
    return placeAt_ +
           Vec2{d.x * placeCos_ - d.y * placeSin_, d.x * placeSin_ + d.y * placeCos_} * placeScale_;
}

std::shared_ptr<engine::Sprite> Canvas::ToSprite(const std::string& name, Vec2 pivot) const {
    return ToSprite(name, pivot, kDesignPpu);
}

std::shared_ptr<engine::Sprite> Canvas::ToSprite(const std::string& name, Vec2 pivot, float designPpu) const {
    // The sprite's pivot is a share of the whole texture, so the design's share is converted to
    // count the margin: 0.1 of an 80 high design with margin 4 becomes (4 + 8) / 88 = 0.136. The
    // middle stays 0.5.
    const Vec2 padded{(margin_ + pivot.x * designW_) / (designW_ + 2 * margin_),
                      (margin_ + pivot.y * designH_) / (designH_ + 2 * margin_)};
    // Multiplying by the scale cancels the finer texture: 100 units at 1.6 pixels each are 160
    // pixels per world unit, so the world size does not depend on `scale_`.
    return engine::Sprite::Create(tex_, name, designPpu * scale_, padded);
}

}  // namespace content::art
