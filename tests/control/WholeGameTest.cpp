// Whole games with the real random source, played through the controller as the
// headless runner plays them: whatever happens, the books always balance.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "control/GameHandler.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"

namespace velmor {
namespace {

using engine::Preferences;

class WholeGame : public ::testing::Test {
  protected:
    void SetUp() override {
        Preferences::UseMemoryOnly();
        engine::Scheduler::Main().Reset();
    }
    void TearDown() override { engine::Scheduler::Main().Reset(); }

    // What is wrong with the game as it stands, if anything.
    static std::string Fault(Game& game) {
        std::ostringstream out;
        auto money = [&](const Player& p) {
            if (!std::isfinite(p.money) || !std::isfinite(p.worth)) {
                out << p.name << " has money " << p.money << " and worth " << p.worth << "; ";
            }
        };
        // Each day's net worths are worked out with the debts as they last stood: a debt
        // behind its records (a loan, a mortgage, a payment or a pay-off since) is a fault.
        auto debt = [&](Player& p) {
            const std::int64_t used = p.debt;
            p.CalcDebt();
            if (p.debt != used) {
                out << p.name << " was valued owing " << used << " but owes " << p.debt << "; ";
            }
        };
        money(game.user);
        debt(game.user);
        for (Player& p : game.AIs) {
            money(p);
            debt(p);
        }
        for (int i = 0; i < 5; ++i) {
            double shares = 0;
            for (const Business& b : game.businesses.GetIndustry(i)->businesses) {
                shares += b.percentage;
            }
            if (game.date > engine::Date(2018, 1, 1) && std::fabs(shares - 1) > 1e-9) {
                out << "industry " << i << " shares add up to " << shares << "; ";
            }
        }
        for (int c = 0; c < 25; ++c) {
            double held = game.user.stocks[c];
            for (const Player& p : game.AIs) {
                held += p.stocks[c];
            }
            for (const Player& p : game.EliminatedPlayers) {
                held += p.stocks[c];
            }
            const double pool = game.businesses.BusinessAt(c).availableStocks;
            if (held + pool != Business::kShareCount) {
                out << "company " << c << ": " << held << " held and " << pool << " free; ";
            }
        }
        return out.str();
    }

    struct Outcome {
        bool ended = false;
        engine::Date lastDay;
        std::string fault;
        std::string rank;  // as the game-over screen shows it
    };

    // A player who buys what the cash allows now and then, borrows and pays off, so that
    // games run long and every kind of holding and debt comes up.
    static void Move(GameHandler& controller, Game& game, std::mt19937& choices) {
        const int roll = std::uniform_int_distribution<int>(0, 99)(choices);
        Player& user = game.user;
        if (roll < 4) {
            game.BuyHouse(0);
        } else if (roll < 7) {
            game.BuyApartment(0);
        } else if (roll < 10) {
            const int company = roll * 7 % 25;
            controller.BuyStocks(controller.UpdateMaxStockAmount(company / 5, company % 5) / 2,
                                 company);
        } else if (roll < 11) {
            GameHandler::SellStocks(1'000'000, roll % 25);
        } else if (roll < 12 && user.CanGetLoan()) {
            user.GetLoan(user.CanGetLoanAmount() * 0.5, game.marketCondition);
            game.CalcDebt();
        } else if (roll < 13) {
            controller.PayMortgagesB();
        } else if (roll < 14) {
            controller.BuyOffice();
            user.UpgradeOffice();
            user.realEstate->management.HireEmployee();
            user.realEstate->UpdateManagementEfficency();
        }
    }

    enum class User { Idle, Moving, Rich };

    // Plays a game of a difficulty through the controller until it ends or for at most
    // a number of years, dismissing every banner at once.
    static Outcome Play(int difficulty, int opponents, unsigned seed, int years, User style,
                        int gamesPlayed) {
        std::mt19937 choices(seed);
        engine::Random::Seed(seed);
        Preferences::SetInt("Difficulty", difficulty);
        Preferences::SetInt("numAIs", opponents);
        Preferences::SetInt("gamesPlayed", gamesPlayed);
        GameHandler controller;
        controller.Show();
        controller.NewGame();
        GameSession::Active().start = true;
        engine::Component::RunFrame();

        Outcome outcome;
        const std::shared_ptr<Game> game = GameSession::Active().current;
        if (style == User::Rich) {
            game->user.money = 1e100;  // never the poorest: the game runs until it is won
        }
        const engine::Date end(2018 + years, 1, 1);
        while (game->date < end) {
            const std::size_t before = game->AIs.size();
            if (!engine::Scheduler::Main().RunNext()) {
                outcome.fault = "the clock stopped";
                break;
            }
            if (GameSession::Active().current != game) {
                outcome.ended = true;
                outcome.lastDay = game->date;
                break;
            }
            const bool newYear = game->date.Month() == 1 && game->date.Day() == 1;
            if (game->AIs.size() != before && !newYear) {
                outcome.fault = "an opponent left on " + game->date.ShortText();
            }
            if (outcome.fault.empty()) {
                outcome.fault = Fault(*game);
            }
            if (!outcome.fault.empty()) {
                outcome.fault += " on " + game->date.ShortText();
                break;
            }
            if (!GameSession::Active().playing) {
                GameSession::Active().Instance->Resume();  // a banner, dismissed at once
            }
            if (style == User::Moving) {
                Move(controller, *game, choices);
            }
        }
        outcome.lastDay = game->date;
        outcome.rank = controller.GameOverRank.text;
        return outcome;
    }
};

TEST_F(WholeGame, GamesEndOnlyOnANewYearAndTheBooksBalance) {
    engine::LogCapture quiet;
    const struct {
        int difficulty;
        int opponents;
    } settings[] = {{0, 15}, {1, 20}, {2, 25}, {3, 30}, {4, 35}};
    for (const auto& s : settings) {
        for (unsigned seed = 1; seed <= 2; ++seed) {
            const User style = seed == 1 ? User::Moving : User::Idle;
            const Outcome o = Play(s.difficulty, s.opponents, seed, 60, style, 1);
            EXPECT_EQ(o.fault, "") << "difficulty " << s.difficulty << ", seed " << seed;
            EXPECT_TRUE(o.ended) << "difficulty " << s.difficulty << ", seed " << seed
                                 << " still running on " << o.lastDay.ShortText();
            EXPECT_EQ(o.lastDay.Month(), 1);
            EXPECT_EQ(o.lastDay.Day(), 1);
            // In the first games the user is shielded until 2024.
            EXPECT_GE(o.lastDay.Year(), 2025);
        }
    }
}

TEST_F(WholeGame, AUserNeverThePoorestWinsWhenTheLastOpponentGoes) {
    engine::LogCapture quiet;
    const struct {
        int difficulty;
        int opponents;
        int gamesPlayed;
        int lastYear;  // one opponent a year, from 2019 or, in the first games, from 2020
    } cases[] = {{0, 15, 4, 2033}, {2, 25, 0, 2044}, {4, 35, 9, 2053}};
    for (const auto& c : cases) {
        const Outcome o = Play(c.difficulty, c.opponents, 3, 60, User::Rich, c.gamesPlayed);
        EXPECT_EQ(o.fault, "") << "difficulty " << c.difficulty;
        EXPECT_TRUE(o.ended) << "difficulty " << c.difficulty;
        EXPECT_EQ(o.lastDay.ShortText(), "1/1/" + std::to_string(c.lastYear))
            << "difficulty " << c.difficulty;
        EXPECT_EQ(o.rank, "1") << "difficulty " << c.difficulty;
    }
}

TEST_F(WholeGame, TheEndlessGameNeverEndsAndNobodyLeaves) {
    engine::LogCapture quiet;
    const Outcome o = Play(-1, 10, 7, 30, User::Moving, 5);
    EXPECT_EQ(o.fault, "");
    EXPECT_FALSE(o.ended);
    EXPECT_EQ(o.lastDay.ShortText(), "1/1/2048");
    EXPECT_EQ(GameSession::Active().current->AIs.size(), 10u);
    EXPECT_TRUE(GameSession::Active().current->EliminatedPlayers.empty());
}

TEST_F(WholeGame, EveryDayTheDebtsBehindTheNetWorthsStandAsTheRecordsHold) {
    engine::LogCapture quiet;
    // Many short games at every difficulty, the user borrowing, buying on mortgages and
    // paying off, the opponents buying, paying off and leaving.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        const int difficulty = static_cast<int>(seed % 6) - 1;
        const Outcome o = Play(difficulty, 35, seed, 4, User::Moving, 4);
        EXPECT_EQ(o.fault, "") << "difficulty " << difficulty << ", seed " << seed;
    }
}

}  // namespace
}  // namespace velmor
