#pragma once
// The --dump-state report: a JSON object of the game's state at exit. Parts of the game add
// their own fields with Add().

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace ringshot {

class StateDump {
public:
    using Section = std::function<nlohmann::json()>;
    /// Adds a top-level field computed when the dump is written.
    static void Add(std::string name, Section section);
    static nlohmann::json Build();
    /// Every preference with its value.
    static nlohmann::json Preferences();
    /// Writes a dump atomically; false (with one error line) when the file cannot be written.
    static bool Write(const std::string& file, const nlohmann::json& dump);

private:
    static std::vector<std::pair<std::string, Section>>& Sections();
};

}  // namespace ringshot
