#include "RegisterTypes.h"

#include "editor/RegisterTypes.h"
#include "framework/RegisterTypes.h"
#include "hud/RegisterTypes.h"
#include "level/RegisterTypes.h"
#include "menus/RegisterTypes.h"
#include "platform/RegisterTypes.h"
#include "platform/audio/RegisterTypes.h"
#include "ringsave/RegisterTypes.h"
#include "runner/RegisterTypes.h"
#include "shooter/RegisterTypes.h"
#include "statemachine/RegisterTypes.h"
#include "utilities/RegisterTypes.h"

namespace ringshot {

void RegisterTypes() {
    engine::RegisterTypes();
    engine::audio::RegisterTypes();  // the render and devtools backends define no types
    framework::RegisterTypes();
    utilities::RegisterTypes();
    statemachine::RegisterTypes();
    // The game library's folders use one another both ways; they go in the order CMakeLists.txt
    // lists them for ringshot_game.
    level::RegisterTypes();
    menus::RegisterTypes();
    hud::RegisterTypes();
    editor::RegisterTypes();
    shooter::RegisterTypes();
    ringsave::RegisterTypes();
    runner::RegisterTypes();
}

}  // namespace ringshot
