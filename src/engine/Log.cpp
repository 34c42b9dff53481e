/*
 * Formats each message into one line, then under g_mutex echoes it, keeps it in a bounded queue
 * and counts it. The level functions all go through Write. Readers take the same lock and return
 * copies, so one thread may log while another reads.
 */
#include "engine/Log.hpp"

#include <cstdio>
#include <deque>
#include <mutex>

#include "engine/MessageText.hpp"

namespace engine::Debug {
namespace {
constexpr size_t kKeptLines = 1000;
std::mutex g_mutex;
std::deque<std::string> g_lines;
size_t g_count = 0;
bool g_echo = true;
}  // namespace

void Write(LogLevel level, const std::string& text) {
    // One entry is one line: a text quoted from a file cannot start a line of its own.
    std::string line = PrintableText(text);
    switch (level) {
        case LogLevel::Log:
            break;
        case LogLevel::Warning:
            line.insert(0, "warning: ");
            break;
        case LogLevel::Error:
            line.insert(0, "error: ");
            break;
    }
    // The line is finished before locking; echo and append share one hold, so stderr and g_lines
    // keep the same order.
    std::lock_guard lock(g_mutex);
    if (g_echo) std::fprintf(stderr, "%s\n", line.c_str());
    g_lines.push_back(std::move(line));
    if (g_lines.size() > kKeptLines) g_lines.pop_front();
    ++g_count;
}

void Log(const std::string& text) {
    Write(LogLevel::Log, text);
}
void LogWarning(const std::string& text) {
    Write(LogLevel::Warning, text);
}
void LogError(const std::string& text) {
    Write(LogLevel::Error, text);
}

std::vector<std::string> LastLines(size_t max) {
    std::lock_guard lock(g_mutex);
    // Clamped so the start iterator cannot fall before the first line when fewer than max are
    // kept.
    size_t n = std::min(max, g_lines.size());
    return {g_lines.end() - static_cast<std::ptrdiff_t>(n), g_lines.end()};
}

void Clear() {
    std::lock_guard lock(g_mutex);
    // g_count is left alone, so LineCount does not go back after a clear.
    g_lines.clear();
}

void SetEcho(bool echo) {
    std::lock_guard lock(g_mutex);
    g_echo = echo;
}

size_t LineCount() {
    std::lock_guard lock(g_mutex);
    return g_count;
}

}  // namespace engine::Debug
