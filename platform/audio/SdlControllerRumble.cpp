/*
 * Turns haptic pulses into rumble on the first attached game controller that supports it. Play
 * starts immediate pulses at once and queues delayed ones by start tick; Pump starts those that
 * have come due and must run regularly. Both reach the device through Controller(), which looks
 * for another when the current one is gone.
 */
#include "platform/audio/SdlControllerRumble.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Uint16 MotorLevel(float level) {
    // Clamping first keeps the result within 16 bits; 0.5 becomes 32768.
    return static_cast<Uint16>(std::lround(std::clamp(level, 0.0f, 1.0f) * 65535.0f));
}

}  // namespace

std::unique_ptr<SdlControllerRumble> SdlControllerRumble::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The object exists only once SDL's subsystem has started, so the destructor's quit balances
    // exactly one init.
    return std::unique_ptr<SdlControllerRumble>(new SdlControllerRumble());
}

SdlControllerRumble::~SdlControllerRumble() {
    if (controller_) {
        SDL_GameControllerRumble(controller_, 0, 0, 0);
        SDL_GameControllerClose(controller_);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* SdlControllerRumble::Controller() const {
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
    // A detached controller's handle is closed and cleared before the search for a replacement.
    if (controller_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) continue;
        SDL_GameController* candidate = SDL_GameControllerOpen(index);
        if (candidate && SDL_GameControllerHasRumble(candidate)) {
            controller_ = candidate;
            break;
        }
        if (candidate) SDL_GameControllerClose(candidate);
    }
    return controller_;
}

bool SdlControllerRumble::HasController() const {
    return Controller() != nullptr;
}

std::string SdlControllerRumble::ControllerName() const {
    SDL_GameController* controller = Controller();
    const char* name = controller ? SDL_GameControllerName(controller) : nullptr;
    return name ? name : "";
}

bool SdlControllerRumble::Accepts(const HapticOptions& options) const {
    // The options are tested first, so devices are searched only for requests that may rumble.
    return (options.controllerRumble || !rumbleOnlyWhenAsked) && HasController();
}

bool SdlControllerRumble::CanPlayPatterns(const HapticOptions& options) const {
    return Accepts(options);
}

bool SdlControllerRumble::CanVibrate(const HapticOptions& options) const {
    return Accepts(options);
}

void SdlControllerRumble::Rumble(const HapticPulse& pulse) {
    SDL_GameController* controller = Controller();
    if (!controller) return;
    // At strength 1, sharpness 0 drives only the low motor, while sharpness 1 gives low 0.5 and
    // high 1.
    const float low = pulse.strength * (1.0f - 0.5f * pulse.sharpness);
    const float high = pulse.strength * pulse.sharpness;
    // Keeps a very short pulse from rounding to a duration of 0 ms.
    const auto milliseconds = static_cast<Uint32>(std::max(1L, std::lround(pulse.duration * 1000.0f)));
    SDL_GameControllerRumble(controller, MotorLevel(low), MotorLevel(high), milliseconds);
}

void SdlControllerRumble::Play(const HapticEvent&, std::span<const HapticPulse> pulses) {
    // A new request replaces what is left of the previous one, as a new rumble does on the device.
    pending_.clear();
    const std::uint64_t now = SDL_GetTicks64();
    for (const HapticPulse& pulse : pulses) {
        if (pulse.delay <= 0.0f) {
            Rumble(pulse);
            continue;
        }
        const std::uint64_t start = now + static_cast<std::uint64_t>(std::lround(pulse.delay * 1000.0f));
        // Inserts after entries with the same start, so the queue stays sorted and equal starts
        // keep their pattern order.
        auto at =
            std::upper_bound(pending_.begin(), pending_.end(), start,
                             [](std::uint64_t value, const Pending& p) { return value < p.startTicks; });
        pending_.insert(at, Pending{start, pulse});
    }
}

void SdlControllerRumble::Pump() {
    const std::uint64_t now = SDL_GetTicks64();
    // The queue is sorted, so the loop can stop at the first pulse still in the future. After a
    // long frame several may start together, and the last one replaces the others on the device.
    while (!pending_.empty() && pending_.front().startTicks <= now) {
        Rumble(pending_.front().pulse);
        pending_.pop_front();
    }
}

void SdlControllerRumble::AfterUpdate(float, float) {
    Pump();
}

}  // namespace engine
