/*
 * Walks the canvases from the back of the draw-order list and stops at the first one with a hit,
 * so canvases drawn beneath it are not walked at all.
 */
#include "platform/ui/UiRaycaster.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasTraversal.h"
#include "platform/ui/Graphic.h"

#include <vector>

namespace engine {

UiRaycastResult UiRaycaster::Raycast(glm::vec2 screenPoint) {
    std::vector<Canvas*> canvases;
    Canvas::CollectInDrawOrder(canvases);
    const TypeInfo& graphicType = Graphic::StaticType();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        UiRaycastResult top;
        CanvasTraversal::Walk(**it, [&](SceneObject& object, const LayoutFrame& frame) {
            for (const auto& component : object.components()) {
                if (!component->GetType().IsA(graphicType)) continue;
                auto* graphic = static_cast<Graphic*>(component.get());
                // A later hit overwrites an earlier one, so the walk runs to its end: with a panel
                // and then its button under the point, top ends as the button.
                if (graphic->enabled() && graphic->raycastTarget && graphic->HitTest(screenPoint, frame))
                    top = UiRaycastResult{graphic, &object};
            }
        });
        if (top) return top;
    }
    return {};
}

}  // namespace engine
