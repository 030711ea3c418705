// What a game costs to play: a year of days with the most opponents, a whole game at
// Normal, and three centuries of an endless game to show that a year costs the same late
// in a game as early on.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "engine/Preferences.h"
#include "engine/Random.h"
#include "sim/Session.h"

namespace velmor {
namespace {

using engine::Preferences;

// A session of a fresh player (no finished games, so nobody leaves before 2020) with a
// stored difficulty and number of opponents, its game begun and its clock armed.
std::unique_ptr<sim::Session> NewSession(int difficulty, int opponents, std::uint32_t seed) {
    Preferences::UseMemoryOnly();
    Preferences::SetInt("Difficulty", difficulty);
    Preferences::SetInt("numAIs", opponents);
    engine::Random::Seed(seed);
    auto session = std::make_unique<sim::Session>();
    session->Begin(false);
    return session;
}

// Plays on until the first day of a year (or the game's end).
void PlayUntilYear(sim::Session& session, int year) {
    while (session.GameInPlay().date.Year() < year && session.Step()) {
    }
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double MaxRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// One game year of difficulty 4 against 35 opponents, each iteration in a fresh game
// fast-forwarded (untimed) to 1 January of the year measured: range(0) is that year of
// the game, 1 for 2018. range(1) picks what a day is: 1 the controller's tick (the day
// and the display refreshed after it, as velmor-sim plays), 0 the game's own day step.
void BM_GameYear(benchmark::State& state) {
    const int year = 2017 + static_cast<int>(state.range(0));
    const bool throughController = state.range(1) == 1;
    std::int64_t opponents = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = NewSession(4, 35, 1);
        PlayUntilYear(*session, year);
        Game& game = session->GameInPlay();
        opponents = static_cast<std::int64_t>(game.AIs.size());
        state.ResumeTiming();
        while (game.date.Year() == year) {
            if (throughController) {
                if (!session->Step()) {
                    break;
                }
            } else {
                game.newDay();
            }
        }
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["opponents"] = static_cast<double>(opponents);
}
BENCHMARK(BM_GameYear)
    ->ArgNames({"year", "controller"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({3, 1})
    ->Args({3, 0})
    ->Unit(benchmark::kMicrosecond);

// A whole game at Normal against 25 opponents through the controller, to its end.
void BM_WholeGameNormal(benchmark::State& state) {
    double years = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = NewSession(2, 25, 1);
        const int first = session->GameInPlay().date.Year();
        state.ResumeTiming();
        while (session->Step()) {
        }
        state.PauseTiming();
        if (!session->Ended()) {
            state.SkipWithError("the game did not end");
        }
        years += session->GameInPlay().date.Year() - first;
        session.reset();
        state.ResumeTiming();
    }
    state.counters["years"] = years / static_cast<double>(state.iterations());
    // Time per game year: years over time, inverted.
    state.counters["per_year"] =
        benchmark::Counter(years, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeGameNormal)->Unit(benchmark::kMillisecond);

// Three hundred years of an endless game (difficulty -1, nobody leaves) against 35
// opponents through the controller, timed in chunks of 50 years: the CPU time per year of
// each chunk, and the process's peak memory before and after.
void BM_EndlessGameByChunks(benchmark::State& state) {
    constexpr int kChunk = 50;
    constexpr int kChunks = 6;
    for (auto _ : state) {
        state.counters["maxrss_before_MiB"] = MaxRssMiB();
        auto session = NewSession(-1, 35, 1);
        const int first = session->GameInPlay().date.Year();
        for (int chunk = 0; chunk < kChunks; ++chunk) {
            const double start = ProcessCpuSeconds();
            PlayUntilYear(*session, first + (chunk + 1) * kChunk);
            const double perYear = (ProcessCpuSeconds() - start) / kChunk;
            std::string name = "us_per_year_";
            name += std::to_string(chunk * kChunk + 1);
            name += "_";
            name += std::to_string((chunk + 1) * kChunk);
            state.counters[name] = perYear * 1e6;
        }
        if (session->GameInPlay().date.Year() != first + kChunks * kChunk) {
            state.SkipWithError("the endless game stopped");
        }
        state.counters["maxrss_after_MiB"] = MaxRssMiB();
    }
}
BENCHMARK(BM_EndlessGameByChunks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor
