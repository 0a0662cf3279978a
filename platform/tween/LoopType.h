#pragma once
// How a looping tween starts its next pass.

namespace engine {

enum class LoopType {
    Restart,      ///< Every pass runs from the start value to the end value.
    Yoyo,         ///< Passes alternate forward and backward.
    Incremental,  ///< Every pass continues from where the last one ended, by the same change.
};

}  // namespace engine
