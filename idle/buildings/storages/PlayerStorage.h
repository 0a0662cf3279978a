#pragma once
// The stack an idle player carries: it follows the player, and every item in or out moves the
// inventory total of its currency by one, with a sound and haptic for the user's own player.

#include "idle/buildings/storages/StorageBuilding.h"
#include "platform/services/FeedbackSequence.h"

#include <vector>

namespace ZarvoGame::IdleSystem::Buildings::Storages {

class PlayerStorage : public StorageBuilding {
    RS_OBJECT(PlayerStorage, StorageBuilding)
public:
    /// The pick-up and drop feedback: its first haptic step is the haptics, its first sound
    /// step the audio source.
    engine::FeedbackSequence feedbacks;
    float minPitch = 0.5f;
    float maxPitch = 3.0f;

    const std::vector<engine::Ref<Objects::ResourceItem>>& ItemsReadonly() const { return items; }

    void Awake() override;
    void Start() override;
    void Update() override;
    bool AddItem(Objects::ResourceItem* item) override;
    using StorageBuilding::TakeLastItem;
    Objects::ResourceItem* TakeLastItem(const Scriptables::Currency* currency) override;
    void LoadOfflineItems() override;

    /// The pitch and haptic pattern the feedback takes at the current count.
    float FeedbackPitch() const;
    int FeedbackHapticPattern() const;

private:
    void PlayFeedbacks();

    bool isAddingItem_ = false;
    engine::Ref<Objects::IdlePlayer> idlePlayer_;
};

}  // namespace ZarvoGame::IdleSystem::Buildings::Storages
