/*
 * Runs the stock exchange: finds companies by global index, trades their shares, steps the
 * industries and values whole holdings. Purchases take one fresh quote, while sales pay the bare
 * price. Dividends and net worth each have a fast loop, used when draws come straight from the
 * generator and the companies needed exist, and a slower twin that asks for each draw and checks
 * each lookup. Both twins must draw in the same order, so a change to one belongs in the other.
 * PriceBoard copies the prices and the market condition once, so it serves only until either
 * moves.
 */
#include "model/Businesses.h"

#include <algorithm>
#include <utility>

#include "engine/Random.h"
#include "model/ArithmeticError.h"
#include "model/Seam.h"

namespace velmor {

using engine::Random;

// The last argument of each industry is its first global index, in steps of five; Locate and
// PriceBoard rely on the same layout.
Businesses::Businesses()
    : Automotive(1'200'000'000'000.0,
                 {"OreeShoob Automobiles", "GrandMaster Automotives", "Pluto Cars", "Slug Mobiles",
                  "Lesta"},
                 0),
      Energy(9'600'000'000'000.0,
             {"X on Energy", "Archaeology Fuels", "Shill", "Red Energy Soulutions", "Synergy"}, 5),
      Pharmaceutical(5'000'000'000'000.0,
                     {"Scarlet Seal Pharmaceuticals", "Illi Pharmaceuticals", "Abby Vee",
                      "The Gilead", "Roach"},
                     10),
      Retail(7'000'000'000'000.0,
             {"Azamon Industries", "MartWall Retail", "Bullseye", "Best Sale", "Garage Depot"}, 15),
      Technology(24'000'000'000'000.0,
                 {"SandStorm-PassiveVision", "Elf-A-Bet", "Banana", "FaceJournal", "MacroSoft"},
                 20) {}

const Industry* Businesses::GetIndustry(int industryIndex) const {
    switch (industryIndex) {
        case 0:
            return &Automotive;
        case 1:
            return &Energy;
        case 2:
            return &Pharmaceutical;
        case 3:
            return &Retail;
        case 4:
            return &Technology;
        default:
            return nullptr;
    }
}

Industry* Businesses::GetIndustry(int industryIndex) {
    // The const_cast removes only the const that as_const added, since this overload runs on a
    // non-const object.
    return const_cast<Industry*>(std::as_const(*this).GetIndustry(industryIndex));
}

// Index 12 gives Pharmaceutical and place 2. The range is not checked here: 25 gives Technology
// and place 5, which the bounds-checked at() in BusinessAt then refuses.
std::pair<const Industry*, int> Businesses::Locate(int index) const {
    if (index <= 4) {
        return {&Automotive, index};
    }
    if (index <= 9) {
        return {&Energy, index - 5};
    }
    if (index <= 14) {
        return {&Pharmaceutical, index - 10};
    }
    if (index <= 19) {
        return {&Retail, index - 15};
    }
    return {&Technology, index - 20};
}

const Business& Businesses::BusinessAt(int index) const {
    const auto [industry, local] = Locate(index);
    return industry->businesses.at(static_cast<std::size_t>(local));
}

Business& Businesses::BusinessAt(int index) {
    return const_cast<Business&>(std::as_const(*this).BusinessAt(index));
}

double Businesses::GetStockPrice(int index) const {
    return BusinessAt(index).GetStockCost();
}

std::int64_t Businesses::CanBuyQuantity(int index, double money) const {
    const auto [industry, local] = Locate(index);
    return industry->CanBuyQuantity(local, money);
}

bool Businesses::CanBuy(int index, int quantity, double money) const {
    const Business& b = BusinessAt(index);
    // The quote is drawn for this test alone and a purchase draws another, so a yes here does not
    // fix the price. With too few shares in the pool, no quote is drawn.
    return b.GetAvailableStocks() >= quantity && b.GetStockCost() * quantity <= money;
}

double Businesses::BuyStocks(std::int64_t quantity, int index, double money) {
    if (const std::optional<double> cost = BuyStocksIfAffordable(quantity, index, money)) {
        return *cost;
    }
    throw ArithmeticError("the shares cost more than the money offered");
}

std::optional<double> Businesses::BuyStocksIfAffordable(std::int64_t quantity, int index,
                                                        double money) {
    Business& b = BusinessAt(index);
    // One quote serves both the test and the returned cost, so the buyer pays exactly what was
    // compared with the money. A cost equal to the money passes, and a refusal comes before the
    // pool is touched.
    const double cost = b.GetStockCost() * static_cast<double>(quantity);
    if (cost > money) {
        return std::nullopt;
    }
    b.BuyStocks(quantity);
    return cost;
}

double Businesses::SellStocks(std::int64_t quantity, int index) {
    return BusinessAt(index).SellStocks(quantity);
}

void Businesses::NewDay(double /*marketCondition*/) {
    // One run of draws passes through the industries in this fixed order, so reordering them
    // changes which company gets which draw.
    Random::Run draws;
    for (Industry* industry : {&Automotive, &Energy, &Pharmaceutical, &Retail, &Technology}) {
        industry->NewDay(draws);
    }
}

void Businesses::NewMonth(double marketCondition) {
    for (Industry* industry : {&Automotive, &Energy, &Pharmaceutical, &Retail, &Technology}) {
        industry->NewMonth(marketCondition);
    }
}

namespace {

// The draw on a month's dividends of one company, held or not.
constexpr float kMonthNoiseLow = 0.98f;
constexpr float kMonthNoiseHigh = 1.02f;

}  // namespace

double Businesses::CalculateIncome(const StockHoldings& stocks) const {
    // Nothing else draws in the middle of a holding's month of dividends.
    Random::Run draws;
    const std::array<const Industry*, 5> industries = {&Automotive, &Energy, &Pharmaceutical,
                                                       &Retail, &Technology};
    // The loop below indexes companies without a bounds check, so every industry must have its
    // five before it may run.
    const bool complete = std::all_of(industries.begin(), industries.end(),
                                      [](const Industry* i) { return i->businesses.size() >= 5; });
    if (!draws.FromGenerator() || !complete) [[unlikely]] {
        return CalculateIncomeAsked(stocks, draws);
    }
    // Drawn from the generator with every company present: no call is left in the loop, so
    // that the sum and the run's state stay in registers.
    double sum = 0;
    for (std::size_t i = 0; i < stocks.size(); ++i) {
        double income = 0;
        if (stocks[i] >= 1) {
            // Global index 13 becomes industry 2 and company 3.
            const Business& b = industries[i / 5]->businesses[i % 5];
            income = b.StockIncomeAt(draws.GeneratorRange(Business::kIncomeNoiseLow,
                                                          Business::kIncomeNoiseHigh)) *
                     static_cast<double>(stocks[i]);
        }
        // The noise on the month's income is drawn for every company, held or not.
        sum = sum + income * draws.GeneratorRange(kMonthNoiseLow, kMonthNoiseHigh);
    }
    return sum;
}

double Businesses::CalculateIncomeAsked(const StockHoldings& stocks, Random::Run& draws) const {
    double sum = 0;
    for (std::size_t i = 0; i < stocks.size(); ++i) {
        double income = 0;
        if (stocks[i] >= 1) {
            // BusinessAt checks the place, so a held company that does not exist throws here
            // instead of being read out of bounds.
            income = BusinessAt(static_cast<int>(i))
                         .StockIncomeAt(
                             draws.Range(Business::kIncomeNoiseLow, Business::kIncomeNoiseHigh)) *
                     static_cast<double>(stocks[i]);
        }
        sum = sum + income * draws.Range(kMonthNoiseLow, kMonthNoiseHigh);
    }
    return sum;
}

double Businesses::CalculateNetWorth(const StockHoldings& stocks) const {
    const std::uint32_t held = PriceBoard::Held(stocks);
    // No shares, no quotes: the board is not worth reading.
    if (held == 0) {
        return 0;
    }
    const PriceBoard board(*this);
    Random::Run draws;
    return board.HoldingWorth(stocks, held, draws);
}

// The board keeps a pointer to the exchange, which must outlive it, but its prices are copies:
// after a NewDay a new board is needed.
Businesses::PriceBoard::PriceBoard(const Businesses& businesses)
    // Nothing in a run of quotes moves the market: one reading of its condition serves all.
    : businesses_(&businesses), condition_(Seam::Get().MarketCondition()) {
    std::size_t first = 0;
    for (const Industry* industry :
         {&businesses.Automotive, &businesses.Energy, &businesses.Pharmaceutical,
          &businesses.Retail, &businesses.Technology}) {
        // The cap of five keeps a longer list from spilling into the next industry's slots.
        const std::size_t count = std::min<std::size_t>(industry->businesses.size(), 5);
        for (std::size_t j = 0; j < count; ++j) {
            prices_[first + j] = industry->businesses[j].stockPrice;
            present_ |= std::uint32_t{1} << (first + j);
        }
        for (std::size_t j = count; j < 5; ++j) {
            prices_[first + j] = 0;
        }
        first += 5;
    }
}

double Businesses::PriceBoard::HoldingWorthAsked(const StockHoldings& stocks, std::uint32_t held,
                                                 engine::Random::Run& draws) const {
    double sum = 0;
    while (held != 0) {
        const auto i = static_cast<std::size_t>(std::countr_zero(held));
        // Clears the lowest set bit, so companies come in ascending order: 10010 in binary yields
        // company 1, leaves 10000, then yields company 4.
        held &= held - 1;
        if (((present_ >> i) & 1) == 0) {
            // Called only for the exception that at() throws on a missing company; otherwise its
            // placeholder price of 0 would be counted silently.
            static_cast<void>(businesses_->BusinessAt(static_cast<int>(i)));
        }
        sum += Business::QuoteAt(prices_[i], condition_ + Business::QuoteNoise(draws)) *
               static_cast<double>(stocks[i]);
    }
    return sum;
}

}  // namespace velmor
