#include "menus/SplashProgressBar.h"

#include "menus/LoadAsyncManager.h"
#include "menus/Splash.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

#include <algorithm>

namespace Game::Scripts::UI {

RS_DEFINE(SplashProgressBar, "Game.Scripts.UI") {
    type.Field("fill", &SplashProgressBar::fill);
}

void SplashProgressBar::Start() {
    splash_ = engine::SceneObject::FindObjectOfType<Splash>();
}

void SplashProgressBar::Update() {
    engine::Image* image = fill.Get();
    if (!image) return;
    // The splash knows all the work it waits for; without one, the scene load alone.
    const Splash* splash = splash_.Get();
    const float progress =
        splash ? splash->Progress() : ZarvoGame::Managers::LoadAsyncManager::Instance()->progress();
    // Never go back, so the bar only grows.
    image->SetFillAmount(std::max(image->fillAmount(), progress));
}

}  // namespace Game::Scripts::UI
