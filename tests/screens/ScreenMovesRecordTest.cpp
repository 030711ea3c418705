// What the screens do to a game, recorded: their moves and the quotes they take when shown,
// after a trade and on their timer are lines of the record, in order; the record played
// again without any screen gives the same game and the same draws.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "control/ActionRecording.h"
#include "control/GameHandler.h"
#include "control/SaveFormat.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "screens/BusinessPanelUI.h"
#include "screens/Casino.h"
#include "screens/IndustryDetailsPanel.h"
#include "screens/PropertyManagementPanel.h"

namespace velmor {
namespace {

using engine::Scheduler;

// The moves' names of a record, without their days and figures.
std::vector<std::string> Names(const std::string& record) {
    std::vector<std::string> names;
    std::istringstream in(record);
    for (std::string date, tick, name, rest; in >> date >> tick >> name;) {
        std::getline(in, rest);
        names.push_back(name);
    }
    return names;
}

class ScreenMoves : public ::testing::Test {
  protected:
    void SetUp() override { Fresh(); }
    void TearDown() override {
        handler.reset();
        GameSession::Active().FreshController();
        Scheduler::Main().Reset();
        BusinessPanelUI::industryIndex = 0;
    }
    // A seeded game of difficulty 2 five days on, with a controller as the window has it.
    void Fresh() {
        handler.reset();
        GameSession::Active().FreshController();
        Scheduler::Main().Reset();
        engine::Preferences::UseMemoryOnly();
        BusinessPanelUI::industryIndex = 0;
        engine::Random::Seed(9);
        handler = std::make_unique<GameHandler>();
        handler->Show();
        GameSession::Active().current = std::make_shared<Game>(2, 8);
        for (int day = 0; day < 5; ++day) {
            handler->newDay();
        }
        GameSession::Active().current->user.money = 2'000'000;
    }

    std::unique_ptr<GameHandler> handler;
    engine::LogCapture quiet;
};

TEST_F(ScreenMoves, TheScreensQuotesAreLinesBesideTheMovesAndReplayTheSame) {
    std::ostringstream record;
    {
        ActionRecorder recorder(record, *handler);
        BusinessPanelUI buy;
        buy.Show();
        IndustryDetailsPanel table;
        table.Show();
        buy.sliders[2].SetValue(50);
        buy.BuyStocks(2);
        // The table's refresh, 2.5 seconds after it was shown.
        Scheduler::Main().Advance(2.6);
        PropertyManagementPanel management;
        management.Show();
        management.BuyOffice();
        Casino casino;
        casino.Show();
        casino.ClickBetButton(1);
        casino.Higher();
        handler->newDay();
        table.SelectBusiness(2);
        table.sellSlider.SetValue(20);
        table.SellStock();
        recorder.End();
    }
    const std::vector<std::string> maxima(5, "quote-maximum");
    const std::vector<std::string> prices(5, "quote-price");
    std::vector<std::string> expected;
    const auto add = [&expected](const std::vector<std::string>& names) {
        expected.insert(expected.end(), names.begin(), names.end());
    };
    add(maxima);
    add(prices);
    add({"buy-shares"});
    add(maxima);
    add(prices);
    add({"efficiency", "buy-office", "efficiency", "card-guess", "sell-shares", "end"});
    EXPECT_EQ(Names(record.str()), expected);
    const Game& played = *GameSession::Active().current;
    EXPECT_EQ(played.user.stocks[2], 30);
    const std::string saved = SaveFormat::Snapshot(played);
    const engine::Random::State drawn = engine::Random::GetState();

    // The same game again, the record's moves made without a screen.
    Fresh();
    std::istringstream in(record.str());
    ActionReplay replay(in, "record");
    replay.PlayDue(*handler);
    handler->newDay();
    replay.PlayDue(*handler);
    EXPECT_TRUE(replay.Ended());
    EXPECT_EQ(SaveFormat::Snapshot(*GameSession::Active().current), saved);
    EXPECT_TRUE(engine::Random::GetState() == drawn);
}

}  // namespace
}  // namespace velmor
