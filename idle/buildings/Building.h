#pragma once
// The base of every idle building: its progress display, the flag a place slot sets on a
// building it has just finished, and the three progress events the display listens to.

#include "platform/base/Event.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

#include <cstdint>

namespace ZarvoGame::IdleSystem::Objects {
class ResourceItem;
}
namespace ZarvoGame::IdleSystem::UIElements {
class ProcessUI;
}

namespace ZarvoGame::IdleSystem::Buildings {

using ProgressStarted = engine::Event<Objects::ResourceItem*>;
using ProgressFinished = engine::Event<std::int32_t, bool>;
using ProgressChanged = engine::Event<float>;

class Building : public engine::Behaviour {
    RS_OBJECT(Building, engine::Behaviour)
public:
    engine::Ref<UIElements::ProcessUI> processUI;
    /// Set by a place slot on the building it has just finished: no saved or offline items.
    bool isRecentlyActivate = false;
    /// Items a producing building owes for the offline time.
    float offlineItemCount = 0.0f;
    /// Called after the building restored its saved or offline items.
    engine::Event<> onOfflineStorageLoaded;
    ProgressStarted OnBuildingProgressStarted;
    ProgressFinished OnBuildingProgressFinished;
    ProgressChanged OnBuildingProgressChanged;

    void Awake() override;
    void OnDestroy() override;
    virtual void StartProgress(Objects::ResourceItem* resourceItem);
    virtual void FinishProgress(std::int32_t itemCount, bool isFull);
    virtual void ChangeProgress(float progress);
    virtual void LoadOfflineItems() {}

    ~Building() override = 0;

private:
    engine::Event<>::Token startedToken_ = 0, finishedToken_ = 0, changedToken_ = 0;
};

}  // namespace ZarvoGame::IdleSystem::Buildings
