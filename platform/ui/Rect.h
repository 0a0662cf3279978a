#pragma once
// An axis-aligned rectangle: position of its lower-left corner and its size.

#include <glm/vec2.hpp>

namespace engine {

template <typename T>
class RecordFields;

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    /// From two corners in any order.
    static Rect FromCorners(glm::vec2 a, glm::vec2 b);

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges count as inside; a rectangle with no area contains nothing.
    bool Contains(glm::vec2 point) const {
        return width > 0.0f && height > 0.0f && point.x >= x && point.x <= x + width && point.y >= y &&
               point.y <= y + height;
    }
    bool operator==(const Rect&) const = default;

    static void Describe(RecordFields<Rect>& r);
};

}  // namespace engine
