#pragma once
// How a piece of text looks and sits in its rectangle.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 32.0f;  ///< Em size in pixels (reference pixels for the UI layer).
    glm::vec4 color{1.0f};
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = false;          ///< Break lines at spaces to stay inside the rectangle's width.
    float lineSpacing = 1.0f;   ///< Multiplies the font's line height.
    float outlineWidth = 0.0f;  ///< In pixels; at most about a sixth of the size.
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 shadowOffset{0.0f};  ///< Drop shadow, in pixels (y down); drawn when shadowColor.a > 0.
    glm::vec4 shadowColor{0.0f};
};

}  // namespace engine
