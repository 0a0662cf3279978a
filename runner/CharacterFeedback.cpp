/*
 * Plays the character's reactions by combining scale punches, particle bursts, a sound and a
 * blinking emission colour. Start records each surface's own emission, Flash only arms a
 * countdown, and Update turns that countdown into blinks and finally restores the recorded
 * colours. Pick-ups are noticed here through the character's own trigger callback, separately from
 * the counting that the collectible does.
 */
#include "runner/CharacterFeedback.h"

#include "menus/SoundManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "runner/Collectible.h"

#include <algorithm>

namespace Game::Scripts::Play {
namespace {
const engine::Color kFlash(1.0f, 0.12f, 0.1f, 1.0f);
}

RS_DEFINE(CharacterFeedback, "Game.Scripts.Play") {
    type.Field("model", &CharacterFeedback::model)
        .Field("collectEffect", &CharacterFeedback::collectEffect)
        .Field("hitEffect", &CharacterFeedback::hitEffect)
        .Field("celebrationEffect", &CharacterFeedback::celebrationEffect)
        .Field("collectSound", &CharacterFeedback::collectSound)
        .Field("flashSeconds", &CharacterFeedback::flashSeconds)
        .Method("Flash", &CharacterFeedback::Flash)
        .Method("Celebrate", &CharacterFeedback::Celebrate);
}

void CharacterFeedback::Start() {
    const engine::Transform* root = model ? model.Get() : &GetTransform();
    // Surfaces are gathered once, so a renderer added under the root later does not blink.
    for (engine::MeshRenderer* renderer :
         root->GetSceneObject().GetComponentsInChildren<engine::MeshRenderer>())
        surfaces_.push_back(Surface{renderer, renderer->emission});
}

void CharacterFeedback::Punch(float amount) {
    engine::Transform* target = model.Get();
    if (!target) return;
    // The previous punch is ended first, so two punches never work on the same scale at once.
    engine::Tweens::KillTweensOf(target, true);
    engine::Tweens::PunchScale(target, glm::vec3(amount), 0.3f, 6, 0.6f);
}

void CharacterFeedback::Flash() {
    // A second hit during a flash restarts the full countdown. With flashSeconds at 0 there is no
    // blink, but the squash and the particles still come.
    flashLeft_ = flashSeconds;
    Punch(-0.25f);
    if (engine::ParticleSystem* effect = hitEffect.Get()) effect->Emit(18);
}

void CharacterFeedback::Celebrate() {
    if (engine::ParticleSystem* effect = celebrationEffect.Get()) effect->Play();
    Punch(0.3f);
}

void CharacterFeedback::Update() {
    // The frame that brings the countdown to 0 still runs the loop below, which puts the own
    // colours back; only later frames leave here.
    if (flashLeft_ <= 0.0f) return;
    flashLeft_ = std::max(0.0f, flashLeft_ - engine::Time::deltaTime());
    // Blinks red three times over the flash, then back to each surface's own glow.
    const float phase = flashSeconds > 0.0f ? flashLeft_ / flashSeconds : 0.0f;
    // The phase falls from 1 to 0, so phase * 6 passes through the whole parts 5 to 0 and the odd
    // ones (5, 3, 1) are red. At 0.35 seconds each part lasts about 0.058 seconds.
    const bool lit = flashLeft_ > 0.0f && static_cast<int>(phase * 6.0f) % 2 == 1;
    for (const Surface& surface : surfaces_)
        if (engine::MeshRenderer* renderer = surface.renderer.Get())
            renderer->emission = lit ? kFlash : surface.emission;
}

void CharacterFeedback::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetSceneObject().GetComponent<Collectibles::Collectible>()) return;
    if (engine::ParticleSystem* effect = collectEffect.Get()) effect->Emit(10);
    Punch(0.18f);
    if (!collectSound.empty()) ZarvoGame::Managers::SoundManager::Instance()->PlaySound(collectSound);
}

}  // namespace Game::Scripts::Play
