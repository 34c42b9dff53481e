#pragma once
// The kinds of pooled objects. The int values are fixed: templates and tables store them as numbers.

enum class PooledObjectType : int {
    PopCrit = 0,         // not spawned by the game
    PopDamage = 1,       // not spawned by the game
    Bullet = 2,          // bullet of gun type 1
    BulletEffect = 3,    // impact effect of a projectile
    DeathEffect = 4,     // an enemy's death
    PlasmaEffect = 5,    // impact effect of a projectile
    LaserEffect = 6,     // end of an enemy laser or a drone bullet
    RocketEffect = 7,    // boss explosions, a destroyed enemy rocket
    Plasma = 8,          // bullet of gun type 2
    Laser = 9,           // bullet of gun type 3
    Rocket = 10,         // bullet of gun type 4
    GunBomb = 11,        // bomb of the bomber spell
    ExplosionBomb = 12,  // explosion of a gun bomb
    ExplosionBlue = 13,  // explosion of the spike spell
    Scrap = 14,          // debris flying off an enemy
    Damage = 15,         // floating damage number
    SpellBullet = 16,    // projectile of the speed attack
};

// The enumeration name ("Bullet"); names the pool's scene objects and its warnings.
// A value outside the enumeration gives "Unknown".
inline const char* PooledObjectTypeName(PooledObjectType type) {
    switch (type) {
        case PooledObjectType::PopCrit:
            return "PopCrit";
        case PooledObjectType::PopDamage:
            return "PopDamage";
        case PooledObjectType::Bullet:
            return "Bullet";
        case PooledObjectType::BulletEffect:
            return "BulletEffect";
        case PooledObjectType::DeathEffect:
            return "DeathEffect";
        case PooledObjectType::PlasmaEffect:
            return "PlasmaEffect";
        case PooledObjectType::LaserEffect:
            return "LaserEffect";
        case PooledObjectType::RocketEffect:
            return "RocketEffect";
        case PooledObjectType::Plasma:
            return "Plasma";
        case PooledObjectType::Laser:
            return "Laser";
        case PooledObjectType::Rocket:
            return "Rocket";
        case PooledObjectType::GunBomb:
            return "GunBomb";
        case PooledObjectType::ExplosionBomb:
            return "ExplosionBomb";
        case PooledObjectType::ExplosionBlue:
            return "ExplosionBlue";
        case PooledObjectType::Scrap:
            return "Scrap";
        case PooledObjectType::Damage:
            return "Damage";
        case PooledObjectType::SpellBullet:
            return "SpellBullet";
    }
    return "Unknown";
}
