// What the strategy lab plays a second: whole games at Normal against 25 opponents, by
// each strategy, one at a time in this process (a core's pace) and as a batch over every
// core of the machine in worker processes, as `velmor-sim --games` plays them.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>
#include <thread>

#include "sim/Batch.h"
#include "sim/LabGame.h"
#include "sim/Strategy.h"

namespace velmor {
namespace {

std::string StrategyOf(const benchmark::State& state) {
    return std::string(sim::Strategy::kNames.at(static_cast<std::size_t>(state.range(0))));
}

// A Normal game against 25 opponents by the strategy range(0) (its place in the list),
// to its end, a fresh seed each time.
void BM_LabGame(benchmark::State& state) {
    sim::GameSetup setup;
    setup.difficulty = 2;
    setup.opponents = 25;
    setup.strategy = StrategyOf(state);
    state.SetLabel(setup.strategy);
    double years = 0;
    for (auto _ : state) {
        const sim::GameRecord r = sim::PlayLabGame(setup);
        years += r.endYear - 2018;
        ++setup.seed;
    }
    state.counters["games_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["years"] = years / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LabGame)
    ->DenseRange(0, sim::Strategy::kNames.size() - 1)
    ->Unit(benchmark::kMillisecond);

// A batch of range(1) such games by the strategy range(0) over one worker a core, timed
// by the clock on the wall, as the workers' time is not this process's.
void BM_LabBatch(benchmark::State& state) {
    sim::Batch batch;
    batch.games = static_cast<int>(state.range(1));
    batch.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    batch.difficulties = {2};
    batch.opponents = {25};
    batch.profiles = {sim::Profile{}};
    batch.strategies = {StrategyOf(state)};
    batch.jsonFile = "/dev/null";
    state.SetLabel(batch.strategies.front() + ", " + std::to_string(batch.jobs) + " workers");
    std::streambuf* nowhere = nullptr;
    std::ostream out(nowhere);
    std::ostream err(nowhere);
    for (auto _ : state) {
        if (batch.Run(out, err) != 0) {
            state.SkipWithError("the batch failed");
        }
    }
    state.counters["games_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * batch.games, benchmark::Counter::kIsRate);
}
// The passive games, the goal's measure, in a batch long enough to keep every core busy for
// seconds; the others' longer games in smaller ones.
void LabBatches(benchmark::internal::Benchmark* b) {
    b->Args({0, 6000});
    for (int strategy = 1; strategy < static_cast<int>(sim::Strategy::kNames.size()); ++strategy) {
        b->Args({strategy, 1500});
    }
}
BENCHMARK(BM_LabBatch)
    ->Apply(LabBatches)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor
