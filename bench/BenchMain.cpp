// The benchmarks' main: they run in one game session of their own, bound on the thread
// that runs them.
#include <benchmark/benchmark.h>

#include "control/GameSession.h"

int main(int argc, char** argv) {
    velmor::GameSession session;
    const velmor::GameSession::Scope bound(session);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
