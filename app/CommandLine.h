#pragma once
// The ringshot command line.

#include <optional>
#include <string>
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
    // The wall clock (offline time, save stamps) runs this many seconds ahead (behind when negative).
    long long clockOffsetSeconds = 0;
};

/// Parses argv; on a bad argument returns nothing and sets `error`.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
/// The text of --help.
std::string UsageText();

}  // namespace ringshot
