#pragma once
// The ringshot command line.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ringshot {

struct Options {
    bool help = false;
    bool headless = false;
    bool setEditorPin = false;
    bool autoplay =
        false;       // tap, buy and pick buffs by itself  // read a PIN from stdin, store its digest, exit
    int frames = 0;  // 0: until the player quits
    std::optional<std::string> dataDir;
    std::optional<unsigned long long> seed;
    std::optional<std::string> remoteConfig;
    std::optional<std::string> logFile;
    std::optional<std::string> scene;
    std::optional<std::string> script;
    std::optional<std::string> dumpState;
    std::optional<std::string> screenshot;
    // The window's first size in screen points, to see the game at other aspect ratios.
    std::optional<std::pair<int, int>> windowSize;
    // The wall clock (offline time, save stamps) runs this many seconds ahead (behind when negative).
    long long clockOffsetSeconds = 0;
    // --simulate: the balancing simulator plays the campaign headless and writes a report.
    bool simulate = false;
    int simulateLevels = 30;
    int simulateSeeds = 8;
    float simulateTapsPerSecond = 4.0f;
    std::string simulateStrategy = "cheapest";
    std::string simulateReport = "simulation-report";
    bool simulateOptionGiven = false;  // one of the four below --simulate, to refuse it alone
};

/// Parses argv; on a bad argument returns nothing and sets `error`.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
/// Checks what the options name on disk before anything is written: a --data-dir that is no
/// folder, a --script that is a folder, a --log whose folder is missing. False with one line
/// in `error` (values shown through TerminalText).
bool CheckOptionPaths(const Options& options, std::string& error);
/// The text of --help.
std::string UsageText();

}  // namespace ringshot
