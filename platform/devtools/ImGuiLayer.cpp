/*
 * Starts, feeds and stops Dear ImGui on an SDL2 window with OpenGL 3. Two flags guard the order of
 * calls: the other calls do nothing until Init has succeeded, and Render draws only when NewFrame
 * has opened a frame.
 */
#include "platform/devtools/ImGuiLayer.h"

#include "platform/base/Log.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

namespace engine {

ImGuiLayer::~ImGuiLayer() {
    Shutdown();
}

bool ImGuiLayer::Init(SDL_Window* window, SDL_GLContext context) {
    if (initialized_) return true;
    if (!window || !context) {
        Log::Error("ImGuiLayer: no window or GL context to draw into");
        return false;
    }
    IMGUI_CHECKVERSION();
    // The context comes first because the IO settings and both backends live in it. Each failure
    // below undoes the steps already done, so Init can be tried again.
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // developer windows start where they are told; nothing on disk
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, context)) {
        Log::Error("ImGuiLayer: the SDL2 backend could not start");
        ImGui::DestroyContext();
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("ImGuiLayer: the OpenGL 3 backend could not start");
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    initialized_ = true;
    return true;
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (!initialized_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    // ImGui updates these flags in NewFrame, so the answer reflects the last frame's windows and
    // focus.
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

void ImGuiLayer::NewFrame() {
    if (!initialized_ || inFrame_) return;
    // The backends go first: SDL2 supplies the display size and time step that ImGui::NewFrame()
    // reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    inFrame_ = true;
}

void ImGuiLayer::Render() {
    if (!initialized_ || !inFrame_) return;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    inFrame_ = false;
}

void ImGuiLayer::Shutdown() {
    if (!initialized_) return;
    // Closes a frame that was never rendered; then the backends stop in reverse order of Init,
    // before the context they use.
    if (inFrame_) ImGui::EndFrame();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    initialized_ = false;
    inFrame_ = false;
}

}  // namespace engine
