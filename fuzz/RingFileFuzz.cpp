// Fuzz target: the ring progress file, cell.json, read from the data folder as a level start
// reads it. A record that is accepted is written back at quit, so it must read back the same.

#include "fuzz/FuzzSupport.h"
#include "platform/storage/DataFolder.h"
#include "ringsave/JsonSave.h"

using ZarvoGame::JsonSave;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ringshot::fuzz::QuietLog();
    engine::DataFolder::SetRoot(ringshot::fuzz::ScratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = ringshot::fuzz::ScratchFolder();
    ringshot::fuzz::EmptyFolder(folder);
    ringshot::fuzz::WriteInput(folder / JsonSave::FileName, data, size);
    const std::optional<ZarvoGame::ListClass> cell = JsonSave::Read();
    if (cell) {
        const std::string text = JsonSave::ToJson(*cell);
        const std::optional<ZarvoGame::ListClass> again = JsonSave::FromJson(text);
        if (!again || JsonSave::ToJson(*again) != text) __builtin_trap();
    }
    return 0;
}
