#pragma once
// The offset paths of punches and shakes: keys at equal time steps that start and end at zero,
// so the value always comes back to where it started.

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class OffsetPaths {
public:
    /// Swings `vibrato` times per second (at least twice): first to +punch, then back past the
    /// start by `elasticity` (0..1) of the last swing, each swing weaker, ending at zero.
    static std::vector<glm::vec3> Punch(const glm::vec3& punch, float duration, int vibrato,
                                        float elasticity);
    /// Jumps `vibrato` times per second (at least twice) to offsets of up to `strength` per axis.
    /// Each direction is the reverse of the last turned by up to `randomness` degrees (0..180).
    /// With `fadeOut` the offsets shrink towards the end. Directions come from engine::Random.
    static std::vector<glm::vec3> Shake(const glm::vec3& strength, float duration, int vibrato,
                                        float randomness, bool fadeOut);
    /// Swings in a path: max(2, ⌊vibrato × duration⌋).
    static int SwingCount(float duration, int vibrato);
    /// The offset at `t` (0..1) along `keys`, linear between keys.
    static glm::vec3 Sample(const std::vector<glm::vec3>& keys, float t);
};

}  // namespace engine
