#pragma once
// What makes the runner character feel alive: a pop and a sparkle when it picks something up,
// a red flash and a squash when it is hurt, confetti at the finish.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleSystem.h"

#include <string>
#include <vector>

namespace Game::Scripts::Play {

class CharacterFeedback : public engine::Behaviour {
    RS_OBJECT(CharacterFeedback, engine::Behaviour)
public:
    /// The part that pops and squashes.
    engine::Ref<engine::Transform> model;
    engine::Ref<engine::ParticleSystem> collectEffect;
    engine::Ref<engine::ParticleSystem> hitEffect;
    engine::Ref<engine::ParticleSystem> celebrationEffect;
    /// Played through the sound manager on a pick-up.
    std::string collectSound = "coin";
    float flashSeconds = 0.35f;

    /// The hurt flash (bound to the character's damage response).
    void Flash();
    /// The finish confetti (bound to the before-success stage).
    void Celebrate();
    /// Seconds of hurt flash left; for tests and the state dump.
    bool IsFlashing() const { return flashLeft_ > 0.0f; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Punch(float amount);

    struct Surface {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color emission;
    };
    std::vector<Surface> surfaces_;
    float flashLeft_ = 0.0f;
};

}  // namespace Game::Scripts::Play
