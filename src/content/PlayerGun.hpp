#pragma once
// The dinosaur's gun: the gun's Animator with "GunIdle", "GunShot", "GunBombardir" and "GunLaser";
// beside it on the rig its aim "GunAim" (placed by WeaponFollow) with the muzzle "ShotPoint" and its
// flash "ShotFX" and the harpoon, electro field and flame fixed to it; and the templates the
// WeaponController creates objects from.
#include "engine/Engine.hpp"

class WeaponController;
class WeaponFollow;

namespace content::playerparts {

// The aim with the muzzle, its flash and the spells fixed to the gun, the clips, and the templates
// the gun creates objects from.
void BuildGunParts(engine::GameObject& gun, WeaponController& weapon, WeaponFollow& follow);

}  // namespace content::playerparts
