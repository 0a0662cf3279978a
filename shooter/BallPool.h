#pragma once
// The turret's balls, kept for the whole run: made a few a frame while the splash shows (or,
// without a splash, over the game's first frames), taken by every level's turret and given back
// by simply staying here when a level copy goes. A level change makes and destroys no balls.

#include "menus/LoadingTask.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

#include <vector>

namespace ZarvoGame {

class BallPool : public engine::Behaviour, public Game::Scripts::UI::LoadingTask {
    RS_OBJECT(BallPool, engine::Behaviour)
public:
    engine::Ref<engine::ObjectTemplate> ballTemplate;
    /// Balls kept; the turret's pool size.
    int size = 500;
    /// Balls made per frame until the pool is full.
    int ballsPerFrame = 50;

    /// Keeps itself across scene loads; a second pool removes itself.
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    float LoadingProgress() const override;

    /// The kept pool, if there is one.
    static BallPool* Kept();
    /// Every ball of the pool, asleep, made up to `count` now if they are not all made yet;
    /// empty when the pool holds another template than `ball`.
    const std::vector<engine::Ref<engine::SceneObject>>& Take(const engine::ObjectTemplate& ball, int count);

private:
    void Make(int count);

    std::vector<engine::Ref<engine::SceneObject>> balls_;
    static inline thread_local engine::Ref<BallPool> kept_;  // one game per thread
};

}  // namespace ZarvoGame
