// The idle player and the scenery it fades.
#include "idle/buildings/storages/PlayerStorage.h"
#include "idle/objects/IdlePlayer.h"
#include "idle/objects/SceneryFader.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace ZarvoGame::IdleSystem::Objects {

RS_DEFINE(IdlePlayer, "ZarvoGame.IdleSystem.Objects") {
    type.Field("type", &IdlePlayer::type)
        .Field("storage", &IdlePlayer::storage)
        .Field("character", &IdlePlayer::character)
        .Field("rayCaster", &IdlePlayer::rayCaster)
        .Method("OnRayEnter", &IdlePlayer::OnRayEnter)
        .Method("OnRayExit", &IdlePlayer::OnRayExit);
}

RS_DEFINE(SceneryFader, "ZarvoGame.IdleSystem.Objects") {
    type.Field("renderers", &SceneryFader::renderers)
        .Method("SetRendererAlpha0", &SceneryFader::SetRendererAlpha0)
        .Method("SetRendererAlpha1", &SceneryFader::SetRendererAlpha1);
}

// --- Player ---

void IdlePlayer::Awake() {
    if (engine::SceneObject* shown = character.Get()) shown->SetActive(false);
    if (Buildings::Storages::PlayerStorage* stack = storage.Get()) {
        engine::Ref<IdlePlayer> self = this;
        loadedToken_ = stack->onOfflineStorageLoaded.Add([self] {
            if (auto* player = self.Get()) player->OnOfflineStorageLoaded();
        });
    }
}

void IdlePlayer::OnDestroy() {
    if (Buildings::Storages::PlayerStorage* stack = storage.Get())
        stack->onOfflineStorageLoaded.Remove(loadedToken_);
}

void IdlePlayer::LateUpdate() {
    if (ZarvoGame::Utilities::RayCaster* ray = rayCaster.Get()) ray->CastRay();
}

void IdlePlayer::OnRayEnter(engine::Collider* objCollider) {
    if (!objCollider) return;
    if (auto* fader = objCollider->GetSceneObject().GetComponent<SceneryFader>()) fader->SetRendererAlpha0();
}

void IdlePlayer::OnRayExit(engine::Collider* objCollider) {
    if (!objCollider) return;
    if (auto* fader = objCollider->GetSceneObject().GetComponent<SceneryFader>()) fader->SetRendererAlpha1();
}

void IdlePlayer::OnOfflineStorageLoaded() {
    if (engine::SceneObject* shown = character.Get()) shown->SetActive(true);
}

// --- Fading scenery ---

void SceneryFader::Awake() {
    if (!renderers.empty()) return;
    for (engine::MeshRenderer* renderer :
         GetSceneObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        renderers.emplace_back(renderer);
}

void SceneryFader::FadeTo(float alpha) {
    for (const auto& ref : renderers) {
        engine::MeshRenderer* renderer = ref.Get();
        if (!renderer) continue;
        engine::Tweens::KillTweensOf(renderer);
        engine::Ref<engine::MeshRenderer> target = renderer;
        engine::Tweens::Fade([target] { return target.Get() ? target->color : engine::Color(); },
                             [target](const engine::Color& c) {
                                 if (auto* r = target.Get()) r->color = c;
                             },
                             alpha, kFadeSeconds)
            .SetTarget(renderer);
    }
}

void SceneryFader::SetRendererAlpha0() {
    FadeTo(kFadedAlpha);
}

void SceneryFader::SetRendererAlpha1() {
    FadeTo(1.0f);
}

}  // namespace ZarvoGame::IdleSystem::Objects
