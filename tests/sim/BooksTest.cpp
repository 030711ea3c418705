// The books of a game: a sound game stays sound, and each kind of broken figure is found
// and told with the game's date.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/Random.h"
#include "model/Game.h"
#include "sim/Books.h"

namespace velmor::sim {
namespace {

// One way to spoil a sound game, with the words the books must then use for it.
struct Breakage {
    const char* what;
    std::function<void(Game&)> breakIt;
    // A piece of the fault's line.
    const char* told;
    // Found by the check after every day, not only by the whole one.
    bool daily;
};

class BooksTest : public ::testing::Test {
  protected:
    // Besides the framework's call before a test, the tests below call this again for each case.
    // It must therefore set up everything itself: the seed comes first, so that each call builds
    // the same game, and the old game is replaced.
    void SetUp() override {
        engine::Random::Seed(4);
        game_ = std::make_unique<Game>(2, 6);
        // A few days in, so every company has its price and the users their holdings.
        for (int day = 0; day < 40; ++day) {
            game_->newDay();
        }
        // The shares given to the user are taken from those available, because the books compare
        // all shares of a company with its share count. Changing one side alone would be a fault
        // already.
        game_->user.stocks[3] = 1'000;
        game_->businesses.BusinessAt(3).availableStocks -= 1'000;
    }
    std::unique_ptr<Game> game_;
};

// Any 800 days in a row hold at least two New Year's days, so the yearly changes are passed as
// well as the plain days. The fault is read once, after the loop.
TEST_F(BooksTest, ASoundGameStaysSound) {
    Books books(*game_);
    for (int day = 0; day < 800; ++day) {
        game_->newDay();
        books.AfterDay(*game_);
        books.Check(*game_);
    }
    EXPECT_EQ(books.Fault(), std::nullopt);
}

// Each breakage goes through three stages: the untouched game must be sound, AfterDay must find
// the damage exactly when daily is set, and Check must find it in any case.
TEST_F(BooksTest, EachBrokenFigureIsFound) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Breakage breakages[] = {
        {"cash no number", [nan](Game& g) { g.user.money = nan; }, "your cash is no number", true},
        {"an opponent's worth infinite",
         [](Game& g) { g.AIs[2].worth = std::numeric_limits<double>::infinity(); },
         "net worth is no number", false},
        {"a share price no number", [nan](Game& g) { g.businesses.BusinessAt(7).stockPrice = nan; },
         "share price", true},
        {"a negative holding",
         [](Game& g) {
             // Going from 1,000 shares to -5 takes away 1,005, which are put back as available.
             // The total stays right, so the negative holding is the one thing wrong.
             g.user.stocks[3] = -5;
             g.businesses.BusinessAt(3).availableStocks += 1'005;
         },
         "you hold -5 shares of company 3", true},
        {"shares made from nothing", [](Game& g) { g.AIs[0].stocks[12] += 10; },
         "not the share count", true},
        {"shares lost", [](Game& g) { g.businesses.BusinessAt(24).availableStocks -= 1; },
         "not the share count", true},
        {"market shares adding up to more than one",
         [](Game& g) { g.businesses.BusinessAt(10).percentage += 1e-6; },
         "Pharmaceutical's market shares add up to", true},
        {"a property's value no number",
         [nan](Game& g) {
             // The user gets a property first, so that there is one to spoil. The emptied place is
             // then erased, or the list would keep an entry without a house.
             g.user.realEstate->Add(std::move(g.availableHouses.front()));
             g.availableHouses.erase(g.availableHouses.begin());
             g.user.realEstate->usersHomes.back()->actualValue = nan;
         },
         "a property is no number", false},
    };
    for (const Breakage& b : breakages) {
        // A fresh game for each breakage; otherwise the damage of the last one would fail the
        // soundness check below.
        SetUp();
        Books books(*game_);
        books.Check(*game_);
        ASSERT_EQ(books.Fault(), std::nullopt) << b.what;
        b.breakIt(*game_);
        books.AfterDay(*game_);
        // Compared both ways: a daily check that finds a fault marked as not daily fails here too.
        EXPECT_EQ(books.Fault().has_value(), b.daily) << b.what;
        books.Check(*game_);
        ASSERT_TRUE(books.Fault().has_value()) << b.what;
        EXPECT_NE(books.Fault()->find(b.told), std::string::npos)
            << b.what << ": " << *books.Fault();
        EXPECT_EQ(books.Fault()->rfind(game_->date.ShortText() + ": ", 0), 0u) << *books.Fault();
    }
}

TEST_F(BooksTest, OpponentsLeaveOnlyOnANewYearsDayOneAtATime) {
    // Moves opponents from the end of one list to the other, so none is lost from the game. The
    // move comes before pop_back, which destroys the place it was in.
    const auto leave = [](Game& g, int howMany) {
        for (int i = 0; i < howMany; ++i) {
            g.EliminatedPlayers.push_back(std::move(g.AIs.back()));
            g.AIs.pop_back();
        }
    };
    struct Case {
        engine::Date day;
        int leaving;
        bool sound;
    };
    // The day before and the day after New Year's Day stand beside the day itself, and two leaving
    // at once is a fault even on the right day.
    const Case cases[] = {
        {engine::Date(2021, 1, 1), 1, true},  {engine::Date(2021, 1, 1), 0, true},
        {engine::Date(2021, 1, 2), 1, false}, {engine::Date(2021, 12, 31), 1, false},
        {engine::Date(2021, 1, 1), 2, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Books books(*game_);
        // The date is set by hand, after the books have seen the full list of opponents. No day is
        // played, so the date and the leaving are all that differs.
        game_->date = c.day;
        leave(*game_, c.leaving);
        books.AfterDay(*game_);
        EXPECT_EQ(!books.Fault().has_value(), c.sound)
            << c.day.ShortText() << ", " << c.leaving << " leaving";
    }
}

}  // namespace
}  // namespace velmor::sim
