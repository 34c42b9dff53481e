#pragma once
// The report's plot: four panels of bars per stage (attempts, game time, scrap, defeats), as SVG.
#include <string>
#include <vector>

#include "tools/balance/RunRecord.hpp"

namespace balance {

std::string BalanceSvg(const std::vector<RunSummary>& runs);

}  // namespace balance
