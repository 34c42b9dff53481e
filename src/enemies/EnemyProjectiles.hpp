#pragma once
// The shots enemies and bosses fire at the dinosaur: the aimed shot BulletEn7, the straight shot
// BulletForward and the homing rocket RocketEnemy. Each is a plain scene object made from its
// template where it is fired (not pooled) and destroyed when it is spent; its hit effect comes from
// the object pool.
#include "core/GameStateRef.hpp"
#include "engine/Engine.hpp"
#include "engine/Math.hpp"
#include "pool/PooledObjectType.hpp"

// Flies in a straight line toward the point where the player stood when it was fired, and on past
// it; ends in a LaserEffect on a hit or once it has dropped below the ground.
class BulletEn7 final : public engine::Component {
public:
    const char* TypeName() const override { return "BulletEn7"; }

    // Makes a shot from `shot` at `at` (world) and starts it with `power`; nullptr, with a warning,
    // when the template carries no BulletEn7.
    static BulletEn7* Fire(engine::Engine& e, const engine::Prefab& shot, engine::Vec3 at, int power);

    GameStateRef GM{*this};                           // the game state (the player to aim at)
    engine::Vec3 direction{};                         // unit length, or zero when fired at its own spot
    engine::Vec3 finish{};                            // the player's position when fired
    engine::Ref<engine::GameObject> bulletTransform;  // the sprite child, turned along the flight (template)
    bool isActive = true;                             // cleared when spent
    int power = 0;

    void Init(engine::Vec3 _start, int powerA);
    // Spent: the end effect, then the shot goes at the end of the frame. Once only.
    void Free();

    // Each fixed step: 0.6 world units along `direction`.
    void FixedUpdate() override;
    // Contacts with the dinosaur's body (tag "Player").
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    void HitPlayer(engine::Collider2D& other);
};

// Flies straight to the left at its own speed until it meets the dinosaur.
class BulletForward final : public engine::Component {
public:
    const char* TypeName() const override { return "BulletForward"; }

    // As BulletEn7::Fire, for a template that carries a BulletForward.
    static BulletForward* Fire(engine::Engine& e, const engine::Prefab& shot, engine::Vec3 at, int power);

    float speedX = 0.15f;  // world units per fixed step, to the left (template)
    engine::Vec3 pos{};    // where the shot is, world units
    int power = 0;
    bool isActive = true;                                       // cleared on the hit
    PooledObjectType fx_type = PooledObjectType::BulletEffect;  // the effect shown on a hit (template)

    void Init(engine::Vec3 _start, int mpower);

    // Each fixed step: speedX to the left.
    void FixedUpdate() override;
    // Contacts with the dinosaur's body (tag "Player").
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    void HitPlayer(engine::Collider2D& other);
};

// Flies along its sprite's heading; half a second after launch it starts turning toward the
// dinosaur. Explodes on coming within one unit of it, or harmlessly once it has dropped below it.
class RocketEnemy final : public engine::Component {
public:
    const char* TypeName() const override { return "RocketEnemy"; }
    const engine::OpTable* GetOps() const override;

    // Makes a rocket from `rocket` at `at` (world) and starts it with `damage`; nullptr, with a
    // warning, when the template carries no RocketEnemy.
    static RocketEnemy* Launch(engine::Engine& e, const engine::Prefab& rocket, engine::Vec3 at, int damage);

    GameStateRef GM{*this};  // the game state (the player to home in on)
    int damage = 0;
    // The flight direction is this child's world rotation (template); the template's starting angle
    // is the rocket's heading before it activates.
    engine::Ref<engine::GameObject> imgTransform;
    engine::Vec3 pos{};                      // launch position, world units
    engine::Ref<engine::GameObject> target;  // the dinosaur, once active
    bool isActive = false;
    bool isFree = false;

    void Init(int m_damage);
    void Activate();
    // Spent: explosion effect and sound, then the rocket goes at the end of the frame. Once only.
    void Free();

    // Each frame while active: turns toward the dinosaur and checks for the hit.
    void Update() override;
    // Each fixed step: 0.1 world units along the sprite's heading.
    void FixedUpdate() override;
};
