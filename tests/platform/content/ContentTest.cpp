/*
 * Writes small JSON content files to a temporary folder and checks how they become assets, object
 * templates, live copies and scenes. A file is parsed, its type is looked up by name, its fields
 * are filled in, and references are resolved to objects or other assets; a fault on that path is
 * logged with its place in the document. The asset database keeps what it has loaded until it is
 * cleared, and parsed files can be shared between databases. Types must be registered before
 * content names them, so the fixture does that first.
 */
#include "platform/content/AssetDatabase.h"
#include "platform/content/Callbacks.h"
#include "platform/content/Instantiate.h"
#include "platform/content/JsonSceneLoader.h"
#include "platform/content/Resources.h"
#include "platform/core/TypeBuilder.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

// The gap between 0 and 3 matters: content says "Angry" by name, and the field must receive 3, not
// the position in the list.
enum class Mood { Calm = 0, Angry = 3 };

// A plain record inside a component's list, so that reading and copying must also reach references
// that sit below the component's own fields.
struct Slot {
    int points = 0;
    Ref<SceneObject> brick;
    static void Describe(RecordFields<Slot>& r) {
        r.Field("points", &Slot::points).Field("brick", &Slot::brick);
    }
};

class Tuning : public DataAsset {
    RS_OBJECT(Tuning, DataAsset)
public:
    float speed = 1.0f;
    std::vector<int> prices;
    // In the test content this points back to the asset it belongs to.
    Ref<Tuning> fallback;
};
RS_DEFINE(Tuning, "engine.testing") {
    type.Field("speed", &Tuning::speed).Field("prices", &Tuning::prices).Field("fallback", &Tuning::fallback);
}

// Has a field for each kind of value the content tests read: number, enum, vector, colour,
// references, asset, list of records and bound calls.
class Holder : public Behaviour {
    RS_OBJECT(Holder, Behaviour)
public:
    int count = 0;
    Mood mood = Mood::Calm;
    glm::vec3 offset{0.0f};
    Color tint;
    Ref<Transform> target;     // points inside the template
    Ref<SceneObject> outside;  // points at an object outside the template
    Ref<Tuning> tuning;        // an asset
    std::vector<Slot> slots;
    Callbacks<int> onValue;
    // Not described to the type below, so content cannot fill it; it logs the calls that arrive,
    // in order.
    std::vector<int> received;
    void Receive(int v) { received.push_back(v); }
    // Takes no argument, so -1 marks its call among the received values.
    void Bump() { received.push_back(-1); }
};
// Content can set the fields named here and bind the methods named here. The names are the JSON
// keys, so renaming one breaks the documents below.
RS_DEFINE(Holder, "engine.testing") {
    type.Field("count", &Holder::count)
        .Field("mood", &Holder::mood)
        .Field("offset", &Holder::offset)
        .Field("tint", &Holder::tint)
        .Field("target", &Holder::target)
        .Field("outside", &Holder::outside)
        .Field("tuning", &Holder::tuning)
        .Field("slots", &Holder::slots)
        .Field("onValue", &Holder::onValue)
        .Method("Receive", &Holder::Receive)
        .Method("Bump", &Holder::Bump);
}

// Ids are local to the document and shared by objects and components: 1 and 3 are objects, 2 is
// the Holder. The root refers forward to 3, which is allowed for a reference though not for a
// parent. The same {"ref": 3} fills a Transform field in one place and a SceneObject field in
// another, each getting the part of the child its type asks for.
const char* kTemplate = R"({"type": "ObjectTemplate", "objects": [
  {"id": 1, "name": "Root", "position": [1, 2, 3], "components": [
     {"type": "Holder", "id": 2, "fields": {
        "count": 7, "mood": "Angry", "offset": [0, 1, 0], "tint": "#FF8000",
        "target": {"ref": 3}, "tuning": {"asset": "Resources/Tuning"},
        "slots": [{"points": 5, "brick": {"ref": 3}}, {"points": 9}],
        "onValue": [{"target": {"ref": 2}, "method": "Receive"}, {"target": {"ref": 2}, "method": "Bump"},
                    {"target": {"ref": 2}, "method": "Receive", "arg": 42}]}}]},
  {"id": 3, "name": "Child", "parent": 1, "tag": "Brick", "layer": 10, "active": false}
]})";

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The content below names these types, registered as a library's RegisterTypes() would.
        Tuning::StaticType();
        Holder::StaticType();
        // Clearing comes before the new root, so that no asset from an earlier test answers for a
        // path in this folder.
        AssetDatabase::Clear();
        AssetDatabase::SetRoot(folder.str());
        folder.Write(
            "Resources/Tuning.json",
            R"({"type": "Tuning", "fields": {"speed": 2.5, "prices": [100, 200], "fallback": {"asset": "Resources/Tuning"}}})");
        folder.Write("Templates/Thing.json", kTemplate);
    }
    // The database is reached through static calls and outlives the fixture, so its assets are
    // dropped here.
    void TearDown() override { AssetDatabase::Clear(); }
    TempFolder folder;
    TestWorld world;
};

TEST_F(ContentTest, DataAssetsLoadOnceByNameWithTheirFields) {
    // Resources paths are relative to the Resources folder: "Tuning" is the file
    // Resources/Tuning.json.
    auto* tuning = Resources::Load<Tuning>("Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->Name(), "Tuning");
    EXPECT_FLOAT_EQ(tuning->speed, 2.5f);
    EXPECT_EQ(tuning->prices, (std::vector<int>{100, 200}));
    EXPECT_EQ(tuning->fallback.Get(), tuning) << "a reference back to itself ends the cycle";
    EXPECT_EQ(Resources::Load<Tuning>("Tuning"), tuning) << "the same object every time";
    // The file still says 2.5, so reading 9 shows that the second load returns the live object and
    // not a fresh one.
    tuning->speed = 9;
    EXPECT_FLOAT_EQ(Resources::Load<Tuning>("Tuning")->speed, 9.0f);
}

TEST_F(ContentTest, InstantiatedTemplatePointsInsideItsCopy) {
    SceneObject* outsider = world.Create("Outsider");
    auto* tpl = AssetDatabase::Load<ObjectTemplate>("Templates/Thing");
    ASSERT_NE(tpl, nullptr);
    // Set by hand on the prototype, because an object of the live world has no id in the
    // template's document.
    tpl->root()->GetComponent<Holder>()->outside = outsider;

    // The first copy takes the position stored in the template; the second replaces it. The
    // quaternion is given w first, so this one means no rotation.
    SceneObject* a = Instantiate(*tpl);
    SceneObject* b = Instantiate(*tpl, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    for (SceneObject* copy : {a, b}) {
        auto* holder = copy->GetComponent<Holder>();
        ASSERT_NE(holder, nullptr);
        Transform* child = copy->GetTransform().Find("Child");
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(holder->target.Get(), child) << "the reference follows the copy";
        EXPECT_EQ(holder->slots[0].brick.Get(), &child->GetSceneObject()) << "also inside records";
        EXPECT_FALSE(holder->slots[1].brick);
        EXPECT_EQ(holder->outside.Get(), outsider) << "outside references are kept";
        EXPECT_EQ(holder->tuning.Get(), Resources::Load<Tuning>("Tuning"));
        EXPECT_EQ(holder->count, 7);
        EXPECT_EQ(holder->mood, Mood::Angry);
        EXPECT_EQ(holder->tint, Color::Hex(0xFF8000));
        EXPECT_EQ(child->GetSceneObject().tag(), "Brick");
        EXPECT_EQ(child->GetSceneObject().layer(), 10);
        EXPECT_FALSE(child->GetSceneObject().activeSelf());
        // The three bound calls run in list order: Receive gets the 5, Bump notes -1, and the last
        // Receive gets its stored 42 in place of the 5.
        holder->onValue.Invoke(5);
        EXPECT_EQ(holder->received, (std::vector<int>{5, -1, 42}))
            << "bound calls reach the copy, fixed args win";
    }
    EXPECT_EQ(a->GetTransform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(b->GetTransform().position(), glm::vec3(5, 0, 0));
    EXPECT_TRUE(tpl->root()->GetComponent<Holder>()->received.empty()) << "the prototype is untouched";
    EXPECT_FALSE(tpl->root()->GetComponent<Holder>()->Awakened()) << "the prototype never wakes";
}

// The source here is an ordinary object in the world, not a template, yet its reference to its own
// child must still move to the copied child.
TEST_F(ContentTest, CopyOfALiveObjectRemapsToo) {
    SceneObject* original = world.Create("Original");
    SceneObject* child = world.Create("Kid", original);
    auto* holder = original->AddComponent<Holder>();
    holder->target = &child->GetTransform();
    holder->count = 3;
    SceneObject* copy = Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<Holder>()->target.Get(), copy->GetTransform().Find("Kid"));
    EXPECT_EQ(copy->GetComponent<Holder>()->count, 3);
}

// The name serves as file name and as test name, so it must be unique and made of letters and
// digits. The path is the place in the JSON document where the fault has to be reported, with "/"
// for the document itself.
struct BadCase {
    const char* name;
    const char* document;
    const char* expectedPath;
};

class ContentFaultTest : public ContentTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(ContentFaultTest, BadContentLogsOneLineWithFileAndPath) {
    const BadCase& c = GetParam();
    folder.Write(std::string("Templates/") + c.name + ".json", c.document);
    LogCapture capture;
    EXPECT_EQ(AssetDatabase::Load(std::string("Templates/") + c.name), nullptr);
    const auto errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(capture.Texts());
    // The line must name both the file and the place. The colon after the path makes the match
    // exact: " at /:" is not found in a line that reports "/type:".
    EXPECT_NE(errors[0].find(c.name + std::string(".json")), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(std::string(" at ") + c.expectedPath + ":"), std::string::npos) << errors[0];
    // A failed load is remembered, so asking again gives null without a second line.
    EXPECT_EQ(AssetDatabase::Load(std::string("Templates/") + c.name), nullptr);
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u) << "reported once";
}

// Each document has one fault, and the path shows how closely it is located: a wrong value at its
// field, an unknown method at the target of its call, an unknown component at its entry. The range
// cases sit just outside what fits: 4294967296 is 2^32 and would wrap to 0 in 32 bits, 2147483648
// is one above the largest int, -2147483649 one below the smallest. 1e300 fits a double but not a
// float, whose limit is about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Faults, ContentFaultTest,
    ::testing::Values(
        BadCase{"NotJson", "{\"type\": ", "/"}, BadCase{"NoType", R"({"objects": []})", "/"},
        BadCase{"UnknownType", R"({"type": "Nope"})", "/type"},
        BadCase{"UnknownComponent",
                R"({"type": "ObjectTemplate", "objects": [{"components": [{"type": "Ghost"}]}]})",
                "/objects/0/components/0"},
        BadCase{
            "WrongFieldType",
            R"({"type": "ObjectTemplate", "objects": [{"components": [{"type": "Holder", "fields": {"count": "many"}}]}]})",
            "/objects/0/components/0/fields/count"},
        BadCase{
            "UnknownField",
            R"({"type": "ObjectTemplate", "objects": [{"components": [{"type": "Holder", "fields": {"cuont": 1}}]}]})",
            "/objects/0/components/0/fields/cuont"},
        BadCase{
            "DanglingRef",
            R"({"type": "ObjectTemplate", "objects": [{"components": [{"type": "Holder", "fields": {"target": {"ref": 99}}}]}]})",
            "/objects/0/components/0/fields/target"},
        BadCase{
            "BadEnum",
            R"({"type": "ObjectTemplate", "objects": [{"components": [{"type": "Holder", "fields": {"mood": "Sleepy"}}]}]})",
            "/objects/0/components/0/fields/mood"},
        BadCase{
            "BadMethod",
            R"({"type": "ObjectTemplate", "objects": [{"id": 1, "components": [{"type": "Holder", "fields": {"onValue": [{"target": {"ref": 1}, "method": "Fly"}]}}]}]})",
            "/objects/0/components/0/fields/onValue/0/target"},
        BadCase{
            "MissingAsset",
            R"({"type": "ObjectTemplate", "objects": [{"components": [{"type": "Holder", "fields": {"tuning": {"asset": "Resources/Gone"}}}]}]})",
            "/objects/0/components/0/fields/tuning"},
        BadCase{"BadVector", R"({"type": "ObjectTemplate", "objects": [{"position": [1, 2]}]})",
                "/objects/0/position"},
        // Numbers the field's type cannot hold: a cast would be undefined or wrap.
        BadCase{
            "IntBeyondFloatRange",
            R"({"type": "ObjectTemplate", "objects": [{"components": [{"type": "Holder", "fields": {"count": 4.4e59}}]}]})",
            "/objects/0/components/0/fields/count"},
        BadCase{
            "IntBeyondIntRange",
            R"({"type": "ObjectTemplate", "objects": [{"components": [{"type": "Holder", "fields": {"count": 4294967296}}]}]})",
            "/objects/0/components/0/fields/count"},
        BadCase{
            "EnumBeyondIntRange",
            R"({"type": "ObjectTemplate", "objects": [{"components": [{"type": "Holder", "fields": {"mood": -2147483649}}]}]})",
            "/objects/0/components/0/fields/mood"},
        BadCase{"VectorBeyondFloatRange",
                R"({"type": "ObjectTemplate", "objects": [{"position": [1, 1e300, 0]}]})",
                "/objects/0/position"},
        BadCase{
            "ArgumentBeyondIntRange",
            R"({"type": "ObjectTemplate", "objects": [{"id": 1, "components": [{"type": "Holder", "fields": {"onValue": [{"target": {"ref": 1}, "method": "Receive", "arg": 2147483648}]}}]}]})",
            "/objects/0/components/0/fields/onValue/0/arg"},
        BadCase{"ChildBeforeParent",
                R"({"type": "ObjectTemplate", "objects": [{"id": 2, "parent": 1}, {"id": 1}]})",
                "/objects/0/parent"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentTest, SharedFilesAreParsedOnceAndEachDatabaseBuildsItsOwnAssets) {
    // Holds parsed files, not assets. It is a local object, so the database has to be detached
    // from it before the test ends.
    SharedContentFiles shared;
    AssetDatabase::ShareContentFiles(&shared);
    auto* first = AssetDatabase::Load<ObjectTemplate>("Templates/Thing");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shared.FilesParsed(), 2) << "the template and the asset it names";
    // Drops the built assets; the parsed files stay in the shared store.
    AssetDatabase::Clear();
    // Read again from what was parsed, not from the disk: the change below is not seen.
    folder.Write("Resources/Tuning.json", R"({"type": "Tuning", "fields": {"speed": 9}})");
    // This load builds new objects from the stored documents, so the speed below is still 2.5
    // although the file now says 9.
    auto* second = AssetDatabase::Load<ObjectTemplate>("Templates/Thing");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(shared.FilesParsed(), 2);
    const Holder* holder = second->root()->GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->count, 7);
    ASSERT_NE(holder->tuning.Get(), nullptr);
    EXPECT_FLOAT_EQ(holder->tuning.Get()->speed, 2.5f);
    EXPECT_EQ(holder->target.Get(), second->root()->GetTransform().Find("Child"))
        << "a reference in its own copy";

    // A fault is still one line per database, and a missing file still loads as nothing.
    folder.Write("Templates/Broken.json", "{\"type\": ");
    // Each round starts from an empty database, which reports the fault anew, once for its two
    // loads. The quiet load hands its message back through the string, so it does not add to the
    // count.
    for (int run = 0; run < 2; ++run) {
        AssetDatabase::Clear();
        LogCapture capture;
        EXPECT_EQ(AssetDatabase::Load("Templates/Broken"), nullptr);
        EXPECT_EQ(AssetDatabase::Load("Templates/Broken"), nullptr);
        EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u) << run;
        std::string error;
        EXPECT_EQ(AssetDatabase::LoadQuietly("Templates/Gone", error), nullptr);
        EXPECT_NE(error.find("file not found"), std::string::npos) << error;
    }
    // Once detached and cleared, the next load goes to the disk and finds the changed speed.
    AssetDatabase::ShareContentFiles(nullptr);
    AssetDatabase::Clear();
    EXPECT_FLOAT_EQ(Resources::Load<Tuning>("Tuning")->speed, 9.0f) << "without it the disk is read";
}

TEST_F(ContentTest, ThreadsSharingFilesParseEachOnce) {
    SharedContentFiles shared;
    constexpr int kThreads = 4;
    std::vector<float> speeds(kThreads, 0.0f);
    std::vector<bool> selfReferences(kThreads, false);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // Every thread sets up root and sharing for itself and undoes the sharing before it ends.
        // The index is captured by value because the loop goes on changing it; the rest is
        // captured by reference, which holds because the threads are joined before those locals go
        // away.
        threads.emplace_back([&, i] {
            AssetDatabase::SetRoot(folder.str());
            AssetDatabase::ShareContentFiles(&shared);
            if (auto* tuning = AssetDatabase::Load<Tuning>("Resources/Tuning")) {
                speeds[static_cast<std::size_t>(i)] = tuning->speed;
                selfReferences[static_cast<std::size_t>(i)] = tuning->fallback.Get() == tuning;
            }
            AssetDatabase::Clear();
            AssetDatabase::ShareContentFiles(nullptr);
        });
    }
    // Results and parse count are read after the joins, when no thread is still writing.
    for (std::thread& thread : threads) thread.join();
    // Four threads asked for the file, and one parse served them.
    EXPECT_EQ(shared.FilesParsed(), 1);
    EXPECT_EQ(speeds, std::vector<float>(kThreads, 2.5f));
    EXPECT_EQ(selfReferences, std::vector<bool>(kThreads, true));
}

TEST_F(ContentTest, FilesReadAheadAreTheOnesLoadsAskFor) {
    folder.Write("Resources/Notes.txt", "not content");
    folder.Write("Resources/Deep/Other.json", R"({"type": "Tuning", "fields": {"speed": 4}})");
    // Counted from the folder rather than written down: Tuning, Thing and Deep/Other make 3, and
    // the text file is left out.
    int jsonFiles = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.str()))
        jsonFiles += entry.path().extension() == ".json";
    SharedContentFiles shared;
    // The second round names the same folder with a slash at its end. If the two spellings led to
    // different keys, the count would double from 3 to 6.
    for (const std::string& root : {folder.str(), folder.str() + "/"}) {
        shared.ReadAhead(root, 3);
        EXPECT_EQ(shared.FilesParsed(), jsonFiles)
            << "every JSON file once, whichever way the folder is named";
    }
    AssetDatabase::ShareContentFiles(&shared);
    EXPECT_NE(AssetDatabase::Load<ObjectTemplate>("Templates/Thing"), nullptr);
    EXPECT_FLOAT_EQ(Resources::Load<Tuning>("Deep/Other")->speed, 4.0f);
    // An unchanged count means the loads asked for files under the same keys that reading ahead
    // had stored.
    EXPECT_EQ(shared.FilesParsed(), jsonFiles) << "the loads found them parsed";
    AssetDatabase::ShareContentFiles(nullptr);
}

// One path climbs out of the folder and the other is absolute; each gives null and one error line.
TEST_F(ContentTest, PathsOutsideTheContentFolderAreRefused) {
    LogCapture capture;
    EXPECT_EQ(AssetDatabase::Load("../secret"), nullptr);
    EXPECT_EQ(AssetDatabase::Load("/etc/passwd"), nullptr);
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 2u);
}

TEST_F(ContentTest, ScenesLoadFromTheBuildListAtOnceOrOverFrames) {
    folder.Write("Scenes/BuildSettings.json", R"({"scenes": ["First", "Second"]})");
    folder.Write("Scenes/First.json", R"({"objects": [{"name": "One"}]})");
    folder.Write("Scenes/Second.json", R"({"objects": [{"name": "Two"}, {"name": "Three"}]})");
    SceneManager& scenes = world.app().Scenes();
    ASSERT_TRUE(JsonSceneLoader::RegisterBuildList(scenes, folder.str()));
    EXPECT_EQ(scenes.sceneCountInBuildSettings(), 2);

    std::vector<std::string> loaded;
    // The event is static and the handler refers to a local list, so it has to be removed before
    // the test ends.
    auto token = SceneManager::sceneLoaded.Add([&](Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    // Loading by index follows the order of the build list, and the object can be found without a
    // step between.
    ASSERT_TRUE(scenes.LoadScene(0));
    EXPECT_NE(SceneObject::Find("One"), nullptr);

    // Marked to survive, this object is looked up again after a load that replaces the scene
    // around it.
    SceneObject* kept = world.Create("Kept");
    SceneObject::DontDestroyOnLoad(kept);
    auto op = scenes.LoadSceneAsync("Second");
    ASSERT_NE(op, nullptr);
    std::vector<float> progress;
    // Records the progress after each frame. The limit of 10 frames ends the test if the load does
    // not finish.
    while (!op->isDone()) {
        world.Step();
        progress.push_back(op->progress());
        ASSERT_LT(progress.size(), 10u);
    }
    EXPECT_GE(progress.size(), 3u) << "a step per frame";
    // Sorted means that the progress may stand still but not fall back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(SceneObject::Find("One"), nullptr) << "single mode replaces the scene";
    EXPECT_NE(SceneObject::Find("Three"), nullptr);
    EXPECT_EQ(SceneObject::Find("Kept"), kept) << "kept across the load";
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(scenes.GetActiveScene().name(), "Second");
    SceneManager::sceneLoaded.Remove(token);

    LogCapture capture;
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 1u);
}

// The first object of the scene names an unknown component, so building it fails. The load must
// then end as done and failed, and the scene that was there must stay.
TEST_F(ContentTest, ABrokenSceneFileFailsTheLoadAndKeepsTheCurrentScene) {
    folder.Write("Scenes/BuildSettings.json", R"({"scenes": ["Broken"]})");
    folder.Write("Scenes/Broken.json", R"({"objects": [{"components": [{"type": "Ghost"}]}]})");
    SceneManager& scenes = world.app().Scenes();
    ASSERT_TRUE(JsonSceneLoader::RegisterBuildList(scenes, folder.str()));
    world.Create("Here");
    LogCapture capture;
    auto op = scenes.LoadSceneAsync(0);
    world.Step(4);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_NE(SceneObject::Find("Here"), nullptr);
    // Asserted first, because the next line reads the first error by index.
    ASSERT_FALSE(capture.Texts(LogLevel::Error).empty());
    EXPECT_NE(capture.Texts(LogLevel::Error)[0].find("/objects/0/components/0"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
