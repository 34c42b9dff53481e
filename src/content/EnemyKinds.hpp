#pragma once
// Which behaviour, picture, shot and attack sound each enemy id has: the one table the enemy
// templates are built from. Every map group (ids 5g + 1 .. 5g + 5) mixes melee and ranged kinds,
// and each of the seven shooting and special behaviours fights on some map.
#include "content/SoundNumbers.hpp"
#include "engine/Math.hpp"
#include "pool/PooledObjectType.hpp"

namespace content {

// The behaviour class of an enemy template.
enum class EnemyBehaviour {
    Enemy_1,          // melee: the clip-driven blow
    Enemy_Shooter,    // clip-driven aimed shot
    Enemy_Shooter_2,  // clip-driven straight shot
    En_13,            // turret: a straight shot every delay, at any distance
    En_14,            // flamer: hatch and flame cycle, plus the clip-driven blow
    En_16,            // gun hatch: bursts of three straight shots
    En_17,            // steady straight fire
    En_9,             // bursts of silent aimed shots
    Boss_1,
    Boss_2,
    Boss_3,
    Boss_4,
};

// The picture of a regular enemy (bosses have their own art).
enum class EnemyLook {
    Walker,       // small boxy walker with a tool arm
    Gunner,       // tall, an arm cannon at the shoulder
    Sniper,       // lean, a long rifle with a scope
    RamTank,      // a dome on treads with a ram
    Brute,        // heavy, shoulder spikes, a tool fist
    Turret,       // a tripod with a lens and twin barrels
    TankHull,     // treads and a turret ring; the turret is a part of its own
    Flamer,       // squat, fuel tanks, a hatch and a nozzle
    Bunker,       // an armoured box with a gun hatch
    HeavyGunner,  // wide, a twin-barrel gun arm
    Boss,
};

// What a melee kind carries on its front arm.
enum class MeleeTool { None, Claw, Saw, Spikes, Ram, Drill, Hammer, Pincer, Crusher };

// The shot a shooting kind fires (the bosses' shots and rockets are in their own templates).
struct ShotLook {
    bool aimed = false;                                    // BulletEn7 (aimed) or BulletForward (straight)
    engine::Color core, glow;                              // bolt colours
    float length = 0.4f;                                   // world units
    float speedX = 0.15f;                                  // straight shots: world units per fixed step
    PooledObjectType fx = PooledObjectType::BulletEffect;  // straight shots: the hit effect
};

struct EnemyKind {
    int id = 0;
    EnemyBehaviour behaviour = EnemyBehaviour::Enemy_1;
    EnemyLook look = EnemyLook::Walker;
    MeleeTool tool = MeleeTool::None;
    int attackSound =
        sounds::kDroneDeployed;  // numSound: the blow, or the shot of a kind that sounds its shots
    ShotLook shot{};             // for the shooting kinds
};

// The row of `id` (1..20); a zero row for ids outside.
const EnemyKind& KindOf(int id);
// The class name of a behaviour ("En_16"), as the enemy's TypeName() reports it.
const char* BehaviourName(EnemyBehaviour b);
// True for the kinds that fight from a distance (shots or the flame).
bool IsRanged(EnemyBehaviour b);

}  // namespace content
