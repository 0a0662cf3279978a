/*
 * Formats a level order as readable text with one name per line; names A and B join as "A," and
 * "B", with no comma after the last.
 */
#include "level/LevelOrders.h"

namespace Game::Scripts::LevelManagement {
namespace {
std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) joined += ",\n";
        joined += names[i];
    }
    return joined;
}
}  // namespace

std::string LevelOrders::ToString() const {
    return "defaults: [\n" + Join(defaults) + "\n]\n---------\nrandoms: [\n" + Join(randoms) + "\n]";
}

}  // namespace Game::Scripts::LevelManagement
