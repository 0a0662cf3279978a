/*
 * Saves a record that refers to content assets, reopens the storage and checks that the references
 * lead to the very same asset objects. The record's described fields decide what is written, and
 * the asset database turns stored asset paths back into pointers. Damaged saves are then written
 * as raw JSON to show that loading falls back to the caller's default. Storage and asset database
 * are shared by the process, so the test clears the database at the start and closes both down at
 * the end.
 */
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentSaveCodec.h"
#include "platform/core/TypeBuilder.h"
#include "platform/storage/SaveFiles.h"
#include "platform/storage/StorageSystem.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class Palette : public DataAsset {
    RS_OBJECT(Palette, DataAsset)
public:
    int hue = 0;
};
RS_DEFINE(Palette, "engine.testing") {
    type.Field("hue", &Palette::hue);
}

struct Loadout {
    int level = 0;
    glm::vec3 offset{0.0f};
    Ref<Palette> palette;
    std::vector<Ref<Palette>> spares;
    // The names given here are the keys in the saved JSON, which the damaged saves below rely on.
    static void Describe(RecordFields<Loadout>& r) {
        r.Field("level", &Loadout::level)
            .Field("offset", &Loadout::offset)
            .Field("palette", &Loadout::palette)
            .Field("spares", &Loadout::spares);
    }
};

TEST(ContentSaveCodec, AssetReferencesComeBackAsTheSameAssetAfterARestart) {
    Palette::StaticType();  // named by the content below, registered as a library's RegisterTypes() would
    TempFolder content, data;
    AssetDatabase::Clear();
    AssetDatabase::SetRoot(content.str());
    content.Write("Palettes/Warm.json", R"({"type": "Palette", "fields": {"hue": 30}})");
    content.Write("Palettes/Cold.json", R"({"type": "Palette", "fields": {"hue": 200}})");
    auto* warm = AssetDatabase::Load<Palette>("Palettes/Warm");
    auto* cold = AssetDatabase::Load<Palette>("Palettes/Cold");
    ASSERT_TRUE(warm && cold);

    // Closing and reopening the same folder stands for the restart. The asset database is not
    // cleared between, so comparing with warm and cold by address is valid.
    StorageSystem::Instance().Open(data.path());
    SaveFiles::Save("loadout", Loadout{3, {1, 2, 3}, warm, {cold, warm}}, "Player");
    StorageSystem::Instance().Close();

    StorageSystem::Instance().Open(data.path());
    const Loadout loaded = SaveFiles::Load("loadout", "Player", Loadout{});
    EXPECT_EQ(loaded.level, 3);
    EXPECT_EQ(loaded.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(loaded.palette.Get(), warm);
    ASSERT_EQ(loaded.spares.size(), 2u);
    EXPECT_EQ(loaded.spares[0].Get(), cold);

    // A reference to an asset that no longer exists, or a value of the wrong shape: the default, one warning.
    LogCapture capture;
    Log::SetConsoleEnabled(false);
    SaveFiles::SaveJson("broken", nlohmann::json{{"palette", {{"asset", "Palettes/Gone"}}}}, "Player");
    SaveFiles::SaveJson("shape", nlohmann::json{{"level", "three"}}, "Player");
    // Levels 7 and 8 differ from the record's own 0, so each result can be traced to the default
    // passed in.
    Loadout seven, eight;
    seven.level = 7;
    eight.level = 8;
    EXPECT_EQ(SaveFiles::Load("broken", "Player", seven).level, 7);
    EXPECT_EQ(SaveFiles::Load("shape", "Player", eight).level, 8);
    EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 2u);
    StorageSystem::Instance().Close();
    AssetDatabase::Clear();
}

}  // namespace
}  // namespace engine::testing
