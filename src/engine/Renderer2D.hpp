#pragma once
// World rendering: sprites, world text and particles sorted by layer and order, seen through an
// orthographic camera, then the screen-space overlays (the UI, an ad). Screenshots render a frame
// with SDL's software renderer, so they work without a window or video driver.
#include <SDL.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"

namespace engine {

class Camera;
class ParticleSystem;
class SortingGroup;

// The sorting layers, back to front.
inline constexpr std::array<const char*, 6> kSortingLayers = {"Default", "Layer_0", "Layer_1",
                                                              "Layer_2", "Layer_4", "UI"};
// Index in drawing order; -1 for a name that is not a layer.
int SortingLayerIndex(const std::string& name);

// One frame's mapping between world units and screen pixels (origin top-left, y down).
struct CameraView {
    Vec2 centre;                  // world units, at the middle of the screen
    float pixelsPerUnit = 1;      // screen pixels per world unit
    float width = 0, height = 0;  // screen pixels

    Vec2 WorldToScreen(Vec2 world) const {
        return {width / 2 + (world.x - centre.x) * pixelsPerUnit,
                height / 2 - (world.y - centre.y) * pixelsPerUnit};
    }
    Vec2 ScreenToWorld(Vec2 px) const {
        return {centre.x + (px.x - width / 2) / pixelsPerUnit,
                centre.y - (px.y - height / 2) / pixelsPerUnit};
    }
};

// Something drawn in the world: registered with Renderer2D while enabled, sorted by layer, then
// order, then creation.
class WorldRenderer : public Component {
public:
    WorldRenderer();

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;  // higher draws later (in front) within the layer

    uint64_t creationIndex() const { return serial_; }
    // Registers with the renderer; subclasses that override call these first.
    void OnEnable() override;
    void OnDisable() override;
    virtual void Draw(RenderContext& ctx, const CameraView& view) = 0;
    // True when Draw would put no pixel on a screen of view's size, so the frame can skip it (and
    // its sorting). Only a certain answer counts: false when in doubt.
    virtual bool OffScreen(const CameraView& /*view*/) const { return false; }

private:
    uint64_t serial_;
};

enum class SpriteDrawMode {
    Simple,  // the sprite at its own size
    Tiled    // the sprite repeated at its own size over `size`
};

class SpriteRenderer final : public WorldRenderer {
public:
    const char* TypeName() const override { return "SpriteRenderer"; }

    std::shared_ptr<Sprite> sprite;
    // With a material its texture is drawn repeated over the renderer's rectangle, shifted by the
    // material's offset (scrolling backgrounds). Tiled and material drawing ignore rotation.
    std::shared_ptr<Material> material;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{0, 0};  // world units before scale, for Tiled and material drawing; 0 = the sprite's size

    // The drawn rectangle in world units (x, y = lower-left), ignoring rotation.
    Rect WorldBounds() const;
    void Draw(RenderContext& ctx, const CameraView& view) override;
    bool OffScreen(const CameraView& view) const override;
};

// Draws every renderer below it as one unit at its own layer and order; inside, by their own.
class SortingGroup final : public Component {
public:
    SortingGroup();
    const char* TypeName() const override { return "SortingGroup"; }

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    uint64_t creationIndex() const { return serial_; }

private:
    uint64_t serial_;
};

// Orthographic camera; its object's position is the middle of the view.
class Camera final : public Component {
public:
    Camera();
    const char* TypeName() const override { return "Camera"; }

    float orthographicSize = 5;  // half the view height, world units
    Color backgroundColor = Color::Black();

    // The one set with SetMain while it lives and is enabled, else the first enabled camera.
    static Camera* main();
    static void SetMain(Camera* camera);

    // Screen pixels (origin top-left) of the platform's screen size.
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 px) const;
    CameraView View(float widthPx, float heightPx) const;

    uint64_t creationIndex() const { return serial_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t serial_;
};

// World text (damage numbers): a line height of characterSize world units.
class TextMesh final : public WorldRenderer {
public:
    const char* TypeName() const override { return "TextMesh"; }

    std::string text;
    float characterSize = 0.5f;  // world units per line height, before scale
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;  // which point of the block sits at the position

    void Draw(RenderContext& ctx, const CameraView& view) override;
};

class Renderer2D final : public Subsystem {
public:
    explicit Renderer2D(Engine& e);
    ~Renderer2D() override;

    // Draws one frame into the renderer (no present): clears with the main camera's background
    // (black without one), the world in sorted order, then the overlays in order. The renderer's
    // context (cached uploads) lives until ReleaseRenderer, which must come before SDL_DestroyRenderer.
    void Render(SDL_Renderer* renderer, int widthPx, int heightPx);
    void Render(RenderContext& ctx);
    void ReleaseRenderer(SDL_Renderer* renderer);

    // Screen-space passes after the world (the UI adds itself); each draws through the context.
    std::vector<std::function<void(RenderContext&)>> overlays;

    // A frame drawn by the software renderer into a new RGBA32 surface; needs no window.
    static SurfacePtr RenderToSurface(Engine& e, int widthPx, int heightPx);
    // Renders a frame and writes it as PNG. False and a warning when the file cannot be written (the
    // reason in `error` too); no partial file is left behind.
    static bool SaveScreenshot(Engine& e, const std::string& pngPath, int widthPx, int heightPx,
                               std::string* error = nullptr);
    // Writes a surface as PNG, as every output file is written (engine/OutputFile.hpp).
    static bool SavePNG(SDL_Surface* surface, const std::string& pngPath, std::string* error = nullptr);
    // The renderer's current target as an RGBA32 surface (before present); nullptr on failure.
    static SurfacePtr ReadPixels(SDL_Renderer* renderer, int widthPx, int heightPx);

    // Particles move in scaled time here (step 6, after tweens).
    void Animate() override;

    // Registration (components call these while enabled).
    void Add(WorldRenderer* r);
    void Remove(WorldRenderer* r);
    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    void AddParticles(ParticleSystem* p);
    void RemoveParticles(ParticleSystem* p);
    Camera* MainCamera() const;
    void SetMainCamera(Camera* c) { mainOverride_ = c; }

    // The enabled renderers in drawing order, back to front.
    std::vector<WorldRenderer*> DrawOrder();

private:
    // The same, without those off a screen seen through `cull` (when given).
    std::vector<WorldRenderer*> DrawOrder(const CameraView* cull);
    int LayerIndex(const std::string& name);

    std::vector<WorldRenderer*> renderers_;  // registration order
    std::vector<Camera*> cameras_;
    std::vector<ParticleSystem*> particles_;
    Ref<Camera> mainOverride_;
    std::map<SDL_Renderer*, std::unique_ptr<RenderContext>> contexts_;
    std::set<std::string> warnedLayers_;
};

}  // namespace engine
