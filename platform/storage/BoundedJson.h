#pragma once
// Every reader of outside JSON (settings, saved values, remote configuration, the progress file,
// content) parses through here: text larger or nested deeper than the game could ever need is
// refused before it can exhaust the stack (dumping, copying) or the memory.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct JsonBounds {
    /// Settings and saved values are a few kilobytes; content files stay under a megabyte.
    static constexpr std::size_t kSettingsBytes = std::size_t{4} << 20;
    static constexpr std::size_t kContentBytes = std::size_t{32} << 20;
    /// Arrays and objects inside each other; the deepest shipped file has 11.
    static constexpr int kDepth = 64;

    std::size_t maxBytes = kSettingsBytes;
    int maxDepth = kDepth;
};

enum class JsonRead { Parsed, NotJson, TooLarge, TooDeep };

/// Parses `text` into `out`. Anything but Parsed leaves `out` discarded and says why in `error`:
/// the library's parse error for NotJson, the bound that was passed otherwise.
JsonRead ParseBoundedJson(std::string_view text, nlohmann::json& out, std::string& error,
                          const JsonBounds& bounds = {});

}  // namespace engine
