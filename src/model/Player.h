#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Businesses.h"
#include "model/MonthStatement.h"
#include "model/Mortgage.h"
#include "model/RealEstate.h"

namespace velmor {

// One participant of a game: the user ("You") or a computer opponent, with cash, a
// bank loan, property mortgages, a portfolio, 25 share counts, cached debt and net worth,
// a short net-worth history and eight prestige levels.
class Player {
  public:
    static constexpr double kStartingMoney = 100'000;
    static constexpr std::int64_t kControlShares = 5'000'000'000;
    static constexpr std::size_t kHistoryLength = 41;
    // A player's first four finished games are gentle ones: their opponents are half as
    // strong, and the eliminations start later (Game::EliminatePlayer).
    static constexpr int kGentleGames = 4;
    // An opponent's income brings its cash to at most 10^250 dollars. An opponent buys
    // houses on mortgages worth ten times what it spends, and their rent buys more, so
    // in a sandbox game of thousands of years its fortune would grow past the largest
    // amount a figure can hold into infinity, and its net worth become no number at
    // all. Sandbox opponents reach this amount only after some two thousand years, and
    // a game that eliminates never comes near it; the room left above it holds all the
    // houses and shares an opponent owns beside its cash until the calendar ends.
    static constexpr double kMostMoney = 1e250;

    // The user, with the prestige levels and luck bonus in force.
    Player();
    // An opponent whose strength follows the difficulty and its name.
    Player(std::string n, int difficulty);

    // An opponent's strength at a difficulty, before its name's modifier.
    static double DifficultyWeight(int difficulty);
    // Draws the opponent's eight prestige levels for a difficulty weight.
    void SetPrestige(double weight);
    // The weight after the name's modifier; never negative.
    static double NameModifier(const std::string& name, double weight);
    const std::string& GetName() const { return name; }

    std::int64_t StocksAt(int industryIndex, int businessIndex) const;
    double EstimatedRevenueAt(int industryIndex, int businessIndex,
                              const Businesses& businesses) const;
    // The user's purchase, lowered to what the cash buys. A refused purchase throws
    // ArithmeticError and changes nothing.
    void BuyStocks(std::int64_t quantity, int index, Businesses& businesses);
    // An opponent buys as many shares as its cash allows; a refusal is absorbed.
    void BuyMaxStocks(int index, Businesses& businesses);
    // Sells up to the holding, never more.
    void SellStocks(std::int64_t quantity, int index, Businesses& businesses);
    void SellAllStocks(Businesses& businesses);
    // Refunds shares beyond a company's share count at a fresh quote.
    void ReimberseStocks(int index, Businesses& businesses);
    void MarkOwnedBusinesses(Businesses& businesses) const;

    void BusinessIncome(Businesses& businesses);
    void RealEstateIncome(double marketCondition);
    void AIBusinessIncome(Businesses& businesses);
    void AIRealEstateIncome(double marketCondition);

    void CalcDebt();
    // What CalcDebt would find now, leaving the stored debt as it is.
    std::int64_t DebtNow() const;
    std::int64_t GetDebt() const { return debt; }
    double NetWorth(const Businesses& businesses);
    // Works out the debt again (CalcDebt), the properties' value and the companies held, for
    // the refreshes that follow while none of them changes.
    void RefreshBooks();
    // The properties' value as RefreshBooks last found it.
    double PropertyWorth() const { return propertyWorth; }
    // The net worth with the debt and the properties' value RefreshBooks last found, for a
    // refresh with no loan, mortgage, payment, pay-off, purchase, share trade or
    // appreciation since.
    // The shares are quoted afresh from a run of draws at the prices of a board.
    double NetWorthAtKnownBooks(const Businesses::PriceBoard& board, engine::Random::Run& draws) {
        return NetWorthAtKnownBooks(board.HoldingWorth(stocks, heldCompanies, draws));
    }
    // The same with the shares' worth at fresh quotes found by the caller.
    double NetWorthAtKnownBooks(double sharesWorth) {
        return WorthWith(sharesWorth + propertyWorth);
    }
    // The companies RefreshBooks found held, each a bit by its index.
    std::uint32_t HeldCompanies() const { return heldCompanies; }
    double GetWorth() const { return worth; }
    bool CanGetLoan();
    double CanGetLoanAmount() const;
    void UpdateNetWorthHistorical();
    std::vector<double>& GetNetWorthHistorical() { return worthHistorical; }

    // Whether the cash covers the down payment of a house (a tenth of its value).
    bool CanBuyHouse(const AbstractClasses::Property& property, double marketCondition) const;
    // Whether the cash covers the down payment of an apartment building (a fifth).
    bool CanBuyApartment(const AbstractClasses::Property& property, double marketCondition) const;
    // Buys on a mortgage and adds the property to the portfolio; the caller has checked
    // that the down payment is affordable.
    void BuyProperty(std::unique_ptr<AbstractClasses::Property> property, double marketCondition);
    // Properties are never sold.
    void SellProperty(const AbstractClasses::Property& property, double marketCondition);
    void RealEstateAppreciation(double marketCondition);
    void PlayerPropertyCheck(double marketCondition);
    void AIPropertyCheck(double marketCondition);
    void BuyOffice();
    // One office level more, when the cash is above 250,000.
    void UpgradeOffice();

    // The bank loan: the amount is added to the cash and folded into the loan record.
    void GetLoan(double amount, double marketCondition);
    void MonthlyLoanPayment();
    // Pays off debts with the cash, the dearest first, in two passes.
    void PayMortgagesAll();
    void PayMortgagesAllPartB();
    // One merge of the list's two halves by falling rate (not a full sort).
    static MortgageList SortMortgages(const MortgageList& input);
    // The same merge of a list in place.
    static void SortMortgagesInPlace(MortgageList& list);
    std::int64_t MortgagesCount() const;

    std::shared_ptr<Mortgage> loan;
    double money = kStartingMoney;
    MortgageList mortgages;
    std::unique_ptr<RealEstate> realEstate = std::make_unique<RealEstate>();
    StockHoldings stocks{};
    std::int64_t debt = 0;
    std::string name = "You";
    double worth = 0;
    std::vector<double> worthHistorical;
    double StartingMoneyPrestige = 0;
    double LowerInterestRatePrestige = 0;
    double HigherDividendPrestige = 0;
    double HigherRentPrestige = 0;
    double EffectiveMarketingPrestige = 0;
    double EffectivePropertyManagementPrestige = 0;
    double RealEstateAppreciationPrestige = 0;
    double LuckyPrestige = 0;
    // What the last month start booked to the cash, part by part, and the events since;
    // not saved.
    MonthStatement statement;

  private:
    // The user's income factor: revenue boost and difficulty.
    static double RevenueFactor();
    void PayOffPass();
    // Shares at fresh quotes plus properties.
    double AssetsWorth(const Businesses& businesses) const;
    // Sets and returns the net worth: the assets plus the cash less the debt. Inline, as the
    // display's refresh sets every opponent's each day.
    double WorthWith(double assets) {
        worth = assets + money - static_cast<double>(debt);
        if (worth < -500'000) [[unlikely]] {
            LogDeepInDebt();
        }
        return worth;
    }
    static void LogDeepInDebt();

    // What RefreshBooks found the properties worth, and the companies it found held (each a
    // bit by its index); not saved.
    double propertyWorth = 0;
    std::uint32_t heldCompanies = 0;
};

}  // namespace velmor
