#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "engine/Random.h"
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
    // The same purchase, which returns nothing instead of throwing when the cost exceeds the
    // money: an opponent's purchase meets a dearer second quote often enough that throwing
    // would cost more than the rest of its month.
    std::optional<double> BuyStocksIfAffordable(std::int64_t quantity, int index, double money);
    // Puts the shares back in the pool and returns their bare price.
    double SellStocks(std::int64_t quantity, int index);

    void NewDay(double marketCondition);
    void NewMonth(double marketCondition);

    // One month's dividends of a holding, before any participant's multipliers.
    double CalculateIncome(const StockHoldings& stocks) const;
    // A holding's value at quoted prices.
    double CalculateNetWorth(const StockHoldings& stocks) const;

    // The 25 companies' bare share prices and the market condition, read once for a run of
    // quotes in which nothing moves the market, such as a day's refresh of every net worth.
    class PriceBoard {
      public:
        explicit PriceBoard(const Businesses& businesses);
        // The companies of a holding with at least one share, each a bit by its index.
        static std::uint32_t Held(const StockHoldings& stocks) {
            // Found without a branch for each company, an industry's five at a time: most
            // holdings are a few companies, and which ones differs from one participant to
            // the next.
            static_assert(std::tuple_size_v<StockHoldings> % 5 == 0);
            const auto has = [&stocks](std::size_t i) {
                return static_cast<std::uint32_t>(stocks[i] >= 1);
            };
            std::uint32_t held = 0;
            for (std::size_t i = 0; i < stocks.size(); i += 5) {
                held |=
                    (has(i) | has(i + 1) << 1 | has(i + 2) << 2 | has(i + 3) << 3 | has(i + 4) << 4)
                    << i;
            }
            return held;
        }
        // A holding's value at fresh quotes: one draw for each company held, in the order
        // of the companies, as CalculateNetWorth takes them. `held` is Held(stocks).
        double HoldingWorth(const StockHoldings& stocks, std::uint32_t held,
                            engine::Random::Run& draws) const {
            if (!draws.FromGenerator() || !Lists(held)) [[unlikely]] {
                return HoldingWorthAsked(stocks, held, draws);
            }
            // Drawn from the generator with every company present: no call is left in the
            // loop, so that the sum and the run's state stay in registers.
            double sum = 0;
            while (held != 0) {
                const auto i = static_cast<std::size_t>(std::countr_zero(held));
                held &= held - 1;
                sum += GeneratorQuote(i, draws) * static_cast<double>(stocks[i]);
            }
            return sum;
        }
        // Whether every company of a set (each a bit by its index) is on the board.
        bool Lists(std::uint32_t companies) const { return (companies & ~present_) == 0; }
        // A fresh quote of company i, which the board lists, from a run that draws from the
        // generator (Run::FromGenerator).
        double GeneratorQuote(std::size_t i, engine::Random::Run& draws) const {
            return Business::QuoteAt(prices_[i], condition_ + Business::GeneratorQuoteNoise(draws));
        }

      private:
        // The same quotes with each draw asked of the run, which may send it to an installed
        // source; in a saved game whose industry lacks a company held, that company is
        // refused as ever.
        double HoldingWorthAsked(const StockHoldings& stocks, std::uint32_t held,
                                 engine::Random::Run& draws) const;

        const Businesses* businesses_;
        // Every entry is written by the constructor, a company the market lacks as 0.
        std::array<double, 25> prices_;
        // The companies that exist, each a bit by its index.
        std::uint32_t present_ = 0;
        double condition_ = 0;
    };

    Industry Automotive;
    Industry Energy;
    Industry Pharmaceutical;
    Industry Retail;
    Industry Technology;

  private:
    // A month's dividends of a holding with each draw asked of the run, which may send it
    // to an installed source; a company held that the market lacks (a damaged save) is
    // refused as ever.
    double CalculateIncomeAsked(const StockHoldings& stocks, engine::Random::Run& draws) const;
    // The industry of a global index and the company's place in it.
    std::pair<const Industry*, int> Locate(int index) const;
};

}  // namespace velmor
