#include "shooter/CurrentLevelManager.h"

#include "level/LevelManager.h"
#include "platform/base/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/storage/Preferences.h"
#include "ringsave/JsonSave.h"
#include "shooter/CameraController.h"
#include "shooter/JSONParce.h"
#include "shooter/PlayerController.h"
#include "shooter/WallController.h"

#include <algorithm>
#include <string>

namespace ZarvoGame {
namespace {

using Game::Scripts::LevelManagement::LevelManager;

constexpr const char* kSaveKey = "Save";

/// Whether `cell` has one ring entry per ring of `maps` and one brick entry per brick.
bool SameShape(const ListClass& cell, const Maps& maps) {
    if (cell.listOfListLayers.size() != maps.listOfLayers.size()) return false;
    for (std::size_t r = 0; r < maps.listOfLayers.size(); ++r)
        if (cell.listOfListLayers[r].listOflistClassProperties.size() !=
            maps.listOfLayers[r].listOfLayerBricks.size())
            return false;
    return true;
}

/// Why the bricks of `cell` cannot be put back on `maps` (same shape), empty when they can: a
/// brick keeps at most the points its level gives it, so a crafted count cannot make the level
/// build a coin per point without end.
std::string RestoreFault(const ListClass& cell, const Maps& maps) {
    for (std::size_t r = 0; r < maps.listOfLayers.size(); ++r) {
        const auto& bricks = maps.listOfLayers[r].listOfLayerBricks;
        const auto& entries = cell.listOfListLayers[r].listOflistClassProperties;
        for (std::size_t b = 0; b < bricks.size(); ++b) {
            const WallController* brick = bricks[b].Get();
            if (!brick) continue;
            const int points = entries[b].brickCount;
            if (points < 0 || points > brick->healthCount)
                return "gives brick " + std::to_string(b) + " of ring " + std::to_string(r) + " " +
                       std::to_string(points) + " points, outside 0.." + std::to_string(brick->healthCount);
        }
    }
    return {};
}

template <typename List>
bool Erase(List& list, const WallController* wall) {
    auto it = std::find_if(list.begin(), list.end(), [wall](const auto& ref) { return ref.Get() == wall; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

void ListOfCameraLayers::Describe(engine::RecordFields<ListOfCameraLayers>& r) {
    r.Field("listOfBricks", &ListOfCameraLayers::listOfBricks);
}
void Layers::Describe(engine::RecordFields<Layers>& r) {
    r.Field("listOfLayerBricks", &Layers::listOfLayerBricks);
}
void Maps::Describe(engine::RecordFields<Maps>& r) {
    r.Field("listOfLayers", &Maps::listOfLayers);
}
void Bricks::Describe(engine::RecordFields<Bricks>& r) {
    r.Field("isBroken", &Bricks::isBroken)
        .Field("brickTransform", &Bricks::brickTransform)
        .Field("brickCount", &Bricks::brickCount);
}

RS_DEFINE(CurrentLevelManager, "ZarvoGame") {
    type.Field("maps", &CurrentLevelManager::maps)
        .Field("defaultMaps", &CurrentLevelManager::defaultMaps)
        .Field("listClass", &CurrentLevelManager::listClass)
        .Field("playerController", &CurrentLevelManager::playerController)
        .Field("listOfWallControllers", &CurrentLevelManager::listOfWallControllers)
        .Field("listOfCameraLayerslist", &CurrentLevelManager::listOfCameraLayerslist)
        .Field("currentLayerCount", &CurrentLevelManager::currentLayerCount)
        .Field("isSaved", &CurrentLevelManager::isSaved)
        .Method("LevelSaveLoad", &CurrentLevelManager::LevelSaveLoad)
        .Method("SaveStart", &CurrentLevelManager::SaveStart)
        .Method("CopyBricksToRecord", &CurrentLevelManager::CopyBricksToRecord);
}

void CurrentLevelManager::Awake() {
    LevelManager::Instance()->currentLevelManager = this;
}

void CurrentLevelManager::Start() {
    LevelSaveLoad();
}

void CurrentLevelManager::WinControl(WallController* wall) {
    if (wall && Erase(listOfWallControllers, wall))
        for (ListOfCameraLayers& ring : listOfCameraLayerslist) Erase(ring.listOfBricks, wall);

    // One ring per report at most, and only once the ring being cleared is empty.
    if (currentLayerCount >= 0 && currentLayerCount < static_cast<int>(listOfCameraLayerslist.size()) &&
        listOfCameraLayerslist[static_cast<std::size_t>(currentLayerCount)].listOfBricks.empty()) {
        ++currentLayerCount;
        CameraController::Instance()->currentLayerCountCam = currentLayerCount;
    }

    if (listOfWallControllers.empty()) {
        JsonSave::Save(ListClass{});
        LevelManager::Instance()->SuccessCurrentLevel();
    }
}

void CurrentLevelManager::LevelSaveLoad() {
    // The turret's level start calls this again before the first frame; the first call did it all.
    if (progressLoaded_) return;
    progressLoaded_ = true;

    if (engine::Preferences::GetInt(kSaveKey, 0) == 0) {
        JsonSave::Save(ListClass{});
        isSaved = false;
        engine::Preferences::SetInt(kSaveKey, 1);
        engine::Preferences::Save();
        SaveStart();
        return;
    }
    isSaved = true;
    // Every level start gets a record of its own map, so a quit always has somewhere to write.
    SaveStart();
    if (engine::Preferences::GetInt(JSONParce::isSavedString, 0) != 1) return;

    std::optional<ListClass> stored = JsonSave::Read();
    if (!stored) return;
    if (!SameShape(*stored, maps)) {
        engine::Log::Info("{} holds the rings of another map; this level starts fresh", JsonSave::FileName);
        return;
    }
    if (const std::string fault = RestoreFault(*stored, maps); !fault.empty()) {
        engine::Log::Warning("{} {}; this level starts fresh", JsonSave::FileName, fault);
        return;
    }
    listClass = std::move(*stored);
    for (std::size_t r = 0; r < maps.listOfLayers.size(); ++r) {
        const auto& bricks = maps.listOfLayers[r].listOfLayerBricks;
        auto& entries = listClass.listOfListLayers[r].listOflistClassProperties;
        for (std::size_t b = 0; b < bricks.size(); ++b) {
            if (WallController* brick = bricks[b].Get()) {
                // No points left is a broken brick, whatever the flag says: one left standing
                // with nothing to take could never be cleared.
                if (entries[b].brickCount == 0) entries[b].brickControl = true;
                brick->amIBroken = entries[b].brickControl;
                brick->healthCount = entries[b].brickCount;
            }
        }
    }
}

void CurrentLevelManager::SaveStart() {
    listClass = ListClass{};
    for (const Layers& ring : maps.listOfLayers) {
        ListLayers entry;
        entry.listOflistClassProperties.resize(ring.listOfLayerBricks.size());
        listClass.listOfListLayers.push_back(std::move(entry));
    }
    isSaved = true;
}

void CurrentLevelManager::CopyBricksToRecord() {
    const std::size_t rings = std::min(maps.listOfLayers.size(), listClass.listOfListLayers.size());
    for (std::size_t r = 0; r < rings; ++r) {
        const auto& bricks = maps.listOfLayers[r].listOfLayerBricks;
        auto& entries = listClass.listOfListLayers[r].listOflistClassProperties;
        const std::size_t count = std::min(bricks.size(), entries.size());
        for (std::size_t b = 0; b < count; ++b) {
            if (const WallController* brick = bricks[b].Get()) {
                // Two balls in one frame can take a brick below zero; the record holds what the
                // next start accepts, and a brick has no points to give below none.
                entries[b].brickCount = std::max(brick->healthCount, 0);
                entries[b].brickControl = brick->amIBroken;
            }
        }
    }
}

}  // namespace ZarvoGame
