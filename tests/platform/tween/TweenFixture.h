#pragma once
// A headless world with one object to tween, stepped in exact binary fractions of a second.

#include "platform/core/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        box = world.Create("Box");
        transform = &box->GetTransform();
    }
    /// Steps `frames` frames of `delta` seconds (0.25 s by default, exact in binary).
    void Step(int frames = 1, double delta = 0.25) { world.Step(frames, delta); }

    TestWorld world;
    SceneObject* box = nullptr;
    Transform* transform = nullptr;
};

}  // namespace engine::testing
