// The player's actions: what each check says and with which figures, what each move did,
// and that every move takes exactly the draws of the game's own operation.
#include "control/PlayerActions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "control/GameHandler.h"
#include "control/SaveFormat.h"
#include "control/Truncate.h"
#include "engine/AdService.h"
#include "engine/DrawRecording.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "model/PropertyManagement.h"

namespace velmor {
namespace {

using engine::Random;
using Kind = PlayerAction::Kind;

// Gives each test a ten-day-old game from seed 21 as the session's current game. The actions
// object is handed no game, so a test changes the current game through the accessors below and
// then asks or acts.
class Actions : public ::testing::Test {
  protected:
    // The handler has to exist before Played runs, since Played calls newDay on it. The controller
    // and the scheduler are reset first so that the handler starts with nothing left over from an
    // earlier test.
    void SetUp() override {
        GameSession::Active().FreshController();
        engine::Preferences::UseMemoryOnly();
        engine::Scheduler::Main().Reset();
        handler = std::make_unique<GameHandler>();
        GameSession::Active().current = Played(21);
    }
    // The handler goes first, while the session and the clock it was built against are still as it
    // knew them. Both are then cleared for the next test.
    void TearDown() override {
        handler.reset();
        GameSession::Active().FreshController();
        engine::Scheduler::Main().Reset();
    }

    // A game of difficulty 2 against 8 opponents ten days on, from a seed: the same seed
    // gives the same game.
    std::shared_ptr<Game> Played(std::uint32_t seed) {
        // Seeding comes before the construction, so that draws made while the game is built follow
        // from the seed as well as those of the ten days.
        Random::Seed(seed);
        auto game = std::make_shared<Game>(2, 8);
        // newDay takes no game argument, so the new game is made current before the first day.
        // This also leaves it as the game that a following action works on.
        GameSession::Active().current = game;
        for (int day = 0; day < 10; ++day) {
            handler->newDay();
        }
        return game;
    }
    // Dereferences the current game, so neither this nor the accessors built on it may be used
    // once a test has set current to null. References got from it belong to that one game and must
    // not be kept across another call of Played.
    static Game& game() { return *GameSession::Active().current; }
    static Player& user() { return game().user; }
    static PropertyManagement& office() { return user().realEstate->management; }
    static const std::string& Name(int index) {
        return game().businesses.BusinessAt(index).GetName();
    }

    std::unique_ptr<GameHandler> handler;
    PlayerActions actions;
    engine::LogCapture quiet;
};

// Walks one table of situations over a single game. State set by one row stays for the next, so
// the order of the rows is part of the test.
TEST_F(Actions, EachCheckSaysWhyInFigures) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        PlayerAction move;
        bool allowed;
        std::string reason;
        // The limit depends on the kind of move: shares that the cash buys, shares held, the full
        // value of a property, or the number of employees the office holds.
        double price, cash, limit;
    };
    // These helpers return closures that run later, in the loop, so they capture their figures by
    // value. The game is looked up when the closure runs.
    const auto cash = [](double x) { return [x] { user().money = x; }; };
    // Fixes both price and cash so the affordable count is known: $10,000 at $500 gives 20 shares,
    // at $40 gives 250. With negative cash the count expected is 0, not a negative number.
    const auto priced = [](int index, double price, double money) {
        return [=] {
            game().businesses.BusinessAt(index).stockPrice = price;
            user().money = money;
        };
    };
    // Prices the first house and the first building alike, so one helper serves both down
    // payments: of $1,000,000 a house asks a tenth, $100,000, and a building a fifth, $200,000.
    // Cash exactly equal to the down payment is enough.
    const auto house = [](double value, double money) {
        return [=] {
            game().availableHouses.at(0)->actualValue = value;
            game().availableApartments.at(0)->actualValue = value;
            user().money = money;
        };
    };
    // Sets the office fields directly, without paying, and leaves cash alone. The rows using it
    // therefore expect the cash of an earlier row, such as $100,000 for the office already owned.
    // At level 2 the office holds 15, so 15 employees refuse a hire and 14 allow it.
    const auto staffed = [](int level, int employees) {
        return [=] {
            office().ownCompany = level > 0;
            office().officeLevel = level;
            office().employees = employees;
        };
    };
    // The expected names and prices are read while the table is built, before any setUp has run.
    // That holds for company 4 because the rows change the stock price of company 3 alone. The
    // upgrade rows need the level 1 office left by the row before them; there cash must exceed the
    // price, so $250,000 is refused and $250,001 passes.
    const Case cases[] = {
        {"no quantity", priced(3, 500, 10'000), PlayerAction::BuyShares(3, 0), false,
         "Pick a number of shares first", 500, 10'000, 20},
        {"cash below a share", priced(3, 500, 100), PlayerAction::BuyShares(3, 5), false,
         "Cash $100 buys no share of " + Name(3) + " (about $500 each)", 500, 100, 0},
        {"in debt", priced(3, 500, -2'400), PlayerAction::BuyShares(3, 5), false,
         "Cash -$2,400 buys no share of " + Name(3) + " (about $500 each)", 500, -2'400, 0},
        {"a purchase", priced(3, 40, 10'000), PlayerAction::BuyShares(3, 5), true, "", 40, 10'000,
         250},
        {"no such company", cash(10'000), PlayerAction::BuyShares(25, 5), false, "No such company",
         0, 10'000, 0},
        {"nothing held", [] { user().stocks[4] = 0, user().money = 10'000; },
         PlayerAction::SellShares(4, 5), false, "You hold no shares of " + Name(4),
         game().businesses.BusinessAt(4).stockPrice, 10'000, 0},
        {"a sale", [] { user().stocks[4] = 40, user().money = 10'000; },
         PlayerAction::SellShares(4, 5), true, "", game().businesses.BusinessAt(4).stockPrice,
         10'000, 40},
        {"a house's tenth", house(1'000'000, 99'999), PlayerAction::BuyHouse(0), false,
         "Not enough cash: down payment $100,000, cash $99,999", 100'000, 99'999, 1'000'000},
        {"a house paid down", house(1'000'000, 100'000), PlayerAction::BuyHouse(0), true, "",
         100'000, 100'000, 1'000'000},
        {"a building's fifth", house(1'000'000, 150'000), PlayerAction::BuyApartment(0), false,
         "Not enough cash: down payment $200,000, cash $150,000", 200'000, 150'000, 1'000'000},
        {"an offer gone", cash(1e9), PlayerAction::BuyHouse(500), false,
         "That offer is no longer on the market", 0, 1e9, 0},
        {"the office's price", cash(100'000), PlayerAction::BuyOffice(), false,
         "The office costs $250,000, cash $100,000", 250'000, 100'000, 0},
        {"an office owned", staffed(1, 0), PlayerAction::BuyOffice(), false,
         "You own a management office already", 250'000, 100'000, 0},
        {"an upgrade at its price", cash(250'000), PlayerAction::UpgradeOffice(), false,
         "An upgrade costs $250,000 and needs more cash than that: cash $250,000", 250'000, 250'000,
         0},
        {"an upgrade", cash(250'001), PlayerAction::UpgradeOffice(), true, "", 250'000, 250'001, 0},
        {"a full office", staffed(2, 15), PlayerAction::Hire(), false,
         "The office holds 15 employees: upgrade it to hire more", 0, 250'001, 15},
        {"room to hire", staffed(2, 14), PlayerAction::Hire(), true, "", 0, 250'001, 15},
        {"nobody to fire", staffed(2, 0), PlayerAction::Fire(), false, "No employee to fire", 0,
         250'001, 0},
        {"a stake's share", cash(1'000'000), PlayerAction::Stake(2), true, "", 25'000, 1'000'000,
         50'000},
        {"a stake's cap", cash(1'000'000), PlayerAction::Stake(3), true, "", 50'000, 1'000'000,
         100'000},
        {"a stake in debt", cash(-10), PlayerAction::Stake(0), false, "No cash to stake: cash -$10",
         0, -10, 10'000},
        {"a guess without a stake", cash(5), PlayerAction::CardGuess(true, 0, 3, 4), false,
         "Pick a stake first", 0, 5, 0},
        {"no debt", cash(5), PlayerAction::PayOff(), false, "No debt to pay off", 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        const ActionCheck check = actions.Check(c.move);
        EXPECT_EQ(check.allowed, c.allowed);
        EXPECT_EQ(check.reason, c.reason);
        // The figures are compared for refused moves too: a check fills in price, cash and limit
        // whether or not it allows the move.
        EXPECT_DOUBLE_EQ(check.price, c.price);
        EXPECT_DOUBLE_EQ(check.cash, c.cash);
        EXPECT_DOUBLE_EQ(check.limit, c.limit);
    }
}

// The loan is taken on the player directly, with no debt calculation after it, so the check has to
// find the $50,000 by itself.
TEST_F(Actions, TheBankChecksTheDebtAsItWillWorkItOut) {
    // A loan taken today counts at once, before the day's work sums the debt again.
    user().GetLoan(50'000, game().GetMarketCondition());
    // Two thirds of $10,000 is about $6,667, well under the $50,000 owed, so the bank refuses.
    user().worth = 10'000;
    const ActionCheck refused = actions.Check(PlayerAction::Borrow(10));
    EXPECT_FALSE(refused.allowed);
    EXPECT_EQ(refused.reason,
              "No loan: debt $50,000 is above two thirds of your net worth $10,000");
    // Two thirds of $1,000,000 is about $666,667, above the $50,000 debt, so the same request now
    // passes.
    user().worth = 1'000'000;
    user().CalcDebt();
    const ActionCheck allowed = actions.Check(PlayerAction::Borrow(10));
    EXPECT_TRUE(allowed.allowed);
    // The most that can be borrowed is a separate figure from the two-thirds test: $450,000 here,
    // not the $616,667 that would be left under two thirds.
    EXPECT_DOUBLE_EQ(allowed.limit, 450'000);
    EXPECT_EQ(actions.Check(PlayerAction::Borrow(0)).reason, "Pick an amount to borrow first");
    // Half a dollar does not count as cash to pay with, though the message rounds it up to $1.
    user().money = 0.5;
    EXPECT_EQ(actions.Check(PlayerAction::PayOff()).reason,
              "No cash to pay off debt with: cash $1");
    // Asking changes nothing: the debt stays as the day last found it.
    user().debt = 7;
    (void)actions.Check(PlayerAction::Borrow(10));
    // The loan is still owed, so a check that stored its own sum would have replaced the 7 with a
    // far larger debt.
    EXPECT_EQ(user().GetDebt(), 7);
}

// One long run on a single game, in which later steps rely on earlier ones: the sales need the 300
// shares bought, and hiring needs the office.
TEST_F(Actions, EachMoveSaysWhatItDid) {
    user().money = 2'000'000;
    const int company = 7;
    const ActionResult bought = actions.BuyShares(company, 300);
    EXPECT_TRUE(bought.done);
    EXPECT_EQ(bought.count, 300);
    EXPECT_EQ(user().stocks[company], 300);
    EXPECT_DOUBLE_EQ(bought.cash, user().money);
    // The amount is what actually left the player's cash, so it is measured against the $2,000,000
    // set above instead of being worked out from a share price.
    EXPECT_DOUBLE_EQ(bought.amount, 2'000'000 - user().money);
    EXPECT_EQ(bought.text, "Bought 300 shares of " + Name(company) + " for " +
                               Truncate::Dollars(Truncate::AddCommas(std::round(bought.amount))));

    const ActionResult sold = actions.SellShares(company, 1);
    EXPECT_EQ(sold.count, 1);
    // Finding the text at position 0 makes this a test of the beginning alone. The proceeds depend
    // on the market and are left open, while "1 share" pins the singular.
    EXPECT_EQ(sold.text.rfind("Sold 1 share of " + Name(company) + ", received $", 0), 0u);
    // More than the holding sells the holding.
    EXPECT_EQ(actions.SellShares(company, 10'000).count, 299);
    const ActionResult none = actions.SellShares(company, 10);
    EXPECT_FALSE(none.done);
    EXPECT_EQ(none.text, "You hold no shares of " + Name(company));

    // Cash is read just before the purchase because the earlier trades have moved it by amounts
    // the test does not fix.
    const double before = user().money;
    const ActionResult home = actions.BuyHouse(0);
    ASSERT_TRUE(home.done);
    EXPECT_EQ(home.count, 1);
    EXPECT_DOUBLE_EQ(home.amount, before - user().money);
    EXPECT_EQ(home.text.rfind("Bought a house: down payment $", 0), 0u);
    EXPECT_NE(home.text.find(", mortgage $"), std::string::npos);

    EXPECT_EQ(actions.BuyOffice().text, "Bought a management office for $250,000");
    // A second office is refused, and the level staying at 1 shows that the repeat did not act as
    // an upgrade.
    EXPECT_FALSE(actions.BuyOffice().done);
    EXPECT_EQ(office().GetOfficeLevel(), 1);
    EXPECT_EQ(actions.UpgradeOffice().text, "Office upgraded to level 2 for $250,000");
    EXPECT_EQ(actions.Hire().text, "Hired 1 employee: 1 now, $6,000 a month");
    EXPECT_EQ(actions.Fire().text, "Fired 1 employee: 0 now, $0 a month");
    const ActionResult noOne = actions.Fire();
    EXPECT_FALSE(noOne.done);
    EXPECT_EQ(noOne.count, 0);
    EXPECT_EQ(noOne.text, "No employee to fire");

    // Worth is set by hand, far above the debts run up so far, so that the two-thirds test cannot
    // stand in the way of the loan.
    user().worth = 10'000'000;
    const double cash = user().money;
    const ActionResult loan = actions.Borrow(40'000);
    EXPECT_TRUE(loan.done);
    // For a loan, count carries the bank's answer, 1 for granted and 0 for refused, while done
    // says whether the move did something. The two differ for the loan of nothing below.
    EXPECT_EQ(loan.count, 1);
    EXPECT_DOUBLE_EQ(loan.cash, cash + 40'000);
    EXPECT_EQ(loan.debt, user().GetDebt());
    EXPECT_EQ(loan.text, "Borrowed $40,000: debt " + Truncate::Dollars(Truncate::AddCommas(
                                                         static_cast<double>(loan.debt))));
    // A loan of nothing is granted all the same, as the bank grants it.
    const ActionResult nothing = actions.Borrow(0);
    EXPECT_FALSE(nothing.done);
    EXPECT_EQ(nothing.count, 1);
    EXPECT_EQ(nothing.text, "Pick an amount to borrow first");
    // With a worth of $1 the $40,000 already borrowed is far above two thirds of it, so the next
    // loan is refused.
    user().worth = 1;
    const ActionResult refused = actions.Borrow(1'000);
    EXPECT_EQ(refused.count, 0);
    // Cash is still just the one loan above its earlier value, so neither the empty loan nor the
    // refused one paid anything out.
    EXPECT_DOUBLE_EQ(refused.cash, cash + 40'000);
    EXPECT_EQ(refused.text.rfind("No loan: debt $", 0), 0u);

    // The cash at hand may not cover everything owed, so the test asks for some payment and a
    // matching debt figure, not for a debt of zero.
    const ActionResult paid = actions.PayOff();
    EXPECT_TRUE(paid.done);
    EXPECT_GT(paid.amount, 0);
    EXPECT_EQ(paid.debt, user().GetDebt());
    EXPECT_EQ(paid.text.rfind("Paid off $", 0), 0u);
}

// Covers both directions with a higher, a lower and an equal card. A tie loses whichever way the
// player guessed.
TEST_F(Actions, AGuessIsSettledFromTheTwoRanks) {
    const struct {
        bool higher;
        int faceUp, drawn;
        bool won;
    } cases[] = {{true, 3, 9, true},   {true, 9, 3, false}, {false, 9, 3, true},
                 {false, 3, 9, false}, {true, 5, 5, false}, {false, 5, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.higher << c.faceUp << c.drawn);
        // Cash is put back for each row, so a stake of $250 must end at exactly $1,250 or $750. A
        // lost guess still counts as done.
        user().money = 1'000;
        const ActionResult r = actions.CardGuess(c.higher, 250, c.faceUp, c.drawn);
        EXPECT_EQ(r.won, c.won);
        EXPECT_TRUE(r.done);
        EXPECT_DOUBLE_EQ(user().money, c.won ? 1'250 : 750);
        EXPECT_EQ(r.text, c.won ? "Right! You won $250" : "Wrong: you lost $250");
    }
    user().money = 1'000;
    // Going from 3 to 9 would win this guess, so the unchanged $1,000 shows that a guess without a
    // stake is not settled at all.
    EXPECT_FALSE(actions.CardGuess(true, 0, 3, 9).done);
    EXPECT_DOUBLE_EQ(user().money, 1'000);
}

TEST_F(Actions, ManagementAndVideosChangeWhatTheySay) {
    // Managing is for a company the user controls; the game still writes what it is given.
    const ActionCheck refused = actions.Check(PlayerAction::ManageCompany(13, 33, 10, 5));
    EXPECT_FALSE(refused.allowed);
    EXPECT_EQ(refused.reason, "You hold 0 shares of " + game().businesses.BusinessAt(13).GetName() +
                                  ": managing it takes more than 5,000,000,000");
    // Control takes more than the threshold, so one share above it is the smallest holding that
    // passes.
    user().stocks[13] = Player::kControlShares + 1;
    EXPECT_TRUE(actions.Check(PlayerAction::ManageCompany(13, 33, 10, 5)).allowed);
    const ActionResult managed = actions.ManageCompany(13, 33, 10, 5);
    const Business& company = game().businesses.BusinessAt(13);
    // The expected value is divided as float and then widened, because the comparison is exact:
    // 33.0f / 100.0f widened to double is not the same number as the double 0.33.
    EXPECT_EQ(company.GetMarketingPercentage(), static_cast<double>(33.0f / 100.0f));
    EXPECT_EQ(company.GetCompetitionPercentage(), static_cast<double>(10.0f / 100.0f));
    EXPECT_EQ(company.GetProductSalesPercentage(), static_cast<double>(5.0f / 100.0f));
    EXPECT_EQ(managed.text, company.GetName() +
                                " spends 33% on marketing, 10% on competition and 5% on "
                                "product sales");
    // Companies run from 0 to 24, so 25 is the first index past the end and must be refused
    // without touching a company.
    EXPECT_FALSE(actions.ManageCompany(25, 1, 1, 1).done);

    // No video yet: one is asked for; loaded, the next press shows it.
    engine::AdService::Reset();
    auto& video = engine::AdService::Video();
    const ActionResult asked = actions.WatchVideo();
    EXPECT_FALSE(asked.done);
    EXPECT_EQ(asked.check.reason, "No video is ready yet: one is on its way");
    // The refused press was not without effect: it began the loading that the next press relies
    // on.
    EXPECT_EQ(video.GetState(), engine::AdService::RewardedVideo::State::Loading);
    // Moves the virtual clock slightly past the loading delay, so the video is ready without any
    // real waiting.
    engine::Scheduler::Main().Advance(engine::AdService::loadDelaySeconds + 0.1);
    const ActionResult shown = actions.WatchVideo();
    EXPECT_TRUE(shown.done);
    EXPECT_TRUE(shown.check.allowed);
    EXPECT_EQ(video.GetState(), engine::AdService::RewardedVideo::State::Showing);
    // The ad service is reached through static calls and TearDown does not reset it, so the
    // showing video is cleared here.
    engine::AdService::Reset();

    // A reward adds 120 months to those remaining, and count gives the total: 120 after the first,
    // 240 after the second.
    EXPECT_EQ(actions.VideoReward().count, 120);
    EXPECT_EQ(actions.VideoReward().text, "Revenue boost: 240 months left");
    // A negative remainder counts as zero, so the reward gives 120 months and not 117.
    GameSession::Active().BonusRevenueMonthsRemaining = -3;
    EXPECT_EQ(actions.VideoReward().count, 120);
    // Without a game the videos still pay; nothing else can be done.
    GameSession::Active().current = nullptr;
    // The months are kept in the session, not in the game, so the 120 from before is still there
    // and becomes 240 with no current game.
    EXPECT_EQ(actions.VideoReward().count, 240);
    const ActionResult noGame = actions.BuyShares(3, 5);
    EXPECT_FALSE(noGame.done);
    EXPECT_EQ(noGame.text, "No game");
}

// Every move made twice on the same game from the same random state, once through the
// game's own operation and once as an action: the same draws, the same game after.
TEST_F(Actions, EachMoveTakesTheDrawsOfTheGamesOwnOperation) {
    // The draws flag says whether the move is expected to use random numbers at all.
    struct Case {
        const char* what;
        PlayerAction move;
        std::function<void(Game&)> operation;
        bool draws;
    };
    // The game's share operations take the quantity first and the company second, the reverse of
    // the actions. Company 17 is place 2 of industry 3, with five companies to an industry: 3 * 5
    // + 2 = 17.
    const Case cases[] = {
        {"a purchase", PlayerAction::BuyShares(8, 700), [](Game& g) { g.BuyStocks(700, 8); }, true},
        // The market quotes a purchase of no shares all the same.
        {"no shares", PlayerAction::BuyShares(8, 0), [](Game& g) { g.BuyStocks(0, 8); }, true},
        {"a sale", PlayerAction::SellShares(2, 50), [](Game& g) { g.SellStocks(50, 2); }, false},
        {"a house", PlayerAction::BuyHouse(1), [](Game& g) { g.BuyHouse(1); }, true},
        {"a building", PlayerAction::BuyApartment(0), [](Game& g) { g.BuyApartment(0); }, true},
        {"a loan", PlayerAction::Borrow(30'000),
         [](Game& g) {
             if (g.user.CanGetLoan()) {
                 g.user.GetLoan(30'000, g.GetMarketCondition());
                 // The debt is summed again as part of the loan, because the snapshots compared
                 // below would differ if one side left the old figure standing.
                 g.CalcDebt();
             }
         },
         true},
        {"a pay-off", PlayerAction::PayOff(),
         [](Game& g) {
             g.PayMortgagesB();
             g.CalcDebt();
         },
         false},
        {"the maximum quoted", PlayerAction::QuoteMaximum(17),
         [](Game& g) { (void)g.businesses.GetIndustry(3)->CanBuyQuantity(2, g.user.money); }, true},
        {"a row quoted", PlayerAction::QuotePrice(17),
         [](Game& g) { (void)g.businesses.BusinessAt(17).GetStockCost(); }, true},
        {"the office", PlayerAction::BuyOffice(), [](Game& g) { g.BuyOffice(); }, false},
        {"the efficiency", PlayerAction::Efficiency(),
         [](Game& g) { g.user.realEstate->UpdateManagementEfficency(); }, false},
        {"the graph's sample", PlayerAction::SampleWorths(),
         [](Game& g) {
             for (Player& p : g.AIs) {
                 p.UpdateNetWorthHistorical();
             }
             g.user.UpdateNetWorthHistorical();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds the whole game anew for either run, so the second cannot inherit anything from
        // the first.
        const auto play = [&](bool asAction) {
            const std::shared_ptr<Game> g = Played(33);
            // Enough cash for the purchases in the table and 80 shares of company 2, so that the
            // sale of 50 can go through in full.
            g->user.money = 3'000'000;
            g->user.stocks[2] = 80;
            // Taken after the ten days and just before the move, so it shows where the move's own
            // draws begin.
            const Random::State from = Random::GetState();
            std::ostringstream draws;
            {
                // The inner block ends the recorder before the text is read and the snapshot
                // taken, so the recording covers the move alone.
                engine::DrawRecorder recorder(draws);
                if (asAction) {
                    // Do is called without asking Check first. The row with no shares is one that
                    // Check refuses, and it must still take the market's draws.
                    actions.Do(c.move);
                } else {
                    c.operation(*g);
                }
            }
            return std::make_tuple(draws.str(), SaveFormat::Snapshot(*g), from);
        };
        const auto [operationDraws, operationGame, from] = play(false);
        const auto [actionDraws, actionGame, fromAgain] = play(true);
        // Both runs must start from the same random state, otherwise the comparisons after this
        // one would prove nothing.
        EXPECT_EQ(from, fromAgain);
        EXPECT_EQ(actionDraws, operationDraws);
        // Two empty recordings would also be equal, so this makes sure that draws were seen where
        // they are expected and none where they are not.
        EXPECT_EQ(!actionDraws.empty(), c.draws);
        EXPECT_EQ(actionGame, operationGame);
    }
}

// Needs no game: moves are plain values that are written out and parsed. The figures are chosen to
// be hard to keep, such as a share count beyond 32 bits, 0.1, 1e300 and a fraction with many
// digits.
TEST(PlayerActionText, EachMoveReadsBackAsItWasWritten) {
    const PlayerAction moves[] = {
        PlayerAction::BuyShares(24, 5'000'000'001),
        PlayerAction::SellShares(0, 1),
        PlayerAction::BuyHouse(3),
        PlayerAction::BuyApartment(0),
        PlayerAction::BuyOffice(),
        PlayerAction::UpgradeOffice(),
        PlayerAction::Hire(),
        PlayerAction::Fire(),
        PlayerAction::Borrow(0.1),
        PlayerAction::Borrow(1e300),
        PlayerAction::PayOff(),
        PlayerAction::CardGuess(true, 26.80616920847977, 12, 0),
        PlayerAction::CardGuess(false, 0, 5, 5),
        PlayerAction::ManageCompany(13, 33.3f, 0.1f, 66.6f),
        PlayerAction::VideoReward(),
        PlayerAction::QuoteMaximum(9),
        PlayerAction::QuotePrice(17),
        PlayerAction::SampleWorths(),
        PlayerAction::Efficiency(),
    };
    for (const PlayerAction& move : moves) {
        SCOPED_TRACE(move.Text());
        const auto read = PlayerAction::Parse(move.Text());
        // An assertion that stops the test, because the next line dereferences the result.
        ASSERT_TRUE(read);
        // Equality is exact, so the text must carry enough digits to give back the very same
        // number.
        EXPECT_EQ(*read, move);
        EXPECT_TRUE(move.Recorded());
    }
    // Pins the written form itself, since a round trip alone would still pass if writing and
    // reading changed together.
    EXPECT_EQ(PlayerAction::CardGuess(true, 0.1, 12, 0).Text(), "card-guess higher 0.1 12 0");
    // Picking a stake and asking for a video are moves that are not recorded, unlike the guess and
    // the reward that can follow them.
    EXPECT_FALSE(PlayerAction::Stake(1).Recorded());
    EXPECT_FALSE(PlayerAction::WatchVideo().Recorded());
    // Parsing is strict: an empty line, an unknown move, a missing or surplus argument, a word
    // where a number belongs, an unknown direction and a fraction for an index all give no move.
    for (const char* text :
         {"", "jump 3", "buy-shares 3", "buy-shares 3 x", "borrow", "card-guess sideways 1 2 3",
          "hire 1", "manage 1 2 3", "buy-house 1.5"}) {
        EXPECT_FALSE(PlayerAction::Parse(text)) << text;
    }
}

}  // namespace
}  // namespace velmor
