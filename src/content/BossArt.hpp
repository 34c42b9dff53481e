#pragma once
// Pictures of the four bosses, drawn in code part by part so their clips can move the parts:
// "Bosses/Boss_1_Treads", "_Hull", "_PodBase", "_Cover", "_Rocket"; "Bosses/Boss_2_Leg", "_Torso",
// "_Gun"; "Bosses/Boss_3_Torso", "_Head", "_Arm", "_Leg"; "Bosses/Boss_4_Hull", "_Core", "_Gun",
// "_Rocket". Everything faces left; each part's pivot is where the template attaches it (its hinge
// for the moving parts). 100 pixels to the world unit.
#include "engine/Engine.hpp"

namespace content {

// Registers the "Bosses/" pictures with the engine's resources, made on demand; later calls do
// nothing.
void RegisterBossSprites(engine::Engine& e);

}  // namespace content
