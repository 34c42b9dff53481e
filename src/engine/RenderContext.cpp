/*
 * Draws textures, triangles, filled rectangles, tiled areas and text through an SDL renderer, in
 * pixels. BeginFrame must come first each frame: it advances the frame counter that dates every
 * cache use, drops leftover clips and now and then sweeps the caches. Images pass through Upload,
 * which keeps one GPU copy per texture id; text passes through TextFor, which keeps the broken and
 * rendered lines. The clip stack is shared state: a draw method has to return by itself when the
 * top clip is empty, since SDL is then left unclipped.
 */
#include <algorithm>
#include <cmath>

#include "engine/Graphics.hpp"
#include "engine/Log.hpp"

namespace engine {

namespace {

constexpr uint64_t kEvictEveryFrames = 60;     // how often the caches are swept
constexpr uint64_t kTextKeepFrames = 300;      // a text unused this long is freed
constexpr uint64_t kTextureKeepFrames = 1800;  // an upload unused this long is freed
constexpr int kMaxTiles = 20000;               // a runaway tile size draws nothing rather than hang
// Also keeps DrawTiled from dividing by zero or looping with a step that doesn't advance.
constexpr float kMinTilePx = 0.5f;

// Horizontal and vertical placement factors of an anchor: 0 = left/top, 0.5 = centre, 1 = right/bottom.
Vec2 AnchorFactors(TextAnchor a) {
    // Relies on the enum running row by row from the top left, three per row: value 5 gives column
    // 2, row 1, so {1, 0.5}. The division i / 3 has to stay in integers.
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

// Lines of the text: "\n" always breaks; with wrapWidth > 0 also at spaces to stay within it (a
// single word wider than that keeps its own line). The pieces stay in the game's own text form: the
// font decodes them when it measures and draws.
std::vector<std::string> BreakLines(Font& font, const std::string& text, int pixelSize, int wrapWidth) {
    // The result has at least one line: empty text gives one empty line, and "a\n" gives "a" and
    // "", so a trailing break still takes up height.
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string paragraph = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // A paragraph that fits is kept untouched, spaces included; only one that is too wide goes
        // through the word loop.
        if (wrapWidth <= 0 || font.MeasureText(paragraph, pixelSize).x <= wrapWidth) {
            lines.push_back(paragraph);
        } else {
            std::string current;
            size_t pos = 0;
            // The <= lets a paragraph ending in a space yield a last empty word; substr at exactly
            // size() is valid and returns "".
            while (pos <= paragraph.size()) {
                size_t sp = paragraph.find(' ', pos);
                std::string word =
                    paragraph.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
                std::string candidate = current.empty() ? word : current + " " + word;
                // Greedy fill: the line is closed when the next word would overflow it, and the
                // space at the break is dropped. If "one two" fits but "one two three" doesn't,
                // the lines are "one two" and "three". The empty check lets an overlong word start
                // a line instead of pushing an empty one first.
                if (!current.empty() && font.MeasureText(candidate, pixelSize).x > wrapWidth) {
                    lines.push_back(current);
                    current = word;
                } else {
                    current = candidate;
                }
                if (sp == std::string::npos) break;
                pos = sp + 1;
            }
            lines.push_back(current);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    // SDL returns false when the rectangles don't overlap; all zeros is the form of an empty clip
    // that the draw calls test for.
    if (!SDL_IntersectRect(&a, &b, &out)) return SDL_Rect{0, 0, 0, 0};
    return out;
}

}  // namespace

Font* RenderContext::DefaultFont() {
    // Shared by every context and never erased from, so the returned pointer stays valid. A failed
    // search is cached too and isn't repeated for the same override.
    static std::map<std::string, std::shared_ptr<Font>> fonts;  // by override path; null = none found
    auto it = fonts.find(fontPathOverride);
    if (it == fonts.end()) {
        const std::string path = FindDefaultFontPath(fontPathOverride);
        std::shared_ptr<Font> font = path.empty() ? nullptr : Font::Load(path);
        if (!font && !fontPathOverride.empty() && path == fontPathOverride) {
            // A fontPath that names something other than a font must not leave every screen blank:
            // it is treated like a missing file.
            Debug::LogWarning("Font: " + fontPathOverride + " is not a usable font, using the default font");
            const std::string fallback = FindDefaultFontPath();
            if (!fallback.empty()) font = Font::Load(fallback);
        }
        it = fonts.emplace(fontPathOverride, std::move(font)).first;
    }
    return it->second.get();
}

RenderContext::RenderContext(SDL_Renderer* renderer, int widthPx, int heightPx)
    : renderer_(renderer), width_(widthPx), height_(heightPx) {}

// SDL frees a renderer's textures along with it, so the context has to be destroyed before the
// renderer, which it doesn't own.
RenderContext::~RenderContext() {
    for (auto& [id, up] : textures_)
        if (up.texture) SDL_DestroyTexture(up.texture);
    for (auto& [key, entry] : texts_)
        for (auto& line : entry.lines)
            if (line.texture) SDL_DestroyTexture(line.texture);
}

void RenderContext::BeginFrame(int widthPx, int heightPx) {
    width_ = widthPx;
    height_ = heightPx;
    ++frame_;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Sweeping on every 60th frame means entries outlive their limit a little: a text last used in
    // frame 100 expires after frame 400 and is freed in frame 420.
    if (frame_ % kEvictEveryFrames != 0) return;
    std::erase_if(textures_, [this](auto& kv) {
        auto& up = kv.second;
        // An upload goes early once its source texture is gone. Adding to lastUsed, rather than
        // subtracting from frame_, keeps the unsigned arithmetic from wrapping in the first
        // frames.
        bool drop = up.source.expired() || up.lastUsed + kTextureKeepFrames < frame_;
        if (drop && up.texture) SDL_DestroyTexture(up.texture);
        return drop;
    });
    std::erase_if(texts_, [this](auto& kv) {
        bool drop = kv.second.lastUsed + kTextKeepFrames < frame_;
        if (drop)
            for (auto& line : kv.second.lines)
                if (line.texture) SDL_DestroyTexture(line.texture);
        return drop;
    });
}

// Returns the GPU copy, made on first use and remade when the source's version changes. The
// pointer belongs to the cache: don't destroy it or keep it across frames.
SDL_Texture* RenderContext::Upload(const std::shared_ptr<Texture>& texture) {
    if (!texture || !texture->surface()) return nullptr;
    GpuTexture& up = textures_[texture->id()];
    up.lastUsed = frame_;
    if (up.texture && up.version == texture->version()) return up.texture;
    if (up.texture) SDL_DestroyTexture(up.texture);
    up.texture = SDL_CreateTextureFromSurface(renderer_, texture->surface());
    up.source = texture;
    up.version = texture->version();
    // The entry stays with a null texture, so the next draw tries the upload again.
    if (!up.texture) {
        Debug::LogWarning(std::string("RenderContext: cannot upload a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
    return up.texture;
}

void RenderContext::DrawTexture(const std::shared_ptr<Texture>& texture, Rect src, Rect dst, Color tint,
                                float angleDeg, Vec2 centre, bool flipX, bool flipY) {
    // Testing only the width is enough, because PushClip and Intersect zero the whole rectangle
    // when either side is empty.
    if (tint.a <= 0 || dst.w == 0 || dst.h == 0 || (!clips_.empty() && clips_.back().w <= 0)) return;
    SDL_Texture* t = Upload(texture);
    if (!t) return;
    SDL_Color c = ToSdlColor(tint);
    // Colour and alpha mods stay on the cached texture, so each draw has to set them again or it
    // would inherit the previous tint.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
               static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (angleDeg == 0 && flip == 0) {
        SDL_RenderCopyF(renderer_, t, &s, &d);
        return;
    }
    SDL_FPoint pt{centre.x, centre.y};
    // A negative centre.x means no pivot was given, and SDL then turns the image around the middle
    // of dst. A given pivot is relative to the top left of dst.
    SDL_RenderCopyExF(renderer_, t, &s, &d, angleDeg, centre.x < 0 ? nullptr : &pt,
                      static_cast<SDL_RendererFlip>(flip));
}

void RenderContext::DrawTextureUV(const std::shared_ptr<Texture>& texture, Rect dst, float u0, float v0,
                                  float u1, float v1, Color tint) {
    SDL_Color c = ToSdlColor(tint);
    auto v = [&](float x, float y, float u, float w) {
        return SDL_Vertex{SDL_FPoint{x, y}, c, SDL_FPoint{u, w}};
    };
    float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    // Two triangles sharing the diagonal from top left to bottom right. The tint travels in the
    // vertices, as DrawTriangles resets the texture's own mods.
    DrawTriangles(texture, {v(x0, y0, u0, v0), v(x1, y0, u1, v0), v(x1, y1, u1, v1), v(x0, y0, u0, v0),
                            v(x1, y1, u1, v1), v(x0, y1, u0, v1)});
}

// Without a texture the triangles get their plain vertex colours; with one that can't be uploaded
// nothing is drawn.
void RenderContext::DrawTriangles(const std::shared_ptr<Texture>& texture,
                                  const std::vector<SDL_Vertex>& vertices) {
    if (vertices.size() < 3 || (!clips_.empty() && clips_.back().w <= 0)) return;
    SDL_Texture* t = nullptr;
    if (texture) {
        t = Upload(texture);
        if (!t) return;
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Rounds down to whole triangles: 7 vertices draw 6.
    SDL_RenderGeometry(renderer_, t, vertices.data(), static_cast<int>(vertices.size() / 3 * 3), nullptr, 0);
}

void RenderContext::FillRect(Rect px, Color c) {
    if (c.a <= 0 || px.w <= 0 || px.h <= 0 || (!clips_.empty() && clips_.back().w <= 0)) return;
    SDL_Color s = ToSdlColor(c);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_FRect r{px.x, px.y, px.w, px.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void RenderContext::DrawTiled(const std::shared_ptr<Texture>& texture, Rect src, Rect area, Vec2 origin,
                              float tileW, float tileH, Color tint) {
    // A negative size tiles like its positive counterpart, without mirroring.
    tileW = std::fabs(tileW);
    tileH = std::fabs(tileH);
    if (tileW < kMinTilePx || tileH < kMinTilePx || area.w <= 0 || area.h <= 0) return;
    // The 2 extra per axis allow for partly visible tiles at both edges. A 100 x 100 area with 0.5
    // px tiles counts 202 * 202 = 40804 and is skipped.
    if ((area.w / tileW + 2) * (area.h / tileH + 2) > kMaxTiles) return;
    // Steps from origin by whole tiles to the last tile edge at or before the area, so the pattern
    // stays anchored to origin. With origin 100, area 30 and tile 32, ceil(70 / 32) = 3 gives 100
    // - 96 = 4, and that tile covers 4 to 36.
    float startX = origin.x - std::ceil((origin.x - area.x) / tileW) * tileW;
    float startY = origin.y - std::ceil((origin.y - area.y) / tileH) * tileH;
    // Cuts the tiles that overhang the area's edges; it must be paired with the PopClip below.
    PushClip(area);
    for (float y = startY; y < area.y + area.h; y += tileH)
        for (float x = startX; x < area.x + area.w; x += tileW)
            DrawTexture(texture, src, Rect{x, y, tileW, tileH}, tint);
    PopClip();
}

// Rounds outward so partly covered pixels stay visible: x 10.6 with width 5 becomes 10 to 16. Each
// stack entry is already cut by its parent, so a nested clip can only shrink and the top alone is
// the clip in force.
void RenderContext::PushClip(Rect px) {
    SDL_Rect r{static_cast<int>(std::floor(px.x)), static_cast<int>(std::floor(px.y)), 0, 0};
    r.w = static_cast<int>(std::ceil(px.x + px.w)) - r.x;
    r.h = static_cast<int>(std::ceil(px.y + px.h)) - r.y;
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{0, 0, 0, 0};
    clips_.push_back(clips_.empty() ? r : Intersect(clips_.back(), r));
    ApplyClip();
}

void RenderContext::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void RenderContext::ApplyClip() {
    // An empty clip is kept on the stack and checked by the draw calls (SDL reads it as "no clip").
    if (clips_.empty() || clips_.back().w <= 0 || clips_.back().h <= 0)
        SDL_RenderSetClipRect(renderer_, nullptr);
    else
        SDL_RenderSetClipRect(renderer_, &clips_.back());
}

// Returns the cached lines for this text, rendering them on first use, or null when there is
// nothing to draw. The pointer is into texts_, so use it before the next BeginFrame, which may
// free the entry.
RenderContext::TextEntry* RenderContext::TextFor(const std::string& utf8, int pixelSize, int wrapWidth) {
    Font* f = font();
    if (!f || utf8.empty() || pixelSize <= 0) return nullptr;
    // The numbers come first, so colons in the text can't make two keys collide. Colour is left
    // out because it is applied at draw time.
    std::string key = std::to_string(pixelSize) + ":" + std::to_string(wrapWidth) + ":" + utf8;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextEntry entry;
        entry.lineHeight = static_cast<float>(f->MeasureText("A", pixelSize).y);
        for (auto& line : BreakLines(*f, utf8, pixelSize, wrapWidth)) {
            TextLine tl;
            // White, tinted when drawn: one upload serves every colour.
            if (SurfacePtr s = f->RenderText(line, pixelSize, SDL_Color{255, 255, 255, 255})) {
                tl.texture = SDL_CreateTextureFromSurface(renderer_, s.get());
                tl.w = s->w;
                tl.h = s->h;
                if (tl.texture) SDL_SetTextureBlendMode(tl.texture, SDL_BLENDMODE_BLEND);
            }
            entry.width = std::max(entry.width, static_cast<float>(tl.w));
            // A line without a texture is kept as well, so the lines after it hold their vertical
            // place and the height counts it.
            entry.lines.push_back(tl);
        }
        entry.height = entry.lineHeight * entry.lines.size();
        it = texts_.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void RenderContext::DrawText(const std::string& utf8, int pixelSize, Color color, Rect px, TextAnchor align,
                             bool wrap) {
    if (color.a <= 0 || (!clips_.empty() && clips_.back().w <= 0)) return;
    // 0 means no wrapping, so a rectangle narrower than one pixel is raised to 1 instead of
    // turning wrapping off.
    int wrapWidth = wrap && px.w > 0 ? std::max(1, static_cast<int>(std::floor(px.w))) : 0;
    TextEntry* e = TextFor(utf8, pixelSize, wrapWidth);
    if (!e) return;
    Vec2 f = AnchorFactors(align);
    // Places the block as a whole: 40 px of text in a 100 px high rectangle starts 30 px down at
    // factor 0.5. Text taller than the rectangle overhangs it, as nothing clips it here.
    float top = px.y + (px.h - e->height) * f.y;
    SDL_Color c = ToSdlColor(color);
    for (size_t i = 0; i < e->lines.size(); ++i) {
        const TextLine& line = e->lines[i];
        if (!line.texture) continue;
        // Each line is aligned by its own width, so centred lines of different lengths are each
        // centred.
        float left = px.x + (px.w - line.w) * f.x;
        // Whole-pixel positions keep the unscaled glyphs from being blurred by filtering.
        SDL_FRect d{std::round(left), std::round(top + e->lineHeight * i), static_cast<float>(line.w),
                    static_cast<float>(line.h)};
        SDL_SetTextureColorMod(line.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(line.texture, c.a);
        SDL_RenderCopyF(renderer_, line.texture, nullptr, &d);
    }
}

// Uses the same line breaking and line height as drawing, but makes no textures and caches
// nothing, so every call measures the text again.
Vec2 RenderContext::MeasureText(const std::string& utf8, int pixelSize, float wrapWidth) {
    Font* f = DefaultFont();
    if (!f || utf8.empty() || pixelSize <= 0) return {0, 0};
    float lineHeight = static_cast<float>(f->MeasureText("A", pixelSize).y);
    auto lines =
        BreakLines(*f, utf8, pixelSize, wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth)) : 0);
    float w = 0;
    for (auto& line : lines) w = std::max(w, static_cast<float>(f->MeasureText(line, pixelSize).x));
    return {w, lineHeight * lines.size()};
}

}  // namespace engine
