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

// A game of an endless difficulty (nobody leaves) played to 1 January 2030, the same
// whichever benchmarks ran before: a neutral world around it (no prestige, no luck, no
// finished games) and its own seed.
const Game& MidGame() {
    static const std::shared_ptr<Game> game = [] {
        const Seam* world = &Seam::Get();
        Seam::Install(nullptr);
        engine::Random::Seed(2030);
        auto g = std::make_shared<Game>(-1, 35);
        while (g->date.Year() < 2030) {
            g->CallNewDay();
        }
        Seam::Install(world);
        // The file for the comparison with the independent reader (bench/save_formats.sh).
        if (const char* keep = std::getenv("VELMOR_BENCH_SAVE")) {
            engine::Files::ReplaceAtomically(keep, SaveFormat::Snapshot(*g));
        }
        return g;
    }();
    return *game;
}

void BM_SaveSnapshot(benchmark::State& state) {
    const Game& game = MidGame();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string snapshot = SaveFormat::Snapshot(game);
        bytes = snapshot.size();
        benchmark::DoNotOptimize(snapshot.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveSnapshot)->Unit(benchmark::kMicrosecond);

void BM_SaveRestore(benchmark::State& state) {
    const std::string snapshot = SaveFormat::Snapshot(MidGame());
    for (auto _ : state) {
        std::string error;
        auto game = SaveFormat::Restore(snapshot, error);
        if (!game) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(game.get());
    }
    state.counters["bytes"] = static_cast<double>(snapshot.size());
}
BENCHMARK(BM_SaveRestore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor
