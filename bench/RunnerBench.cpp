// The runner kit: a spline sample, a frame of the biggest shipped runner level (60 obstacles,
// 200 coins, the character and two cameras) under autoplay, and that level's load.
#include "HeadlessGame.h"
#include "level/LevelManager.h"
#include "platform/base/Log.h"
#include "platform/base/SplineCurve.h"
#include "runner/Collectible.h"
#include "runner/Obstacle.h"
#include "runner/Player.h"
#include "runner/ThirdPersonMovement.h"
#include "runner/UnitHealth.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;
using ringshot::HeadlessGame;

double ElapsedSeconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The biggest runner level: its index in the runner catalogue.
constexpr int kBiggestLevel = 3;

void BM_SplineSample(benchmark::State& state) {
    const engine::SplineCurve curve({{0, 0, 0},
                                     {0, 0, 25},
                                     {7, 0, 55},
                                     {-5, 0, 90},
                                     {-8, 0, 125},
                                     {3, 0, 160},
                                     {8, 0, 195},
                                     {0, 0, 225},
                                     {0, 0, 245}},
                                    false);
    const float length = curve.Length();
    float at = 0.0f;
    for (auto _ : state) {
        at += 0.37f;
        if (at > length) at -= length;
        benchmark::DoNotOptimize(curve.Sample(at));
    }
}
BENCHMARK(BM_SplineSample);

HeadlessGame::Setup RunnerAt(const engine::testing::TempFolder& data, int level, bool autoplay = true) {
    HeadlessGame::Setup setup;
    setup.dataDir = data.path();
    setup.scene = "RunnerDemo";
    setup.autoplay = autoplay;
    setup.intPreferences = {{"Runner.CurrentLevelIndex", level}, {"Runner.DisplayingLevel", level + 1}};
    return setup;
}

void BM_RunnerFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::testing::TempFolder data;
    const bool autoplay = state.range(0) != 0;
    HeadlessGame game(RunnerAt(data, kBiggestLevel, autoplay));
    if (!game.ok()) {
        state.SkipWithError("the runner demo did not load");
        return;
    }
    if (!autoplay) game.input().Hold(2, 0.5f, 0.3f, 2);  // the first touch starts the run
    game.Step(3);                                        // loaded, first touch, started
    Level* level = LevelManager::Instance()->CurrentLevel();
    if (!level || level->state != Level::State::Started) {
        state.SkipWithError("the runner level did not start");
        return;
    }
    const auto obstacles =
        level->GetSceneObject().GetComponentsInChildren<Game::Scripts::Play::Obstacles::Obstacle>();
    const auto coins =
        level->GetSceneObject().GetComponentsInChildren<Game::Scripts::Play::Collectibles::Collectible>();
    // Every hit still costs its share of the frame; the run just may not end in a fail.
    if (auto* player = level->player())
        if (auto* health = player->GetComponent<ZarvoGame::UIElements::UnitHealth>()) health->HP = 1e9f;
    state.counters["obstacles"] = static_cast<double>(obstacles.size());
    state.counters["coins"] = static_cast<double>(coins.size());
    for (auto _ : state) {
        game.Step(1);
        if (level->IsFinished()) {
            state.SkipWithError("the level ended during the measurement");
            break;
        }
    }
}
// 20 s of running: the biggest level takes about 50 s, so the finish is never reached.
// Arg 0: the character runs straight on; 1: autoplay steers it (its look-ahead included).
BENCHMARK(BM_RunnerFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200)->Arg(0)->Arg(1);

void BM_RunnerLevelLoad(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::testing::TempFolder data;
    HeadlessGame game(RunnerAt(data, 0));
    if (!game.ok()) {
        state.SkipWithError("the runner demo did not load");
        return;
    }
    game.Step(3);
    double copy = 0, wake = 0, worst = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        LevelManager::Instance()->LoadLevel(kBiggestLevel);  // the old copy goes, the new one is made
        const auto copied = Clock::now();
        game.Step(1);  // the copy wakes
        const auto woke = Clock::now();
        copy += ElapsedSeconds(copied - start);
        wake += ElapsedSeconds(woke - copied);
        worst = std::max(worst, ElapsedSeconds(woke - start));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["copy_ms"] = 1e3 * copy / n;
    state.counters["wake_ms"] = 1e3 * wake / n;
    state.counters["worst_change_ms"] = 1e3 * worst;
}
BENCHMARK(BM_RunnerLevelLoad)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

// The third-person hero's step against a wall: its capsule swept along the step, cut at the wall
// and swept again along it (the plaza of ThirdPersonDemo, the hero pressed against its inner wall).
void BM_ThirdPersonStepIntoWall(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::testing::TempFolder data;
    HeadlessGame::Setup setup;
    setup.dataDir = data.path();
    setup.scene = "ThirdPersonDemo";
    HeadlessGame game(setup);
    using Game::Scripts::Play::ThirdPerson::ThirdPersonMovement;
    auto* hero = game.ok() ? engine::SceneObject::FindObjectOfType<ThirdPersonMovement>() : nullptr;
    if (!hero) {
        state.SkipWithError("the third-person demo did not load");
        return;
    }
    game.Step(2);
    // The inner wall "Wall5" spans x -7..-1 with its south face at z = -4.5.
    hero->GetTransform().SetPosition({-4.0f, 0.05f, -5.0f});
    const glm::vec3 step = glm::normalize(glm::vec3(1, 0, 1)) * 0.2f;
    glm::vec3 moved(0.0f);
    for (auto _ : state) {
        moved = hero->UnblockedStep(step);
        benchmark::DoNotOptimize(moved);
    }
    state.counters["moved_z"] = moved.z;
    state.counters["moved_x"] = moved.x;
}
BENCHMARK(BM_ThirdPersonStepIntoWall)->Unit(benchmark::kMicrosecond);
