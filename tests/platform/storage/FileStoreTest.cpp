/*
 * Checks FileStore against a real temporary folder: text goes in through WriteAllText and comes
 * back through ReadAllText, while the folder's own listing shows what is left on disk. That
 * listing is how leftover temporaries are noticed, since the FileStore calls answer only for the
 * name they are given. A LogCapture set up before the calls under test counts their messages.
 * Refused or failed calls must return false or an empty optional and log an error, whereas reading
 * a missing file gives the empty optional without a log line.
 */
#include "platform/base/Log.h"
#include "platform/storage/FileStore.h"
#include "support/LogCapture.h"

#include "TempDataFolder.h"
#include "support/TextShape.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace engine {
namespace {

class FileStoreTest : public ::testing::Test {
protected:
    // Built anew for each test, so names such as "cell.json" never meet files of another test. The
    // relative names given to FileStore resolve inside this folder.
    testing::TempDataFolder folder;
};

TEST_F(FileStoreTest, WriteReadOverwriteAndNoTemporaryLeftBehind) {
    LogCapture capture;
    EXPECT_FALSE(FileStore::Exists("cell.json"));
    EXPECT_EQ(FileStore::ReadAllText("cell.json"), std::nullopt);  // missing is not an error

    ASSERT_TRUE(FileStore::WriteAllText("cell.json", R"({"listOfListLayers":[]})"));
    EXPECT_TRUE(FileStore::Exists("cell.json"));
    EXPECT_EQ(FileStore::ReadAllText("cell.json"), R"({"listOfListLayers":[]})");

    ASSERT_TRUE(FileStore::WriteAllText("cell.json", "second"));
    // The explicit length 3 keeps the zero byte and the 'b' after it; a plain C string would end
    // after "a". The path also shows that missing parent folders are created.
    ASSERT_TRUE(FileStore::WriteAllText("nested/dir/other.txt", std::string("a\0b", 3)));
    EXPECT_EQ(FileStore::ReadAllText("cell.json"), "second");
    EXPECT_EQ(FileStore::ReadAllText("nested/dir/other.txt"), std::string("a\0b", 3));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"cell.json", "nested"}));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(FileStoreTest, EscapingNamesAreRefusedAndNothingIsWrittenOutside) {
    const std::filesystem::path outside = folder.path().parent_path();
    // "a/../../b" starts inside the folder but climbs one level above it, so checking only the
    // first component would miss it.
    for (const char* name : {"../x", "/etc/passwd", "a/../../b", ""}) {
        SCOPED_TRACE(name);
        LogCapture capture;
        EXPECT_FALSE(FileStore::WriteAllText(name, "escape"));
        EXPECT_EQ(FileStore::ReadAllText(name), std::nullopt);
        EXPECT_FALSE(FileStore::Exists(name));
        EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 3u);  // one per refused call
    }
    EXPECT_FALSE(std::filesystem::exists(outside / "x"));
    EXPECT_FALSE(std::filesystem::exists(outside / "b"));
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(FileStoreTest, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    // A non-empty folder where the file should go: the final rename fails.
    ASSERT_TRUE(FileStore::WriteAllText("cell.json/inner", "keep"));
    LogCapture capture;
    // "cell.json" is a folder here because "cell.json/inner" was written first, so the new text
    // has nowhere to land.
    EXPECT_FALSE(FileStore::WriteAllText("cell.json", "new"));
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(FileStore::ReadAllText("cell.json/inner"), "keep");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"cell.json"}));
}

TEST_F(FileStoreTest, ReaderSeesTheOldOrTheNewTextNeverATornOne) {
    // Large enough that a plain truncate-and-write would be caught half done.
    const std::string first(256 * 1024, 'a');
    const std::string second(300 * 1024, 'b');
    ASSERT_TRUE(FileStore::WriteAllText("big.txt", first));
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done) {
            const std::optional<std::string> text = FileStore::ReadAllText("big.txt");
            // The file exists before the thread starts, so an empty result counts as torn too: a
            // replacement must not leave a moment without the file.
            if (!text || (*text != first && *text != second)) ++torn;
            ++reads;
        }
    });
    // Even rounds write the 'b' text and odd rounds the 'a' text. As the file starts with 'a',
    // each round changes both content and length.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(FileStore::WriteAllText("big.txt", i % 2 ? first : second));
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0) << "of " << reads.load() << " reads";
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"big.txt"}));
}

TEST_F(FileStoreTest, SetAsideCorruptKeepsTheBytesUnderTheCorruptName) {
    ASSERT_TRUE(FileStore::WriteAllText("cell.json", "{not json"));
    LogCapture capture;
    ASSERT_TRUE(FileStore::SetAsideCorrupt("cell.json", "not a ring-state record"));
    EXPECT_FALSE(FileStore::Exists("cell.json"));
    const std::vector<std::string> names = folder.Names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(engine::testing::HasShape(names[0], "cell.json.corrupt-99999999-999999")) << names[0];
    EXPECT_EQ(testing::TempDataFolder::ReadBytes(folder / names[0]), "{not json");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(capture.Lines()[0].text.find(names[0]), std::string::npos);

    // A second one in the same second gets a name of its own.
    ASSERT_TRUE(FileStore::WriteAllText("cell.json", "again"));
    ASSERT_TRUE(FileStore::SetAsideCorrupt("cell.json", "still bad"));
    EXPECT_EQ(folder.Names().size(), 2u);
}

}  // namespace
}  // namespace engine
