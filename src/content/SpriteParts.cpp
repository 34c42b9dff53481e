/*
 * Attaches sprite renderers and positioned children to a template's object tree; AddSpritePart
 * chains the other two helpers, child first, then its renderer.
 */
#include "content/SpriteParts.hpp"

#include "engine/Graphics.hpp"

namespace content {

engine::SpriteRenderer* AddSpriteRenderer(engine::GameObject* go, const std::string& path, int order,
                                          const std::string& layer) {
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    // The picture is loaded during this call, so whatever paints `path` must be registered
    // beforehand.
    sr->sprite = go->engine().Sys<engine::Resources>().LoadSprite(path);
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return sr;
}

engine::GameObject* AddChild(engine::GameObject* parent, const std::string& name, engine::Vec3 local) {
    engine::GameObject* go = parent->engine().CreateObject(name, parent);
    // Set after the object has its parent, so the offset moves along with it.
    go->transform.localPosition = local;
    return go;
}

engine::SpriteRenderer* AddSpritePart(engine::GameObject* parent, const std::string& name,
                                      const std::string& path, engine::Vec3 local, int order,
                                      const std::string& layer) {
    return AddSpriteRenderer(AddChild(parent, name, local), path, order, layer);
}

}  // namespace content
