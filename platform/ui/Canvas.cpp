/*
 * Keeps a per-thread list of enabled canvases and turns the screen size into canvas units.
 * OnEnable and OnDisable maintain the list, which CollectInDrawOrder prunes, filters and sorts.
 * Scale queries climb to the outermost canvas, so nested canvases share its scale and their own
 * reference resolution and match value are not used.
 */
#include "platform/ui/Canvas.h"

#include "platform/base/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<Ref<Canvas>>& EnabledCanvases() {
    static thread_local std::vector<Ref<Canvas>> canvases;
    return canvases;
}

std::uint64_t NextEnableSequence() {
    static thread_local std::uint64_t sequence = 0;
    return ++sequence;
}

}  // namespace

RS_DEFINE(Canvas, "engine") {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
    // Written as a negated test so that NaN sizes, which fail every comparison, also give 1.
    if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) return 1.0f;
    const float blend = std::clamp(std::isfinite(match) ? match : kDefaultMatch, 0.0f, 1.0f);
    // With a 1080x1920 reference, a 2160x1920 screen gives logs 1 and 0; a match of 0.5 yields
    // 2^0.5, about 1.41, where a plain average would give 1.5.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * blend);
}

float Canvas::ScaleFactor() const {
    // A nested canvas takes the scale of the canvas it sits in.
    const Canvas* root = rootCanvas();
    if (root != this) return root->ScaleFactor();
    // The flag limits the warning to one per canvas, as this runs on every scale query.
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) && !warnedBadResolution_) {
        warnedBadResolution_ = true;
        Log::Warning("Canvas \"{}\": reference resolution {}x{} is not positive; using a scale factor of 1",
                     GetSceneObject().Name(), referenceResolution.x, referenceResolution.y);
    }
    return ComputeScaleFactor(ScreenSize(), referenceResolution, matchWidthOrHeight);
}

glm::vec2 Canvas::CanvasSize() const {
    return ScreenSize() / ScaleFactor();
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Climbs to the top instead of stopping at the first hit, so the last canvas found is the
    // outermost.
    for (const SceneObject* o = GetSceneObject().parentObject(); o; o = o->parentObject())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

glm::vec2 Canvas::ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::CollectInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    auto& all = EnabledCanvases();
    // Destroyed canvases leave null references; dropping them makes the dereference below valid.
    all.erase(std::remove_if(all.begin(), all.end(), [](const Ref<Canvas>& c) { return !c; }), all.end());
    for (const Ref<Canvas>& ref : all) {
        Canvas* canvas = ref.Get();
        if (canvas->isActiveAndEnabled()) out.push_back(canvas);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSequence_ < b->enableSequence_;
    });
}

void Canvas::OnEnable() {
    // Re-enabling takes a new number, which moves the canvas behind its equals in sorting order,
    // so it draws over them.
    enableSequence_ = NextEnableSequence();
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    auto& all = EnabledCanvases();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](const Ref<Canvas>& c) { return !c || c.Get() == this; }),
              all.end());
}

}  // namespace engine
