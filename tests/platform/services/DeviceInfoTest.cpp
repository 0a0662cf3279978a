/*
 * Checks the device identifier, the settable device facts and the values read from a running
 * engine. The identifier tests point the machine id at a file in a temporary folder, at an absent
 * file, or leave the default in place. DeviceInfo is reached through static calls, so its settings
 * outlive a test and TearDown has to put them back.
 */
#include "platform/base/Log.h"
#include "platform/services/DeviceInfo.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"
#include "support/TextShape.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

// Groups of 8 and 16 digits with a dash between: 25 characters that spell 12 bytes.
constexpr std::string_view kIdentifierForm = "ffffffff-ffffffffffffffff";

class DeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    // The temporary folder goes away with the fixture, so a path into it must not stay set for the
    // next test.
    void TearDown() override {
        DeviceInfo::SetMachineIdPath({});
        DeviceInfo::SetKind(DeviceKind::Desktop);
        DeviceInfo::SetGraphicsMemoryMB(0);
    }
    testing::TempFolder folder;
};

TEST_F(DeviceInfoTest, IdentifierIsAStableSaltedDigestNeverTheRawId) {
    const std::string machineId = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    // The file ends in a newline but the bare id is compared below, so the line end must not enter
    // the digest.
    folder.Write("machine-id", machineId + "\n");
    DeviceInfo::SetMachineIdPath(folder.path() / "machine-id");

    const std::string first = DeviceInfo::UniqueIdentifier();
    EXPECT_EQ(DeviceInfo::UniqueIdentifier(), first);
    EXPECT_EQ(first.size(), DeviceInfo::kIdentifierLength);
    EXPECT_TRUE(engine::testing::HasShape(first, kIdentifierForm)) << first;
    // Looks for the first 8 characters of the raw id, enough to notice it being copied through.
    EXPECT_EQ(first.find(machineId.substr(0, 8)), std::string::npos);
    // HMAC-SHA-256 keyed with the app's salt, first 12 bytes (checked with Python's hmac).
    EXPECT_EQ(first, "0cda1a7a-d98a03f3cecd1749");

    // Another machine gives another id; the same machine id always the same one.
    EXPECT_NE(DeviceInfo::IdentifierForMachineId("0123456789abcdef0123456789abcdef"), first);
    EXPECT_EQ(DeviceInfo::IdentifierForMachineId(machineId), first);
}

TEST_F(DeviceInfoTest, ThisMachinesIdentifierHasTheSameForm) {
    const std::string id = DeviceInfo::UniqueIdentifier();
    EXPECT_TRUE(engine::testing::HasShape(id, kIdentifierForm)) << id;
    std::ifstream in("/etc/machine-id");
    std::string raw;
    // A machine without this file fails the read and skips the comparison, so the test still
    // passes there.
    if (in >> raw) {
        EXPECT_EQ(id.find(raw.substr(0, 8)), std::string::npos);
    }
}

TEST_F(DeviceInfoTest, MissingMachineIdFallsBackToTheHostNameWithAWarning) {
    DeviceInfo::SetMachineIdPath(folder.path() / "absent");
    LogCapture log;
    const std::string id = DeviceInfo::UniqueIdentifier();
    EXPECT_TRUE(engine::testing::HasShape(id, kIdentifierForm)) << id;
    // The fallback takes the same digest route with "host:" before the name, so its result has the
    // usual form.
    EXPECT_EQ(id, DeviceInfo::IdentifierForMachineId("host:" + DeviceInfo::Name()));
    // Comparing the whole list also proves that no second warning was logged.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "DeviceInfo: no machine id found; the device identifier is derived from the host name"}));
}

TEST_F(DeviceInfoTest, FactsOfTheDeviceAndTheRunningEngine) {
    EXPECT_FALSE(DeviceInfo::Model().empty());
    EXPECT_FALSE(DeviceInfo::Name().empty());
    EXPECT_EQ(DeviceInfo::KindName(), "Desktop");
    DeviceInfo::SetKind(DeviceKind::Handheld);
    EXPECT_EQ(DeviceInfo::KindName(), "Handheld");

    EXPECT_EQ(DeviceInfo::GraphicsMemoryMB(), 0);  // unknown until the renderer asks the driver
    DeviceInfo::SetGraphicsMemoryMB(2048);
    EXPECT_EQ(DeviceInfo::GraphicsMemoryMB(), 2048);
    // A negative size is stored as 0, the same value that stands for unknown.
    DeviceInfo::SetGraphicsMemoryMB(-5);
    EXPECT_EQ(DeviceInfo::GraphicsMemoryMB(), 0);

    {
        // The inner block ends the world's life before the last check, which needs no engine
        // running.
        testing::TestWorld world;
        world.app().Scenes().RegisterScene("Game", [](Scene&) {});
        world.app().Scenes().LoadScene("Game");
        // Frames are compared as a difference, so the test does not depend on where the count
        // starts.
        const int before = DeviceInfo::FrameCount();
        world.Step(3);
        EXPECT_EQ(DeviceInfo::ActiveSceneName(), "Game");
        EXPECT_EQ(DeviceInfo::FrameCount(), before + 3);
    }
    EXPECT_EQ(DeviceInfo::ActiveSceneName(), "") << "no engine runs";
}

}  // namespace
}  // namespace engine
