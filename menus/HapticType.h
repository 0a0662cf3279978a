#pragma once

namespace ZarvoGame::Managers {

/// Haptic patterns; the values are the pattern numbers of the haptics service.
enum class HapticType : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

}  // namespace ZarvoGame::Managers
