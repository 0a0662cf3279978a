// Content reading: the objects of a shipped level built from its parsed JSON, so the time is
// the field reads (every codec the level uses) and object creation, not the parse.
#include "HeadlessGame.h"
#include "platform/base/Log.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLoader.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

void BM_ContentLoadLevelObjects(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::testing::TempFolder data;
    ringshot::HeadlessGame::Setup setup;
    setup.dataDir = data.path();
    ringshot::HeadlessGame game(setup);  // registers the types and loads the assets levels refer to
    if (!game.ok()) {
        state.SkipWithError("the game did not load");
        return;
    }
    const std::string file = engine::AssetDatabase::Root() + "/Resources/Levels/Level 12.json";
    std::ifstream in(file, std::ios::binary);
    const nlohmann::json document = nlohmann::json::parse(in);
    std::size_t objects = 0;
    for (auto _ : state) {
        engine::LoadContext ctx(file);
        auto roots = engine::ContentLoader::BuildObjects(document, ctx);
        objects = roots.size();
        benchmark::DoNotOptimize(roots.data());
    }
    state.counters["roots"] = static_cast<double>(objects);
}
BENCHMARK(BM_ContentLoadLevelObjects)->Unit(benchmark::kMillisecond);

}  // namespace
