#pragma once
// Feeds SDL's mouse, touch-screen and keyboard events to the engine's input model, in drawable
// pixels with the origin at the bottom-left.

#include "platform/input/InputSource.h"
#include "platform/input/RawInputEvent.h"

#include <SDL.h>

namespace ringshot {

class SdlEventTranslator {
public:
    explicit SdlEventTranslator(engine::InputSource& target);
    /// Translates one event; the window and drawable sizes convert points to pixels.
    void Translate(const SDL_Event& event, int windowWidth, int windowHeight, int drawableWidth,
                   int drawableHeight);
    /// Whether the machine has a touch screen.
    static bool TouchSupported();

private:
    glm::vec2 ToPixels(float x, float y, int windowWidth, int windowHeight, int drawableWidth,
                       int drawableHeight) const;
    void Push(engine::RawInputEvent event) { target_.Push(std::move(event)); }
    engine::InputSource& target_;
};

/// The engine's key for an SDL key; None for keys the game does not know.
engine::KeyCode KeyFromSdl(SDL_Keycode key);

}  // namespace ringshot
