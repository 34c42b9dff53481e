#pragma once
// How the report writes its numbers and names, in the Markdown and in the plot.
#include <string>
#include <vector>

#include "tools/balance/RunRecord.hpp"
#include "tools/balance/Statistics.hpp"

namespace balance {

// A whole number without decimals, else one decimal.
std::string Number(double v);
// "1h 02m", "14m 05s", "42s".
std::string Clock(double seconds);
// "median (min–max)", the median alone when all are equal, "–" for none.
std::string SpreadText(const Spread& s, std::string (*format)(double) = Number);
std::string ClockSpread(const Spread& s);
std::string BossName(int id);
// "1–8": the seeds of the runs.
std::string SeedsText(const std::vector<RunSummary>& runs);
// `text` with the XML specials <, > and & escaped.
std::string Esc(const std::string& text);

}  // namespace balance
