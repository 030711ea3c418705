#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Random.h"

namespace velmor {

class Industry;

// One listed company: its market share, brand, spending of profit, daily swing, bare
// share price and the shares nobody holds. Every company has 10,000,000,000 shares.
class Business {
  public:
    static constexpr double kShareCount = 10'000'000'000.0;

    Business() = default;
    Business(std::string name, double industryBaseValue, int globalIndex);

    const std::string& GetName() const { return name; }
    bool GetOwned() const { return owned; }
    void SetOwned(bool value) { owned = value; }
    double GetMarketShare() const { return percentage; }
    double GetBrandValue() const { return brandValue; }
    double GetMarketingPercentage() const { return marketingPercentage; }
    void SetMarketingPercentage(double value) { marketingPercentage = value; }
    double GetCompetitionPercentage() const { return competitionPercentage; }
    void SetCompetitionPercentage(double value) { competitionPercentage = value; }
    double GetProductSalesPercentage() const { return productSalesPercentage; }
    void SetProductSalesPercentage(double value) { productSalesPercentage = value; }
    std::int64_t GetAvailableStocks() const;

    // What a buyer pays for one share now: the bare price moved by the market condition,
    // with fresh noise at every call.
    double GetStockCost() const;
    // The same quote in a market condition the caller read once for many quotes (every
    // holding of every participant, each day). Inline, as the display takes hundreds of
    // quotes a day.
    double StockCostAt(double marketCondition) const {
        return QuoteAt(stockPrice, marketCondition + engine::Random::Range(-0.025f, 0.025f));
    }
    // The noise of one quote, drawn from a run of draws.
    static float QuoteNoise(engine::Random::Run& draws) { return draws.Range(-0.025f, 0.025f); }
    // The same noise from a run that draws from the generator (Run::FromGenerator).
    static float GeneratorQuoteNoise(engine::Random::Run& draws) {
        return draws.GeneratorRange(-0.025f, 0.025f);
    }
    // A quote of a bare price p in a market condition c with the quote's noise added.
    static double QuoteAt(double p, double c) {
        if (c > 0.5) {
            return p + p * ((c / 3) * 2 - static_cast<double>(0.3333f));
        }
        if (c < 0.5) {
            return p + p * ((c - 1) * 0.5 + 0.25);
        }
        return p;
    }
    // This month's dividend per share, with noise; never below -50.
    double GetStockIncome() const;
    // The same dividend with its noise drawn by the caller, as a month's income of a whole
    // holding draws them from one run: a draw from -0.01 to 0.01.
    double StockIncomeAt(float noise) const {
        const double income =
            (1 - ((marketingPercentage + competitionPercentage) + productSalesPercentage)) *
            (stockPrice * (0.05 + noise));
        return std::max(income, -50.0);
    }
    static constexpr float kIncomeNoiseLow = -0.01f;
    static constexpr float kIncomeNoiseHigh = 0.01f;
    // The dividend per share the user is shown: no noise, never below 0.
    double GetEstimatedStockIncome() const;
    // The brand as it counts today, swung by the company's fluctuation. Inline, with
    // UpdatePercentage, as every industry's day takes them for each of its companies.
    double GetFunctionalBrandValue() const { return brandValue + brandValue * fluctuation * 0.33; }
    double MarketingDollarsPercentage() const;

    void newDay(double industryTotalValue) {
        engine::Random::Run draws;
        newDay(industryTotalValue, draws);
    }
    // The same day's step drawing from a run of draws, as the industry's day takes them for
    // all its companies.
    void newDay(double industryTotalValue, engine::Random::Run& draws) {
        fluctuation = fluctuation * 0.6 + draws.Range(-0.04f, 0.05f);
        if (!owned) {
            // An unowned company's marketing wanders; an owner's setting stays put.
            marketingPercentage = marketingPercentage + draws.Range(-0.004f, 0.004f);
        }
        stockPrice = percentage * industryTotalValue / kShareCount;
    }
    void UpdatePercentage(double industryBrandTotal) {
        percentage = (brandValue + brandValue * fluctuation * 0.33 + 100) / industryBrandTotal;
    }
    void UpdateBrandValue(double industryTotalValue);
    void UpdateCompetition(Industry& industry) const;
    void UpdateProductSales(Industry& industry);

    void BuyStocks(std::int64_t quantity);
    double SellStocks(std::int64_t quantity);

    std::int32_t indexPosition = 0;
    bool owned = false;
    double percentage = 0.2;
    double brandValue = 10;
    double marketingPercentage = 0.33;
    double competitionPercentage = 0;
    double productSalesPercentage = 0;
    double fluctuation = 0;
    double stockPrice = 0;
    double availableStocks = kShareCount;
    std::string name;
};

}  // namespace velmor
