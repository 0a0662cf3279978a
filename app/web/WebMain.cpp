// The web build's main: the same set-up as the desktop's GameApp (types, storage, content,
// systems in one order), with the page's backends. A browser page cannot block in a loop, so
// the systems live on the heap in one WebGame and the browser calls Frame() once per display
// frame. The data folder is IndexedDB's, loaded before the game starts.
//
// Page options (the URL's query): `autoplay` lets the game play itself; `fixedstep` runs every
// frame as 1/60 s whatever the real time; `seed=N` seeds the random source; `nodraw` leaves the
// canvas undrawn; `burst=N` runs N frames in each of the page's (the measurements of
// bench/README.md).

#include "Autoplayer.h"
#include "ContentFolder.h"
#include "FrameCostMeter.h"
#include "GameStateDump.h"
#include "IdleAutoplayer.h"
#include "RegisterTypes.h"
#include "SaveNotice.h"
#include "StateDump.h"
#include "StateMachineDemo.h"
#include "app/web/WebWindowSystem.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/base/LogConsole.h"
#include "platform/base/Random.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonSceneLoader.h"
#include "platform/core/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/loop/FrameLoop.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Haptics.h"
#include "platform/services/RemoteConfig.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/StorageSystem.h"
#include "platform/web/IdbfsStorage.h"
#include "platform/web/OpenAlOutput.h"
#include "platform/web/VibrationHaptics.h"
#include "platform/web/WebInput.h"
#include "shooter/ShooterLayers.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace ringshot {
namespace {

constexpr const char* kDataFolder = "/data";

bool PageOption(const char* name) {
    return EM_ASM_INT(
               {
                   var params = new URLSearchParams(window.location.search);
                   return params.has(UTF8ToString($0)) ? 1 : 0;
               },
               name) != 0;
}

/// The option's value (`name=N`, 0 to 2^31 - 1); -1 when absent or not such a number.
int PageNumber(const char* name) {
    return EM_ASM_INT(
        {
            var value = new URLSearchParams(window.location.search).get(UTF8ToString($0));
            var number = value == null || value.length == 0 ? -1 : Number(value);
            return Number.isInteger(number) && number >= 0 && number < 2147483648 ? number : -1;
        },
        name);
}

/// Tells the page what went wrong where the canvas would be.
void ShowFault(const std::string& text) {
    engine::Log::Error("{}", text);
    EM_ASM(
        {
            if (Module.ringshotFault) Module.ringshotFault(UTF8ToString($0));
        },
        text.c_str());
}

/// Every system of a run, in the desktop's order (torn down in reverse).
struct WebGame {
    engine::PhysicsWorld physics;
    engine::AudioSettings audioSettings;
    engine::AudioSystem audio{audioSettings};
    engine::Application app;
    engine::ScriptedInputSource input;
    std::unique_ptr<WebWindowSystem> window;
    std::unique_ptr<engine::WebInput> webInput;
    engine::VibrationHaptics vibration;
    engine::InputSystem inputSystem{input};
    Autoplayer autoplayer{input};
    struct ContentWatch : engine::EngineSystem {
        void EndOfFrame() override {
            if (!engine::AssetDatabase::FirstFault().empty()) engine::Application::Quit();
        }
    } contentWatch;
    SaveNotice saveNotice{engine::StorageSystem::Instance()};
    IdleAutoplayer idleAutoplayer;
    engine::IdbfsStorage idbfs{engine::StorageSystem::Instance()};
    engine::FrameLoop loop{app};
    bool fixedStep = false;
    int burst = 1;
    double lastFrame = 0.0;
    bool stopped = false;
    // The last frame's CPU time less its draw, averaged (milliseconds).
    double simulationMs = 0.0;
    double renderMs = 0.0;
    std::uint64_t frames = 0;
    FrameCostMeter meter;

    ~WebGame() {
        app.Shutdown();
        engine::Haptics::SetOutput(nullptr);
    }
};

WebGame* game = nullptr;

// Milliseconds from the page's start: main() entered (the code compiled and the data package in
// the file system), the saved data loaded, the storage opened and the mixer read, the WebGL
// context and the renderer made, the first scene loaded, the first frame ended.
struct StartTimes {
    double main = 0.0;
    double storage = 0.0;
    double systems = 0.0;
    double window = 0.0;
    double scene = 0.0;
    double firstFrame = 0.0;
} startTimes;

void Stop() {
    if (!game || game->stopped) return;
    game->stopped = true;
    emscripten_cancel_main_loop();
    if (const std::string& fault = engine::AssetDatabase::FirstFault(); !fault.empty())
        ShowFault("unreadable content: " + fault);
    game->app.Shutdown();
    engine::StorageSystem::Instance().Commit();
    engine::IdbfsStorage::Flush();
}

void Frame();

/// The page's `burst=N`: each display frame runs N game frames back to back (with `fixedstep`
/// and `nodraw`, bench/README.md): the frames after the first find the caches as the one before
/// left them, as the native benchmark's do.
void BurstFrame() {
    for (int i = 0; i < game->burst && !game->stopped; ++i) Frame();
}

void Frame() {
    const double now = emscripten_get_now();
    const double delta =
        game->fixedStep ? engine::FrameLoop::kHeadlessFrameDelta : (now - game->lastFrame) / 1000.0;
    game->lastFrame = now;
    game->meter.BeginFrame();
    game->loop.RunFrame(std::max(delta, 0.0));
    const double render = game->window->LastRenderSeconds() * 1000.0;
    game->meter.EndFrame(game->app.Scenes().GetActiveScene().name() == "Game", render);
    const double spent = emscripten_get_now() - now;
    // An average over about the last 60 frames: steady enough to read, quick to follow.
    const double weight = game->frames < 60 ? 1.0 / static_cast<double>(game->frames + 1) : 1.0 / 60.0;
    game->simulationMs += (spent - render - game->simulationMs) * weight;
    game->renderMs += (render - game->renderMs) * weight;
    if (game->frames++ == 0) startTimes.firstFrame = emscripten_get_now();
    if (game->app.QuitRequested()) Stop();
}

void Start() {
    startTimes.storage = emscripten_get_now();
    if (const int seed = PageNumber("seed"); seed >= 0)
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
    engine::DataFolder::SetRoot(kDataFolder);
    Vantrock::RemoteConfig::LoadFromDataFolder();
    engine::StorageSystem& storage = engine::StorageSystem::Instance();
    if (!storage.Open()) engine::Log::Warning("Storage: progress cannot be saved this run");
    engine::FileStore::RemoveLeftoverTemporaries();
    engine::AssetDatabase::SetRoot(ContentFolder());
    engine::LogConsole::Main();

    game = new WebGame();
    WebGame& g = *game;
    // A page is watched as a desktop window is: the splash spreads its reading of the level
    // templates over its frames (one a frame, behind its progress bar) instead of reading all
    // of them in the first frame, which would keep the page blank for a second or more.
    g.app.isHeadless = false;
    g.app.AddSystem(&storage);
    g.app.AddSystem(&g.physics);
    g.app.AddSystem(&g.audio);
    g.audio.SetNamedSoundMixer(engine::AssetDatabase::Load<engine::AudioMixer>("Sounds/MainMixer"));

    std::string error;
    startTimes.systems = emscripten_get_now();
    g.window = WebWindowSystem::Open(g.input, error);
    startTimes.window = emscripten_get_now();
    if (!g.window) {
        ShowFault("the game cannot draw in this browser: " + error);
        return;
    }
    g.app.AddSystem(g.window.get());
    g.webInput = std::make_unique<engine::WebInput>(g.input);
    g.input.SetTouchSupported(engine::WebInput::TouchSupported());
    g.webInput->OnGesture([] { engine::OpenAlOutput::Resume(); });
    g.webInput->OnHidden([&g] { g.idbfs.PageHidden(); });
    if (engine::VibrationHaptics::Available()) {
        engine::Haptics::SetOutput(&g.vibration);
        g.app.AddSystem(&g.vibration);  // plays each frame's requests at its end
    }

    g.app.AddSystem(&g.inputSystem);
    if (PageOption("autoplay")) {
        g.app.AddSystem(&g.autoplayer);
        g.app.AddSystem(&g.idleAutoplayer);
    }
    g.fixedStep = PageOption("fixedstep");
    if (PageOption("nodraw")) g.window->SkipDrawing();
    g.app.AddSystem(&g.contentWatch);
    g.app.AddSystem(&g.saveNotice);
    g.app.AddSystem(&g.idbfs);
    ZarvoGame::ShooterLayers::Configure();

    engine::SceneManager& scenes = g.app.Scenes();
    if (!engine::JsonSceneLoader::RegisterBuildList(scenes, ContentFolder())) {
        ShowFault("the game's content could not be read (see the browser's console)");
        return;
    }
    scenes.RegisterScene("StateMachineDemo", [](engine::Scene& scene) { BuildStateMachineDemo(scene); });
    if (!scenes.LoadScene(scenes.SceneNameAt(0))) {
        ShowFault("the first scene could not be loaded");
        return;
    }
    AddGameStateSections();
    startTimes.scene = emscripten_get_now();
    g.lastFrame = emscripten_get_now();
    g.burst = std::max(PageNumber("burst"), 1);
    emscripten_set_main_loop(g.burst > 1 ? BurstFrame : Frame, 0, EM_FALSE);
}

}  // namespace
}  // namespace ringshot

extern "C" {

/// The game's state as the desktop's --dump-state writes it, with the page's own figures:
/// what the browser test and the measurements read. The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* ringshot_web_state() {
    static std::string text;
    using ringshot::game;
    nlohmann::json state = game ? ringshot::StateDump::Build() : nlohmann::json::object();
    state["prefs"] = game ? ringshot::StateDump::Preferences() : nlohmann::json::object();
    state["scene"] = game ? game->app.Scenes().GetActiveScene().name() : "";
    state["frames"] = game ? game->frames : 0;
    state["flushes"] = engine::IdbfsStorage::FlushCount();
    state["simulationMs"] = game ? game->simulationMs : 0.0;
    state["renderMs"] = game ? game->renderMs : 0.0;
    state["firstFrameMs"] = ringshot::startTimes.firstFrame;
    state["start"] = {
        {"mainMs", ringshot::startTimes.main},       {"storageMs", ringshot::startTimes.storage},
        {"systemsMs", ringshot::startTimes.systems}, {"windowMs", ringshot::startTimes.window},
        {"sceneMs", ringshot::startTimes.scene},     {"firstFrameMs", ringshot::startTimes.firstFrame}};
    if (game)
        state["frameFigure"] = {{"played", game->meter.played()},
                                {"done", game->meter.done()},
                                {"workMs", game->meter.workMs()},
                                {"drawMs", game->meter.drawMs()}};
    text = state.dump();
    return text.c_str();
}

/// The frame figure alone, for the bench's polling during its measured frames: the whole state
/// above is a dump of the scene (milliseconds of the page's main thread each time it is asked),
/// which would run between the frames it measures.
EMSCRIPTEN_KEEPALIVE const char* ringshot_web_frame_figure() {
    static std::string text;
    using ringshot::game;
    nlohmann::json figure = nlohmann::json::object();
    if (game)
        figure = {{"frames", game->frames},
                  {"played", game->meter.played()},
                  {"done", game->meter.done()},
                  {"workMs", game->meter.workMs()},
                  {"drawMs", game->meter.drawMs()}};
    text = figure.dump();
    return text.c_str();
}

}  // extern "C"

int main() {
    ringshot::startTimes.main = emscripten_get_now();
    ringshot::RegisterTypes();
    engine::IdbfsStorage::Mount(ringshot::kDataFolder, [] { ringshot::Start(); });
    return 0;  // the page goes on in the browser's callbacks
}
