#pragma once
// The path runner's rig: while the level runs it keeps the spline follower (the object tagged
// "Follower") playing and trails it by a fixed fraction of the gap every frame, copying its
// rotation.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SplineFollower.h"

namespace Game::Scripts::Play {

class MoveParent : public engine::Behaviour {
    RS_OBJECT(MoveParent, engine::Behaviour)
public:
    static constexpr const char* kFollowerTag = "Follower";

    void RunInfinite();

    engine::SceneObject* followingObject() const { return followingObject_.Get(); }
    engine::SplineFollower* followingController() const { return followingController_.Get(); }

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::SceneObject> followingObject_;
    engine::Ref<engine::SplineFollower> followingController_;
};

}  // namespace Game::Scripts::Play
