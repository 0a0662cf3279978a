// Fuzz target: the command line. An input is the arguments after the program name, each ended
// by a NUL byte, as the kernel hands them over.

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/WallClock.h"

#include <chrono>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ringshot::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(std::move(arg));
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (!arg.empty()) args.push_back(std::move(arg));
    std::string error;
    const std::optional<ringshot::Options> options = ringshot::ParseCommandLine(args, error);
    if (!options && error.empty()) __builtin_trap();  // a refused command line always says why
    if (options) {
        // Applied as the game applies it: an accepted offset must keep the clock's readings in range.
        engine::WallClock::SetOffset(std::chrono::seconds(options->clockOffsetSeconds));
        (void)engine::WallClock::Now();
        engine::WallClock::SetOffset({});
    }
    return 0;
}
