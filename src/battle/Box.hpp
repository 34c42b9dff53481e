#pragma once
// The loot a dying enemy throws out: a box showing the item that was stored, or the chest. It pops
// up, bounces on the enemy's ground line and vanishes 10 s later; nothing has to be picked up.
#include <string>

#include "engine/Engine.hpp"
#include "engine/Math.hpp"

namespace engine {
class SpriteRenderer;
}

class Box : public engine::Component {
public:
    const char* TypeName() const override { return "Box"; }
    const engine::OpTable* GetOps() const override;

    static constexpr float kLifeSeconds = 10;

    float timer = 0;
    float speedY = 0;     // world units per fixed step, up is positive
    float gravY = 0.01f;  // world units per fixed step, per fixed step
    float jumpY = 0;      // launch speed of the next bounce, world units per fixed step
    float groundY = 0;    // world y of the landing line
    bool isMove = true;
    engine::Vec3 posVec3{};                      // world position
    engine::Ref<engine::SpriteRenderer> sprite;  // the item picture

    // Starts the fall from where the object is: ground = landing height, layName = the sorting
    // layer of the enemy's line, type = item kind (0 helmet, 1 armour, 2 weapon), id = item id.
    virtual void Init(float ground, const std::string& layName, int type, int id);
    // Removes the object.
    void Free();
    // Every fixed step while moving: gravity and the bounces.
    void FixedUpdate() override;

protected:
    // The fall, the sorting layer and the scheduled removal, shared with the chest.
    void StartFall(float ground, const std::string& layName);
};

// The chest earned by kills: falls like a box and keeps its own picture.
class Chest final : public Box {
public:
    const char* TypeName() const override { return "Chest"; }
    void Init(float ground, const std::string& layName, int type, int id) override;
};
