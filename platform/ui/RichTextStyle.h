#pragma once
// How one stretch of text looks: the base style of a label, or the style a markup tag sets.

#include "platform/base/Color.h"

namespace engine {

struct RichTextStyle {
    Color color;
    float size = 36.0f;
    bool bold = false;
    bool operator==(const RichTextStyle&) const = default;
};

}  // namespace engine
