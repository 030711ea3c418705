#pragma once

#include <array>
#include <cstdint>

#include "model/Industry.h"

namespace velmor {

// A participant's share counts, by global company index (industry × 5 + company).
using StockHoldings = std::array<std::int64_t, 25>;

// The stock exchange of one game: five industries of five listed companies.
class Businesses {
  public:
    Businesses();

    // Industry 0 to 4 (Automotive, Energy, Pharmaceutical, Retail, Technology); none
    // for any other index.
    Industry* GetIndustry(int industryIndex);
    const Industry* GetIndustry(int industryIndex) const;
    // The company at a global index 0 to 24.
    Business& BusinessAt(int index);
    const Business& BusinessAt(int index) const;

    double GetStockPrice(int index) const;
    std::int64_t CanBuyQuantity(int index, double money) const;
    bool CanBuy(int index, int quantity, double money) const;
    // Buys at one fresh quote and returns the cost; throws ArithmeticError, changing
    // nothing, when the cost exceeds the money.
    double BuyStocks(std::int64_t quantity, int index, double money);
    // Puts the shares back in the pool and returns their bare price.
    double SellStocks(std::int64_t quantity, int index);

    void NewDay(double marketCondition);
    void NewMonth(double marketCondition);

    // One month's dividends of a holding, before any participant's multipliers.
    double CalculateIncome(const StockHoldings& stocks) const;
    // A holding's value at quoted prices.
    double CalculateNetWorth(const StockHoldings& stocks) const;

    Industry Automotive;
    Industry Energy;
    Industry Pharmaceutical;
    Industry Retail;
    Industry Technology;

  private:
    // The industry of a global index and the company's place in it.
    std::pair<const Industry*, int> Locate(int index) const;
};

}  // namespace velmor
