#include "ringsave/JsonSave.h"

namespace ZarvoGame {

std::string JsonSave::ToJson(const ListClass&) { return {}; }
std::optional<ListClass> JsonSave::FromJson(const std::string&) { return std::nullopt; }
bool JsonSave::Save(const ListClass&) { return false; }
std::optional<ListClass> JsonSave::Read() { return std::nullopt; }

}  // namespace ZarvoGame
