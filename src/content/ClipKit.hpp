#pragma once
// The steps every clip table of the content repeats: a new clip, and a track from a list of
// (time, value) keys. Clips are plain data shared by every copy of a template.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/Animator.hpp"

namespace content::anim {

using Keys = std::initializer_list<std::pair<float, float>>;  // (seconds, value)

// A clip without tracks: `length` seconds per cycle, looping or not.
inline std::shared_ptr<engine::AnimationClip> NewClip(const std::string& name, float length, bool loop) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    return clip;
}

// A track of `path`'s `property` through `keys` (held from key to key when `step`).
inline engine::AnimationTrack& Track(engine::AnimationClip& clip, const std::string& path,
                                     engine::AnimProperty property, Keys keys, bool step = false) {
    engine::AnimationTrack& track = clip.AddTrack(path, property, step);
    for (auto [time, value] : keys) track.Key(time, value);
    return track;
}

}  // namespace content::anim
