// The net-worth chart's scales and colours: round worth marks that never read alike and
// none without amounts, date marks on round steps of samples, and line colours that can be
// told apart.
#include "app/ChartScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace velmor::app {
namespace {

TEST(ChartScale, WorthMarksAreRoundStepsThatNeverReadAlike) {
    const struct {
        double low, high;
        int most;
        std::vector<std::string> labels;
    } cases[] = {
        // The first sample: every worth at a million.
        {1'000'000, 1'000'000, 4, {"$0.95 MIL", "$1.00 MIL", "$1.05 MIL"}},
        {0, 1'000'000, 4, {"$0", "$0.5 MIL", "$1.0 MIL"}},
        {1'200'000, 1'900'000, 4, {"$1.2 MIL", "$1.4 MIL", "$1.6 MIL", "$1.8 MIL", "$2.0 MIL"}},
        {950'000, 1'020'000, 4, {"$0.94 MIL", "$0.96 MIL", "$0.98 MIL", "$1.00 MIL", "$1.02 MIL"}},
        {12'000, 48'000, 4, {"$10 K", "$20 K", "$30 K", "$40 K", "$50 K"}},
        {-300'000, 2'100'000, 5, {"-$1 MIL", "$0", "$1 MIL", "$2 MIL", "$3 MIL"}},
        {-300'000,
         2'100'000,
         8,
         {"-$0.5 MIL", "$0", "$0.5 MIL", "$1.0 MIL", "$1.5 MIL", "$2.0 MIL", "$2.5 MIL"}},
        {3e9, 41e9, 4, {"$0", "$20 BIL", "$40 BIL", "$60 BIL"}},
        {1.2345e12, 1.2346e12, 2, {"$1.23450 TRIL", "$1.23455 TRIL", "$1.23460 TRIL"}},
        {5, 9, 4, {"$5", "$6", "$7", "$8", "$9"}},
    };
    for (const auto& c : cases) {
        const WorthAxis axis = WorthScale(AmountRange{c.low, c.high}, c.most);
        std::vector<std::string> labels;
        std::set<std::string> distinct;
        for (const auto& tick : axis.ticks) {
            labels.push_back(tick.label);
            distinct.insert(tick.label);
        }
        EXPECT_EQ(labels, c.labels) << c.low << " to " << c.high;
        EXPECT_EQ(distinct.size(), labels.size()) << c.low << " to " << c.high;
        // Every amount drawn lies on the axis, whose ends are marks.
        ASSERT_FALSE(axis.ticks.empty());
        EXPECT_LE(axis.low, std::min(c.low, c.high));
        EXPECT_GE(axis.high, std::max(c.low, c.high));
        EXPECT_EQ(axis.ticks.front().value, axis.low);
        EXPECT_EQ(axis.ticks.back().value, axis.high);
    }
}

TEST(ChartScale, NoWorthMarksWithoutAmounts) {
    EXPECT_TRUE(WorthScale(std::nullopt, 4).ticks.empty());
}

TEST(ChartScale, DateMarksStandOnRoundStepsOfSamples) {
    const struct {
        double low, high;
        int most;
        std::vector<double> marks;
    } cases[] = {
        {0, 40, 5, {0, 10, 20, 30, 40}}, {0, 1, 5, {0, 1}},
        {0, 40.6, 3, {0, 20, 40}},       {57.3, 98, 4, {60, 70, 80, 90}},
        {57.3, 98, 3, {60, 80}},         {0, 400, 9, {0, 50, 100, 150, 200, 250, 300, 350, 400}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SampleMarks(c.low, c.high, c.most), c.marks) << c.low << " to " << c.high;
    }
}

TEST(ChartScale, EveryLineColourCanBeToldApart) {
    const auto distance = [](const engine::Color& a, const engine::Color& b) {
        return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
    };
    // The chart's ground.
    const engine::Color ground{25 / 255.0f, 30 / 255.0f, 40 / 255.0f, 1};
    for (int i = 0; i < kLineColours; ++i) {
        const engine::Color c = LineColour(i);
        EXPECT_GT(distance(c, kUserLineColour), 0.3f) << i;
        EXPECT_GT(distance(c, ground), 0.4f) << i;
        for (int j = i + 1; j < kLineColours; ++j) {
            EXPECT_GT(distance(c, LineColour(j)), 0.09f) << i << " and " << j;
        }
    }
}

}  // namespace
}  // namespace velmor::app
