/*
 * Checks how hit points react to damage dealers and how three setter components turn a number into
 * an image fill or a mixer level. The fixture builds units whose damage and death events increment
 * shared counters, and dealers placed on a chosen object. Tests set public fields first and then
 * step the world, since start-up and the setters do their work during a frame. Hits are delivered
 * by direct calls, so no physics contact is needed.
 */
#include "framework/variables/FloatVariable.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "runner/AudioParameterSetter.h"
#include "runner/AudioVolumeSetter.h"
#include "runner/DamageDealer.h"
#include "runner/ImageFillSetter.h"
#include "runner/UnitHealth.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::testing {
namespace {

using namespace ZarvoGame::UIElements;
using ZarvoGame::VariablesReferences::FloatReference;

class HealthAndSettersTest : public ::testing::Test {
protected:
    // HP and resetHP are set before the first frame, which decides whether the stored value stays.
    // The counters belong to the fixture, so units made in the same test add to the same totals.
    UnitHealth* Unit(float hp, bool reset = false) {
        auto* unit = world.Create("Unit")->AddComponent<UnitHealth>();
        unit->HP = hp;
        unit->resetHP = reset;
        unit->damageEvent.AddListener([this](const NoPayload&) { ++damages; });
        unit->deathEvent.AddListener([this](const NoPayload&) { ++deaths; });
        return unit;
    }
    DamageDealer* Dealer(float amount, SceneObject* on) {
        auto* dealer = on->AddComponent<DamageDealer>();
        dealer->damageAmount = amount;
        return dealer;
    }
    TestWorld world;
    int damages = 0, deaths = 0;
};

// With resetHP the stored 0 becomes 100. Three hits of 60 then give 40, -20 and -80, so damages
// rises on the first hit while deaths begins with the second and rises again on the third.
TEST_F(HealthAndSettersTest, EveryHitCountsAndEveryHitAtOrBelowZeroCallsDeath) {
    UnitHealth* unit = Unit(0.0f, true);
    world.Step();
    EXPECT_EQ(unit->HP, 100.0f) << "resetHP starts at startingHP";
    DamageDealer* dealer = Dealer(60.0f, world.Create("Spikes"));
    unit->TakeHitFrom(*dealer);
    EXPECT_EQ(damages, 1);
    EXPECT_EQ(deaths, 0);
    unit->TakeHitFrom(*dealer);
    EXPECT_EQ(unit->HP, -20.0f);
    EXPECT_EQ(damages, 2);
    EXPECT_EQ(deaths, 1);
    unit->TakeHitFrom(*dealer);
    EXPECT_EQ(deaths, 2) << "no dead state: later hits call both lists again";

    UnitHealth* stored = Unit(35.0f);
    world.Step();
    EXPECT_EQ(stored->HP, 35.0f) << "without resetHP the stored hit points stay";
}

// Edge has a collider but no dealer, so the 4 damage must come from its parent Blade: 10 - 4 = 6.
// Harmless has no dealer on itself or above it, so that touch changes neither HP nor the damage
// count.
TEST_F(HealthAndSettersTest, ATouchFindsTheNearestDealerOnTheOtherObjectOrItsAncestors) {
    UnitHealth* unit = Unit(10.0f);
    SceneObject* blade = world.Create("Blade");
    Dealer(4.0f, blade);
    SceneObject* edge = world.Create("Edge", blade);
    edge->AddComponent<BoxCollider>();
    SceneObject* harmless = world.Create("Harmless");
    harmless->AddComponent<BoxCollider>();
    world.Step();
    unit->OnTriggerEnter(*edge->GetComponent<BoxCollider>());
    EXPECT_EQ(unit->HP, 6.0f) << "the parent's dealer counts";
    unit->OnTriggerEnter(*harmless->GetComponent<BoxCollider>());
    EXPECT_EQ(unit->HP, 6.0f);
    EXPECT_EQ(damages, 1);
}

TEST_F(HealthAndSettersTest, BadHealthOrDamageIsReportedOnceAndCannotHealOrPoison) {
    LogCapture log;
    UnitHealth* unit = Unit(std::numeric_limits<float>::quiet_NaN());
    world.Step();
    EXPECT_EQ(unit->HP, 100.0f) << "NaN hit points start from startingHP";
    DamageDealer* healer = Dealer(-30.0f, world.Create("Healer"));
    DamageDealer* broken = Dealer(std::numeric_limits<float>::quiet_NaN(), world.Create("Broken"));
    // Six hits in total from two dealers. An accepted -30 would raise HP to 130, and one accepted
    // NaN would make it NaN for good; repeating the hits also shows that the warning is not
    // repeated.
    for (int i = 0; i < 3; ++i) {
        unit->TakeHitFrom(*healer);
        unit->TakeHitFrom(*broken);
    }
    EXPECT_EQ(unit->HP, 100.0f);
    int lines = 0;
    for (const auto& text : log.Texts(LogLevel::Warning))
        lines += text.find("is negative or not a number") != std::string::npos;
    EXPECT_EQ(lines, 2) << "one line per dealer";
    EXPECT_TRUE(log.Contains("UnitHealth \"Unit\": HP is not a number; starting at 100"));
}

TEST_F(HealthAndSettersTest, SettersMapTheValueBetweenMinAndMax) {
    auto* image = world.Create("Bar")->AddComponent<Image>();
    auto* fill = image->GetSceneObject().AddComponent<ImageFillSetter>();
    fill->image = image;
    struct Case {
        float value, min, max, fill;
    };
    // The fill is (value - min) / (max - min), clamped to 0..1. A reversed range works too: (2 -
    // 10) / (0 - 10) = 0.8. An empty range such as 5..5 would divide by zero and gives 0 instead.
    const Case cases[] = {
        {2.5f, 0, 10, 0.25f}, {12, 0, 10, 1}, {-3, 0, 10, 0}, {5, 5, 5, 0}, {2, 10, 0, 0.8f}};
    for (const Case& c : cases) {
        fill->variable = c.value;
        fill->min = c.min;
        fill->max = c.max;
        world.Step();
        EXPECT_NEAR(image->fillAmount(), c.fill, 1e-6f) << c.value << " in " << c.min << ".." << c.max;
    }

    // A shared variable read through the reference, and the mixer driven in decibels.
    auto mixer = std::make_unique<AudioMixer>();
    auto health = std::make_unique<ZarvoGame::VariablesReferences::FloatVariable>();
    auto* volume = world.Create("Volume")->AddComponent<AudioVolumeSetter>();
    volume->mixer = mixer.get();
    volume->parameterName = "MusicVolume";
    // Switches the reference from its own constant to the shared variable, so changing
    // health->value below reaches the setter without touching the setter again.
    volume->variable.useConstant = false;
    volume->variable.variable = health.get();
    auto* parameter = world.Create("Parameter")->AddComponent<AudioParameterSetter>();
    parameter->mixer = mixer.get();
    parameter->parameterName = "SFXVolume";
    parameter->curve = AnimationCurve::Linear(0, -40, 1, 0);
    parameter->min = 10.0f;  // max below min still maps min to 0 and max to 1
    parameter->max = 0.0f;
    // The volume is 20 * log10(linear), so 0.5 gives about -6.02 dB; zero and negative input,
    // which have no logarithm, give -80. The other parameter goes through the curve: in the range
    // 10..0 the value 5 is halfway, hence -20, while 20 clamps to the start at -40 and -5 to the
    // end at 0.
    const struct {
        float linear, decibels;
        float sfxValue, sfxDecibels;
    } volumes[] = {
        {1, 0, 10, -40}, {0.5f, -6.0206f, 0, 0}, {0.01f, -40, 5, -20}, {0, -80, 20, -40}, {-1, -80, -5, 0}};
    for (const auto& v : volumes) {
        health->value = v.linear;
        parameter->variable = v.sfxValue;
        world.Step();
        // No case expects 99, so a read that left db untouched would show up as a failure.
        float db = 99;
        ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
        EXPECT_NEAR(db, v.decibels, 1e-3f) << v.linear;
        ASSERT_TRUE(mixer->GetFloat("SFXVolume", db));
        EXPECT_NEAR(db, v.sfxDecibels, 1e-3f) << v.sfxValue;
    }
}

}  // namespace
}  // namespace engine::testing
