// The clone's remap table is built lazily at the first lookup; pairs added after a lookup, a
// table that has to grow, a second copy of one original and null must all still map right.
#include "platform/content/LoadContext.h"
#include "platform/core/Object.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine::testing {
namespace {

class Plain : public Object {
protected:
    void DestroyNow() override {}
};

std::vector<std::unique_ptr<Plain>> MakeObjects(int count) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<Plain>());
    return objects;
}

TEST(RemapContextTest, MapsEveryPairAddedBeforeOrAfterALookup) {
    // Batches of pairs, each followed by lookups of everything so far: the later batches land
    // in a table that was already built, and the big one makes it grow.
    struct Case {
        const char* name;
        std::vector<int> batches;
    };
    const std::vector<Case> cases = {
        {"one batch", {5}},
        {"added after a lookup, same table size", {3, 2}},
        {"added after a lookup, the table grows", {4, 300}},
        {"many small batches", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int total = 0;
        for (int n : c.batches) total += n;
        auto originals = MakeObjects(total);
        auto copies = MakeObjects(total);
        auto strangers = MakeObjects(3);

        RemapContext remap;
        int added = 0;
        for (int n : c.batches) {
            for (int i = 0; i < n; ++i, ++added) remap.Add(originals[added].get(), copies[added].get());
            for (int i = 0; i < added; ++i) ASSERT_EQ(remap.Map(originals[i].get()), copies[i].get()) << i;
            for (auto& s : strangers) EXPECT_EQ(remap.Map(s.get()), s.get());
        }
    }
}

TEST(RemapContextTest, ALaterCopyOfAnOriginalWinsAndNullStaysNull) {
    auto objects = MakeObjects(3);
    RemapContext remap;
    EXPECT_EQ(remap.Map(objects[0].get()), objects[0].get());  // empty: everything maps to itself
    EXPECT_EQ(remap.Map(nullptr), nullptr);

    remap.Add(objects[0].get(), objects[1].get());
    EXPECT_EQ(remap.Map(objects[0].get()), objects[1].get());
    remap.Add(objects[0].get(), objects[2].get());  // after a lookup built the table
    EXPECT_EQ(remap.Map(objects[0].get()), objects[2].get());

    remap.Add(nullptr, objects[1].get());
    EXPECT_EQ(remap.Map(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::testing
