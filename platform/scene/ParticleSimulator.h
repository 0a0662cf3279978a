#pragma once
// Advances every enabled particle system once per frame after Update (AfterUpdate), with the
// scaled frame time or, for systems that ask, the unscaled one. One simulator serves the
// process; it joins the running Application when the first system is enabled in it.

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

#include <vector>

namespace engine {

class Application;
class ParticleSystem;

class ParticleSimulator final : public EngineSystem {
public:
    /// The simulator, plugged into the running Application.
    static ParticleSimulator& Instance();
    /// The simulator without plugging it in.
    static ParticleSimulator& Shared();

    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    /// Enabled systems it advances.
    std::size_t SystemCount() const;
    /// The systems it advances (entries of destroyed systems read empty).
    const std::vector<Ref<ParticleSystem>>& Systems() const { return systems_; }

    void AfterUpdate(float deltaTime, float unscaledDeltaTime) override;
    void Quit() override;

private:
    ParticleSimulator() = default;
    void EnsureRegistered();
    /// Whether `system` has its entry in the list.
    bool Holds(const ParticleSystem& system) const;

    std::vector<Ref<ParticleSystem>> systems_;
    bool holes_ = false;  // entries emptied since the list was last tidied
    Application* app_ = nullptr;
};

}  // namespace engine
