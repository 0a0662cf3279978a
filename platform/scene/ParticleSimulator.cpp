#include "platform/scene/ParticleSimulator.h"

#include "platform/base/ThreadOwned.h"
#include "platform/core/Application.h"
#include "platform/scene/ParticleSystem.h"

#include <algorithm>

namespace engine {

ParticleSimulator& ParticleSimulator::Shared() {
    // One per game thread; never destroyed on the first, like the other systems.
    static thread_local ThreadOwned<ParticleSimulator> simulator(new ParticleSimulator());
    return simulator.get();
}

ParticleSimulator& ParticleSimulator::Instance() {
    ParticleSimulator& simulator = Shared();
    simulator.EnsureRegistered();
    return simulator;
}

void ParticleSimulator::EnsureRegistered() {
    if (!Application::HasCurrent()) return;
    Application& app = Application::Current();
    const auto& systems = app.Systems();
    if (app_ == &app && std::find(systems.begin(), systems.end(), this) != systems.end()) return;
    systems_.clear();  // a new run
    app.AddSystem(this);
    app_ = &app;
}

void ParticleSimulator::Add(ParticleSystem* system) {
    if (!system) return;
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.emplace_back(system);
}

void ParticleSimulator::Remove(ParticleSystem* system) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                  [system](const Ref<ParticleSystem>& s) { return !s || s == system; }),
                   systems_.end());
}

std::size_t ParticleSimulator::SystemCount() const {
    return static_cast<std::size_t>(
        std::count_if(systems_.begin(), systems_.end(), [](const auto& s) { return bool(s); }));
}

void ParticleSimulator::AfterUpdate(float deltaTime, float unscaledDeltaTime) {
    // By index: a system may be enabled or disabled from inside a frame.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (ParticleSystem* system = systems_[i].Get())
            system->Simulate(system->useUnscaledTime ? unscaledDeltaTime : deltaTime);
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [](const auto& s) { return !s; }),
                   systems_.end());
}

void ParticleSimulator::Quit() {
    systems_.clear();
    if (app_ && Application::HasCurrent() && &Application::Current() == app_) app_->RemoveSystem(this);
    app_ = nullptr;
}

}  // namespace engine
