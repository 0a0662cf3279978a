#pragma once
// Where a value sits between a minimum and a maximum, as the value-driven setters read it.

namespace ZarvoGame::UIElements {

/// 0 when min equals max, else (value − min) / (max − min) clamped to 0..1.
inline float NormalisedPosition(float value, float min, float max) {
    if (min == max) return 0.0f;
    const float t = (value - min) / (max - min);
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

}  // namespace ZarvoGame::UIElements
