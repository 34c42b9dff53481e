#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Particles.hpp"
#include "engine/Renderer2D.hpp"
#include "support/TestSupport.hpp"

using namespace engine;

namespace {

using test_support::kBlack;
using test_support::kBlue;
using test_support::kGreen;
using test_support::kRed;
using test_support::PixelAt;
using test_support::Rgb;

// Turns a test colour into the engine's colour type, so that what is painted and what is expected
// come from the same constant.
Color ToColor(Rgb c) {
    return Color::Rgb(c.r, c.g, c.b);
}

// A frame of 200x100 pixels through a camera of orthographic size 5: 10 pixels per world unit, the
// world point (0, 0) at pixel (100, 50).
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kW = 200, kH = 100;

    void SetUp() override {
        Debug::SetEcho(false);
        // The engine's idea of the screen is kept equal to the size of the rendered frame, so
        // camera conversions and pixels agree.
        engine.platform().screenWidth = kW;
        engine.platform().screenHeight = kH;
        cameraObject = engine.CreateObject("Main Camera");
        camera = cameraObject->AddComponent<Camera>();
    }

    // A square sprite of one colour, `side` world units wide.
    SpriteRenderer* MakeSprite(const std::string& name, Rgb colour, Vec3 pos, float side = 1,
                               GameObject* parent = nullptr) {
        // The texture is always 10x10 pixels and the size comes from pixels per unit: side 2 gives
        // 10 / 2 = 5 pixels per unit, so 2 world units and 20 pixels on the screen.
        auto tex = Texture::Create(10, 10);
        tex->Fill(ToColor(colour));
        GameObject* go = engine.CreateObject(name, parent);
        go->transform.SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(tex, name, 10 / side);
        return sr;
    }

    SurfacePtr Render() { return Renderer2D::RenderToSurface(engine, kW, kH); }
    // The pixel showing world point (x, y).
    Rgb WorldPixel(SDL_Surface* s, float x, float y) {
        // The view must be built for the frame size used by Render, or the point would land on the
        // wrong pixel. World (-1.2, 0) becomes pixel (88, 50); the casts drop any fraction.
        Vec2 px = camera->View(kW, kH).WorldToScreen({x, y});
        return PixelAt(s, static_cast<int>(px.x), static_cast<int>(px.y));
    }

    Engine engine;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderTest, SpriteAtTheCameraCentreShowsItsColourAtTheScreenCentre) {
    // Camera and sprite share an off-origin position, so a renderer that ignored the camera would
    // put the sprite away from the centre.
    cameraObject->transform.localPosition = {3, 2, -10};
    camera->backgroundColor = Color::Rgb(10, 20, 30);
    MakeSprite("Box", kRed, {3, 2, 0});
    SurfacePtr frame = Render();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->w, kW);
    EXPECT_EQ(PixelAt(frame.get(), kW / 2, kH / 2), kRed);
    // The sprite is 10x10 pixels; just outside it the background shows.
    EXPECT_EQ(PixelAt(frame.get(), kW / 2 + 6, kH / 2), (Rgb{10, 20, 30}));
    EXPECT_EQ(PixelAt(frame.get(), 0, 0), (Rgb{10, 20, 30}));
}

TEST_F(RenderTest, NoCameraClearsToBlack) {
    // An inactive object takes its camera out of use. The sprite is 20 units wide and would fill
    // the view, so black at the centre means that nothing was drawn.
    cameraObject->SetActive(false);
    MakeSprite("Box", kRed, {0, 0, 0}, 20);
    SurfacePtr frame = Render();
    EXPECT_EQ(PixelAt(frame.get(), kW / 2, kH / 2), kBlack);
}

// One pair of overlapping sprites. The layer is compared first, then the order within it, and
// creation breaks ties; for example, order -50 on Layer_0 still covers order 100 on Default.
struct SortCase {
    const char* name;
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    Rgb top;  // A is red and created first, B is blue
};

void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderSorting : public RenderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(RenderSorting, LayerThenOrderThenCreationDecidesWhatIsOnTop) {
    const SortCase& c = GetParam();
    // Both sprites fill the same square, so the centre pixel shows whichever was drawn last. A has
    // to be created before B for the tie case to mean anything.
    SpriteRenderer* a = MakeSprite("A", kRed, {0, 0, 0});
    SpriteRenderer* b = MakeSprite("B", kBlue, {0, 0, 0});
    a->sortingLayerName = c.layerA;
    a->sortingOrder = c.orderA;
    b->sortingLayerName = c.layerB;
    b->sortingOrder = c.orderB;
    SurfacePtr frame = Render();
    EXPECT_EQ(PixelAt(frame.get(), kW / 2, kH / 2), c.top);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Render, RenderSorting, ::testing::Values(
    SortCase{"SameLayerSameOrderLaterOnTop", "Default", 0, "Default", 0, kBlue},
    SortCase{"HigherOrderOnTop", "Default", 1, "Default", 0, kRed},
    SortCase{"NegativeOrderBehind", "Layer_1", 0, "Layer_1", -3, kRed},
    SortCase{"LayerBeatsOrder", "Layer_0", -50, "Default", 100, kRed},
    SortCase{"Layer4InFrontOfLayer2", "Layer_4", 0, "Layer_2", 9, kRed},
    SortCase{"Layer1BehindLayer2", "Layer_1", 9, "Layer_2", 0, kBlue},
    SortCase{"UnknownLayerSortsWithDefault", "NoSuchLayer", 5, "Default", 0, kRed},
    SortCase{"UnknownLayerBehindLayer0", "NoSuchLayer", 5, "Layer_0", 0, kBlue}),
    test_support::CaseName());
// clang-format on

TEST_F(RenderTest, UnknownLayerWarnsOnce) {
    MakeSprite("A", kRed, {0, 0, 0})->sortingLayerName = "Foreground";
    size_t before = Debug::LineCount();
    Render();
    Render();
    // Two frames were rendered, but the log grew by one line. LineCount covers all log lines, so
    // this also shows that nothing else was logged.
    ASSERT_EQ(Debug::LineCount() - before, 1u);
    EXPECT_NE(Debug::LastLines(1).back().find("Foreground"), std::string::npos);
}

TEST_F(RenderTest, SortingGroupDrawsItsChildrenAsOneUnit) {
    // Blue covers everything on Layer_1; the group's children sit on Default with their own orders.
    SpriteRenderer* cover = MakeSprite("Cover", kBlue, {0, 0, 0}, 8);
    cover->sortingLayerName = "Layer_1";
    GameObject* group = engine.CreateObject("Enemy");
    auto* sg = group->AddComponent<SortingGroup>();
    sg->sortingLayerName = "Layer_2";
    // Two units wide around -0.5, the body covers x from -1.5 to 0.5 and the arm covers -0.5 to
    // 1.5. The samples at -1.2, 0 and 1.2 therefore hit the body alone, the overlap and the arm
    // alone.
    SpriteRenderer* body = MakeSprite("Body", kRed, {-0.5f, 0, 0}, 2, group);
    SpriteRenderer* arm = MakeSprite("Arm", kGreen, {0.5f, 0, 0}, 2, group);
    body->sortingOrder = 5;  // inside the group the body covers the arm
    arm->sortingOrder = -5;

    SurfacePtr grouped = Render();
    EXPECT_EQ(WorldPixel(grouped.get(), -1.2f, 0), kRed);
    EXPECT_EQ(WorldPixel(grouped.get(), 0, 0), kRed);  // overlap
    EXPECT_EQ(WorldPixel(grouped.get(), 1.2f, 0), kGreen);

    // Without the group the children are Default renderers under the cover.
    sg->SetEnabled(false);
    SurfacePtr loose = Render();
    EXPECT_EQ(WorldPixel(loose.get(), -1.2f, 0), kBlue);
    EXPECT_EQ(WorldPixel(loose.get(), 1.2f, 0), kBlue);
}

TEST_F(RenderTest, MaterialOffsetScrollsTheRepeatedTexture) {
    // Left half red, right half blue, drawn over 8x2 world units at the centre.
    auto tex = Texture::Create(2, 1);
    // Two pixels stretched over 8 units make red from x = -4 to 0 and blue from 0 to 4.
    tex->SetPixel(0, 0, ToColor(kRed));
    tex->SetPixel(1, 0, ToColor(kBlue));
    GameObject* go = engine.CreateObject("Sky");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->material = Material::Create("Sky", tex);
    // There is no sprite to take a size from, so a renderer drawing a material gets its size in
    // world units here.
    sr->size = {8, 2};
    struct Case {
        float offset;
        Rgb atQuarter, atThreeQuarters;  // x = -2 and x = +2
    };
    // The offset counts in whole pictures and wraps. Half a picture is 4 units and swaps the
    // colours; 1.5 and -0.5 differ from 0.5 by a whole picture, so they must look the same.
    for (const Case& c :
         {Case{0, kRed, kBlue}, Case{0.5f, kBlue, kRed}, Case{1.5f, kBlue, kRed}, Case{-0.5f, kBlue, kRed}}) {
        // Changed in place between frames, so each render must read the current offset.
        sr->material->textureOffset = {c.offset, 0};
        SurfacePtr frame = Render();
        EXPECT_EQ(WorldPixel(frame.get(), -2.1f, 0), c.atQuarter) << "offset " << c.offset;
        EXPECT_EQ(WorldPixel(frame.get(), 2.1f, 0), c.atThreeQuarters) << "offset " << c.offset;
        // Nothing is drawn outside the renderer's rectangle.
        EXPECT_EQ(WorldPixel(frame.get(), -4.5f, 0), kBlack);
        // The rectangle is 2 units high and ends at y = 1, so 1.5 lies above it, just as -4.5 lies
        // left of its edge at -4.
        EXPECT_EQ(WorldPixel(frame.get(), 0, 1.5f), kBlack);
    }
    // Scale 2 repeats the picture twice: red, blue, red, blue.
    sr->material->textureOffset = {0, 0};
    // Each copy is now 4 units wide and each colour 2, so the samples at -3, -1, 1 and 3 fall in
    // the middle of the four bands.
    sr->material->textureScale = {2, 1};
    SurfacePtr frame = Render();
    EXPECT_EQ(WorldPixel(frame.get(), -3, 0), kRed);
    EXPECT_EQ(WorldPixel(frame.get(), -1, 0), kBlue);
    EXPECT_EQ(WorldPixel(frame.get(), 1, 0), kRed);
    EXPECT_EQ(WorldPixel(frame.get(), 3, 0), kBlue);
}

TEST_F(RenderTest, RotationTurnsAboutThePivot) {
    // 2x0.5 units with the pivot on its left edge: it points right, then up after +90 degrees.
    auto tex = Texture::Create(20, 5);
    tex->Fill(ToColor(kGreen));
    GameObject* go = engine.CreateObject("Spear");
    auto* sr = go->AddComponent<SpriteRenderer>();
    // 20x5 pixels at 10 per unit make 2 by 0.5 units. The pivot at x = 0 and half the height puts
    // the whole sprite to the right of the object's position.
    sr->sprite = Sprite::Create(tex, "Spear", 10, {0, 0.5f});
    SurfacePtr flat = Render();
    EXPECT_EQ(WorldPixel(flat.get(), 1.5f, 0), kGreen);
    EXPECT_EQ(WorldPixel(flat.get(), -0.5f, 0), kBlack);
    // Positive angles turn counter-clockwise as seen on the screen, so the sprite now covers y
    // from 0 to 2, and its old place on the right must be empty.
    go->transform.localRotation = 90;
    SurfacePtr up = Render();
    EXPECT_EQ(WorldPixel(up.get(), 0, 1.5f), kGreen);
    EXPECT_EQ(WorldPixel(up.get(), 0, -1), kBlack);
    EXPECT_EQ(WorldPixel(up.get(), 1.5f, 0), kBlack);
    // Flipping mirrors about the pivot: it points left.
    go->transform.localRotation = 0;
    // The pivot stays where it is, so the sprite moves to x from -2 to 0. Mirroring inside its own
    // rectangle would leave it on the right.
    sr->flipX = true;
    SurfacePtr flipped = Render();
    EXPECT_EQ(WorldPixel(flipped.get(), -1.5f, 0), kGreen);
    EXPECT_EQ(WorldPixel(flipped.get(), 1.5f, 0), kBlack);
}

// Sprites wholly off the screen are left out of the frame; any that could show a pixel are drawn.
// The screen shows world x -10..10 and y -5..5 (10 pixels a unit).
struct CullCase {
    const char* name;
    Vec2 size;       // world units
    Vec3 position;   // of the sprite's centre (its pivot)
    float rotation;  // degrees
    bool offScreen;
    // Left at -1 when no pixel is to be checked; the test then asks only for the culling answer
    // and skips the render.
    int pixelX = -1, pixelY = -1;  // a screen pixel that shows the sprite, when it is on the screen
};
class RenderCulling : public RenderTest, public ::testing::WithParamInterface<CullCase> {};

// Asks OffScreen directly, and where a pixel is given also renders, so a sprite that should be
// visible is not just kept but really drawn there.
TEST_P(RenderCulling, OnlySpritesThatCannotShowAPixelAreLeftOut) {
    const CullCase& c = GetParam();
    // Ten pixels per unit matches the screen scale, so one texture pixel covers one screen pixel
    // before rotation.
    auto tex = Texture::Create(static_cast<int>(c.size.x * 10), static_cast<int>(c.size.y * 10));
    tex->Fill(ToColor(kGreen));
    GameObject* go = engine.CreateObject("Piece");
    go->transform.SetPosition(c.position);
    go->transform.localRotation = c.rotation;
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(tex, "Piece", 10);
    EXPECT_EQ(sr->OffScreen(camera->View(kW, kH)), c.offScreen);
    if (c.pixelX >= 0) {
        SurfacePtr frame = Render();
        EXPECT_EQ(PixelAt(frame.get(), c.pixelX, c.pixelY), kGreen);
    }
}

// A unit box at x = 10.4 starts at 9.9 and still fills column 199. At 10.6 it starts one pixel
// past the edge and is kept as a margin; at 10.8 it starts three pixels past and is dropped. The
// 6-unit bar at y = 7.5 lies above the view until a 90 degree turn brings its lower end down to
// 4.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderCulling,
    ::testing::Values(CullCase{"Centre", {1, 1}, {0, 0, 0}, 0, false, 100, 50},
                      CullCase{"OverTheRightEdge", {1, 1}, {10.4f, 0, 0}, 0, false, 199, 50},
                      CullCase{"APixelPastTheEdgeIsStillDrawn", {1, 1}, {10.6f, 0, 0}, 0, false},
                      CullCase{"PastTheRightEdge", {1, 1}, {10.8f, 0, 0}, 0, true},
                      CullCase{"FarLeftAndBelow", {1, 1}, {-20, -20, 0}, 0, true},
                      CullCase{"AboveTheTop", {6, 0.2f}, {0, 7.5f, 0}, 0, true},
                      CullCase{"AboveTheTopTurnedDownIntoView", {6, 0.2f}, {0, 7.5f, 0}, 90, false, 100, 1},
                      CullCase{"TurnedButFarAway", {6, 0.2f}, {30, 0, 0}, 45, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Draws twice with one SDL renderer and repaints the texture in between. The second frame must
// show the new pixels, although the texture was already uploaded for the first.
TEST_F(RenderTest, DirtyTextureIsUploadedAgain) {
    SpriteRenderer* sr = MakeSprite("Box", kRed, {0, 0, 0});
    RenderContext* ctxSeen = nullptr;
    // The overlay runs during Render and is used here just to get hold of the context, whose
    // texture cache is checked at the end.
    engine.Sys<Renderer2D>().overlays.push_back([&](RenderContext& ctx) { ctxSeen = &ctx; });
    // The SDL renderer is made here and not through the fixture's Render helper, so that the same
    // one, with its uploaded textures, serves both frames.
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_TRUE(r);
    auto& renderer = engine.Sys<Renderer2D>();
    renderer.Render(r, kW, kH);
    // SDL queues draw commands, so the surface may not hold the frame until they are flushed.
    SDL_RenderFlush(r);
    EXPECT_EQ(PixelAt(target.get(), kW / 2, kH / 2), kRed);
    sr->sprite->texture()->Fill(ToColor(kGreen));
    renderer.Render(r, kW, kH);
    SDL_RenderFlush(r);
    EXPECT_EQ(PixelAt(target.get(), kW / 2, kH / 2), kGreen);
    ASSERT_TRUE(ctxSeen);
    // The repaint updated or replaced the upload; a second entry would mean that stale textures
    // pile up.
    EXPECT_EQ(ctxSeen->cachedTextureCount(), 1u);
    // Must come before SDL_DestroyRenderer, which frees the textures belonging to the renderer and
    // would leave the cache pointing at them.
    renderer.ReleaseRenderer(r);
    SDL_DestroyRenderer(r);
}

TEST_F(RenderTest, CameraScreenAndWorldPointsRoundTrip) {
    engine.platform().screenWidth = 1280;
    engine.platform().screenHeight = 720;
    cameraObject->transform.localPosition = {4, -2, -10};
    // Size 3 is half the visible height, so 720 pixels show 6 units: 120 pixels per unit.
    camera->orthographicSize = 3;
    EXPECT_EQ(camera->WorldToScreenPoint({4, -2, 0}), (Vec2{640, 360}));
    EXPECT_EQ(camera->WorldToScreenPoint({4, 1, 0}), (Vec2{640, 0}));     // top edge
    // One unit right and one down from the camera: 640 + 120 = 760 and 360 + 120 = 480, because
    // screen y grows downwards.
    EXPECT_EQ(camera->WorldToScreenPoint({5, -3, 0}), (Vec2{760, 480}));  // 120 px per unit
    for (Vec3 p : {Vec3{4, -2}, Vec3{-3.5f, 0.25f}, Vec3{10, -7}}) {
        Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
    }
    Vec3 corner = camera->ScreenToWorldPoint({0, 720});
    // Half the width is 3 * 1280 / 720, about 5.33 units, so the left edge lies near x = -1.33.
    // The bottom edge is 3 below the camera's y of -2.
    EXPECT_NEAR(corner.x, 4 - 3 * 1280.f / 720.f, 1e-4);
    EXPECT_NEAR(corner.y, -5, 1e-4);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOneUnlessSet) {
    // Created after the fixture's camera, so it becomes the main one only when the first is
    // disabled or when it is set explicitly.
    Camera* second = engine.CreateObject("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    camera->SetEnabled(true);
    // An explicit choice wins even though the first camera is enabled again.
    Camera::SetMain(second);
    EXPECT_EQ(Camera::main(), second);
    engine.Destroy(&second->gameObject());
    // The check comes after a frame has run; by then the destroyed camera must no longer be the
    // main one, and the choice falls back to the first enabled camera.
    engine.RunFrames(1);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RenderTest, WorldTextDrawsAtItsPosition) {
    if (!RenderContext::DefaultFont()) GTEST_SKIP() << "no font on this machine";
    GameObject* go = engine.CreateObject("Damage");
    go->transform.localPosition = {-5, 0, 0};
    auto* tm = go->AddComponent<TextMesh>();
    tm->text = "-125";
    tm->characterSize = 2;  // 20 px lines
    SurfacePtr frame = Render();
    // Glyph shapes depend on the font, so bright pixels are counted in each half instead of
    // comparing a picture. Text at x = -5 starts from column 50 and must stay in the left half.
    int lit = 0, litRight = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (PixelAt(frame.get(), x, y).r > 128) ++(x < kW / 2 ? lit : litRight);
    EXPECT_GT(lit, 20);
    EXPECT_EQ(litRight, 0);
}

// ---------------------------------------------------------------- resources

TEST(RenderResources, MissingSpriteIsNullWithOneWarningNamingIt) {
    Debug::SetEcho(false);
    Engine engine;
    auto& res = engine.Sys<Resources>();
    size_t before = Debug::LineCount();
    EXPECT_EQ(res.LoadSprite("Backgraunds/Nowhere"), nullptr);
    // The repeated lookup also gives null but adds no log line, so code that asks every frame does
    // not flood the log.
    EXPECT_EQ(res.LoadSprite("Backgraunds/Nowhere"), nullptr);
    ASSERT_EQ(Debug::LineCount() - before, 1u);
    EXPECT_NE(Debug::LastLines(1).back().find("Backgraunds/Nowhere"), std::string::npos);
    EXPECT_EQ(res.LoadMaterial("Backgraunds/Sky_9"), nullptr);
    // The missing material has a path not asked for before, so it gets a line of its own.
    EXPECT_EQ(Debug::LineCount() - before, 2u);

    auto sprite = Sprite::Create(Texture::Create(4, 4), "Sky_2");
    res.RegisterSprite("Backgraunds/Sky_2", sprite);
    // Goes through the static accessor to show that it reaches this engine's resources and returns
    // the very sprite registered.
    EXPECT_EQ(Resources::Get().LoadSprite("Backgraunds/Sky_2"), sprite);
}

TEST(RenderResources, ProviderPaintsAFamilyOnFirstUseOnce) {
    Debug::SetEcho(false);
    Engine engine;
    auto& res = engine.Sys<Resources>();
    int made = 0;
    res.RegisterSpriteProvider("Helmets/", [&](const std::string& path) -> std::shared_ptr<Sprite> {
        // Null is how a painter says that it does not know a path under its prefix.
        if (path == "Helmets/Helmet_99") return nullptr;
        ++made;
        return Sprite::Create(Texture::Create(8, 6), path, 50, {0.25f, 0});
    });
    // Looking up a path under a registered prefix gives a sprite at once and puts off calling the
    // painter until its size or pixels are needed.
    auto first = res.LoadSprite("Helmets/Helmet_3");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Helmets/Helmet_3");
    EXPECT_EQ(made, 0);  // known by its path and painter only
    EXPECT_EQ(res.LoadSprite("Helmets/Helmet_3"), first);
    // 8x6 pixels at 50 per unit give 0.16 by 0.12. The painter runs here, and the pivot and
    // texture reads below use the same result, so `made` stays at 1.
    EXPECT_EQ(first->WorldSize(), (Vec2{8 / 50.f, 6 / 50.f}));  // asking the size paints it
    EXPECT_EQ(first->pivot(), (Vec2{0.25f, 0}));
    ASSERT_TRUE(first->texture());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(res.paintedCount(), 1u);

    // A path the family does not know: an empty picture and one warning naming it, when first used.
    size_t before = Debug::LineCount();
    // Not null, since the prefix matches and the painter has not been asked yet; the failure
    // appears at the texture call below.
    auto unknown = res.LoadSprite("Helmets/Helmet_99");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->texture(), nullptr);
    EXPECT_EQ(unknown->WorldSize(), (Vec2{0, 0}));
    EXPECT_EQ(Debug::LineCount() - before, 1u);
    EXPECT_NE(Debug::LastLines(1).back().find("Helmets/Helmet_99"), std::string::npos);
    // After the failed painting the path no longer counts as existing, while its sibling under the
    // same prefix does.
    EXPECT_FALSE(res.HasSprite("Helmets/Helmet_99"));
    EXPECT_TRUE(res.HasSprite("Helmets/Helmet_3"));
    // No provider covers this prefix, so the lookup itself gives null.
    EXPECT_EQ(res.LoadSprite("Armors/Armor_1"), nullptr);
}

// A family of deferred pictures under "Art/", counting its paintings: "Art/A" has a red pixel, the
// others a blue one.
class RenderArtUse : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        res.RegisterSpriteProvider("Art/", [this](const std::string& path) -> std::shared_ptr<Sprite> {
            ++painted;
            auto t = Texture::Create(5, 3);
            t->SetPixel(1, 2, path == "Art/A" ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
            return Sprite::Create(t, path);
        });
    }
    Engine engine;
    Resources& res = engine.Sys<Resources>();
    int painted = 0;
};

// A scene change releases the pixels of the deferred pictures the ending scene did not use; they are
// painted again, identical, when next used, and keep their size meanwhile.
TEST_F(RenderArtUse, SceneChangeReleasesPicturesTheEndingSceneDidNotUse) {
    auto a = res.LoadSprite("Art/A"), b = res.LoadSprite("Art/B");
    const Color red = a->texture()->GetPixel(1, 2);
    b->texture();
    res.SceneUnloading();  // both were used in the scene that ends: both kept
    EXPECT_TRUE(a->HoldsPixels() && b->HoldsPixels());
    b->texture();  // the next scene uses B only
    res.SceneUnloading();
    EXPECT_FALSE(a->HoldsPixels());
    EXPECT_TRUE(b->HoldsPixels());
    EXPECT_EQ(res.paintedCount(), 1u);
    EXPECT_EQ(a->rect().w, 5);  // still known without its pixels
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(a->texture()->GetPixel(1, 2), red);
    EXPECT_EQ(painted, 3);
    // A picture registered with its pixels is never released.
    auto kept = Sprite::Create(Texture::Create(2, 2), "Kept");
    res.RegisterSprite("Kept", kept);
    res.SceneUnloading();
    res.SceneUnloading();
    EXPECT_TRUE(kept->HoldsPixels());
}

// What the coming scene used on its last visit is kept through the change too: the battle after a
// visit to the map paints nothing again that it showed before.
TEST_F(RenderArtUse, SceneChangeKeepsWhatTheComingSceneUsedOnItsLastVisit) {
    for (const char* scene : {"Map", "Battle"}) engine.RegisterScene(scene, [](Engine&) {});
    auto battleArt = res.LoadSprite("Art/Battle"), mapArt = res.LoadSprite("Art/Map");
    engine.LoadSceneNow("Battle");
    battleArt->texture();
    engine.LoadSceneNow("Map");
    mapArt->texture();
    engine.LoadSceneNow("Battle");  // the map did not use the battle's art, the battle did last time
    EXPECT_TRUE(battleArt->HoldsPixels());
    EXPECT_TRUE(mapArt->HoldsPixels());  // the ending scene's
    battleArt->texture();
    EXPECT_EQ(painted, 2);
    engine.LoadSceneNow("Map");  // the battle used only its own art
    EXPECT_TRUE(battleArt->HoldsPixels());
    EXPECT_TRUE(mapArt->HoldsPixels());  // the map used it last time
    engine.LoadSceneNow("Battle");       // this visit to the map used nothing
    EXPECT_TRUE(battleArt->HoldsPixels());
    EXPECT_FALSE(mapArt->HoldsPixels());
}

// Channels round to the nearest byte, halves away from zero, whether written or blended opaque; the
// art's pixels depend on it (the reference images hold them).
TEST(RenderTexture, ChannelsRoundToTheNearestByteWrittenOrBlendedOpaque) {
    auto tex = Texture::Create(2, 1);
    std::vector<float> values;
    for (int k = 0; k <= 255; ++k) {
        // The point halfway between bytes k and k + 1, tested with the float just below and just
        // above it, where a wrong rounding rule shows first. For k = 255 it lies above 1 and is
        // clamped.
        const float half = (k + 0.5f) / 255.f;  // next to a rounding boundary
        values.insert(values.end(), {k / 255.f, half, std::nextafter(half, 0.f), std::nextafter(half, 1.f)});
    }
    for (int k = 0; k <= 20000; ++k) values.push_back(k / 20000.f);
    values.insert(values.end(), {-1.f, 2.f, std::nanf("")});
    for (float v : values) {
        // NaN fails both comparisons and ends up as 0, matching the separate NaN case on the next
        // line, which keeps it out of lround.
        const float clamped = v >= 0 && v <= 1 ? v : (v > 1 ? 1.f : 0.f);
        // lround takes halves away from zero: 0.5 * 255 = 127.5 gives 128.
        const int expected = std::isnan(v) ? 0 : static_cast<int>(std::lround(clamped * 255.f));
        tex->SetPixel(0, 0, Color{v, 0, 0, 1});
        // Blue goes down first so that the blend has something to replace; blue left over would
        // show in p[6].
        tex->SetPixel(1, 0, Color{0, 0, 1, 1});
        tex->BlendPixel(1, 0, Color{v, 0, 0, 1});
        // Four bytes per pixel in the order red, green, blue, alpha: p[0] is the red written to
        // the first pixel, and p[4] to p[7] belong to the blended second pixel.
        const auto* p = static_cast<const uint8_t*>(tex->surface()->pixels);
        ASSERT_EQ(p[0], expected) << v;
        ASSERT_EQ(p[4], expected) << v;
        ASSERT_EQ(p[6], 0) << v;  // the opaque colour replaced the blue
        ASSERT_EQ(p[7], 255) << v;
    }
}

TEST(RenderTexture, ShapesPaintTheExpectedPixels) {
    auto t = Texture::Create(20, 20);
    uint64_t v = t->version();
    t->FillCircle(10, 10, 5, Color::Rgb(255, 0, 0));
    // Painting must raise the version, so a change can be noticed without comparing pixels.
    EXPECT_GT(t->version(), v);
    EXPECT_EQ(t->GetPixel(10, 10), Color::Rgb(255, 0, 0));
    // A new texture starts out transparent, and this corner lies outside the disc.
    EXPECT_EQ(t->GetPixel(1, 1).a, 0);
    t->Outline(Color::Rgb(0, 0, 0), 1);
    EXPECT_EQ(t->GetPixel(10, 4), Color::Rgb(0, 0, 0));  // just above the disc
    EXPECT_EQ(t->GetPixel(10, 2).a, 0);
    t->FillPolygon({{0, 0}, {4, 0}, {0, 4}}, Color::Rgb(0, 0, 255));
    EXPECT_EQ(t->GetPixel(0, 0), Color::Rgb(0, 0, 255));
    // The slanted side runs along x + y = 4, so (3, 3) is outside the triangle and stays
    // transparent.
    EXPECT_EQ(t->GetPixel(3, 3).a, 0);
    // Half-transparent over opaque keeps the pixel opaque.
    t->FillRect(9, 9, 2, 2, Color{0, 0, 1, 0.5f});
    Color mixed = t->GetPixel(9, 9);
    EXPECT_FLOAT_EQ(mixed.a, 1);
    // Half blue over red leaves about half of each. The tolerance allows for channels being stored
    // as bytes, where 0.5 has no exact value.
    EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
}

// ---------------------------------------------------------------- screenshots

class RenderScreenshot : public RenderTest {
protected:
    void SetUp() override {
        // The base setup has to run first, since it creates the camera that the screenshots are
        // taken through.
        RenderTest::SetUp();
        // The test's name is part of the directory name, so the tests here do not share one.
        // Anything left from an earlier run is removed before use.
        dir = std::filesystem::temp_directory_path() /
              ("voltrex_shot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(RenderScreenshot, WritesAPngOfTheFrame) {
    MakeSprite("Box", kRed, {0, 0, 0});
    const std::string path = (dir / "shot.png").string();
    // A size other than the fixture's 200x100 shows that the picture follows the arguments. The
    // sprite stays at the centre, which is now pixel (160, 90).
    ASSERT_TRUE(Renderer2D::SaveScreenshot(engine, path, 320, 180));
    SurfacePtr back(IMG_Load(path.c_str()));
    ASSERT_TRUE(back) << IMG_GetError();
    EXPECT_EQ(back->w, 320);
    EXPECT_EQ(back->h, 180);
    // A PNG may load in another pixel layout, so it is converted to a known one before a pixel is
    // read.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(back.get(), SDL_PIXELFORMAT_RGBA32, 0));
    EXPECT_EQ(PixelAt(rgba.get(), 160, 90), kRed);
    // The temporary name beside the target must be gone once the picture has been written.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(RenderScreenshot, FailsCleanlyWhenTheFolderIsMissingOrNotWritable) {
    const std::string missing = (dir / "no" / "such" / "shot.png").string();
    size_t before = Debug::LineCount();
    EXPECT_FALSE(Renderer2D::SaveScreenshot(engine, missing, 64, 36));
    EXPECT_GT(Debug::LineCount(), before);
    // The last log line has to name the path, so that a user can see which file could not be
    // written.
    EXPECT_NE(Debug::LastLines(1).back().find(missing), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(std::filesystem::exists(missing + ".tmp"));

    // A path that is a directory cannot be replaced by the file.
    const std::string isDir = (dir / "taken").string();
    std::filesystem::create_directories(isDir);
    EXPECT_FALSE(Renderer2D::SaveScreenshot(engine, isDir, 64, 36));
    EXPECT_TRUE(std::filesystem::is_directory(isDir));
    // The failed attempt must clean up after itself and leave the directory as it was.
    EXPECT_FALSE(std::filesystem::exists(isDir + ".tmp"));
}

// ---------------------------------------------------------------- particles

std::vector<ParticleSystem::Particle> RunSparks(uint64_t seed, int frames) {
    // Each run has its own engine and seed, so runs share no generator state. The particles are
    // returned by value because the engine and its particle system end with this function.
    Engine engine;
    engine.random().Seed(seed);
    // Built like a template, so it plays on awake with these settings.
    engine.BeginBuild();
    auto* ps = engine.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    ps->burstCount = 5;
    ps->emissionRate = 30;
    ps->startSpeed = {1, 3};
    ps->gravity = 9.8f;
    engine.EndBuild();
    engine.RunFrames(frames);
    return ps->particles();
}

TEST(RenderParticles, EmitWithTheSeededGeneratorAndRepeatExactly) {
    auto a = RunSparks(42, 20), b = RunSparks(42, 20), c = RunSparks(43, 20);
    // The burst of 5 plus 30 per second for 20/60 s.
    ASSERT_EQ(a.size(), 15u);
    // Fatal on a mismatch, since the loop uses one index for both runs.
    ASSERT_EQ(b.size(), a.size());
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        // One differing velocity is enough to show that the seed reaches the particles.
        differs = differs || !(a[i].velocity == c[i].velocity);
    }
    EXPECT_TRUE(differs);
}

TEST(RenderParticles, HaltAtTimeScaleZeroAndFinishWhenNotLooping) {
    Debug::SetEcho(false);
    Engine engine;
    auto* ps = engine.CreateObject("Dust")->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.5f;
    ps->emissionRate = 20;
    // Equal ends fix every lifetime at half a second, which makes the time of the last death
    // predictable.
    ps->startLifetime = {0.5f, 0.5f};
    EXPECT_TRUE(ps->isPlaying());
    engine.RunFrames(12);
    // A copy, so it keeps the positions of this moment while the system goes on. Twelve frames are
    // 0.2 s, well before the first particle dies.
    auto frozen = ps->particles();
    ASSERT_FALSE(frozen.empty());
    engine.SetTimeScale(0);
    // Frames still run, but at time scale 0 no game time passes, so nothing moves, appears or
    // dies.
    engine.RunFrames(30);
    ASSERT_EQ(ps->particles().size(), frozen.size());
    for (size_t i = 0; i < frozen.size(); ++i) EXPECT_EQ(ps->particles()[i].position, frozen[i].position);
    engine.SetTimeScale(1);
    engine.RunFor(1.1);  // emission ended at 0.5 s, the last particles die 0.5 s later
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // A system that has finished can be started again.
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(RenderTest, ParticlesAreDrawnAtTheirLayer) {
    auto* ps = engine.CreateObject("Flash")->AddComponent<ParticleSystem>();
    ps->particleShape = ParticleSystem::Shape::Square;
    ps->startSpeed = {0, 0};
    ps->startSize = {3, 3};
    // No steady emission, a burst of one and zero speed leave a single still square, 3 units wide,
    // at the origin.
    ps->emissionRate = 0;
    ps->burstCount = 1;
    ps->startColor = ps->endColor = ToColor(kGreen);
    ps->sortingLayerName = "Layer_2";
    // The system was already playing when the settings were made, so it is restarted to let the
    // burst use them.
    ps->Stop();
    ps->Play();
    // Created later but on a lower layer, the red sprite covers x from -1 to 1. The sample at 0.8
    // would be red if creation order decided.
    MakeSprite("Behind", kRed, {0, 0, 0}, 2)->sortingLayerName = "Layer_1";
    SurfacePtr frame = Render();
    EXPECT_EQ(PixelAt(frame.get(), kW / 2, kH / 2), kGreen);
    EXPECT_EQ(WorldPixel(frame.get(), 0.8f, 0), kGreen);
}

}  // namespace
