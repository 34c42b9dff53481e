#pragma once
// The synthesized sound bank kept on disk, so a start reads it instead of synthesizing it again.
// One file per version of the synthesizer and its sounds ("sounds-<key>.bin"; the key changes with
// their source, so a changed sound is never read from an old file). A file that is missing, short,
// damaged or of another key is ignored (and replaced by the next save); nothing here ever fails a
// start.
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.hpp"

namespace content {

// The key of this build's sounds.
std::string SoundCacheKey();
// The bank from `dir`, or empty when there is no usable file with `count` clips. Without `samples`,
// only the clips' shapes (AudioClip::Silent) are read, for a build that plays no sound.
std::vector<std::shared_ptr<engine::AudioClip>> LoadSoundCache(const std::string& dir, size_t count,
                                                               bool samples = true);
// Writes the bank to `dir` (created when missing) through a unique temporary file and a rename, so
// a second copy of the game writing at the same moment never mixes files; removes the files of
// other keys. False (and a log line; the game only starts a little slower) when it could not.
bool SaveSoundCache(const std::string& dir, const std::vector<std::shared_ptr<engine::AudioClip>>& bank);
// $XDG_CACHE_HOME/voltrex, else $HOME/.cache/voltrex; "" when neither is usable.
std::string DefaultSoundCacheDir(const char* xdgCacheHome, const char* home);

}  // namespace content
