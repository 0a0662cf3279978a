#include "platform/storage/BoundedJson.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
namespace {

/// Thrown from the parser callback: it ends the parse at the first container past the bound.
struct TooDeep {};

}  // namespace

JsonRead ParseBoundedJson(std::string_view text, nlohmann::json& out, std::string& error,
                          const JsonBounds& bounds) {
    out = nlohmann::json(nlohmann::json::value_t::discarded);
    if (text.size() > bounds.maxBytes) {
        error = "it is larger than " + std::to_string(bounds.maxBytes) + " bytes (" +
                std::to_string(text.size()) + ")";
        return JsonRead::TooLarge;
    }
    // The callback sees how many containers enclose the one starting, so the parse stops as
    // soon as one would pass the bound, however deep the text goes on.
    const auto bound = [&bounds](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= bounds.maxDepth) throw TooDeep{};
        return true;
    };
    try {
        out = nlohmann::json::parse(text, bound);
    } catch (const TooDeep&) {
        out = nlohmann::json(nlohmann::json::value_t::discarded);
        error = "it is nested deeper than " + std::to_string(bounds.maxDepth) + " levels";
        return JsonRead::TooDeep;
    } catch (const nlohmann::json::exception& e) {
        // Malformed text, and also a number beyond a double's range (out_of_range): not ours to use.
        out = nlohmann::json(nlohmann::json::value_t::discarded);
        error = e.what();
        return JsonRead::NotJson;
    }
    return JsonRead::Parsed;
}

}  // namespace engine
