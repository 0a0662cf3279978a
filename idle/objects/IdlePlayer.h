#pragma once
// The idle player the storages, loose items and place slots recognise on contact: its carried
// stack, its character (hidden until the stack has been rebuilt at start) and the ray that
// fades scenery between it and the camera.

#include "platform/base/Event.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "utilities/RayCaster.h"

#include <cstdint>

namespace ZarvoGame::IdleSystem::Buildings::Storages {
class PlayerStorage;
}

namespace ZarvoGame::IdleSystem::Objects {

class IdlePlayer : public engine::Behaviour {
    RS_OBJECT(IdlePlayer, engine::Behaviour)
public:
    /// User: the player the user steers (stack changes play feedback); Worker: a silent carrier.
    enum class Type : std::int32_t { User = 0, Worker = 1 };

    Type type = Type::User;
    engine::Ref<Buildings::Storages::PlayerStorage> storage;
    engine::Ref<engine::SceneObject> character;
    engine::Ref<ZarvoGame::Utilities::RayCaster> rayCaster;

    void OnRayEnter(engine::Collider* objCollider);
    void OnRayExit(engine::Collider* objCollider);
    void OnOfflineStorageLoaded();

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    engine::Event<>::Token loadedToken_ = 0;
};

}  // namespace ZarvoGame::IdleSystem::Objects
