#include "menus/SplashProgressBar.h"

#include "menus/LoadAsyncManager.h"
#include "platform/core/TypeBuilder.h"

#include <algorithm>

namespace Game::Scripts::UI {

RS_DEFINE(SplashProgressBar, "Game.Scripts.UI") {
    type.Field("fill", &SplashProgressBar::fill);
}

void SplashProgressBar::Update() {
    engine::Image* image = fill.Get();
    if (!image) return;
    // Never go back, so the bar only grows.
    image->SetFillAmount(
        std::max(image->fillAmount(), ZarvoGame::Managers::LoadAsyncManager::Instance()->progress()));
}

}  // namespace Game::Scripts::UI
