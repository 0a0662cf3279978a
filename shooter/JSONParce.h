#pragma once
// Writes the bricks of the level being played to the ring progress file when the application
// quits, so the same level resumes with the same bricks broken and damaged. The same write
// also runs when the window loses focus, when the application goes to the background, and
// every kAutoSaveSeconds of real time while a level is in play: a killed game (or a phone
// closing a backgrounded one) loses at most that much.

#include "framework/Singleton.h"
#include "platform/time/Routine.h"
#include "shooter/CurrentLevelManager.h"

namespace ZarvoGame {

class JSONParce : public ZarvoGame::Utilities::Singleton<JSONParce> {
    RS_OBJECT(JSONParce, ZarvoGame::Utilities::Singleton<JSONParce>)
public:
    static constexpr const char* isSavedString = "IsSavedd";
    /// Real seconds between two writes while a level is in play.
    static constexpr float kAutoSaveSeconds = 30.0f;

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
    void Start() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;
    /// Writes the level in play (nothing without one, or once it is won) and sets the flag.
    void SaveRingProgress();

private:
    engine::Routine AutoSave();
};

}  // namespace ZarvoGame
