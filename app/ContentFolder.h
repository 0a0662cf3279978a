#pragma once
// Where the game's content (scenes, templates, data assets) is read from.

#include <string>

namespace ringshot {

/// $RINGSHOT_ASSETS when set, else the content folder the game was built with.
std::string ContentFolder();

}  // namespace ringshot
