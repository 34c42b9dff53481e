/*
 * Paints RGBA images in memory and hands them out by path as sprites and materials that are not
 * painted until someone needs them. The shape methods of Texture clip to the surface, blend or
 * overwrite bytes through a few shared helpers, and then mark the texture dirty. Resources turns a
 * path into a deferred picture built from the matching providers and caches it; the picture runs
 * its painter when its data is first asked for. Each texture() call stamps the picture with the
 * current ArtUse period. SceneUnloading reads those stamps to decide which pixels to drop, and
 * only then starts the next period.
 */
#include "engine/Graphics.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/Log.hpp"

namespace engine {

namespace {

// Counting starts at 1, so the first texture gets id 1. The increment is atomic, so textures made
// on different threads still get different ids.
std::atomic<uint64_t> g_nextTextureId{1};

// Rounds half away from zero as std::lround does, without the library call (the procedural art
// blends millions of pixels at start-up): the product is 0..255, so adding 0.5 in double is exact.
uint8_t ToByte(float v) {
    const float scaled = Mathf::Clamp01(v) * 255.f;
    if (!(scaled >= 0)) return 0;  // NaN (std::lround's result cast to a byte was 0 too)
    // 0.5 scales to 127.5, the sum is 128 and the byte is 128. The largest input gives 255.5,
    // which the cast cuts to 255, so the result always fits a byte.
    return static_cast<uint8_t>(static_cast<int>(static_cast<double>(scaled) + 0.5));
}

// Source-over of `src` onto the RGBA bytes at `px`, straight (non-premultiplied) alpha.
void BlendInto(uint8_t* px, Color src) {
    float sa = Mathf::Clamp01(src.a);
    if (sa <= 0) return;
    if (sa >= 1) {  // opaque: the source replaces the pixel (what the blend below works out to)
        px[0] = ToByte(src.r);
        px[1] = ToByte(src.g);
        px[2] = ToByte(src.b);
        px[3] = 255;
        return;
    }
    // Half-opaque white over opaque black: sa 0.5, da 1, outA 1, each channel 0.5, stored as 128.
    // Over a fully transparent pixel da is 0, so outA is 0.5 and the division gives back the
    // source colour undimmed, with alpha 128.
    float da = px[3] / 255.f;
    float outA = sa + da * (1 - sa);
    auto mix = [&](float s, uint8_t d) {
        return outA <= 0 ? 0.f : (Mathf::Clamp01(s) * sa + d / 255.f * da * (1 - sa)) / outA;
    };
    px[0] = ToByte(mix(src.r, px[0]));
    px[1] = ToByte(mix(src.g, px[1]));
    px[2] = ToByte(mix(src.b, px[2]));
    px[3] = ToByte(outA);
}

// Overwrites the RGBA bytes at `px` with `c`.
void WritePixel(uint8_t* px, Color c) {
    px[0] = ToByte(c.r);
    px[1] = ToByte(c.g);
    px[2] = ToByte(c.b);
    px[3] = ToByte(c.a);
}

// Source-over of `c` at `coverage` (0..1) of its opacity: the soft edges of the shapes.
void BlendCovered(uint8_t* px, Color c, float coverage) {
    // `c` is a copy, so scaling its alpha does not touch the caller's colour.
    c.a *= coverage;
    BlendInto(px, c);
}

// An empty prefix matches every path, so a provider registered under "" is asked about all of
// them.
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

SDL_Color ToSdlColor(Color c) {
    return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// ====================================================================== Texture

Texture::Texture(Key, SurfacePtr surface)
    : surface_(std::move(surface)), width_(surface_->w), height_(surface_->h), id_(g_nextTextureId++) {}

std::shared_ptr<Texture> Texture::Create(int width, int height) {
    if (width < 1 || height < 1) {
        Debug::LogWarning("Texture: size " + std::to_string(width) + "x" + std::to_string(height) +
                          " raised to at least 1x1");
        width = std::max(width, 1);
        height = std::max(height, 1);
    }
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        Debug::LogError(std::string("Texture: cannot allocate a surface: ") + SDL_GetError());
        return nullptr;
    }
    // Zero is transparent black, so the first colour blended onto a new texture is not tinted by
    // what lies below.
    SDL_FillRect(s.get(), nullptr, 0);
    return std::make_shared<Texture>(Key{}, std::move(s));
}

// Takes over the surface. One that is already RGBA32 is kept without a copy, and null passes
// through as nullptr.
std::shared_ptr<Texture> Texture::FromSurface(SurfacePtr surface) {
    if (!surface) return nullptr;
    // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness; the helpers that
    // index px[0] to px[3] depend on it.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        // The converted surface is made before reset frees the old one, so the source is still
        // alive while it is read.
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) {
            Debug::LogWarning(std::string("Texture: cannot convert a surface: ") + SDL_GetError());
            return nullptr;
        }
    }
    return std::make_shared<Texture>(Key{}, std::move(surface));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    SurfacePtr s(IMG_Load(path.c_str()));
    if (!s) {
        Debug::LogWarning("Texture: cannot read image " + path + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(std::move(s));
}

// Rows are stepped by pitch, not by width * 4, because SDL may pad them. The nullptr for a point
// outside is what lets the single-pixel methods ignore it; the loops clip their ranges first and
// use the pointer unchecked.
uint8_t* Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
}

Color Texture::GetPixel(int x, int y) const {
    const uint8_t* p = PixelAt(x, y);
    if (!p) return Color::Clear();
    return Color::Rgb(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
    if (uint8_t* p = PixelAt(x, y)) {
        WritePixel(p, c);
        MarkDirty();
    }
}

void Texture::BlendPixel(int x, int y, Color c) {
    if (uint8_t* p = PixelAt(x, y)) {
        BlendInto(p, c);
        MarkDirty();
    }
}

// Overwrites alpha as well, so a transparent colour erases the texture; FillRect with the same
// colour would change nothing.
void Texture::Fill(Color c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) WritePixel(PixelAt(x, y), c);
    MarkDirty();
}

void Texture::FillRect(int x, int y, int w, int h, Color c) {
    // The range is half-open after clipping: x = -3 with w = 5 gives x0 = 0 and x1 = 2, so columns
    // 0 and 1 are painted. A zero or negative size leaves the loops empty.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) BlendInto(PixelAt(px, py), c);
    MarkDirty();
}

void Texture::FillCircle(float cx, float cy, float radius, Color c) {
    FillEllipse(cx, cy, radius, radius, c);
}

void Texture::FillEllipse(float cx, float cy, float rx, float ry, Color c) {
    // A zero radius would divide by zero in the normalised distance below.
    if (rx <= 0 || ry <= 0) return;
    // The extra pixel on each side leaves room for the soft edge, which reaches past the radius.
    int x0 = std::max(0, static_cast<int>(std::floor(cx - rx - 1)));
    int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(cx + rx + 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(cy - ry - 1)));
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(cy + ry + 1)));
    float r = std::min(rx, ry);
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px) {
            // Distance to the edge in pixels, approximated through the normalised radius.
            float dx = (px + 0.5f - cx) / rx, dy = (py + 0.5f - cy) / ry;
            float d = std::sqrt(dx * dx + dy * dy);
            // For a circle of radius 10, a pixel centre 9.5 away gets coverage 1, one at 10 gets
            // 0.5 and one at 10.5 gets 0. In an ellipse the smaller radius sets the scale, so the
            // edge is softer along the longer axis.
            float coverage = Mathf::Clamp01((1 - d) * r + 0.5f);
            if (coverage > 0) BlendCovered(PixelAt(px, py), c, coverage);
        }
    MarkDirty();
}

// Scanline fill by the even-odd rule: each row collects the x of every edge it crosses and fills
// between pairs. The last point joins back to the first, so callers need not repeat it. Edges are
// hard, without the partial coverage the ellipse and line have.
void Texture::FillPolygon(const std::vector<Vec2>& points, Color c) {
    if (points.size() < 3) return;
    float minY = points[0].y, maxY = points[0].y;
    for (auto& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<float> xs;
    for (int py = y0; py <= y1; ++py) {
        float sy = py + 0.5f;
        xs.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            Vec2 a = points[i], b = points[(i + 1) % points.size()];
            // One end counts when it lies on the scanline and the other does not, so a vertex
            // shared by two edges going the same way is crossed once and the crossings stay
            // paired. Horizontal edges never match, which also keeps b.y - a.y from being zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // A pixel is filled when its centre lies within the pair: crossings at 2.3 and 5.7
            // give from = 2 and to = 5, with centres 2.5 to 5.5.
            int from = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5f)));
            int to = std::min(width_ - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5f)));
            for (int px = from; px <= to; ++px) BlendInto(PixelAt(px, py), c);
        }
    }
    MarkDirty();
}

void Texture::DrawLine(Vec2 from, Vec2 to, float thickness, Color c) {
    float half = std::max(thickness, 0.f) / 2;
    int x0 = std::max(0, static_cast<int>(std::floor(std::min(from.x, to.x) - half - 1)));
    int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(from.x, to.x) + half + 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min(from.y, to.y) - half - 1)));
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(from.y, to.y) + half + 1)));
    Vec2 d = to - from;
    float len2 = d.x * d.x + d.y * d.y;
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px) {
            Vec2 p{px + 0.5f, py + 0.5f};
            // Position along the segment of the point nearest to the pixel. Clamping it to 0..1
            // measures distance from the end points beyond the ends, which gives round caps; a
            // zero-length line uses t = 0 and becomes a dot.
            float t = len2 > 0 ? Mathf::Clamp01(((p.x - from.x) * d.x + (p.y - from.y) * d.y) / len2) : 0;
            float dist = (p - (from + d * t)).Length();
            // With thickness 4, half is 2: a centre 1.5 from the line is fully covered, one at 2
            // half covered, one at 2.5 not at all.
            float coverage = Mathf::Clamp01(half - dist + 0.5f);
            if (coverage > 0) BlendCovered(PixelAt(px, py), c, coverage);
        }
    MarkDirty();
}

void Texture::FillVerticalGradient(Color top, Color bottom) {
    for (int y = 0; y < height_; ++y) {
        // Dividing by height - 1 puts the exact `top` on the first row and the exact `bottom` on
        // the last: five rows get 0, 0.25, 0.5, 0.75 and 1. A single row takes `top` and avoids
        // dividing by zero.
        float t = height_ > 1 ? static_cast<float>(y) / (height_ - 1) : 0;
        Color c = Color::Lerp(top, bottom, t);
        for (int x = 0; x < width_; ++x) WritePixel(PixelAt(x, y), c);
    }
    MarkDirty();
}

void Texture::Outline(Color c, int thickness, float alphaThreshold) {
    if (thickness < 1) return;
    const uint8_t limit = ToByte(alphaThreshold);
    // The mask is taken before anything is painted. Testing live pixels instead would count fresh
    // outline as solid and let it spread across the texture. A threshold that rounds to 0 marks
    // nothing solid, so no outline is drawn.
    std::vector<uint8_t> solid(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) solid[y * width_ + x] = PixelAt(x, y)[3] >= limit && limit > 0;
    // Squared distance keeps the search round: at thickness 2 the limit is 4, so offsets (2, 0)
    // and (1, 1) count, but (2, 1), at 5, does not.
    const int r2 = thickness * thickness;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (solid[y * width_ + x]) continue;
            bool near = false;
            for (int dy = -thickness; dy <= thickness && !near; ++dy)
                for (int dx = -thickness; dx <= thickness && !near; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (dx * dx + dy * dy > r2 || nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                    near = solid[ny * width_ + nx] != 0;
                }
            if (!near) continue;
            // Under whatever soft edge is already there.
            uint8_t* p = PixelAt(x, y);
            // Saved before WritePixel replaces it, then blended back on top.
            Color over = Color::Rgb(p[0], p[1], p[2], p[3]);
            WritePixel(p, c);
            BlendInto(p, over);
        }
    MarkDirty();
}

// ====================================================================== Sprite, Material

namespace {
// Relaxed order is enough for this counter, since no other data is published through it.
std::atomic<uint64_t> g_artPeriod{1};

// Reached at most once per deferred picture, because the caller marks itself known before
// painting.
void WarnUnknown(const std::string& kind, const std::string& path) {
    Debug::LogWarning("Resources: no " + kind + " at path '" + path + "'");
}

// A deferred sprite or material for `path`, painted when first needed by the first provider of the
// path that knows it; nullptr when no provider's prefix starts the path.
template <class Picture, class Provider>
std::shared_ptr<Picture> DeferredFromProviders(
    const std::string& path, const std::vector<std::pair<std::string, Provider>>& providers) {
    // Copies of the providers go into the painter, so it stays callable by itself, and providers
    // registered later do not affect pictures already made.
    std::vector<Provider> family;
    for (auto& [prefix, provider] : providers)
        if (StartsWith(path, prefix)) family.push_back(provider);
    if (family.empty()) return nullptr;
    return Picture::Deferred(path, [family = std::move(family), path]() -> std::shared_ptr<Picture> {
        for (const Provider& provider : family)
            if (auto painted = provider(path)) return painted;
        return nullptr;
    });
}

// The deferred pictures used since `period` began.
template <class Pictures>
void AddUsed(const Pictures& pictures, uint64_t period, std::unordered_set<std::string>& used) {
    for (auto& [path, picture] : pictures)
        if (picture->deferred() && picture->lastUse() >= period) used.insert(path);
}

// At a scene change: the deferred pictures unused since `period` began release their pixels, unless
// `kept` names them.
template <class Pictures>
void ReleaseUnused(Pictures& pictures, uint64_t period, const std::unordered_set<std::string>& kept) {
    for (auto& [path, picture] : pictures)
        if (picture->deferred() && picture->lastUse() < period && !kept.count(path)) picture->ReleasePixels();
}

template <class Pictures>
size_t CountPainted(const Pictures& pictures) {
    size_t n = 0;
    for (auto& [path, picture] : pictures) n += picture->deferred() && picture->HoldsPixels();
    return n;
}
}  // namespace

uint64_t ArtUse::Period() {
    return g_artPeriod.load(std::memory_order_relaxed);
}

void ArtUse::NextPeriod() {
    g_artPeriod.fetch_add(1, std::memory_order_relaxed);
}

// A pixelsPerUnit of zero or less becomes 100, so WorldSize never divides by zero for a sprite
// made here.
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const std::string& name,
                                       float pixelsPerUnit, Vec2 pivot) {
    auto s = std::make_shared<Sprite>(Key{});
    if (texture)
        s->rect_ = Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->texture_ = std::move(texture);
    s->name_ = name;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->pivot_ = pivot;
    return s;
}

std::shared_ptr<Sprite> Sprite::Deferred(const std::string& name, Painter painter) {
    auto s = std::make_shared<Sprite>(Key{});
    s->name_ = name;
    s->painter_ = std::move(painter);
    // Without a painter there is nothing to find out, so the sprite counts as known and Known()
    // never calls an empty function.
    s->known_ = !s->painter_;
    return s;
}

void Sprite::Known() const {
    if (known_) return;
    // Set before painting, so a painter that asks for this same sprite returns at once instead of
    // recursing without end. It also means a failed first painting is not tried again.
    known_ = true;
    std::shared_ptr<Sprite> painted = painter_();
    if (!painted || !painted->texture_) {
        missing_ = true;
        WarnUnknown("sprite", name_);
        return;
    }
    // The geometry is copied along with the texture, so rect() and pivot() still answer after
    // ReleasePixels without painting again.
    texture_ = painted->texture_;
    rect_ = painted->rect_;
    pivot_ = painted->pivot_;
    pixelsPerUnit_ = painted->pixelsPerUnit_;
}

// The reference is to the member itself, which becomes null on ReleasePixels; copy the pointer to
// hold on to the pixels. Repainting restores only the texture.
const std::shared_ptr<Texture>& Sprite::texture() const {
    Known();
    if (!texture_ && painter_ && !missing_) {
        // Painted again after a release: the same painter makes the same pixels.
        if (std::shared_ptr<Sprite> painted = painter_()) texture_ = painted->texture_;
    }
    lastUse_ = ArtUse::Period();
    return texture_;
}

// May paint the sprite but does not stamp lastUse_, so one that is only measured still counts as
// unused at a scene change.
Rect Sprite::rect() const {
    Known();
    return rect_;
}

Vec2 Sprite::pivot() const {
    Known();
    return pivot_;
}

float Sprite::pixelsPerUnit() const {
    Known();
    return pixelsPerUnit_;
}

Vec2 Sprite::WorldSize() const {
    Known();
    return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_};
}

void Sprite::ReleasePixels() {
    // Only a sprite with a painter can get its pixels back, so others keep theirs. The texture
    // itself lives on while anyone else shares it.
    if (painter_ && known_) texture_.reset();
}

std::shared_ptr<Material> Material::Create(const std::string& name, std::shared_ptr<Texture> texture) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->texture_ = std::move(texture);
    return m;
}

std::shared_ptr<Material> Material::Deferred(const std::string& name, Painter painter) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->painter_ = std::move(painter);
    m->known_ = !m->painter_;
    return m;
}

// The first call also sets textureScale and color from the painted material, replacing earlier
// values. A later repaint restores only the texture, so changes made to those fields in between
// survive a release.
const std::shared_ptr<Texture>& Material::texture() {
    if (!known_) {
        known_ = true;
        std::shared_ptr<Material> painted = painter_();
        if (!painted || !painted->texture_) {
            missing_ = true;
            WarnUnknown("material", name);
        } else {
            texture_ = painted->texture_;
            textureScale = painted->textureScale;
            color = painted->color;
        }
    } else if (!texture_ && painter_ && !missing_) {
        if (std::shared_ptr<Material> painted = painter_()) texture_ = painted->texture_;
    }
    lastUse_ = ArtUse::Period();
    return texture_;
}

void Material::ReleasePixels() {
    if (painter_ && known_) texture_.reset();
}

// ====================================================================== Resources

Resources& Resources::Get() {
    return Engine::Current().Sys<Resources>();
}

// Replaces whatever the path held; callers that already loaded the old sprite keep using it.
void Resources::RegisterSprite(const std::string& path, std::shared_ptr<Sprite> sprite) {
    missing_.erase("sprite:" + path);
    sprites_[path] = std::move(sprite);
}

// Register before the first load of a matching path: once a path is marked missing LoadSprite
// keeps answering nullptr, and a cached sprite keeps the providers it was made with.
void Resources::RegisterSpriteProvider(const std::string& prefix, SpriteProvider provider) {
    spriteProviders_.emplace_back(prefix, std::move(provider));
}

void Resources::WarnMissing(const std::string& kind, const std::string& path) {
    // insert reports true only for a new key, so each kind and path warns once. The kind in the
    // key keeps a missing sprite apart from a missing material at the same path.
    if (missing_.insert(kind + ":" + path).second)
        Debug::LogWarning("Resources: no " + kind + " at path '" + path + "'");
}

// A non-null result means only that some provider's prefix fits; whether the picture exists is
// learned when it is painted. The path is noted as requested even if the load fails.
std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    requestedSprites_.insert(path);
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    if (missing_.count("sprite:" + path)) return nullptr;
    auto sprite = DeferredFromProviders<Sprite>(path, spriteProviders_);
    if (!sprite) {
        WarnMissing("sprite", path);
        return nullptr;
    }
    sprites_[path] = sprite;
    return sprite;
}

bool Resources::HasSprite(const std::string& path) {
    // A deferred sprite is painted to answer: only its painter knows whether the picture exists.
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second->texture() != nullptr;
    // Checking prefixes first lets a path that no provider covers answer false without
    // LoadSprite's warning or its entry in requestedSprites_.
    for (auto& [prefix, provider] : spriteProviders_)
        if (StartsWith(path, prefix)) {
            auto sprite = LoadSprite(path);
            return sprite && sprite->texture() != nullptr;
        }
    return false;
}

void Resources::RegisterMaterial(const std::string& path, std::shared_ptr<Material> material) {
    missing_.erase("material:" + path);
    materials_[path] = std::move(material);
}

void Resources::RegisterMaterialProvider(const std::string& prefix, MaterialProvider provider) {
    materialProviders_.emplace_back(prefix, std::move(provider));
}

// Follows the same steps as LoadSprite: cache, then the missing marks, then a deferred material.
std::shared_ptr<Material> Resources::LoadMaterial(const std::string& path) {
    requestedMaterials_.insert(path);
    if (auto it = materials_.find(path); it != materials_.end()) return it->second;
    if (missing_.count("material:" + path)) return nullptr;
    auto material = DeferredFromProviders<Material>(path, materialProviders_);
    if (!material) {
        WarnMissing("material", path);
        return nullptr;
    }
    materials_[path] = material;
    return material;
}

// Must run while the engine still reports the ending scene as active and already knows the coming
// one.
void Resources::SceneUnloading() {
    const uint64_t period = ArtUse::Period();
    // What the ending scene used, for its next visit; what the coming scene used on its last one.
    std::unordered_set<std::string>& ending = usedByScene_[engine_.ActiveScene()];
    ending.clear();
    AddUsed(sprites_, period, ending);
    AddUsed(materials_, period, ending);
    // In period 5, a picture last used in period 3 is released unless the coming scene used it on
    // its last visit; one used in period 5 stays. A scene never visited has an empty set and so
    // protects nothing.
    const std::unordered_set<std::string>& coming = usedByScene_[engine_.SceneComing()];
    ReleaseUnused(sprites_, period, coming);
    ReleaseUnused(materials_, period, coming);
    // Comes last, because the calls above compare stamps with the old period; uses from here on
    // count for the coming scene.
    ArtUse::NextPeriod();
}

size_t Resources::paintedCount() const {
    return CountPainted(sprites_) + CountPainted(materials_);
}

}  // namespace engine
