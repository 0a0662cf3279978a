#include "Simulator.h"

#include "Autoplayer.h"
#include "CommandLine.h"
#include "ContentFolder.h"
#include "HeadlessGame.h"
#include "SimulationReport.h"
#include "TerminalText.h"
#include "hud/GamePanel.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "platform/base/Log.h"
#include "platform/base/ThreadOwned.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/SceneObject.h"
#include "platform/loop/FrameLoop.h"
#include "screen/MenuManager.h"
#include "shooter/CurrentLevelManager.h"
#include "shooter/PlayerController.h"
#include "shooter/WallController.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <system_error>
#include <thread>

namespace ringshot {
namespace {

using Game::Scripts::LevelManagement::Level;
using Game::Scripts::LevelManagement::LevelManager;
using Game::Scripts::UI::GamePanel;

constexpr int kFramesPerSample = 60;    // one timeline sample a second
constexpr int kFramesPerBallCount = 6;  // balls in flight counted ten times a second, for the mean
/// A game that shows no level this long after its start is not going to.
constexpr double kFirstLevelSeconds = 30.0;

Autoplayer::Buying ToBuying(SimulationStrategy strategy) {
    switch (strategy) {
        case SimulationStrategy::Cooldown:
            return Autoplayer::Buying::Cooldown;
        case SimulationStrategy::Shooters:
            return Autoplayer::Buying::Shooters;
        case SimulationStrategy::Balls:
            return Autoplayer::Buying::Balls;
        case SimulationStrategy::Cheapest:
            break;
    }
    return Autoplayer::Buying::Cheapest;
}

/// A data folder of the game's own, removed with it. In memory where the system has such a
/// folder: the game commits its preferences often (every ten seconds here), and waiting for a
/// disk to sync a throw-away folder would take most of the simulation's time.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::error_code ec;
        const std::filesystem::path system = std::filesystem::temp_directory_path(ec);
        for (const std::filesystem::path& base : {std::filesystem::path("/dev/shm"), ec ? "/tmp" : system}) {
            std::string pattern = (base / "ringshot-sim-XXXXXX").string();
            if (mkdtemp(pattern.data())) {
                path_ = pattern;
                return;
            }
        }
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Watches one game: the player's hands through the autoplayer, the strikes through the
/// bricks' channel, the rest by reading the HUD, the level manager and the turret each frame.
class CampaignRecorder : public Autoplayer::Observer {
public:
    CampaignRecorder(const SimulationSettings& settings, SeedRun& run, const std::function<void()>& levelDone)
        : settings_(settings), run_(run), levelDone_(levelDone) {
        strikeToken_ = ZarvoGame::WallController::struck.Add([this] {
            if (open_) ++row_.strikes;
        });
    }
    ~CampaignRecorder() override { ZarvoGame::WallController::struck.Remove(strikeToken_); }
    CampaignRecorder(const CampaignRecorder&) = delete;
    CampaignRecorder& operator=(const CampaignRecorder&) = delete;

    void Tapped() override {
        if (open_) ++row_.taps;
    }
    void Bought(int line, int price) override {
        run_.purchases.push_back({run_.seed, Now(), CurrentLevelNumber(), line, price, false});
        NoteLimits();
        if (!open_) return;
        ++row_.upgradesBought;
        row_.moneySpent += price;
    }
    void PickedBuff() override {
        if (open_) ++row_.buffsPicked;
    }

    /// After every frame; false once the campaign is over (all levels, or one given up on).
    bool AfterFrame() {
        ++frames_;
        LevelManager* levels = Levels();
        Level* level = levels ? levels->CurrentLevel() : nullptr;
        if (level) {
            if (!open_ && levels->DisplayingLevelIdx() != lastDisplayed_ &&
                (level->state == Level::State::Loaded || level->state == Level::State::Started)) {
                Open(*levels);
            }
            if (open_) {
                if (GamePanel* hud = Hud()) row_.moneyEarned = hud->LevelEarnings();
                CountFired();
                if (level->state == Level::State::BeforeSuccess || level->state == Level::State::Succeed) {
                    Close(true);
                    if (static_cast<int>(run_.levels.size()) >= settings_.levels) return false;
                } else if (Now() - openedAt_ > settings_.levelSecondsLimit) {
                    Close(false);
                    return false;
                }
            }
        }
        if (frames_ % kFramesPerBallCount == 0) ballsSum_ += BallsInFlight();
        NoteLimits();
        if (frames_ % kFramesPerSample == 0) Sample();
        if (run_.levels.empty() && !open_ && Now() > kFirstLevelSeconds) {
            run_.error = "no level was loaded";
            return false;
        }
        return true;
    }

private:
    double Now() const { return frames_ * static_cast<double>(engine::FrameLoop::kHeadlessFrameDelta); }
    int CurrentLevelNumber() const { return static_cast<int>(run_.levels.size()) + (open_ ? 1 : 0); }

    LevelManager* Levels() {
        if (!levels_.Get()) levels_ = engine::SceneObject::FindObjectOfType<LevelManager>(true);
        return levels_.Get();
    }
    GamePanel* Hud() {
        if (!menu_.Get())
            menu_ = engine::SceneObject::FindObjectOfType<ZarvoGame::Managers::MenuManager>(true);
        return menu_.Get() ? menu_.Get()->GamePanel() : nullptr;
    }
    ZarvoGame::PlayerController* Turret() {
        LevelManager* levels = Levels();
        ZarvoGame::CurrentLevelManager* level = levels ? levels->currentLevelManager.Get() : nullptr;
        return level ? level->playerController.Get() : nullptr;
    }

    /// A line's limit shows on the HUD after its last purchase (some only at the next level
    /// start): that purchase is the one that reached it.
    void NoteLimits() {
        GamePanel* hud = Hud();
        if (!hud) return;
        const bool atLimit[] = {hud->upgradeOneIsDone, hud->upgradeTwoIsDone, hud->upgradeThreeIsdone};
        for (int line = 0; line < 3; ++line) {
            if (!atLimit[line] || limitNoted_[line]) continue;
            for (auto it = run_.purchases.rbegin(); it != run_.purchases.rend(); ++it) {
                if (it->line != line) continue;
                it->reachedLimit = true;
                limitNoted_[line] = true;
                break;
            }
        }
    }

    void Open(LevelManager& levels) {
        open_ = true;
        lastDisplayed_ = levels.DisplayingLevelIdx();
        openedAt_ = Now();
        row_ = LevelRecord{};
        row_.seed = run_.seed;
        row_.level = static_cast<int>(run_.levels.size()) + 1;
        if (engine::ObjectTemplate* tpl = levels.CurrentTemplate()) row_.templateName = tpl->Name();
        // Purchases between the last win and this load belong to this level.
        for (auto it = run_.purchases.rbegin();
             it != run_.purchases.rend() && it->level == row_.level - 1 && it->time >= lastClosedAt_; ++it) {
            it->level = row_.level;
            ++row_.upgradesBought;
            row_.moneySpent += it->price;
        }
    }

    void Close(bool cleared) {
        row_.cleared = cleared;
        row_.seconds = Now() - openedAt_;
        run_.levels.push_back(row_);
        open_ = false;
        lastClosedAt_ = Now();
        if (levelDone_) levelDone_();
    }

    /// A volley takes balls from the front of the pool and puts them at the back: how far the
    /// ball seen in front last time has moved back tells how many were fired since.
    void CountFired() {
        ZarvoGame::PlayerController* turret = Turret();
        if (!turret || turret->listOfPoolingBullets.empty()) return;
        const auto& pool = turret->listOfPoolingBullets;
        if (turret != turret_.Get() || !poolFront_.Get()) {
            turret_ = turret;
            poolFront_ = pool.front();
            return;
        }
        const auto at = std::find(pool.begin(), pool.end(), poolFront_);
        if (at == pool.end()) {
            poolFront_ = pool.front();
            return;
        }
        const long long index = at - pool.begin();
        row_.ballsFired +=
            (static_cast<long long>(pool.size()) - index) % static_cast<long long>(pool.size());
        poolFront_ = pool.front();
    }

    int BallsInFlight() {
        ZarvoGame::PlayerController* turret = Turret();
        if (!turret) return 0;
        int count = 0;
        for (const auto& ball : turret->listOfPoolingBullets)
            if (engine::SceneObject* object = ball.Get(); object && object->activeSelf()) ++count;
        for (const auto& ball : turret->listOfAllInifinityBalls)
            if (ball.Get() && ball.Get()->GetSceneObject().activeSelf()) ++count;
        return count;
    }

    void Sample() {
        TimelineSample sample;
        sample.seed = run_.seed;
        sample.time = Now();
        sample.level = std::max(1, CurrentLevelNumber());
        if (GamePanel* hud = Hud()) {
            sample.money = hud->moneyCount;
            sample.cooldownLevel = GamePanel::UpgradeLevel(hud->upgradeOneCount, hud->upgradeStartOneCount,
                                                           hud->upgradeOneCrossCount);
            sample.shootersLevel = GamePanel::UpgradeLevel(hud->upgradeTwoCount, hud->upgradeStartTwoCount,
                                                           hud->upgradeTwoCrossCount);
            sample.ballsLevel = GamePanel::UpgradeLevel(hud->upgradeThreeCount, hud->upgradeStartThreeCount,
                                                        hud->upgradeThreeCrossCount);
        }
        sample.ballsInFlight = static_cast<double>(ballsSum_) * kFramesPerBallCount / kFramesPerSample;
        ballsSum_ = 0;
        run_.timeline.push_back(sample);
    }

    const SimulationSettings& settings_;
    SeedRun& run_;
    const std::function<void()>& levelDone_;
    engine::Event<>::Token strikeToken_ = 0;
    long long frames_ = 0;
    bool limitNoted_[3] = {false, false, false};
    long long ballsSum_ = 0;  // balls in flight summed over the counts since the last sample
    bool open_ = false;
    int lastDisplayed_ = -1;
    double openedAt_ = 0.0;
    double lastClosedAt_ = 0.0;
    LevelRecord row_;
    engine::Ref<LevelManager> levels_;
    engine::Ref<ZarvoGame::Managers::MenuManager> menu_;
    engine::Ref<ZarvoGame::PlayerController> turret_;
    engine::Ref<engine::SceneObject> poolFront_;
};

/// Draws the bar on the terminal while the games run (nothing when standard error is no terminal).
class ProgressBar {
public:
    explicit ProgressBar(int total) : total_(total), terminal_(isatty(STDERR_FILENO) != 0) {}
    void Show(int done) const {
        if (!terminal_) return;
        constexpr int kWidth = 40;
        const int filled = total_ > 0 ? done * kWidth / total_ : kWidth;
        std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
                  << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << done << "/"
                  << total_ << " levels " << std::flush;
    }
    void Finish() const {
        if (terminal_) std::cerr << "\n";
    }

private:
    int total_;
    bool terminal_;
};

/// The cores this process may run on (taskset narrows them), not all the machine has.
int UsableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0) return CPU_COUNT(&cores);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

const char* StrategyName(SimulationStrategy strategy) {
    switch (strategy) {
        case SimulationStrategy::Cooldown:
            return "cooldown";
        case SimulationStrategy::Shooters:
            return "shooters";
        case SimulationStrategy::Balls:
            return "balls";
        case SimulationStrategy::Cheapest:
            break;
    }
    return "cheapest";
}

std::optional<SimulationStrategy> StrategyFromName(const std::string& name) {
    for (SimulationStrategy s : {SimulationStrategy::Cheapest, SimulationStrategy::Cooldown,
                                 SimulationStrategy::Shooters, SimulationStrategy::Balls})
        if (name == StrategyName(s)) return s;
    return std::nullopt;
}

const char* UpgradeLineName(int line) {
    static constexpr const char* kNames[] = {"cooldown", "shooters", "balls"};
    return line >= 0 && line < 3 ? kNames[line] : "?";
}

namespace {

/// One seed's campaign, on the calling thread, which must be one of its own.
SeedRun SimulateCampaign(const SimulationSettings& settings, std::uint64_t seed,
                         engine::SharedContentFiles& content, const std::function<void()>& levelDone) {
    SeedRun run;
    run.seed = seed;
    TemporaryFolder data;
    if (data.path().empty()) {
        run.error = "no temporary data folder could be made";
        return run;
    }
    // This thread's log and data folder are the game's own; its lines would bury the progress
    // bar, and failures come back in `run.error`.
    engine::SeparateThisThread();
    engine::Log::SetConsoleEnabled(false);
    engine::AssetDatabase::ShareContentFiles(&content);
    CampaignRecorder recorder(settings, run, levelDone);
    {
        HeadlessGame::Setup setup;
        setup.dataDir = data.path();
        setup.contentDir = settings.contentDir;
        setup.autoplay = true;
        setup.autoplayStyle.tapsPerSecond = settings.tapsPerSecond;
        setup.autoplayStyle.buying = ToBuying(settings.strategy);
        setup.autoplayObserver = &recorder;
        setup.seed = seed;
        // The data folder goes with the game: its changes need not reach the disk each frame.
        setup.framesPerCommit = 600;   // ten seconds of frames
        setup.particlesUnseen = true;  // nothing is drawn
        HeadlessGame game(setup);
        if (!game.ok()) {
            run.error = "the game's content could not be loaded";
        } else {
            do {
                game.Step();
            } while (recorder.AfterFrame());
        }
    }
    // What the game loaded goes while everything it refers to is still there, not at the end of
    // the thread in whatever order its state is destroyed.
    engine::AssetDatabase::Clear();
    engine::AssetDatabase::ShareContentFiles(nullptr);
    return run;
}

}  // namespace

std::vector<SeedRun> SimulateSeeds(const SimulationSettings& settings,
                                   const std::function<void()>& levelDone) {
    const int seeds = std::max(0, settings.seeds);
    std::vector<SeedRun> runs(static_cast<std::size_t>(seeds));
    int threads = settings.threads > 0 ? settings.threads : UsableCores();
    threads = std::clamp(threads, 1, std::max(1, seeds));
    // A fresh thread for every game: nothing a finished game left in its thread's state can
    // reach the next one.
    // Every game reads the same content: each file is parsed once, all of them before the games
    // start (on as many threads as the games get), and each game builds its own assets from it.
    engine::SharedContentFiles content;
    content.ReadAhead(settings.contentDir.empty() ? ContentFolder() : settings.contentDir, threads);
    std::mutex mutex;
    std::condition_variable slotFree;
    int running = 0;
    std::vector<std::thread> workers;
    workers.reserve(runs.size());
    for (int i = 0; i < seeds; ++i) {
        {
            std::unique_lock lock(mutex);
            slotFree.wait(lock, [&] { return running < threads; });
            ++running;
        }
        workers.emplace_back([&, i] {
            runs[static_cast<std::size_t>(i)] = SimulateCampaign(
                settings, settings.firstSeed + static_cast<std::uint64_t>(i), content, levelDone);
            std::lock_guard lock(mutex);
            --running;
            slotFree.notify_all();
        });
    }
    for (std::thread& worker : workers) worker.join();
    return runs;
}

int RunSimulation(const Options& options) {
    SimulationSettings settings;
    settings.levels = options.simulateLevels;
    settings.seeds = options.simulateSeeds;
    settings.tapsPerSecond = options.simulateTapsPerSecond;
    settings.strategy = StrategyFromName(options.simulateStrategy).value_or(SimulationStrategy::Cheapest);
    if (options.seed) settings.firstSeed = *options.seed;

    const std::filesystem::path report(options.simulateReport);
    std::string error;
    if (!PrepareReportFolder(report, error)) {
        std::cerr << "ringshot: cannot write the report in " << TerminalText(options.simulateReport) << ": "
                  << error << "\n";
        return 5;
    }

    const auto started = std::chrono::steady_clock::now();
    const int total = settings.levels * settings.seeds;
    ProgressBar bar(total);
    std::atomic<int> levelsDone{0};
    std::vector<SeedRun> runs;
    {
        std::atomic<bool> finished{false};
        std::thread games([&] {
            runs = SimulateSeeds(settings, [&] { ++levelsDone; });
            finished = true;
        });
        while (!finished) {
            bar.Show(std::min(levelsDone.load(), total));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        games.join();
    }
    bar.Show(total);
    bar.Finish();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    for (const SeedRun& run : runs) {
        if (!run.error.empty()) {
            std::cerr << "ringshot: seed " << run.seed << " could not be played: " << run.error << "\n";
            return 4;
        }
    }
    std::string warning;
    if (!WriteSimulationReport(report, settings, runs, error, warning)) {
        std::cerr << "ringshot: cannot write the report in " << TerminalText(options.simulateReport) << ": "
                  << error << "\n";
        return 5;
    }
    if (!warning.empty()) std::cerr << "ringshot: " << warning << "\n";
    std::cout << "ringshot: simulated " << settings.seeds << " seeds x " << settings.levels << " levels in "
              << static_cast<int>(wall * 10.0 + 0.5) / 10.0 << " s; report in "
              << TerminalText((report / "index.html").string()) << "\n";
    return 0;
}

}  // namespace ringshot
