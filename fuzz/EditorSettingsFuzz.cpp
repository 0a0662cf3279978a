// Fuzz target: the editor settings override in the data folder, read for the PIN digest and
// rewritten (keeping its other keys) as `--set-editor-pin` does.

#include "editor/EditorSettingsFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/storage/DataFolder.h"

using Game::Scripts::UI::Editors::EditorSettingsFile;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ringshot::fuzz::QuietLog();
    engine::DataFolder::SetRoot(ringshot::fuzz::ScratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = ringshot::fuzz::ScratchFolder();
    ringshot::fuzz::EmptyFolder(folder);
    ringshot::fuzz::WriteInput(folder / EditorSettingsFile::kFileName, data, size);
    EditorSettingsFile::ReadPasswordDigest();
    if (EditorSettingsFile::WritePasswordDigest("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$ZGlnZXN0")) {
        const std::optional<std::string> digest = EditorSettingsFile::ReadPasswordDigest();
        if (!digest || *digest != "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$ZGlnZXN0") __builtin_trap();
    }
    return 0;
}
