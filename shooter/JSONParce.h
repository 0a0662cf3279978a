#pragma once
// Writes the bricks of the level being played to the ring progress file when the application
// quits, so the same level resumes with the same bricks broken and damaged.

#include "framework/Singleton.h"
#include "shooter/CurrentLevelManager.h"

namespace ZarvoGame {

class JSONParce : public ZarvoGame::Utilities::Singleton<JSONParce> {
    RS_OBJECT(JSONParce, ZarvoGame::Utilities::Singleton<JSONParce>)
public:
    static constexpr const char* isSavedString = "IsSavedd";

    Maps spawnBricks;

    /// The one-instance accessor; the component registers when first found or created.
    static JSONParce* Instance() {
        if (JSONParce* saver = Singleton::Instance()) return saver;
        return Singleton::Instance();
    }

    /// Creation does nothing: registration is left to the first Instance() lookup.
    void Awake() override;
    /// Nothing: the turret's call only makes sure the saver exists.
    void OnLevelStart();
    void OnApplicationQuit() override;
};

}  // namespace ZarvoGame
