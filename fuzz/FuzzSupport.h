#pragma once
// What the fuzz targets share: a scratch folder of this process for the readers that take
// files, and a quiet log (a log line per input would take most of the time of a run).

#include "platform/base/Log.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace ringshot::fuzz {

/// The folder, made on first use and removed at a normal exit. Under /dev/shm when there is
/// one: the files written for every input then never reach a disk.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
        const std::filesystem::path made = base / ("ringshot-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return made;
    }();
    return folder;
}

/// Empties `folder`, so what one input left behind (a set-aside copy, a temporary file) cannot
/// change how the next one is read.
inline void EmptyFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

/// Replaces `path` with the bytes of one input.
inline void WriteInput(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void QuietLog() {
    engine::Log::SetConsoleEnabled(false);
}

}  // namespace ringshot::fuzz
