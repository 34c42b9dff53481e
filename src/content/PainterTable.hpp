#pragma once
// A family of pictures under one prefix ("Spells/", "Projectiles/"), painted on demand: a table of
// the family's names and the painter of each, for the family's sprite provider.
#include <memory>
#include <span>
#include <string>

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

}  // namespace content::art
