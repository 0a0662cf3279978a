/*
 * Checks the profiler's three texts against a fixed graphics memory size and a known number of
 * frames. The device texts are filled on activation, while the frame rate is an average that needs
 * frames to pass. Memory size and time scale are shared by the whole process, so the test puts
 * both back at the end.
 */
#include "editor/EditorProfiler.h"
#include "platform/services/DeviceInfo.h"
#include "platform/time/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Game::Scripts::UI::Editors::EditorProfiler;

TEST(EditorProfilerTest, ShowsDeviceFactsAndAnAverageThatClimbsWhilePaused) {
    const int memory = DeviceInfo::GraphicsMemoryMB();
    DeviceInfo::SetGraphicsMemoryMB(1536);
    TestWorld world;
    SceneObject* object = world.Create("Profiler");
    // Kept inactive until the texts are assigned, because activation already writes to them.
    object->SetActive(false);
    auto* profiler = object->AddComponent<EditorProfiler>();
    profiler->graphicsMemorySizeText = world.Create("Memory", object)->AddComponent<Text>();
    profiler->deviceTypeText = world.Create("Type", object)->AddComponent<Text>();
    profiler->fpsText = world.Create("Fps", object)->AddComponent<Text>();
    world.Step(60);
    object->SetActive(true);
    EXPECT_EQ(profiler->graphicsMemorySizeText->text(), "1536");
    EXPECT_EQ(profiler->deviceTypeText->text(), DeviceInfo::KindName());

    world.Step(60);  // two seconds at 60 frames a second
    // 120 frames in two seconds average 60. The band reaches a little higher because the shown
    // number is rounded up.
    const int running = std::stoi(profiler->fpsText->text());
    EXPECT_GE(running, 59);
    EXPECT_LE(running, 62);
    EXPECT_FLOAT_EQ(static_cast<float>(running), std::ceil(profiler->fps_)) << "shown rounded up";

    Time::SetTimeScale(0.0f);
    world.Step(120);
    // Over the whole run that is now 240 frames in the same two seconds of game time, about 120 a
    // second.
    EXPECT_GT(std::stoi(profiler->fpsText->text()), 110) << "frames count on, game time stands still";
    Time::SetTimeScale(1.0f);
    DeviceInfo::SetGraphicsMemoryMB(memory);
}

}  // namespace
}  // namespace engine::testing
