// The producing, crafting and construction buildings.
#include "idle/buildings/ConstructionBuilding.h"
#include "idle/buildings/CrafterBuilding.h"
#include "idle/buildings/ProducerBuilding.h"
#include "idle/buildings/storages/InputStorage.h"
#include "idle/buildings/storages/OutputStorage.h"
#include "idle/configs/IdleInventory.h"
#include "idle/objects/ResourceItem.h"
#include "idle/ui/ConstructionUI.h"
#include "idle/ui/ProcessUI.h"
#include "platform/content/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace ZarvoGame::IdleSystem::Buildings {

using Configs::IdleInventory;
using Objects::ResourceItem;

RS_DEFINE(ProducerBuilding, "ZarvoGame.IdleSystem.Buildings") {
    type.Field("producer", &ProducerBuilding::producer)
        .Field("outputStorage", &ProducerBuilding::outputStorage)
        .Field("resourcesSpawnPoint", &ProducerBuilding::resourcesSpawnPoint);
}

RS_DEFINE(CrafterBuilding, "ZarvoGame.IdleSystem.Buildings") {
    type.Field("resourcesTakePoint", &CrafterBuilding::resourcesTakePoint)
        .Field("resourceItemDestroyDelay", &CrafterBuilding::resourceItemDestroyDelay)
        .Field("inputStorages", &CrafterBuilding::inputStorages);
}

RS_DEFINE(ConstructionBuilding, "ZarvoGame.IdleSystem.Buildings") {
    type.Field("constructionUI", &ConstructionBuilding::constructionUI)
        .Field("entryPoint", &ConstructionBuilding::entryPoint)
        .Field("jumpPower", &ConstructionBuilding::jumpPower)
        .Field("jumpDuration", &ConstructionBuilding::jumpDuration);
}

// --- Producer ---

void ProducerBuilding::Awake() {
    // Subscribes the display, so that the cycles run from Update reach it.
    Building::Awake();
    const IdleInventory* inventory = IdleInventory::Instance();
    const Scriptables::Producer* asset = producer.Get();
    // Time away turned into cycles: 3600 seconds at 5 seconds per cycle owes 720 items. The
    // fraction is kept, so 12 seconds owes 2.4.
    if (inventory && asset)
        offlineItemCount = static_cast<float>(inventory->state.offlineSeconds) / asset->perTime;
}

void ProducerBuilding::Start() {
    const Scriptables::Producer* asset = producer.Get();
    if (UIElements::ProcessUI* ui = processUI.Get()) {
        const Scriptables::Currency* currency = asset ? asset->yield.currency.Get() : nullptr;
        ui->Init(currency ? currency->sprite : std::string());
    }
    // A building finished just now owes nothing for the time away, so no catch-up is scheduled.
    if (isRecentlyActivate) return;
    // The building may be destroyed during the one-second wait, so the call holds a reference and
    // resolves it only when it fires.
    engine::Ref<ProducerBuilding> self = this;
    engine::Tweens::DelayedCall(1.0f, [self] {
        if (auto* building = self.Get()) building->LoadOfflineItems();
    }).SetLink(this);
}

// Advances the cycle each frame while the storage has room. When it is full, the finish event is
// raised on every frame, not once, so listeners must accept repeats. The timer is left alone
// meanwhile, and a cycle under way resumes where it stopped.
void ProducerBuilding::Update() {
    Storages::OutputStorage* output = outputStorage.Get();
    if (!output || !producer.Get()) return;
    if (output->IsFull())
        FinishProgress(output->ItemsCount(), true);
    else
        Tick();
}

// Runs one frame of the cycle and needs a producer, which both Update methods check first. A timer
// of exactly zero marks a new cycle. With a cycle of 2 seconds and frames of 0.5, the first frame
// raises the start event and reports 0.25, and the fourth reports 1.0 and makes the yield.
void ProducerBuilding::Tick() {
    const Scriptables::Producer* asset = producer.Get();
    state_ = miningTimer_ == 0.0f ? State::Started : State::Working;
    // The item template is not a live item; the displays only need to know a cycle began.
    if (miningTimer_ == 0.0f) StartProgress(nullptr);
    miningTimer_ += engine::Time::deltaTime();
    // With a cycle time of zero the raw timer is reported, which avoids dividing by zero, and the
    // cycle ends within this same tick.
    ChangeProgress(asset->perTime > 0.0f ? miningTimer_ / asset->perTime : miningTimer_);
    if (miningTimer_ >= asset->perTime) {
        // Reset here too, because GenerateResource returns before its own reset when it makes
        // nothing. The overshoot is dropped: a 2-second cycle ending at 2.1 restarts from 0.
        miningTimer_ = 0.0f;
        state_ = State::Finished;
        // The amount is a float, so 2.5 gives three calls. The call is virtual, and in a crafter
        // each one uses up inputs of its own.
        for (int calls = 0; static_cast<float>(calls) < asset->yield.amount; ++calls) GenerateResource();
    }
}

// Creates one item at the spawn point, or at the building when none is set, and hands it to the
// output storage. Null means nothing was added, which LoadOfflineItems takes as its signal to
// stop.
ResourceItem* ProducerBuilding::GenerateResource() {
    Storages::OutputStorage* output = outputStorage.Get();
    const Scriptables::Producer* asset = producer.Get();
    if (!output || !asset || output->IsFull()) return nullptr;
    const Scriptables::Currency* currency = asset->yield.currency.Get();
    const engine::ObjectTemplate* itemTemplate = currency ? currency->resourceItem.Get() : nullptr;
    if (!itemTemplate) return nullptr;
    const engine::Transform* spawn = resourcesSpawnPoint.Get();
    const glm::vec3 at = spawn ? spawn->position() : GetTransform().position();
    engine::SceneObject* object = engine::Instantiate(*itemTemplate, at, glm::quat(1, 0, 0, 0));
    ResourceItem* item = object ? object->GetComponent<ResourceItem>() : nullptr;
    if (!item || !output->AddItem(item)) {
        // Nothing holds a refused item: it would lie at the spawn point for ever.
        if (object) engine::Object::DestroyImmediate(object);
        return nullptr;
    }
    // Any item made restarts the cycle, so the offline catch-up also discards a partly run one.
    miningTimer_ = 0.0f;
    state_ = State::Finished;
    return item;
}

// Makes the owed items one by one through the virtual GenerateResource, so a crafter pays for them
// from its inputs. A fraction counts as a whole item: 2.4 owed allows three passes.
void ProducerBuilding::LoadOfflineItems() {
    if (isRecentlyActivate) return;
    // Years away make hundreds of millions of items to catch up on, past where a float counter
    // still counts; the loop ends at the first item that cannot be made (storage full, a crafter
    // out of inputs), so the time away never sets the cost.
    for (double made = 0.0; made < static_cast<double>(offlineItemCount); made += 1.0) {
        // Room is checked before the call because the crafter's override takes its inputs before
        // the base looks at the storage; a full storage would otherwise cost a set of inputs.
        Storages::OutputStorage* output = outputStorage.Get();
        if (!output || output->IsFull()) break;
        if (!GenerateResource()) break;
    }
    // Raised even if no item could be made, but not for a recently activated building, which
    // returned above.
    onOfflineStorageLoaded.Invoke();
}

// --- Crafter ---

bool CrafterBuilding::HasEnoughResources() const {
    // One empty or unset input is enough to block crafting. With no inputs listed the result is
    // true, and the crafter runs like a plain producer.
    return std::all_of(inputStorages.begin(), inputStorages.end(), [](const auto& input) {
        const Storages::InputStorage* storage = input.Get();
        return storage && storage->ItemsCount() > 0;
    });
}

// Feeds only the isFull flag of the finish event; it does not decide whether a cycle runs.
bool CrafterBuilding::IsInputStoragesFull() const {
    return std::all_of(inputStorages.begin(), inputStorages.end(), [](const auto& input) {
        const Storages::InputStorage* storage = input.Get();
        return storage && storage->IsFull();
    });
}

// Replaces the producer's test with one that also needs an item in each input. If an input runs
// dry at 1.5 of 2 seconds, the timer stays at 1.5 and goes on from there once items arrive. Inputs
// are consumed at the end of the cycle, not at its start.
void CrafterBuilding::Update() {
    Storages::OutputStorage* output = outputStorage.Get();
    if (!output || !producer.Get()) return;
    if (!output->IsFull() && HasEnoughResources())
        Tick();
    else
        FinishProgress(output->ItemsCount(), output->IsFull() || IsInputStoragesFull());
}

ResourceItem* CrafterBuilding::GenerateResource() {
    Storages::OutputStorage* output = outputStorage.Get();
    // Checked again because one cycle may call this several times, and the offline loop comes here
    // without Update's test. With a yield of 3 and two items in an input, the third call ends
    // here.
    if (!HasEnoughResources()) {
        if (output) FinishProgress(output->ItemsCount(), output->IsFull() || IsInputStoragesFull());
        return nullptr;
    }
    TakeOneFromStorages();
    return ProducerBuilding::GenerateResource();
}

// Takes the last item of each input and sends it to the take point, or to the building when none
// is set. Deletion is delayed to leave time for that movement.
void CrafterBuilding::TakeOneFromStorages() {
    const engine::Transform* take = resourcesTakePoint.Get();
    const glm::vec3 to = take ? take->position() : GetTransform().position();
    for (const auto& input : inputStorages) {
        Storages::InputStorage* storage = input.Get();
        ResourceItem* item = storage ? storage->TakeLastItem() : nullptr;
        if (!item) continue;
        item->SetSmoothFollowPosition(to);
        item->UnFreeze();
        item->Delete(resourceItemDestroyDelay);
    }
}

// --- Construction site ---

void ConstructionBuilding::TakeItemAndDestroy(ResourceItem* item, std::function<void()> onComplete) {
    // A null item starts no animation, and onComplete is not called for it.
    if (!item) return;
    engine::Transform& transform = item->GetTransform();
    transform.SetParent(&GetTransform(), true);
    // Keeps the item from touching other colliders while it jumps.
    if (auto* collider = item->GetSceneObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
    const engine::Transform* entry = entryPoint.Get();
    const glm::vec3 to = entry ? entry->position() : GetTransform().position();
    transform.SetLocalScale(glm::vec3(1.0f));
    engine::Ref<ResourceItem> target = item;
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // The shrink is inserted at the moment the jump ends: with the default 0.15 the item jumps
    // until 0.15 seconds, shrinks until 0.30, and then the completion handler runs.
    sequence.Append(engine::Tweens::Jump(&transform, to, jumpPower, 1, jumpDuration))
        .Insert(jumpDuration,
                engine::Tweens::Scale(&transform, 0.0f, jumpDuration).SetEase(engine::Ease::OutBack))
        .SetLink(item)
        .OnComplete([target, onComplete = std::move(onComplete)] {
            // Delete gets the item's transmission time as its delay, while onComplete is called
            // straight afterwards without waiting for the deletion. It also runs if the item no
            // longer resolves.
            if (auto* live = target.Get()) live->Delete(live->transmissionTime);
            if (onComplete) onComplete();
        });
}

}  // namespace ZarvoGame::IdleSystem::Buildings
