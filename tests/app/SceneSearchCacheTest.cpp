// The autoplayers' searches kept from frame to frame: searched again only when the answer may
// have changed.
#include "SceneSearchCache.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace ringshot {
namespace {

using engine::SceneObject;
using engine::Transform;

// The lambda counts how often the cache really searches. The count tells a remembered null from a
// fresh search that also found nothing, which the returned pointer alone cannot show.
TEST(SceneSearchCache, SearchesAgainAfterASceneLoadADestroyOrAWhileWithNothingFound) {
    engine::testing::TestWorld world;
    engine::SceneManager& scenes = world.app().Scenes();
    scenes.RegisterScene("Empty", [](engine::Scene&) {});
    scenes.RegisterScene("WithTarget", [](engine::Scene& scene) { scene.CreateRoot("target"); });
    ASSERT_TRUE(scenes.LoadScene("Empty"));
    world.Step();

    SceneSearchCache<Transform> cache;
    int searches = 0;
    auto get = [&] {
        return cache.Get([&]() -> Transform* {
            ++searches;
            SceneObject* found = SceneObject::Find("target");
            return found ? &found->GetTransform() : nullptr;
        });
    };
    EXPECT_EQ(get(), nullptr);
    EXPECT_EQ(get(), nullptr);
    // Stops one frame short of the retry, so the answer is still the remembered null. The single
    // step further down completes the wait.
    world.Step(SceneSearchCache<Transform>::kRetryFrames - 1);
    EXPECT_EQ(get(), nullptr);
    EXPECT_EQ(searches, 1) << "nothing found is kept in the same scene for a while";
    world.Step();
    EXPECT_EQ(get(), nullptr);
    EXPECT_EQ(searches, 2) << "and searched for again after it";

    // The second search has just come back empty, so the retry wait has barely begun. A third
    // search this early can come only from the scene load.
    ASSERT_TRUE(scenes.LoadScene("WithTarget"));
    world.Step();
    Transform* target = get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(searches, 3) << "a scene load asks again at once";
    world.Step(100);
    EXPECT_EQ(get(), target);
    EXPECT_EQ(searches, 3) << "what was found is kept while it lives";

    // No step runs between the destroy and the next call, so the cache has to notice the dead
    // object at that call. The null it then finds starts a new wait, which hides the object
    // created below until kRetryFrames have passed.
    engine::Object::DestroyImmediate(&target->GetSceneObject());
    EXPECT_EQ(get(), nullptr);
    EXPECT_EQ(searches, 4) << "a destroyed object is searched for again";
    SceneObject::Create("target");
    EXPECT_EQ(get(), nullptr);
    world.Step(SceneSearchCache<Transform>::kRetryFrames);
    EXPECT_NE(get(), nullptr) << "an object made after the load is found after the wait";
    EXPECT_EQ(searches, 5);
}

}  // namespace
}  // namespace ringshot
