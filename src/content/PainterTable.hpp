#pragma once
// A family of pictures under one prefix ("Spells/", "Projectiles/"), painted on demand by its sprite
// provider: a table of the family's names and the painter of each, and the family's registration.
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "engine/Graphics.hpp"

namespace content::art {

struct NamedPainter {
    const char* name;  // the path after the family's prefix
    std::shared_ptr<engine::Sprite> (*paint)(const std::string& path);
};

// The picture at `path` (which starts with the family's `prefix`) from the painter named after the
// prefix; nullptr for a name the table does not hold.
inline std::shared_ptr<engine::Sprite> PaintNamed(const std::string& path, const std::string& prefix,
                                                  std::span<const NamedPainter> painters) {
    const std::string name = path.substr(prefix.size());
    for (const NamedPainter& p : painters)
        if (name == p.name) return p.paint(path);
    return nullptr;
}

// Registers `provider` for the paths under `prefix`, unless the family is there already (a provider
// makes `probe`, one of its pictures): every template that needs the family may ask for it.
inline void RegisterFamilyOnce(engine::Resources& resources, const std::string& prefix,
                               const std::string& probe, engine::Resources::SpriteProvider provider) {
    if (resources.HasSprite(probe)) return;
    resources.RegisterSpriteProvider(prefix, std::move(provider));
}

}  // namespace content::art
