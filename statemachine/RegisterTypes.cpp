/*
 * Requests the static type of the script and of its label; a component added to this library needs
 * its own line.
 */
#include "statemachine/RegisterTypes.h"

#include "statemachine/Example/BobScript.h"
#include "statemachine/Example/BobStateLabel.h"

namespace ringshot::statemachine {

void RegisterTypes() {
    ZarvoGame::FiniteStateMachineSystem::Example::BobScript::StaticType();
    ZarvoGame::FiniteStateMachineSystem::Example::BobStateLabel::StaticType();
}

}  // namespace ringshot::statemachine
