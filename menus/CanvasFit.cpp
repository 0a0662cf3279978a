/*
 * Compares the screen's shape with the canvas reference each frame and sets the canvas's match
 * value from the result.
 */
#include "menus/CanvasFit.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"

namespace Game::Scripts::UI {

RS_DEFINE(CanvasFit, "Game.Scripts.UI") {
    type.Field("wideMatch", &CanvasFit::wideMatch).Field("narrowMatch", &CanvasFit::narrowMatch);
}

float CanvasFit::MatchFor(float width, float height, float referenceWidth, float referenceHeight) const {
    // Written as a negation so that NaN sizes also take wideMatch.
    if (!(width > 0.0f && height > 0.0f && referenceWidth > 0.0f && referenceHeight > 0.0f)) return wideMatch;
    // Compares the aspect ratios without dividing: 1080x2400 against 1080x1920 gives 2073600 <
    // 2592000, hence narrowMatch.
    return width * referenceHeight < referenceWidth * height ? narrowMatch : wideMatch;
}

void CanvasFit::Update() {
    engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (!canvas) return;
    const glm::vec2 screen = engine::Canvas::ScreenSize();
    canvas->matchWidthOrHeight =
        MatchFor(screen.x, screen.y, canvas->referenceResolution.x, canvas->referenceResolution.y);
}

}  // namespace Game::Scripts::UI
