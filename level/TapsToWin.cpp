/*
 * Counts fresh touches outside the UI while the level is in its Started state and reports the win
 * to LevelManager once tapsNeeded is reached. The label is refreshed after each counted tap.
 */
#include "level/TapsToWin.h"

#include "level/LevelManager.h"
#include "platform/content/TypeBuilder.h"
#include "platform/ui/UiEventDispatcher.h"
#include "utilities/UniversalInput.h"

namespace Game::Scripts::LevelManagement {

using ZarvoGame::Utilities::UniversalInput;

RS_DEFINE(TapsToWin, "Game.Scripts.LevelManagement") {
    type.Field("tapsNeeded", &TapsToWin::tapsNeeded).Field("caption", &TapsToWin::caption);
}

void TapsToWin::Start() { ShowCaption(); }

void TapsToWin::Update() {
    Level* level = LevelManager::Instance()->CurrentLevel();
    if (!level || level->state != Level::State::Started || taps_ >= tapsNeeded) return;
    for (int i = 0; i < UniversalInput::touchCount(); ++i) {
        // Only the frame in which a finger lands counts, so holding or dragging it adds nothing.
        if (UniversalInput::GetTouch(i).phase != engine::TouchPhase::Began) continue;
        if (auto* ui = engine::UiEventDispatcher::current(); ui && ui->IsPointerOverGameObject(UniversalInput::GetTouch(i).fingerId))
            continue;  // taps on buttons do not count
        ++taps_;
        ShowCaption();
        if (taps_ >= tapsNeeded) {
            LevelManager::Instance()->SuccessCurrentLevel();
            // A listener of the win may load another level and destroy this object, so nothing
            // here is touched afterwards.
            return;
        }
    }
}

void TapsToWin::ShowCaption() {
    // The label is optional. With tapsNeeded 3 it reads "TAP 3x", "TAP 2x", "TAP 1x", then
    // "CLEAR!".
    if (engine::TextLabel* label = caption.Get())
        label->text = tapsLeft() > 0 ? "TAP " + std::to_string(tapsLeft()) + "x" : "CLEAR!";
}

}  // namespace Game::Scripts::LevelManagement
