#include "GameApp.h"

#include "Autoplayer.h"
#include "ContentFolder.h"
#include "GameStateDump.h"
#include "IdleAutoplayer.h"
#include "InputScript.h"
#include "SaveNotice.h"
#include "StateDump.h"
#include "StateMachineDemo.h"
#include "TerminalText.h"
#include "WindowSystem.h"
#include "menus/SceneSelect.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlControllerRumble.h"
#include "platform/base/Log.h"
#include "platform/base/LogConsole.h"
#include "platform/base/Random.h"
#include "platform/base/WallClock.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonSceneLoader.h"
#include "platform/core/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/loop/FrameLoop.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/services/Haptics.h"
#include "platform/services/RemoteConfig.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/StorageSystem.h"
#include "shooter/ShooterLayers.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <tuple>

namespace ringshot {
namespace {

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace

int GameApp::Run() {
    if (options_.logFile && !engine::Log::AddFileSink(*options_.logFile)) {
        std::cerr << "ringshot: cannot write the log file " << TerminalText(*options_.logFile) << "\n";
        return 2;
    }
    std::vector<ScriptEvent> script;
    if (options_.script) {
        auto text = ReadFile(*options_.script);
        if (!text) {
            std::cerr << "ringshot: cannot read the script " << TerminalText(*options_.script) << "\n";
            return 2;
        }
        std::string error;
        auto parsed = ParseInputScript(*text, error);
        if (!parsed) {
            std::cerr << "ringshot: " << TerminalText(*options_.script) << ": " << error << "\n";
            return 2;
        }
        script = std::move(*parsed);
    }

    if (options_.dataDir) engine::DataFolder::SetRoot(*options_.dataDir);
    const std::filesystem::path dataRoot = engine::DataFolder::Root();
    if (dataRoot.empty()) {
        // Root() has said why; without a folder nothing could be locked or saved.
        return options_.dataDir ? 2 : 3;
    }
    engine::DataFolderLock lock = engine::DataFolderLock::TryAcquire(dataRoot);
    if (!lock.IsHeld()) {
        std::cerr << "ringshot: " << lock.Message() << "\n";
        return 3;
    }
    if (options_.seed) engine::Random::Seed(*options_.seed);
    engine::WallClock::SetOffset(std::chrono::seconds(options_.clockOffsetSeconds));
    if (options_.remoteConfig)
        Vantrock::RemoteConfig::LoadFile(*options_.remoteConfig);
    else
        Vantrock::RemoteConfig::LoadFromDataFolder();

    engine::StorageSystem& storage = engine::StorageSystem::Instance();
    if (!storage.Open()) {
        // The data folder is read-only for this run (the storage made it so): the player plays
        // on, and the next start finds their progress as it was.
        std::cerr << "ringshot: progress cannot be saved this run: "
                  << TerminalText(engine::DataFolder::ReadOnlyReason().value_or("see the log")) << "\n";
    }
    engine::FileStore::RemoveLeftoverTemporaries();
    engine::AssetDatabase::SetRoot(ContentFolder());

    engine::LogConsole::Main();  // catches the start-up lines
    int status = 0;
    std::uint64_t quitWriteFailures = engine::FileStore::FailedWriteCount();
    {
        // The engine's systems, created in this order and torn down in reverse as the block ends:
        // the physics world and the audio system outlive the application run they serve.
        engine::PhysicsWorld physics;
        engine::AudioSettings audioSettings;
        audioSettings.headless = options_.headless;
        engine::AudioSystem audio(audioSettings);
        engine::Application app;
        app.isHeadless = options_.headless;
        // The splash waits for a player to read its scene select only where one watches and plays.
        Game::Scripts::UI::SceneSelect::SetHoldAllowed(!options_.headless && !options_.script);
        app.AddSystem(&storage);
        app.AddSystem(&physics);
        app.AddSystem(&audio);
        audio.SetNamedSoundMixer(engine::AssetDatabase::Load<engine::AudioMixer>("Sounds/MainMixer"));

        // Scripted events and (in a window) the player's own input reach the engine through one source.
        engine::ScriptedInputSource input;
        std::unique_ptr<WindowSystem> window;
        std::unique_ptr<engine::SdlControllerRumble> rumble;
        if (!options_.headless) {
            std::string error;
            engine::WindowSettings windowSettings;
            if (options_.windowSize)
                std::tie(windowSettings.width, windowSettings.height) = *options_.windowSize;
            window = WindowSystem::Open(input, error, windowSettings);
            if (!window) {
                std::cerr << "ringshot: cannot open the game window: " << error << "\n"
                          << "ringshot: use --headless to run without a display\n";
                return 6;
            }
            app.AddSystem(window.get());
            input.SetTouchSupported(SdlEventTranslator::TouchSupported());
            input.ResizeScreen(1, engine::Camera::screenWidth(), engine::Camera::screenHeight());
            // A game controller, when one is plugged in, stands in for the phone's vibration motor.
            std::string rumbleError;
            if ((rumble = engine::SdlControllerRumble::Open(rumbleError))) {
                app.AddSystem(rumble.get());
                engine::Haptics::SetOutput(rumble.get());
            }
        } else {
            engine::Camera::SetScreenSize(1080, 1920);  // the scripted screen
        }
        engine::InputSystem inputSystem(input);
        app.AddSystem(&inputSystem);
        InputScriptRunner scriptRunner(script, input);
        if (window) scriptRunner.SetResizeHandler([&window](int w, int h) { window->Resize(w, h); });
        app.AddSystem(&scriptRunner);
        Autoplayer autoplayer(input);
        if (options_.autoplay) app.AddSystem(&autoplayer);
        // Content that cannot be read ends the run at the end of the frame that met it: a game
        // without its levels or settings is no game to play on (exit status 4, below).
        struct ContentWatch : engine::EngineSystem {
            void EndOfFrame() override {
                if (!engine::AssetDatabase::FirstFault().empty()) engine::Application::Quit();
            }
        } contentWatch;
        app.AddSystem(&contentWatch);
        SaveNotice saveNotice(storage);
        app.AddSystem(&saveNotice);
        IdleAutoplayer idleAutoplayer;  // steers only where an idle player lives
        if (options_.autoplay) app.AddSystem(&idleAutoplayer);
        // Declared after every system the application calls, so on any way out of this block the
        // application quits first, while they are all alive, and they are torn down after it.
        struct QuitBeforeSystems {
            engine::Application& app;
            ~QuitBeforeSystems() {
                app.Shutdown();
                engine::Haptics::SetOutput(nullptr);
            }
        } quitBeforeSystems{app};
        ZarvoGame::ShooterLayers::Configure();

        engine::SceneManager& scenes = app.Scenes();
        if (!engine::JsonSceneLoader::RegisterBuildList(scenes, ContentFolder())) {
            std::cerr << "ringshot: the content in " << ContentFolder()
                      << " could not be read (see the log)\n";
            return 4;
        }
        scenes.RegisterScene("StateMachineDemo", [](engine::Scene& scene) { BuildStateMachineDemo(scene); });
        const std::string first = options_.scene ? *options_.scene : scenes.SceneNameAt(0);
        if (scenes.BuildIndexOf(first) < 0) {
            std::cerr << "ringshot: there is no scene named \"" << first << "\"\n";
            return 2;
        }
        if (!scenes.LoadScene(first)) return 4;

        engine::FrameLoop loop(app);
        engine::FrameLoop::RunOptions run;
        run.headless = options_.headless;
        run.maxFrames = options_.frames;
        loop.Run(run);
        if (const std::string& fault = engine::AssetDatabase::FirstFault(); !fault.empty()) {
            std::cerr << "ringshot: unreadable content: " << fault << "\n";
            status = 4;
        }

        // The scene is read as the player left it, before the quit steps tear it down; the
        // preferences after them, so what the quit steps stored is in the report.
        nlohmann::json dump;
        if (options_.dumpState) {
            AddGameStateSections();
            dump = StateDump::Build();
        }
        if (options_.screenshot) {
            std::string error;
            if (!window) {
                std::cerr << "ringshot: --screenshot needs the window (it is ignored with --headless)\n";
            } else if (!window->SaveScreenshot(*options_.screenshot, error)) {
                std::cerr << "ringshot: the screenshot could not be saved: " << error << "\n";
                status = 5;
            }
        }
        quitWriteFailures = engine::FileStore::FailedWriteCount();
        app.Shutdown();
        engine::Haptics::SetOutput(nullptr);
        if (options_.dumpState) {
            dump["prefs"] = StateDump::Preferences();
            if (!StateDump::Write(*options_.dumpState, dump)) status = 5;
        }
    }
    storage.Close();
    if (storage.QuitSaveFailed() || engine::FileStore::FailedWriteCount() != quitWriteFailures) {
        std::cerr << "ringshot: the final save failed; the progress of this run is not all on disk (see the "
                     "log)\n";
        status = 7;
    }
    return status;
}

}  // namespace ringshot
