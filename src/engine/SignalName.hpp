#pragma once
// The name of a stop signal as messages and the log give it.
namespace engine {

// "SIGINT", "SIGTERM", "SIGHUP", or "a signal".
const char* SignalName(int signal);

}  // namespace engine
