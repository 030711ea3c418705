// The net-worth graph: its series, sampling while the game plays, the 41-value histories,
// redrawing when shown again, after a pause and after an elimination, and calls made
// before any graph was shown.
#include "screens/NetworthGraph.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "control/GameHandler.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"

namespace velmor {
namespace {

using engine::Scheduler;

class Graph : public ::testing::Test {
  protected:
    void SetUp() override {
        Scheduler::Main().Reset();
        engine::Preferences::UseMemoryOnly();
        engine::Random::Seed(3);
        handler = std::make_unique<GameHandler>();
        handler->Show();
        GameSession::Active().current = std::make_shared<Game>(2, 10);
        graph = std::make_unique<NetworthGraph>();
    }
    void TearDown() override {
        graph.reset();
        handler.reset();
        Scheduler::Main().Reset();
    }

    // The game's clock started, as a game starts: the daily tick and the sampling. The
    // daily tick is then stopped again, so that only the sampling moves the clock on and
    // every worth stays as it is; `playing` stays raised.
    void Playing() {
        GameSession::Active().start = true;
        engine::Component::RunFrame();
        ASSERT_TRUE(GameSession::Active().playing);
        handler->CancelInvoke();
    }

    static Game& TheGame() { return *GameSession::Active().current; }
    const std::vector<engine::Chart::Point>& Line(const std::string& name) const {
        return graph->chart.Points(name);
    }

    std::unique_ptr<GameHandler> handler;
    std::unique_ptr<NetworthGraph> graph;
};

TEST_F(Graph, HoldsFortyOneNamedSeries) {
    graph->Create();
    ASSERT_EQ(graph->chart.AllSeries().size(), 41u);
    EXPECT_EQ(graph->chart.AllSeries()[0].name, "AI0");
    EXPECT_EQ(graph->chart.AllSeries()[39].name, "AI39");
    EXPECT_EQ(graph->chart.AllSeries()[40].name, "Player");
}

TEST_F(Graph, TheLegendNamesEachSeriesAfterItsParticipant) {
    // Ten opponents: AI0 to AI9 are theirs, by their place in the game.
    const struct {
        const char* series;
        std::string name;
    } cases[] = {{"Player", "You"},
                 {"AI0", TheGame().AIs[0].name},
                 {"AI9", TheGame().AIs[9].name},
                 {"AI10", "AI10"}};
    for (const auto& c : cases) {
        EXPECT_EQ(NetworthGraph::LegendName(c.series), c.name) << c.series;
    }
    ASSERT_NE(TheGame().AIs[3].name, TheGame().AIs[4].name);
    // An opponent gone, the next one takes its place and its line.
    const std::string fifth = TheGame().AIs[4].name;
    TheGame().AIs.erase(TheGame().AIs.begin() + 3);
    EXPECT_EQ(NetworthGraph::LegendName("AI3"), fifth);
    EXPECT_EQ(NetworthGraph::LegendName("AI9"), "AI9");
    GameSession::Active().current = nullptr;
    EXPECT_EQ(NetworthGraph::LegendName("AI3"), "AI3");
    EXPECT_EQ(NetworthGraph::LegendName("Player"), "You");
}

TEST_F(Graph, SamplesAtOnceAndThenEveryOneAndAHalfSecondsWhilePlaying) {
    graph->Show();
    Playing();
    EXPECT_TRUE(Line("Player").empty());
    Scheduler::Main().Advance(0);
    ASSERT_EQ(Line("Player").size(), 1u);
    EXPECT_EQ(Line("Player")[0].x, 0);
    EXPECT_EQ(Line("Player")[0].y, TheGame().user.GetWorth());
    EXPECT_EQ(Line("AI9").size(), 1u);
    EXPECT_TRUE(Line("AI10").empty());  // ten opponents: AI0 to AI9
    EXPECT_EQ(TheGame().user.GetNetWorthHistorical().size(), 1u);

    Scheduler::Main().Advance(1.499);
    EXPECT_EQ(Line("Player").size(), 1u);
    Scheduler::Main().Advance(0.001);
    ASSERT_EQ(Line("Player").size(), 2u);
    EXPECT_EQ(Line("Player")[1].x, 1);
    EXPECT_EQ(Line("Player")[1].slideSeconds, NetworthGraph::kSlideSeconds);
    EXPECT_EQ(graph->index, 2);
}

TEST_F(Graph, HistoriesKeepTheLast41ValuesAndAreRedrawnFromZero) {
    graph->Show();
    Playing();
    for (int sample = 0; sample < 50; ++sample) {
        TheGame().user.worth = sample;
        Scheduler::Main().Advance(sample == 0 ? 0 : 1.5);
    }
    const auto& history = TheGame().user.GetNetWorthHistorical();
    ASSERT_EQ(history.size(), 41u);
    EXPECT_EQ(history.front(), 9);
    EXPECT_EQ(history.back(), 49);
    EXPECT_EQ(Line("Player").back().x, 49);  // the line on screen keeps growing

    graph->Hide();
    EXPECT_TRUE(Line("Player").empty());
    graph->Show();
    ASSERT_EQ(Line("Player").size(), 41u);
    EXPECT_EQ(Line("Player")[0].x, 0);
    EXPECT_EQ(Line("Player")[0].y, 9);
    EXPECT_EQ(Line("Player")[40].x, 40);
    EXPECT_EQ(Line("AI0").size(), 41u);
    EXPECT_EQ(Line("Player")[0].slideSeconds, 0);  // redrawn at once

    Scheduler::Main().Advance(0);
    EXPECT_EQ(Line("Player").back().x, 41);
}

TEST_F(Graph, HiddenTheSamplingGoesOnAndShowingWithoutPlayLeavesItEmpty) {
    graph->Show();
    Playing();
    Scheduler::Main().Advance(0);
    graph->Hide();
    Scheduler::Main().Advance(3);
    EXPECT_EQ(TheGame().user.GetNetWorthHistorical().size(), 3u);

    handler->Pause();
    graph->Show();
    EXPECT_TRUE(Line("Player").empty());
    Scheduler::Main().Advance(10);
    EXPECT_TRUE(Line("Player").empty());
    EXPECT_EQ(TheGame().user.GetNetWorthHistorical().size(), 3u);
}

TEST_F(Graph, PauseStopsSamplingAndResumeRedrawsAndSamplesAtOnce) {
    graph->Show();
    Playing();
    Scheduler::Main().Advance(1.5);
    ASSERT_EQ(Line("Player").size(), 2u);

    handler->Pause();
    EXPECT_FALSE(graph->IsInvoking());
    Scheduler::Main().Advance(5);
    EXPECT_EQ(Line("Player").size(), 2u);

    handler->Resume();
    handler->CancelInvoke();               // the worths stay put
    ASSERT_EQ(Line("Player").size(), 2u);  // redrawn from the history
    EXPECT_EQ(Line("Player")[1].slideSeconds, 0);
    Scheduler::Main().Advance(0);
    EXPECT_EQ(Line("Player").size(), 3u);
    EXPECT_EQ(Line("Player")[2].x, 2);
}

TEST_F(Graph, AnEliminationRedrawsEveryLineUnderTheOpponentsNewPlace) {
    graph->Show();
    Playing();
    for (std::size_t i = 0; i < TheGame().AIs.size(); ++i) {
        TheGame().AIs[i].worth = 1'000.0 * static_cast<double>(i);
    }
    Scheduler::Main().Advance(0);

    // Opponent 3 of 10 goes, as the yearly elimination removes it and tells the graph.
    TheGame().EliminatedPlayers.push_back(std::move(TheGame().AIs[3]));
    TheGame().AIs.erase(TheGame().AIs.begin() + 3);
    NetworthGraph::Eliminated();

    ASSERT_EQ(Line("AI3").size(), 1u);
    EXPECT_EQ(Line("AI3")[0].y, 4'000);
    EXPECT_EQ(Line("AI8")[0].y, 9'000);
    EXPECT_TRUE(Line("AI9").empty());
    Scheduler::Main().Advance(0);  // and samples again at once
    EXPECT_EQ(Line("AI3").size(), 2u);
    EXPECT_TRUE(Line("AI9").empty());
}

TEST_F(Graph, ASecondGameSamplesOnceAtATime) {
    graph->Show();
    Playing();
    Scheduler::Main().Advance(0);
    // A game ends without a pause and the next one starts: one sampling, not two.
    GameSession::Active().current = std::make_shared<Game>(2, 10);
    Playing();
    Scheduler::Main().Advance(0);
    Scheduler::Main().Advance(1.5);
    EXPECT_EQ(TheGame().user.GetNetWorthHistorical().size(), 2u);
}

TEST_F(Graph, ASavedHistoryIsShownAsSoonAsTheGraphIsShownWhilePlaying) {
    TheGame().user.GetNetWorthHistorical() = {5, 6, 7};
    Playing();  // no graph yet: the controller plays on unaffected
    graph->Show();
    ASSERT_EQ(Line("Player").size(), 3u);
    EXPECT_EQ(Line("Player")[2].y, 7);
    EXPECT_EQ(graph->index, 3);
}

TEST_F(Graph, CallsBeforeAnyGraphWasShownDoNothing) {
    graph->Create();  // made, never shown
    Playing();
    handler->Pause();
    handler->Resume();
    handler->CancelInvoke();
    NetworthGraph::Eliminated();
    Scheduler::Main().Advance(5);
    EXPECT_FALSE(graph->IsInvoking());
    EXPECT_TRUE(TheGame().user.GetNetWorthHistorical().empty());
    EXPECT_TRUE(Line("Player").empty());
}

TEST_F(Graph, WithoutAGameNothingIsDrawnOrSampled) {
    GameSession::Active().current = nullptr;
    graph->Show();
    graph->InitializePoints();
    graph->AddPoints();
    EXPECT_TRUE(Line("Player").empty());
    EXPECT_EQ(graph->index, 0);
}

TEST_F(Graph, EachPointHasTheGameDateItWasSampledOnOrOneCountedBack) {
    // 40 values of an earlier run, whose dates are not kept.
    for (int i = 0; i < 40; ++i) {
        TheGame().user.UpdateNetWorthHistorical();
    }
    const engine::Date start = TheGame().GetDate();
    graph->Show();
    Playing();
    // Before any sample, the latest value stands on today and one sample spans the days
    // played in 1.5 s at 1x: 1.5 / 0.205, some 7.3.
    EXPECT_EQ(graph->DateAt(39), start);
    EXPECT_EQ(graph->DateAt(35), start.AddDays(-29));
    // Three samples a week apart.
    for (int week = 0; week < 3; ++week) {
        TheGame().date = start.AddDays(7 * week);
        Scheduler::Main().Advance(week == 0 ? 0 : NetworthGraph::kSampleSeconds);
    }
    ASSERT_EQ(graph->index, 43);
    EXPECT_EQ(graph->DateAt(40), start);
    EXPECT_EQ(graph->DateAt(42), start.AddDays(14));
    // Counted back from the nearest dated sample at the pace the samples kept.
    EXPECT_EQ(graph->DateAt(38), start.AddDays(-14));

    // Redrawn from the histories, the last 41 values from x = 0: the dated ones end them.
    graph->Hide();
    graph->Show();
    ASSERT_EQ(graph->index, 41);
    EXPECT_EQ(graph->DateAt(38), start);
    EXPECT_EQ(graph->DateAt(40), start.AddDays(14));
    EXPECT_EQ(graph->DateAt(30), start.AddDays(-56));

    // Another game's lines start without dates of their own.
    GameSession::Active().current = std::make_shared<Game>(2, 10);
    TheGame().date = engine::Date(2040, 6, 1);
    EXPECT_EQ(graph->DateAt(40), engine::Date(2040, 6, 1));
    GameSession::Active().current = nullptr;
    EXPECT_FALSE(graph->DateAt(40).has_value());
}

}  // namespace
}  // namespace velmor
