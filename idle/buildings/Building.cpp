/*
 * Links a building's progress events to its optional display. Awake subscribes one handler per
 * event and keeps the tokens, the three progress methods raise the events, and OnDestroy uses the
 * tokens to unsubscribe. Derived buildings that override Awake must call this one, or their
 * display hears nothing.
 */
#include "idle/buildings/Building.h"

#include "idle/ui/ProcessUI.h"
#include "platform/core/TypeBuilder.h"

namespace ZarvoGame::IdleSystem::Buildings {

RS_DEFINE(Building, "ZarvoGame.IdleSystem.Buildings") {
    type.Field("processUI", &Building::processUI)
        .Field("isRecentlyActivate", &Building::isRecentlyActivate)
        .Field("offlineItemCount", &Building::offlineItemCount);
}

// Pure virtual in the header to keep the class abstract, but derived destructors still call it, so
// it needs a body.
Building::~Building() = default;

void Building::Awake() {
    UIElements::ProcessUI* ui = processUI.Get();
    if (!ui) return;
    // The handlers capture a reference and resolve it at each event, so a display that no longer
    // resolves is skipped.
    engine::Ref<UIElements::ProcessUI> display = ui;
    startedToken_ = OnBuildingProgressStarted.Add([display](Objects::ResourceItem* item) {
        if (auto* d = display.Get()) d->OnBuildingProgressStarted(item);
    });
    finishedToken_ = OnBuildingProgressFinished.Add([display](std::int32_t count, bool isFull) {
        if (auto* d = display.Get()) d->OnBuildingProgressFinished(count, isFull);
    });
    changedToken_ = OnBuildingProgressChanged.Add([display](float progress) {
        if (auto* d = display.Get()) d->OnBuildingProgressChanged(progress);
    });
}

void Building::OnDestroy() {
    if (!processUI.IsSet()) return;
    OnBuildingProgressStarted.Remove(startedToken_);
    OnBuildingProgressFinished.Remove(finishedToken_);
    OnBuildingProgressChanged.Remove(changedToken_);
}

void Building::StartProgress(Objects::ResourceItem* resourceItem) {
    if (!OnBuildingProgressStarted.Empty()) OnBuildingProgressStarted.Invoke(resourceItem);
}

void Building::FinishProgress(std::int32_t itemCount, bool isFull) {
    if (!OnBuildingProgressFinished.Empty()) OnBuildingProgressFinished.Invoke(itemCount, isFull);
}

void Building::ChangeProgress(float progress) {
    if (!OnBuildingProgressChanged.Empty()) OnBuildingProgressChanged.Invoke(progress);
}

}  // namespace ZarvoGame::IdleSystem::Buildings
