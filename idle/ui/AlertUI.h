#pragma once
// A pop-up above a building (e.g. "full"): it grows in and moves up by `offset` when shown,
// and back when hidden; a request for the state it is already in is ignored.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/TextLabel.h"

#include <glm/glm.hpp>

#include <string>

namespace ZarvoGame::IdleSystem::UIElements {

class AlertUI : public engine::Behaviour {
    RS_OBJECT(AlertUI, engine::Behaviour)
public:
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::TextLabel> richTextLabel;
    glm::vec3 offset{0.0f};
    float showDuration = 0.75f;
    float hideDuration = 0.75f;

    void Show();
    void Show(const std::string& text);
    void Hide();
    bool IsShown() const;

    void Awake() override;
    void Start() override;

private:
    glm::vec3 orjPosition_{0.0f};
    glm::vec3 orjScale_{1.0f};
};

}  // namespace ZarvoGame::IdleSystem::UIElements
