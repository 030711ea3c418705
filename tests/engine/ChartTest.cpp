// The chart's named series, and points added at once or sliding into place.
#include "engine/Chart.h"

#include <gtest/gtest.h>

#include "engine/Scheduler.h"

namespace velmor::engine {
namespace {

// Slides are timed by the shared main scheduler, so it is reset on both sides of each test; time
// left over from one would otherwise shift the next.
class ChartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Scheduler::Main().Reset();
        chart.AddSeries("a");
        chart.AddSeries("b");
    }
    void TearDown() override { Scheduler::Main().Reset(); }
    Chart chart;
};

TEST_F(ChartTest, SeriesKeepTheirOwnPointsAndUnknownNamesAreIgnored) {
    chart.AddSeries("a");  // already there: kept, not doubled
    ASSERT_EQ(chart.AllSeries().size(), 2u);
    chart.AddPoint("a", 0, 10);
    chart.AddPoint("b", 0, 20);
    // A point for an unknown name must not create a series: the lookup further down still finds it
    // empty.
    chart.AddPoint("nobody", 0, 30);
    chart.ClearSeries("nobody");
    ASSERT_EQ(chart.Points("a").size(), 1u);
    EXPECT_EQ(chart.Points("a")[0].y, 10);
    // AddPoint was given no size, so the point takes the one set on its series.
    EXPECT_EQ(chart.Points("a")[0].size, chart.AllSeries()[0].pointSize);
    EXPECT_TRUE(chart.Points("nobody").empty());

    chart.ClearSeries("a");
    EXPECT_TRUE(chart.Points("a").empty());
    EXPECT_EQ(chart.Points("b").size(), 1u);
}

TEST_F(ChartTest, APointAddedInRealTimeSlidesFromThePreviousPointOverItsTime) {
    chart.AddPoint("a", 0, 100);
    chart.AddPointRealTime("a", 1, 200, 2.0);
    auto drawn = chart.DrawnPoints("a");
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_DOUBLE_EQ(drawn[1].x, 0);
    EXPECT_DOUBLE_EQ(drawn[1].y, 100);

    EXPECT_TRUE(chart.Sliding());

    // A quarter of the 2 seconds has passed, so the point has gone a quarter of the way: x from 0
    // to 1 gives 0.25, and y from 100 to 200 gives 125.
    Scheduler::Main().Advance(0.5);
    drawn = chart.DrawnPoints("a");
    EXPECT_DOUBLE_EQ(drawn[1].x, 0.25);
    EXPECT_DOUBLE_EQ(drawn[1].y, 125);
    EXPECT_TRUE(chart.Sliding());

    Scheduler::Main().Advance(1.5);
    drawn = chart.DrawnPoints("a");
    EXPECT_DOUBLE_EQ(drawn[1].x, 1);
    EXPECT_DOUBLE_EQ(drawn[1].y, 200);
    // Once every point stands in its place, the window need not be drawn again for it.
    EXPECT_FALSE(chart.Sliding());
    // Time far beyond the slide's end must not carry the point past its place.
    Scheduler::Main().Advance(10);
    EXPECT_DOUBLE_EQ(chart.DrawnPoints("a")[1].y, 200);
    // The stored point is where it ends up all along.
    EXPECT_DOUBLE_EQ(chart.Points("a")[1].y, 200);
}

TEST_F(ChartTest, ALineFedForHoursKeepsOnlyItsMostRecentStretch) {
    // The loop adds 25 points too many, with x counting up from 0. The oldest, x = 0 to 24, are
    // dropped, so the line starts at 25 and ends at kMostPoints + 24.
    for (std::size_t x = 0; x < Chart::kMostPoints + 25; ++x) {
        chart.AddPointRealTime("a", static_cast<double>(x), 1, 2.0);
    }
    const auto& points = chart.Points("a");
    ASSERT_EQ(points.size(), Chart::kMostPoints);
    EXPECT_DOUBLE_EQ(points.front().x, 25);
    EXPECT_DOUBLE_EQ(points.back().x, static_cast<double>(Chart::kMostPoints + 24));
}

// With no earlier point in the series there is nowhere to slide from, so the point is drawn at its
// own place without any time passing.
TEST_F(ChartTest, TheFirstPointOfALineStandsInPlaceAtOnce) {
    chart.AddPointRealTime("b", 3, 50, 2.0);
    const auto drawn = chart.DrawnPoints("b");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_DOUBLE_EQ(drawn[0].x, 3);
    EXPECT_DOUBLE_EQ(drawn[0].y, 50);
}

}  // namespace
}  // namespace velmor::engine
