// A ring progress file that holds no record is kept for a look, not overwritten by the next
// save; temporary files of writes a kill interrupted are cleaned at the next start.
#include "platform/storage/FileStore.h"
#include "ringsave/JsonSave.h"

#include "platform/storage/TempDataFolder.h"
#include "support/LogCapture.h"
#include "support/TextShape.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>

namespace engine::testing {
namespace {

using ZarvoGame::JsonSave;
using ZarvoGame::ListClass;

TEST(RingProgressSetAside, ABadFileIsSetAsideUnderTheCorruptNameAndTheNextSaveLeavesIt) {
    TempDataFolder folder;
    const std::string bad = R"({"listOfListLayers":[{"listOflistClassProperties":[{"brickCount":"ten"}]}]})";
    TempDataFolder::WriteBytes(folder / "cell.json", bad);
    LogCapture log;
    EXPECT_FALSE(JsonSave::Read().has_value());
    const std::vector<std::string> names = folder.Names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(HasShape(names[0], "cell.json.corrupt-99999999-999999")) << names[0];
    EXPECT_EQ(TempDataFolder::ReadBytes(folder / names[0]), bad);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(names[0]), std::string::npos) << log.Lines()[0].text;

    ASSERT_TRUE(JsonSave::Save(ListClass{}));
    FileStore::FlushWrites();  // the folder is listed as it is, not through the file store
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"cell.json", names[0]}));
    EXPECT_EQ(TempDataFolder::ReadBytes(folder / names[0]), bad);
}

// Above the largest pid Linux hands out (2^22): no process runs under it.
constexpr const char* kNoProcess = "9999999";

TEST(RingProgressSetAside, TemporaryFilesOfFinishedWritersAreRemovedAndOthersKept) {
    TempDataFolder folder;
    const std::string dead = kNoProcess;
    const std::string alive = std::to_string(::getppid());
    for (const std::string& name :
         {std::string("cell.json"), "cell.json.tmp-" + dead + "-0",
          "editor_settings.json.tmp-" + dead + "-12", "cell.json.tmp-" + alive + "-3",
          std::string("notes.tmp-old"), "cell.json.tmp-" + dead + "-x"})
        TempDataFolder::WriteBytes(folder / name, "{}");
    EXPECT_EQ(FileStore::RemoveLeftoverTemporaries(), 2);
    std::vector<std::string> kept{"cell.json", "cell.json.tmp-" + alive + "-3",
                                  "cell.json.tmp-" + dead + "-x", "notes.tmp-old"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(folder.Names(), kept);
}

}  // namespace
}  // namespace engine::testing
