/*
 * Raises event channels and records which listeners respond and in what order. A listener
 * registers with its channel when enabled and leaves it when disabled or destroyed, and a raise
 * goes from the last registered to the first. Most of the tests change that registration, some of
 * them in the middle of a raise. Responses are bound by method name to a Responder, which writes
 * to one shared list that the tests compare.
 */
#include "framework/events/FloatEventListener.h"
#include "framework/events/GameEventListener.h"
#include "framework/events/IntEventListener.h"
#include "platform/content/AssetDatabase.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using namespace ZarvoGame::EventBroadcastSystem;

/// Records which listener heard a raise; may switch its own object off while reacting.
class Responder : public Behaviour {
    RS_OBJECT(Responder, Behaviour)
public:
    // One list for every Responder, so the order between objects is kept. It outlives a test,
    // which is why SetUp empties it.
    static std::vector<std::string>& Heard() {
        static std::vector<std::string> heard;
        return heard;
    }
    bool disableSelf = false;
    void OnRaised() {
        Heard().push_back(GetSceneObject().Name());
        if (disableSelf) GetSceneObject().SetActive(false);
    }
    void OnInt(int value) { Heard().push_back(GetSceneObject().Name() + "=" + std::to_string(value)); }
};
// The strings given to AddCall in the tests are the names registered here.
RS_DEFINE(Responder, "engine.testing") {
    type.Method("OnRaised", &Responder::OnRaised).Method("OnInt", &Responder::OnInt);
}

class EventChannelTest : public ::testing::Test {
protected:
    void SetUp() override { Responder::Heard().clear(); }
    void TearDown() override { AssetDatabase::Clear(); }

    // The asset database owns the channel and this is a plain pointer to it, so it must not be
    // used after AssetDatabase::Clear.
    Events::GameEvent* channel = static_cast<Events::GameEvent*>(
        AssetDatabase::Add("Events/Test", std::make_unique<Events::GameEvent>()));

    /// A listener on its own object, bound to its Responder's OnRaised.
    Responder* AddListener(const std::string& name, bool active = true) {
        // The object stays inactive until channel and response are set, since enabling is what
        // registers the listener. With active false it is left unregistered for the test to switch
        // on.
        SceneObject* o = world.Create(name);
        o->SetActive(false);
        auto* responder = o->AddComponent<Responder>();
        auto* listener = o->AddComponent<Listeners::GameEventListener>();
        listener->gameEvent = channel;
        listener->boundEventResponse.AddCall(responder, "OnRaised");
        o->SetActive(active);
        return responder;
    }
    // Destroyed after TearDown has cleared the database, so listeners still in the world outlive
    // their channel.
    TestWorld world;
};

TEST_F(EventChannelTest, RaiseWithNoListenersDoesNothing) {
    channel->Raise();
    EXPECT_TRUE(Responder::Heard().empty());
}

TEST_F(EventChannelTest, TheLastEnabledListenerHearsFirstAndEachIsRegisteredOnce) {
    Responder* a = AddListener("A");
    AddListener("B");
    a->GetSceneObject().SetActive(false);  // enable, disable, enable: still one registration
    a->GetSceneObject().SetActive(true);
    a->GetSceneObject().SetActive(false);
    a->GetSceneObject().SetActive(true);
    // The list goes from A, B to B, A, and the second round of toggling ends in the same order.
    // The raise starts at its end, with A.
    EXPECT_EQ(channel->ListenerCount(), 2u);
    channel->Raise();
    EXPECT_EQ(Responder::Heard(), (std::vector<std::string>{"A", "B"})) << "A was enabled last";
}

TEST_F(EventChannelTest, DisabledOrDestroyedListenersHearNothing) {
    Responder* a = AddListener("A");
    Responder* b = AddListener("B");
    // Two ways of leaving the channel: switching off the component alone, and destroying the whole
    // object.
    a->GetSceneObject().GetComponent<Listeners::GameEventListener>()->SetEnabled(false);
    Object::DestroyImmediate(&b->GetSceneObject());
    channel->Raise();
    EXPECT_TRUE(Responder::Heard().empty());
    EXPECT_EQ(channel->ListenerCount(), 0u);
}

TEST_F(EventChannelTest, AResponseThatDisablesItsOwnListenerDoesNotStopTheRaise) {
    AddListener("First");
    AddListener("Second");
    Responder* third = AddListener("Third");
    // Third registered last, so it is heard first and leaves the list while two others still wait.
    // Going from last to first, removing the current entry does not shift those still to come.
    third->disableSelf = true;
    channel->Raise();
    EXPECT_EQ(Responder::Heard(), (std::vector<std::string>{"Third", "Second", "First"}));
    Responder::Heard().clear();
    channel->Raise();
    EXPECT_EQ(Responder::Heard(), (std::vector<std::string>{"Second", "First"}));
}

TEST_F(EventChannelTest, AListenerRegisteredDuringARaiseHearsTheNextOne) {
    // Starts inactive and so unregistered; the trigger's response switches it on during the first
    // raise.
    Responder* late = AddListener("Late", false);
    SceneObject* trigger = world.Create("Trigger");
    auto* listener = trigger->AddComponent<Listeners::GameEventListener>();
    listener->gameEvent = channel;
    listener->boundEventResponse.AddListener(
        [late](const Types::Void&) { late->GetSceneObject().SetActive(true); });
    // Re-register so the bound response list is in place before enable.
    listener->SetEnabled(false);
    listener->SetEnabled(true);
    channel->Raise();
    EXPECT_TRUE(Responder::Heard().empty());
    channel->Raise();
    // The trigger's response records nothing, so Late stands alone in the list.
    EXPECT_EQ(Responder::Heard(), (std::vector<std::string>{"Late"}));
}

TEST_F(EventChannelTest, EmptyChannelOrResponseNeverFails) {
    SceneObject* o = world.Create("Empty");
    auto* noChannel = o->AddComponent<Listeners::GameEventListener>();
    // The listener was enabled as it was added; switching it off and on runs both steps again with
    // no channel set.
    noChannel->SetEnabled(false);
    noChannel->SetEnabled(true);
    auto* noResponse = world.Create("Mute")->AddComponent<Listeners::GameEventListener>();
    noResponse->gameEvent = channel;
    noResponse->SetEnabled(false);
    noResponse->SetEnabled(true);
    channel->Raise();
    // A destroyed channel reads as empty in the disable step.
    AssetDatabase::Clear();
    noResponse->SetEnabled(false);
    // There is no value to compare: getting here without a crash is the result.
    SUCCEED();
}

TEST_F(EventChannelTest, IntChannelsPassTheirPayloadThroughBoundResponses) {
    auto* ints = static_cast<Events::IntEvent*>(
        AssetDatabase::Add("Events/Ints", std::make_unique<Events::IntEvent>()));
    SceneObject* o = world.Create("Counter");
    o->SetActive(false);
    auto* responder = o->AddComponent<Responder>();
    auto* listener = o->AddComponent<Listeners::IntEventListener>();
    listener->gameEvent = ints;
    listener->boundEventResponse.AddCall(responder, "OnInt");
    o->SetActive(true);
    // The bound method takes an int, so the 7 reaches OnInt and is recorded with the object's
    // name.
    ints->Raise(7);
    EXPECT_EQ(Responder::Heard(), (std::vector<std::string>{"Counter=7"}));
}

}  // namespace
}  // namespace engine::testing
