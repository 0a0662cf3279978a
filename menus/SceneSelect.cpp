#include "menus/SceneSelect.h"

#include "menus/LoadAsyncManager.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace Game::Scripts::UI {

RS_DEFINE(SceneSelect, "Game.Scripts.UI") {
    type.Field("holdSeconds", &SceneSelect::holdSeconds).Method("Open", &SceneSelect::Open);
}

void SceneSelect::Update() {
    if (chosen_) return;
    shownSeconds_ += engine::Time::unscaledDeltaTime();
    const bool pointerDown = engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
    // A release is answered by the button under it in the same frame, so the wait lasts one
    // frame past it: a chosen scene is asked for before the game scene may show.
    const bool hold = pointerDown || pointerWasDown_ || (holdAllowed_ && shownSeconds_ < holdSeconds);
    pointerWasDown_ = pointerDown;
    if (hold == holding_) return;
    holding_ = hold;
    ZarvoGame::Managers::LoadAsyncManager::Instance()->HoldActivation(hold);
}

void SceneSelect::OnDisable() {
    // Whatever loads next is not held by a splash that is gone.
    if (holding_ && !chosen_) ZarvoGame::Managers::LoadAsyncManager::Instance()->HoldActivation(false);
    holding_ = false;
}

void SceneSelect::Open(std::string sceneName) {
    if (chosen_) return;
    const int index = engine::Application::Current().Scenes().BuildIndexOf(sceneName);
    if (index < 0) {
        engine::Log::Warning("SceneSelect: there is no scene named \"{}\"", sceneName);
        return;
    }
    chosen_ = true;
    auto* loader = ZarvoGame::Managers::LoadAsyncManager::Instance();
    loader->CancelLoad();
    loader->HoldActivation(false);
    holding_ = false;
    loader->LoadSceneAsync(index, [](float, bool, engine::Scene*) {});
}

}  // namespace Game::Scripts::UI
