#pragma once
// What the driver's testing aids see of the game: `set gm.FIELD VALUE`, the "gm", "battle" and
// "notifications" sections of the state dump, and the scene change's fade that `wait-scene` waits
// out. Registered for one run and taken back at its end.
namespace engine {
class Engine;
}

namespace app {

class GameHooks final {
public:
    explicit GameHooks(engine::Engine& engine);
    ~GameHooks();
    GameHooks(const GameHooks&) = delete;
    GameHooks& operator=(const GameHooks&) = delete;
};

}  // namespace app
