#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "control/Truncate.h"
#include "engine/NumberText.h"

namespace velmor {
namespace {

// Amounts of the kind a screen of the game shows at once: cash, prices, net worths, and a
// few exact halves that take the slow exact rounding path.
constexpr std::array<double, 8> kAmounts = {
    24.37,  1234567.0, 98765432109876.0,   1.2345678901234567e20,
    0.2345, -1234.4,   1234567890123465.0, 958253038784118.5,
};

template <std::string (*Text)(double)>
void BM_Text(benchmark::State& state) {
    for (auto _ : state) {
        for (const double x : kAmounts) {
            benchmark::DoNotOptimize(Text(x));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kAmounts.size()));
}

std::string DefaultText(double x) {
    return engine::NumberText::Of(x);
}

BENCHMARK(BM_Text<DefaultText>)->Name("NumberText::Of");
BENCHMARK(BM_Text<engine::NumberText::Grouped>)->Name("NumberText::Grouped");
BENCHMARK(BM_Text<Truncate::Calc>)->Name("Truncate::Calc");
BENCHMARK(BM_Text<Truncate::CalcPrice>)->Name("Truncate::CalcPrice");
BENCHMARK(BM_Text<Truncate::CalcPercentage>)->Name("Truncate::CalcPercentage");
BENCHMARK(BM_Text<Truncate::OneDecimal>)->Name("Truncate::OneDecimal");

}  // namespace
}  // namespace velmor
