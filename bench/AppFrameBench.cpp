// The game window's work per frame on its busiest screens, without the drawing on the
// window itself: the clock, the components, and laying out every widget and picture.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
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

}  // namespace
