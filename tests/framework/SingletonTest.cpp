/*
 * Checks how a manager is found, created, kept and removed, then how GameManager and the settings
 * asset behave. Instance returns the registered manager, or one found in the scene, and otherwise
 * creates an object named after the type. Waking registers a manager, and a second one of the same
 * type removes its object. With dontDestroy set, the object moves to the persistent scene and
 * survives a scene change. Registration, time scale and the asset database are shared state, so
 * the order of steps within a test matters.
 */
#include "framework/GameManager.h"
#include "framework/GameSettings.h"
#include "platform/content/AssetDatabase.h"
#include "platform/ui/UiEventDispatcher.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using ZarvoGame::Managers::GameManager;

class CountingManager : public ZarvoGame::Utilities::Singleton<CountingManager> {
    RS_OBJECT(CountingManager, ZarvoGame::Utilities::Singleton<CountingManager>)
public:
    int awakes = 0;
    // This override replaces the base class's Awake, so it has to register the instance itself.
    void Awake() override {
        RegisterInstance();
        ++awakes;
    }
};
RS_DEFINE(CountingManager, "engine.testing") {
    RegisterSingletonFields(type);
}

class SingletonTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(SingletonTest, InstanceCreatesANamedManagerThatSurvivesSceneChanges) {
    world.app().Scenes().RegisterScene("Next", [](Scene&) {});
    CountingManager* created = CountingManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetSceneObject().Name(), "CountingManager");
    // Waking is over by the time Instance returns, with no frame stepped.
    EXPECT_EQ(created->awakes, 1);
    EXPECT_EQ(CountingManager::Instance(), created) << "found, not created again";
    ASSERT_TRUE(world.app().Scenes().LoadScene("Next"));
    EXPECT_EQ(CountingManager::Instance(), created);
    EXPECT_EQ(created->GetSceneObject().scene(), &world.app().Scenes().PersistentScene());
}

TEST_F(SingletonTest, ManagerWithoutDontDestroyEndsWithItsScene) {
    world.app().Scenes().RegisterScene("Next", [](Scene&) {});
    SceneObject* holder = world.Create("Holder");
    holder->SetActive(false);
    auto* manager = holder->AddComponent<CountingManager>();
    // Set while the holder is inactive, so the value is there when the manager wakes.
    manager->dontDestroy = false;
    holder->SetActive(true);
    // A Ref turns false once its object is destroyed, whereas the plain pointer would dangle after
    // the scene change.
    Ref<CountingManager> first(manager);
    ASSERT_TRUE(world.app().Scenes().LoadScene("Next"));
    EXPECT_FALSE(first);
    CountingManager* second = CountingManager::Instance();
    EXPECT_NE(second, nullptr);
    // The first manager sat on "Holder", so this name shows that a new object was created.
    EXPECT_EQ(second->GetSceneObject().Name(), "CountingManager");
}

TEST_F(SingletonTest, ADuplicateInALoadedSceneRemovesItselfAtOnce) {
    // Made before the load, so the manager in the new scene is the duplicate and not the other way
    // round.
    GameManager* first = GameManager::Instance();
    world.app().Scenes().RegisterScene("WithDuplicate", [](Scene& scene) {
        scene.CreateRoot("Managers")->AddComponent<GameManager>();
        scene.CreateRoot("Other");
    });
    ASSERT_TRUE(world.app().Scenes().LoadScene("WithDuplicate"));
    EXPECT_EQ(SceneObject::Find("Managers"), nullptr) << "removed at once, before any frame";
    EXPECT_NE(SceneObject::Find("Other"), nullptr);
    EXPECT_EQ(GameManager::Instance(), first);
}

class Reader : public Behaviour {
    RS_OBJECT(Reader, Behaviour)
public:
    CountingManager* seen = nullptr;
    // Asks while waking, which lets a test reach a manager that has not woken yet.
    void Awake() override { seen = CountingManager::Instance(); }
};
RS_DEFINE(Reader, "engine.testing") {}

/// Never placed in a scene by any test: only this one makes it, so its warning is still due.
class UnplacedManager : public ZarvoGame::Utilities::Singleton<UnplacedManager> {
    RS_OBJECT(UnplacedManager, ZarvoGame::Utilities::Singleton<UnplacedManager>)
};
RS_DEFINE(UnplacedManager, "engine.testing") {
    RegisterSingletonFields(type);
}

TEST_F(SingletonTest, CreatingAManagerTheSceneLacksWarnsOnceNamingItsType) {
    LogCapture log;
    world.Create("Managers")->AddComponent<CountingManager>();
    ASSERT_NE(CountingManager::Instance(), nullptr);  // found in the scene: nothing to say

    UnplacedManager* created = UnplacedManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(UnplacedManager::Instance(), created);
    Object::DestroyImmediate(&created->GetSceneObject());
    EXPECT_NE(UnplacedManager::Instance(), nullptr) << "made again, without a second warning";

    // The list must hold this one text: finding the CountingManager adds none, and neither does
    // making the second UnplacedManager.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"No UnplacedManager in the scene; creating one"});
}

TEST_F(SingletonTest, AManagerFoundBeforeItsCreationStepStaysRegistered) {
    // The reader sits on the parent and the manager on a child, so activating the root wakes the
    // reader first. Its call registers the manager early, and when the manager's own Awake runs it
    // must recognise itself as the registered instance, not as a duplicate to remove.
    SceneObject* root = world.Create("Root");
    root->SetActive(false);
    Reader* reader = root->AddComponent<Reader>();
    SceneObject* later = world.Create("Later", root);
    auto* manager = later->AddComponent<CountingManager>();
    root->SetActive(true);  // the reader wakes first and finds the manager that is not awake yet
    EXPECT_EQ(reader->seen, manager);
    EXPECT_EQ(manager->awakes, 1);
    Ref<SceneObject> ref(later);
    world.Step();
    EXPECT_TRUE(ref) << "its own creation step did not remove it";
    EXPECT_EQ(CountingManager::Instance(), manager);
}

// How many dispatchers are placed, and how many are left after one frame.
struct DispatcherCase {
    int count;
    int remaining;
};
class DispatcherCheckTest : public SingletonTest, public ::testing::WithParamInterface<DispatcherCase> {};

TEST_P(DispatcherCheckTest, ExactlyTwoDispatchersLoseTheSecondAtTheEndOfTheFrame) {
    for (int i = 0; i < GetParam().count; ++i)
        world.Create("Dispatcher" + std::to_string(i))->AddComponent<UiEventDispatcher>();
    // Added after the dispatchers, so that they are in the scene when the manager looks for them.
    world.Create("Game")->AddComponent<GameManager>();
    // The full count is still there before the step: the extra dispatcher goes at the end of the
    // frame, not at once.
    EXPECT_EQ(SceneObject::FindObjectsOfType<UiEventDispatcher>().size(),
              static_cast<std::size_t>(GetParam().count));
    world.Step();
    const auto left = SceneObject::FindObjectsOfType<UiEventDispatcher>();
    EXPECT_EQ(left.size(), static_cast<std::size_t>(GetParam().remaining));
    if (GetParam().count == 2) {
        EXPECT_EQ(left[0]->GetSceneObject().Name(), "Dispatcher0");
    }
}
// The rule applies to a count of exactly two. One is left alone, and so are three.
INSTANTIATE_TEST_SUITE_P(Counts, DispatcherCheckTest,
                         ::testing::Values(DispatcherCase{1, 1}, DispatcherCase{2, 1}, DispatcherCase{3, 3}));

TEST_F(SingletonTest, PauseAndResumeUseTheTimeScaleFoundBeforeTheFirstFrame) {
    Time::SetTimeScale(0.5f);
    GameManager* manager = GameManager::Instance();
    manager->ResumeGame();  // before its first frame the stored default is 0
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(manager->IsPaused());

    // Resuming has just set the scale to 0. Without setting it again, the first frame would store
    // 0 as the default and ResumeGame could not get the game going.
    Time::SetTimeScale(0.5f);
    world.Step();
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(manager->defaultTimeScale_, 0.5f);
    manager->PauseGame();
    EXPECT_TRUE(manager->IsPaused());
    manager->ResumeGame();
    EXPECT_FALSE(manager->IsPaused());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST(BaseSettings, CurrentReadsTheNamedAssetEveryTime) {
    TempFolder folder;
    // Drops assets loaded by earlier tests, which could otherwise be found without looking in the
    // new folder.
    AssetDatabase::Clear();
    AssetDatabase::SetRoot(folder.str());
    using Game::Settings::GameSettings;
    {
        LogCapture capture;
        Log::SetConsoleEnabled(false);
        EXPECT_EQ(GameSettings::Current(), nullptr) << "missing content reads as nothing";
    }
    // Empties the database between the failed lookup and the next one, so the file written below
    // is looked up afresh.
    AssetDatabase::Clear();
    folder.Write("Resources/GameSettings.json",
                 R"({"type": "GameSettings", "fields": {"layerTurnSpeed": 0.75}})");
    GameSettings* settings = GameSettings::Current();
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->layerTurnSpeed, 0.75f);
    EXPECT_FLOAT_EQ(settings->layerTurnMultiplier, 1.2f) << "unset fields keep the defaults of a new asset";
    EXPECT_FLOAT_EQ(settings->thirdPersonForwardSpeed, 5.0f);
    // Changes the loaded asset in memory and not the file, which still says 0.75. The next reader
    // must get the changed value, so Current may not load the file again.
    settings->layerTurnSpeed = 1.5f;
    EXPECT_FLOAT_EQ(GameSettings::Current()->layerTurnSpeed, 1.5f)
        << "run-time changes are seen by later readers";
    AssetDatabase::Clear();
}

}  // namespace
}  // namespace engine::testing
