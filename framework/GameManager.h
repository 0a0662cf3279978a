#pragma once
// Fixes the frame rate, keeps the default time scale, pauses and resumes the game, and
// removes a duplicate UI event dispatcher.

#include "framework/Singleton.h"

namespace ZarvoGame::Managers {

class GameManager : public ZarvoGame::Utilities::Singleton<GameManager> {
    RS_OBJECT(GameManager, ZarvoGame::Utilities::Singleton<GameManager>)
public:
    /// The time scale found before the first frame; every resume restores it.
    float defaultTimeScale_ = 0.0f;

    void Awake() override;
    void Start() override;

    void PauseGame();
    void ResumeGame();
    bool IsPaused() const;
};

}  // namespace ZarvoGame::Managers
