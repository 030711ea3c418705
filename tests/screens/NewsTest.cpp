// What the player is told: the survival figures, the feedback of each move and refusal,
// the month start's statement, and that none of it takes a draw.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <tuple>

#include "control/GameHandler.h"
#include "control/SaveFormat.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "model/House.h"
#include "model/Mortgage.h"
#include "screens/Finances.h"
#include "screens/NewsLog.h"
#include "screens/SurvivalPanel.h"

namespace velmor {
namespace {

class News : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Scheduler::Main().Reset();
        engine::Preferences::UseMemoryOnly();
    }
    void TearDown() override { engine::Scheduler::Main().Reset(); }
    // A game with opponents of these net worths, the user worth `mine`, on `date`.
    static Game& GameWith(double mine, std::initializer_list<double> others, engine::Date date) {
        auto game = std::make_shared<Game>();
        game->difficulty = 2;
        game->date = date;
        game->user.worth = mine;
        int i = 0;
        for (const double w : others) {
            Player p;
            p.name = "AI" + std::to_string(i++);
            p.worth = w;
            game->AIs.push_back(std::move(p));
        }
        GameSession::Active().current = game;
        return *game;
    }
};

TEST_F(News, SurvivalFiguresFollowTheStoredWorths) {
    struct Case {
        int gamesPlayed;
        engine::Date date;
        double mine;
        int rank;
        double margin;
        int days;
        bool danger, safe;
    } cases[] = {
        {10, {2030, 12, 1}, 500, 2, 400, 31, false, false},
        {10, {2030, 1, 1}, 150, 4, 50, 365, true, false},
        {0, {2021, 12, 31}, 50, 5, -50, 1, false, true},
        {0, {2024, 6, 1}, 50, 5, -50, 214, true, false},
    };
    for (const Case& c : cases) {
        Game& game = GameWith(c.mine, {1000, 100, 200, 300}, c.date);
        const auto s = SurvivalPanel::Of(game, c.gamesPlayed);
        EXPECT_EQ(s.rank, c.rank);
        EXPECT_EQ(s.participants, 5);
        EXPECT_EQ(s.poorestName, "AI1");
        EXPECT_DOUBLE_EQ(s.margin, c.margin);
        EXPECT_EQ(s.daysToNewYear, c.days);
        EXPECT_EQ(s.danger, c.danger) << c.date.ShortText();
        EXPECT_EQ(s.safe, c.safe) << c.date.ShortText();
    }
    EXPECT_EQ(SurvivalPanel::Ordinal(12) + SurvivalPanel::Ordinal(21) + SurvivalPanel::Ordinal(3),
              "12th21st3rd");
    engine::Preferences::SetInt("gamesPlayed", 10);
    GameWith(150, {1000, 100, 200}, {2030, 3, 1});
    SurvivalPanel panel;
    panel.Show();
    EXPECT_EQ(panel.place.text, "3rd of 4 \u00b7 306 days to 1 January");
    EXPECT_EQ(panel.poorest.text, "Poorest: AI1 $100, your margin $50");
    EXPECT_EQ(panel.warning.color, SurvivalPanel::kWarning);
    // Poorer than the poorest opponent: the margin reads with its sign before the dollar.
    GameWith(50, {1000, 100, 200}, {2030, 3, 1});
    panel.Refresh();
    EXPECT_EQ(panel.poorest.text, "Poorest: AI1 $100, your margin -$50");
}

TEST_F(News, EachMoveIsToldFromTheFiguresBeforeAndAfter) {
    Game& game = GameWith(0, {}, {2030, 3, 1});
    game.businesses = Businesses();
    NewsLog log;
    log.Create();
    const auto move = [&](auto change) {
        const NewsLog::Holdings before = NewsLog::Take(game);
        change(game.user);
        game.user.CalcDebt();
        return NewsLog::Outcome(game, before, NewsLog::Take(game));
    };
    const std::string company = game.businesses.BusinessAt(7).GetName();
    EXPECT_EQ(move([](Player& u) { u.stocks[7] += 400, u.money -= 1234.4; }),
              "Bought 400 shares of " + company + " for $1,234");
    EXPECT_EQ(move([](Player& u) { u.stocks[7] -= 1, u.money += 3; }),
              "Sold 1 share of " + company + ", received $3");
    EXPECT_EQ(move([](Player& u) { u.GetLoan(50'000, 0.5); }), "Borrowed $50,000: debt $50,000");
    game.user.money = 400'000;
    EXPECT_EQ(move([](Player& u) { u.BuyOffice(); }), "Bought a management office for $250,000");
    EXPECT_EQ(move([](Player& u) { u.realEstate->management.HireEmployee(); }),
              "Hired 1 employee: 1 now, $6,000 a month");
    EXPECT_EQ(move([](Player&) {}), "");
    // A house is told with its mortgage at once, before the day's work sums the debt again.
    game.UpdateAvailableRealEstate();
    game.user.money = 10'000'000;
    const NewsLog::Holdings beforeHouse = NewsLog::Take(game);
    game.BuyHouse(0);
    ASSERT_FALSE(game.user.mortgages.empty());
    EXPECT_EQ(NewsLog::Outcome(game, beforeHouse, NewsLog::Take(game)),
              "Bought a house: down payment " +
                  NewsLog::Money(beforeHouse.money - game.user.money) + ", mortgage " +
                  NewsLog::Money(game.user.mortgages.back()->GetPrincipal()));

    // A refusal says why in figures, as the move's check finds it: the office is owned
    // now, and the bank counts the house's mortgage at once, as it works the debt out
    // again before it answers.
    game.user.money = 100'000;
    EXPECT_EQ(NewsLog::OfficeRefusal(game), "You own a management office already");
    game.user.worth = 10'000;
    EXPECT_EQ(NewsLog::LoanRefusal(game, 10),
              "No loan: debt " + NewsLog::Money(static_cast<double>(game.user.DebtNow())) +
                  " is above two thirds of your net worth $10,000");
    EXPECT_GT(game.user.DebtNow(), 50'000);
    game.businesses.BusinessAt(3).stockPrice = 500;
    game.user.money = 100;
    EXPECT_NE(NewsLog::ShareRefusal(game, 3, 5).find("Cash $100 buys no share"), std::string::npos);
    EXPECT_EQ(NewsLog::ShareRefusal(game, 3, 0), "Pick a number of shares first");

    // Nothing done: the reason is told and logged with the date.
    log.Moved(NewsLog::Take(game), "Not enough cash: down payment $139,872, cash $100,000");
    EXPECT_EQ(log.message.text, "Not enough cash: down payment $139,872, cash $100,000");
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().front().date, game.GetDate().ShortText());
    // The message clears by itself a few seconds later.
    engine::Scheduler::Main().Advance(NewsLog::kMessageSeconds + 0.1);
    EXPECT_EQ(log.message.text, "");
}

TEST_F(News, TheGamesNewsIsLogged) {
    Game& game = GameWith(500, {1000, 100}, {2031, 1, 1});
    NewsLog log;
    log.Create();
    Tell(GameSession::Active().screens.eventStruck, std::string(" Your recieved an Inheritence"),
         1500.0, true);
    Tell(GameSession::Active().screens.participantOut, std::string("Greta"), 2'500'000.0);
    Tell(GameSession::Active().screens.yearEnded);
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[2].text, "Event: Your recieved an Inheritence +$1,500");
    EXPECT_EQ(log.Entries()[1].text, "Greta was eliminated with a net worth of $2,500,000");
    EXPECT_EQ(log.Entries()[0].text, "New year 2031: you are 2nd of 3");
    EXPECT_EQ(log.Entries()[0].date, game.GetDate().ShortText());
}

TEST_F(News, TheStatementAddsUpToTheMonthStartsBookings) {
    engine::Random::Seed(5);
    GameHandler handler;
    GameSession::Active().current = std::make_shared<Game>(1, 5);
    Game& game = *GameSession::Active().current;
    Finances finances;
    finances.Create();
    Player& u = game.user;
    u.money = 5'000'000;
    u.BuyOffice();
    u.realEstate->management.HireEmployee();
    u.realEstate->management.HireEmployee();
    game.BuyHouse(0);
    game.BuyHouse(0);
    game.BuyApartment(0);
    ASSERT_EQ(u.MortgagesCount(), 3);
    u.GetLoan(20'000, 0.5);
    u.stocks[0] = 1'000'000;
    u.stocks[13] = 250'000;
    for (int month = 0; month < 6; ++month) {
        while (game.GetDate().AddDays(1).Day() != 1) {
            handler.newDay();
        }
        const double before = u.money;
        handler.newDay();
        ASSERT_TRUE(finances.LastMonth());
        const Finances::Statement& s = *finances.LastMonth();
        const MonthStatement& p = s.parts;
        EXPECT_EQ(s.date, game.GetDate().ShortText());
        EXPECT_DOUBLE_EQ(s.cashBefore, before);
        EXPECT_DOUBLE_EQ(s.cashAfter, u.money);
        EXPECT_GT(p.rents, 0);
        EXPECT_GT(p.mortgagePayments, 0);
        EXPECT_GT(p.managementCost, 0);
        EXPECT_GT(p.dividends, 0);
        EXPECT_GT(p.loanPayment, 0);
        EXPECT_NE(p.appreciation, 0);
        // The parts are the game's own amounts: together they make the day's change of cash.
        EXPECT_NEAR(p.CashChange(), s.cashAfter - s.cashBefore, 1e-6 * s.cashBefore) << s.date;
    }
    // A day that starts no month leaves the statement as it was.
    const Finances::Statement last = *finances.LastMonth();
    handler.newDay();
    EXPECT_DOUBLE_EQ(finances.LastMonth()->cashAfter, last.cashAfter);
    const auto lines = finances.Sections().back().lines;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].rfind("Rents $", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("Dividends $", 0), 0u) << lines[2];

    // An event that strikes the user is recorded with the amount it booked.
    const double events = u.statement.events, cash = u.money;
    game.BadRandomEventGenerator(u);
    EXPECT_LT(u.money, cash);
    EXPECT_NEAR(u.statement.events - events, u.money - cash, 1e-6 * cash);

    // The record is no part of the save.
    const std::string bytes = SaveFormat::Snapshot(game);
    u.statement = MonthStatement{};
    EXPECT_EQ(SaveFormat::Snapshot(game), bytes);
}

// The same seeded game played with and without the new screens read every day ends with
// the same random state, the same figures and the same save.
TEST_F(News, TheScreensTakeNoDraw) {
    const auto play = [](bool withScreens) {
        engine::Random::Seed(11);
        GameHandler handler;
        GameSession::Active().current = std::make_shared<Game>(2, 8);
        std::unique_ptr<NewsLog> log;
        std::unique_ptr<Finances> finances;
        std::unique_ptr<SurvivalPanel> panel;
        if (withScreens) {
            log = std::make_unique<NewsLog>();
            log->Create();
            finances = std::make_unique<Finances>();
            finances->Create();
            panel = std::make_unique<SurvivalPanel>();
            panel->Show();
        }
        for (int day = 0; day < 800; ++day) {
            handler.newDay();
            if (withScreens) {
                const Game& g = *GameSession::Active().current;
                panel->Refresh();
                EXPECT_FALSE(finances->Sections().empty());
                (void)NewsLog::ShareRefusal(g, day % 25, day);
                (void)NewsLog::LoanRefusal(g, 1000);
                handler.ShowStoredFigures();
            }
        }
        struct {
            engine::Random::State state;
            double money, worth;
        } end{engine::Random::GetState(), GameSession::Active().current->user.money,
              GameSession::Active().current->user.GetWorth()};
        return std::make_tuple(end.state, std::make_pair(end.money, end.worth),
                               SaveFormat::Snapshot(*GameSession::Active().current));
    };
    const auto plain = play(false);
    const auto shown = play(true);
    EXPECT_EQ(std::memcmp(&std::get<0>(plain), &std::get<0>(shown), sizeof std::get<0>(plain)), 0);
    EXPECT_EQ(std::get<1>(plain), std::get<1>(shown));
    EXPECT_EQ(std::get<2>(plain), std::get<2>(shown));
}

}  // namespace
}  // namespace velmor
