// What a save costs: the bytes of a game in 2030 against 35 opponents, taken as the game
// takes them (a snapshot on the main thread), and read back as resuming reads them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "control/SaveFormat.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "model/Game.h"
#include "model/Seam.h"

namespace velmor {
namespace {

// A game of an endless difficulty (nobody leaves) against 35 opponents played to 1 January
// of `year`, the same whichever benchmarks ran before: a neutral world around it (no
// prestige, no luck, no finished games) and its own seed.
std::shared_ptr<Game> Played(int year, unsigned seed) {
    const Seam* world = &Seam::Get();
    Seam::Install(nullptr);
    engine::Random::Seed(seed);
    auto g = std::make_shared<Game>(-1, 35);
    while (g->date.Year() < year) {
        g->CallNewDay();
    }
    Seam::Install(world);
    return g;
}

// Keeps the file for the comparison with the independent reader (bench/save_formats.sh).
void Keep(const char* variable, const Game& game) {
    if (const char* keep = std::getenv(variable)) {
        engine::Files::ReplaceAtomically(keep, SaveFormat::Snapshot(game));
    }
}

// A game in 2030: the save a player resumes most often.
const Game& MidGame() {
    static const std::shared_ptr<Game> game = [] {
        auto g = Played(2030, 2030);
        Keep("VELMOR_BENCH_SAVE", *g);
        return g;
    }();
    return *game;
}

// A sandbox game of 300 years, the longest the save must keep fast: its histories and
// holdings are as long as a save gets.
const Game& LongGame() {
    static const std::shared_ptr<Game> game = [] {
        auto g = Played(2318, 2318);
        Keep("VELMOR_BENCH_SAVE_300", *g);
        return g;
    }();
    return *game;
}

void Snapshot(benchmark::State& state, const Game& game) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string snapshot = SaveFormat::Snapshot(game);
        bytes = snapshot.size();
        benchmark::DoNotOptimize(snapshot.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void Restore(benchmark::State& state, const Game& game) {
    const std::string snapshot = SaveFormat::Snapshot(game);
    for (auto _ : state) {
        std::string error;
        auto restored = SaveFormat::Restore(snapshot, error);
        if (!restored) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(restored.get());
    }
    state.counters["bytes"] = static_cast<double>(snapshot.size());
}

void BM_SaveSnapshot(benchmark::State& state) {
    Snapshot(state, MidGame());
}
BENCHMARK(BM_SaveSnapshot)->Unit(benchmark::kMicrosecond);

void BM_SaveRestore(benchmark::State& state) {
    Restore(state, MidGame());
}
BENCHMARK(BM_SaveRestore)->Unit(benchmark::kMicrosecond);

void BM_SaveSnapshot300(benchmark::State& state) {
    Snapshot(state, LongGame());
}
BENCHMARK(BM_SaveSnapshot300)->Unit(benchmark::kMicrosecond);

void BM_SaveRestore300(benchmark::State& state) {
    Restore(state, LongGame());
}
BENCHMARK(BM_SaveRestore300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor
