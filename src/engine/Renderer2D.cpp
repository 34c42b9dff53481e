/*
 * Turns the scene's enabled world renderers into frames, drawn on a given SDL renderer or into a
 * memory surface that can be saved as PNG. Renderers and cameras register in OnEnable and leave in
 * OnDisable. Render picks the main camera, derives one CameraView from it, sorts the visible
 * renderers and has each draw with that view, then runs the overlays. Uploaded textures belong to
 * a RenderContext, which has to be destroyed before its SDL renderer.
 */
#include "engine/Renderer2D.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <tuple>

#include "engine/Log.hpp"
#include "engine/OutputFile.hpp"
#include "engine/Particles.hpp"

namespace engine {

namespace {

// Renderers and sorting groups share one sequence, so "created earlier" compares across both.
std::atomic<uint64_t> g_nextDrawSerial{1};

constexpr int kMaxTextPixelSize = 512;  // larger world text is clamped (the font refuses huge sizes)

// The walk starts at the object itself and stops at the nearest enabled group, so with nested
// groups the outer one has no say. A disabled group is passed over as if absent.
SortingGroup* EnclosingGroup(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->transform.parent())
        if (auto* sg = g->GetComponent<SortingGroup>(); sg && sg->isActiveAndEnabled()) return sg;
    return nullptr;
}

}  // namespace

int SortingLayerIndex(const std::string& name) {
    for (size_t i = 0; i < kSortingLayers.size(); ++i)
        if (name == kSortingLayers[i]) return static_cast<int>(i);
    return -1;
}

// ====================================================================== components

WorldRenderer::WorldRenderer() : serial_(g_nextDrawSerial++) {}

void WorldRenderer::OnEnable() {
    engine().Sys<Renderer2D>().Add(this);
}

void WorldRenderer::OnDisable() {
    // Without a Renderer2D there is no list to leave, so null is fine here.
    if (auto* r = engine().FindSys<Renderer2D>()) r->Remove(this);
}

SortingGroup::SortingGroup() : serial_(g_nextDrawSerial++) {}

Rect SpriteRenderer::WorldBounds() const {
    // `size` counts only for material or tiled drawing and only with both sides positive;
    // otherwise the sprite's own size is used, then the texture's, then an empty rectangle.
    Vec2 base = size;
    if ((material || drawMode == SpriteDrawMode::Tiled) && base.x > 0 && base.y > 0) {
        // the given size
    } else if (sprite) {
        base = sprite->WorldSize();
    } else if (material && material->texture()) {
        // A bare texture is taken at 100 pixels per unit: 256 x 128 pixels become 2.56 x 1.28
        // units.
        base = Vec2{material->texture()->width() / 100.f, material->texture()->height() / 100.f};
    } else {
        base = {0, 0};
    }
    Vec3 s = transform().lossyScale();
    Vec2 pivot = sprite ? sprite->pivot() : Vec2{0.5f, 0.5f};
    // A flip and a negative scale cancel out. Mirroring moves the pivot to the other side: at x =
    // 10 with width 2 and pivot 0.25 the left edge is 9.5, and mirrored, with pivot 0.75, it is
    // 8.5.
    bool fx = flipX != (s.x < 0), fy = flipY != (s.y < 0);
    if (fx) pivot.x = 1 - pivot.x;
    if (fy) pivot.y = 1 - pivot.y;
    float w = base.x * std::fabs(s.x), h = base.y * std::fabs(s.y);
    Vec3 p = transform().position();
    return Rect{p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

void SpriteRenderer::Draw(RenderContext& ctx, const CameraView& view) {
    std::shared_ptr<Texture> tex;
    Rect src;
    // The material's texture wins over the sprite. A material without a texture borrows the
    // sprite's picture but still takes the tiled material path below, with its tint, scale and
    // offset.
    if (material && material->texture()) {
        tex = material->texture();
        src = Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    } else if (sprite && sprite->texture()) {
        tex = sprite->texture();
        src = sprite->rect();
    }
    if (!tex) return;
    Color tint = material ? Multiply(color, material->color) : color;
    if (tint.a <= 0) return;

    Rect world = WorldBounds();
    if (world.w <= 0 || world.h <= 0) return;
    // World y points up and screen y down, so the screen's top-left corner is the rectangle's
    // upper edge, y + h.
    Vec2 topLeft = view.WorldToScreen({world.x, world.y + world.h});
    Rect dst{topLeft.x, topLeft.y, world.w * view.pixelsPerUnit, world.h * view.pixelsPerUnit};

    if (material) {
        Vec2 scale = material->textureScale;
        if (scale.x == 0 || scale.y == 0) return;
        // textureScale is the number of tiles across the rectangle: 800 pixels at scale 4 give
        // tiles 200 wide, and an offset of 0.25 starts them 50 pixels left of dst. Vertically,
        // offset 0 rests a tile's lower edge on the bottom of dst, and a positive offset moves it
        // down.
        float tileW = dst.w / scale.x, tileH = dst.h / scale.y;
        // A texture coordinate u*scale + offset: the picture's left edge sits at -offset tiles.
        Vec2 origin{dst.x - material->textureOffset.x * tileW,
                    dst.y + dst.h + material->textureOffset.y * tileH - tileH};
        ctx.DrawTiled(tex, src, dst, origin, tileW, tileH, tint);
        return;
    }
    if (drawMode == SpriteDrawMode::Tiled && sprite && size.x > 0 && size.y > 0) {
        Vec3 s = transform().lossyScale();
        float tileW = sprite->WorldSize().x * std::fabs(s.x) * view.pixelsPerUnit;
        float tileH = sprite->WorldSize().y * std::fabs(s.y) * view.pixelsPerUnit;
        // The origin is a tile's top-left corner, chosen so that this tile stands in the
        // lower-left corner of dst.
        ctx.DrawTiled(tex, src, dst, Vec2{dst.x, dst.y + dst.h - tileH}, tileW, tileH, tint);
        return;
    }
    Vec3 s = transform().lossyScale();
    // The same test as in WorldBounds, which has already mirrored the pivot. Change both together,
    // or the flipped picture and its rectangle drift apart.
    bool fx = flipX != (s.x < 0), fy = flipY != (s.y < 0);
    // Rotation turns about the object's position, which is where the pivot sits on screen.
    Vec2 pivotPx = view.WorldToScreen(transform().position().xy());
    // Relative to dst's corner, not to the screen.
    Vec2 centre{pivotPx.x - dst.x, pivotPx.y - dst.y};
    // The angle changes sign because y runs up in the world and down on the screen.
    ctx.DrawTexture(tex, src, dst, tint, -transform().rotation(), centre, fx, fy);
}

bool SpriteRenderer::OffScreen(const CameraView& view) const {
    const Rect world = WorldBounds();
    // Written as a negation so that a NaN size also ends here and counts as not off screen.
    if (!(world.w > 0 && world.h > 0)) return false;  // Draw decides (it draws nothing)
    const Vec2 topLeft = view.WorldToScreen({world.x, world.y + world.h});
    float x0 = topLeft.x, y0 = topLeft.y;
    float x1 = x0 + world.w * view.pixelsPerUnit, y1 = y0 + world.h * view.pixelsPerUnit;
    // A simple sprite turns about its position: bound the turned rectangle by the farthest corner.
    const bool turns =
        !material && !(drawMode == SpriteDrawMode::Tiled && sprite && size.x > 0 && size.y > 0);
    // `turns` repeats the choice of path made in Draw; a new path there needs the same change
    // here, or visible sprites could be skipped.
    if (turns && transform().rotation() != 0) {
        const Vec2 pivot = view.WorldToScreen(transform().position().xy());
        // The farthest corner sets the half side of a square that holds the sprite at any angle. A
        // 100 x 60 pixel sprite turning about its middle has a reach of about 58.3, so its square
        // is about 117 wide.
        float reach = 0;
        for (float x : {x0, x1})
            for (float y : {y0, y1}) reach = std::max(reach, std::hypot(x - pivot.x, y - pivot.y));
        x0 = pivot.x - reach;
        x1 = pivot.x + reach;
        y0 = pivot.y - reach;
        y1 = pivot.y + reach;
    }
    // A pixel's worth of slack for the filtering and rounding of the draw.
    constexpr float kSlackPx = 2;
    // On a screen 1280 wide, a left edge at 1281 is still drawn and one at 1283 is skipped.
    return x1 < -kSlackPx || y1 < -kSlackPx || x0 > view.width + kSlackPx || y0 > view.height + kSlackPx;
}

// Text keeps the base class's OffScreen, which answers false, so it reaches this method even when
// outside the view.
void TextMesh::Draw(RenderContext& ctx, const CameraView& view) {
    if (text.empty() || color.a <= 0) return;
    // At 72 pixels per unit and scale 1, a characterSize of 0.5 gives 36 pixels. Anything that
    // rounds to 0 is not drawn.
    float px = characterSize * std::fabs(transform().lossyScale().y) * view.pixelsPerUnit;
    int pixelSize = std::min(static_cast<int>(std::lround(px)), kMaxTextPixelSize);
    if (pixelSize < 1) return;
    Vec2 at = view.WorldToScreen(transform().position().xy());
    ctx.DrawText(text, pixelSize, color, Rect{at.x, at.y, 0, 0}, anchor, false);
}

Camera::Camera() : serial_(g_nextDrawSerial++) {}

// Null without a current engine, without a Renderer2D or without an enabled camera, so callers
// have to check.
Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    auto* r = Engine::Current().FindSys<Renderer2D>();
    return r ? r->MainCamera() : nullptr;
}

void Camera::SetMain(Camera* camera) {
    Engine::Current().Sys<Renderer2D>().SetMainCamera(camera);
}

CameraView Camera::View(float widthPx, float heightPx) const {
    CameraView v;
    v.centre = transform().position().xy();
    v.width = widthPx;
    v.height = heightPx;
    // The height sets the scale: 720 pixels with size 5 give 72 pixels per unit, and a wider
    // screen just shows more at the sides. Size 0 or less falls back to 1, since dividing by it
    // would give an infinite or mirrored view.
    v.pixelsPerUnit = orthographicSize > 0 ? heightPx / (2 * orthographicSize) : 1;
    return v;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const auto& p = engine().platform();
    return View(static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight))
        .WorldToScreen(world.xy());
}

Vec3 Camera::ScreenToWorldPoint(Vec2 px) const {
    const auto& p = engine().platform();
    return Vec3(
        View(static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight)).ScreenToWorld(px));
}

void Camera::OnEnable() {
    engine().Sys<Renderer2D>().AddCamera(this);
}

void Camera::OnDisable() {
    if (auto* r = engine().FindSys<Renderer2D>()) r->RemoveCamera(this);
}

// ====================================================================== Renderer2D

Renderer2D::Renderer2D(Engine& e) : Subsystem(e) {}

Renderer2D::~Renderer2D() = default;

void Renderer2D::Add(WorldRenderer* r) {
    // A second entry would draw the renderer twice a frame. The list holds bare pointers, so
    // Remove has to come before the renderer is destroyed.
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.push_back(r);
}
void Renderer2D::Remove(WorldRenderer* r) {
    std::erase(renderers_, r);
}
void Renderer2D::AddCamera(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void Renderer2D::RemoveCamera(Camera* c) {
    std::erase(cameras_, c);
}
void Renderer2D::AddParticles(ParticleSystem* p) {
    if (std::find(particles_.begin(), particles_.end(), p) == particles_.end()) particles_.push_back(p);
}
void Renderer2D::RemoveParticles(ParticleSystem* p) {
    std::erase(particles_, p);
}

Camera* Renderer2D::MainCamera() const {
    // A disabled override is passed over but not forgotten: it takes over again once enabled.
    if (Camera* c = mainOverride_.get(); c && c->isActiveAndEnabled()) return c;
    // The earliest created enabled camera, whatever order they were enabled in.
    Camera* best = nullptr;
    // Cameras are in this list only between OnEnable and OnDisable, hence no test for enabled
    // here.
    for (auto* c : cameras_)
        if (!best || c->creationIndex() < best->creationIndex()) best = c;
    return best;
}

int Renderer2D::LayerIndex(const std::string& name) {
    int i = SortingLayerIndex(name);
    if (i >= 0) return i;
    // insert tells whether the name is new, so a wrong layer name warns once and not in every
    // frame.
    if (warnedLayers_.insert(name).second)
        Debug::LogWarning("Renderer2D: unknown sorting layer '" + name + "', drawn with Default");
    return 0;
}

std::vector<WorldRenderer*> Renderer2D::DrawOrder() {
    return DrawOrder(nullptr);
}

std::vector<WorldRenderer*> Renderer2D::DrawOrder(const CameraView* cull) {
    // (unit layer, unit order, unit creation) place a renderer or its whole sorting group; the
    // renderer's own (layer, order, creation) order it inside its group.
    using Key = std::tuple<int, int, uint64_t, int, int, uint64_t>;
    std::vector<std::pair<Key, WorldRenderer*>> keyed;
    keyed.reserve(renderers_.size());
    for (auto* r : renderers_) {
        if (!r->isActiveAndEnabled()) continue;
        // Looked up before the culling, so an unknown layer is reported even for a renderer out of
        // view.
        int layer = LayerIndex(r->sortingLayerName);
        // A battle has several times more sprites out of the camera's view (enemies waiting ahead,
        // scenery behind) than in it; leaving them out keeps the pixels and saves most of the draws.
        if (cull && r->OffScreen(*cull)) continue;
        // Without a group, the renderer's own values fill both halves. A group at Default, order
        // 5, keeps its child at Layer_2, order 9, behind a lone Default sprite of order 6, because
        // the first half decides before the child's own layer is compared.
        Key k{layer, r->sortingOrder, r->creationIndex(), layer, r->sortingOrder, r->creationIndex()};
        if (SortingGroup* g = EnclosingGroup(r->gameObject()))
            k = Key{LayerIndex(g->sortingLayerName),
                    g->sortingOrder,
                    g->creationIndex(),
                    layer,
                    r->sortingOrder,
                    r->creationIndex()};
        keyed.emplace_back(k, r);
    }
    // Creation serials are unique, so no two keys are equal and std::sort, which is not stable,
    // still gives the same order each frame.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WorldRenderer*> out;
    out.reserve(keyed.size());
    for (auto& [k, r] : keyed) out.push_back(r);
    return out;
}

void Renderer2D::Animate() {
    float dt = static_cast<float>(engine_.deltaTime());
    // An index stays usable if a Simulate call adds a system and the vector reallocates; an
    // iterator would not.
    for (size_t i = 0; i < particles_.size(); ++i) particles_[i]->Simulate(dt);
}

void Renderer2D::Render(SDL_Renderer* renderer, int widthPx, int heightPx) {
    if (!renderer) return;
    // The first frame for a renderer creates its context; later ones reuse it together with its
    // uploads.
    auto& ctx = contexts_[renderer];
    if (!ctx) ctx = std::make_unique<RenderContext>(renderer, widthPx, heightPx);
    ctx->BeginFrame(widthPx, heightPx);
    Render(*ctx);
}

void Renderer2D::Render(RenderContext& ctx) {
    // Comes before the camera and the draw order are read, so whatever it changes in them counts
    // in this frame.
    engine_.PrepareDraw();
    Camera* cam = MainCamera();
    SDL_Color bg = ToSdlColor(cam ? cam->backgroundColor : Color::Black());
    // SDL keeps a clip rectangle from frame to frame; one left set would cut off the world.
    SDL_RenderSetClipRect(ctx.renderer(), nullptr);
    SDL_SetRenderDrawColor(ctx.renderer(), bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(ctx.renderer());
    if (cam) {
        CameraView view = cam->View(static_cast<float>(ctx.width()), static_cast<float>(ctx.height()));
        for (auto* r : DrawOrder(&view)) r->Draw(ctx, view);
    }
    // A copy: an overlay may add another.
    auto passes = overlays;
    // Calling an empty std::function throws, hence the test.
    for (auto& pass : passes)
        if (pass) pass(ctx);
}

void Renderer2D::ReleaseRenderer(SDL_Renderer* renderer) {
    // Does nothing for an unknown renderer. A stale entry would be dangerous, as SDL may give a
    // later renderer the same address.
    contexts_.erase(renderer);
}

SurfacePtr Renderer2D::RenderToSurface(Engine& e, int widthPx, int heightPx) {
    if (widthPx < 1 || heightPx < 1) {
        Debug::LogWarning("Renderer2D: cannot render a " + std::to_string(widthPx) + "x" +
                          std::to_string(heightPx) + " frame");
        return nullptr;
    }
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target) {
        Debug::LogWarning(std::string("Renderer2D: cannot allocate a frame: ") + SDL_GetError());
        return nullptr;
    }
    // This renderer draws straight into target's pixels, so target has to outlive it.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    if (!renderer) {
        Debug::LogWarning(std::string("Renderer2D: no software renderer: ") + SDL_GetError());
        return nullptr;
    }
    {
        // The context's uploads belong to this renderer and must go first.
        RenderContext ctx(renderer, widthPx, heightPx);
        ctx.BeginFrame(widthPx, heightPx);
        e.Sys<Renderer2D>().Render(ctx);
        // SDL queues draw calls; the flush carries them out while the textures they use still
        // exist.
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    return target;
}

namespace {

// An SDL stream that appends what is written to a string: the PNG is made in memory, so its file is
// written (and its errors seen) like every other output file's.
size_t AppendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL counts objects here, not bytes; fewer than `count` would be taken as a failed write.
    return count;
}
Sint64 StringSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
// SDL_RWtell asks for offset 0 from the current position and gets the size; real moves fail with
// -1.
Sint64 StringSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only where it stands, which is always its end.
    return offset == 0 && whence != RW_SEEK_SET ? StringSize(rw) : -1;
}
size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
// Closing has to free the stream itself, while the string stays with EncodePNG's caller.
int FreeStream(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool EncodePNG(SDL_Surface* surface, std::string& png) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->size = StringSize;
    rw->seek = StringSeek;
    rw->read = ReadNothing;
    rw->write = AppendToString;
    rw->close = FreeStream;
    rw->hidden.unknown.data1 = &png;
    // The final 1 has SDL_image close the stream, which frees rw through FreeStream; freeing it
    // here too would be a double free.
    return IMG_SavePNG_RW(surface, rw, 1) == 0;
}

}  // namespace

bool Renderer2D::SavePNG(SDL_Surface* surface, const std::string& pngPath, std::string* error) {
    // A null surface returns without a warning and leaves `error` untouched.
    if (!surface) return false;
    std::string png, why;
    // The file is written only after the whole picture is encoded, so an encoding failure never
    // touches the path.
    if (!EncodePNG(surface, png))
        why = "cannot write " + pngPath + ": " + IMG_GetError();
    else if (WriteOutputFile(pngPath, png, why))
        return true;
    Debug::LogWarning("screenshot: " + why);
    if (error) *error = why;
    return false;
}

bool Renderer2D::SaveScreenshot(Engine& e, const std::string& pngPath, int widthPx, int heightPx,
                                std::string* error) {
    SurfacePtr frame = RenderToSurface(e, widthPx, heightPx);
    if (!frame) {
        Debug::LogWarning("screenshot: no frame rendered for " + pngPath);
        return false;
    }
    if (!SavePNG(frame.get(), pngPath, error)) return false;
    Debug::Log("screenshot saved: " + pngPath);
    return true;
}

SurfacePtr Renderer2D::ReadPixels(SDL_Renderer* renderer, int widthPx, int heightPx) {
    if (!renderer || widthPx < 1 || heightPx < 1) return nullptr;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, widthPx, heightPx, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return nullptr;
    SDL_Rect r{0, 0, widthPx, heightPx};
    // SDL converts the pixels to the requested format while copying; pitch is the surface's row
    // length in bytes, at least 4 * widthPx.
    if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        Debug::LogWarning(std::string("Renderer2D: cannot read pixels: ") + SDL_GetError());
        return nullptr;
    }
    return s;
}

}  // namespace engine
