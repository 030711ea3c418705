#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Date.h"
#include "model/Businesses.h"
#include "model/Player.h"
#include "model/Property.h"

namespace velmor {

// One game in progress: the calendar from 1 January 2018, the market and its condition,
// the real-estate offers, the user and the opponents, and the random events. Its day
// step runs the day's, month's, 7th's, 14th's and year's work in a fixed order.
class Game {
  public:
    // A game of a difficulty (-1 to 4) against a number of opponents; January's month
    // start has already run when it is built.
    Game(int dif, int numAI);
    // An empty game, to be filled from a saved one.
    Game() = default;

    void CallNewDay() { newDay(); }
    // One day on; a game on the calendar's last day plays no further and stays as it is.
    void newDay();
    void newMonth();
    void seventh();
    void fourteenth() { UpdateAI(); }
    void newYear();

    void UpdateMarketConditions();
    void UpdateCheckpoint();
    void UpdateAvailableRealEstate();

    engine::Date GetDate() const { return date; }
    // Whether the game stands on the calendar's last day, 31 December 9999.
    bool AtCalendarEnd() const { return date >= engine::Date::Last(); }
    double GetMarketCondition() const { return marketCondition; }
    std::int64_t GetDebt() const { return user.GetDebt(); }
    std::int64_t GetMortgageCount() const { return user.MortgagesCount(); }
    void CalcDebt() { user.CalcDebt(); }
    // Every opponent's debt, the value of its properties and the companies it holds shares
    // of, worked out again when they may have changed (see OpponentsMoved).
    void CalcAIDebt();
    // Every opponent's net worth at fresh quotes, with the debts, property values and
    // holdings CalcAIDebt found: the display's refresh after a day.
    void CalcAINetWorth();
    // An opponent's loans, mortgages, properties or shares changed outside the game's own
    // steps: the next CalcAIDebt works them all out again.
    void OpponentsMoved() { opponentsMoved = true; }
    double UserNetWorth() { return user.NetWorth(businesses); }

    void BuyOffice() { user.BuyOffice(); }
    void BuyHouse(int index);
    void BuyApartment(int index);
    // The user's share purchase; a refused one is logged as "failed". Any holding beyond
    // the company's share count is refunded afterwards in every case.
    void BuyStocks(std::int64_t quantity, int index);
    void SellStocks(int quantity, int index);
    void PayMortgagesB() { user.PayMortgagesAll(); }

    // Random events.
    void InitRnG();
    void ProcRng();
    void GoodRandomEventGenerator(Player& player);
    void BadRandomEventGenerator(Player& player);

    // The opponents.
    void InitNames();
    void EliminatePlayer();
    void EliminatedAI(Player& elim);
    void GameOver();
    int NumEliminatedAIs() const { return static_cast<int>(EliminatedPlayers.size()); }
    void CurrentAILeader() const;
    void AiIncome();
    void UpdateAI();
    void tryToBuyRealEstate(Player& player);
    void tryToBuyStocks(Player& player);

    // The yearly save, in the background. Both saves write the game current when they
    // start, which at a game end is already the next one.
    void SaveGame() const;
    // The save on going to the background or quitting, at once.
    void SaveGameOnQuit() const;

    // The user, always named so; events recognise the user by this name.
    static constexpr const char* kUserName = "You";
    // The ticket of the user in the event lotteries.
    static constexpr int kUserTicket = 99;
    // The most opponents a game starts with: the settings offer up to 35, the headless
    // runner up to this many.
    static constexpr int kMostOpponents = 40;
    // In a player's gentle first games (Player::kGentleGames) nobody is eliminated before
    // this year's 1 January, and the user is safe up to this later year's.
    static constexpr int kGentleFirstElimination = 2020;
    static constexpr int kGentleUserSafeUntil = 2024;

    bool initialized = false;
    int rngDays = 0;
    Businesses businesses;
    engine::Date date{2018, 1, 1};
    double marketCondition = 0.5;
    double RealEstateCheckpoint = 0;
    int difficulty = 0;
    int marketMaxConditionMonths = 0;
    int numAIs = 0;
    std::vector<Player> AIs;
    std::vector<Player> EliminatedPlayers;
    PropertyList availableHouses;
    PropertyList availableApartments;
    std::vector<std::string> names;
    std::vector<int> goodRNG;
    std::vector<int> badRNG;
    std::int64_t daysThisMonth = 31;
    Player user;

  private:
    // Whether an opponent's debt, properties or holdings may have changed since CalcAIDebt
    // last worked them out: raised by the opponents' investing (the 14th), an elimination,
    // OpponentsMoved, and a new or loaded game; not saved.
    bool opponentsMoved = true;
    // Whether only their debts may have changed: their income (the 7th) pays their mortgages
    // but moves no property's value and no share. Not saved.
    bool opponentsDebtsMoved = false;
    // Every company each opponent holds, as CalcAIDebt last found them, in the order of the
    // display's quotes: by opponent, then by company. The day's refresh quotes them in one
    // loop instead of one loop for each opponent, whose lengths differ from one opponent to
    // the next. Not saved.
    struct HeldCompany {
        std::uint32_t opponent;
        std::uint32_t company;
    };
    std::vector<HeldCompany> heldByOpponents;
    // The companies any opponent holds, each a bit by its index, and the opponents the
    // list was made for.
    std::uint32_t heldByAny = 0;
    std::size_t heldListedFor = 0;
    // Each opponent's shares at the day's quotes, kept between days so that no day
    // allocates.
    std::vector<double> sharesWorth;

    // Adds new offers: many while there are few, a few until there are plenty.
    template <typename Offer>
    void TopUp(PropertyList& offers);
};

}  // namespace velmor
