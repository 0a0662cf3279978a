// Searches by component type: each class's answer is remembered, and must stay what a
// dynamic_cast gives for every class and every type asked, in the scenes' order.
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <tuple>

namespace engine::testing {
namespace {

// Root of the small family searched for below: BrickPiece and ScoringPiece derive from it, and
// CrackedBrick derives from BrickPiece. A search for Piece has to find all of them.
class Piece : public Behaviour {
    RS_OBJECT(Piece, Behaviour)
};
RS_DEFINE(Piece, "tests.search") {}

class BrickPiece : public Piece {
    RS_OBJECT(BrickPiece, Piece)
};
RS_DEFINE(BrickPiece, "tests.search") {}

// Not registered: its registered type is BrickPiece's, yet it is a class of its own.
class CrackedBrick : public BrickPiece {};

// An interface beside Component.
class Scorer {
public:
    virtual ~Scorer() = default;
    virtual int Points() const = 0;
};

// Reached through two unrelated bases. A search for Scorer must return the pointer converted to
// that base, which need not be the address of the component itself.
class ScoringPiece : public Piece, public Scorer {
    RS_OBJECT(ScoringPiece, Piece)
public:
    int Points() const override { return 3; }
};
RS_DEFINE(ScoringPiece, "tests.search") {}

// Neither a Piece nor a Behaviour, so it is something those searches must pass over.
class Tint : public Component {
    RS_OBJECT(Tint, Component)
};
RS_DEFINE(Tint, "tests.search") {}

/// What GetComponent gave before the answers were kept: the first component dynamic_cast takes.
template <typename T>
T* FirstByCast(const SceneObject& object) {
    for (const auto& c : object.components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// Keeps the order of components(), which matters because the vectors are compared element by
// element.
template <typename T>
std::vector<T*> AllByCast(const SceneObject& object) {
    std::vector<T*> all;
    for (const auto& c : object.components())
        if (auto* t = dynamic_cast<T*>(c.get())) all.push_back(t);
    return all;
}

// Compares pointers, not just presence, so picking another matching component of the same object
// fails too.
template <typename T>
void ExpectSameAsCast(const std::vector<SceneObject*>& objects, const char* asked) {
    for (SceneObject* object : objects) {
        EXPECT_EQ(object->GetComponent<T>(), FirstByCast<T>(*object)) << asked << " on " << object->Name();
        EXPECT_EQ(object->GetComponents<T>(), AllByCast<T>(*object)) << asked << " on " << object->Name();
    }
}

TEST(SceneSearch, EveryTypeAskedOfEveryClassGetsWhatADynamicCastGives) {
    TestWorld world;
    std::vector<SceneObject*> objects;
    auto add = [&](const char* name, auto add) {
        SceneObject* o = SceneObject::Create(name);
        // Here add is the parameter, which hides the outer lambda of the same name.
        add(*o);
        objects.push_back(o);
    };
    add("piece", [](SceneObject& o) { o.AddComponent<Piece>(); });
    add("brick", [](SceneObject& o) { o.AddComponent<BrickPiece>(); });
    add("cracked", [](SceneObject& o) { o.AddComponent<CrackedBrick>(); });
    add("scoring", [](SceneObject& o) { o.AddComponent<ScoringPiece>(); });
    // The first component added is no Piece and the next two are, so a search must skip one, then
    // choose the first or gather both.
    add("tint then cracked", [](SceneObject& o) {
        o.AddComponent<Tint>();
        o.AddComponent<CrackedBrick>();
        o.AddComponent<ScoringPiece>();
    });
    // Covers the empty result: null for a type like Piece, and an empty list.
    add("bare", [](SceneObject&) {});
    // Twice: the first round fills the answers, the second reads them.
    for (int round = 0; round < 2; ++round) {
        ExpectSameAsCast<Component>(objects, "Component");
        ExpectSameAsCast<Transform>(objects, "Transform");
        ExpectSameAsCast<Behaviour>(objects, "Behaviour");
        ExpectSameAsCast<Piece>(objects, "Piece");
        ExpectSameAsCast<BrickPiece>(objects, "BrickPiece");
        // Brick and cracked share a registered type, so answers kept by that type alone would mix
        // them up: this search must give null on "brick" and the component on "cracked".
        ExpectSameAsCast<CrackedBrick>(objects, "CrackedBrick");
        ExpectSameAsCast<ScoringPiece>(objects, "ScoringPiece");
        ExpectSameAsCast<Scorer>(objects, "Scorer");
        ExpectSameAsCast<Tint>(objects, "Tint");
    }
    SceneObject& mixed = *objects[4];
    // Fixed numbers beside the comparison, which would also pass if both sides found nothing.
    ASSERT_EQ(mixed.GetComponents<Piece>().size(), 2u);
    EXPECT_EQ(mixed.GetComponents<Piece>()[0], FirstByCast<CrackedBrick>(mixed));
    EXPECT_EQ(mixed.GetComponent<Scorer>()->Points(), 3);
}

TEST(SceneSearch, FindsKeepTheScenesOrderAndSkipInactiveObjectsUnlessAsked) {
    TestWorld world;
    // first/{a, hidden/{b}, c}, second/{d}, and a kept object in the persistent scene, last.
    SceneObject* kept = SceneObject::Create("kept");
    kept->AddComponent<BrickPiece>();
    // Made first but moved to the persistent scene, so its piece must come last: the scenes' order
    // counts, not the order of creation.
    SceneObject::DontDestroyOnLoad(kept);
    SceneObject* first = SceneObject::Create("first");
    SceneObject* a = SceneObject::Create("a", &first->GetTransform());
    SceneObject* hidden = SceneObject::Create("hidden", &first->GetTransform());
    SceneObject* b = SceneObject::Create("b", &hidden->GetTransform());
    SceneObject* c = SceneObject::Create("c", &first->GetTransform());
    SceneObject* second = SceneObject::Create("second");
    SceneObject* d = SceneObject::Create("d", &second->GetTransform());
    Piece* pa = a->AddComponent<ScoringPiece>();
    Piece* pb = b->AddComponent<BrickPiece>();
    Piece* pc1 = c->AddComponent<CrackedBrick>();
    Piece* pc2 = c->AddComponent<Piece>();
    Piece* pd = d->AddComponent<Piece>();
    Piece* pk = kept->GetComponent<Piece>();
    // b stays active itself but not in the hierarchy, so pb drops out of the default search.
    hidden->SetActive(false);

    const std::tuple<bool, std::vector<Piece*>> cases[] = {
        {false, {pa, pc1, pc2, pd, pk}},
        {true, {pa, pb, pc1, pc2, pd, pk}},
    };
    for (const auto& [includeInactive, expected] : cases) {
        EXPECT_EQ(SceneObject::FindObjectsOfType<Piece>(includeInactive), expected) << includeInactive;
        EXPECT_EQ(SceneObject::FindObjectOfType<Piece>(includeInactive), expected.front());
        // The last two entries, pd and pk, lie outside first. Cutting them leaves pa, pc1, pc2,
        // with pb after pa when inactive objects are included.
        EXPECT_EQ(first->GetComponentsInChildren<Piece>(includeInactive),
                  std::vector<Piece*>(expected.begin(), expected.end() - 2));
    }
    // pa comes earlier but is no BrickPiece, and pb is inactive, so the CrackedBrick on c is the
    // first match.
    EXPECT_EQ(SceneObject::FindObjectOfType<BrickPiece>(), pc1);
    EXPECT_EQ(SceneObject::FindObjectOfType<BrickPiece>(true), pb);
    EXPECT_EQ(SceneObject::FindObjectOfType<Tint>(true), nullptr);

    // Activation and removal show in the next search.
    hidden->SetActive(true);
    EXPECT_EQ(SceneObject::FindObjectOfType<BrickPiece>(), pb);
    Object::DestroyImmediate(pa);
    EXPECT_EQ(SceneObject::FindObjectOfType<Piece>(), pb);
    // Hides the whole subtree, b and c included, which leaves the pieces of the second tree and
    // the kept object.
    first->SetActive(false);
    EXPECT_EQ(SceneObject::FindObjectsOfType<Piece>(), (std::vector<Piece*>{pd, pk}));
}

}  // namespace
}  // namespace engine::testing
