/*
 * Turns a path such as "Hub/Marker" into a sprite by looking it up in one table of painter
 * functions and pivots. Registration hands the lookup function to the engine's resources under the
 * shared prefix, and a later request for a path finds its entry, runs the painter and wraps the
 * texture. A new picture needs only a painter and a table row.
 */
#include "content/HubArt.hpp"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "content/HubArtParts.hpp"
#include "content/PainterTable.hpp"
#include "engine/Graphics.hpp"

namespace content {

namespace {

using engine::Sprite;
using engine::Texture;
using engine::Vec2;

constexpr const char* kHubArtPrefix = "Hub/";

struct Picture {
    std::function<std::shared_ptr<Texture>()> make;
    Vec2 pivot{0.5f, 0.5f};
};

const std::unordered_map<std::string, Picture>& Pictures() {
    // Holds functions, not textures, so building the table paints nothing. A row without a pivot
    // takes the centre; the marker's {0.5, 0} anchors it at its tip.
    static const std::unordered_map<std::string, Picture> pictures = {
        {"Hub/Map", {hubart::MapTexture}},
        {"Hub/Point", {hubart::PointTexture}},
        {"Hub/PointBoss", {hubart::BossPointTexture}},
        {"Hub/PointLast", {hubart::LastPointTexture}},
        {"Hub/PointDone", {hubart::DonePointTexture}},
        {"Hub/Marker", {hubart::MarkerTexture, {0.5f, 0}}},
        {"Hub/Indicator", {hubart::IndicatorTexture}},
        {"Hub/Gear", {hubart::GearTexture}},
        {"Hub/Info", {hubart::InfoTexture}},
        {"Hub/Lock", {hubart::LockTexture}},
        {"Hub/Close", {hubart::CloseTexture}},
        {"Hub/Ad", {hubart::AdTexture}},
        {"Hub/BoxClosed", {hubart::BoxClosedTexture}},
        {"Hub/BoxOpen", {hubart::BoxOpenTexture}},
        {"Hub/Arrow", {hubart::ArrowTexture}},
        {"Hub/Intro_1", {hubart::IntroDinosaur}},
        {"Hub/Intro_2", {hubart::IntroRobots}},
        {"Hub/Intro_3", {hubart::IntroScrapyard}},
        {"Hub/Intro_4", {hubart::IntroWalkEast}},
    };
    return pictures;
}

std::shared_ptr<Sprite> HubSprite(const std::string& path) {
    const auto& pictures = Pictures();
    auto it = pictures.find(path);
    if (it == pictures.end()) return nullptr;
    // The painter runs on each successful lookup; no texture is kept here.
    return Sprite::Create(it->second.make(), path, 100, it->second.pivot);
}

}  // namespace

void RegisterHubArt(engine::Engine& e) {
    art::RegisterFamilyOnce(e.Sys<engine::Resources>(), kHubArtPrefix, "Hub/Point", HubSprite);
}

}  // namespace content
