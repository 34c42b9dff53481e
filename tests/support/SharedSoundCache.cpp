// Every test process shares one sound cache in the build folder, so the bank is synthesized once per
// build instead of once per test (each test runs in a process of its own). SoundBankTest still
// checks the cached bank against a fresh synthesis.
#include "content/SoundBank.hpp"

namespace {
const bool kSoundCacheSet = (content::SetSoundCacheDir(VOLTREX_TEST_SOUND_CACHE), true);
}  // namespace
