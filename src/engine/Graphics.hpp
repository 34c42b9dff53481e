#pragma once
// Pictures and the things that draw them: CPU-side textures that content paints procedurally,
// sprites (a region of a texture with a pivot), materials (a texture with a scrolling offset), the
// resource registry that hands them out by path, and RenderContext, the per-renderer drawing helper
// that world rendering and the UI both go through.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Font.hpp"
#include "engine/Math.hpp"

namespace engine {

// Where a text block sits inside its rectangle (or around its point, for world text).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0..255 components, rounded; alpha included.
SDL_Color ToSdlColor(Color c);
// Component-wise product (tints).
constexpr Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// An RGBA picture kept on the CPU (an SDL_Surface in SDL_PIXELFORMAT_RGBA32). Content paints it with
// the helpers below; every RenderContext uploads it to its renderer on first use and again after the
// pixels change. Coordinates are pixels, origin top-left, x right, y down.
class Texture final {
public:
    // A transparent texture (sizes below 1 become 1).
    static std::shared_ptr<Texture> Create(int width, int height);
    // Takes the surface, converting it to RGBA32 when it is in another format. nullptr for nullptr.
    static std::shared_ptr<Texture> FromSurface(SurfacePtr surface);
    // An image file (PNG, ...); nullptr and a warning when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_.get(); }
    // Unique for the life of the process; renderers key their uploads by it.
    uint64_t id() const { return id_; }
    // Grows whenever the pixels change; an upload older than this is redone.
    uint64_t version() const { return version_; }
    // Call after writing to surface() directly (the helpers below do it themselves).
    void MarkDirty() { ++version_; }

    Color GetPixel(int x, int y) const;      // Clear outside the texture
    void SetPixel(int x, int y, Color c);    // overwrites
    void BlendPixel(int x, int y, Color c);  // source-over
    void Fill(Color c);                      // overwrites every pixel

    // Shapes blend source-over onto what is there. Circles and ellipses have a one-pixel soft edge.
    void FillRect(int x, int y, int w, int h, Color c);
    void FillCircle(float cx, float cy, float radius, Color c);
    void FillEllipse(float cx, float cy, float rx, float ry, Color c);
    // Even-odd fill of the polygon through the points (pixel centres inside are painted).
    void FillPolygon(const std::vector<Vec2>& points, Color c);
    // A line with round ends, `thickness` pixels wide.
    void DrawLine(Vec2 from, Vec2 to, float thickness, Color c);
    // Top row `top`, bottom row `bottom`, overwriting.
    void FillVerticalGradient(Color top, Color bottom);
    // Paints `c` on every transparent pixel within `thickness` pixels of an opaque one (alpha at or
    // above `alphaThreshold`): the dark rim cartoon art has.
    void Outline(Color c, int thickness = 1, float alphaThreshold = 0.5f);

    // Use Create/FromSurface; the key keeps construction inside them.
    struct Key {
    private:
        friend class Texture;
        Key() = default;
    };
    Texture(Key, SurfacePtr surface);

private:
    uint8_t* PixelAt(int x, int y) const;

    SurfacePtr surface_;
    int width_ = 0, height_ = 0;
    uint64_t id_ = 0;
    uint64_t version_ = 1;
};

// Which pictures were used lately: every read of a deferred picture's pixels stamps it with the
// current period, and the registry releases, at a scene change, what the scene that ends did not use.
struct ArtUse final {
    static uint64_t Period();
    static void NextPeriod();
};

// A region of a texture drawn as one picture. Its world size is rect / pixelsPerUnit.
//
// A deferred sprite is known by its path and the painter that makes it: nothing is painted until its
// pixels or its size are first asked for (a drawing, a screenshot, a layout that needs the size), so
// a headless run that draws nothing paints nothing. Once painted, its size, pivot and scale stay
// known; its pixels may be released (ReleasePixels) and are painted again, identical, on the next
// use. A painter that knows no such picture leaves the sprite empty (no texture, zero size), with one
// warning naming the path.
class Sprite final {
public:
    using Painter = std::function<std::shared_ptr<Sprite>()>;

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const std::string& name = "",
                                          float pixelsPerUnit = 100, Vec2 pivot = {0.5f, 0.5f});
    static std::shared_ptr<Sprite> Deferred(const std::string& name, Painter painter);

    // The pixels, painted now if they are not held; stamps the sprite as used.
    const std::shared_ptr<Texture>& texture() const;
    Rect rect() const;            // pixels in the texture, origin top-left
    Vec2 pivot() const;           // 0..1 of the rect, (0, 0) = bottom-left; the object's position
    float pixelsPerUnit() const;  // texture pixels per world unit
    const std::string& name() const { return name_; }
    Vec2 WorldSize() const;

    // Deferred sprites only: whether its pixels are held now, and dropping them.
    bool deferred() const { return static_cast<bool>(painter_); }
    bool HoldsPixels() const { return texture_ != nullptr; }
    void ReleasePixels();
    uint64_t lastUse() const { return lastUse_; }

    // Use Create/Deferred; the key keeps construction inside them.
    struct Key {
    private:
        friend class Sprite;
        Key() = default;
    };
    explicit Sprite(Key) {}

private:
    void Known() const;  // size, pivot and scale known (paints a deferred sprite the first time)

    mutable std::shared_ptr<Texture> texture_;
    mutable Rect rect_;
    mutable Vec2 pivot_{0.5f, 0.5f};
    mutable float pixelsPerUnit_ = 100;
    std::string name_;
    Painter painter_;               // empty for a sprite made from its texture
    mutable bool known_ = true;     // false until a deferred sprite was first painted
    mutable bool missing_ = false;  // its painter knew no such picture
    mutable uint64_t lastUse_ = 0;
};

// A texture drawn repeated with an offset: scrolling backgrounds move textureOffset.
// A deferred material is painted the way a deferred sprite is: on the first texture() call, which
// also sets textureScale and color from the painter's material (read them after it).
struct Material final {
    using Painter = std::function<std::shared_ptr<Material>()>;

    std::string name;
    Vec2 textureOffset{0, 0};  // in texture repeats; +x moves the picture left
    Vec2 textureScale{1, 1};   // repeats across the drawn rectangle
    Color color = Color::White();

    static std::shared_ptr<Material> Create(const std::string& name, std::shared_ptr<Texture> texture);
    static std::shared_ptr<Material> Deferred(const std::string& name, Painter painter);

    // The pixels, painted now if they are not held; stamps the material as used.
    const std::shared_ptr<Texture>& texture();
    bool deferred() const { return static_cast<bool>(painter_); }
    bool HoldsPixels() const { return texture_ != nullptr; }
    void ReleasePixels();
    uint64_t lastUse() const { return lastUse_; }

private:
    std::shared_ptr<Texture> texture_;
    Painter painter_;
    bool known_ = true;
    bool missing_ = false;
    uint64_t lastUse_ = 0;
};

// Sprites and materials by path ("Helmets/Helmet_3", "Backgraunds/Sky_2"). Content registers them,
// or registers a provider that makes a family on demand. A path nothing knows gives nullptr and one
// warning naming it. A path under a provider's prefix gives a deferred sprite (material): the
// provider paints it when it is first needed, and a provider that then knows no such picture leaves
// it empty, with the warning (HasSprite asks the provider at once). At each scene change the
// deferred pictures the ending scene did not use release their pixels, but for those the coming
// scene used on its last visit (the battle after the map paints nothing it showed before), so the
// heap holds what these scenes showed rather than everything the run has shown.
class Resources final : public Subsystem {
public:
    using SpriteProvider = std::function<std::shared_ptr<Sprite>(const std::string& path)>;
    using MaterialProvider = std::function<std::shared_ptr<Material>(const std::string& path)>;

    explicit Resources(Engine& e) : Subsystem(e) {}
    // The current engine's registry.
    static Resources& Get();

    void RegisterSprite(const std::string& path, std::shared_ptr<Sprite> sprite);
    // Paths starting with `prefix` ("Helmets/") are made by `provider` on first load, then cached.
    void RegisterSpriteProvider(const std::string& prefix, SpriteProvider provider);
    std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    bool HasSprite(const std::string& path);

    // Every path a load has asked for so far, found or not; and, as "sprite:PATH" /
    // "material:PATH", those nothing could make. The art checks read them.
    const std::set<std::string>& requestedSprites() const { return requestedSprites_; }
    const std::set<std::string>& requestedMaterials() const { return requestedMaterials_; }
    const std::set<std::string>& missing() const { return missing_; }

    void RegisterMaterial(const std::string& path, std::shared_ptr<Material> material);
    void RegisterMaterialProvider(const std::string& prefix, MaterialProvider provider);
    std::shared_ptr<Material> LoadMaterial(const std::string& path);

    // Scene change: the deferred pictures that went unused since the last one release their pixels.
    void SceneUnloading() override;
    // Deferred pictures holding pixels now (tests, benchmarks).
    size_t paintedCount() const;

private:
    void WarnMissing(const std::string& kind, const std::string& path);

    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
    std::unordered_map<std::string, std::shared_ptr<Material>> materials_;
    std::vector<std::pair<std::string, SpriteProvider>> spriteProviders_;
    std::vector<std::pair<std::string, MaterialProvider>> materialProviders_;
    std::set<std::string> missing_;  // "kind:path" already warned about (and not retried)
    std::set<std::string> requestedSprites_, requestedMaterials_;
    // Per scene: the deferred pictures (by path) it used on its last visit.
    std::unordered_map<std::string, std::unordered_set<std::string>> usedByScene_;
};

// Drawing on one SDL_Renderer: uploads of textures and rendered texts are cached here and freed with
// the context, which must therefore die before its renderer. Coordinates are pixels, origin top-left.
class RenderContext final {
public:
    // The font file to use instead of the game's own face (a setting); "" = default.
    static inline std::string fontPathOverride;
    // The default font, loaded once per path; nullptr when there is none (text is then skipped).
    static Font* DefaultFont();

    RenderContext(SDL_Renderer* renderer, int widthPx, int heightPx);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // Starts a frame of this size: resets the clip and frees uploads nothing used for a while.
    void BeginFrame(int widthPx, int heightPx);
    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Font* font() const { return DefaultFont(); }

    // The renderer's copy of the texture, uploaded now if missing or stale; nullptr on failure.
    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);

    // `src` in texture pixels, `dst` on screen; rotation in degrees clockwise on screen about
    // `centre` (pixels from dst's top-left). The tint multiplies the texture.
    void DrawTexture(const std::shared_ptr<Texture>& texture, Rect src, Rect dst, Color tint = Color::White(),
                     float angleDeg = 0, Vec2 centre = {-1, -1}, bool flipX = false, bool flipY = false);
    // Texture with fractional texture coordinates (0..1 of the texture), for exact partial fills.
    void DrawTextureUV(const std::shared_ptr<Texture>& texture, Rect dst, float u0, float v0, float u1,
                       float v1, Color tint = Color::White());
    // Triangles in screen pixels; `texture` may be null (flat colour). Vertex tex_coord is 0..1.
    void DrawTriangles(const std::shared_ptr<Texture>& texture, const std::vector<SDL_Vertex>& vertices);
    void FillRect(Rect px, Color c);
    // Repeats `src` of the texture in tiles of tileW x tileH pixels over `area`, the first tile's
    // top-left at `origin`; nothing is drawn outside `area`.
    void DrawTiled(const std::shared_ptr<Texture>& texture, Rect src, Rect area, Vec2 origin, float tileW,
                   float tileH, Color tint = Color::White());

    // Game text (decoded by the font), `pixelSize` line height in pixels, placed in `px` by
    // `align`. With wrap, lines break at spaces to fit px.w. A zero-size rect places the block
    // around its point the way the anchor says (world text).
    void DrawText(const std::string& utf8, int pixelSize, Color color, Rect px,
                  TextAnchor align = TextAnchor::MiddleCenter, bool wrap = true);
    // Size in pixels of the block DrawText would draw.
    static Vec2 MeasureText(const std::string& utf8, int pixelSize, float wrapWidth = 0);

    // Clip in screen pixels (nullptr = none); nests by intersection with the previous one.
    void PushClip(Rect px);
    void PopClip();

    size_t cachedTextureCount() const { return textures_.size(); }
    size_t cachedTextCount() const { return texts_.size(); }

private:
    struct GpuTexture {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    struct TextLine {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    struct TextEntry {
        std::vector<TextLine> lines;
        float width = 0, height = 0, lineHeight = 0;
        uint64_t lastUsed = 0;
    };
    TextEntry* TextFor(const std::string& utf8, int pixelSize, int wrapWidth);
    void ApplyClip();

    SDL_Renderer* renderer_;
    int width_, height_;
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, GpuTexture> textures_;  // by Texture::id()
    std::unordered_map<std::string, TextEntry> texts_;   // by text, size and wrap width
    std::vector<SDL_Rect> clips_;
};

}  // namespace engine
