#include "platform/time/Time.h"

namespace engine {

Time::State Time::state_{};

}  // namespace engine
