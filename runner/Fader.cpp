/*
 * Fades a set of mesh renderers by tweening the alpha of their colours. GetAllRenderers builds the
 * set in Start, and the trigger callbacks and the two bound methods all end in SetAlpha, which
 * works on that set as it was last collected. After surfaces are added or enabled, GetAllRenderers
 * has to run again for them to take part.
 */
#include "runner/Fader.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/TextLabel.h"
#include "platform/tween/Tweens.h"

namespace Game::Scripts::Play {

RS_DEFINE(Fader, "Game.Scripts.Play") {
    type.Field("container", &Fader::container)
        .Method("GetAllRenderers", &Fader::GetAllRenderers)
        .Method("SetRendererAlpha0", &Fader::SetRendererAlpha0)
        .Method("SetRendererAlpha1", &Fader::SetRendererAlpha1);
}

void Fader::Start() {
    GetAllRenderers();
}

void Fader::GetAllRenderers() {
    // Clearing first keeps a repeated call from listing a renderer twice.
    renderers_.clear();
    engine::Transform* rootTransform = container ? container.Get() : &GetTransform();
    for (engine::MeshRenderer* renderer :
         rootTransform->GetSceneObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        // A renderer that is inactive now stays out even if it is enabled later.
        if (!renderer->isActiveAndEnabled()) continue;
        const engine::SceneObject& object = renderer->GetSceneObject();
        // Effects and labels keep their own look.
        if (object.GetComponentInChildren<engine::ParticleSystem>(true) ||
            object.GetComponentInChildren<engine::TextLabel>(true))
            continue;
        renderers_.emplace_back(renderer);
    }
}

void Fader::OnTriggerEnter(engine::Collider& other) {
    // Fades to a tenth of full alpha, fainter than the 0.2 of SetRendererAlpha0.
    if (other.GetSceneObject().CompareTag(kFollowerCamTag)) SetAlpha(0.1f, 0.7f);
}

void Fader::OnTriggerExit(engine::Collider& other) {
    if (other.GetSceneObject().CompareTag(kFollowerCamTag)) SetAlpha(1.0f, 0.7f);
}

void Fader::SetRendererAlpha0() {
    // Despite the name, the surface stays faintly visible at 0.2.
    SetAlpha(0.2f, 1.0f);
}

void Fader::SetRendererAlpha1() {
    SetAlpha(1.0f, 1.0f);
}

void Fader::SetAlpha(float alpha, float duration) {
    for (const auto& ref : renderers_) {
        engine::MeshRenderer* renderer = ref.Get();
        if (!renderer) continue;
        // Each renderer carries its own colour, so nothing else that looks the same fades.
        engine::Ref<engine::MeshRenderer> target = renderer;
        // The tween runs on after this call, so both callbacks hold a Ref and check it at each use
        // instead of keeping the raw pointer.
        engine::Tweens::Fade([target] { return target ? target->color : engine::Color(); },
                             [target](const engine::Color& c) {
                                 if (target) target->color = c;
                             },
                             alpha, duration)
            .SetTarget(renderer);
    }
}

}  // namespace Game::Scripts::Play
