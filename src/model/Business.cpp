/*
 * Turns one company's spending shares into changes of brand and industry value, and keeps its pool
 * of unheld shares. Marketing moves the company's own brand, competition cuts its rivals' brands,
 * and product sales lift the industry's base value as well as the brand. The brands changed here
 * reach the market share only through UpdatePercentage, and the share price only through the next
 * newDay.
 */
#include "model/Business.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "model/Industry.h"
#include "model/Seam.h"

namespace velmor {

using engine::Random;

Business::Business(std::string n, double /*industryBaseValue*/, int globalIndex)
    : indexPosition(globalIndex), name(std::move(n)) {}

std::int64_t Business::GetAvailableStocks() const {
    return static_cast<std::int64_t>(availableStocks);
}

double Business::GetStockCost() const {
    return StockCostAt(Seam::Get().MarketCondition());
}

double Business::GetStockIncome() const {
    return StockIncomeAt(Random::Range(kIncomeNoiseLow, kIncomeNoiseHigh));
}

double Business::GetEstimatedStockIncome() const {
    return std::max(0.0,
                    (1 - (marketingPercentage + competitionPercentage + productSalesPercentage)) *
                        (stockPrice * 0.05));
}

double Business::MarketingDollarsPercentage() const {
    return percentage * marketingPercentage;
}

void Business::UpdateBrandValue(double industryTotalValue) {
    // Marketing below a fifth of profit shrinks the brand.
    double a = (marketingPercentage - 0.2) * 0.5 * (percentage * industryTotalValue);
    // Prestige scales losses as well as gains: at 20 it doubles the change in either direction.
    if (owned) {
        a = a * (Seam::Get().UserEffectiveMarketingPrestige() / 20 + 1);
    }
    // With a 0.2 market share, 0.33 marketing and an industry total of 1,000,000,000,000, an
    // unowned brand gains 0.26.
    brandValue = std::max(0.0, brandValue + a / 50'000'000'000.0);
}

void Business::UpdateCompetition(Industry& industry) const {
    for (Business& rival : industry.businesses) {
        if (&rival == this) {
            continue;
        }
        // Each rival loses the full amount; it is not split among them.
        rival.brandValue =
            std::max(0.0, rival.brandValue - industry.totalValue * percentage *
                                                 competitionPercentage / 150'000'000'000.0);
    }
}

void Business::UpdateProductSales(Industry& industry) {
    industry.baseValue = industry.baseValue + productSalesPercentage * percentage *
                                                  industry.totalValue * Random::Range(0.05f, 0.2f);
    brandValue = brandValue + industry.totalValue * percentage * productSalesPercentage * 0.5 /
                                  250'000'000'000.0;
}

void Business::BuyStocks(std::int64_t quantity) {
    // More shares sold back than bought leaves too many in the pool; a purchase puts
    // that right first.
    if (availableStocks > kShareCount) {
        availableStocks = kShareCount;
    }
    availableStocks = availableStocks - static_cast<double>(quantity);
}

double Business::SellStocks(std::int64_t quantity) {
    availableStocks = availableStocks + static_cast<double>(quantity);
    // Paid at the bare price, without the market condition or noise that GetStockCost adds.
    return stockPrice * static_cast<double>(quantity);
}

}  // namespace velmor
