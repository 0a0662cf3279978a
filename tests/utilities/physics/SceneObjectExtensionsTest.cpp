/*
 * Checks component lookups and event triggering on a scene object, with close attention to what is
 * logged when something is missing. Three probe components differ in how they are registered,
 * which decides the type name an error must show. The fixture supplies one object and a log
 * capture, and tests compare whole log lines, so an extra message fails them as surely as a wrong
 * one. Lookups are also run with callbacks to show which one fires, and triggers are run on null,
 * empty and filled lists.
 */
#include "utilities/SceneObjectExtensions.h"

#include "platform/core/TypeBuilder.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Game::Scripts::Play {

/// Registered under its own dotted name.
class RequiredPartProbe : public engine::Behaviour {
    RS_OBJECT(RequiredPartProbe, engine::Behaviour)
};
RS_DEFINE(RequiredPartProbe, "Game.Scripts.Play") {}

}  // namespace Game::Scripts::Play

namespace engine::testing {

/// Registered under a namespace that is not its C++ one.
class RenamedPartProbe : public Behaviour {
    RS_OBJECT(RenamedPartProbe, Behaviour)
};
RS_DEFINE(RenamedPartProbe, "Game.Scripts.Elsewhere") {}

/// Not registered: inherits its base's registration, but must not be named after it.
class UnregisteredPartProbe : public RenamedPartProbe {};

}  // namespace engine::testing

namespace {

using engine::LogCapture;
using engine::LogLevel;
using ZarvoGame::Utilities::Extensions::SceneObjectExtensions;

// The log capture is a member, so it is already listening when the constructor body creates the
// hero. Tests that compare the whole log therefore also require that creating the hero logs
// nothing.
class SceneObjectExtensionsTest : public ::testing::Test {
protected:
    SceneObjectExtensionsTest() { hero = world.Create("Hero"); }
    engine::testing::TestWorld world;
    engine::SceneObject* hero;
    LogCapture log;
};

// A registered type is named by its registered namespace, even where the C++ one differs. The
// unregistered type falls back to its C++ name with dots in place of "::", not to the registration
// it inherits.
TEST_F(SceneObjectExtensionsTest, MissingRequiredComponentLogsItsFullTypeNameAndTheObject) {
    EXPECT_EQ(SceneObjectExtensions::GetComponentRequired<Game::Scripts::Play::RequiredPartProbe>(*hero),
              nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetComponentRequired<engine::testing::RenamedPartProbe>(*hero), nullptr);
    EXPECT_EQ(SceneObjectExtensions::GetComponentRequired<engine::testing::UnregisteredPartProbe>(*hero),
              nullptr);
    EXPECT_EQ(log.Lines(),
              (std::vector<engine::LogLine>{
                  {LogLevel::Error, "Could not find Game.Scripts.Play.RequiredPartProbe on Hero"},
                  {LogLevel::Error, "Could not find Game.Scripts.Elsewhere.RenamedPartProbe on Hero"},
                  {LogLevel::Error, "Could not find engine.testing.UnregisteredPartProbe on Hero"},
              }));

    // Without clearing, the three errors above would hide whether the successful lookup logs
    // anything.
    log.Clear();
    auto* part = hero->AddComponent<Game::Scripts::Play::RequiredPartProbe>();
    EXPECT_EQ(SceneObjectExtensions::GetComponentRequired<Game::Scripts::Play::RequiredPartProbe>(*hero),
              part);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SceneObjectExtensionsTest, CallbacksRunOnlyForTheirCase) {
    using Part = Game::Scripts::Play::RequiredPartProbe;
    int found = 0, failed = 0;
    Part* seen = nullptr;
    auto onFound = [&](Part* p) {
        ++found;
        seen = p;
    };
    auto onFailure = [&] { ++failed; };

    EXPECT_EQ(SceneObjectExtensions::GetComponent<Part>(*hero, onFound), nullptr);
    // The same miss as the line before, now with a failure callback, so this one call accounts for
    // the single failure counted below.
    EXPECT_EQ(SceneObjectExtensions::GetComponent<Part>(*hero, onFound, onFailure), nullptr);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log.Lines().empty()) << "the plain lookups log nothing";
    // The required form logs its error even when a found callback is given, and it does not run
    // that callback on a miss.
    EXPECT_EQ(SceneObjectExtensions::GetComponentRequired<Part>(*hero, onFound), nullptr);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);

    Part* part = hero->AddComponent<Part>();
    EXPECT_EQ(SceneObjectExtensions::GetComponent<Part>(*hero, onFound), part);
    EXPECT_EQ(SceneObjectExtensions::GetComponentRequired<Part>(*hero, onFound), part);
    EXPECT_EQ(SceneObjectExtensions::GetComponent<Part>(*hero, onFound, onFailure), part);
    // One for each of the three successful lookups above. The failure count stays at 1 from the
    // earlier miss, which shows that a hit never runs the failure callback.
    EXPECT_EQ(found, 3);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(seen, part);
}

// Without a payload the warning is one short sentence that names neither object nor type. With one
// it adds both and the payload as text: 2.5f prints as 2.5, and an object pointer prints as the
// object's name.
TEST_F(SceneObjectExtensionsTest, MissingListsWarnWithObjectTypeAndPayload) {
    struct Case {
        // Each call is wrapped so that one loop can run different template instances. The type
        // argument is spelled out because a bare nullptr carries no type to deduce it from.
        std::function<void()> call;
        std::string warning;
    };
    const Case cases[] = {
        {[&] { SceneObjectExtensions::Trigger<int>(*hero, nullptr); }, "Tried to invoke a null BoundEvent"},
        {[&] { SceneObjectExtensions::Trigger<int>(*hero, nullptr, 42); },
         "Tried to invoke a null BoundEvent on Hero with type 'int' with the follwing payload: 42"},
        {[&] { SceneObjectExtensions::Trigger<float>(*hero, nullptr, 2.5f); },
         "Tried to invoke a null BoundEvent on Hero with type 'float' with the follwing payload: 2.5"},
        {[&] { SceneObjectExtensions::Trigger<std::string>(*hero, nullptr, std::string("gold")); },
         "Tried to invoke a null BoundEvent on Hero with type 'std.string' with the follwing payload: gold"},
        {[&] { SceneObjectExtensions::Trigger<engine::SceneObject*>(*hero, nullptr, hero); },
         "Tried to invoke a null BoundEvent on Hero with type 'engine.SceneObject*' with the follwing "
         "payload: Hero"},
    };
    for (const Case& c : cases) {
        // Clearing before each call means the comparison requires exactly one line per case, at
        // warning level.
        log.Clear();
        c.call();
        EXPECT_EQ(log.Lines(), (std::vector<engine::LogLine>{{LogLevel::Warning, c.warning}}));
    }
}

TEST_F(SceneObjectExtensionsTest, PresentListsAreInvokedSilently) {
    engine::Callbacks<int> withPayload;
    std::vector<int> received;
    withPayload.AddListener([&](const int& v) { received.push_back(v); });
    engine::Callbacks<int> withoutPayload;
    int calls = 0;
    // The listener ignores its argument: the test fixes that a trigger without a payload still
    // calls the list once, not which value it passes.
    withoutPayload.AddListener([&](const int&) { ++calls; });

    SceneObjectExtensions::Trigger(*hero, &withPayload, 7);
    SceneObjectExtensions::Trigger(*hero, &withoutPayload);
    engine::Callbacks<int> empty;
    SceneObjectExtensions::Trigger(*hero, &empty,
                                   1);  // present though empty: nothing to call, nothing to say
    EXPECT_EQ(received, std::vector<int>{7});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
