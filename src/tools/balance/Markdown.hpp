#pragma once
// The report's text: the runs, the stage table with medians and ranges, the per-seed details.
#include <string>
#include <vector>

#include "tools/balance/RunRecord.hpp"

namespace balance {

// The report; `plotName` is how it links the plot, `command` what made it.
std::string BalanceMarkdown(const std::vector<RunSummary>& runs, const std::string& plotName,
                            const std::string& command);

}  // namespace balance
