// Renders the game's sounds and writes them, with their clip assets, to assets/Sounds (or the
// folder given). The output is the same byte for byte on every run.

#include "platform/audio/GameSounds.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : RINGSHOT_AUDIO_DIR;
    std::string error;
    if (!engine::GameSounds::WriteAll(folder, error)) {
        std::fprintf(stderr, "make_sounds: %s\n", error.c_str());
        return 1;
    }
    for (std::string_view name : engine::GameSounds::Names())
        std::printf("%s/%.*s.wav\n", folder.c_str(), static_cast<int>(name.size()), name.data());
    return 0;
}
