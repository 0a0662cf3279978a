/*
 * Gathers named pieces of the game's state into one JSON object and writes it to disk. Add stores
 * functions in one program-wide list, and Build runs them when it is called. Sections must
 * therefore be added first, yet they report the state at Build time.
 */
#include "StateDump.h"

#include "platform/base/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Time.h"

#include <filesystem>
#include <fstream>

namespace ringshot {

std::vector<std::pair<std::string, StateDump::Section>>& StateDump::Sections() {
    static std::vector<std::pair<std::string, Section>> sections;
    return sections;
}

void StateDump::Add(std::string name, Section section) {
    Sections().emplace_back(std::move(name), std::move(section));
}

nlohmann::json StateDump::Build() {
    nlohmann::json dump;
    dump["frame"] = engine::Time::frameCount();
    dump["timeScale"] = engine::Time::timeScale();
    dump["prefs"] = Preferences();
    // Sections run in the order they were added; a repeated name, or one such as "prefs", replaces
    // the earlier value.
    for (const auto& [name, section] : Sections()) dump[name] = section();
    return dump;
}

nlohmann::json StateDump::Preferences() {
    // Starts as an object, so that no preferences give {} and not null.
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : engine::Preferences::Entries())
        std::visit([&prefs, &key = key](const auto& v) { prefs[key] = v; }, value);
    return prefs;
}

bool StateDump::Write(const std::string& file, const nlohmann::json& dump) {
    const std::string temporary = file + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << dump.dump(2) << '\n';
        if (!out.good()) {
            engine::Log::Error("The state dump could not be written to {}", file);
            return false;
        }
    }
    // The stream is closed by now, and a file from an earlier dump stays whole until this rename.
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        engine::Log::Error("The state dump could not be written to {}: {}", file, ec.message());
        return false;
    }
    return true;
}

}  // namespace ringshot
