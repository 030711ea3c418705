#pragma once

#include <array>
#include <cstdint>

#include "control/ActionCheck.h"
#include "control/ActionResult.h"
#include "control/CompanyQuote.h"
#include "control/PlayerAction.h"

namespace velmor {

class Game;

// Every move the player can make, each with its check (can it be made now, and if not
// why, in figures) and its execution (what it did). They act on the controller's current
// game and take exactly the draws the game's own operations take: a share purchase that
// buys nothing still quotes the price, as the game does. Each move and quote made is
// told to the controller's `actionTaken`, which a record of the game's moves listens on.
class PlayerActions {
  public:
    // The card game's stakes: a share of the cash, at most a cap.
    static constexpr int kStakes = 4;
    static constexpr std::array<double, kStakes> kStakeShare{0.005, 0.01, 0.025, 0.05};
    static constexpr std::array<double, kStakes> kStakeCap{10000, 25000, 50000, 100000};
    // A watched video adds this many months of revenue boost.
    static constexpr int kVideoMonths = 120;

    // Whether the move can be made now, and what stands in its way; with no game nothing
    // can. A check takes no draw and changes nothing, so a screen may ask every frame.
    ActionCheck Check(const PlayerAction& action) const;
    // The same for a game of one's own.
    static ActionCheck CheckOn(const Game& game, const PlayerAction& action);
    // Makes the move through the game's own operation, which refuses what the game refuses,
    // and says what it did, or why it did nothing. Where the game acts on a request the
    // check advises against, the move is made as the game makes it: a purchase of no shares
    // still quotes the price, a loan of nothing still renews the loan, a pay-off without
    // cash still sorts the debts, a guess without a stake still deals.
    ActionResult Do(const PlayerAction& action);

    // The moves by name.
    ActionResult BuyShares(int index, std::int64_t quantity);
    ActionResult SellShares(int index, std::int64_t quantity);
    ActionResult BuyHouse(int offer);
    ActionResult BuyApartment(int offer);
    ActionResult BuyOffice();
    ActionResult UpgradeOffice();
    ActionResult Hire();
    ActionResult Fire();
    ActionResult Borrow(double amount);
    ActionResult PayOff();
    // The stake `stake` (0-3) out of the cash now, in `amount`.
    ActionResult Stake(int stake);
    // Settles a guess of the card game: the drawn card ranks above the face-up one for a
    // right "higher", below it for a right "lower"; a right guess wins the stake, a wrong
    // one or an equal rank loses it. The deck is the card game's; the ranks come with the
    // guess, so that a record settles it again the same.
    ActionResult CardGuess(bool higher, double stake, int faceUpRank, int drawnRank);
    // Sets a company's spending on marketing, competition and product sales, in percent.
    ActionResult ManageCompany(int index, float marketing, float competition, float productSales);
    // Shows a rewarded video when one is ready, or asks for one for a later press.
    ActionResult WatchVideo();
    // A rewarded video was watched to the end: 120 months of revenue boost more.
    ActionResult VideoReward();

    // The quotes the screens take. The buy screen's most shares of a company the cash buys,
    // at one quote; nothing without a game or for a company index outside 0-24.
    std::int64_t QuoteMaximum(int index);
    // The industry table's row of a company, its price quoted afresh.
    CompanyQuote QuoteCompany(int index);
    // The net-worth graph's sample: every opponent's net worth, then the user's, added to
    // its history as last worked out.
    void SampleWorths();
    // The management panel's efficiency of the user's company, worked out again and kept
    // for the month's cost; 0 without a game.
    float Efficiency();

    // Stake `stake` (0-3) out of `cash`: never below nothing, even in debt.
    static double StakeOf(double cash, int stake);

  private:
    // Tells the controller's record of the move, when there is a controller.
    static void Tell(const PlayerAction& action);
    // The quotes themselves, each taking the draws the screen's own quote takes.
    static std::int64_t Maximum(const Game& game, int index);
    static CompanyQuote Quote(const Game& game, int index);
    // The videos' check and moves, which need no game.
    static ActionCheck Videos(const PlayerAction& action);
    static ActionResult WatchOrReward(const PlayerAction& action);
};

}  // namespace velmor
