#pragma once

namespace engine {

/// How Rigidbody::AddForce applies its vector.
enum class ForceMode {
    Force = 0,           // continuous, uses mass (newtons over the step)
    Impulse = 1,         // instant, uses mass
    VelocityChange = 2,  // instant, ignores mass
    Acceleration = 5,    // continuous, ignores mass
};

}  // namespace engine
