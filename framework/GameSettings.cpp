/*
 * Describes the shared tuning values to the type registry by name. The asset holding them is
 * reached through Current() in the base class, which looks it up by this type's short name.
 */
#include "framework/GameSettings.h"

#include "platform/core/TypeBuilder.h"

namespace Game::Settings {

RS_DEFINE(GameSettings, "Game.Settings") {
    // The strings are independent of the C++ names: renaming a member leaves its registered name
    // as it was until the string is changed too.
    type.Field("playerTransformClamp", &GameSettings::playerTransformClamp)
        .Field("followerSpeed", &GameSettings::followerSpeed)
        .Field("relativeFollowDelay", &GameSettings::relativeFollowDelay)
        .Field("relativeSwipeSensibility", &GameSettings::relativeSwipeSensibility)
        .Field("relativeSwipeDeadZone", &GameSettings::relativeSwipeDeadZone)
        .Field("playerFollowDelay", &GameSettings::playerFollowDelay)
        .Field("thirdPersonForwardSpeed", &GameSettings::thirdPersonForwardSpeed)
        .Field("thirdPersonMaxDegreeDelta", &GameSettings::thirdPersonMaxDegreeDelta)
        .Field("layerTurnMaxSpeed", &GameSettings::layerTurnMaxSpeed)
        .Field("layerTurnSpeed", &GameSettings::layerTurnSpeed)
        .Field("layerTurnMinSpeed", &GameSettings::layerTurnMinSpeed)
        .Field("layerTurnMultiplier", &GameSettings::layerTurnMultiplier);
}

}  // namespace Game::Settings
