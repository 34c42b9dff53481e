#pragma once
// The `GM` field of the components the game's design gives one. It keeps no copy of the game state:
// each read is GameManager::instance at that moment, so a game state replaced or destroyed since (a
// second "Loader" visit, a test) is never seen stale. Without a game state a read gives nullptr and
// the first such read warns, naming the holder; later ones stay quiet, so a holder that reads every
// frame neither crashes nor fills the log.
class GameManager;
namespace engine {
class Component;
}

class GameStateRef {
public:
    // `holder` is the component this field belongs to (declared as `GameStateRef GM{*this};`).
    explicit GameStateRef(const engine::Component& holder) : holder_(holder) {}
    GameStateRef(const GameStateRef&) = delete;
    GameStateRef& operator=(const GameStateRef&) = delete;

    // The game state now; nullptr, with one warning per holder, when there is none.
    GameManager* get() const;

private:
    const engine::Component& holder_;
    mutable bool warned_ = false;  // the missing game state has been reported (a read stays const)
};
