#pragma once

namespace engine {

/// How two materials in contact combine a value. When the two colliders ask for different
/// modes, the later one in this list wins (Maximum over Multiply over Minimum over Average).
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

}  // namespace engine
