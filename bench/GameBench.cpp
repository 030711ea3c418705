// What a game costs to play: a year of days with the most opponents, a whole game at
// Normal, and three centuries of an endless game to show that a year costs the same late
// in a game as early on, and how far above the bare cost of its draws it stays.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iterator>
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

// Counts the draws a game takes, by kind, while handing it exactly the generator's draws.
class CountingSource : public engine::RandomSource {
  public:
    CountingSource() : previous_(engine::Random::Install(this)) {}
    ~CountingSource() override { engine::Random::Install(previous_); }
    CountingSource(const CountingSource&) = delete;
    CountingSource& operator=(const CountingSource&) = delete;

    float Value() override {
        ++values;
        return engine::Random::GeneratorValue();
    }
    float Range(float a, float b) override {
        ++floatRanges;
        return engine::Random::GeneratorRange(a, b);
    }
    int Range(int a, int b) override {
        ++wholeRanges;
        return engine::Random::GeneratorRange(a, b);
    }

    std::uint64_t values = 0;
    std::uint64_t floatRanges = 0;
    std::uint64_t wholeRanges = 0;

  private:
    engine::RandomSource* previous_;
};

struct DrawCounts {
    std::uint64_t values = 0;
    std::uint64_t floatRanges = 0;
    std::uint64_t wholeRanges = 0;
    std::uint64_t Total() const { return values + floatRanges + wholeRanges; }
};

// The floor the rules set: CPU seconds of a bare loop taking the same draws of the same
// kinds from a generator of its own, with the game's generator and arithmetic (24 bits
// spread over [0, 1], lerp for a float range, rejection for a whole number) but none of
// the game around them.
double BareDrawSeconds(const DrawCounts& counts) {
    engine::Random::State generator = engine::Random::Seeded(1);
    const auto bits = [&generator] { return engine::Random::NextBits(generator); };
    const auto value = [&bits] { return engine::Random::UnitFloat(bits()); };
    double sink = 0;
    const double start = ProcessCpuSeconds();
    for (std::uint64_t i = 0; i < counts.values; ++i) {
        sink += value();
    }
    for (std::uint64_t i = 0; i < counts.floatRanges; ++i) {
        sink += std::lerp(-0.025f, 0.025f, value());
    }
    constexpr std::uint64_t kSpan = 25;
    constexpr std::uint64_t kLimit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % kSpan);
    for (std::uint64_t i = 0; i < counts.wholeRanges; ++i) {
        std::uint64_t draw;
        do {
            draw = bits();
        } while (draw >= kLimit);
        sink += static_cast<double>(draw % kSpan);
    }
    benchmark::DoNotOptimize(sink);
    return ProcessCpuSeconds() - start;
}

// Three hundred years of an endless game (difficulty -1, nobody leaves) against 35
// opponents, timed in chunks of 50 years: the CPU time per year of each chunk through the
// controller (as velmor-sim and the window play), of the model's own day step alone, and
// of a bare loop of the draws the controller's chunk took; the ratio of the first to the
// last; and the process's peak memory before and after. The same figures are printed as a
// table at the end.
//
// On a shared machine one reading of a chunk can be slowed by whatever else runs, so the
// game is played several rounds, the same game each time, and each figure of a chunk is
// the least any round took: the least time is the one least disturbed. The floor of a chunk
// is timed right after the controller's chunk of the same round, so the two meet the same
// load, and the ratio is the least controller time over the least floor time.
void BM_EndlessGameByChunks(benchmark::State& state) {
    constexpr int kChunk = 50;
    constexpr int kChunks = 6;
    constexpr int kRounds = 8;
    for (auto _ : state) {
        state.counters["maxrss_before_MiB"] = MaxRssMiB();
        DrawCounts draws[kChunks] = {};
        state.PauseTiming();
        {
            // The game once with its draws counted: the same seed, the same draws in every
            // round.
            auto session = NewSession(-1, 35, 1);
            const int first = session->GameInPlay().date.Year();
            CountingSource counting;
            DrawCounts before;
            for (int chunk = 0; chunk < kChunks; ++chunk) {
                PlayUntilYear(*session, first + (chunk + 1) * kChunk);
                const DrawCounts now{counting.values, counting.floatRanges, counting.wholeRanges};
                draws[chunk] = {now.values - before.values, now.floatRanges - before.floatRanges,
                                now.wholeRanges - before.wholeRanges};
                before = now;
            }
        }
        state.ResumeTiming();
        double controller[kChunks];
        double model[kChunks];
        double floor[kChunks];
        std::fill(std::begin(controller), std::end(controller), INFINITY);
        std::fill(std::begin(model), std::end(model), INFINITY);
        std::fill(std::begin(floor), std::end(floor), INFINITY);
        for (int round = 0; round < kRounds; ++round) {
            {
                auto session = NewSession(-1, 35, 1);
                const int first = session->GameInPlay().date.Year();
                for (int chunk = 0; chunk < kChunks; ++chunk) {
                    const double start = ProcessCpuSeconds();
                    PlayUntilYear(*session, first + (chunk + 1) * kChunk);
                    controller[chunk] =
                        std::min(controller[chunk], (ProcessCpuSeconds() - start) / kChunk);
                    floor[chunk] = std::min(floor[chunk], BareDrawSeconds(draws[chunk]) / kChunk);
                }
                if (session->GameInPlay().date.Year() != first + kChunks * kChunk) {
                    state.SkipWithError("the endless game stopped");
                }
            }
            if (round == 0) {
                state.counters["maxrss_after_MiB"] = MaxRssMiB();
            }
            {
                auto session = NewSession(-1, 35, 1);
                Game& game = session->GameInPlay();
                const int first = game.date.Year();
                for (int chunk = 0; chunk < kChunks; ++chunk) {
                    const double start = ProcessCpuSeconds();
                    while (game.date.Year() < first + (chunk + 1) * kChunk) {
                        game.newDay();
                    }
                    model[chunk] = std::min(model[chunk], (ProcessCpuSeconds() - start) / kChunk);
                }
            }
        }
        std::printf("least of %d rounds, the floor timed after each chunk of the controller\n",
                    kRounds);
        std::printf("%-9s %14s %14s %14s %14s %8s\n", "years", "draws/year", "us/year",
                    "model us/year", "floor us/year", "ratio");
        for (int chunk = 0; chunk < kChunks; ++chunk) {
            const std::string span =
                std::to_string(chunk * kChunk + 1) + "_" + std::to_string((chunk + 1) * kChunk);
            const double ratio = controller[chunk] / floor[chunk];
            state.counters["us_per_year_" + span] = controller[chunk] * 1e6;
            state.counters["model_us_per_year_" + span] = model[chunk] * 1e6;
            state.counters["ratio_" + span] = ratio;
            std::printf("%-9s %14.0f %14.1f %14.1f %14.1f %8.2f\n", span.c_str(),
                        static_cast<double>(draws[chunk].Total()) / kChunk, controller[chunk] * 1e6,
                        model[chunk] * 1e6, floor[chunk] * 1e6, ratio);
        }
    }
}
BENCHMARK(BM_EndlessGameByChunks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor
