// A template whose copies would copy it again is refused; the verdict is kept between copies
// but follows every change of the templates it depends on.
#include "platform/content/AssetDatabase.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/TypeBuilder.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace engine::testing {
namespace {

class Spawner : public Behaviour {
    RS_OBJECT(Spawner, Behaviour)
public:
    Ref<ObjectTemplate> spawn;
};
RS_DEFINE(Spawner, "engine.testing") {
    type.Field("spawn", &Spawner::spawn);
}

class TemplateCycleTest : public ::testing::Test {
protected:
    TemplateCycleTest() {
        AssetDatabase::Clear();
        first->root()->AddComponent<Spawner>()->spawn = second.get();
    }
    ~TemplateCycleTest() override { AssetDatabase::Clear(); }

    TestWorld world;
    std::unique_ptr<ObjectTemplate> first = ObjectTemplate::CreateEmpty("First");
    std::unique_ptr<ObjectTemplate> second = ObjectTemplate::CreateEmpty("Second");
};

TEST_F(TemplateCycleTest, ACopyFollowsEveryChangeOfTheTemplatesItRefersTo) {
    LogCapture log;
    // Each step changes the second template, which the first refers to; the first is copied
    // before (a verdict is kept) and after.
    struct Step {
        const char* what;
        std::function<void(ObjectTemplate& first, ObjectTemplate& second)> change;
        bool copied;
    };
    const Step steps[] = {
        {"a reference back is added",
         [](ObjectTemplate& first, ObjectTemplate& second) {
             second.root()->AddComponent<Spawner>()->spawn = &first;
         },
         false},
        {"the reference back is cleared",
         [](ObjectTemplate&, ObjectTemplate& second) {
             second.root()->GetComponent<Spawner>()->spawn = nullptr;
         },
         true},
        {"it is added again",
         [](ObjectTemplate& first, ObjectTemplate& second) {
             second.root()->GetComponent<Spawner>()->spawn = &first;
         },
         false},
    };
    ASSERT_NE(Instantiate(*first), nullptr);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*first, *second);
        const ObjectTemplate& reader = *first;  // copies read the template only
        for (int copy = 0; copy < 2; ++copy) EXPECT_EQ(Instantiate(reader) != nullptr, step.copied);
    }
    EXPECT_NE(AssetDatabase::FirstFault().find("refers back"), std::string::npos)
        << AssetDatabase::FirstFault();
}

TEST_F(TemplateCycleTest, AnotherTemplateGoneIsNoLongerInTheWay) {
    second->root()->AddComponent<Spawner>()->spawn = first.get();
    LogCapture log;
    EXPECT_EQ(Instantiate(*std::as_const(first)), nullptr);
    second.reset();  // the reference back reads empty now
    EXPECT_NE(Instantiate(*std::as_const(first)), nullptr);
}

}  // namespace
}  // namespace engine::testing
