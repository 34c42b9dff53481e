// Every screen and pop-up from 4:3 to 21:9 (and a phone with notches), in both languages: what a
// finger can touch lies inside the safe area and clear of its edges, no two such things overlap,
// every label lies on the screen, is large enough to read and its text fits the rect it is drawn in.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/LevelManager.hpp"
#include "battle/ScreenReport.hpp"
#include "content/Content.hpp"
#include "core/FpsLabel.hpp"
#include "core/GameManager.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/Log.hpp"
#include "engine/PrefsStore.hpp"
#include "engine/Renderer2D.hpp"
#include "engine/UI.hpp"
#include "screens/ScreenBoxes.hpp"
#include "screens/ScreenCraft.hpp"
#include "screens/ScreenCredits.hpp"
#include "screens/ScreenSettings.hpp"
#include "screens/ScreenUpgrade.hpp"

using engine::GameObject;
using engine::Rect;

namespace {

struct Screen {
    int w, h;
    float inset;  // pixels of notch at the left and the right
    const char* name;
};
const Screen kScreens[] = {
    {1024, 768, 0, "4:3"},       {1280, 800, 0, "16:10"}, {1280, 720, 0, "16:9"},
    {2560, 1440, 0, "16:9 QHD"}, {2560, 1080, 0, "21:9"}, {2400, 1080, 90, "phone, notched"},
};

constexpr float kEdgeUnits = 20;     // reference units
constexpr float kMinFontUnits = 24;  // reference units
// A small phone held sideways, and the smallest text the menus may draw on it.
constexpr Screen kSmallPhone{844, 390, 0, "small phone"};
constexpr int kMinMenuTextPx = 14;
// The states that are no menu: the intro, the battle's HUD and the finale keep their own sizes.
bool IsMenu(const std::string& state) {
    for (const char* other :
         {"intro, all pictures in", "battle, all four action buttons", "last battle", "finale"})
        if (state == other) return false;
    return true;
}

bool ScreenLayoutOverlap(const Rect& a, const Rect& b) {
    // Rects that only share an edge (a grid's neighbours) do not overlap.
    constexpr float kSlack = 0.5f;  // pixels
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
           b.y + kSlack < a.y + a.h;
}

bool Inside(const Rect& r, const Rect& area) {
    constexpr float kSlack = 0.5f;
    return r.x >= area.x - kSlack && r.y >= area.y - kSlack && r.x + r.w <= area.x + area.w + kSlack &&
           r.y + r.h <= area.y + area.h + kSlack;
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const GameObject* g = b->transform.parent(); g; g = g->transform.parent())
        if (g == a) return true;
    return false;
}

bool IsFps(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->transform.parent())
        if (g->GetComponent<FpsLabel>()) return true;
    return false;
}

// The battle's HUD under a pause or a report (they are menus; the HUD keeps its own sizes).
bool IsBattleHud(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->transform.parent()) {
        const GameObject* parent = g->transform.parent();
        if (g->name == "SafeArea" && parent && parent->name == "HUD") return true;
    }
    return false;
}

// The layer an element belongs to: the nearest safe area (a screen's or a pop-up's) or canvas above it.
const GameObject* LayerOf(const GameObject& go) {
    for (const GameObject* g = go.transform.parent(); g; g = g->transform.parent())
        if (g->GetComponent<engine::SafeArea>() || g->GetComponent<engine::Canvas>()) return g;
    return nullptr;
}

// Where the text's lines are drawn inside its rect, by its alignment.
Rect InkOf(const engine::Text& t, const Rect& r, engine::Vec2 size) {
    const int anchor = static_cast<int>(t.alignment);
    const float column = static_cast<float>(anchor % 3), row = static_cast<float>(anchor / 3);
    return {r.x + (r.w - size.x) * column / 2, r.y + (r.h - size.y) * row / 2, size.x, size.y};
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.w)) + " x " + std::to_string(static_cast<int>(r.h)) + ")";
}

class ScreenLayout : public ::testing::Test {
protected:
    void SetUp() override { engine::Debug::SetEcho(false); }

    void Size(const Screen& s) {
        engine::PlatformInfo& p = engine.platform();
        p.screenWidth = s.w;
        p.screenHeight = s.h;
        p.safeArea = {s.inset, 0, static_cast<float>(s.w) - 2 * s.inset, static_cast<float>(s.h)};
    }

    // A started game (consent given) in the intro, in `language`.
    void StartGame(const char* language) {
        engine.prefs().SetInt("gdpr_accept_qx", 1);
        content::RegisterContent(engine);
        InstallFpsLabel(engine);
        engine.LoadSceneNow("Loader");
        engine.RunFor(1.0);
        ASSERT_NE(GameManager::instance, nullptr);
        GameManager::instance->language = language;
    }

    void Open(const std::string& scene) {
        engine.LoadSceneNow(scene);
        engine.RunFrames(2);
    }

    template <class T>
    T* Find() const {
        return engine.FindObjectOfType<T>();
    }

    // The checks of the file's opening comment, for the screen as it is now.
    void ExpectLaidOut(const std::string& what) {
        SCOPED_TRACE(what);
        engine.RunFrames(1);
        const auto& p = engine.platform();
        const Rect screen{0, 0, static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight)};
        const float scale = static_cast<float>(p.screenHeight) / 1080;  // every canvas is 1920 x 1080
        // Controls keep clear of the safe area's edges; a rounded corner or a thumb needs the room.
        const float margin = kEdgeUnits * scale;
        const Rect safe{p.safeArea.x + margin, p.safeArea.y + margin, p.safeArea.w - 2 * margin,
                        p.safeArea.h - 2 * margin};

        engine::PointerView view(engine.Sys<engine::UISystem>());
        std::vector<std::pair<GameObject*, Rect>> touchables;
        for (GameObject* go : view.Touchables()) {
            const Rect r = view.ReachOf(*go).rect;
            // A backdrop over the whole screen (a pop-up's dimmed layer, the report's tap-anywhere)
            // takes the taps beside the things on it; it is no neighbour of theirs.
            if (r.w >= screen.w - 1 && r.h >= screen.h - 1) continue;
            EXPECT_TRUE(Inside(r, safe))
                << go->name << " " << Describe(r) << " is not inside the safe area with " << kEdgeUnits
                << " units to spare";
            touchables.emplace_back(go, r);
        }
        for (size_t i = 0; i < touchables.size(); ++i)
            for (size_t j = i + 1; j < touchables.size(); ++j) {
                const auto& [a, ra] = touchables[i];
                const auto& [b, rb] = touchables[j];
                if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
                EXPECT_FALSE(ScreenLayoutOverlap(ra, rb))
                    << a->name << " " << Describe(ra) << " overlaps " << b->name << " " << Describe(rb);
            }

        struct Drawn {
            std::string name;
            const GameObject* layer;
            Rect ink;
            bool fps;  // the frame-rate readout
        };
        std::vector<Drawn> drawn;
        for (engine::Text* t : engine.FindObjectsOfType<engine::Text>()) {
            if (t->text.empty() || !t->isActiveAndEnabled()) continue;
            const auto* rt = t->gameObject().GetComponent<engine::RectTransform>();
            const Rect r = rt->ScreenRect();
            if (r.w < 1 || r.h < 1) continue;  // scaled to nothing (a picture yet to pop in)
            const std::string name = t->gameObject().name + " \"" + t->DisplayedText() + "\"";
            EXPECT_TRUE(Inside(r, screen)) << name << " " << Describe(r) << " leaves the screen";
            const int px = t->PixelSizeFor(scale, r);
            // Readable: a label that shrinks to fit stays at least 24 units tall (17 pixels at 768),
            // and a menu's at least minTextPx (the frame-rate readout and the HUD are no menu's).
            const bool menu = !IsFps(t->gameObject()) && !IsBattleHud(t->gameObject());
            const float floorPx = menu ? static_cast<float>(minTextPx) : 0.f;
            EXPECT_GE(px, std::max(std::floor(kMinFontUnits * scale), floorPx))
                << name << " shrinks to " << px << " pixels";
            const engine::Vec2 size = engine::RenderContext::MeasureText(t->text, px, t->wrap ? r.w : 0);
            EXPECT_LE(size.x, r.w + 1) << name << " is wider than its rect " << Describe(r);
            EXPECT_LE(size.y, r.h + 1) << name << " is taller than its rect " << Describe(r);
            drawn.push_back({name, LayerOf(t->gameObject()), InkOf(*t, r, size), IsFps(t->gameObject())});
        }
        // The frame-rate readout, drawn over every screen, covers none of its controls or labels.
        for (const Drawn& fps : drawn) {
            if (!fps.fps) continue;
            for (const auto& [go, r] : touchables)
                EXPECT_FALSE(ScreenLayoutOverlap(fps.ink, r))
                    << fps.name << " covers " << go->name << " " << Describe(r);
            for (const Drawn& other : drawn) {
                if (other.fps) continue;
                EXPECT_FALSE(ScreenLayoutOverlap(fps.ink, other.ink)) << fps.name << " covers " << other.name;
            }
            // Nor any of the HUD's pictures (the HP frame); backdrops that fill much of the screen, and
            // what is painted on a screen's background (the loader's stars), aside.
            for (engine::Image* img : engine.FindObjectsOfType<engine::Image>()) {
                if (!img->isActiveAndEnabled() || img->color.a <= 0) continue;
                const GameObject* parent = img->gameObject().transform.parent();
                if (parent && parent->name == "Background") continue;
                const Rect r = img->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
                if (r.w * r.h > screen.w * screen.h / 4) continue;
                EXPECT_FALSE(ScreenLayoutOverlap(fps.ink, r))
                    << fps.name << " covers " << img->gameObject().name << " " << Describe(r);
            }
        }
        // Labels of one layer never run into each other.
        for (size_t i = 0; i < drawn.size(); ++i)
            for (size_t j = i + 1; j < drawn.size(); ++j)
                if (drawn[i].layer == drawn[j].layer) {
                    EXPECT_FALSE(ScreenLayoutOverlap(drawn[i].ink, drawn[j].ink))
                        << drawn[i].name << " " << Describe(drawn[i].ink) << " runs into " << drawn[j].name
                        << " " << Describe(drawn[j].ink);
                }
    }

    // The world's texts (the craft cells' level badges) are as readable as the menus' own.
    void ExpectWorldTextsReadable(const std::string& what) {
        SCOPED_TRACE(what);
        const auto& p = engine.platform();
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const float pixelsPerUnit =
            camera->View(static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight)).pixelsPerUnit;
        for (engine::TextMesh* t : engine.FindObjectsOfType<engine::TextMesh>()) {
            if (t->text.empty() || !t->isActiveAndEnabled()) continue;
            const float px = t->characterSize * std::fabs(t->transform().lossyScale().y) * pixelsPerUnit;
            EXPECT_GE(std::lround(px), minTextPx) << t->gameObject().name << " \"" << t->text << "\"";
        }
    }

    using States = std::vector<std::pair<std::string, std::function<void()>>>;

    // Every screen and pop-up, each with the steps that bring the game there.
    States EveryState() {
        return {
            {"intro, all pictures in",
             [&] {
                 Open("Intro");
                 engine.RunFor(10);
             }},
            {"map", [&] { Open("Map"); }},
            {"map, settings",
             [&] {
                 Open("Map");
                 Find<ScreenSettings>()->Init();
             }},
            {"map, reset",
             [&] {
                 Open("Map");
                 Find<ScreenSettings>()->Init();
                 Find<ScreenSettings>()->Open_Reset_Data();
             }},
            {"map, credits",
             [&] {
                 Open("Map");
                 Find<ScreenCredits>()->Init();
             }},
            {"map, credits, developer mode",
             [&] {
                 Open("Map");
                 auto* credits = Find<ScreenCredits>();
                 credits->Init();
                 credits->password->SetActive(false);  // as after the right code
                 credits->secretField->SetActive(true);
             }},
            {"craft", [&] { Open("Craft"); }},
            {"craft, the item dialog",
             [&] {
                 Open("Craft");
                 engine.RunFor(1);  // the fade-in
                 Find<ScreenCraft>()->OpenCraftDialog("weapon", 19, true);
             }},
            {"upgrades, every row open",
             [&] {
                 GameManager::instance->weapon_id = 19;
                 Open("Map");  // opens the weapon's spells
                 Open("Upgrade");
             }},
            {"upgrades, scrap for an ad",
             [&] {
                 Open("Upgrade");
                 Find<ScreenUpgrade>()->SetRewardedPopUpActive(true);
             }},
            {"boxes",
             [&] {
                 GameManager::instance->box = 2;
                 Open("Boxes");
             }},
            {"boxes, the ad dialog",
             [&] {
                 GameManager::instance->box = 2;
                 Open("Boxes");
                 Find<ScreenBoxes>()->Open_Dialog();
             }},
            {"battle, all four action buttons",
             [&] {
                 GameManager::instance->weapon_id = 12;
                 Open("Battle");
                 engine.RunFor(3);
             }},
            {"battle, pause",
             [&] {
                 Open("Battle");
                 GameManager::instance->LM->Pause();
             }},
            {"last battle",
             [&] {
                 Open("LastBattle");
                 engine.RunFor(3);
             }},
            {"battle, report",
             [&] {
                 Open("Battle");
                 GameManager::instance->LM->reportScreen->Init(false, false);
             }},
            {"battle, defeat",
             [&] {
                 Open("Battle");
                 GameManager::instance->LM->reportScreen->Init(false, true);
             }},
            {"finale",
             [&] {
                 Open("Final");
                 engine.RunFor(20);
             }},
        };
    }

    // Every state, on every screen, in the language.
    void ExpectEveryScreenLaidOut(const char* language) {
        StartGame(language);
        for (const Screen& s : kScreens) {
            Size(s);
            for (const auto& [state, reach] : EveryState()) {
                reach();
                ExpectLaidOut(std::string(s.name) + " " + std::to_string(s.w) + "x" + std::to_string(s.h) +
                              " " + language + ": " + state);
                if (HasFailure()) return;  // one screen's faults at a time
            }
        }
    }

    engine::Engine engine;
    int minTextPx = 0;  // the menus' floor of the test under way, screen pixels
};

TEST_F(ScreenLayout, EveryScreenFitsInEnglish) {
    ExpectEveryScreenLaidOut("EN");
}

TEST_F(ScreenLayout, EveryScreenFitsInRussian) {
    ExpectEveryScreenLaidOut("RU");
}

// On a small phone every text of the menus, the pop-ups, the pause and the report fits its rect and
// is drawn 14 pixels tall or more in both languages: long Russian words get room, not a tiny font.
TEST_F(ScreenLayout, EveryMenuTextIsReadableOnASmallPhone) {
    minTextPx = kMinMenuTextPx;
    StartGame("EN");
    Size(kSmallPhone);
    for (const char* language : {"EN", "RU"})
        for (const auto& [state, reach] : EveryState()) {
            if (!IsMenu(state)) continue;
            GameManager::instance->language = language;
            reach();
            const std::string what = std::string("844x390 ") + language + ": " + state;
            ExpectLaidOut(what);
            ExpectWorldTextsReadable(what);
            if (HasFailure()) return;
        }
}

TEST_F(ScreenLayout, AResizedWindowLaysEveryScreenOutAgainAtOnce) {
    StartGame("EN");
    const Screen& wide = kScreens[4];
    const Screen& narrow = kScreens[0];
    for (const auto& [state, reach] : EveryState())
        for (const auto& [from, to] : {std::pair{&wide, &narrow}, std::pair{&narrow, &wide}}) {
            Size(*from);
            reach();
            Size(*to);
            ExpectLaidOut(std::string(from->name) + " resized to " + to->name + ": " + state);
            if (HasFailure()) return;
        }
}

TEST_F(ScreenLayout, TheConsentPopUpFitsEveryScreen) {
    content::RegisterContent(engine);
    for (const char* language : {"EN", "RU"})
        for (const Screen& s : kScreens) {
            Size(s);
            engine.LoadSceneNow("Loader");
            engine.RunFrames(2);
            ASSERT_NE(GameManager::instance, nullptr);
            GameManager::instance->language = language;
            engine.RunFrames(1);  // the pop-up's texts follow the language
            ExpectLaidOut(std::string(s.name) + " " + language + ": consent");
            if (HasFailure()) return;
        }
}

}  // namespace
