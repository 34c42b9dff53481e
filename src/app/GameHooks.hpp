#pragma once
// What the driver's testing aids see of the game: `set gm.FIELD VALUE` and the "gm" and
// "notifications" sections of the state dump. Registered for one run and taken back at its end.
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
