#pragma once
// The debug log: three levels (log, warning, error), echoed to stderr and kept as a ring of the last
// lines for the state dump. Main-thread and worker threads may both write; access is locked.
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

namespace Debug {
void Log(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);
void Write(LogLevel level, const std::string& text);

// The last `max` lines, oldest first, each prefixed by its level ("warning: ", "error: ").
std::vector<std::string> LastLines(size_t max = 200);
void Clear();
// Echo to stderr (on by default; tests and the headless runner may turn it off).
void SetEcho(bool echo);
// Lines written so far (monotonic), handy for tests that look for one new warning.
size_t LineCount();
}  // namespace Debug

}  // namespace engine
