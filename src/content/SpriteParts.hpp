#pragma once
// The steps every template builds its drawn parts from: a renderer showing a picture from the
// resources, and a child object at a local position, with or without one.
#include <string>

#include "engine/Engine.hpp"
#include "engine/Renderer2D.hpp"

namespace content {

// A SpriteRenderer on `go` showing the picture at `path` (none, with the resources' one warning,
// for a path nothing knows), drawn at `order` on the sorting layer `layer`.
engine::SpriteRenderer* AddSpriteRenderer(engine::GameObject* go, const std::string& path, int order,
                                          const std::string& layer = "Default");

// A child `name` of `parent` at `local` (world units in the parent's frame).
engine::GameObject* AddChild(engine::GameObject* parent, const std::string& name, engine::Vec3 local);

// Such a child showing the picture at `path`.
engine::SpriteRenderer* AddSpritePart(engine::GameObject* parent, const std::string& name,
                                      const std::string& path, engine::Vec3 local, int order,
                                      const std::string& layer = "Default");

}  // namespace content
