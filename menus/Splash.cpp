#include "menus/Splash.h"

#include "menus/LoadAsyncManager.h"
#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::UI {

RS_DEFINE(Splash, "Game.Scripts.UI") {
    type.Field("sceneToLoad", &Splash::sceneToLoad);
}

void Splash::Start() {
    ZarvoGame::Managers::LoadAsyncManager::Instance()->LoadSceneAsync(sceneToLoad,
                                                                      [](float, bool, engine::Scene*) {});
}

}  // namespace Game::Scripts::UI
