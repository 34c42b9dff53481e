#include "app/StopSignals.hpp"

#include <atomic>
#include <iterator>

namespace app {

namespace {

// Lock-free, so the handler may store it: that is all it does.
std::atomic<int> g_received{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void RecordStopSignal(int signal) {
    g_received.store(signal, std::memory_order_relaxed);
}

}  // namespace

StopSignals::StopSignals() {
    g_received.store(0, std::memory_order_relaxed);
    struct sigaction action = {};
    action.sa_handler = RecordStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the next signal of the kind takes its default course. SA_RESTART: file writes
    // and waits in progress go on instead of failing with EINTR.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

int StopSignals::Received() {
    return g_received.load(std::memory_order_relaxed);
}

}  // namespace app
