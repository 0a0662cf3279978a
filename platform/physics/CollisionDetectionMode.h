#pragma once

namespace engine {

/// Discrete bodies are tested where they stand at each step; continuous ones are swept along
/// their motion so that fast bodies do not pass through thin colliders. Sweeping costs, so give
/// it only to the bodies that need it. The three continuous names behave alike.
enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3,
};

}  // namespace engine
