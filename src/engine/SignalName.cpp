/*
 * Maps stop signals to string literals, which callers can keep without copying and must not free.
 */
#include "engine/SignalName.hpp"

#include <csignal>

namespace engine {

const char* SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace engine
