/*
 * Reads the environment afresh on each call; the built-in path defaults to a relative folder.
 */
#include "ContentFolder.h"

#include <cstdlib>

#ifndef RINGSHOT_ASSETS_DIR
#define RINGSHOT_ASSETS_DIR "assets"
#endif

namespace ringshot {

std::string ContentFolder() {
    if (const char* overridden = std::getenv("RINGSHOT_ASSETS")) return overridden;
    return RINGSHOT_ASSETS_DIR;
}

}  // namespace ringshot
