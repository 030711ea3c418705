// The game window's work per frame on its busiest screens: without the drawing on the
// window itself (the clock, the components, and laying out every widget and picture), and
// whole frames drawn and shown over a minute of play on every tab.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Application.h"

namespace {

using velmor::app::App;
using velmor::app::Script;

constexpr double kFrame = 1.0 / 60.0;

void Play(App& app, const std::string& actions) {
    std::string error;
    auto script = Script::Parse(actions, &error);
    if (!script) {
        std::abort();
    }
    app.SetScript(std::move(*script));
    while (!app.ScriptDone() && app.ScriptFailure().empty()) {
        app.BuildFrame(kFrame);
    }
    if (!app.ScriptFailure().empty()) {
        std::fprintf(stderr, "%s\n", app.ScriptFailure().c_str());
        std::abort();
    }
}

// A window of each benchmark's own, with a game two months in, so that no run depends on
// what an earlier one left (a banner on top, a game played on).
std::unique_ptr<App> Window() {
    std::unique_ptr<App> app = [] {
        // Offscreen unless a display is asked for (bench/frame_time.sh draws on one).
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const auto data = std::filesystem::temp_directory_path() / "velmor-bench-app";
        std::filesystem::remove_all(data);
        const std::string dataArg = data.string();
        const char* argv[] = {"velmor_bench", "--data-dir", dataArg.c_str()};
        velmor::engine::Application::Start(3, argv);
        std::string error;
        velmor::app::Options options;
        auto opened = App::Open(options, &error);
        if (!opened) {
            std::abort();
        }
        // Paused, so that no event stops the screens being measured.
        Play(*opened, "wait 760\ntap new\ndrag difficulty 5\ntap start\ndays 60\ntap playpause\n");
        return opened;
    }();
    return app;
}

void Tab(benchmark::State& state, const std::string& actions) {
    const std::unique_ptr<App> app = Window();
    Play(*app, actions);
    for (auto _ : state) {
        app->BuildFrame(kFrame);
    }
}

void BM_FrameStocks(benchmark::State& state) {
    Tab(state, "tap tab-stocks\nwait 2\n");
}
BENCHMARK(BM_FrameStocks)->Unit(benchmark::kMillisecond);

void BM_FrameHouses(benchmark::State& state) {
    Tab(state, "tap tab-estate\nwait 2\n");
}
BENCHMARK(BM_FrameHouses)->Unit(benchmark::kMillisecond);

void BM_FrameCards(benchmark::State& state) {
    Tab(state, "tap tab-cards\nwait 2\n");
}
BENCHMARK(BM_FrameCards)->Unit(benchmark::kMillisecond);

// Last, as it plays on: all 36 lines redrawn from their histories, then sampled and
// sliding, while the days go by (with the odd event's banner on top).
void BM_FrameGraph(benchmark::State& state) {
    Tab(state, "tap tab-graph\ntap playpause\nseconds 3\n");
}
BENCHMARK(BM_FrameGraph)->Unit(benchmark::kMillisecond);

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A minute of play at 35 opponents on one screen (each event read and gone on from), every
// frame built and then shown as a player sees it, on the renderer the window chose
// (VELMOR_RENDERER asks for one): the main thread's CPU time per frame in milliseconds, as
// the median, 99th centile and worst of every frame and of the frames drawn (those whose
// picture changed), and the share of frames drawn.
void WholeFrames(benchmark::State& state, const std::string& screen) {
    const std::unique_ptr<App> app = Window();
    Play(*app, screen + "tap playpause\n");
    // The window's very first picture makes its surface; shown before the minute begins, as
    // it is long before a player reaches a game.
    app->Present();
    state.SetLabel(app->RendererName());
    std::vector<double> frames;
    std::vector<double> drawn;
    std::vector<double> built;
    int triangles = 0;
    for (auto _ : state) {
        std::string error;
        auto minute = Script::Parse("play 292\n", &error);  // 60 s at a day every 0.205 s
        app->SetScript(std::move(*minute));
        while (!app->ScriptDone() && app->ScriptFailure().empty()) {
            const std::int64_t drawnBefore = app->FramesDrawn();
            const double start = ThreadCpuSeconds();
            app->BuildFrame(kFrame);
            const double builtAt = ThreadCpuSeconds();
            app->Present();
            const double took = (ThreadCpuSeconds() - start) * 1e3;
            frames.push_back(took);
            built.push_back((builtAt - start) * 1e3);
            if (app->FramesDrawn() != drawnBefore) {
                drawn.push_back(took);
                triangles = std::max(triangles, ImGui::GetDrawData()->TotalIdxCount / 3);
            }
        }
        if (!app->ScriptFailure().empty()) {
            state.SkipWithError(app->ScriptFailure().c_str());
        }
    }
    if (frames.empty() || drawn.empty()) {
        return;
    }
    const auto at = [](std::vector<double>& times, double share) {
        std::sort(times.begin(), times.end());
        return times[std::min(times.size() - 1,
                              static_cast<std::size_t>(share * static_cast<double>(times.size())))];
    };
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["drawn_share"] =
        static_cast<double>(drawn.size()) / static_cast<double>(frames.size());
    state.counters["median_ms"] = at(frames, 0.5);
    state.counters["p99_ms"] = at(frames, 0.99);
    state.counters["worst_ms"] = frames.back();
    state.counters["drawn_median_ms"] = at(drawn, 0.5);
    state.counters["drawn_p99_ms"] = at(drawn, 0.99);
    // Of which building it (the clock, the components, the layout), without the drawing.
    state.counters["built_median_ms"] = at(built, 0.5);
    state.counters["built_worst_ms"] = built.back();
    state.counters["most_triangles"] = triangles;
}

BENCHMARK_CAPTURE(WholeFrames, stocks, "tap tab-stocks\nwait 2\n")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeFrames, estate, "tap tab-estate\nwait 2\n")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeFrames, bank, "tap tab-bank\nwait 2\n")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeFrames, graph, "tap tab-graph\nwait 2\n")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeFrames, cards, "tap tab-cards\nwait 2\n")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeFrames, news, "tap tab-news\nwait 2\n")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeFrames, finances, "tap tab-finances\nwait 2\n")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
