/*
 * Registers a scene whose art is painted in code, so it loads no image files. When the scene is
 * built, the world comes first, then the SampleScene component, then the UI, which needs that
 * component to store the counter label in. A press of the button travels by name: the binding
 * "SampleScene.Tap" leads to the "Tap" entry of GetOps, and Tap raises the count and rewrites the
 * label.
 */
#include "content/SampleScene.hpp"

#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Texture;
using engine::Vec2;
using engine::Vec3;

// A sprite's world size is pixels / 32 * scale: the 72 x 64 dinosaur at scale 1.5 is 3.375 x 3
// units.
constexpr float kPixelsPerUnit = 32;  // texture pixels per world unit for the sample art

// Shared by the first label and by Tap, so both show the count in the same form.
std::string TapsText(int taps) { return "Taps: " + std::to_string(taps); }

GameObject* AddSprite(engine::Engine& e, const std::string& name, std::shared_ptr<Texture> tex, Vec3 pos,
                      Vec3 scale, int order) {
    GameObject* go = e.CreateObject(name);
    go->transform.localPosition = pos;
    go->transform.localScale = scale;
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Create(std::move(tex), name, kPixelsPerUnit);
    sr->sortingOrder = order;
    return go;
}

// Colour changes only from top to bottom, so 8 columns are enough: stretching them sideways does
// not show.
std::shared_ptr<Texture> SkyTexture() {
    auto t = Texture::Create(8, 128);
    t->FillVerticalGradient(Color::Rgb(70, 130, 220), Color::Rgb(190, 225, 250));
    return t;
}

// Full-width bands only, for the same reason: the tile is stretched 20 times across. Row 0 is the
// top, and the 7 grass rows become about 0.44 units at the vertical scale of 2.
std::shared_ptr<Texture> GroundTexture() {
    auto t = Texture::Create(32, 32);
    t->Fill(Color::Rgb(120, 80, 45));
    t->FillRect(0, 0, 32, 7, Color::Rgb(80, 170, 60));  // grass on top
    t->FillRect(0, 7, 32, 2, Color::Rgb(60, 130, 45));
    return t;
}

std::shared_ptr<Texture> CloudTexture() {
    auto t = Texture::Create(96, 48);
    const Color white{1, 1, 1, 0.9f};
    // Three overlapping puffs, each kept inside the 96 x 48 texture so that none is cut off; the
    // first covers columns 6 to 54.
    t->FillEllipse(30, 30, 24, 14, white);
    t->FillEllipse(52, 22, 26, 18, white);
    t->FillEllipse(72, 32, 20, 12, white);
    return t;
}

// A little green dinosaur facing right, made of blocks.
std::shared_ptr<Texture> DinoTexture() {
    auto t = Texture::Create(72, 64);
    const Color body = Color::Rgb(70, 160, 70), dark = Color::Rgb(40, 110, 45);
    t->FillRect(4, 30, 18, 8, body);    // tail
    t->FillRect(16, 24, 32, 22, body);  // body
    t->FillRect(40, 8, 24, 20, body);   // head
    t->FillRect(56, 20, 12, 6, body);   // snout
    t->FillRect(52, 12, 5, 5, Color::White());
    t->FillRect(54, 13, 3, 3, Color::Black());  // eye
    t->FillRect(22, 46, 8, 14, dark);  // legs
    t->FillRect(36, 46, 8, 14, dark);
    t->FillRect(44, 30, 8, 4, dark);   // arm
    // The outline comes last, so it follows the finished shape and not a single block.
    t->Outline(Color::Rgb(20, 50, 20));
    return t;
}

// A grey robot facing left, the dinosaur's opponent.
std::shared_ptr<Texture> RobotTexture() {
    auto t = Texture::Create(56, 80);
    const Color metal = Color::Rgb(150, 155, 165), dark = Color::Rgb(90, 95, 110);
    t->FillRect(26, 2, 4, 10, dark);  // antenna
    t->FillCircle(28, 3, 3, Color::Rgb(230, 60, 60));
    t->FillRect(12, 12, 32, 22, metal);  // head
    t->FillRect(16, 18, 8, 6, Color::Rgb(255, 80, 60));  // eye
    t->FillRect(8, 36, 40, 26, metal);  // body
    t->FillRect(16, 42, 24, 8, dark);
    t->FillRect(2, 38, 6, 18, dark);  // arms
    t->FillRect(48, 38, 6, 18, dark);
    t->FillRect(14, 62, 10, 16, dark);  // legs
    t->FillRect(32, 62, 10, 16, dark);
    t->Outline(Color::Rgb(30, 30, 40));
    return t;
}

void BuildWorld(engine::Engine& e) {
    GameObject* cam = e.CreateObject("Main Camera");
    cam->transform.localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<engine::Camera>();
    // Half the visible height: the view runs from y = -5 to 5, which the 10.4-unit sky covers with
    // a little to spare.
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::Rgb(70, 130, 220);

    AddSprite(e, "Sky", SkyTexture(), {0, 0}, {80, 2.6f}, -20);  // 8x128 px -> 20 x 10.4 units
    // Two units high around y = -4, so it fills y = -5 to -3 and its top is the line the figures
    // stand on.
    AddSprite(e, "Ground", GroundTexture(), {0, -4}, {20, 2}, 0);
    // Cloud positions come from the seeded generator: the same seed draws the same sky.
    for (int i = 0; i < 3; ++i) {
        // Braces evaluate from left to right, so x is always drawn before y; another order or an
        // extra draw would change the sky a seed gives.
        Vec3 pos{e.random().Range(-8.f, 8.f), e.random().Range(0.5f, 2.5f)};
        AddSprite(e, "Cloud_" + std::to_string(i), CloudTexture(), pos, {1, 1}, -10);
    }
    AddSprite(e, "Dino", DinoTexture(), {-3, -1.5f}, {1.5f, 1.5f}, 5);  // feet on the grass (y = -3)
    // The robot is 80 / 32 * 1.5 = 3.75 units tall, so a centre at -1.125 puts its lower edge at
    // -3, level with the dinosaur's.
    AddSprite(e, "Robot", RobotTexture(), {3.5f, -1.125f}, {1.5f, 1.5f}, 5);
}

void BuildUi(engine::Engine& e, SampleScene& scene) {
    namespace UI = engine::UI;
    GameObject* canvas = UI::CreateCanvas(e, "Canvas");
    UI::CreateText(canvas, "Title", "Voltrex", 120, Color::White(), {0, 420}, {1200, 160});
    // The same word family in both Russian forms the game's texts use.
    UI::CreateText(canvas, "PauseLabel", "ÏÀÓÇÀ", 56,
                   Color::Rgb(255, 230, 120), {-600, 300}, {500, 80});  // reads ПАУЗА
    UI::CreateText(canvas, "SettingsLabel", "Настройки", 56, Color::Rgb(255, 230, 120), {600, 300}, {500, 80});
    UI::CreateButton(canvas, "TapButton", "Tap me", "SampleScene.Tap", {0, -380}, {360, 120},
                     Color::Rgb(230, 120, 40), 56);
    scene.counterLabel = UI::CreateText(canvas, "TapsLabel", TapsText(0), 48, Color::White(), {0, -230}, {500, 80});
}

}  // namespace

const engine::OpTable* SampleScene::GetOps() const {
    // Built on the first call and shared by all instances, so the returned pointer stays valid.
    // The key must match the part after the dot in the button's binding.
    static const engine::OpTable ops = {{"Tap", engine::Op(&SampleScene::Tap)}};
    return &ops;
}

void SampleScene::Tap() {
    ++taps_;
    const std::string text = TapsText(taps_);
    // The label may be gone by now; the tap is still counted and logged.
    if (auto* label = counterLabel.get()) label->text = text;
    engine::Debug::Log(text);
}

void RegisterSampleScene(engine::Engine& engine) {
    engine.RegisterScene(kSampleSceneName, [](engine::Engine& e) {
        BuildWorld(e);
        // Created before the UI because BuildUi writes counterLabel into it.
        auto* scene = e.CreateObject("SampleScene")->AddComponent<SampleScene>();
        BuildUi(e, *scene);
    });
}

}  // namespace content
