/*
 * Registers the framework's manager, settings, save data, event and variable types by calling
 * StaticType on each one and dropping the result.
 */
#include "framework/RegisterTypes.h"

#include "framework/GameManager.h"
#include "framework/GameSettings.h"
#include "framework/SaveData.h"
#include "framework/events/FloatEvent.h"
#include "framework/events/FloatEventListener.h"
#include "framework/events/GameEvent.h"
#include "framework/events/GameEventListener.h"
#include "framework/events/IntEvent.h"
#include "framework/events/IntEventListener.h"
#include "framework/variables/FloatVariable.h"

namespace ringshot::framework {

// The list is kept by hand and grouped by folder: a new type needs its include above and a line in
// its group, or this function won't register it. Events and their listeners are separate types, so
// a new kind of event with its own listener takes two lines.
void RegisterTypes() {
    // framework/
    ZarvoGame::Managers::GameManager::StaticType();
    Game::Settings::GameSettings::StaticType();
    Game::Scripts::Play::SaveData::StaticType();
    // events/
    ZarvoGame::EventBroadcastSystem::Events::FloatEvent::StaticType();
    ZarvoGame::EventBroadcastSystem::Listeners::FloatEventListener::StaticType();
    ZarvoGame::EventBroadcastSystem::Events::GameEvent::StaticType();
    ZarvoGame::EventBroadcastSystem::Listeners::GameEventListener::StaticType();
    ZarvoGame::EventBroadcastSystem::Events::IntEvent::StaticType();
    ZarvoGame::EventBroadcastSystem::Listeners::IntEventListener::StaticType();
    // variables/
    ZarvoGame::VariablesReferences::FloatVariable::StaticType();
}

}  // namespace ringshot::framework
