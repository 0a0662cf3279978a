// The web build's main: the same set-up as the desktop's GameApp (types, storage, content,
// systems in one order), with the page's backends. A browser page cannot block in a loop, so
// the systems live on the heap in one WebGame and the browser calls Frame() once per display
// frame. The data folder is IndexedDB's, loaded before the game starts.
//
// Page options (the URL's query): `autoplay` lets the game play itself; `fixedstep` runs every
// frame as 1/60 s whatever the real time (the measurements of bench/README.md).

#include "Autoplayer.h"
#include "ContentFolder.h"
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
    double lastFrame = 0.0;
    bool stopped = false;
    // The last frame's CPU time less its draw, averaged (milliseconds).
    double simulationMs = 0.0;
    double renderMs = 0.0;
    std::uint64_t frames = 0;
    // Milliseconds from the page's start to the end of the first frame.
    double firstFrameMs = 0.0;

    ~WebGame() {
        app.Shutdown();
        engine::Haptics::SetOutput(nullptr);
    }
};

WebGame* game = nullptr;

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

void Frame() {
    const double now = emscripten_get_now();
    const double delta =
        game->fixedStep ? engine::FrameLoop::kHeadlessFrameDelta : (now - game->lastFrame) / 1000.0;
    game->lastFrame = now;
    game->loop.RunFrame(std::max(delta, 0.0));
    const double spent = emscripten_get_now() - now;
    const double render = game->window->LastRenderSeconds() * 1000.0;
    // An average over about the last 60 frames: steady enough to read, quick to follow.
    const double weight = game->frames < 60 ? 1.0 / static_cast<double>(game->frames + 1) : 1.0 / 60.0;
    game->simulationMs += (spent - render - game->simulationMs) * weight;
    game->renderMs += (render - game->renderMs) * weight;
    if (game->frames++ == 0) game->firstFrameMs = emscripten_get_now();
    if (game->app.QuitRequested()) Stop();
}

void Start() {
    engine::DataFolder::SetRoot(kDataFolder);
    Vantrock::RemoteConfig::LoadFromDataFolder();
    engine::StorageSystem& storage = engine::StorageSystem::Instance();
    if (!storage.Open()) engine::Log::Warning("Storage: progress cannot be saved this run");
    engine::FileStore::RemoveLeftoverTemporaries();
    engine::AssetDatabase::SetRoot(ContentFolder());
    engine::LogConsole::Main();

    game = new WebGame();
    WebGame& g = *game;
    g.app.AddSystem(&storage);
    g.app.AddSystem(&g.physics);
    g.app.AddSystem(&g.audio);
    g.audio.SetNamedSoundMixer(engine::AssetDatabase::Load<engine::AudioMixer>("Sounds/MainMixer"));

    std::string error;
    g.window = WebWindowSystem::Open(g.input, error);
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
    g.lastFrame = emscripten_get_now();
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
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
    state["firstFrameMs"] = game ? game->firstFrameMs : 0.0;
    text = state.dump();
    return text.c_str();
}

}  // extern "C"

int main() {
    ringshot::RegisterTypes();
    engine::IdbfsStorage::Mount(ringshot::kDataFolder, [] { ringshot::Start(); });
    return 0;  // the page goes on in the browser's callbacks
}
