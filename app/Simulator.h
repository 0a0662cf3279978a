#pragma once
// --simulate: plays the shipped campaign headless with a simulated player, for designers who
// balance levels. Every seed is one whole game on a thread of its own (its own objects, clock,
// physics, random source and data folder), so seeds run side by side and each run repeats
// exactly. What the games record is written out by SimulationReport.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ringshot {

struct Options;

/// What the simulated player buys after a tap: the cheapest affordable upgrade, or always one
/// line (waiting until it is affordable; once it is at its limit, the cheapest).
enum class SimulationStrategy { Cheapest, Cooldown, Shooters, Balls };

struct SimulationSettings {
    int levels = 30;
    int seeds = 8;
    std::uint64_t firstSeed = 1;
    float tapsPerSecond = 4.0f;
    SimulationStrategy strategy = SimulationStrategy::Cheapest;
    /// Games played at once; 0: one per core the process may use.
    int threads = 0;
    /// A level not cleared in this many seconds of game time ends that seed's campaign.
    double levelSecondsLimit = 900.0;
    /// The content folder; empty: the game's own.
    std::string contentDir;
};

/// One level as one seed's player played it.
struct LevelRecord {
    std::uint64_t seed = 0;
    int level = 0;  // 1 for the first level of the campaign
    std::string templateName;
    bool cleared = false;
    double seconds = 0.0;  // game time from the level's load to its win (or to the give-up)
    int taps = 0;
    long long ballsFired = 0;
    long long strikes = 0;
    long long moneyEarned = 0;
    long long moneySpent = 0;
    int upgradesBought = 0;
    int buffsPicked = 0;

    bool operator==(const LevelRecord&) const = default;
};

/// The game once a second.
struct TimelineSample {
    std::uint64_t seed = 0;
    double time = 0.0;
    int level = 0;
    int money = 0;
    double ballsInFlight = 0.0;  // on average over the second before
    /// The level each upgrade line has reached (1 before any purchase).
    int cooldownLevel = 1;
    int shootersLevel = 1;
    int ballsLevel = 1;

    bool operator==(const TimelineSample&) const = default;
};

struct PurchaseRecord {
    std::uint64_t seed = 0;
    double time = 0.0;
    int level = 0;
    int line = 0;  // 0 cooldown, 1 shooters, 2 everlasting balls
    int price = 0;
    bool reachedLimit = false;  // the line can be bought no more

    bool operator==(const PurchaseRecord&) const = default;
};

struct SeedRun {
    std::uint64_t seed = 0;
    std::vector<LevelRecord> levels;
    std::vector<TimelineSample> timeline;
    std::vector<PurchaseRecord> purchases;
    /// Why the game could not be played (content unreadable, no data folder); empty when it was.
    std::string error;
};

/// The name of a strategy on the command line, and back.
const char* StrategyName(SimulationStrategy strategy);
std::optional<SimulationStrategy> StrategyFromName(const std::string& name);
/// The name of an upgrade line in the report ("cooldown", "shooters", "balls").
const char* UpgradeLineName(int line);

/// Plays every seed's campaign, each game on a new thread, `settings.threads` at once; the runs
/// in seed order. `levelDone` is called after each level, from any of those threads.
std::vector<SeedRun> SimulateSeeds(const SimulationSettings& settings,
                                   const std::function<void()>& levelDone = {});

/// The whole of --simulate: plays, shows progress, writes the report; the exit status.
int RunSimulation(const Options& options);

}  // namespace ringshot
