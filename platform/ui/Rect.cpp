/*
 * Builds rectangles from two corners by ordering each axis, so (5, 1) and (2, 3) give position (2,
 * 1) and size (3, 2), and registers the fields by name.
 */
#include "platform/ui/Rect.h"

#include "platform/core/FieldCodec.h"

#include <algorithm>

namespace engine {

Rect Rect::FromCorners(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 lo(std::min(a.x, b.x), std::min(a.y, b.y));
    const glm::vec2 hi(std::max(a.x, b.x), std::max(a.y, b.y));
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

void Rect::Describe(RecordFields<Rect>& r) {
    r.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
}

}  // namespace engine
