/*
 * Boots the engine without an audio device, steps it by fixed frames and shuts it down again. The
 * constructor first sets state shared by the whole process (random source, data folder, storage,
 * assets), then adds the systems to the application, and loads the scene last. Because that state
 * is shared, only one instance should live at a time.
 */
#include "HeadlessGame.h"

#include "ContentFolder.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/JsonSceneLoader.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StorageSystem.h"
#include "shooter/ShooterLayers.h"

namespace ringshot {
namespace {

engine::AudioSettings NoDevice() {
    engine::AudioSettings settings;
    settings.headless = true;
    return settings;
}

}  // namespace

HeadlessGame::HeadlessGame(const Setup& setup) : audio_(NoDevice()) {
    const std::string content = setup.contentDir.empty() ? ContentFolder() : setup.contentDir;
    // Tests whether a seed was given, not its value, so a seed of 0 counts.
    if (setup.seed) engine::Random::Seed(*setup.seed);
    engine::ParticleSystem::SetUnseen(setup.particlesUnseen);
    engine::DataFolder::SetRoot(setup.dataDir);
    engine::StorageSystem& storage = engine::StorageSystem::Instance();
    storage.Open();
    storage.SetFramesPerCommit(setup.framesPerCommit);
    for (const auto& [key, value] : setup.intPreferences) engine::Preferences::SetInt(key, value);
    for (const auto& [key, value] : setup.floatPreferences) engine::Preferences::SetFloat(key, value);
    engine::AssetDatabase::Clear();
    engine::AssetDatabase::SetRoot(content);

    app_ = std::make_unique<engine::Application>();
    app_->isHeadless = true;
    app_->AddSystem(&storage);
    app_->AddSystem(&physics_);
    app_->AddSystem(&audio_);
    audio_.SetNamedSoundMixer(engine::AssetDatabase::Load<engine::AudioMixer>("Sounds/MainMixer"));
    engine::Camera::SetScreenSize(1080, 1920);
    inputSystem_ = std::make_unique<engine::InputSystem>(input_);
    app_->AddSystem(inputSystem_.get());
    if (setup.autoplay) {
        // Shares input_ with the touches a caller queues through input(), so both reach the same
        // input system.
        autoplayer_ = std::make_unique<Autoplayer>(input_, setup.autoplayStyle, setup.autoplayObserver);
        app_->AddSystem(autoplayer_.get());
    }
    ZarvoGame::ShooterLayers::Configure();
    loop_ = std::make_unique<engine::FrameLoop>(*app_);

    engine::SceneManager& scenes = app_->Scenes();
    // On failure ok_ stays false, but app_ and loop_ already exist, so the accessors and the
    // destructor still work.
    if (!engine::JsonSceneLoader::RegisterBuildList(scenes, content)) {
        engine::Log::Error("The content in {} could not be read", content);
        return;
    }
    ok_ = scenes.LoadScene(setup.scene);
}

// The application goes first, while the systems it points to are alive, and storage closes after
// it. The particle switch is process-wide, so it is reset for the next game.
HeadlessGame::~HeadlessGame() {
    app_->Shutdown();
    app_.reset();
    engine::StorageSystem::Instance().Close();
    engine::ParticleSystem::SetUnseen(false);
}

void HeadlessGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) loop_->RunFrame(engine::FrameLoop::kHeadlessFrameDelta);
}

// Rounds to the nearest frame: at 1/60 s, 0.02 s is 1.2 frames and runs 1, while 0.005 s runs
// none.
void HeadlessGame::StepSeconds(double seconds) {
    Step(static_cast<int>(seconds / engine::FrameLoop::kHeadlessFrameDelta + 0.5));
}

}  // namespace ringshot
