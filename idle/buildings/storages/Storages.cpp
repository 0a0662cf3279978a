// The three kinds of storage: input, output and the player's carried stack.
#include "idle/buildings/storages/InputStorage.h"
#include "idle/buildings/storages/OutputStorage.h"
#include "idle/buildings/storages/PlayerStorage.h"
#include "idle/configs/IdleInventory.h"
#include "idle/objects/IdlePlayer.h"
#include "idle/objects/ResourceItem.h"
#include "menus/CueExtensions.h"
#include "menus/HapticType.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"

namespace ZarvoGame::IdleSystem::Buildings::Storages {

using Configs::IdleInventory;
using Objects::IdlePlayer;
using Objects::ResourceItem;

namespace {

constexpr float kPunch = 0.12f;
constexpr float kPunchSeconds = 0.18f;

/// Light while the stack is below half its limit (whole pairs), soft from there on.
int FeedbackHapticPatternFor(int n, int m) {
    // Integer halves are compared. With a limit of 10, 9 items give 4 < 5 and the light pattern,
    // while 10 give 5 < 5, which is false, and the soft one.
    return (n / 2) < (m / 2) ? static_cast<int>(ZarvoGame::Managers::HapticType::LightImpact)
                             : static_cast<int>(ZarvoGame::Managers::HapticType::SoftImpact);
}

}  // namespace

RS_DEFINE(InputStorage, "ZarvoGame.IdleSystem.Buildings.Storages") {
    type.Field("consumingCurrency", &InputStorage::consumingCurrency);
}

RS_DEFINE(OutputStorage, "ZarvoGame.IdleSystem.Buildings.Storages") {}

RS_DEFINE(PlayerStorage, "ZarvoGame.IdleSystem.Buildings.Storages") {
    type.Field("feedbacks", &PlayerStorage::feedbacks)
        .Field("minPitch", &PlayerStorage::minPitch)
        .Field("maxPitch", &PlayerStorage::maxPitch);
}

// --- Input ---

void InputStorage::Awake() {
    // Set before the base Awake, whose Load passes data in as it stands at that moment.
    data.currency = consumingCurrency;
    StorageBuilding::Awake();
}

void InputStorage::Start() {
    LoadWhenOffline();
}

// Stay events keep arriving while the player stands in the zone, so the flag holds the storage to
// one transfer at a time. They also start a new transfer once the last one has ended, for example
// when room has been made meanwhile.
void InputStorage::OnIdlePlayerTrigger(IdlePlayer* player, State state) {
    if ((state == State::PlayerEnter || state == State::PlayerStay) && !isAddItemsRoutineLive_)
        StartRoutine(TakeItemFromPlayer(player));
}

// Moves items of the consumed currency from the player's stack to this one, pausing after each.
// Once the flag is set, every way out has to clear it, or OnIdlePlayerTrigger would never start
// another transfer.
engine::Routine InputStorage::TakeItemFromPlayer(engine::Ref<IdlePlayer> player) {
    if (IsFull()) co_return;
    isAddItemsRoutineLive_ = true;
    IdlePlayer* taker = player.Get();
    PlayerStorage* stack = taker ? taker->storage.Get() : nullptr;
    // The player's stack changes during the loop and across the waits, so the matching items are
    // copied first instead of iterating over the live list.
    std::vector<engine::Ref<ResourceItem>> snapshot;
    if (stack)
        for (const auto& item : stack->ItemsReadonly())
            if (item.Get() && item->currency == consumingCurrency) snapshot.push_back(item);
    if (snapshot.empty()) {
        isAddItemsRoutineLive_ = false;
        co_return;
    }
    for (const auto& entry : snapshot) {
        ResourceItem* snapshotItem = entry.Get();
        // Looked up again for each entry, since the player or the stack may have gone during the
        // wait.
        stack = player.Get() ? player->storage.Get() : nullptr;
        if (!snapshotItem || !stack) continue;
        // The snapshot entry supplies only the currency and the number of attempts; what is taken
        // is the topmost match. With A, B, C from bottom to top, the first round reads A but moves
        // C.
        ResourceItem* item = stack->TakeLastItem(snapshotItem->currency.Get());
        if (!item) continue;
        if (AddItem(item)) {
            co_await engine::WaitForSeconds{item->transmissionTime};
            // Checked after the wait, so an item already handed over stays here and only the
            // following ones are held back.
            if (storageState == State::PlayerExit) {
                isAddItemsRoutineLive_ = false;
                co_return;
            }
        } else {
            stack->AddItem(item);  // refused: back to the player, and its total with it
        }
    }
    isAddItemsRoutineLive_ = false;
}

// --- Output ---

void OutputStorage::Start() {
    LoadWhenOffline();
}

void OutputStorage::OnIdlePlayerTrigger(IdlePlayer* player, State state) {
    if ((state == State::PlayerEnter || state == State::PlayerStay) && !isAddItemsRoutineLive_)
        StartRoutine(AddItemToPlayer(player));
}

engine::Routine OutputStorage::AddItemToPlayer(engine::Ref<IdlePlayer> player) {
    {
        // Checked before the flag is set, so leaving here needs no reset. The inner scope keeps
        // this pointer from being used after a wait; the loop fetches its own.
        PlayerStorage* stack = player.Get() ? player->storage.Get() : nullptr;
        if (!stack || stack->IsFull()) co_return;
    }
    isAddItemsRoutineLive_ = true;
    int counter = 0;
    while (counter < ItemsCount()) {
        ResourceItem* item = TakeLastItem();
        if (!item) break;
        PlayerStorage* stack = player.Get() ? player->storage.Get() : nullptr;
        // If the player is gone or the stack is full, the item returns to this storage, where
        // taking it has just freed a place.
        if (!stack || !stack->AddItem(item)) AddItem(item);
        co_await engine::WaitForSeconds{item->transmissionTime};
        ++counter;
    }
    isAddItemsRoutineLive_ = false;
}

// --- The player's stack ---

void PlayerStorage::Awake() {
    StorageBuilding::Awake();
    // Runs after the base Awake so that data, and with it the stack limit, is loaded before the
    // items are created.
    if (!isRecentlyActivate) LoadOfflineItems();
}

void PlayerStorage::Start() {
    // Until this runs idlePlayer_ is empty: items added earlier still count in the inventory, but
    // play no feedback.
    idlePlayer_ = GetSceneObject().GetComponentInParent<IdlePlayer>();
}

void PlayerStorage::Update() {
    // Realigning each frame makes the stack follow its moving start point and closes gaps left by
    // items taken from the middle.
    if (!isAddingItem_) AlignItemsInStorage(true);
}

// Keeps the inventory total in step with the carried stack: one item is one unit. The total rises
// only after the base class has accepted the item, so a refusal changes nothing.
bool PlayerStorage::AddItem(ResourceItem* item) {
    isAddingItem_ = true;
    if (!StorageBuilding::AddItem(item)) {
        isAddingItem_ = false;
        return false;
    }
    if (IdleInventory* inventory = IdleInventory::Instance())
        inventory->AddAmount(item->currency.Get(), 1.0f);
    const IdlePlayer* player = idlePlayer_.Get();
    // Players of other types move items without sound, haptics or punch.
    if (player && player->type == IdlePlayer::Type::User) PlayFeedbacks();
    isAddingItem_ = false;
    return true;
}

ResourceItem* PlayerStorage::TakeLastItem(const Scriptables::Currency* currency) {
    ResourceItem* item = StorageBuilding::TakeLastItem(currency);
    if (!item) return nullptr;
    // The counterpart of AddItem, reached only when an item was really removed; a currency that is
    // not carried leaves the total alone.
    if (IdleInventory* inventory = IdleInventory::Instance())
        inventory->RemoveAmount(item->currency.Get(), 1.0f);
    const IdlePlayer* player = idlePlayer_.Get();
    if (player && player->type == IdlePlayer::Type::User) PlayFeedbacks();
    return item;
}

// Rebuilds the carried stack from the inventory totals rather than from this storage's saved
// count. All currencies share one limit in list order: with a limit of 10 and totals of 8 and 5,
// the second gets only 2 items.
void PlayerStorage::LoadOfflineItems() {
    const IdleInventory* inventory = IdleInventory::Instance();
    if (inventory) {
        // A copy: the totals are not changed by the rebuild, but the list may grow under it.
        const std::vector<Configs::CurrencyTotal> totals = inventory->state.currencyTotals;
        for (const Configs::CurrencyTotal& entry : totals) {
            const Scriptables::Currency* currency = entry.currency.Get();
            if (!currency || !currency->resourceItem.Get()) continue;
            // AddItems rather than AddItem, because AddItem would add each restored unit to the
            // total a second time.
            AddItems(currency->resourceItem.Get(), entry.total);
        }
    }
    onOfflineStorageLoaded.Invoke();
}

// Rises in a straight line with the fill level: from 1.0 to 2.0, 5 items of 10 give 1.5. The limit
// is raised to at least 1 to avoid dividing by zero.
float PlayerStorage::FeedbackPitch() const {
    const Scriptables::Storage* storage = data.storage.Get();
    const int m = std::max(storage ? storage->maxStackAmount : 1, 1);
    return minPitch + (maxPitch - minPitch) * static_cast<float>(ItemsCount()) / static_cast<float>(m);
}

int PlayerStorage::FeedbackHapticPattern() const {
    const Scriptables::Storage* storage = data.storage.Get();
    return FeedbackHapticPatternFor(ItemsCount(), std::max(storage ? storage->maxStackAmount : 1, 1));
}

// Called after the stack has changed, so pitch and haptics reflect the new count. Both are written
// into the steps before playback starts.
void PlayerStorage::PlayFeedbacks() {
    if (engine::FeedbackSequenceStep* sound = feedbacks.FirstStep(engine::FeedbackStepKind::Sound)) {
        sound->minPitch = FeedbackPitch();
        // Equal bounds leave one possible pitch, the one worked out from the fill level.
        sound->maxPitch = sound->minPitch;
    }
    if (engine::FeedbackSequenceStep* haptic = feedbacks.FirstStep(engine::FeedbackStepKind::Haptic))
        haptic->pattern = FeedbackHapticPattern();
    if (!feedbacks.steps.empty()) ZarvoGame::Managers::CueExtensions::PlayFeedbacksHapticEnabled(feedbacks);
    // And a punch of the character, so a pick-up or a drop is seen as well as heard and felt.
    const IdlePlayer* player = idlePlayer_.Get();
    if (engine::SceneObject* character = player ? player->character.Get() : nullptr) {
        engine::Transform& body = character->GetTransform();
        // Ends tweens still running on the body first, so quick pick-ups do not pile one punch on
        // another.
        engine::Tweens::KillTweensOf(&body, true);
        engine::Tweens::PunchScale(&body, glm::vec3(kPunch), kPunchSeconds, 6);
    }
}

}  // namespace ZarvoGame::IdleSystem::Buildings::Storages
