#pragma once
// A one-level catalogue whose template holds the level's bookkeeping with rings of plain bricks;
// the level manager loads it on the first frame, as at a launch.

#include "level/LevelFixture.h"
#include "level/LevelManager.h"
#include "menus/InputManager.h"
#include "platform/storage/FileStore.h"
#include "ringsave/JsonSave.h"
#include "shooter/BrickLayout.h"
#include "shooter/CurrentLevelManager.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

class RingLevelFixture : public LevelFixture {
protected:
    /// Lays out the level's rings (bricks per ring, `points` each); call Launch() to load it.
    void Build(const std::vector<int>& bricksPerRing, int points = 3) {
        LevelSettings* settings = MakeCatalogue(1, 0);
        SceneObject* bookkeeping =
            SceneObject::Create("Bookkeeping", &settings->allLevelTemplates[0]->root()->GetTransform());
        AddRings(*bookkeeping->AddComponent<ZarvoGame::CurrentLevelManager>(), bricksPerRing, points);
    }
    /// Loads the level and runs its first frame; the level's copy of the bookkeeping.
    ZarvoGame::CurrentLevelManager* Launch() {
        // The scene holds the managers the level flow reaches, as the game's does.
        world.CreateManager<ZarvoGame::Managers::InputManager>();
        world.CreateManager<LevelManager>();
        world.Step();
        level = LevelManager::Instance()->currentLevelManager.Get();
        return level;
    }
    /// Brick b of ring r of the loaded level's map.
    ZarvoGame::WallController* BrickAt(std::size_t r, std::size_t b) const {
        return level->maps.listOfLayers[r].listOfLayerBricks[b].Get();
    }
    bool Listed(const ZarvoGame::WallController* wall) const {
        for (const auto& ref : level->listOfWallControllers)
            if (ref.Get() == wall) return true;
        return false;
    }

    static void WriteProgressFile(const std::string& text) {
        ASSERT_TRUE(FileStore::WriteAllText(ZarvoGame::JsonSave::FileName, text));
    }
    static std::string ProgressFile() {
        return FileStore::ReadAllText(ZarvoGame::JsonSave::FileName).value_or("<no file>");
    }
    /// The shape of a record: brick entries per ring.
    static std::vector<std::size_t> Shape(const ZarvoGame::ListClass& cell) {
        std::vector<std::size_t> shape;
        for (const auto& ring : cell.listOfListLayers) shape.push_back(ring.listOflistClassProperties.size());
        return shape;
    }

    ZarvoGame::CurrentLevelManager* level = nullptr;
};

}  // namespace engine::testing
