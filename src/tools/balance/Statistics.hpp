#pragma once
// The numbers of the report: medians and ranges over the runs, per stage.
#include <utility>
#include <vector>

#include "tools/balance/RunRecord.hpp"

namespace balance {

struct Spread {
    double median = 0, min = 0, max = 0;
    int n = 0;
};

Spread SpreadOf(std::vector<double> v);

// The results of one stage over every run that cleared it.
std::vector<const StageResult*> StageOf(const std::vector<RunSummary>& runs, int stage);

template <class F>
Spread SpreadBy(const std::vector<const StageResult*>& results, F value) {
    std::vector<double> v;
    for (const StageResult* s : results) v.push_back(static_cast<double>(value(*s)));
    return SpreadOf(std::move(v));
}

// The spread of `value` over the runs, per stage.
std::vector<Spread> PerStage(const std::vector<RunSummary>& runs, double (*value)(const StageResult&));
// Defeats summed over the seeds, as a spread of one value (so the panel draws a plain bar).
std::vector<Spread> DefeatTotals(const std::vector<RunSummary>& runs, bool byBoss);

}  // namespace balance
