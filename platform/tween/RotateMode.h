#pragma once
// How a rotation tween turns towards its Euler angles.

namespace engine {

enum class RotateMode {
    Fast,           ///< The shortest way to the target orientation (never more than half a turn).
    FastBeyond360,  ///< Interpolates the Euler angles themselves, so 720 on an axis is two full turns.
    WorldAxisAdd,   ///< Adds the angles about the world axes on top of the start rotation.
    LocalAxisAdd,   ///< Adds the angles about the object's own axes on top of the start rotation.
};

}  // namespace engine
