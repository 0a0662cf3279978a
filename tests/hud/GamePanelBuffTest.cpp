// The buff chooser: opening pauses and stops the turret, a pick raises its channel and resumes.

#include "framework/events/GameEventListener.h"
#include "hud/HudFixture.h"

namespace engine::testing {
namespace {

using ZarvoGame::EventBroadcastSystem::Events::GameEvent;

// Gives the panel's three buff events real channels, each with its own counter listening, so a
// test can tell which channel a pick raised and how often. The level is started last, with the
// channels already in place.
class GamePanelBuffTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        for (auto [field, name] :
             {std::pair{&GamePanel::BuffOneEvent, "BuffOne"}, std::pair{&GamePanel::BuffTwoEvent, "BuffTwo"},
              std::pair{&GamePanel::BuffThreeEvent, "BuffThree"}}) {
            // The database receives the event through a unique_ptr, so the fixture keeps only a
            // raw pointer and must not delete it.
            auto* channel = static_cast<GameEvent*>(
                AssetDatabase::Add(std::string("Events/") + name, std::make_unique<GameEvent>()));
            panel->*field = channel;
            channel->RegisterListener(&counters[name]);
            buffChannels[name] = channel;
        }
        panel->LevelStart();
    }
    void TearDown() override {
        // The channels hold raw pointers to counters that are members of this fixture, so they are
        // detached before the base teardown and before the counters are destroyed.
        for (auto& [name, channel] : buffChannels) channel->UnregisterListener(&counters[name]);
        HudFixture::TearDown();
    }

    // Listeners are registered by address, which works because a std::map never moves its elements
    // when later names are inserted.
    std::map<std::string, Counter> counters;
    std::map<std::string, GameEvent*> buffChannels;
};

TEST_F(GamePanelBuffTest, OpeningShowsTheValuesPausesAndStopsTheTurret) {
    ZarvoGame::PlayerController* turret = AddTurret();
    panel->buffIncomeMultiplier = 3;
    panel->buffIncomeTime = 5;
    panel->buffInfinityBallSpeed = 4;

    panel->BuffOpener(true);

    EXPECT_EQ(panel->incomeMultiplierText->text(), "x3");
    EXPECT_EQ(panel->infinitySpeedText->text(), "x4");
    EXPECT_TRUE(panel->buffObject->activeSelf());
    EXPECT_TRUE(turret->isStop);
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // 0.5 is neither the paused 0 nor the full speed 1, so any write to the time scale while
    // closing would show.
    Time::SetTimeScale(0.5f);
    panel->BuffOpener(false);
    EXPECT_FALSE(panel->buffObject->activeSelf());
    EXPECT_FALSE(turret->isStop);
    EXPECT_EQ(Time::timeScale(), 0.5f) << "closing alone leaves the time scale";
}

struct PickCase {
    const char* channel;
    void (*pick)(GamePanel&);
};

TEST_F(GamePanelBuffTest, APickRaisesItsChannelAndResumesAtFullSpeed) {
    const PickCase cases[] = {{"BuffOne", [](GamePanel& p) { p.BuffOne(); }},
                              {"BuffTwo", [](GamePanel& p) { p.BuffTwo(); }},
                              {"BuffThree", [](GamePanel& p) { p.BuffThree(); }}};
    ZarvoGame::PlayerController* turret = AddTurret();
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.channel);
        // All cases share one fixture, so counts left by the previous pick are cleared first.
        for (auto& [name, counter] : counters) counter.raised = 0;
        Time::SetTimeScale(0.5f);  // set by someone else before the chooser opened
        panel->BuffOpener(true);

        c.pick(*panel);

        // Checks the other two counters as well: a pick that raised a second channel, or its own
        // twice, fails here.
        for (auto& [name, counter] : counters) EXPECT_EQ(counter.raised, name == c.channel ? 1 : 0) << name;
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(panel->buffObject->activeSelf());
        EXPECT_FALSE(turret->isStop);
    }
}

TEST_F(GamePanelBuffTest, APickWithoutChannelOrLevelStillResumes) {
    // Takes away both the current level and the channel, so the pick has nothing to raise and must
    // still close the chooser and restore the time scale.
    LevelManager::Instance()->currentLevelManager = nullptr;
    panel->BuffOneEvent = nullptr;
    panel->BuffOpener(true);
    panel->BuffOne();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel->buffObject->activeSelf());
}

TEST_F(GamePanelBuffTest, TheExtraShooterPickOpensTheNextShooterWhilePaused) {
    // Three shooters with one open: the picks below take the count from 1 to 2 to 3, and the third
    // pick leaves it at 3.
    ZarvoGame::PlayerController* turret = AddTurret(3, 1);
    SceneObject* holder = world.Create("BuffTwoListener", hud);
    auto* listener = holder->AddComponent<ZarvoGame::EventBroadcastSystem::Listeners::GameEventListener>();
    listener->gameEvent = panel->BuffTwoEvent;
    // The pick reaches the turret through this listener, which calls the panel's handler by name
    // when the channel is raised.
    listener->boundEventResponse.AddCall(panel, "OnBuffTwoIsTriggered");
    listener->SetEnabled(false);  // register now that the channel is set
    listener->SetEnabled(true);

    panel->BuffOpener(true);
    panel->BuffTwo();
    EXPECT_EQ(turret->openShooterCount, 2);
    EXPECT_EQ(Preferences::GetInt("UpgradeTarret"), 2);
    EXPECT_FALSE(panel->upgradeTwoIsDone);

    // Each pick closes the chooser, so it is opened again before the next one.
    panel->BuffOpener(true);
    panel->BuffTwo();
    panel->BuffOpener(true);
    panel->BuffTwo();  // every shooter is open already
    EXPECT_EQ(turret->openShooterCount, 3);
    EXPECT_TRUE(panel->upgradeTwoIsDone);
    EXPECT_EQ(panel->textUpgradeTwo->text(), "MAX LEVEL");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace engine::testing
