#pragma once
// The parts of the sound bank, each made in a file of its own; SoundBank.cpp puts them together.
#include <memory>
#include <vector>

#include "engine/Audio.hpp"

namespace content::sound {

using Bank = std::vector<std::shared_ptr<engine::AudioClip>>;

// The effects at their numbers, then a soft blip at every number left without a sound (but the
// finale's theme): the finale's sounds must be in the bank before (SoundEffects.cpp).
void AddEffects(Bank& bank);
// The two music tracks, each a seamless loop (SoundMusic.cpp).
std::shared_ptr<engine::AudioClip> BattleMusic();
std::shared_ptr<engine::AudioClip> MapMusic();
// The finale's theme, a loop like the tracks, and its effects: the egg's cracks, its hatching, the
// fanfare (FinaleSounds.cpp).
std::shared_ptr<engine::AudioClip> FinaleTheme();
void AddFinaleSounds(Bank& bank);

}  // namespace content::sound
