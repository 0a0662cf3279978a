#include "platform/scene/ParticleSimulator.h"

#include "platform/base/ThreadOwned.h"
#include "platform/core/Application.h"
#include "platform/scene/ParticleSystem.h"

#include <algorithm>
#include <utility>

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

bool ParticleSimulator::Holds(const ParticleSystem& system) const {
    // The slot is checked against the entry: the list is emptied for a new run without telling
    // the systems.
    const std::size_t slot = system.simulatorSlot_;
    return slot < systems_.size() && systems_[slot].Handle() == system.Handle();
}

void ParticleSimulator::Add(ParticleSystem* system) {
    if (!system || Holds(*system)) return;
    system->simulatorSlot_ = systems_.size();
    systems_.emplace_back(system);
}

void ParticleSimulator::Remove(ParticleSystem* system) {
    // Left empty for the next AfterUpdate to drop: a level change removes its systems one by
    // one, and closing each gap at once moved the rest of the list every time.
    if (!system || !Holds(*system)) return;
    systems_[system->simulatorSlot_] = nullptr;
    holes_ = true;
}

std::size_t ParticleSimulator::SystemCount() const {
    return static_cast<std::size_t>(
        std::count_if(systems_.begin(), systems_.end(), [](const auto& s) { return bool(s); }));
}

void ParticleSimulator::AfterUpdate(float deltaTime, float unscaledDeltaTime) {
    // By index: a system may be enabled or disabled from inside a frame. Most of a level's
    // effects wait for a hit; one at rest has nothing to advance.
    bool gone = std::exchange(holes_, false);
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem* system = systems_[i].Get();
        if (!system) {
            gone = true;
        } else if (!system->AtRest()) {
            system->Simulate(system->useUnscaledTime ? unscaledDeltaTime : deltaTime);
        }
    }
    if (!gone) return;
    const auto kept = std::remove_if(systems_.begin(), systems_.end(), [](const auto& s) { return !s; });
    if (kept == systems_.end()) return;
    systems_.erase(kept, systems_.end());
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->simulatorSlot_ = i;
}

void ParticleSimulator::Quit() {
    systems_.clear();
    if (app_ && Application::HasCurrent() && &Application::Current() == app_) app_->RemoveSystem(this);
    app_ = nullptr;
}

}  // namespace engine
