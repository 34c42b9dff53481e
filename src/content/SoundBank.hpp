#pragma once
// The game's sound clips, synthesized in code (16-bit PCM, 44100 Hz, mono): the clip list of the
// sound object, indexed by sound number. 0 is the battle music and 1 the map music (both made to
// loop seamlessly), the rest are effects; each clip is named by its number and purpose
// ("17_enemy_destroyed"; SoundNumbers.hpp names every number). Numbers without a use of their own hold a
// short generic blip
// ("16_spare") so a template configured with one still sounds.
#include <memory>
#include <string>
#include <vector>

#include "content/SoundNumbers.hpp"
#include "engine/Audio.hpp"

namespace content {

// Built on the first call and shared afterwards: every call returns the same clips. Deterministic:
// the same samples on every run. With a cache folder set, the first call reads the bank from there
// (a few milliseconds) and, when it has to synthesize it (a few hundred), writes it there for the
// next start (SoundCache.hpp).
std::vector<std::shared_ptr<engine::AudioClip>> BuildSoundBank();

// Where BuildSoundBank keeps the synthesized bank; "" (the default, and what tests use) keeps
// nothing. Only the first build reads it.
void SetSoundCacheDir(const std::string& dir);

// False for a build that plays no sound (headless): BuildSoundBank then hands out the clips' shapes
// (name, channels, rate, length) without their samples, read from the cache file's headers or, with
// no cache, synthesized once and dropped. The clips play on the simulated clock exactly as before.
// A build that plays sound keeps its own full bank. True by default.
void SetSoundSamplesWanted(bool wanted);

// A new synthesis, bypassing the shared bank and the cache (tests that compare the two).
std::vector<std::shared_ptr<engine::AudioClip>> SynthesizeSoundBank();

}  // namespace content
