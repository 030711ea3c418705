/*
 * Keeps an industry's companies and grows the base value they share. The daily step sets
 * totalValue and each company's percentage, which NewMonth reads, so a day must have run before a
 * month can add growth. Share queries and trades go to the company at local index i, and at()
 * throws when there is none.
 */
#include "model/Industry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Random.h"

namespace velmor {

using engine::Random;

Industry::Industry(double base, const std::vector<std::string>& names, int firstGlobalIndex)
    : indexPosition(firstGlobalIndex), baseValue(base) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The company's own index is not its local one: with firstGlobalIndex 5, the third name
        // gets 7.
        businesses.emplace_back(names[i], base, firstGlobalIndex + static_cast<int>(i));
    }
}

void Industry::NewDay() {
    Random::Run draws;
    NewDay(draws);
}

void Industry::NewMonth(double /*marketCondition*/) {
    double growth = 0;
    for (Business& b : businesses) {
        // Marketing and share are read before the updates below touch this company.
        const double d = b.MarketingDollarsPercentage();
        const double r = Random::Range(0.01f, 0.2f);
        const double s = b.percentage;
        b.UpdateBrandValue(totalValue);
        b.UpdateCompetition(*this);
        growth = growth + d * r * s;
        b.UpdateProductSales(*this);
    }
    // With growth 0.05 and a total of 1,000,000, the base gains 1,000.
    baseValue = std::min(baseValue + growth * totalValue * 0.02, kMostValue);
}

double Industry::getStockCost(int i) const {
    return businesses.at(i).GetStockCost();
}

double Industry::getStockIncome(int i) const {
    return businesses.at(i).GetStockIncome();
}

std::int64_t Industry::GetAvailableStocks(int i) const {
    return businesses.at(i).GetAvailableStocks();
}

std::int64_t Industry::CanBuyQuantity(int i, double money) const {
    const double quotient = money / getStockCost(i);
    // What cannot be bought is 0: no cash (or less than none), or no price yet (before
    // the first day every quote is 0 and the quotient infinite or not a number).
    std::int64_t q = 0;
    if (std::isfinite(quotient) && quotient >= 1) {
        constexpr auto kMost = std::numeric_limits<std::int64_t>::max();
        // As a double, kMost rounds up to 2^63, so >= catches every quotient whose cast would
        // overflow.
        q = quotient >= static_cast<double>(kMost) ? kMost : static_cast<std::int64_t>(quotient);
    }
    const std::int64_t a = GetAvailableStocks(i);
    return a > q ? q : a;
}

void Industry::BuyStocks(int i, std::int64_t quantity) {
    businesses.at(i).BuyStocks(quantity);
}

double Industry::SellStocks(int i, std::int64_t quantity) {
    return businesses.at(i).SellStocks(quantity);
}

}  // namespace velmor
