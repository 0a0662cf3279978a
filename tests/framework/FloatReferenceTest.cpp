/*
 * Checks a reference that yields either its own constant or the value of a shared variable, as
 * useConstant decides. A variable is read afresh at each access, so a change shows through all
 * references to it. A new reference uses its constant, which is why the tests turn useConstant off
 * to reach the variable.
 */
#include "framework/variables/BaseVariable.h"
#include "framework/variables/FloatReference.h"
#include "platform/base/Log.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace ZarvoGame::VariablesReferences;

TEST(FloatReference, ConstantWinsWhateverTheVariableHolds) {
    FloatVariable shared;
    shared.value = 9.0f;
    FloatReference reference(2.5f);
    reference.variable = &shared;
    EXPECT_FLOAT_EQ(reference, 2.5f);
}

TEST(FloatReference, VariableChangesAreSeenByEveryReferenceAtOnce) {
    FloatVariable health;
    health.SetValue(10.0f);
    FloatReference a, b;
    a.useConstant = b.useConstant = false;
    a.variable = b.variable = &health;
    health.ApplyChange(-12.5f);  // no bounds
    EXPECT_FLOAT_EQ(a.Value(), -2.5f);
    EXPECT_FLOAT_EQ(b.Value(), -2.5f);
    FloatVariable other;
    other.value = 4.0f;
    // Adding a variable adds its value: -2.5 + 4 = 1.5. Setting the variable from itself then
    // leaves 1.5.
    health.ApplyChange(other);
    health.SetValue(health);
    EXPECT_FLOAT_EQ(a, 1.5f);
}

TEST(FloatReference, AMissingVariableReadsZeroAndSaysSoOnce) {
    engine::LogCapture capture;
    engine::Log::SetConsoleEnabled(false);
    FloatReference reference;
    reference.useConstant = false;
    EXPECT_FLOAT_EQ(reference.Value(), 0.0f);
    // The second read repeats the zero but must not log a second error.
    EXPECT_FLOAT_EQ(reference.Value(), 0.0f);
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST(BaseVariable, ApplyChangeDoesNothingUnlessOverridden) {
    BaseVariable<int> counter;
    counter.SetValue(3);
    // The base version ignores the amount, so 3 stays 3 and does not become 8. FloatVariable above
    // does add it.
    counter.ApplyChange(5);
    EXPECT_EQ(counter.Value(), 3);
    BaseReference<int, BaseVariable<int>> reference;
    reference.useConstant = false;
    reference.variable = &counter;
    EXPECT_EQ(static_cast<int>(reference), 3);
}

}  // namespace
