/*
 * Turns an Image's settings into RenderContext calls. The tinted colour and clamped fill are
 * worked out first, then one route is taken: nine-slice, a whole picture, or a partial fill that
 * crops by texture coordinates or builds a fan of triangles. A missing sprite, or one without a
 * texture, becomes a flat colour on the same routes, except that slicing and aspect fitting are
 * skipped.
 */
#include "engine/Image.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Renderer2D.hpp"

namespace engine {

namespace {

// Corner angles of a rect seen from its centre, clockwise from straight up, radians.
std::vector<float> PieAngles(float halfW, float halfH, float end) {
    float a = std::atan2(halfW, halfH);
    std::vector<float> out{0};
    // Corners are tested in ascending order and kept only when strictly before the end, so the
    // list stays sorted without a repeated last angle. For a square and a half turn it is 0, Pi/4,
    // 3Pi/4, Pi.
    for (float corner : {a, Mathf::Pi - a, Mathf::Pi + a, 2 * Mathf::Pi - a})
        if (corner < end) out.push_back(corner);
    out.push_back(end);
    return out;
}

// Where a ray from the centre at `angle` (clockwise from up) leaves the rect.
Vec2 RectEdgePoint(Rect r, float angle) {
    float hw = r.w / 2, hh = r.h / 2;
    float dx = std::sin(angle), dy = -std::cos(angle);
    // A ray parallel to a pair of sides never meets them; the huge distance makes the minimum
    // below pick the other pair and avoids dividing by zero.
    float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f;
    float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f;
    float t = std::min(tx, ty);
    return {r.x + hw + dx * t, r.y + hh + dy * t};
}

// The nine parts of a sliced sprite: corners at `borderPx` screen pixels (from `borderTex` texture
// pixels of the sprite's rect), edges stretched along one axis, the middle along both.
void DrawSliced(RenderContext& ctx, const Sprite& sp, Rect rect, float borderTex, float borderPx, Color c) {
    const Rect src = sp.rect();
    // Limits each border to half the shorter side, so opposite corners cannot overlap. At that
    // limit the middle part shrinks to nothing and the size test in the loop drops it.
    borderTex = std::min({borderTex, src.w / 2, src.h / 2});
    borderPx = std::min({borderPx, rect.w / 2, rect.h / 2});
    const float sx[4] = {src.x, src.x + borderTex, src.x + src.w - borderTex, src.x + src.w};
    const float sy[4] = {src.y, src.y + borderTex, src.y + src.h - borderTex, src.y + src.h};
    // Whole pixels on screen, so neighbouring parts meet without a seam.
    const float dx[4] = {std::round(rect.x), std::round(rect.x + borderPx),
                         std::round(rect.x + rect.w - borderPx), std::round(rect.x + rect.w)};
    const float dy[4] = {std::round(rect.y), std::round(rect.y + borderPx),
                         std::round(rect.y + rect.h - borderPx), std::round(rect.y + rect.h)};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect part{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const Rect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (part.w > 0 && part.h > 0 && to.w > 0 && to.h > 0) ctx.DrawTexture(sp.texture(), part, to, c);
        }
}

}  // namespace

void DrawImage(RenderContext& ctx, const Image& img, const std::shared_ptr<Sprite>& sprite, Rect rect,
               Color tint, float scale) {
    Color c = Multiply(img.color, tint);
    float fill = Mathf::Clamp01(img.fillAmount);
    if (c.a <= 0 || fill <= 0 || rect.w <= 0 || rect.h <= 0) return;
    // Asking for the texture first paints a deferred sprite, so its rect and scale are known
    // below.
    const Sprite* sp = sprite && sprite->texture() ? sprite.get() : nullptr;
    const Rect spRect = sp ? sp->rect() : Rect{};
    // Slicing wins over preserveAspect and applies only to a full image; a partly filled one takes
    // the stretched route. A border of 20 at 200 pixels per unit takes 40 texture pixels, drawn 30
    // wide on screen at scale 1.5.
    if (sp && img.sliceBorder > 0 && fill >= 1) {
        DrawSliced(ctx, *sp, rect, img.sliceBorder * sp->pixelsPerUnit() / kReferenceUnitsPerWorldUnit,
                   img.sliceBorder * scale, c);
        return;
    }
    if (sp && img.preserveAspect && spRect.h > 0) {
        float aspect = spRect.w / spRect.h;
        // Shrinks the axis with room to spare and centres the result: a square sprite in a 200 x
        // 100 rect becomes 100 x 100, moved right by 50.
        if (rect.w / rect.h > aspect) {
            float w = rect.h * aspect;
            rect = Rect{rect.x + (rect.w - w) / 2, rect.y, w, rect.h};
        } else {
            float h = rect.w / aspect;
            rect = Rect{rect.x, rect.y + (rect.h - h) / 2, rect.w, h};
        }
    }
    if (fill >= 1) {
        if (sp)
            ctx.DrawTexture(sp->texture(), spRect, rect, c);
        else
            ctx.FillRect(rect, c);
        return;
    }
    // Texture coordinates of the sprite's region.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Divides by the whole texture's size because the sprite may be just a region of it.
    if (sp) {
        float tw = static_cast<float>(sp->texture()->width()),
              th = static_cast<float>(sp->texture()->height());
        u0 = spRect.x / tw;
        v0 = spRect.y / th;
        u1 = (spRect.x + spRect.w) / tw;
        v1 = (spRect.y + spRect.h) / th;
    }
    switch (img.fillMethod) {
        case FillMethod::Horizontal: {
            // The rect and the u range shrink by the same fraction, so the picture is cut off
            // rather than squeezed.
            Rect part{rect.x, rect.y, rect.w * fill, rect.h};
            if (sp)
                ctx.DrawTextureUV(sp->texture(), part, u0, v0, u0 + (u1 - u0) * fill, v1, c);
            else
                ctx.FillRect(part, c);
            break;
        }
        case FillMethod::Vertical: {
            // Screen y runs down, so the top edge moves to keep the bottom fixed: a fill of 0.25
            // on a height of 80 starts 60 down and is 20 high. The v range is cut from its top to
            // match.
            Rect part{rect.x, rect.y + rect.h * (1 - fill), rect.w, rect.h * fill};
            if (sp)
                ctx.DrawTextureUV(sp->texture(), part, u0, v1 - (v1 - v0) * fill, u1, v1, c);
            else
                ctx.FillRect(part, c);
            break;
        }
        case FillMethod::Radial360: {
            SDL_Color col = ToSdlColor(c);
            // Maps a screen point to texture coordinates by its position in the rect, so the
            // picture stays still as the pie grows.
            auto vertex = [&](Vec2 p) {
                float u = u0 + (u1 - u0) * (p.x - rect.x) / rect.w,
                      v = v0 + (v1 - v0) * (p.y - rect.y) / rect.h;
                return SDL_Vertex{SDL_FPoint{p.x, p.y}, col, SDL_FPoint{u, v}};
            };
            Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
            auto angles = PieAngles(rect.w / 2, rect.h / 2, fill * 2 * Mathf::Pi);
            std::vector<SDL_Vertex> tris;
            // One triangle per neighbouring pair of angles. Breaking at the corners makes each
            // outer edge lie along one side of the rect; a quarter fill of a square takes two
            // triangles.
            for (size_t i = 0; i + 1 < angles.size(); ++i) {
                tris.push_back(vertex(centre));
                tris.push_back(vertex(RectEdgePoint(rect, angles[i])));
                tris.push_back(vertex(RectEdgePoint(rect, angles[i + 1])));
            }
            ctx.DrawTriangles(sp ? sp->texture() : nullptr, tris);
            break;
        }
    }
}

}  // namespace engine
