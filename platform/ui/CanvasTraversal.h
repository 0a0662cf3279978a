#pragma once
// Walks one canvas in draw order: each object before its children, siblings in order, with
// the layout frame of every object. Inactive objects and their children are skipped; so are
// nested canvases, which are walked in their own turn.

#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutFrame.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class CanvasTraversal {
public:
    /// The first component of `object` that is a T, by its registered type: much cheaper than
    /// dynamic_cast on the per-frame paths (T must be registered and derive from Component
    /// along a single line).
    template <typename T>
    static T* Find(const SceneObject& object) {
        const TypeInfo& wanted = T::StaticType();
        for (const auto& component : object.components())
            if (component->GetType().IsA(wanted)) return static_cast<T*>(component.get());
        return nullptr;
    }

    /// Calls `visit(SceneObject&, const LayoutFrame&)` for every object drawn by `canvas`.
    template <typename Visit>
    static void Walk(const Canvas& canvas, Visit&& visit) {
        SceneObject& root = canvas.GetSceneObject();
        if (!root.activeInHierarchy()) return;
        VisitTree(root, LayoutFrame::Of(root), visit);
    }

private:
    template <typename Visit>
    static void VisitTree(SceneObject& object, const LayoutFrame& frame, Visit& visit) {
        visit(object, frame);
        const TypeInfo& canvasType = Canvas::StaticType();
        const TypeInfo& rectType = RectTransform::StaticType();
        const auto& children = object.children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            SceneObject& child = *children[i];
            if (!child.activeInHierarchy()) continue;
            // One look at the components finds both a nested canvas and the layout.
            const RectTransform* rt = nullptr;
            bool nestedCanvas = false;
            for (const auto& component : child.components()) {
                const TypeInfo& type = component->GetType();
                if (!rt && type.IsA(rectType))
                    rt = static_cast<const RectTransform*>(component.get());
                else if (type.IsA(canvasType))
                    nestedCanvas = true;
            }
            if (nestedCanvas) continue;
            VisitTree(child, rt ? frame.Child(*rt) : frame, visit);
        }
    }
};

}  // namespace engine
