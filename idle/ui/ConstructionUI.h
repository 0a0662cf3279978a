#pragma once
// The price label of a construction site: the remaining price, typed in, and the image of the
// currency to pay with.
//
// In the world a sprite is drawn as its swatch: a sprite name of the form "#RRGGBB" tints the
// sprite renderer's mesh; other names are kept (shownSprite) for renderers that know them.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/TextLabel.h"

#include <string>

namespace ZarvoGame::IdleSystem::UIElements {

class ConstructionUI : public engine::Behaviour {
    RS_OBJECT(ConstructionUI, engine::Behaviour)
public:
    engine::Ref<engine::MeshRenderer> spriteRenderer;
    engine::Ref<engine::TextLabel> infoText;

    /// An empty sprite keeps the previous one.
    void SetSprite(const std::string& sprite);
    void SetText(const std::string& text);
    const std::string& shownSprite() const { return shownSprite_; }

    /// Shows `sprite` on `renderer` (its swatch colour, when the name is one).
    static void ShowSprite(engine::MeshRenderer* renderer, const std::string& sprite);

private:
    std::string shownSprite_;
};

}  // namespace ZarvoGame::IdleSystem::UIElements
