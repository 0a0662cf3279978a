/*
 * Starts and ends a run, and passes focus and pause changes to behaviours first, then to systems.
 * The constructor claims the thread's current_ slot; the destructor clears it only after Shutdown,
 * so code called on the way out can still reach the application. Systems are held as plain
 * pointers, sorted by SystemOrder.
 */
#include "platform/core/Application.h"

#include "platform/time/Time.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace engine {

Application::Application() {
    if (current_) throw std::logic_error("only one Application may run at a time");
    current_ = this;
    Time::Reset();
}

Application::~Application() {
    Shutdown();
    current_ = nullptr;
}

Application& Application::Current() {
    assert(current_ && "no Application is running");
    return *current_;
}

void Application::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    // upper_bound puts a newcomer after its equals: adding a second 0 to orders 0, 5 gives 0, new
    // 0, 5.
    auto at = std::upper_bound(
        systems_.begin(), systems_.end(), system,
        [](const EngineSystem* a, const EngineSystem* b) { return a->SystemOrder() < b->SystemOrder(); });
    systems_.insert(at, system);
}

void Application::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Application::Quit() {
    if (current_) current_->quitRequested_ = true;
}

void Application::NotifyFocus(bool hasFocus) {
    if (!current_ || current_->shutDown_ || current_->hasFocus_ == hasFocus) return;
    // Stored before the calls, so a repeat sent from inside a handler is dropped.
    current_->hasFocus_ = hasFocus;
    current_->lifecycle_.RunApplicationFocus(hasFocus);
    if (!hasFocus) current_->NotifyHidden();
}

void Application::NotifyPause(bool pauseStatus) {
    if (!current_ || current_->shutDown_ || current_->paused_ == pauseStatus) return;
    current_->paused_ = pauseStatus;
    current_->lifecycle_.RunApplicationPause(pauseStatus);
    if (pauseStatus) current_->NotifyHidden();
}

void Application::NotifyHidden() {
    // Walks a copy, as a Hidden that adds or removes a system would invalidate iterators into
    // systems_.
    const std::vector<EngineSystem*> systems = systems_;
    for (EngineSystem* system : systems) system->Hidden();
}

void Application::Shutdown() {
    if (shutDown_) return;
    // Set first, so a Shutdown called again from a quit handler returns at once.
    shutDown_ = true;
    lifecycle_.RunApplicationQuit();
    scenes_.UnloadAll();
    lifecycle_.FreeAllDestroyed();  // before the systems their components may still reach
    // Systems flush last, so whatever the quit and destroy steps stored is kept.
    const std::vector<EngineSystem*> systems = systems_;
    for (EngineSystem* system : systems) system->Quit();
}

}  // namespace engine
