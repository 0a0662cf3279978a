// Every reader of outside JSON refuses text nested or sized past what the game could need with
// one line, instead of overflowing the stack while copying or dumping it.

#include "editor/EditorSettingsFile.h"
#include "platform/content/AssetDatabase.h"
#include "platform/services/RemoteConfig.h"
#include "platform/storage/BoundedJson.h"
#include "platform/storage/SaveFileStore.h"
#include "ringsave/JsonSave.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tests/platform/storage/TempDataFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

/// `depth` arrays inside each other around a number.
std::string Nested(int depth) {
    // Nested(2) is "[[1]]", and Nested(0) is the bare number.
    return std::string(static_cast<std::size_t>(depth), '[') + "1" +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(BoundedJson, TheBoundsAreExactAndSayWhichWasPassed) {
    nlohmann::json out;
    std::string error;
    // The limit itself still parses and one level more doesn't, which pins the comparison on both
    // sides.
    EXPECT_EQ(ParseBoundedJson(Nested(JsonBounds::kDepth), out, error), JsonRead::Parsed) << error;
    EXPECT_EQ(ParseBoundedJson(Nested(JsonBounds::kDepth + 1), out, error), JsonRead::TooDeep);
    EXPECT_EQ(error, "it is nested deeper than 64 levels");
    EXPECT_TRUE(out.is_discarded());
    JsonBounds small;
    // Lowers the size limit alone. "[1,2,3,4]" has 9 characters and a single level, so size is the
    // one bound it passes, and the message gives both the limit and the actual size.
    small.maxBytes = 8;
    EXPECT_EQ(ParseBoundedJson("[1,2,3,4]", out, error, small), JsonRead::TooLarge);
    EXPECT_EQ(error, "it is larger than 8 bytes (9)");
    // Cut-off text within both bounds must be reported as not JSON, apart from the two refusals.
    EXPECT_EQ(ParseBoundedJson("[1,", out, error), JsonRead::NotJson);
}

TEST(BoundedJson, EveryReaderRefusesDeepNestingWithOneLine) {
    // Far past the 64 levels allowed, and deep enough that a reader recursing once per level would
    // risk its stack.
    constexpr int kDeep = 100'000;
    const std::string deep = Nested(kDeep);
    TempDataFolder data;
    TempFolder content;
    // Creates missing parent folders first. The temporary stream is closed when the statement
    // ends, so the reader finds the whole text.
    const auto write = [](const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    };
    // Each row puts the deep text where its reader expects outside data, runs the reader and
    // checks that it yields nothing. `names` is what the log line must contain so that a player or
    // maintainer can tell which file or key was refused.
    const struct {
        const char* reader;
        std::function<void()> read;
        const char* names;  // a word of the line
    } readers[] = {
        {"remote configuration",
         [&] {
             write(data / "remote.json", "{\"levels\": " + deep + "}");
             Vantrock::RemoteConfig::LoadFile((data / "remote.json").string());
             EXPECT_FALSE(Vantrock::RemoteConfig::GetString("levels"));
         },
         "remote.json"},
        {"editor settings",
         [&] {
             write(data / Game::Scripts::UI::Editors::EditorSettingsFile::kFileName,
                   "{\"password\": " + deep + "}");
             // Takes no path, so the file has to lie in the data folder that `data` sets up. The
             // ring progress reader below works the same way.
             EXPECT_FALSE(Game::Scripts::UI::Editors::EditorSettingsFile::ReadPasswordDigest());
         },
         "editor_settings.json"},
        {"ring progress file",
         [&] {
             write(data / ZarvoGame::JsonSave::FileName, "{\"listOfListLayers\": " + deep + "}");
             EXPECT_FALSE(ZarvoGame::JsonSave::Read());
         },
         "cell.json"},
        {"content asset",
         [&] {
             content.Write("Resources/Deep.json", "{\"type\": \"GameSettings\", \"fields\": " + deep + "}");
             AssetDatabase::SetRoot(content.str());
             EXPECT_EQ(AssetDatabase::Load("Resources/Deep"), nullptr);
             // The asset root is shared state; clearing it keeps this temporary folder from
             // serving later loads.
             AssetDatabase::Clear();
         },
         "Deep.json"},
        {"save-file value",
         [&] {
             SaveFileStore store;
             // The value is handed over as text with no file involved, so the log line is expected
             // to name its key.
             store.Load("progress", "offset", deep);
             EXPECT_EQ(store.Find("progress", "offset"), nullptr);
         },
         "offset"},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.reader);
        // A new capture for each row, made before the read, so that the count below covers one
        // reader's lines.
        LogCapture log;
        r.read();
        const std::vector<std::string> lines = log.Texts();
        // Exactly one line: silence would hide the refusal, and the checks below index lines[0].
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(r.names), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("nested deeper than 64 levels"), std::string::npos) << lines[0];
    }
    // The remote configuration is static and was loaded by the first row, so it is emptied for the
    // tests that follow in this process.
    Vantrock::RemoteConfig::Clear();
}

}  // namespace
}  // namespace engine::testing
