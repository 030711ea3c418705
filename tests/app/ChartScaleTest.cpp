// The net-worth chart's scales and colours: round worth marks that never read alike and
// none without amounts, date marks on round steps of samples, and line colours that can be
// told apart.
#include "app/ChartScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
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

// The distance from a point to the nearest segment of a polyline.
float DistanceToLine(ImVec2 p, const std::vector<ImVec2>& line) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const ImVec2 a = line[k];
        const ImVec2 b = line[k + 1];
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        const float length2 = dx * dx + dy * dy;
        const float t =
            length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0f, 1.0f)
                        : 0.0f;
        best = std::min(best, std::hypot(p.x - (a.x + dx * t), p.y - (a.y + dy * t)));
    }
    return best;
}

TEST(ChartScale, ASimplifiedLineStaysWithinItsToleranceOfEveryPoint) {
    // A straight line is its two ends, past the longest run one segment may stand for.
    std::vector<ImVec2> straight;
    for (int i = 0; i < 20; ++i) {
        straight.push_back(
            ImVec2(3.0f * static_cast<float>(i), 100 - 2.0f * static_cast<float>(i)));
    }
    const auto ends = Simplified(straight, 0.5f);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends.front().x, straight.front().x);
    EXPECT_EQ(ends.back().y, straight.back().y);
    // A zigzag wider than the tolerance keeps every point.
    std::vector<ImVec2> zigzag;
    for (int i = 0; i < 20; ++i) {
        zigzag.push_back(ImVec2(3.0f * static_cast<float>(i), i % 2 == 0 ? 50.0f : 51.2f));
    }
    EXPECT_EQ(Simplified(zigzag, 0.5f).size(), zigzag.size());
    // A worth's wandering line, sampled densely: fewer points, none left out farther than
    // the tolerance from what is drawn, and the ends kept.
    std::vector<ImVec2> wandering;
    float y = 300;
    for (int i = 0; i < 400; ++i) {
        y += std::sin(static_cast<float>(i) * 0.37f) * 1.3f +
             std::cos(static_cast<float>(i) * 0.05f);
        wandering.push_back(ImVec2(40 + 2.8f * static_cast<float>(i), y));
    }
    const auto drawn = Simplified(wandering, 0.5f);
    EXPECT_LT(drawn.size(), wandering.size());
    EXPECT_EQ(drawn.front().x, wandering.front().x);
    EXPECT_EQ(drawn.back().x, wandering.back().x);
    for (const ImVec2& p : wandering) {
        EXPECT_LE(DistanceToLine(p, drawn), 0.5f + 1e-4f) << p.x << ", " << p.y;
    }
    EXPECT_EQ(Simplified({}, 0.5f).size(), 0u);
}

}  // namespace
}  // namespace velmor::app
