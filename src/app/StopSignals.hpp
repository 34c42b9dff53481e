#pragma once
// SIGINT, SIGTERM and SIGHUP end a run the way reaching --max-seconds does, in the window and headless:
// the loop stops at the next frame boundary, then the save, the dump and the screenshot are written
// and the program exits with 0. The handler only records which signal came (async-signal-safe); the
// loop polls Received(). A second signal of the same kind is not caught again: it ends the program
// at once, for a run stuck in writing its files.
#include <csignal>

namespace app {

class StopSignals final {
public:
    // Installs the handlers; the previous ones come back when this goes.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to stop (engine::SignalName names it); 0 while none has.
    static int Received();

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction previous_[sizeof kSignals / sizeof kSignals[0]] = {};
};

}  // namespace app
