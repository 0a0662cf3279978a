#pragma once
// The root of a user-interface tree drawn over the whole screen (screen-space overlay).
//
// Layout happens in canvas units: the canvas is `referenceResolution` sized, scaled to the
// window by the classic match rule (a logarithmic blend between fitting the width, 0, and
// fitting the height, 1). Canvases draw in ascending `sortingOrder`, ties in the order they
// were enabled; a canvas nested inside another keeps its parent's layout but draws and
// receives pointers in its own sorting slot (pop-up lists use this).

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Canvas : public Behaviour {
    RS_OBJECT(Canvas, Behaviour)
public:
    static constexpr glm::vec2 kDefaultReferenceResolution{1080.0f, 1920.0f};
    static constexpr float kDefaultMatch = 0.5f;

    glm::vec2 referenceResolution = kDefaultReferenceResolution;
    /// 0 fits the width, 1 fits the height, values between blend logarithmically.
    float matchWidthOrHeight = kDefaultMatch;
    int sortingOrder = 0;

    /// Screen pixels per canvas unit for the current screen.
    float ScaleFactor() const;
    /// The screen in canvas units.
    glm::vec2 CanvasSize() const;
    /// The canvas that holds no other canvas above it.
    Canvas* rootCanvas() const;
    bool isRootCanvas() const { return rootCanvas() == this; }

    /// The screen in pixels, as the input backend reports it.
    static glm::vec2 ScreenSize();
    /// The scale factor for a screen, a reference resolution and a match value; non-positive
    /// sizes give 1, the match value is limited to 0..1.
    static float ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match);

    /// Every enabled canvas on an active object, in draw order (first drawn first).
    static void CollectInDrawOrder(std::vector<Canvas*>& out);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t enableSequence_ = 0;
    mutable bool warnedBadResolution_ = false;
};

}  // namespace engine
