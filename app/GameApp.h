#pragma once
// One run of the game: sets up storage, content, scenes and input from the options, runs the
// frame loop, and quits the way the player quitting would (quit steps run, data is saved).

#include "CommandLine.h"

namespace ringshot {

class GameApp {
public:
    explicit GameApp(Options options) : options_(std::move(options)) {}
    /// Returns the process exit status.
    int Run();

private:
    Options options_;
};

}  // namespace ringshot
