#pragma once
// Dear ImGui over the game window: SDL2 input and the OpenGL 3 renderer backend. The window
// loop calls ProcessEvent for each event, then NewFrame, draws overlays, then Render before
// swapping buffers. It draws into whatever framebuffer is bound (the window's, normally).

#include <SDL.h>

namespace engine {

class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    /// Creates the ImGui context and both backends for the window and its current GL 3.3
    /// context. False when a backend cannot start (the layer then stays off).
    bool Init(SDL_Window* window, SDL_GLContext context);
    bool IsInitialized() const { return initialized_; }
    /// Hands an SDL event to ImGui; true when ImGui wants that input for itself (the game
    /// should then ignore the event).
    bool ProcessEvent(const SDL_Event& event);
    void NewFrame();
    /// Ends the frame and draws it with OpenGL.
    void Render();
    void Shutdown();

private:
    bool initialized_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
