#include "ringsave/JsonSave.h"

#include "platform/base/Log.h"
#include "platform/storage/BoundedJson.h"
#include "platform/storage/FileStore.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace ZarvoGame {
namespace {

using nlohmann::json;

// Each reader takes a missing key as the field's default and refuses a present key of the
// wrong type, so a half-valid file never turns into a half-applied record.

/// A JSON integer within the 32-bit range of the points.
bool FitsInt(const json& j) {
    if (j.is_number_unsigned())
        return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!j.is_number_integer()) return false;
    const auto value = j.get<std::int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

bool ReadBrick(const json& j, ListClassProperties& brick) {
    if (!j.is_object()) return false;
    if (auto it = j.find("brickCount"); it != j.end()) {
        if (!FitsInt(*it)) return false;
        brick.brickCount = it->get<int>();
    }
    if (auto it = j.find("brickControl"); it != j.end()) {
        if (!it->is_boolean()) return false;
        brick.brickControl = it->get<bool>();
    }
    return true;
}

bool ReadRing(const json& j, ListLayers& ring) {
    if (!j.is_object()) return false;
    auto it = j.find("listOflistClassProperties");
    if (it == j.end()) return true;
    if (!it->is_array()) return false;
    for (const json& item : *it) {
        ListClassProperties brick;
        if (!ReadBrick(item, brick)) return false;
        ring.listOflistClassProperties.push_back(brick);
    }
    return true;
}

void AppendBrick(std::string& out, const ListClassProperties& brick) {
    out += "{\"brickCount\":";
    out += std::to_string(brick.brickCount);
    out += ",\"brickControl\":";
    out += brick.brickControl ? "true" : "false";
    out += '}';
}

void AppendRing(std::string& out, const ListLayers& ring) {
    out += "{\"listOflistClassProperties\":[";
    for (std::size_t i = 0; i < ring.listOflistClassProperties.size(); ++i) {
        if (i > 0) out += ',';
        AppendBrick(out, ring.listOflistClassProperties[i]);
    }
    out += "]}";
}

}  // namespace

std::string JsonSave::ToJson(const ListClass& cell) {
    std::string out = "{\"listOfListLayers\":[";
    for (std::size_t i = 0; i < cell.listOfListLayers.size(); ++i) {
        if (i > 0) out += ',';
        AppendRing(out, cell.listOfListLayers[i]);
    }
    out += "]}";
    return out;
}

std::optional<ListClass> JsonSave::FromJson(const std::string& text) {
    std::string refusal;
    return Parse(text, refusal);
}

std::optional<ListClass> JsonSave::Parse(const std::string& text, std::string& refusal) {
    json root;
    std::string error;
    const engine::JsonRead read = engine::ParseBoundedJson(text, root, error);
    if (read == engine::JsonRead::TooLarge || read == engine::JsonRead::TooDeep) refusal = error;
    if (!root.is_object()) return std::nullopt;  // also what a parse failure yields
    ListClass cell;
    auto it = root.find("listOfListLayers");
    if (it == root.end()) return cell;
    if (!it->is_array()) return std::nullopt;
    for (const json& item : *it) {
        ListLayers ring;
        if (!ReadRing(item, ring)) return std::nullopt;
        cell.listOfListLayers.push_back(std::move(ring));
    }
    return cell;
}

bool JsonSave::Save(const ListClass& cell) {
    // Off the frame: its sync waits for the disk, 15-30 ms at a level start or a win.
    return engine::FileStore::WriteAllTextInBackground(FileName, ToJson(cell));
}

std::optional<ListClass> JsonSave::Read() {
    if (!engine::FileStore::Exists(FileName)) return std::nullopt;
    const std::optional<std::string> text = engine::FileStore::ReadAllText(FileName);
    if (!text) return std::nullopt;  // the file store has logged why
    std::string refusal;
    std::optional<ListClass> cell = Parse(*text, refusal);
    if (cell) return cell;
    const std::string why =
        refusal.empty() ? "does not hold a ring progress record" : "is refused (" + refusal + ")";
    // Kept for a look instead of being overwritten by the next save of the fresh level.
    std::string error;
    if (const std::optional<std::string> aside = engine::FileStore::MoveAsideCorrupt(FileName, error))
        engine::Log::Warning("{} {}; nothing is restored (set aside as {})", FileName, why, *aside);
    else
        engine::Log::Warning("{} {}; nothing is restored (it cannot be set aside: {})", FileName, why, error);
    return cell;
}

}  // namespace ZarvoGame
