#include "RegisterTypes.h"

#include "editor/RegisterTypes.h"
#include "framework/RegisterTypes.h"
#include "hud/RegisterTypes.h"
#include "idle/RegisterTypes.h"
#include "level/RegisterTypes.h"
#include "menus/RegisterTypes.h"
#include "platform/RegisterTypes.h"
#include "platform/audio/RegisterTypes.h"
#include "runner/RegisterTypes.h"
#include "screen/RegisterTypes.h"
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
    // The game's folders, from the bottom up (each uses only those before it).
    runner::RegisterTypes();
    menus::RegisterTypes();
    level::RegisterTypes();
    hud::RegisterTypes();
    shooter::RegisterTypes();
    editor::RegisterTypes();
    screen::RegisterTypes();
    idle::RegisterTypes();  // the idle economy (uses menus/ for its feedback)
}

}  // namespace ringshot
