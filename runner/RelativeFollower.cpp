/*
 * Turns a swipe amount into a sideways shift of the local position, using the sensitivity, clamp
 * and dead zone of the current settings; without settings nothing moves.
 */
#include "runner/RelativeFollower.h"

#include "framework/GameSettings.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace Game::Scripts::Play {

RS_DEFINE(RelativeFollower, "Game.Scripts.Play") {
    type.Field("ignoreTranslate", &RelativeFollower::ignoreTranslate);
}

void RelativeFollower::TranslatePosition(const glm::vec2& magnitude) {
    if (ignoreTranslate) return;
    const auto* settings = Game::Settings::GameSettings::Current();
    if (!settings) return;
    engine::Transform& transform = GetTransform();
    glm::vec3 local = transform.localPosition();
    float x = local.x + magnitude.x * settings->relativeSwipeSensibility;
    // The clamp's x is the lower bound and its y the upper. With bounds -2 and 2, local x 1.5,
    // sensitivity 10 and a drag of 0.1, 2.5 becomes 2.
    if (x < settings->playerTransformClamp.x)
        x = settings->playerTransformClamp.x;
    else if (x > settings->playerTransformClamp.y)
        x = settings->playerTransformClamp.y;
    // The dead zone applies to the raw drag, before the sensitivity.
    if (magnitude.x > settings->relativeSwipeDeadZone || magnitude.x < -settings->relativeSwipeDeadZone) {
        local.x = x;
        transform.SetLocalPosition(local);
    }
}

}  // namespace Game::Scripts::Play
