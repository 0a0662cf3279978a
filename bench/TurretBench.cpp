// The turret's costs: the level start with its pool of 500 balls, and a playing frame with the
// rings turning and volleys going out.
#include "framework/GameSettings.h"
#include "level/LevelManager.h"
#include "menus/FeedbackManager.h"
#include "menus/SoundManager.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/storage/Preferences.h"
#include "screen/MenuManager.h"
#include "shooter/BallController.h"
#include "shooter/BallTemplate.h"
#include "shooter/JSONParce.h"
#include "shooter/PlayerController.h"
#include "shooter/ShooterLayers.h"
#include "support/TestWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace engine;
using ZarvoGame::BallController;
using ZarvoGame::PlayerController;

/// A world with the managers already up (as in the game scene) and a turret of `shooters`
/// shooters around which `rings` rings turn; the turret starts on the next step.
struct TurretScene {
    TurretScene(ObjectTemplate& ball, int shooters, int rings) {
        Game::Scripts::LevelManagement::LevelManager::Instance()->SetEnabled(false);
        ZarvoGame::Managers::MenuManager::Instance();
        ZarvoGame::Managers::SoundManager::Instance();
        ZarvoGame::Managers::FeedbackManager::Instance();
        ZarvoGame::JSONParce::Instance();
        world.Step();
        SceneObject* root = world.Create("Turret");
        turret = root->AddComponent<PlayerController>();
        SceneObject* body = world.Create("Body", root);
        turret->mainTurret = &body->GetTransform();
        turret->ballObject = &ball;
        turret->spawnTransform = &world.Create("Balls")->GetTransform();
        for (int i = 0; i < shooters; ++i) {
            SceneObject* mount = world.Create("Mount", body);
            mount->GetTransform().SetLocalEulerAngles(
                {0.0f, 360.0f * static_cast<float>(i) / static_cast<float>(shooters), 0.0f});
            SceneObject* muzzle = world.Create("Shooter", mount);
            muzzle->GetTransform().SetLocalPosition({0.0f, 0.1f, 0.35f});
            muzzle->SetActive(false);
            turret->listOfAllShootingTransform.emplace_back(&muzzle->GetTransform());
            turret->listOfHatcTransform.emplace_back(&world.Create("Hatch", mount)->GetTransform());
        }
        for (int r = 0; r < rings; ++r)
            (r % 2 ? turret->listOfTurningLeftLayers : turret->listOfTurningRightLayers)
                .emplace_back(&world.Create("Ring")->GetTransform());
    }
    testing::TestWorld world;
    PlayerController* turret = nullptr;
};

struct BenchContent {
    BenchContent() {
        Log::SetConsoleEnabled(false);
        AssetDatabase::Clear();
        AssetDatabase::SetRoot("/nonexistent-bench-content");
        AssetDatabase::Add("Resources/GameSettings", std::make_unique<Game::Settings::GameSettings>());
        ball = static_cast<ObjectTemplate*>(
            AssetDatabase::Add("Templates/Ball", engine::testing::MakeBallTemplate()));
        ZarvoGame::ShooterLayers::Configure();
    }
    ~BenchContent() {
        AssetDatabase::Clear();
        Preferences::DeleteAll();
    }
    ObjectTemplate* ball = nullptr;
};

/// The turret's level start: the pool of 500 balls, the stored upgrades (3 shooters open,
/// 5 everlasting balls), the first volley.
void BM_TurretLevelStart(benchmark::State& state) {
    BenchContent content;
    for (auto _ : state) {
        state.PauseTiming();
        Preferences::DeleteAll();
        Preferences::SetInt("Tutorial", 1);
        Preferences::SetInt(PlayerController::upgradeTarretString, 3);
        Preferences::SetInt(PlayerController::upgradeInfinityString, 5);
        auto scene = std::make_unique<TurretScene>(*content.ball, 6, 5);
        state.ResumeTiming();
        scene->world.Step();
        state.PauseTiming();
        benchmark::DoNotOptimize(scene->turret->listOfPoolingBullets.size());
        scene.reset();
        state.ResumeTiming();
    }
    state.SetLabel("one frame: level start with a pool of 500");
}
BENCHMARK(BM_TurretLevelStart)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

/// A playing frame: 6 open shooters, 5 rings turning, a tap every 10th frame, the timer's
/// volleys; up to 500 balls in flight without anything to strike.
void BM_TurretPlayingFrame(benchmark::State& state) {
    BenchContent content;
    Preferences::DeleteAll();
    Preferences::SetInt("Tutorial", 1);
    Preferences::SetInt(PlayerController::upgradeTarretString, 6);
    TurretScene scene(*content.ball, 6, 5);
    scene.world.Step();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 10 == 0) scene.world.Tap(0.5f, 0.5f);
        scene.world.Step();
    }
    benchmark::DoNotOptimize(scene.turret->turnSpeed);
    state.SetLabel("whole frame incl. physics of the flying balls");
}
BENCHMARK(BM_TurretPlayingFrame)->Unit(benchmark::kMicrosecond);

/// The turret's own per-frame step alone: the tutorial read, the pointer check and 5 rings.
void BM_TurretUpdate(benchmark::State& state) {
    BenchContent content;
    Preferences::DeleteAll();
    Preferences::SetInt("Tutorial", 1);
    TurretScene scene(*content.ball, 6, 5);
    scene.world.Step();
    for (auto _ : state) scene.turret->Update();
    benchmark::DoNotOptimize(scene.turret->turnSpeed);
}
BENCHMARK(BM_TurretUpdate)->Unit(benchmark::kNanosecond);

/// One volley of 6 balls from the pool.
void BM_TurretVolley(benchmark::State& state) {
    BenchContent content;
    Preferences::DeleteAll();
    Preferences::SetInt(PlayerController::upgradeTarretString, 6);
    TurretScene scene(*content.ball, 6, 5);
    scene.world.Step();
    for (auto _ : state) scene.turret->Shot();
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_TurretVolley)->Unit(benchmark::kMicrosecond);

}  // namespace
