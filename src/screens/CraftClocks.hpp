#pragma once
// The two clocks the random-item offer reads: the server's (GameManager::GetCurrentTime) and the
// device's. The craft screen reaches them through this small seam so tests can answer with their
// own times, late or never, and stop the device clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/AsyncOp.hpp"

// A server-time answer the screen waits for (on the main thread). Once done: ok() and value() as
// the query gives them (0 for an answer other than 200), or !ok() with error() saying why.
class TimeAnswer : public engine::AsyncOp {
public:
    virtual bool ok() const = 0;
    virtual uint32_t value() const = 0;
    virtual std::string error() const = 0;
};

struct CraftClocks {
    std::function<std::shared_ptr<TimeAnswer>()> serverNow;  // starts a server-time query
    std::function<uint32_t()> deviceNow;                     // the device's UTC time, Unix seconds

    // The game's: the game state's server query (failing at once without a game state) and the
    // system clock.
    static CraftClocks Game();
};
