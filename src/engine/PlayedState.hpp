#pragma once
// A state a behaviour plays and the operations it counts on that state's clip to call. Each
// behaviour lists its states once, in its own header, and plays them by those names; the content
// checks hold every template's animators to the lists.
#include <array>

namespace engine {

struct PlayedState {
    const char* name = "";
    std::array<const char*, 3> events{};  // unused entries are nullptr
};

}  // namespace engine
