// The idle world: two producers (wood, stone) feed a forge that crafts gold; three place slots
// open one after the other and are paid item by item; a worker carries wood to the forge; the
// player walks with the joystick and carries a stack on its back.
#include "IdleContent.h"

#include "SceneLook.h"
#include "UiBuilder.h"

#include <string>

namespace contentgen {
namespace {

using D = ContentDocument;

// The trailing dot matters: AssetType appends a bare type name straight after it, so "Currency"
// becomes "ZarvoGame.IdleSystem.Scriptables.Currency".
constexpr const char* kScriptables = "ZarvoGame.IdleSystem.Scriptables.";
// The layer the scenery's colliders sit on; only the camera-to-player ray looks at it.
constexpr int kSceneryLayer = 9;

// One row per currency, shared by the assets, the item templates, the storages and the HUD, so a
// change here reaches all of them on the next run.
struct CurrencyLook {
    // Doubles as title and path segment: "Wood" gives the asset "Idle/Wood" and the template
    // "Templates/Idle/WoodItem". The forge inputs and the producer and storage lists spell their
    // paths out by hand, so a rename has to be carried over to those as well.
    const char* name;
    const char* color;  // also the currency's sprite: the world draws a sprite as its swatch
    // AddCurrencies compares this with "Cylinder" to pick the flat coin shape; any other mesh name
    // gets the box proportions.
    const char* mesh;
};
constexpr CurrencyLook kWood{"Wood", "#B9794A", "Cube"};
constexpr CurrencyLook kStone{"Stone", "#9AA3B5", "Cube"};
constexpr CurrencyLook kGold{"Gold", "#FFC93C", "Cylinder"};

// The prefix is wrapped in std::string first because two const char pointers cannot be added
// together.
std::string AssetType(const char* type) {
    return std::string(kScriptables) + type;
}

// The parameters are float, so whole-number arguments such as Xyz(36, 1, 36) are stored as
// floating-point values too.
json Xyz(float x, float y, float z) {
    return json::array({x, y, z});
}

// Each currency becomes two files that point at each other by path: "Idle/Wood" names the item
// template to show, and the ResourceItem in "Templates/Idle/WoodItem" names the currency it stands
// for. Since the links are paths, the order in which the two are written does not matter.
void AddCurrencies(ContentFiles& files) {
    for (const CurrencyLook& c : {kWood, kStone, kGold}) {
        ContentDocument item;
        const Id root = item.Object(std::string(c.name) + "Item");
        // The std::string wrapper makes this a comparison of characters; comparing the two
        // pointers directly would not reliably tell equal names apart. Gold comes out 0.1 high as
        // a coin, wood and stone 0.26 high as blocks.
        json mesh = std::string(c.mesh) == "Cylinder"
                        ? look::Mesh(c.mesh, Xyz(0.42f, 0.1f, 0.42f), c.color, 0.3f)
                        : look::Mesh(c.mesh, Xyz(0.42f, 0.26f, 0.42f), c.color);
        // Added to the finished mesh description, so it has to come before the mesh is handed to
        // Component on the next line.
        if (std::string(c.mesh) == "Cylinder") mesh["metallic"] = 0.6;
        item.Component(root, "MeshRenderer", mesh);
        item.Component(root, "ResourceItem",
                       {{"currency", D::Asset(std::string("Idle/") + c.name)}, {"followLerp", 18.0}});
        // The key is the output path with its ".json" ending, while D::Asset references leave the
        // ending off. Assigning through the key means a second entry with the same path replaces
        // the first.
        files["Templates/Idle/" + std::string(c.name) + "Item.json"] = Format(item.ToJson("ObjectTemplate"));
        files["Idle/" + std::string(c.name) + ".json"] =
            Format(json{{"type", AssetType("Currency")},
                        {"fields",
                         {{"sprite", c.color},
                          {"title", c.name},
                          {"resourceItem", D::Asset("Templates/Idle/" + std::string(c.name) + "Item")}}}});
    }
}

// The names here are the ones AddStorage receives as its kind, the ones the two carried stacks
// refer to, and the ones AddIdleScene lists for the inventory. A new kind needs an entry in that
// list as well.
void AddStorageKinds(ContentFiles& files) {
    const struct {
        const char* name;
        // Written out as maxStackAmount. The pads use a grid of 3 by 2, six cells, so the Hopper's
        // 6 equals one filling of the grid and the Yard's 12 equals two.
        int limit;
    } kinds[] = {{"Backpack", 12}, {"WorkerBasket", 4}, {"Yard", 12}, {"Hopper", 6}, {"Vault", 8}};
    for (const auto& kind : kinds)
        files[std::string("Idle/") + kind.name + ".json"] =
            Format(json{{"type", AssetType("Storage")},
                        {"fields", {{"isUnlocked", true}, {"maxStackAmount", kind.limit}}}});
}

// The same currency-and-amount pair serves as a producer's yield, as its cost and as the
// unlockAmount of a requirement, so a change of shape here touches all three.
json Yield(const CurrencyLook& currency, float amount) {
    return json{{"currency", D::Asset(std::string("Idle/") + currency.name)}, {"amount", amount}};
}

// requirementType says which sibling field holds the condition: "Currency" goes with unlockAmount,
// while the "Producer" requirement of LumberYard goes with unlockProducer.
json CurrencyNeed(const CurrencyLook& currency, float amount) {
    return json{{"requirementType", "Currency"}, {"unlockAmount", Yield(currency, amount)}};
}

// Producers come in two shapes. Those standing in the scene from the start set isUnlocked and have
// no cost; those built on a place slot leave isUnlocked out and carry a cost plus the
// objectTemplate of the building to put up.
void AddProducers(ContentFiles& files) {
    // The name becomes the asset path, and slots, buildings and requirements refer to that path,
    // so it must match their spelling exactly. The fields are taken by value and moved into the
    // file's json.
    auto producer = [&](const std::string& name, json fields) {
        files["Idle/" + name + ".json"] =
            Format(json{{"type", AssetType("Producer")}, {"fields", std::move(fields)}});
    };
    // The world's own buildings: nothing to pay, working from the start.
    producer("Woodcutter", {{"isUnlocked", true}, {"yield", Yield(kWood, 1)}, {"perTime", 1.6}});
    producer("Quarry", {{"isUnlocked", true}, {"yield", Yield(kStone, 1)}, {"perTime", 2.0}});
    producer("Forge", {{"isUnlocked", true}, {"yield", Yield(kGold, 1)}, {"perTime", 2.5}});
    // The place slots' buildings, opening one after the other.
    producer("Sawmill", {{"cost", Yield(kWood, 6)},
                         {"yield", Yield(kWood, 1)},
                         {"perTime", 1.2},
                         {"objectTemplate", D::Asset("Templates/Idle/Sawmill")}});
    // Sawmill has a cost but no requirementGroups; this one adds a group asking for 1 gold,
    // separate from the 4 gold it costs. The nested braces matter: the outer pair is the array's
    // element list and the next makes the group a json object rather than a list of pairs.
    producer(
        "StonePit",
        {{"requirementGroups",
          json::array({{{"groupOperand", "And"}, {"requirements", json::array({CurrencyNeed(kGold, 1)})}}})},
         {"cost", Yield(kGold, 4)},
         {"yield", Yield(kStone, 1)},
         {"perTime", 1.4},
         {"objectTemplate", D::Asset("Templates/Idle/StonePit")}});
    // The "And" group holds two requirements, one StonePit and 3 gold. Naming the previous slot's
    // producer is what puts this slot after StonePit; the order of the AddPlaceSlot calls plays no
    // part in it.
    producer(
        "LumberYard",
        {{"requirementGroups",
          json::array(
              {{{"groupOperand", "And"},
                {"requirements",
                 json::array({{{"requirementType", "Producer"},
                               {"unlockProducer", {{"producer", D::Asset("Idle/StonePit")}, {"amount", 1}}}},
                              CurrencyNeed(kGold, 3)})}}})},
         {"cost", Yield(kGold, 8)},
         {"yield", Yield(kGold, 1)},
         {"perTime", 3.0},
         {"objectTemplate", D::Asset("Templates/Idle/LumberYard")}});
}

/// The progress ring over a building, with the produced currency in its middle and the "FULL" alert.
Id AddProcessUI(ContentDocument& doc, Id parent, float height) {
    // Content and Alert are both children of this holder, so the tilt set on Content does not
    // reach the alert label. The height is measured from the parent building's origin.
    const Id holder = doc.Object("ProcessUI", parent);
    doc.Set(holder, "position", Xyz(0, height, 0));
    const Id content = doc.Object("Content", holder);
    doc.Set(content, "rotation", Xyz(-37, 0, 0));  // faces the camera
    const Id track = doc.Object("Track", content);
    doc.Component(track, "MeshRenderer",
                  {{"mesh", "RingSegment"},
                   {"color", "#2D1F5A"},
                   {"innerRadius", 0.52},
                   {"outerRadius", 0.78},
                   {"height", 0.04},
                   {"spanDegrees", 360.0},
                   {"unlit", true}});
    // The fill lies 0.03 above the track so that their faces do not coincide. Its radii, 0.55 to
    // 0.75, stay within the track's 0.52 to 0.78 and leave a dark rim of 0.03 on both edges.
    const Id fill = doc.Object("Fill", content);
    doc.Set(fill, "position", Xyz(0, 0.03f, 0));
    // Starts at 0.1 of 360 degrees, practically empty, where the track is a full circle. ProcessUI
    // receives this renderer as its progressImage.
    const Id ring = doc.Component(fill, "MeshRenderer",
                                  {{"mesh", "RingSegment"},
                                   {"color", "#5BE37D"},
                                   {"innerRadius", 0.55},
                                   {"outerRadius", 0.75},
                                   {"height", 0.05},
                                   {"spanDegrees", 0.1},
                                   {"unlit", true}});
    const Id center = doc.Object("Center", content);
    const Id disc = doc.Component(
        center, "MeshRenderer",
        {{"mesh", "Cylinder"}, {"color", "#FFFFFF"}, {"size", Xyz(0.7f, 0.06f, 0.7f)}, {"unlit", true}});
    const Id alertHolder = doc.Object("Alert", holder);
    const Id alertContent = doc.Object("AlertContent", alertHolder);
    doc.Set(alertContent, "position", Xyz(0, 0.9f, 0));
    const Id label =
        doc.Component(alertContent, "TextLabel",
                      {{"text", "FULL"}, {"size", 0.55}, {"color", "#FF5A5F"}, {"alwaysOnTop", true}});
    const Id alert = doc.Component(alertHolder, "AlertUI",
                                   {{"content", D::Ref(alertContent)},
                                    {"richTextLabel", D::Ref(label)},
                                    {"offset", Xyz(0, 0.5f, 0)},
                                    {"showDuration", 0.4},
                                    {"hideDuration", 0.3}});
    // The returned id is that of the component, not of the holder object, because the buildings
    // store it as a reference in their processUI field. The parts it refers to are created first
    // since their ids are needed here.
    return doc.Component(holder, "ProcessUI",
                         {{"content", D::Ref(content)},
                          {"progressImage", D::Ref(ring)},
                          {"progressColor", "#5BE37D"},
                          {"centerImage", D::Ref(disc)},
                          {"alertUI", D::Ref(alert)}});
}

/// A storage zone: a pad on the ground, a trigger, and the anchor its grid starts from.
Id AddStorage(ContentDocument& doc, Id parent, const std::string& name, const std::string& type,
              const std::string& uniqueId, const std::string& kind, const CurrencyLook& currency,
              json position, json extra = json::object()) {
    // Here type is the component to attach, "InputStorage" or "OutputStorage", while kind is the
    // name of a storage asset from AddStorageKinds. The uniqueId is written as given, so each
    // caller has to pass one that no other zone uses.
    const Id zone = doc.Object(name, parent);
    doc.Set(zone, "position", std::move(position));
    doc.Component(zone, "MeshRenderer", look::Mesh("Cube", Xyz(2.6f, 0.06f, 2.6f), "#F4EBD0", 0.8f));
    // The trigger is 2.4 wide on a pad of 2.6, so a walker has to be 0.1 inside the visible edge
    // before touching it. Centred at height 1 and 2 high, it reaches from the zone's origin up to
    // 2.
    doc.Component(zone, "BoxCollider",
                  {{"isTrigger", true}, {"size", Xyz(2.4f, 2.0f, 2.4f)}, {"center", Xyz(0, 1, 0)}});
    doc.Component(zone, "UniqueId", {{"uniqueId", uniqueId}});
    const Id anchor = doc.Object("StackStart", zone);
    // Three columns at a step of 0.55 starting from -0.55 land on -0.55, 0 and 0.55, centred
    // across the pad. Changing the column count or the step calls for a new start point.
    doc.Set(anchor, "position", Xyz(-0.55f, 0.2f, -0.5f));
    // Braces holding plain numbers, as in storageOffsetMultiplier, become a json array, whereas
    // braces holding pairs that begin with a string become an object. That is why the dimension
    // has named members and the multiplier does not.
    json fields = {{"data",
                    {{"currency", D::Asset(std::string("Idle/") + currency.name)},
                     {"storage", D::Asset("Idle/" + kind)}}},
                   {"storageStartPoint", D::Ref(anchor)},
                   {"storageDimension", {{"x", 3}, {"y", 2}}},
                   {"storageOffsetMultiplier", {0.55, 0.3}},
                   {"jumpPower", 1.2},
                   {"jumpDuration", 0.25}};
    // Entries in extra are added to the defaults or replace them key by key. The merge is shallow:
    // passing "data" would replace the whole currency and storage pair, not just one part of it.
    // With the default empty object the loop does nothing.
    for (auto& [key, value] : extra.items()) fields[key] = value;
    return doc.Component(zone, type, fields);
}

/// A producing building: its house, the ring above, the output zone in front.
Id AddProducerBuilding(ContentDocument& doc, Id parent, const std::string& name, const std::string& producer,
                       const CurrencyLook& currency, const char* roof, const std::string& outputId,
                       json position) {
    // All positions below are relative to this object, and the front is towards negative z. The
    // house, 2.0 deep around z 1.6, begins at 0.6; the output pad, 2.6 deep around -1.2, ends at
    // 0.1, so the two do not meet.
    const Id building = doc.Object(name, parent);
    doc.Set(building, "position", std::move(position));
    const Id house = doc.Object("House", building);
    doc.Set(house, "position", Xyz(0, 0, 1.6f));
    doc.Component(house, "MeshRenderer", look::Mesh("Cube", Xyz(2.4f, 1.6f, 2.0f), "#FFF4E0"));
    const Id top = doc.Object("Roof", house);
    // The roof's underside lies at 1.0 - 0.225 = 0.775, a little below the house top at 0.8, so no
    // gap shows between them. A taller house needs this offset raised with it.
    doc.Set(top, "position", Xyz(0, 1.0f, 0));
    doc.Component(top, "MeshRenderer", look::Mesh("Cube", Xyz(2.7f, 0.45f, 2.3f), roof));
    // Lies on the plane of the house front, z 0.6, so new items start at the wall and not deep
    // inside the building.
    const Id spawn = doc.Object("Spawn", building);
    doc.Set(spawn, "position", Xyz(0, 1.2f, 0.6f));
    const Id ui = AddProcessUI(doc, building, 3.4f);
    const Id output =
        AddStorage(doc, building, "Output", "OutputStorage", outputId, "Yard", currency, Xyz(0, 0, -1.2f));
    return doc.Component(building, "ProducerBuilding",
                         {{"processUI", D::Ref(ui)},
                          {"producer", D::Asset("Idle/" + producer)},
                          {"outputStorage", D::Ref(output)},
                          {"resourcesSpawnPoint", D::Ref(spawn)}});
}

// The name ties three things together: the producer asset "Idle/Sawmill", the template path that
// this producer's objectTemplate points to, and the output's id "Sawmill-output". That id is fixed
// in the template, so two instances of one template would share it; here each producer is placed
// on a single slot.
void AddSlotBuildings(ContentFiles& files) {
    const struct {
        const char* name;
        const CurrencyLook* currency;
        const char* roof;
    } buildings[] = {
        {"Sawmill", &kWood, "#7BC950"}, {"StonePit", &kStone, "#6C7A96"}, {"LumberYard", &kWood, "#E0A100"}};
    for (const auto& b : buildings) {
        ContentDocument doc;
        const Id root = doc.Object(b.name);
        // The building sits at the template's origin, so it appears exactly where the root is
        // placed.
        AddProducerBuilding(doc, root, "Building", b.name, *b.currency, b.roof,
                            std::string(b.name) + "-output", Xyz(0, 0, 0));
        files[std::string("Templates/Idle/") + b.name + ".json"] = Format(doc.ToJson("ObjectTemplate"));
    }
}

// A slot stores no price or building of its own. It names a producer, and that asset supplies
// both: for "Sawmill" the cost of 6 wood and the template "Templates/Idle/Sawmill".
Id AddPlaceSlot(ContentDocument& doc, const std::string& name, const std::string& uniqueId,
                const std::string& producer, json position) {
    const Id slot = doc.Object(name);
    doc.Set(slot, "position", std::move(position));
    doc.Component(slot, "BoxCollider",
                  {{"isTrigger", true}, {"size", Xyz(2.6f, 2.0f, 2.6f)}, {"center", Xyz(0, 1, 0)}});
    // The trigger and the PlaceSlot component stay on the slot itself while everything visible
    // goes under Container, so hiding the container does not take the slot's own logic with it.
    const Id container = doc.Object("Container", slot);
    const Id site = doc.Object("Site", container);
    doc.Component(site, "MeshRenderer", look::Mesh("Cube", Xyz(3.0f, 0.08f, 3.0f), "#FFFFFF", 0.9f));
    const Id frame = doc.Object("Frame", site);
    // The site plate is 0.08 thick, so its top is at 0.04; raising the ring to 0.05 makes it stand
    // out above the plate instead of being buried in it.
    doc.Set(frame, "position", Xyz(0, 0.05f, 0));
    doc.Component(frame, "MeshRenderer",
                  {{"mesh", "RingSegment"},
                   {"color", "#7B5CFA"},
                   {"innerRadius", 1.15},
                   {"outerRadius", 1.35},
                   {"height", 0.06},
                   {"spanDegrees", 360.0}});
    const Id entry = doc.Object("Entry", site);
    doc.Set(entry, "position", Xyz(0, 0.2f, 0));
    const Id sign = doc.Object("Sign", site);
    doc.Set(sign, "position", Xyz(0, 1.6f, 0));
    const Id swatch = doc.Object("Swatch", sign);
    doc.Set(swatch, "position", Xyz(-0.45f, 0, 0));
    // The same tilt as the Content of the process ring, so the flat disc turns its face to the
    // camera. It is set on the swatch alone and leaves the price label unturned.
    doc.Set(swatch, "rotation", Xyz(-37, 0, 0));
    const Id icon = doc.Component(
        swatch, "MeshRenderer",
        {{"mesh", "Cylinder"}, {"color", "#FFFFFF"}, {"size", Xyz(0.55f, 0.06f, 0.55f)}, {"unlit", true}});
    const Id price = doc.Object("Price", sign);
    doc.Set(price, "position", Xyz(0.35f, 0, 0));
    const Id text = doc.Component(
        price, "TextLabel",
        {{"text", ""}, {"size", 0.7}, {"color", "#FFFFFF"}, {"outlineColor", look::kLabelOutline}});
    const Id ui =
        doc.Component(sign, "ConstructionUI", {{"spriteRenderer", D::Ref(icon)}, {"infoText", D::Ref(text)}});
    const Id construction = doc.Component(site, "ConstructionBuilding",
                                          {{"constructionUI", D::Ref(ui)},
                                           {"entryPoint", D::Ref(entry)},
                                           {"jumpPower", 1.5},
                                           {"jumpDuration", 0.2}});
    // These are the values of a fresh game: the slot begins invisible with nothing paid. The state
    // and the paid amount belong to this slot, while the cost they are measured against lives in
    // the producer asset.
    return doc.Component(
        slot, "PlaceSlot",
        {{"uniqueId", uniqueId},
         {"container", D::Ref(container)},
         {"data", {{"state", "Invisible"}, {"paidAmount", 0}, {"producer", D::Asset("Idle/" + producer)}}},
         {"constructionBuilding", D::Ref(construction)},
         {"tickTimer", 0.12}});
}

// Every size and offset is multiplied by scale, so the tree keeps standing on its origin. At scale
// 1 the trunk runs from 0 to 1.6 and the crown from 1.3 to 3.5, overlapping by 0.3; at 1.2 the
// trunk is 1.92 high and centred at 0.96.
void AddTree(ContentDocument& doc, Id parent, const std::string& name, json position, float scale) {
    const Id tree = doc.Object(name, parent);
    doc.Set(tree, "position", std::move(position));
    // The layer goes on the object that holds the collider, because the ray's mask is tested
    // against colliders; the trunk and crown have none and need no layer.
    doc.Set(tree, "layer", kSceneryLayer);
    doc.Component(
        tree, "BoxCollider",
        {{"size", Xyz(1.2f * scale, 4.0f * scale, 1.2f * scale)}, {"center", Xyz(0, 2.0f * scale, 0)}});
    const Id trunk = doc.Object("Trunk", tree);
    doc.Set(trunk, "position", Xyz(0, 0.8f * scale, 0));
    doc.Component(trunk, "MeshRenderer",
                  look::Mesh("Cylinder", Xyz(0.35f * scale, 1.6f * scale, 0.35f * scale), "#8A5A3B"));
    const Id crown = doc.Object("Crown", tree);
    doc.Set(crown, "position", Xyz(0, 2.4f * scale, 0));
    doc.Component(crown, "MeshRenderer",
                  look::Mesh("Sphere", Xyz(1.9f * scale, 2.2f * scale, 1.9f * scale), "#4FB860", 0.7f));
    // Sits beside the collider so that the object hit by the camera's ray is also the one carrying
    // the Fader.
    doc.Component(tree, "Fader");
}

// Builds the scene in one document. Components refer to each other by id, so a target has to be
// created before the component that names it; where two need each other, one side is completed
// later with SetField.
void AddIdleScene(ContentFiles& files) {
    ContentDocument doc;
    UiBuilder ui(doc);
    // The inventory first: every storage and building reads the loaded state when it is created.
    const Id economy = doc.Object("IdleEconomy");
    json producers = json::array(), storages = json::array(), currencies = json::array();
    // These names repeat the ones in AddProducers and have to be kept in step with them by hand.
    // The same holds for the storages below, while the currencies come from the shared looks.
    for (const char* p : {"Woodcutter", "Quarry", "Forge", "Sawmill", "StonePit", "LumberYard"})
        producers.push_back(D::Asset(std::string("Idle/") + p));
    for (const char* s : {"Backpack", "WorkerBasket", "Yard", "Hopper", "Vault"})
        storages.push_back(D::Asset(std::string("Idle/") + s));
    for (const CurrencyLook& c : {kWood, kStone, kGold})
        currencies.push_back(D::Asset(std::string("Idle/") + c.name));
    doc.Component(economy, "IdleInventory",
                  {{"checkUnlockTime", 1.0},
                   {"itemRefs",
                    {{"availableCurrencies", currencies},
                     {"availableProducers", producers},
                     {"availableStorages", storages}}}});
    const Id managers = doc.Object("Managers");
    doc.Component(managers, "GameManager");
    doc.Component(managers, "FeedbackManager");
    doc.Component(managers, "PersistManager");
    doc.Component(managers, "AudioSource", {{"mixer", D::Asset("Sounds/MainMixer")}});
    // Created before the InputManager, which needs its id, although it is an object of its own and
    // not part of Managers.
    const Id stickObject = doc.Object("Joystick");
    doc.Component(stickObject, "Joystick", {{"joystickName", "Movement"}, {"radius", 0.07}});
    doc.Component(managers, "InputManager", {{"joystick", D::Ref(stickObject)}});

    // Camera: a brain on the mount takes the pose of the virtual camera that trails the player.
    const Id mount = doc.Object("Camera Mount");
    doc.Set(mount, "position", Xyz(0, 12, -13));
    // Close to the pitch the virtual camera arrives at: 17 up and 14 back from the player gives
    // about 50.5 degrees, so the view hardly turns when the brain takes over.
    doc.Set(mount, "rotation", Xyz(50, 0, 0));
    doc.Component(mount, "CameraBrain");
    const Id camera = doc.Object("Main Camera", mount);
    doc.Set(camera, "tag", "MainCamera");
    doc.Component(camera, "Camera",
                  {{"fieldOfView", 50.0}, {"backgroundColor", "#A6E3FF"}, {"farClipPlane", 200.0}});
    // The mask is a bit set, not a layer number: 1 << 9 is 512, which selects layer 9 alone. The
    // player is about 22 units away, the root of 17 squared plus 14 squared, so a ray of 20 stops
    // just short of it. The enter and exit handlers are attached once the player exists.
    const Id rayCaster = doc.Component(camera, "RayCaster",
                                       {{"direction", "Forward"},
                                        {"startTransform", D::Ref(camera)},
                                        {"rayLength", 20.0},
                                        {"layerMask", 1 << kSceneryLayer}});

    // Ground and scenery.
    const Id ground = doc.Object("Ground");
    // A slab 1 thick centred at -0.5 has its top at exactly 0, the height the other positions are
    // measured from. In z it covers -16 to 20, which takes in the slots at -9 and the farthest
    // tree at 17.
    doc.Set(ground, "position", Xyz(0, -0.5f, 2));
    doc.Component(ground, "MeshRenderer", look::Mesh("Cube", Xyz(36, 1, 36), "#8FD16A", 0.9f));
    doc.Component(ground, "BoxCollider", {{"size", Xyz(36, 1, 36)}});
    const Id path = doc.Object("Path");
    // At 0.02 thick and centred at 0.01, the path rests on the ground with its top just above it,
    // so the two surfaces do not flicker against each other.
    doc.Set(path, "position", Xyz(0, 0.01f, 0));
    doc.Component(path, "MeshRenderer", look::Mesh("Cube", Xyz(3.2f, 0.02f, 22), "#E8D3A2", 0.9f));
    const Id scenery = doc.Object("Scenery");
    // Ground position and scale; the height is always 0, since AddTree builds upwards from its
    // origin.
    const struct {
        float x, z, s;
    } trees[] = {{-4.5f, -3.5f, 1.0f}, {4.5f, -3.5f, 0.9f}, {-12, 6, 1.2f}, {12, 7, 1.1f}, {-13, -4, 1.0f},
                 {13, -5, 1.2f},       {-6, 15, 1.3f},      {6, 15, 1.1f},  {0, 17, 1.4f}, {-15, 13, 1.0f}};
    int treeIndex = 0;
    for (const auto& t : trees)
        AddTree(doc, scenery, "Tree" + std::to_string(++treeIndex), Xyz(t.x, 0, t.z), t.s);

    // The producers and the forge.
    const Id world = doc.Object("Buildings");
    AddProducerBuilding(doc, world, "Woodcutter", "Woodcutter", kWood, "#7BC950", "woodcutter-output",
                        Xyz(-7, 0, 3));
    AddProducerBuilding(doc, world, "Quarry", "Quarry", kStone, "#6C7A96", "quarry-output", Xyz(7, 0, 3));
    // Assembled by hand because AddProducerBuilding makes a ProducerBuilding with a single output
    // in front, while the forge needs a CrafterBuilding, two inputs and its output at the side.
    const Id forge = doc.Object("Forge", world);
    doc.Set(forge, "position", Xyz(0, 0, 9));
    const Id forgeHouse = doc.Object("House", forge);
    doc.Set(forgeHouse, "position", Xyz(0, 0, 1.6f));
    doc.Component(forgeHouse, "MeshRenderer", look::Mesh("Cube", Xyz(3.0f, 2.0f, 2.2f), "#F2E2D0"));
    const Id chimney = doc.Object("Chimney", forgeHouse);
    doc.Set(chimney, "position", Xyz(0.9f, 1.6f, 0.3f));
    doc.Component(chimney, "MeshRenderer",
                  look::Glowing(look::Mesh("Cylinder", Xyz(0.5f, 1.2f, 0.5f), "#C0392B"), "#5A1000"));
    const Id forgeRoof = doc.Object("Roof", forgeHouse);
    doc.Set(forgeRoof, "position", Xyz(0, 1.2f, 0));
    doc.Component(forgeRoof, "MeshRenderer", look::Mesh("Cube", Xyz(3.3f, 0.45f, 2.5f), "#E0A100"));
    // The house is 2.2 deep around z 1.6 and so begins at 0.5. A take point at z 1.0 is therefore
    // inside it, and consumed items end up out of sight.
    const Id take = doc.Object("Take", forge);
    doc.Set(take, "position", Xyz(0, 1.0f, 1.0f));
    const Id forgeSpawn = doc.Object("Spawn", forge);
    doc.Set(forgeSpawn, "position", Xyz(0, 1.2f, 0.6f));
    const Id forgeUi = AddProcessUI(doc, forge, 3.8f);
    // In the world this pad lies at (-3.2, 0, 8.4), the spot the worker's second stop repeats. The
    // extra field names the currency the forge consumes, next to the one the pad stores.
    const Id woodIn = AddStorage(doc, forge, "WoodInput", "InputStorage", "forge-wood-input", "Hopper", kWood,
                                 Xyz(-3.2f, 0, -0.6f), {{"consumingCurrency", D::Asset("Idle/Wood")}});
    const Id stoneIn =
        AddStorage(doc, forge, "StoneInput", "InputStorage", "forge-stone-input", "Hopper", kStone,
                   Xyz(3.2f, 0, -0.6f), {{"consumingCurrency", D::Asset("Idle/Stone")}});
    // Beside the forge, off the walk between its two inputs: an output hands its items to
    // whoever walks through it.
    const Id goldOut = AddStorage(doc, forge, "GoldOutput", "OutputStorage", "forge-gold-output", "Vault",
                                  kGold, Xyz(5.6f, 0, 1.4f));
    // The Forge asset states what comes out, 1 gold, but not what goes in; the inputs are known
    // from the storages listed here, each with its consumingCurrency.
    doc.Component(forge, "CrafterBuilding",
                  {{"processUI", D::Ref(forgeUi)},
                   {"producer", D::Asset("Idle/Forge")},
                   {"outputStorage", D::Ref(goldOut)},
                   {"resourcesSpawnPoint", D::Ref(forgeSpawn)},
                   {"resourcesTakePoint", D::Ref(take)},
                   {"resourceItemDestroyDelay", 0.4},
                   {"inputStorages", json::array({D::Ref(woodIn), D::Ref(stoneIn)})}});

    // The place slots, opening one after the other.
    AddPlaceSlot(doc, "SlotSawmill", "slot-sawmill", "Sawmill", Xyz(-8, 0, -7));
    AddPlaceSlot(doc, "SlotStonePit", "slot-stonepit", "StonePit", Xyz(0, 0, -9));
    AddPlaceSlot(doc, "SlotLumberYard", "slot-lumberyard", "LumberYard", Xyz(8, 0, -7));

    // The worker: carries wood from the woodcutter to the forge, silently.
    const Id worker = doc.Object("Worker");
    // The centre of the woodcutter's output pad: the building stands at z 3 and its output 1.2 in
    // front of it, giving 1.8. The worker therefore starts on its first stop.
    doc.Set(worker, "position", Xyz(-7, 0.05f, 1.8f));
    // A kinematic body is moved by script and not by gravity or collisions. The storage pads have
    // trigger colliders without a body, so the walkers bring one along.
    doc.Component(worker, "Rigidbody", {{"isKinematic", true}, {"useGravity", false}});
    doc.Component(worker, "CapsuleCollider",
                  {{"radius", 0.35}, {"height", 1.4}, {"center", Xyz(0, 0.7f, 0)}});
    const Id workerBody = doc.Object("Body", worker);
    doc.Set(workerBody, "position", Xyz(0, 0.65f, 0));
    doc.Component(workerBody, "MeshRenderer", look::Mesh("Capsule", Xyz(0.6f, 1.3f, 0.6f), "#FF9F43"));
    const Id workerBack = doc.Object("Back", worker);
    doc.Set(workerBack, "position", Xyz(0, 0.7f, -0.45f));
    // Unlike a pad, a carried stack names a storage kind but no currency, so it is not bound to
    // one kind of item here.
    const Id workerStack =
        doc.Component(workerBack, "PlayerStorage",
                      {{"isRecentlyActivate", true},  // a worker's stack is not rebuilt from the totals
                       {"data", {{"storage", D::Asset("Idle/WorkerBasket")}}},
                       {"storageStartPoint", D::Ref(workerBack)},
                       {"storageOffsetMultiplier", {1.0, 0.28}},
                       {"jumpPower", 1.0},
                       {"jumpDuration", 0.2}});
    doc.Component(worker, "IdlePlayer", {{"type", "Worker"}, {"storage", D::Ref(workerStack)}});
    const Id stopA = doc.Object("WorkerStopWood");
    // Both stops are fixed world positions copied from the pads, this one from the woodcutter's
    // output and the next from the forge's wood input. If either building moves, its stop has to
    // be moved as well or the worker will miss the pad.
    doc.Set(stopA, "position", Xyz(-7, 0, 1.8f));
    const Id stopB = doc.Object("WorkerStopForge");
    doc.Set(stopB, "position", Xyz(-3.2f, 0, 8.4f));
    doc.Component(
        worker, "WorkerRoute",
        {{"waypoints", json::array({D::Ref(stopA), D::Ref(stopB)})}, {"speed", 2.6}, {"restSeconds", 1.6}});

    // The player: joystick-driven, a stack on its back.
    const Id player = doc.Object("Player");
    doc.Set(player, "position", Xyz(0, 0.05f, -3));
    doc.Set(player, "tag", "Player");
    doc.Component(player, "Rigidbody", {{"isKinematic", true}, {"useGravity", false}});
    doc.Component(player, "CapsuleCollider", {{"radius", 0.4}, {"height", 1.6}, {"center", Xyz(0, 0.8f, 0)}});
    // Holds the visible parts and is passed to IdlePlayer separately. Back hangs from the player
    // instead, so a change to Character's own transform does not carry the stack along.
    const Id character = doc.Object("Character", player);
    const Id body = doc.Object("Body", character);
    doc.Set(body, "position", Xyz(0, 0.75f, 0));
    doc.Component(body, "MeshRenderer", look::Mesh("Capsule", Xyz(0.7f, 1.5f, 0.7f), "#7B5CFA", 0.35f));
    const Id face = doc.Object("Visor", character);
    // Placed at positive z, which marks the figure's front; the stack sits on the opposite side at
    // -0.55.
    doc.Set(face, "position", Xyz(0, 1.15f, 0.3f));
    doc.Component(face, "MeshRenderer", look::Mesh("Cube", Xyz(0.5f, 0.18f, 0.12f), "#2A1B4D", 0.2f));
    const Id back = doc.Object("Back", player);
    doc.Set(back, "position", Xyz(0, 0.55f, -0.55f));
    // Two steps, a vibration and a click. They are given to the player's stack alone; the worker's
    // has no feedbacks field, which is what keeps it silent.
    json feedback = {{"steps", json::array({{{"kind", "Haptic"}, {"pattern", 4}},
                                            {{"kind", "Sound"}, {"clip", "click"}, {"volume", 0.55}}})}};
    const Id stack = doc.Component(back, "PlayerStorage",
                                   {{"data", {{"storage", D::Asset("Idle/Backpack")}}},
                                    {"storageStartPoint", D::Ref(back)},
                                    {"storageOffsetMultiplier", {1.0, 0.28}},
                                    {"jumpPower", 1.4},
                                    {"jumpDuration", 0.22},
                                    {"feedbacks", feedback}});
    const Id idlePlayer = doc.Component(player, "IdlePlayer",
                                        {{"type", "User"},
                                         {"storage", D::Ref(stack)},
                                         {"character", D::Ref(character)},
                                         {"rayCaster", D::Ref(rayCaster)}});
    // IdlePlayer holds the ray caster and the ray caster calls IdlePlayer, so neither could be
    // created with the other's id already known. The ray caster was made first, and its two
    // handlers are filled in now.
    doc.SetField(rayCaster, "onRayEnter", json::array({D::Call(idlePlayer, "OnRayEnter")}));
    doc.SetField(rayCaster, "onRayExit", json::array({D::Call(idlePlayer, "OnRayExit")}));
    doc.Component(player, "ThirdPersonMovement", {{"movementType", "Translate"}, {"distanceToGround", 1.1}});

    const Id view = doc.Object("Follow Camera");
    // The offset is added to the player's position: from the start at (0, 0.05, -3) the camera
    // belongs at (0, 17.05, -17). Changing it also affects the ray length and the tilt of the
    // signs and rings, which are fixed numbers.
    doc.Component(
        view, "VirtualCamera",
        {{"follow", D::Ref(player)}, {"followOffset", Xyz(0, 17.0f, -14.0f)}, {"lookAt", D::Ref(player)}});

    // The counters at the top.
    const Id events = doc.Object("EventSystem");
    doc.Component(events, "UiEventDispatcher");
    const Id canvas = doc.Object("Canvas");
    doc.Component(canvas, "RectTransform");
    // The positions and sizes of the interface below are in units of this 1080 by 1920 portrait
    // layout.
    doc.Component(canvas, "Canvas", {{"referenceResolution", {1080, 1920}}});
    json counters = json::array();
    // Offsets from the middle of the top edge: -330, 0 and 330. With pills 300 wide this leaves
    // gaps of 30 and a row from -480 to 480, so 60 remains free on either side of the 1080. A
    // fourth counter would not fit without new numbers.
    float x = -330;
    for (const CurrencyLook& c : {kWood, kStone, kGold}) {
        const Id pill = ui.Image(canvas, std::string(c.name) + "Counter",
                                 Place::At(0.5f, 1, x, -120, 300, 110), "#2D1F5ACC", "", 55, false);
        ui.Image(pill, "Icon", Place::At(0, 0.5f, 60, 0, 70, 70), c.color, "", 35, false);
        ui.Text(pill, "Amount", Place::At(0, 0.5f, 185, 0, 170, 90), "0", 64, palette::kWhite, "MiddleLeft");
        // lastComponent refers to what the builder added most recently, so this must directly
        // follow the Text call; another ui call in between would link the counter to the wrong
        // component.
        counters.push_back(
            {{"currency", D::Asset(std::string("Idle/") + c.name)}, {"text", D::Ref(ui.lastComponent())}});
        x += 330;
    }
    // Added after the loop because the counter list has to be complete when it is handed over.
    doc.Component(canvas, "IdleHud", {{"counters", counters}});
    ui.Text(canvas, "Hint", Place::At(0.5f, 0, 0, 140, 1000, 80), "drag anywhere to walk", 48,
            palette::kWhite, "MiddleCenter", false);
    // Written without the "ObjectTemplate" argument that the templates pass to ToJson, since this
    // document is a scene.
    files["Scenes/IdleDemo.json"] = Format(doc.ToJson());
}

}  // namespace

// The steps share nothing but the files map and refer to each other's results by path, so their
// order is free. What has to agree are the names, which are repeated as plain strings across the
// functions.
void AddIdleContent(ContentFiles& files) {
    AddCurrencies(files);
    AddStorageKinds(files);
    AddProducers(files);
    AddSlotBuildings(files);
    AddIdleScene(files);
}

}  // namespace contentgen
