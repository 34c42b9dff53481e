#pragma once
// The sound object as the loader scene creates it: "SoundManager" with its component, the music
// channel "Music" (looping) and the effect channels "Channel_1".."Channel_4" and "Super" as child
// objects, and the synthesized clip list.
#include "engine/Engine.hpp"

namespace content {

engine::Prefab SoundManagerPrefab();

}  // namespace content
