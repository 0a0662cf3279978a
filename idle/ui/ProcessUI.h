#pragma once
// The progress ring of a producing building, with the produced currency in the middle and an
// alert when the output is full. The ring is a ring-segment mesh whose span is the fill.

#include "idle/ui/AlertUI.h"
#include "platform/base/Color.h"
#include "platform/scene/MeshRenderer.h"

#include <cstdint>

namespace ZarvoGame::IdleSystem::Objects {
class ResourceItem;
}

namespace ZarvoGame::IdleSystem::UIElements {

class ProcessUI : public engine::Behaviour {
    RS_OBJECT(ProcessUI, engine::Behaviour)
public:
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::MeshRenderer> progressImage;
    engine::Color progressColor = engine::Color(0.3f, 0.85f, 0.4f, 1.0f);
    engine::Ref<engine::MeshRenderer> centerImage;
    engine::Ref<AlertUI> alertUI;

    void Init(const std::string& sprite);
    void OnBuildingProgressStarted(Objects::ResourceItem* resourceItem);
    void OnBuildingProgressFinished(std::int32_t itemCount, bool isFull);
    void OnBuildingProgressChanged(float progress);
    /// 0 to 1: the part of the ring drawn.
    float fillAmount() const { return fillAmount_; }

    void Awake() override;

private:
    void SetFill(float amount);

    glm::vec3 orjScale_{1.0f};
    float fillAmount_ = 0.0f;
};

}  // namespace ZarvoGame::IdleSystem::UIElements
