// The idle player.
#include "idle/buildings/storages/PlayerStorage.h"
#include "idle/objects/IdlePlayer.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "runner/Fader.h"

namespace ZarvoGame::IdleSystem::Objects {

RS_DEFINE(IdlePlayer, "ZarvoGame.IdleSystem.Objects") {
    type.Field("type", &IdlePlayer::type)
        .Field("storage", &IdlePlayer::storage)
        .Field("character", &IdlePlayer::character)
        .Field("rayCaster", &IdlePlayer::rayCaster)
        .Method("OnRayEnter", &IdlePlayer::OnRayEnter)
        .Method("OnRayExit", &IdlePlayer::OnRayExit);
}

// --- Player ---

void IdlePlayer::Awake() {
    // OnOfflineStorageLoaded shows the character again. With no storage assigned nothing is
    // subscribed below, so the event cannot bring it back.
    if (engine::SceneObject* shown = character.Get()) shown->SetActive(false);
    if (Buildings::Storages::PlayerStorage* stack = storage.Get()) {
        // The handler captures a Ref instead of a bare this and looks the player up at each call,
        // doing nothing when the Ref yields none.
        engine::Ref<IdlePlayer> self = this;
        loadedToken_ = stack->onOfflineStorageLoaded.Add([self] {
            if (auto* player = self.Get()) player->OnOfflineStorageLoaded();
        });
    }
}

// Undoes the subscription made in Awake; the token picks out this player's handler among those on
// the same event.
void IdlePlayer::OnDestroy() {
    if (Buildings::Storages::PlayerStorage* stack = storage.Get())
        stack->onOfflineStorageLoaded.Remove(loadedToken_);
}

void IdlePlayer::LateUpdate() {
    if (ZarvoGame::Utilities::RayCaster* ray = rayCaster.Get()) ray->CastRay();
}

// Looks for the Fader on the collider's own object, so scenery without one there is passed over.
// OnRayExit must find the same Fader to restore what was faded here.
void IdlePlayer::OnRayEnter(engine::Collider* objCollider) {
    if (!objCollider) return;
    if (auto* fader = objCollider->GetSceneObject().GetComponent<Game::Scripts::Play::Fader>())
        fader->SetRendererAlpha0();
}

void IdlePlayer::OnRayExit(engine::Collider* objCollider) {
    if (!objCollider) return;
    if (auto* fader = objCollider->GetSceneObject().GetComponent<Game::Scripts::Play::Fader>())
        fader->SetRendererAlpha1();
}

void IdlePlayer::OnOfflineStorageLoaded() {
    if (engine::SceneObject* shown = character.Get()) shown->SetActive(true);
}

}  // namespace ZarvoGame::IdleSystem::Objects
