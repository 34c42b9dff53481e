/*
 * Checks what surrounds the fight: the progress bar, the four layers of scenery and their painted
 * materials. The bar is given a target and creeps toward it in fixed steps. BackGround dresses
 * sky, back, ground and front for a map and follows the camera, while ScrollTexture shifts a
 * layer's picture from gm's camPosX. Simple materials are registered for the layer tests, and the
 * last test paints the real ones in an engine of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BackGround.hpp"
#include "battle/ProgressBar.hpp"
#include "battle/ScrollTexture.hpp"
#include "content/SceneryArt.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/UI.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

class SceneryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine.SetFps(50);  // one fixed step per frame
        // The scrolling layer takes the camera target from this object, so it exists before any
        // layer runs.
        gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    }

    engine::Engine engine;
    GameManager* gm = nullptr;
};

// ------------------------------------------------------------------ progress bar

TEST_F(SceneryTest, TheProgressBarCreepsTowardItsTargetAndSettlesOnIt) {
    GameObject* canvas = engine::UI::CreateCanvas(engine, "HUD");
    auto* bar = canvas->AddComponent<ProgressBar>();
    bar->line = engine::UI::CreateImage(canvas, "Line", engine::Color::White());
    bar->stageTxt = engine::UI::CreateText(canvas, "Title", "");
    bar->persentTxt = engine::UI::CreateText(canvas, "Persent", "");
    engine.RunFrames(1);  // fixed steps reach the bar from its first frame on
    bar->Init("Stage 3-2");
    EXPECT_EQ(bar->stageTxt->text, "Stage 3-2");
    EXPECT_EQ(bar->persentTxt->text, "0%");
    EXPECT_EQ(bar->line->fillAmount, 0);

    bar->UpdateLine(0.1f);  // one kill of ten
    // Each step adds 0.005. The loop stops at step 19, at 0.095, because float error decides
    // whether step 20 just reaches 0.1 or falls short of it.
    for (int step = 1; step <= 19; ++step) {
        engine.RunFrames(1);
        EXPECT_NEAR(bar->curP, 0.005f * step, 1e-5) << step;
        EXPECT_EQ(bar->line->fillAmount, bar->curP);
        // The percentage is cut off, not rounded: 0.095 shows as "9%".
        EXPECT_EQ(bar->persentTxt->text, std::to_string(static_cast<int>(bar->curP * 100)) + "%");
    }
    EXPECT_TRUE(bar->isMove);
    engine.RunFrames(2);  // about 20 steps for a tenth
    EXPECT_FALSE(bar->isMove);
    // Compared exactly: on arrival the bar takes the target value itself, without the error summed
    // up over the steps. The text then reads "10%" and not "9%".
    EXPECT_EQ(bar->curP, 0.1f);
    EXPECT_EQ(bar->line->fillAmount, 0.1f);
    EXPECT_EQ(bar->persentTxt->text, "10%");

    engine.RunFrames(5);  // settled: nothing moves
    EXPECT_EQ(bar->curP, 0.1f);
}

// ------------------------------------------------------------------ layers

class BackGroundTest : public SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        camera = engine.CreateObject("Main Camera");
        GameObject* root = engine.CreateObject("BackGround");
        bg = root->AddComponent<BackGround>();
        // The scenery reads the camera's position through this reference on each frame.
        bg->camTrans = camera;
        bg->sky = Layer(root, "Sky");
        bg->back = Layer(root, "Back");
        bg->ground = Layer(root, "Ground");
        bg->front = Layer(root, "Front");
        // Small stand-ins for the painted materials.
        auto& res = engine.Sys<engine::Resources>();
        // Four layers for each of four maps, under the names that Init looks up.
        for (const char* layer : {"Sky_", "Back_", "Ground_", "Front_"})
            for (int n = 1; n <= 4; ++n) {
                const std::string path = std::string("Backgraunds/") + layer + std::to_string(n);
                res.RegisterMaterial(path, engine::Material::Create(path, engine::Texture::Create(4, 4)));
            }
    }

    GameObject* Layer(GameObject* parent, const char* name) {
        GameObject* go = engine.CreateObject(name, parent);
        go->AddComponent<engine::SpriteRenderer>();
        // Layers start hidden, so finding one active proves that Init switched it on.
        go->SetActive(false);
        return go;
    }

    static std::string MaterialOf(const GameObject* layer) {
        auto* sr = layer->GetComponent<engine::SpriteRenderer>();
        // A layer without a renderer and one without a material both give an empty name.
        return sr && sr->material ? sr->material->name : "";
    }

    GameObject* camera = nullptr;
    BackGround* bg = nullptr;
};

TEST_F(BackGroundTest, EachMapDressesTheFourLayers) {
    for (int map = 0; map < 4; ++map) {
        SCOPED_TRACE(map);
        bg->Init(map);
        // Maps count from zero and the painted files from one, so map 0 uses "Sky_1".
        const std::string n = std::to_string(map + 1);
        struct Expect {
            GameObject* layer;
            Vec3 pos, scale;
            std::string material;
        };
        const bool third = map == 2;  // its ground sits 0.5 higher and 0.8 taller
        // A larger z is farther from the camera. Sky, back and ground lie at 30, 29 and 28, behind
        // the fighters at 20, and the front layer at 5 passes before them.
        const Expect layers[] = {
            {bg->sky.get(), {0, 3.3f, 30}, {23, 7.5f, 1}, "Backgraunds/Sky_" + n},
            {bg->back.get(), {0, 2.4f, 29}, {23, 6.2f, 1}, "Backgraunds/Back_" + n},
            {bg->ground.get(),
             {0, third ? -1.1f : -1.6f, 28},
             {23, third ? 6.4f : 5.6f, 1},
             "Backgraunds/Ground_" + n},
            {bg->front.get(), {0, -4.5f, 5}, {23, 4.7f, 1}, "Backgraunds/Front_" + n},
        };
        for (const Expect& e : layers) {
            EXPECT_TRUE(e.layer->activeSelf()) << e.layer->name;
            EXPECT_EQ(e.layer->transform.localPosition, e.pos) << e.layer->name;
            EXPECT_EQ(e.layer->transform.localScale, e.scale) << e.layer->name;
            EXPECT_EQ(MaterialOf(e.layer), e.material) << e.layer->name;
        }
    }
}

TEST_F(BackGroundTest, AnUnknownMapLeavesTheLayersAlone) {
    // Maps run from 0 to 3, so 4 is the first one out of range. Nothing may be shown or dressed
    // for it.
    bg->Init(4);
    EXPECT_FALSE(bg->sky->activeSelf());
    EXPECT_EQ(MaterialOf(bg->ground.get()), "");
}

TEST_F(BackGroundTest, AMissingMaterialLeavesTheLayerWithout) {
    engine::Resources& res = engine.Sys<engine::Resources>();
    // Replaces the registered material with none. Map 1 asks for "Sky_2", and its layer must still
    // be switched on.
    res.RegisterMaterial("Backgraunds/Sky_2", nullptr);
    bg->Init(1);
    EXPECT_TRUE(bg->sky->activeSelf());
    EXPECT_EQ(MaterialOf(bg->sky.get()), "");
}

TEST_F(BackGroundTest, TheLayersStayUnderTheCamera) {
    bg->Init(0);
    camera->transform.localPosition = {7, 0.3f, -10};
    engine.RunFrames(1);
    // Only x is taken from the camera. Its height of 0.3 is ignored, so a camera shake does not
    // carry the scenery along.
    EXPECT_EQ(bg->transform().position(), (Vec3{7, 0, 0}));
    EXPECT_FLOAT_EQ(bg->ground->transform.position().x, 7);
}

TEST_F(BackGroundTest, AScrollingLayerFollowsTheCameraTargetByItsDelay) {
    bg->Init(0);
    auto* scroll = bg->ground->AddComponent<ScrollTexture>();
    scroll->delay = 20;
    // The shift is camPosX / delay: 10 / 20 = 0.5, and later -5 / 20 = -0.25. It is worked out
    // afresh from the target, not added up, and negative values are not wrapped.
    gm->camPosX = 10;
    engine.RunFrames(1);
    // Taken once and read again after the second frame, so the same material must have been
    // shifted in place.
    auto material = bg->ground->GetComponent<engine::SpriteRenderer>()->material;
    EXPECT_FLOAT_EQ(scroll->offset.x, 0.5f);
    EXPECT_FLOAT_EQ(material->textureOffset.x, 0.5f);
    EXPECT_EQ(material->textureOffset.y, 0);
    gm->camPosX = -5;
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(material->textureOffset.x, -0.25f);
}

TEST(SceneryArt, EveryMapHasItsFourPaintedLayers) {
    engine::Debug::SetEcho(false);
    engine::Engine engine;
    content::RegisterSceneryArt(engine);
    content::RegisterSceneryArt(engine);  // a second call changes nothing
    auto& res = engine.Sys<engine::Resources>();
    for (const char* layer : {"Sky_", "Back_", "Ground_", "Front_"})
        for (int n = 1; n <= 4; ++n) {
            auto m = res.LoadMaterial(std::string("Backgraunds/") + layer + std::to_string(n));
            ASSERT_TRUE(m && m->texture()) << layer << n;
            // Wide pictures: the layers are 23 units across and 4.7 to 7.5 units high.
            EXPECT_GT(m->texture()->width(), 3 * m->texture()->height()) << layer << n;
        }
    auto unknown = res.LoadMaterial("Backgraunds/Sky_5");  // painted on first use: then empty
    // An unknown name may give no material at all or one without a texture; both count as empty.
    EXPECT_TRUE(!unknown || !unknown->texture());
}

}  // namespace
