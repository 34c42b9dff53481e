#pragma once
// The dinosaur's gun: the muzzle "ShotPoint" with its flash "ShotFX", the gun's Animator with
// "GunIdle", "GunShot", "GunBombardir" and "GunLaser", the harpoon, electro field and flame fixed to
// it, and the templates the WeaponController creates objects from.
#include "engine/Engine.hpp"

class WeaponController;

namespace content::playerparts {

// The muzzle with its flash, the clips, the spells fixed to the gun and the templates it creates
// objects from.
void BuildGunParts(engine::GameObject& gun, WeaponController& weapon);

}  // namespace content::playerparts
