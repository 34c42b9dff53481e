/*
 * Turns values into the short texts that the tables, the plot and the progress lines share, so a
 * change here shows in all of them. The functions keep no state, and the spread texts are built
 * from a single-value formatter passed in.
 */
#include "tools/balance/ReportText.hpp"

#include <cmath>
#include <cstdio>
#include <string>

namespace balance {

std::string Number(double v) {
    char buf[32];
    // The tolerance lets a sum such as 2.9999999999 still print as "3".
    if (std::fabs(v - std::round(v)) < 1e-9)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string Clock(double seconds) {
    // Rounding comes before the split into units, so 59.6 becomes "1m 00s" and not "60s". From an
    // hour on the seconds are dropped: 3725 gives "1h 02m".
    const long t = std::lround(seconds);
    char buf[32];
    if (t >= 3600)
        std::snprintf(buf, sizeof buf, "%ldh %02ldm", t / 3600, t / 60 % 60);
    else if (t >= 60)
        std::snprintf(buf, sizeof buf, "%ldm %02lds", t / 60, t % 60);
    else
        std::snprintf(buf, sizeof buf, "%lds", t);
    return buf;
}

std::string SpreadText(const Spread& s, std::string (*format)(double)) {
    if (s.n == 0) return "–";
    if (s.min == s.max) return format(s.median);
    return format(s.median) + " (" + format(s.min) + "–" + format(s.max) + ")";
}

std::string ClockSpread(const Spread& s) {
    return SpreadText(s, [](double v) { return Clock(v); });
}

std::string BossName(int id) {
    return id == 0 ? "no boss" : "boss " + std::to_string(id);
}

std::string SeedsText(const std::vector<RunSummary>& runs) {
    if (runs.empty()) return "none";
    // Names just the first and last run, so the runs must be in seed order without gaps.
    return std::to_string(runs.front().seed) + "–" + std::to_string(runs.back().seed);
}

// Quotes pass unchanged, so the result fits element text but not a quoted attribute.
std::string Esc(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

}  // namespace balance
