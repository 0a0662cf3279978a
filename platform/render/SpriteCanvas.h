#pragma once
// A small RGBA image painted with signed-distance shapes, anti-aliased: how the game's
// sprites are drawn at start-up without any image files. Coordinates are pixels, y down.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class SpriteCanvas {
public:
    /// Distance in pixels from a point to a shape's edge, negative inside.
    using Shape = std::function<float(glm::vec2)>;

    SpriteCanvas(int width, int height);

    /// Paints `color` (straight alpha) over the canvas wherever `shape` covers a pixel.
    void Fill(const Shape& shape, glm::vec4 color);
    /// Like Fill, with the colour going from `top` at y = fromY to `bottom` at y = toY.
    void FillGradient(const Shape& shape, glm::vec4 top, glm::vec4 bottom, float fromY, float toY);
    /// Paints a soft glow: alpha falls from `color.a` at distance 0 to 0 at `radius` outside the edge.
    void Glow(const Shape& shape, glm::vec4 color, float radius);

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Premultiplied RGBA8 pixels, top row first.
    std::vector<std::uint8_t> PremultipliedPixels() const;
    /// Straight-alpha colour of one pixel.
    glm::vec4 At(int x, int y) const;

    // Shapes.
    static Shape Circle(glm::vec2 centre, float radius);
    static Shape RoundedBox(glm::vec2 centre, glm::vec2 halfSize, float radius, float angleDegrees = 0.0f);
    static Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
    static Shape Star(glm::vec2 centre, float outerRadius, float innerRadius, int points,
                      float roundness = 0.0f);
    static Shape Union(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape b);
    static Shape Grow(Shape a, float amount);

private:
    void Blend(int x, int y, glm::vec4 color, float coverage);

    int width_, height_;
    std::vector<glm::vec4> pixels_;  // Premultiplied.
};

}  // namespace engine
