/*
 * Reduces the runs to one Spread per stage. PerStage gathers a stage's results with StageOf and
 * passes them through SpreadBy to SpreadOf, while DefeatTotals sums counts instead. In both, index
 * i of the output is stage i, even when no run has a result for it.
 */
#include "tools/balance/Statistics.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/GameShape.hpp"

namespace balance {

// Takes its own copy because sorting reorders it. An empty input returns the zeroed Spread before
// front() and back() could be called on it.
Spread SpreadOf(std::vector<double> v) {
    Spread s;
    s.n = static_cast<int>(v.size());
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    // An even count averages the middle two: 1, 2, 4, 10 gives m = 2 and (2 + 4) / 2 = 3.
    s.median = v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    s.min = v.front();
    s.max = v.back();
    return s;
}

// The pointers lead into `runs`, which must outlive the result unchanged.
std::vector<const StageResult*> StageOf(const std::vector<RunSummary>& runs, int stage) {
    std::vector<const StageResult*> out;
    for (const RunSummary& r : runs)
        for (const StageResult& s : r.stages)
            if (s.stage == stage) out.push_back(&s);
    return out;
}

std::vector<Spread> PerStage(const std::vector<RunSummary>& runs, double (*value)(const StageResult&)) {
    std::vector<Spread> out;
    for (int stage = 0; stage < shape::kStages; ++stage) out.push_back(SpreadBy(StageOf(runs, stage), value));
    return out;
}

std::vector<Spread> DefeatTotals(const std::vector<RunSummary>& runs, bool byBoss) {
    std::vector<Spread> out;
    for (int stage = 0; stage < shape::kStages; ++stage) {
        double total = 0;
        int n = 0;
        for (const StageResult* s : StageOf(runs, stage)) {
            ++n;
            // Key 0 is counted when byBoss is false, all other keys when it is true.
            for (const auto& [boss, count] : s->defeatsByBoss)
                if ((boss != 0) == byBoss) total += count;
        }
        out.push_back(Spread{total, total, total, n});
    }
    return out;
}

}  // namespace balance
