/*
 * Checks that a camera takes its follow offset from the save data under its object's name. The
 * offsets are saved first and the cameras made afterwards, since the saved value is applied as a
 * camera starts. A saved zero vector counts as nothing saved.
 */
#include "editor/SavedCameraOffset.h"
#include "framework/SaveData.h"
#include "platform/scene/VirtualCamera.h"
#include "platform/storage/SaveFiles.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Game::Scripts::Play::SaveData;
using Game::Scripts::UI::Components::SavedCameraOffset;

// Builds the camera inactive, so the authored offset is in place before the saved one may replace
// it. The object name is the key into the save data.
VirtualCamera* CameraNamed(TestWorld& world, const std::string& name, glm::vec3 authored) {
    SceneObject* object = world.Create(name);
    object->SetActive(false);
    auto* camera = object->AddComponent<VirtualCamera>();
    camera->followOffset = authored;
    object->AddComponent<SavedCameraOffset>();
    object->SetActive(true);
    return camera;
}

TEST(SavedCameraOffset, ACameraStartsFromItsSavedOffsetAndAZeroLeavesTheAuthoredOne) {
    TestWorld world;
    SaveData::Instance()->SetCameraOffset("Saved Cam", glm::vec3(1, 2, 3));
    SaveData::Instance()->SetCameraOffset("Zero Cam", glm::vec3(0.0f));
    VirtualCamera* saved = CameraNamed(world, "Saved Cam", {0, 11, -8.5f});
    VirtualCamera* zero = CameraNamed(world, "Zero Cam", {0, 11, -8.5f});
    VirtualCamera* never = CameraNamed(world, "New Cam", {4, 5, 6});
    world.Step();
    EXPECT_EQ(saved->followOffset, glm::vec3(1, 2, 3));
    EXPECT_EQ(zero->followOffset, glm::vec3(0, 11, -8.5f));
    EXPECT_EQ(never->followOffset, glm::vec3(4, 5, 6));
    // Removes the default save file so that nothing stored in it outlasts the test.
    SaveFiles::DeleteFile(SaveFiles::kDefaultFile);
}

}  // namespace
}  // namespace engine::testing
