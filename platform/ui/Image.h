#pragma once
// A sprite (by name) or a plain coloured rectangle, optionally filled partly for bars and
// rings, optionally with rounded corners.

#include "platform/ui/Graphic.h"

#include <string>

namespace engine {

class Image : public Graphic {
    RS_OBJECT(Image, Graphic)
public:
    enum class Type { Simple, Filled };
    /// Horizontal origins: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial360 origins: 0 bottom, 1 right, 2 top, 3 left.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    /// Sprite name; empty draws a plain rectangle in `color`.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Keeps the sprite's proportions inside the rectangle (the backend knows the sprite's size).
    bool preserveAspect = false;
    /// Rounded corners, in canvas units.
    float cornerRadius = 0.0f;

    /// 0..1; only drawn by Filled images.
    float fillAmount() const;
    void SetFillAmount(float amount);

    /// The sprite drawn now: a control's sprite swap, else `sprite`.
    const std::string& activeSprite() const { return overrideSprite_.empty() ? sprite : overrideSprite_; }
    /// Set by a Selectable's sprite swap; empty restores `sprite`. Not saved.
    void SetOverrideSprite(std::string name) { overrideSprite_ = std::move(name); }

    void AppendDrawCommands(CanvasDrawList& list, const LayoutFrame& frame) const override;

private:
    float fillAmount_ = 1.0f;
    std::string overrideSprite_;
};

}  // namespace engine
