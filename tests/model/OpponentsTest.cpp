// The computer opponents: their names, their investing on the 14th, the yearly
// elimination with the user's protection in the first games, the end of the game with
// its rank and credits, and the richest opponent shown on the display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "model/Game.h"
#include "support/PinnedDraws.h"
#include "support/RecordingSeam.h"

namespace velmor {
namespace {

using engine::Date;
using engine::ScriptedRandom;
using support::PinnedDraws;
using Calls = std::vector<std::string>;

// The order is part of the expectation, since other tests pick names by place: 40 is the first
// "Diana", 41 "Fenwick" and 44 the second "Diana". Moving or adding an entry shifts those places
// and the bound of 74 on the first name draw.
const std::vector<std::string> kNames = {
    "Bertram",   "Orrin",     "Marisol",     "Greta",          "Jake",    "Jordan",
    "Sam",       "Ysolde",    "John",        "Bill",           "Josh",    "Nikita",
    "Chris",     "Dan",       "Elena",       "Frank",          "George",  "Heidi",
    "Ian",       "Isaac",     "Jessi",       "Kevin",          "Liam",    "Morgan",
    "Nate",      "Oscar",     "Peter",       "Quinn",          "Raven",   "Tasha",
    "Umar",      "Thessaly",  "William",     "Xaviar",         "Zach",    "Abby",
    "Prudence",  "Rex Volta", "Dorian Feed", "Cash Hoardwell", "Diana",   "Fenwick",
    "Gabby",     "Maggie",    "Diana",       "Becky",          "Noah",    "Emma",
    "Nicole",    "Logan",     "Amelia",      "Mason",          "Daniel",  "Thomas",
    "Sebastian", "Alice",     "Tobias",      "Ethan",          "Jack",    "Ryan",
    "Ethan",     "Robert",    "Cooper",      "Chase",          "Storm",   "Kevin",
    "Taylor",    "Alex",      "Tucker",      "Hunter",         "Spencer", "Travis",
    "Shawn",     "Kade",      "Jade",
};

// A participant whose net worth is its cash: no shares, no property, no debt.
void WorthOnlyCash(Player& player, double money) {
    // Only the participant's own holdings are cleared; the shares are not handed back to the
    // companies. The stored worth is left alone too, so a test that depends on it sets it
    // afterwards.
    player.stocks.fill(0);
    player.realEstate = std::make_unique<RealEstate>();
    player.mortgages.clear();
    player.loan = nullptr;
    player.money = money;
}

// Each test gets its own seam and log. Building a game may already leave calls in the seam, so
// tests that check calls or endings run Forget just before the step they examine. What is recorded
// afterwards then comes from that step alone.
class Opponents : public ::testing::Test {
  protected:
    // The generator is seeded before the game is built because the constructor draws the
    // opponents' names and prestige levels. With the seed set later, those draws would depend on
    // whichever test ran before.
    static std::unique_ptr<Game> Seeded(int difficulty, int opponents, unsigned seed = 3) {
        engine::Random::Seed(seed);
        auto game = std::make_unique<Game>(difficulty, opponents);
        return game;
    }

    support::RecordingSeam seam;
    engine::LogCapture log;
};

// The whole list is compared, so a change of order fails as well as a missing name. Calling
// InitNames on a game that already exists must also leave exactly 75 entries, not a list that has
// grown.
TEST_F(Opponents, SeventyFiveNamesInOrderThreeOfThemTwice) {
    Game game;
    game.InitNames();
    EXPECT_EQ(game.names, kNames);
    // This checks the table above rather than the game: the tests on drawn names need these pairs,
    // and a name corrected in only one of its two places would quietly remove one.
    for (const char* twice : {"Diana", "Ethan", "Kevin"}) {
        EXPECT_EQ(std::count(kNames.begin(), kNames.end(), twice), 2) << twice;
    }
}

TEST_F(Opponents, ADrawnNameLeavesTheListAsItsFirstEntry) {
    // Each opponent draws its name, then its eight prestige levels (here all 0). The
    // second "Diana" is drawn first: the first "Diana" leaves the list, so the next draw
    // of place 40 finds "Fenwick".
    PinnedDraws draws({44, 0, 0, 0, 0, 0, 0, 0, 0,  //
                       40, 0, 0, 0, 0, 0, 0, 0, 0,  //
                       0,  0, 0, 0, 0, 0, 0, 0, 0},
                      PinnedDraws::Rest::Lowest);
    // The pinned draws have to be in place before this line, as the constructor takes all 27 of
    // them: nine for each of three opponents.
    const Game game(2, 3);
    ASSERT_EQ(game.AIs.size(), 3u);
    EXPECT_EQ(game.AIs[0].name, "Diana");
    EXPECT_EQ(game.AIs[1].name, "Fenwick");
    EXPECT_EQ(game.AIs[2].name, "Bertram");
    std::vector<std::string> left = kNames;
    // The entries are erased from the highest place down, 41, 40 and then 0, so that no removal
    // shifts a place still to be erased. The second "Diana" stays in the list although hers was
    // the place drawn, because a name is removed by its text and the first match goes.
    left.erase(left.begin() + 41);  // Fenwick
    left.erase(left.begin() + 40);  // the first Diana
    left.erase(left.begin());       // Bertram
    EXPECT_EQ(game.names, left);
    // Every name is drawn from the whole list that is left.
    ASSERT_EQ(draws.Taken().size(), 27u);
    // With nine draws to an opponent, the name draws stand at 0, 9 and 18. Their upper bounds are
    // 74, 73 and 72, the last place in a list that is one shorter each time.
    for (std::size_t opponent = 0; opponent < 3; ++opponent) {
        const auto& pick = draws.Taken()[opponent * 9];
        EXPECT_EQ(pick.lowest, 0);
        EXPECT_EQ(pick.highest, 74 - static_cast<double>(opponent));
        EXPECT_TRUE(pick.whole);
    }
}

// Asking for 76 opponents when there are 75 names must give 75 opponents, not a nameless or
// repeated one. The sorted lists are compared with their repeats kept; a set would hide a "Diana"
// used once or three times.
TEST_F(Opponents, NoNameEntryIsUsedTwice) {
    for (const int asked : {75, 76}) {
        const auto game = Seeded(1, asked);
        std::vector<std::string> used;
        for (const Player& p : game->AIs) {
            used.push_back(p.name);
        }
        std::vector<std::string> all = kNames;
        std::sort(used.begin(), used.end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(used, all) << asked << " opponents asked for";
        EXPECT_TRUE(game->names.empty());
    }
}

TEST_F(Opponents, TheFourteenthsInvestingFollowsDebtBoomAndTier) {
    // One opponent with 1,000,000 in cash and one open mortgage. Each case scripts every
    // draw; an opponent that invested where it should not, or drew otherwise, would ask
    // for a draw the script does not have. The market stands at 0.6, where a house draw
    // of 0.9 means "not this month", and in 2020 a shares draw of 0.9 does the same.
    const struct {
        // The label is streamed into every check of the case, because all cases share the same
        // lines and a failure would not otherwise tell which one broke.
        const char* name;
        int year;
        // The cases fix the limits on both sides: up to 19 months the opponent invests and may
        // then pay off, from 20 to 65 it only draws for paying off, and from 66 it draws nothing.
        // The over-borrowed opponent is outside this rule and still pays off at 70.
        int boomMonths;
        double tier;
        // This is the stored worth, and UpdateAI decides by it. An opponent with 1,000,000 in cash
        // and 100,000 owed would be worth 900,000 if worked out afresh, yet a stored 100,000 sends
        // it down the over-borrowed path. At 150,000, exactly 1.5 times the debt, it already
        // invests.
        double worth;
        double owed;
        // On the investing path the order is the chance to invest, the house, the shares from 2020
        // on, and the payoff. So {0.0, 0.9, 0.9, 0.79} in 2020 invests, is refused a house and
        // shares, and pays off since 0.79 is below 0.8. The over-borrowed path and the boom path
        // take a single draw, for the payoff.
        std::vector<double> draws;
        // Paying off clears the whole mortgage from cash in one step: 1,000,000 less 100,000
        // leaves 900,000. There is no partial payment in between.
        bool paysOff;
    } cases[] = {
        {"over-borrowed pays off below 0.67", 2019, 0, 0, 100'000, 100'000, {0.66}, true},
        {"over-borrowed, 0.67 keeps the debt", 2019, 0, 0, 100'000, 100'000, {0.67}, false},
        {"over-borrowed in a long boom", 2019, 70, 0, 100'000, 100'000, {0.1}, true},
        {"worth 1.5 times the debt invests", 2019, 0, 0, 150'000, 100'000, {0.0, 0.9, 0.79}, true},
        {"invests, then pays off below 0.8", 2019, 0, 0, 1e6, 100'000, {0.99, 0.9, 0.79}, true},
        {"invests, 0.8 keeps the debt", 2019, 0, 0, 1e6, 100'000, {0.99, 0.9, 0.8}, false},
        {"a rich user's tier 7 leaves a chance of 0.3",
         2019,
         0,
         7,
         1e6,
         100'000,
         {0.29, 0.9, 0.79},
         true},
        {"tier 7, 0.31 does nothing", 2019, 0, 7, 1e6, 100'000, {0.31}, false},
        {"from 2020 shares are tried too", 2020, 0, 0, 1e6, 100'000, {0.0, 0.9, 0.9, 0.79}, true},
        {"19 boom months still invest", 2019, 19, 0, 1e6, 100'000, {0.5, 0.9, 0.79}, true},
        {"20 boom months only pay off", 2019, 20, 0, 1e6, 100'000, {0.79}, true},
        {"20 boom months, 0.8 keeps the debt", 2019, 20, 0, 1e6, 100'000, {0.8}, false},
        {"65 boom months only pay off", 2019, 65, 0, 1e6, 100'000, {0.79}, true},
        {"66 boom months do nothing", 2019, 66, 0, 1e6, 100'000, {}, false},
    };
    for (const auto& c : cases) {
        const auto game = Seeded(2, 1);
        game->date = Date(c.year, 5, 14);
        game->marketCondition = 0.6;
        game->marketMaxConditionMonths = c.boomMonths;
        game->RealEstateCheckpoint = c.tier;
        Player& p = game->AIs[0];
        WorthOnlyCash(p, 1'000'000);
        p.mortgages.push_back(std::make_shared<Mortgage>(c.owed, 0.05));
        p.worth = c.worth;
        const engine::LogCapture lines;
        // The script is made after the game, so that the constructor's draws do not use it up, and
        // it ends with the loop's pass, so the next game is built from the seeded generator again.
        ScriptedRandom script({});
        for (double d : c.draws) {
            script.Add({d});
        }

        game->UpdateAI();

        // Nothing left over means that every scripted draw was asked for. Since the script has no
        // spare ones either, the number of draws is fixed from both sides.
        EXPECT_EQ(script.Remaining(), 0u) << c.name;
        // The debt is worked out again from the mortgages before it is read, as GetDebt by itself
        // could return a figure from before the payoff.
        p.CalcDebt();
        EXPECT_EQ(p.GetDebt(), c.paysOff ? 0 : static_cast<std::int64_t>(c.owed)) << c.name;
        EXPECT_EQ(p.money, c.paysOff ? 1'000'000 - c.owed : 1'000'000) << c.name;
        EXPECT_FALSE(lines.Contains("Buying for:")) << c.name;
    }
}

TEST_F(Opponents, AnOpponentBuysAHouseWorthTenTimesItsBudget) {
    // The draws: whether the market allows it, which share range, the share. Whatever
    // follows (the house's own draws) comes from the generator.
    const struct {
        // The first draw is weighed against the market: at 0.6 a draw of 0.3 passes and 0.5 does
        // not, while at 0.5 even 1.0 passes. A refusal ends the attempt there, which is why that
        // case lists one draw.
        const char* name;
        double condition;
        double money;
        std::vector<double> draws;
        // The budget is the cash times the share drawn: 80,000 times 0.125 is 10,000, which buys a
        // house with a base value of 100,000. The limit of 5,000 is exclusive: 40,000 gives
        // exactly 5,000 and buys nothing, 40,008 gives 5,001 and buys. The shares are eighths or
        // quarters, which a double holds exactly, so rounding cannot tip a case over the limit.
        double budget;  // 0: nothing bought
    } cases[] = {
        {"a high market holds it back", 0.6, 80'000, {0.5}, 0},
        {"a high market lets it through", 0.6, 80'000, {0.3, 0.5, 0.125}, 10'000},
        {"a market of 0.5 never holds it back", 0.5, 80'000, {1.0, 0.5, 0.25}, 20'000},
        {"r of 0.67 draws the larger share", 0.3, 80'000, {0.0, 0.67, 0.875}, 70'000},
        {"a budget of 5,000 buys nothing", 0.3, 40'000, {0.0, 0.5, 0.125}, 0},
        {"a budget just above 5,000 buys", 0.3, 40'008, {0.0, 0.5, 0.125}, 5'001},
    };
    for (const auto& c : cases) {
        const auto game = Seeded(2, 1);
        game->marketCondition = c.condition;
        Player& p = game->AIs[0];
        WorthOnlyCash(p, c.money);
        const engine::LogCapture lines;
        PinnedDraws draws({});
        for (double d : c.draws) {
            draws.Add(d);
        }

        game->tryToBuyRealEstate(p);

        EXPECT_EQ(draws.Remaining(), 0u) << c.name;
        // A refused purchase must leave no trace: no house, no cash spent, no mortgage and no log
        // line.
        if (c.budget == 0) {
            EXPECT_EQ(p.realEstate->Count(), 0) << c.name;
            EXPECT_EQ(p.money, c.money) << c.name;
            EXPECT_TRUE(p.mortgages.empty()) << c.name;
            EXPECT_FALSE(lines.Contains("Buying for:")) << c.name;
            continue;
        }
        // This has to stop the test when it fails, because the next line takes the first house and
        // an empty list has none.
        ASSERT_EQ(p.realEstate->Count(), 1) << c.name;
        const auto& house = *p.realEstate->usersHomes[0];
        EXPECT_DOUBLE_EQ(house.GetBaseValue(), 10 * c.budget) << c.name;
        ASSERT_EQ(p.mortgages.size(), 1u) << c.name;
        // The player's list and the house must hold the same mortgage object, not two equal ones;
        // otherwise a payment made through one would not show in the other.
        EXPECT_EQ(p.mortgages[0], house.GetMortgage()) << c.name;
        // A tenth of the house's price is paid down.
        EXPECT_DOUBLE_EQ(p.money, c.money - house.GetActualValue() / 10) << c.name;
        EXPECT_EQ(lines.Lines(), std::vector<std::string>{"Buying for:" + p.name}) << c.name;
    }
}

TEST_F(Opponents, SharesAreBoughtFrom2020WithATenthsChance) {
    // The draws: whether the market allows it, the 10 % chance, the company; then the
    // purchase's two quotes, pinned alike so that the market cannot refuse it.
    const struct {
        const char* name;
        int year;
        double condition;
        std::vector<double> draws;
        // The company is the whole part of the third draw: 24.999 gives 24, 12.5 gives 12 and 0.0
        // gives 0.
        int company;  // -1: nothing bought
    } cases[] = {
        {"never in 2019", 2019, 0.0, {}, -1},
        {"from 2020", 2020, 0.5, {0.24, 0.09, 24.999, 0, 0}, 24},
        {"a market of 0.5 needs a draw below 0.25", 2020, 0.5, {0.25}, -1},
        {"the chance is a tenth", 2020, 0.0, {0.49, 0.11}, -1},
        {"the first company", 2020, 0.0, {0.0, 0.0, 0.0, 0, 0}, 0},
        {"still a tenth in 2117", 2117, 0.0, {0.0, 0.11}, -1},
        {"more in 2118", 2118, 0.0, {0.0, 0.5, 12.5, 0, 0}, 12},
    };
    for (const auto& c : cases) {
        const auto game = Seeded(2, 1);
        // The market's day is played before any draw is scripted or pinned, because it takes draws
        // of its own that would use up the case's.
        game->businesses.NewDay(0.5);
        game->date = Date(c.year, 6, 14);
        game->marketCondition = c.condition;
        Player& p = game->AIs[0];
        WorthOnlyCash(p, 1'000'000);
        // Cases that buy nothing use a script with no spare draws, so going one step too far shows
        // up. For 2019 the script is empty: the year is checked before anything is drawn.
        if (c.company < 0) {
            ScriptedRandom script({});
            for (double d : c.draws) {
                script.Add({d});
            }
            game->tryToBuyStocks(p);
            EXPECT_EQ(script.Remaining(), 0u) << c.name;
            EXPECT_EQ(p.money, 1'000'000) << c.name;
            EXPECT_TRUE(std::all_of(p.stocks.begin(), p.stocks.end(), [](std::int64_t n) {
                return n == 0;
            })) << c.name;
            continue;
        }
        PinnedDraws draws({});
        for (double d : c.draws) {
            draws.Add(d);
        }
        game->tryToBuyStocks(p);
        EXPECT_EQ(draws.Remaining(), 0u) << c.name;
        // The bound is a float in the game and is recorded as a double, so the expected value
        // takes the same path; the double 24.999 is a slightly different number. Staying below 25
        // keeps the whole part within the 25 companies.
        EXPECT_EQ(draws.Taken()[2].highest, static_cast<double>(24.999f)) << c.name;
        for (int i = 0; i < 25; ++i) {
            EXPECT_EQ(p.stocks[static_cast<std::size_t>(i)] > 0, i == c.company)
                << c.name << ", company " << i;
        }
        // The number of shares is not fixed by the case, so only the direction is checked: cash
        // was spent.
        EXPECT_LT(p.money, 1'000'000) << c.name;
    }
}

// A game on 1 January of a year, with three opponents and a user whose net worths are
// their cash; the stored worths are stale, so only a fresh net worth decides.
std::unique_ptr<Game> NewYearsDay(int difficulty, int year, double user,
                                  const std::vector<double>& opponents) {
    engine::Random::Seed(5);
    auto game = std::make_unique<Game>(difficulty, static_cast<int>(opponents.size()));
    game->date = Date(year, 1, 1);
    WorthOnlyCash(game->user, user);
    // Negating the cash reverses the order: opponents with 300,000 and 100,000 are stored as
    // −300,000 and −100,000. An elimination that trusted the stored worths would pick the richest,
    // and the tests would see it.
    game->user.worth = -user;
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        WorthOnlyCash(game->AIs[i], opponents[i]);
        game->AIs[i].worth = -opponents[i];
    }
    // One ticket of 42 belongs to nobody in these small games. It serves as a mark: if it is still
    // there afterwards, the lotteries were not rebuilt.
    game->goodRNG = {42};
    game->badRNG = {42};
    return game;
}

// With up to three games played the user is shielded through 2024: in 2019 nobody goes, and from
// 2020 the poorest opponent goes even if the user is poorer. From 2025, or from the fourth game
// played on, the user at 50,000 goes before the opponent at 100,000. Difficulty −1 comes before
// all of this and eliminates nobody.
TEST_F(Opponents, TheUserIsShieldedInTheFirstGamesAndYears) {
    // Both markers are negative so that they cannot be mistaken for an opponent's place, which
    // starts at 0.
    constexpr int kNobody = -2, kUser = -1;
    const struct {
        const char* name;
        int difficulty;
        int gamesPlayed;
        int year;
        double user;
        int goes;  // an opponent's place, or kNobody, or kUser
    } cases[] = {
        {"first games: nobody goes in 2019", 2, 3, 2019, 50'000, kNobody},
        {"first games: an opponent goes in 2020", 2, 3, 2020, 50'000, 2},
        {"first games: an opponent goes in 2024", 2, 0, 2024, 50'000, 2},
        {"first games: the user can go from 2025", 2, 3, 2025, 50'000, kUser},
        {"first games, 2025, a richer user", 2, 3, 2025, 1'000'000, 2},
        {"later games: the user can go in 2019", 2, 4, 2019, 50'000, kUser},
        {"later games: an opponent goes in 2019", 2, 4, 2019, 1'000'000, 2},
        {"the endless game never eliminates", -1, 4, 2030, 50'000, kNobody},
        {"the endless game, first games", -1, 0, 2022, 50'000, kNobody},
    };
    for (const auto& c : cases) {
        seam.gamesPlayed = c.gamesPlayed;
        const auto game = NewYearsDay(c.difficulty, c.year, c.user, {300'000, 200'000, 100'000});
        // The names are copied before the elimination, because the loser leaves the list and the
        // places behind it move up.
        const std::vector<std::string> names = {game->AIs[0].name, game->AIs[1].name,
                                                game->AIs[2].name};
        seam.Forget();
        const engine::LogCapture lines;

        game->EliminatePlayer();

        if (c.goes == kNobody) {
            EXPECT_EQ(seam.calls, Calls{}) << c.name;
            EXPECT_EQ(game->AIs.size(), 3u) << c.name;
            // Nothing else is done: not even the lotteries are rebuilt.
            EXPECT_EQ(game->goodRNG, std::vector<int>{42}) << c.name;
            continue;
        }
        // The lotteries are rebuilt for the opponents left.
        const std::set<int> tickets(game->goodRNG.begin(), game->goodRNG.end());
        const std::set<int> expected = c.goes == kUser ? std::set<int>{0, 1, 2, Game::kUserTicket}
                                                       : std::set<int>{0, 1, Game::kUserTicket};
        EXPECT_EQ(tickets, expected) << c.name;
        // When the user goes, the game ends at once: no banner is shown, nobody joins the
        // eliminated players, and all three opponents remain. The rank is therefore 3 + 1 = 4.
        if (c.goes == kUser) {
            EXPECT_EQ(seam.calls, Calls{"GameOver"}) << c.name;
            ASSERT_EQ(seam.endings.size(), 1u) << c.name;
            EXPECT_FALSE(seam.endings[0].won) << c.name;
            EXPECT_EQ(seam.endings[0].rank, 4) << c.name;
            EXPECT_EQ(game->AIs.size(), 3u) << c.name;
            EXPECT_TRUE(game->EliminatedPlayers.empty()) << c.name;
            continue;
        }
        const std::string& gone = names[static_cast<std::size_t>(c.goes)];
        EXPECT_EQ(seam.calls, (Calls{"Eliminated", "ShowElimination"})) << c.name;
        EXPECT_EQ(seam.eliminations, std::vector<std::string>{gone + " was eliminated!"}) << c.name;
        EXPECT_TRUE(lines.Contains(gone + " was Eliminated")) << c.name;
        ASSERT_EQ(game->EliminatedPlayers.size(), 1u) << c.name;
        EXPECT_EQ(game->EliminatedPlayers[0].name, gone) << c.name;
        ASSERT_EQ(game->AIs.size(), 2u) << c.name;
        EXPECT_EQ(game->AIs[0].name, names[0]) << c.name;
        EXPECT_EQ(game->AIs[1].name, names[1]) << c.name;
    }
}

// The walk replaces its candidate only with someone strictly poorer. Unshielded it starts from the
// user, so a user level with the poorest opponent at 100,000 goes. Shielded it starts from the
// first opponent, and a user with 0 is passed over. With 200,000, 100,000 and 100,000, place 1
// becomes the candidate and place 2, being equal, does not replace it.
TEST_F(Opponents, ThePoorestGoesAndTiesKeepTheEarlierCandidate) {
    constexpr int kUser = -1;
    const struct {
        const char* name;
        int gamesPlayed;
        double user;
        std::vector<double> opponents;
        int goes;
    } cases[] = {
        {"shielded: the earlier of two equals", 3, 0, {200'000, 100'000, 100'000}, 1},
        {"shielded: the first opponent is its own first rival",
         3,
         0,
         {100'000, 200'000, 100'000},
         0},
        {"the earlier of two equal opponents", 4, 500'000, {100'000, 100'000, 300'000}, 0},
        {"a poorer candidate before two equals", 4, 100'000, {100'000, 50'000, 50'000}, 1},
        {"a user as poor as the poorest opponent", 4, 100'000, {100'000, 200'000, 300'000}, kUser},
        {"the last opponent", 4, 500'000, {300'000, 400'000, -10}, 2},
    };
    for (const auto& c : cases) {
        seam.gamesPlayed = c.gamesPlayed;
        const auto game = NewYearsDay(2, 2021, c.user, c.opponents);
        std::vector<std::string> names;
        for (const Player& p : game->AIs) {
            names.push_back(p.name);
        }
        seam.Forget();
        game->EliminatePlayer();
        if (c.goes == kUser) {
            EXPECT_EQ(seam.calls, Calls{"GameOver"}) << c.name;
            EXPECT_TRUE(game->EliminatedPlayers.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(game->EliminatedPlayers.size(), 1u) << c.name;
        EXPECT_EQ(game->EliminatedPlayers[0].name, names[static_cast<std::size_t>(c.goes)])
            << c.name;
        // Without shares to sell, the eliminated player's cash is unchanged, so the amount also
        // tells apart two opponents who happen to share a name.
        EXPECT_EQ(game->EliminatedPlayers[0].money, c.opponents[static_cast<std::size_t>(c.goes)])
            << c.name;
    }
}

TEST_F(Opponents, EveryComparisonQuotesBothNetWorthsAfresh) {
    // Everybody holds one share, so each net worth takes one quote (a draw). Three
    // comparisons, two net worths each: six quotes, whether the walk starts from the user
    // or, shielded, from the first opponent, which then meets itself first.
    for (const int gamesPlayed : {4, 3}) {
        seam.gamesPlayed = gamesPlayed;
        const auto game = NewYearsDay(2, 2021, 1e9, {300'000, 200'000, 100'000});
        game->businesses.NewDay(0.5);
        game->user.stocks[9] = 1;
        for (Player& p : game->AIs) {
            p.stocks[9] = 1;
        }
        // Six draws are all there are, so selling the loser's share and rebuilding the lotteries
        // must not draw either. The sale pays the price as it stands, which is why the final cash
        // is 100,000 plus one stock price.
        ScriptedRandom script({0, 0, 0, 0, 0, 0});
        game->EliminatePlayer();
        EXPECT_EQ(script.Remaining(), 0u) << gamesPlayed << " games played";
        ASSERT_EQ(game->EliminatedPlayers.size(), 1u);
        EXPECT_EQ(game->EliminatedPlayers[0].money,
                  100'000 + game->businesses.BusinessAt(9).stockPrice);
    }
}

// With no opponents, a shielded user leaves no candidate at all and the game goes on. An
// unshielded user is the only candidate, and GameOver then counts a win because no opponent is
// left, so the rank is 0 + 1 = 1.
TEST_F(Opponents, AGameWithoutOpponentsEndsOnlyWhenTheUserCanGo) {
    const struct {
        int gamesPlayed;
        int year;
        bool ends;
    } cases[] = {
        {3, 2021, false},
        {4, 2019, true},
        {0, 2025, true},
    };
    for (const auto& c : cases) {
        seam.gamesPlayed = c.gamesPlayed;
        const auto game = NewYearsDay(2, c.year, 50'000, {});
        seam.Forget();
        game->EliminatePlayer();
        // Either way the lotteries are rebuilt: the user's tickets only.
        EXPECT_EQ(game->goodRNG, std::vector<int>(10, Game::kUserTicket));
        if (!c.ends) {
            EXPECT_EQ(seam.calls, Calls{}) << c.gamesPlayed << " games in " << c.year;
            continue;
        }
        // Nobody is left: the user has won.
        EXPECT_EQ(seam.calls, Calls{"GameOver"}) << c.gamesPlayed << " games in " << c.year;
        ASSERT_EQ(seam.endings.size(), 1u);
        EXPECT_TRUE(seam.endings[0].won);
        EXPECT_EQ(seam.endings[0].rank, 1);
    }
}

TEST_F(Opponents, TheLastOpponentsBannerComesBeforeTheWin) {
    seam.gamesPlayed = 4;
    // NewYearsDay stores the user's worth as −10,333,333. The credits below come out only if the
    // elimination has stored the fresh worth before GameOver reads it.
    const auto game = NewYearsDay(2, 2021, 10'333'333, {1'000'000});
    const std::string name = game->AIs[0].name;
    seam.Forget();
    game->EliminatePlayer();
    EXPECT_EQ(seam.calls, (Calls{"Eliminated", "ShowElimination", "GameOver"}));
    EXPECT_EQ(seam.eliminations, std::vector<std::string>{name + " was eliminated!"});
    ASSERT_EQ(seam.endings.size(), 1u);
    EXPECT_TRUE(seam.endings[0].won);
    EXPECT_EQ(seam.endings[0].rank, 1);
    // Normal: 12 less 4 for the nine missing eliminations, times 1.25² for few left and
    // 1.5² for a win, times ln(10,000,000) − 8.
    EXPECT_NEAR(seam.endings[0].credits, 228.3214401832, 1e-6);
}

TEST_F(Opponents, AnEliminatedOpponentSellsItsSharesBack) {
    seam.gamesPlayed = 4;
    // The gaps are wide on purpose: the third opponent has to stay the poorest even with the value
    // of 1,000 shares added to its 100,000.
    const auto game = NewYearsDay(2, 2021, 1e9, {3'000'000, 2'000'000, 100'000});
    game->businesses.NewDay(0.5);
    game->AIs[2].stocks[5] = 1'000;
    // The shares given to the opponent are taken from the company's stock by hand, as a purchase
    // would do. Without this, selling them back would push the available shares above kShareCount.
    game->businesses.BusinessAt(5).availableStocks -= 1'000;
    game->EliminatePlayer();
    ASSERT_EQ(game->EliminatedPlayers.size(), 1u);
    const Player& gone = game->EliminatedPlayers[0];
    EXPECT_TRUE(
        std::all_of(gone.stocks.begin(), gone.stocks.end(), [](std::int64_t n) { return n == 0; }));
    EXPECT_EQ(game->businesses.BusinessAt(5).availableStocks, Business::kShareCount);
    EXPECT_GT(gone.money, 100'000);
}

TEST_F(Opponents, TheGameEndsWithARankAndCredits) {
    const struct {
        const char* name;
        int difficulty;
        int opponents;
        int eliminated;
        double worth;
        int year;
        // The credits start from 3 at difficulty 0 and double with each step, plus half the
        // eliminations beyond ten. At difficulty 4 with 30 out that is 48 + 10 = 58, times
        // ln(10,000,000) − 8, or about 470.85. One opponent fewer multiplies this by 1.25 to the
        // power of 4, giving about 1149.54. A worth under 2,000,000, an end on 1 January 2020, and
        // a result below 1 or not a number each give 1.
        double credits;
        // The rank is one more than the opponents left: 25 less 12 leaves 13, so the user is 14th.
        int rank;
    } cases[] = {
        {"Normal, 12 of 25 out", 2, 25, 12, 10'333'333, 2031, 105.5352434625, 14},
        {"Novice with 3 out", 0, 15, 3, 1e8, 2031, 1, 13},
        {"lost on 1 January 2020", 4, 35, 30, 1e12, 2020, 1, 6},
        {"just short of 2,000,000", 2, 25, 12, 1'999'999, 2031, 1, 14},
        {"exactly 2,000,000", 2, 25, 12, 2'000'000, 2021, 82.2423729625, 14},
        // (5 − 10) / 2 rounds toward zero, to −2.
        {"fewer than ten out", 1, 20, 5, 10'333'333, 2025, 32.4723826038, 16},
        {"four left", 4, 35, 31, 10'333'333, 2040, 1149.5350287002, 5},
        {"five left", 4, 35, 30, 10'333'333, 2040, 470.8495477556, 6},
        {"a win at Hard", 3, 30, 30, 10'333'333, 2030, 1819.4364764599, 1},
        {"a result below 1", 0, 15, 0, 1e8, 2030, 1, 16},
        {"a result that is not a number", 0, 15, 3, std::numeric_limits<double>::infinity(), 2030,
         1, 13},
    };
    for (const auto& c : cases) {
        Game game;
        game.difficulty = c.difficulty;
        game.numAIs = c.opponents;
        // GameOver needs only the sizes of the two lists, so default players stand in for the
        // opponents and no elimination has to be played.
        game.AIs.resize(static_cast<std::size_t>(c.opponents - c.eliminated));
        game.EliminatedPlayers.resize(static_cast<std::size_t>(c.eliminated));
        game.user.worth = c.worth;
        game.date = Date(c.year, 1, 1);
        seam.Forget();

        game.GameOver();

        ASSERT_EQ(seam.endings.size(), 1u) << c.name;
        EXPECT_NEAR(seam.endings[0].credits, c.credits, 1e-6) << c.name;
        EXPECT_EQ(seam.endings[0].rank, c.rank) << c.name;
        EXPECT_EQ(seam.endings[0].won, c.opponents == c.eliminated) << c.name;
    }
}

// The list of opponents is empty here, which at another difficulty would count as a win. Only the
// difficulty of −1 keeps the seam from being called.
TEST_F(Opponents, TheEndlessGameNeverEnds) {
    Game game;
    game.difficulty = -1;
    game.numAIs = 10;
    game.user.worth = 1e9;
    game.date = Date(2030, 1, 1);
    game.GameOver();
    EXPECT_EQ(seam.calls, Calls{});
}

// The search starts from the first opponent's worth and not from zero, so with −1 and −2 the first
// still leads. A later opponent takes over only when strictly richer: of 5, 9, 9 and 3, place 1
// stays ahead of place 2.
TEST_F(Opponents, TheLeaderIsTheRichestByStoredWorthAndTiesKeepTheEarlier) {
    const struct {
        std::vector<double> worths;
        std::size_t leader;
    } cases[] = {
        {{5, 9, 9, 3}, 1},
        {{-1, -2}, 0},
        {{7, 7, 7}, 0},
        {{1, 2, 3}, 2},
    };
    for (const auto& c : cases) {
        Game game;
        // The cash falls with the place, so a leader chosen by cash would be the first opponent
        // every time; the cases led by places 1 and 2 would catch that.
        for (std::size_t i = 0; i < c.worths.size(); ++i) {
            game.AIs.emplace_back();
            game.AIs.back().name = "Opponent " + std::to_string(i);
            game.AIs.back().worth = c.worths[i];
            // Cash does not count until the worth is next computed.
            game.AIs.back().money = 1e12 * static_cast<double>(c.worths.size() - i);
        }
        seam.Forget();
        game.CurrentAILeader();
        EXPECT_EQ(seam.leaders, std::vector<std::string>{"Opponent " + std::to_string(c.leader)})
            << "worths from " << c.worths.front();
    }
    // Without opponents there is no leader to show, and the display must not be called at all, not
    // even with an empty name.
    Game none;
    seam.Forget();
    none.CurrentAILeader();
    EXPECT_EQ(seam.calls, Calls{});
}

}  // namespace
}  // namespace velmor
