// The benchmarks start as the game does: every library's types are registered first.
#include "app/RegisterTypes.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    ringshot::RegisterTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
