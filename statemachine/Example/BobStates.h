#pragma once
// The states of the example actor.

#include <cstdint>

namespace ZarvoGame::FiniteStateMachineSystem::Example {

/// Bob's states, in the order the machine registers them.
enum class BobStates : std::int32_t {
    Start = 0,
    Walk = 1,
    Run = 2,
    Attack = 3,
    Die = 4,
    Pause = 5,
};

}  // namespace ZarvoGame::FiniteStateMachineSystem::Example
