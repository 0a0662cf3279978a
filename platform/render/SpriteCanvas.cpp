/*
 * Rasterises shapes given as signed-distance functions into a floating-point image. The shape
 * builders return closures that can be nested, and the paint methods call one at each pixel
 * centre, turn the distance into coverage and pass it to Blend. Blend keeps the stored pixels
 * premultiplied, so later paint lies over earlier paint and the order of calls matters.
 * PremultipliedPixels converts the result to bytes, while At undoes the premultiplication for one
 * pixel.
 */
#include "platform/render/SpriteCanvas.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), glm::vec4(0.0f)) {}

void SpriteCanvas::Blend(int x, int y, glm::vec4 color, float coverage) {
    if (coverage <= 0.0f) return;
    glm::vec4& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
    // Premultiplied "over": opaque red at coverage 0.5 on a clear pixel stores (0.5, 0, 0, 0.5).
    // There is no bounds check, so x and y must lie inside the canvas.
    const float a = color.a * coverage;
    dst = glm::vec4(glm::vec3(color) * a, a) + dst * (1.0f - a);
}

void SpriteCanvas::Fill(const Shape& shape, glm::vec4 color) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float d = shape(glm::vec2(x + 0.5f, y + 0.5f));
            // The half-pixel shift gives a one-pixel soft edge: distance -0.5 is full coverage, 0
            // on the edge is half, and 0.5 is none.
            Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
}

void SpriteCanvas::FillGradient(const Shape& shape, glm::vec4 top, glm::vec4 bottom, float fromY, float toY) {
    for (int y = 0; y < height_; ++y) {
        // Sampled at the row's centre. The floor on the divisor prevents a division by zero when
        // both ends coincide, which leaves a hard step at fromY.
        const float t = std::clamp((y + 0.5f - fromY) / std::max(1e-3f, toY - fromY), 0.0f, 1.0f);
        const glm::vec4 color = glm::mix(top, bottom, t);
        for (int x = 0; x < width_; ++x) {
            const float d = shape(glm::vec2(x + 0.5f, y + 0.5f));
            Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
}

void SpriteCanvas::Glow(const Shape& shape, glm::vec4 color, float radius) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Distances inside the shape become 0, so the interior gets the full colour. Squaring
            // t makes the fade steeper near the edge: halfway to the radius the coverage is 0.25.
            const float d = std::max(0.0f, shape(glm::vec2(x + 0.5f, y + 0.5f)));
            const float t = std::clamp(1.0f - d / std::max(radius, 1e-3f), 0.0f, 1.0f);
            Blend(x, y, color, t * t);
        }
    }
}

std::vector<std::uint8_t> SpriteCanvas::PremultipliedPixels() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        for (int c = 0; c < 4; ++c)
            out[i * 4 + c] =
                static_cast<std::uint8_t>(std::lround(std::clamp(pixels_[i][c], 0.0f, 1.0f) * 255.0f));
    }
    return out;
}

glm::vec4 SpriteCanvas::At(int x, int y) const {
    const glm::vec4 p = pixels_[static_cast<std::size_t>(y) * width_ + x];
    // Clear pixels hold no recoverable colour, and the test keeps them from dividing by zero.
    return p.a > 0.0f ? glm::vec4(glm::vec3(p) / p.a, p.a) : glm::vec4(0.0f);
}

SpriteCanvas::Shape SpriteCanvas::Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

SpriteCanvas::Shape SpriteCanvas::RoundedBox(glm::vec2 centre, glm::vec2 halfSize, float radius,
                                             float angleDegrees) {
    const float a = glm::radians(angleDegrees);
    const float c = std::cos(a), s = std::sin(a);
    return [=](glm::vec2 p) {
        glm::vec2 q = p - centre;
        // Turns the point backwards into the box's own axes rather than turning the box. With y
        // down, a positive angle shows as a clockwise turn.
        q = glm::vec2(c * q.x + s * q.y, -s * q.x + c * q.y);
        const glm::vec2 d = glm::abs(q) - halfSize + glm::vec2(radius);
        // The first term measures outside the inset box, the second inside it; the radius then
        // moves the edge back out. For halfSize (10, 5) and radius 2, the centre has d = (-8, -3),
        // giving 0 - 3 - 2 = -5, the distance to the nearer sides.
        return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - radius;
    };
}

SpriteCanvas::Shape SpriteCanvas::Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a, ba = b - a;
        // Nearest position along the segment, clamped to its ends. The floor lets a equal b, which
        // yields a circle.
        const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - radius;
    };
}

SpriteCanvas::Shape SpriteCanvas::Star(glm::vec2 centre, float outerRadius, float innerRadius, int points,
                                       float roundness) {
    // Polygon distance (even-odd sign) over the star's outline, pointing up.
    std::vector<glm::vec2> outline;
    points = std::max(3, points);
    for (int i = 0; i < points * 2; ++i) {
        const float angle = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        // Even corners are tips, odd ones notches. Both are pulled in by roundness because the
        // returned distance grows the outline by the same amount, which brings the tips back to
        // outerRadius.
        const float r = (i % 2 == 0 ? outerRadius : innerRadius) - roundness;
        outline.emplace_back(centre.x + r * std::sin(angle), centre.y - r * std::cos(angle));
    }
    return [outline, roundness](glm::vec2 p) {
        float best = 1e30f;
        bool inside = false;
        // j trails i and starts at the last corner, so the closing edge is tested too.
        for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
            const glm::vec2 a = outline[j], b = outline[i];
            const glm::vec2 pa = p - a, ba = b - a;
            const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
            best = std::min(best, glm::length(pa - ba * h));
            // Each edge crossed by a ray towards +x flips the sign. The one-sided comparison
            // counts a shared corner consistently and rules out horizontal edges, so b.y - a.y is
            // not zero here.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return (inside ? -best : best) - roundness;
    };
}

SpriteCanvas::Shape SpriteCanvas::Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::min(a(p), b(p)); };
}

SpriteCanvas::Shape SpriteCanvas::Subtract(Shape a, Shape b) {
    // Negating b swaps its inside and outside, so the maximum is negative only inside a and
    // outside b.
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), -b(p)); };
}

SpriteCanvas::Shape SpriteCanvas::Grow(Shape a, float amount) {
    return [a = std::move(a), amount](glm::vec2 p) { return a(p) - amount; };
}

}  // namespace engine
