/*
 * Registers the folder's reflected classes by calling StaticType on each in turn; the returned
 * values are not used, the calls are made for their effect.
 */
#include "runner/RegisterTypes.h"

#include "runner/AudioParameterSetter.h"
#include "runner/AudioVolumeSetter.h"
#include "runner/CameraControl.h"
#include "runner/CharacterFeedback.h"
#include "runner/Collectible.h"
#include "runner/CollectibleItem.h"
#include "runner/CollectibleManager.h"
#include "runner/DamageDealer.h"
#include "runner/Enemy.h"
#include "runner/Fader.h"
#include "runner/ImageFillSetter.h"
#include "runner/MoveParent.h"
#include "runner/Obstacle.h"
#include "runner/ObstacleManager.h"
#include "runner/Player.h"
#include "runner/RelativeFollower.h"
#include "runner/SwipeControl.h"
#include "runner/ThirdPersonMovement.h"
#include "runner/TopViewFollower.h"
#include "runner/UnitHealth.h"
#include "runner/UnitHealthVariable.h"
#include "runner/VirtualCameraShake.h"

namespace ringshot::runner {

// A new component in this folder needs its header included above and a line here. The classes come
// from several namespaces, so each is written with its full name. Settings records such as Moving,
// Rotating, Oscillation and PlayerEvents are not listed: they describe their fields through a
// static Describe and travel as fields of their owners. RunnerLevel is absent too, being only a
// pair of static functions with no fields to describe.
void RegisterTypes() {
    Game::Scripts::Play::Collectibles::Collectible::StaticType();
    Game::Scripts::Play::Collectibles::CollectibleItem::StaticType();
    Game::Scripts::Play::Collectibles::CollectibleManager::StaticType();
    ZarvoGame::UIElements::AudioParameterSetter::StaticType();
    ZarvoGame::UIElements::AudioVolumeSetter::StaticType();
    Game::Scripts::Play::CameraControl::StaticType();
    Game::Scripts::Play::CharacterFeedback::StaticType();
    ZarvoGame::UIElements::DamageDealer::StaticType();
    Game::Scripts::Play::Enemy::StaticType();
    Game::Scripts::Play::Fader::StaticType();
    ZarvoGame::UIElements::ImageFillSetter::StaticType();
    Game::Scripts::Play::MoveParent::StaticType();
    Game::Scripts::Play::Obstacles::Obstacle::StaticType();
    Game::Scripts::Play::Obstacles::ObstacleManager::StaticType();
    Game::Scripts::Play::Player::StaticType();
    Game::Scripts::Play::RelativeFollower::StaticType();
    Game::Scripts::Play::SwipeControl::StaticType();
    Game::Scripts::Play::ThirdPerson::ThirdPersonMovement::StaticType();
    Game::Scripts::Play::ThirdPerson::TopViewFollower::StaticType();
    ZarvoGame::UIElements::UnitHealth::StaticType();
    ZarvoGame::UIElements::UnitHealthVariable::StaticType();
    Game::Scripts::Play::VirtualCameraShake::StaticType();
}

}  // namespace ringshot::runner
