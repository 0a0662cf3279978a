#pragma once
// The balancing simulator's report: levels.csv, timeline.csv and purchases.csv, the plots a
// designer reads (rendered by gnuplot into PNG files) and index.html that shows them.

#include "Simulator.h"

#include <filesystem>
#include <string>
#include <vector>

namespace ringshot {

/// Makes the folder and proves that files can be written in it, before any game is played.
bool PrepareReportFolder(const std::filesystem::path& folder, std::string& error);

/// Writes every file of the report. False with `error` when a file cannot be written; a
/// missing or failing gnuplot is no failure (the tables are still there) but sets `warning`.
bool WriteSimulationReport(const std::filesystem::path& folder, const SimulationSettings& settings,
                           const std::vector<SeedRun>& runs, std::string& error, std::string& warning);

/// Per level of the campaign, over the seeds that cleared it.
struct LevelSpread {
    int level = 0;
    int seeds = 0;
    double median = 0.0;
    double min = 0.0;
    double max = 0.0;
};
std::vector<LevelSpread> SecondsPerLevel(const std::vector<SeedRun>& runs);

/// The rows of levels.csv (with its header line), as written.
std::string LevelsCsv(const std::vector<SeedRun>& runs);

}  // namespace ringshot
