#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Business.h"

namespace velmor {

// Five listed companies that share one industry's value. The value swings daily around
// a base that grows monthly; the companies' brands decide how it is shared.
class Industry {
  public:
    // An industry's base value grows by a share of itself every month, so in a sandbox
    // game of thousands of years it would pass the largest amount a figure can hold and
    // turn into infinity, taking its companies' prices and brands with it. It stops
    // growing at 10^250 dollars instead, which only a sandbox game of several thousand
    // years reaches, and far enough below that limit that everything counted from it
    // (quotes, holdings, dividends, net worth) stays a plain number.
    static constexpr double kMostValue = 1e250;

    Industry() = default;
    Industry(double baseValue, const std::vector<std::string>& names, int firstGlobalIndex);

    void NewDay();
    // The same day drawing from a run of draws, as the market's day takes them for all five
    // industries: nothing else draws in the middle of it. Inline, so that the market's day
    // keeps the run's state in a register through all five.
    void NewDay(engine::Random::Run& draws) {
        fluctuation = fluctuation * 0.6 + draws.Range(-0.01f, 0.015f);
        totalValue = baseValue + fluctuation * baseValue;
        // Every company's share is its brand plus 100 over the industry's total; the 500
        // holds the five hundreds, so the shares add up to 1.
        double brands = 0;
        for (const Business& b : businesses) {
            brands += b.GetFunctionalBrandValue();
        }
        const double total = brands + 500;
        for (Business& b : businesses) {
            b.UpdatePercentage(total);
        }
        const double value = totalValue;
        for (Business& b : businesses) {
            b.newDay(value, draws);
        }
    }
    void NewMonth(double marketCondition);

    double getStockCost(int i) const;
    double getStockIncome(int i) const;
    std::int64_t GetAvailableStocks(int i) const;
    // How many shares of company i the money buys at one quote, at most the shares
    // nobody holds. What cannot be bought or priced (no cash, no price yet) is 0.
    std::int64_t CanBuyQuantity(int i, double money) const;
    void BuyStocks(int i, std::int64_t quantity);
    double SellStocks(int i, std::int64_t quantity);
    double GetTotalValue() const { return totalValue; }
    void UpdateBaseValue(double x) { baseValue = baseValue + x; }

    std::int32_t indexPosition = 0;
    double baseValue = 0;
    double totalValue = 0;
    double fluctuation = 0;
    std::vector<Business> businesses;
};

}  // namespace velmor
