#include "shooter/JSONParce.h"

#include "level/LevelManager.h"
#include "platform/core/Application.h"
#include "platform/storage/Preferences.h"
#include "ringsave/JsonSave.h"

namespace ZarvoGame {

RS_DEFINE(JSONParce, "ZarvoGame") {
    RegisterSingletonFields(type);
    type.Field("spawnBricks", &JSONParce::spawnBricks).Method("OnLevelStart", &JSONParce::OnLevelStart);
}

void JSONParce::Awake() {}

void JSONParce::OnLevelStart() {}

void JSONParce::Start() {
    StartRoutine(AutoSave());
}

engine::Routine JSONParce::AutoSave() {
    while (true) {
        co_await engine::WaitForSecondsRealtime{kAutoSaveSeconds};
        SaveRingProgress();
    }
}

void JSONParce::OnApplicationQuit() {
    SaveRingProgress();
}

void JSONParce::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveRingProgress();
}

void JSONParce::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) SaveRingProgress();
}

void JSONParce::SaveRingProgress() {
    // Looked up rather than made: quitting without a level manager has no level to keep.
    using Game::Scripts::LevelManagement::LevelManager;
    LevelManager* levels = engine::SceneObject::FindObjectOfType<LevelManager>();
    CurrentLevelManager* level = levels ? levels->currentLevelManager.Get() : nullptr;
    if (!level) return;
    // A won level has reset the file already; writing its broken bricks back would bring the
    // player back to a level with nothing left to break.
    if (level->listOfWallControllers.empty()) return;
    level->CopyBricksToRecord();
    if (!JsonSave::Save(level->listClass)) return;  // logged; the flag must not claim a file we lack
    engine::Preferences::SetInt(isSavedString, 1);
    engine::Preferences::Save();
}

}  // namespace ZarvoGame
