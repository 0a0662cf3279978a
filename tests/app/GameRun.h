/*
 * Starts the game binary as a separate process on a temporary data folder and gathers what it left
 * behind: exit code, console output, log and state dump. Each run writes its script to a numbered
 * file, builds a shell command around it, waits for the process to end and then reads the results.
 * Successive runs share the data folder, so preferences and files put there before a run are found
 * by that run and by later ones.
 */
#pragma once
// Runs the real ringshot binary with a script and reads back its state dump and log.

#include "platform/storage/Preferences.h"
#include "platform/storage/StorageSystem.h"
#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace ringshot::testing {

// An exitCode of -1 means the process couldn't be started or didn't exit normally. `state` stays
// null when no dump was written, and is a discarded value when the dump isn't valid JSON.
struct GameRunResult {
    int exitCode = -1;
    nlohmann::json state;
    std::string log;
    std::string output;  // stdout and stderr
};

class GameRun {
public:
    /// Each GameRun has its own data folder; runs of one GameRun share it (a restart).
    GameRunResult Run(const std::string& script, int frames, const std::string& extraArgs = "--headless") {
        // A new number per run keeps a run that wrote no dump or log from being given the files of
        // the one before.
        scriptCount_++;
        const std::string scriptFile =
            (work_.path() / ("script" + std::to_string(scriptCount_) + ".txt")).string();
        const std::string dumpFile =
            (work_.path() / ("state" + std::to_string(scriptCount_) + ".json")).string();
        const std::string logFile = (work_.path() / ("log" + std::to_string(scriptCount_) + ".txt")).string();
        std::ofstream(scriptFile) << script;
        // extraArgs goes in unquoted so that it can hold several options; paths are quoted for the
        // shell. Passing it replaces the default, so callers must repeat --headless.
        const std::string command = std::string(RINGSHOT_BINARY) + " " + extraArgs + " --frames " +
                                    std::to_string(frames) + " --data-dir '" + data_.str() + "' --script '" +
                                    scriptFile + "' --dump-state '" + dumpFile + "' --log '" + logFile +
                                    "' --seed " + std::to_string(seed_) + " 2>&1";
        GameRunResult result;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
            const int status = pclose(pipe);
            result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::ifstream dump(dumpFile);
        if (dump) result.state = nlohmann::json::parse(dump, nullptr, false);
        result.log = ReadText(logFile);
        return result;
    }
    /// Stores preferences in the data folder before a run, as a returning player has them.
    void SeedPreferences(const std::map<std::string, int>& ints,
                         const std::map<std::string, float>& floats = {}) {
        // Opens the folder through this process's own storage singleton, and closes it again
        // before a run opens the same folder.
        engine::StorageSystem& storage = engine::StorageSystem::Instance();
        storage.Open(data_.path());
        for (const auto& [key, value] : ints) engine::Preferences::SetInt(key, value);
        for (const auto& [key, value] : floats) engine::Preferences::SetFloat(key, value);
        storage.Close();
    }
    /// The random source's seed of the following runs (7 unless set).
    void SetSeed(int seed) { seed_ = seed; }
    void WriteDataFile(const std::string& name, const std::string& text) const { data_.Write(name, text); }
    std::string DataFile(const std::string& name) const { return ReadText((data_.path() / name).string()); }
    const engine::testing::TempFolder& data() const { return data_; }
    const engine::testing::TempFolder& work() const { return work_; }

    // A file that can't be opened gives an empty string, not an error.
    static std::string ReadText(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }

private:
    // data_ is what a restart finds again; work_ keeps scripts, dumps and logs out of the game's
    // own folder.
    engine::testing::TempFolder data_, work_;
    int scriptCount_ = 0;
    int seed_ = 7;
};

}  // namespace ringshot::testing
