#pragma once
// The remote level order: template names in play order and for the random pool.

#include <string>
#include <vector>

namespace Game::Scripts::LevelManagement {

struct LevelOrders {
    std::vector<std::string> defaults;
    std::vector<std::string> randoms;

    /// "defaults: [" / names joined by ",\n" / "]" / "---------" / "randoms: [" / names / "]".
    std::string ToString() const;
};

}  // namespace Game::Scripts::LevelManagement
