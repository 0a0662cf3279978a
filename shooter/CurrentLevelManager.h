#pragma once
// The level's bookkeeping of its bricks: which must break for the win, the camera rings cleared
// one after another, the ring map the ring progress file follows, and the level's turret.

#include "platform/core/Behaviour.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "ringsave/RingRecords.h"

#include <vector>

namespace ZarvoGame {

class PlayerController;
class WallController;

/// The bricks of one camera ring.
struct ListOfCameraLayers {
    std::vector<engine::Ref<WallController>> listOfBricks;
    static void Describe(engine::RecordFields<ListOfCameraLayers>& r);
};

/// The bricks of one ring of the map, in a fixed order.
struct Layers {
    std::vector<engine::Ref<WallController>> listOfLayerBricks;
    static void Describe(engine::RecordFields<Layers>& r);
};

/// A level's ring map.
struct Maps {
    std::vector<Layers> listOfLayers;
    static void Describe(engine::RecordFields<Maps>& r);
};

struct Bricks {
    bool isBroken = false;
    engine::Ref<engine::Transform> brickTransform;
    int brickCount = 0;
    static void Describe(engine::RecordFields<Bricks>& r);
};

class CurrentLevelManager : public engine::Behaviour {
    RS_OBJECT(CurrentLevelManager, engine::Behaviour)
public:
    Maps maps;
    Maps defaultMaps;
    ListClass listClass;
    engine::Ref<PlayerController> playerController;
    std::vector<engine::Ref<WallController>> listOfWallControllers;
    std::vector<ListOfCameraLayers> listOfCameraLayerslist;
    int currentLayerCount = 0;
    /// The record of this level start exists.
    bool isSaved = false;

    /// Registers as the level manager's current level bookkeeping.
    void Awake() override;
    /// Restores the ring progress.
    void Start() override;

    /// A brick has broken.
    void WinControl(WallController* wall);
    /// Builds the in-memory record of the map and, when the file holds one of the same shape,
    /// puts its bricks back.
    void LevelSaveLoad();
    /// Fills `listClass` with one fresh entry per ring and brick of the map.
    void SaveStart();
    /// Copies the bricks' points and broken flags into `listClass`.
    void CopyBricksToRecord();

    /// First of the level's components to start.
    int ExecutionOrder() const override { return -60; }

private:
    /// The ring progress of this level start has been built (and restored when it could be).
    bool progressLoaded_ = false;
};

}  // namespace ZarvoGame
